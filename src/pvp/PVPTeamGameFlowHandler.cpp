/*
 * Settles a match of two sides. AssignFisrtTimeLocalPosIndex forms the sides and puts the local
 * player's mate in slot 1, which the mate checks rely on. GetLeaderTeamIndex then decides who
 * leads, and deaths, departures, count-down ticks and the match clock all act on its answer. A
 * leaver's record moves to mDisconnectedPlayerDatas together with its teamId, so that player's
 * waves still count for the side.
 */
#include "pvp/PVPTeamGameFlowHandler.h"

#include <algorithm>

#include "engine/Log.h"
#include "pvp/PvPPlayerEventHandler.h"

namespace {
using Code = PvPSyncDataCode;
PvPPlayerEventHandler* Sync() { return PvPPlayerEventHandler::Instance(); }
}  // namespace

int PVPTeamGameFlowHandler::LocalTeam() const {
    const PvPPlayerData* local = LocalPlayer();
    // The sides are numbered 1 and 2, so the 0 for a missing local record matches no assigned
    // player.
    return local ? local->teamId : 0;
}

int PVPTeamGameFlowHandler::TeamWave(bool localSide) const {
    // Adds up present and departed players alike. If the local player has 12 waves and a departed
    // mate had 9, the side has 21 and still leads two opponents with 10 each.
    const int team = LocalTeam();
    int total = 0;
    for (const auto& p : mCachedPlayerDatas)
        if (p && (p->teamId == team) == localSide) total += p->wave;
    for (const auto& p : mDisconnectedPlayerDatas)
        if ((p.teamId == team) == localSide) total += p.wave;
    return total;
}

int PVPTeamGameFlowHandler::GetMyTeamAWave() const { return TeamWave(true); }
int PVPTeamGameFlowHandler::GetTeamOptWave() const { return TeamWave(false); }

int PVPTeamGameFlowHandler::GetLeaderTeamIndex() const {
    const int mine = GetMyTeamAWave();
    const int theirs = GetTeamOptWave();
    if (mine != theirs) return mine > theirs ? 0 : 1;
    // On equal waves the side of the best single player leads. The list is kept in a local
    // variable because best points into it. Without a ranking the first present player stays best,
    // and without a record to compare the other side counts as leading.
    const PvPPlayerList all = GetAllPlayer();
    const PvPPlayerData* best = nullptr;
    for (const auto& p : all) {
        if (!p) continue;
        if (!best) {
            best = &*p;
            continue;
        }
        if (!gameCallback) continue;
        if (!gameCallback->IsFirstHigherSecondResult(*best, *p)) best = &*p;
    }
    if (!best || mCachedPlayerDatas.empty() || !mCachedPlayerDatas[0]) return 1;
    return best->teamId == mCachedPlayerDatas[0]->teamId ? 0 : 1;
}

bool PVPTeamGameFlowHandler::IsMyTeamMateDisconnected() const {
    const int team = LocalTeam();
    for (const auto& p : mDisconnectedPlayerDatas)
        if (p.teamId == team) return true;
    // An empty slot 1 also counts as a missing mate, even if no departure was recorded.
    return mCachedPlayerDatas.size() < 2 || !mCachedPlayerDatas[1];
}

bool PVPTeamGameFlowHandler::IsMyTeamMateDefeated() const {
    const int team = LocalTeam();
    // A departed mate has no slot any more and gives false here, which is why callers also ask
    // IsMyTeamMateDisconnected.
    for (std::size_t i = 1; i < mCachedPlayerDatas.size(); ++i)
        if (mCachedPlayerDatas[i] && mCachedPlayerDatas[i]->teamId == team) return mCachedPlayerDatas[i]->isDefeat;
    return false;
}

bool PVPTeamGameFlowHandler::isOptTeamAllDisconnected() const {
    const int team = LocalTeam();
    int n = 0;
    for (const auto& p : mDisconnectedPlayerDatas) n += p.teamId != team ? 1 : 0;
    return n == 2;
}

bool PVPTeamGameFlowHandler::isOptTeamAllDefeated() const {
    const int team = LocalTeam();
    int present = 0, defeated = 0;
    for (const auto& p : mCachedPlayerDatas) {
        if (!p || p->teamId == team) continue;
        ++present;
        defeated += p->isDefeat ? 1 : 0;
    }
    // Both opponents must still be present. One defeated and one gone is the case of
    // isOptTeamDefeatedAndDisconnected, and two gone that of isOptTeamAllDisconnected.
    return present == 2 && defeated == 2;
}

bool PVPTeamGameFlowHandler::isOptTeamDefeatedAndDisconnected() const {
    const int team = LocalTeam();
    const PvPPlayerData* gone = nullptr;
    for (const auto& p : mDisconnectedPlayerDatas) {
        if (p.teamId == team) continue;
        gone = &p;
        break;
    }
    if (!gone) return false;
    // Looks for the partner the leaver left behind. If both have gone no slot matches and the
    // result is false.
    for (const auto& p : mCachedPlayerDatas)
        if (p && p->teamId == gone->teamId) return p->isDefeat;
    return false;
}

void PVPTeamGameFlowHandler::Death() {
    // Runs before the death is published, so a StartCountDown message precedes the Death message.
    CheckTriggerCountDown();
    isDeath = true;
    MarkLocalDefeatedAndPublish();
    Sync()->SendSyncData(static_cast<int>(Code::Death), LocalPlayerHashtable());
}

void PVPTeamGameFlowHandler::CheckTriggerCountDown() {
    if (isMatchEnded) return;
    // Does not test whether the local player is dead; the callers see to that. With the mate out
    // as well, the whole side has stopped, and only a leading side gives the others a count-down.
    if (!(IsMyTeamMateDisconnected() || IsMyTeamMateDefeated())) return;
    if (GetLeaderTeamIndex() != 0) return;
    Sync()->SendSyncData(static_cast<int>(Code::StartCountDown), LocalPlayerHashtable());
}

void PVPTeamGameFlowHandler::OnOpponentDeath(const PvPPlayerData&) {
    CheckShowWaitingMsg();
    CheckWinState();
    UpdateAllPlayerState(DataIn::Game);
}

void PVPTeamGameFlowHandler::CheckShowWaitingMsg() {
    if (isMatchEnded || !isDeath) return;
    const bool mateOut = IsMyTeamMateDisconnected() || IsMyTeamMateDefeated();
    // With both mates out and the side behind there is nothing left to wait for, so no message is
    // shown.
    if (mateOut && GetLeaderTeamIndex() == 1) return;
    if (!gameCallback) return;
    if (IsMyTeamMateDefeated()) {
        gameCallback->ShowMsgWaitOptPlaying(false);
    } else {
        // The argument is true only while the mate still plays; a defeated or departed mate gives
        // false.
        gameCallback->ShowMsgWaitOptPlaying(!IsMyTeamMateDisconnected());
    }
}

void PVPTeamGameFlowHandler::CheckWinState() {
    const bool leads = GetLeaderTeamIndex() == 0;
    // A side that has left completely loses whatever its waves. If at least one of its players
    // stayed to be defeated, its result stands and the local side must lead to claim the win.
    if (isOptTeamAllDisconnected() || (isOptTeamDefeatedAndDisconnected() && leads) || (isOptTeamAllDefeated() && leads)) {
        isMatchEnded = true;
        SendSyncEndGameWinResult();
    }
}

void PVPTeamGameFlowHandler::OnStartCountDown(const PvPPlayerData& triggerPlayer) {
    PVPBaseController::OnStartCountDown(triggerPlayer);
    if (!isMatchEnded) StartDeathCountDown(PvPConst::COUNT_DOWN_ON_DEATH);
}

bool PVPTeamGameFlowHandler::IsLoseOnCountDownTick() {
    CheckLoseStateOnCountDownTick();
    // The check above ends the match itself when needed, so this reports false even then.
    return false;
}

void PVPTeamGameFlowHandler::CheckLoseStateOnCountDownTick() {
    if (isMatchEnded || GetLeaderTeamIndex() != 1 || !mTriggerCountdownPlayer) return;
    // Compares sides, not player ids, so it applies to both mates of the side that triggered. If
    // they stopped at 20 waves against 18 and the opponents reach 21, the leader index becomes 1
    // and the side has lost before the count-down ends.
    if (mTriggerCountdownPlayer->teamId != LocalTeam()) return;
    isMatchEnded = true;
    MarkLocalDefeatedAndPublish();
    Sync()->SendSyncData(static_cast<int>(Code::Death), LocalPlayerHashtable());
    OnStopCountDown();
}

void PVPTeamGameFlowHandler::OnCountDownFinishHandle() {
    if (isMatchEnded) return;
    if (GetLeaderTeamIndex() == 1) {
        ScheduleForceLose();
    } else {
        isMatchEnded = true;
        SendSyncEndGameWinResult();
    }
}

void PVPTeamGameFlowHandler::OnMatchEndTimeOutHandle() {
    if (!isMatchEnded) OnCountDownFinishHandle();
    if (gameCallback) gameCallback->OnCountDownTickEvent("");
}

void PVPTeamGameFlowHandler::CheckLoseLeaderEvent() {
    if (!isGameStarted || isMatchEnded || !gameCallback) return;
    const int team = LocalTeam();
    PvPPlayerData mine, theirs;
    for (const auto& p : GetAllPlayer()) {
        if (!p) continue;
        // Builds one combined record for each side: waves and wave times are added, so 8 and 7
        // waves become 15, while matchTime is simply that of the last player visited.
        PvPPlayerData& side = p->teamId == team ? mine : theirs;
        side.wave += p->wave;
        side.waveTime += p->waveTime;
        side.matchTime = p->matchTime;
    }
    // The first argument is the side tested as the loser, so the opponents are checked first and
    // the local side second.
    if (gameCallback->IsLoseSoFarCompareWithLeader(theirs, mine)) {
        isMatchEnded = true;
        SendSyncEndGameWinResult();
    } else if (gameCallback->IsLoseSoFarCompareWithLeader(mine, theirs)) {
        ScheduleForceLose();
    }
}

void PVPTeamGameFlowHandler::DispatchLeaderPosisionChangeEvent() {
    if (!isGameStarted) return;
    const int leader = GetLeaderTeamIndex();
    if (leader == mLastLeaderPositionIndex) return;
    // Holds a side here, 0 for the local one and 1 for the other, not a player's position. The
    // event is sent only when the lead changes.
    mLastLeaderPositionIndex = leader;
    if (gameCallback) gameCallback->OnChangeLeaderEvent(leader);
}

void PVPTeamGameFlowHandler::SendSyncEndGameWinResult() {
    const PvPPlayerList all = GetAllPlayer();
    engine::Log::Info("SendSyncEndGameWinResult");
    engine::Log::Info("allPlayers.Length " + std::to_string(all.size()));
    const int team = LocalTeam();
    PropTable table;
    int win = 0, lose = 0;
    for (const auto& p : all) {
        if (!p) continue;
        // The local side is entered as the winner, so callers must have settled that. Numbers
        // follow the list order, giving win1, win2, lose1 and lose2 for four players.
        if (p->teamId == team) {
            table.Set("win" + std::to_string(++win), PvPPlayerData::CreateData(*p));
        } else {
            table.Set("lose" + std::to_string(++lose), PvPPlayerData::CreateData(*p));
        }
    }
    Sync()->SendSyncData(static_cast<int>(Code::EndGamePlayersData), std::move(table));
}

void PVPTeamGameFlowHandler::AssignFisrtTimeLocalPosIndex(DataIn) {
    // All four slots must be filled, because the code below dereferences each of them unchecked.
    if (CountPresent(mCachedPlayerDatas) != 4 || mCachedPlayerDatas.size() != 4) return;
    std::vector<std::size_t> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(),
                     [this](std::size_t a, std::size_t b) { return mCachedPlayerDatas[a]->CompareTo(&*mCachedPlayerDatas[b]) < 0; });
    // First and last in the order form side 2, the middle two side 1. If the order is slots 2, 0,
    // 3, 1, then slots 2 and 1 are one side and slots 0 and 3 the other; the local player's mate
    // is in slot 3 and is swapped into slot 1.
    const std::size_t strongest = order[0], weakest = order[3];
    for (auto& p : mCachedPlayerDatas) p->teamId = 1;
    mCachedPlayerDatas[strongest]->teamId = 2;
    mCachedPlayerDatas[weakest]->teamId = 2;
    std::size_t mate = 0;
    if (strongest == 0) {
        mate = weakest;
    } else if (weakest == 0) {
        mate = strongest;
    } else {
        for (std::size_t i = 1; i < 4; ++i)
            if (i != strongest && i != weakest) mate = i;
    }
    std::swap(mCachedPlayerDatas[1], mCachedPlayerDatas[mate]);
    // Positions are given after the swap, so the mate gets index 1. Before the game starts only
    // the sides and slots are set.
    if (isGameStarted && !isMatchEnded)
        for (std::size_t i = 0; i < 4; ++i) mCachedPlayerDatas[i]->localPosIndex = static_cast<int>(i);
}

void PVPTeamGameFlowHandler::OnOpponentDisconnectedHandle(const PvPPlayerData& otherPlayer) {
    if (!isGameStarted) {
        UpdateAllPlayerState(DataIn::Room);
        return;
    }
    if (!isMatchEnded) {
        PvPPlayerData leaver = otherPlayer;
        for (auto& slot : mCachedPlayerDatas) {
            if (slot && slot->id == leaver.id) {
                leaver.localPosIndex = slot->localPosIndex;
                // The side is taken from the slot, where it was assigned; the wave totals and the
                // checks on departed players read it from the stored record.
                leaver.teamId = slot->teamId;
                slot.reset();
                break;
            }
        }
        mDisconnectedPlayerDatas.push_back(leaver);
        // A local player who died while the mate was still playing could not start the count-down
        // then; the mate's departure may now allow it.
        if (isDeath && IsNoTriggerPlayerCounting()) CheckTriggerCountDown();
    }
    CheckShowWaitingMsg();
    CheckWinState();
}
