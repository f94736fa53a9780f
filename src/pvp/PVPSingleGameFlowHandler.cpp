/*
 * Settles a match in which each player stands alone, from the local client's view. Deaths and
 * departures lead to CheckWinState, which claims the win, starts a count-down or accepts the loss;
 * the count-down and the match clock settle what is still open. The slots of mCachedPlayerDatas
 * hold the players still present, with opponents from slot 1 on, and a leaver's record moves to
 * mDisconnectedPlayerDatas. The ranking itself comes from gameCallback, so most decisions need it.
 */
#include "pvp/PVPSingleGameFlowHandler.h"

#include <algorithm>

#include "engine/Log.h"
#include "pvp/PvPPlayerEventHandler.h"

namespace {
using Code = PvPSyncDataCode;
PvPPlayerEventHandler* Sync() { return PvPPlayerEventHandler::Instance(); }
}  // namespace

bool PVPSingleGameFlowHandler::IsHigherAllRemainOthers() const {
    // Without a ranking or a local record nobody can be shown to be ahead, so the answer is true.
    // Otherwise one present opponent ranked above the local player makes it false; emptied slots
    // are skipped, so leavers no longer compete.
    const PvPPlayerData* local = LocalPlayer();
    if (!gameCallback || !local) return true;
    for (std::size_t i = 1; i < mCachedPlayerDatas.size(); ++i) {
        const auto& other = mCachedPlayerDatas[i];
        if (other && gameCallback->IsFirstHigherSecondResult(*other, *local)) return false;
    }
    return true;
}

bool PVPSingleGameFlowHandler::IsAllDeathOrDisconnected() const {
    int defeated = 0;
    for (const auto& p : mCachedPlayerDatas) defeated += p && p->isDefeat ? 1 : 0;
    // True when the defeated and the disconnected together fill the match: with four places, one
    // defeated player present and three gone, 4 - 1 == 3. A survivor breaks the equality: with
    // three gone and nobody defeated, 4 - 0 is not 3.
    return MaxPlayer() - defeated == static_cast<int>(mDisconnectedPlayerDatas.size());
}

void PVPSingleGameFlowHandler::Death() {
    if (!gameCallback || isMatchEnded) return;
    isDeath = true;
    MarkLocalDefeatedAndPublish();
    Sync()->SendSyncData(static_cast<int>(Code::Death), LocalPlayerHashtable());
}

void PVPSingleGameFlowHandler::OnOpponentDeath(const PvPPlayerData&) {
    CheckWinState();
    UpdateAllPlayerState(DataIn::Game);
}

void PVPSingleGameFlowHandler::CheckWinState() {
    const int deaths = GetDeathCount();
    const int inRoom = RoomPlayerCount();
    if (IsAllDeathOrDisconnected() && IsNoTriggerPlayerCounting()) {
        SendSyncEndGameWinResult();
        return;
    }
    if (isMatchEnded) return;
    if (!isDeath) {
        // A living player claims the win once all others in the room are dead and none of them
        // ranks higher, for example at two deaths among three players. While a dead opponent is
        // still ahead, the player goes on playing.
        if (deaths == inRoom - 1 && IsHigherAllRemainOthers()) SendSyncEndGameWinResult();
        return;
    }
    const bool higher = IsHigherAllRemainOthers();
    if (deaths == inRoom && higher) {
        SendSyncEndGameWinResult();
        return;
    }
    // Dead but still ahead while somebody plays on: the others get a limited time to overtake, and
    // the local player waits for the result.
    if (higher) {
        Sync()->SendSyncData(static_cast<int>(Code::StartCountDown), LocalPlayerHashtable());
        if (gameCallback) gameCallback->ShowMsgWaitWhileCountdownResult(true);
        return;
    }
    // Dead and outranked: the loss is final, so it is settled locally and no end table is sent.
    isMatchEnded = true;
    DispatchGameFlowEvent(PvPGameFlowEvent::LoseGame);
}

void PVPSingleGameFlowHandler::OnStartCountDown(const PvPPlayerData& triggerPlayer) {
    PVPBaseController::OnStartCountDown(triggerPlayer);
    if (!isMatchEnded) StartDeathCountDown(PvPConst::COUNT_DOWN_ON_DEATH);
}

bool PVPSingleGameFlowHandler::IsLoseOnCountDownTick() {
    // Only the player who triggered the count-down can lose on a tick, and only once a present
    // opponent has overtaken. StopCountDown then goes out before Death.
    if (!IsCountdownTriggerIsMe() || IsHigherAllRemainOthers()) return false;
    Sync()->SendSyncData(static_cast<int>(Code::StopCountDown));
    isDeath = true;
    MarkLocalDefeatedAndPublish();
    Sync()->SendSyncData(static_cast<int>(Code::Death), LocalPlayerHashtable());
    return true;
}

void PVPSingleGameFlowHandler::OnCountDownFinishHandle() {
    if (IsHigherAllRemainOthers()) {
        SendSyncEndGameWinResult();
    } else {
        ScheduleForceLose();
    }
}

void PVPSingleGameFlowHandler::OnMatchEndTimeOutHandle() {
    if (isMatchEnded) return;
    if (IsHigherAllRemainOthers()) {
        SendSyncEndGameWinResult();
    } else {
        ScheduleForceLose();
    }
    if (gameCallback) gameCallback->OnCountDownTickEvent("");
}

void PVPSingleGameFlowHandler::SendSyncEndGameWinResult() {
    engine::Log::Info("SendSyncEndGameWinResult");
    const PvPPlayerData* local = LocalPlayer();
    const std::string localId = local ? local->id : std::string();
    PropTable table;
    int lose = 0;
    for (const auto& p : GetAllPlayer()) {
        if (!p) continue;
        // The sender enters itself as the winner, so callers must have settled that first. Numbers
        // are given to present records only and leave no gaps: four players give win1, lose1,
        // lose2 and lose3.
        if (p->id == localId) {
            table.Set("win1", PvPPlayerData::CreateData(*p));
        } else {
            table.Set("lose" + std::to_string(++lose), PvPPlayerData::CreateData(*p));
        }
    }
    Sync()->SendSyncData(static_cast<int>(Code::EndGamePlayersData), std::move(table));
}

void PVPSingleGameFlowHandler::CheckLoseLeaderEvent() {
    if (isMatchEnded || isDeath || IsCountdownTriggerIsMe() || !gameCallback) return;
    const PvPPlayerData* local = LocalPlayer();
    if (!local || mCachedPlayerDatas.size() < 2 || !mCachedPlayerDatas[1]) return;
    const PvPPlayerData* best = &*mCachedPlayerDatas[1];
    for (std::size_t i = 2; i < mCachedPlayerDatas.size(); ++i) {
        const auto& p = mCachedPlayerDatas[i];
        if (p && gameCallback->IsFirstHigherSecondResult(*p, *best)) best = &*p;
    }
    // Both comparisons work on copies, so they see the same values even if the callback changes
    // the cached slots. The first argument is the one tested as the loser: if the best opponent
    // has lost, the local player claims the win.
    const PvPPlayerData bestCopy = *best;
    const PvPPlayerData localCopy = *local;
    if (gameCallback->IsLoseSoFarCompareWithLeader(bestCopy, localCopy)) {
        SendSyncEndGameWinResult();
    } else if (gameCallback->IsLoseSoFarCompareWithLeader(localCopy, bestCopy)) {
        ScheduleForceLose();
    }
}

void PVPSingleGameFlowHandler::DispatchLeaderPosisionChangeEvent() {
    if (mCachedPlayerDatas.empty() || !mCachedPlayerDatas[0]) return;
    const PvPPlayerData* leader = &*mCachedPlayerDatas[0];
    for (std::size_t i = 1; i < mCachedPlayerDatas.size(); ++i) {
        const auto& p = mCachedPlayerDatas[i];
        if (!p) continue;
        if (!gameCallback) continue;  // without a ranking the local record stays leader
        // A later slot takes the lead unless the current leader ranks above it, so when neither
        // ranks higher the later one leads.
        if (!gameCallback->IsFirstHigherSecondResult(*leader, *p)) leader = &*p;
    }
    if (leader->localPosIndex != mLastLeaderPositionIndex) {
        mLastLeaderPositionIndex = leader->localPosIndex;
        if (gameCallback) gameCallback->OnChangeLeaderEvent(mLastLeaderPositionIndex);
    }
}

void PVPSingleGameFlowHandler::AssignFisrtTimeLocalPosIndex(DataIn) {
    if (isAssignLocalPosIndex || !isGameStarted || isMatchEnded) return;
    isAssignLocalPosIndex = true;
    // Slot 0 stays in place while the opponents are sorted and packed behind it. If slots hold L,
    // empty, B, A and A sorts before B, the result is L, A, B, empty, with position indexes 0, 1
    // and 2.
    std::vector<PvPPlayerData> others;
    for (std::size_t i = 1; i < mCachedPlayerDatas.size(); ++i)
        if (mCachedPlayerDatas[i]) others.push_back(*mCachedPlayerDatas[i]);
    std::stable_sort(others.begin(), others.end(), [](const PvPPlayerData& a, const PvPPlayerData& b) { return a.CompareTo(&b) < 0; });
    for (std::size_t i = 1; i < mCachedPlayerDatas.size(); ++i)
        mCachedPlayerDatas[i] = i - 1 < others.size() ? std::optional<PvPPlayerData>(others[i - 1]) : std::nullopt;
    for (std::size_t i = 0; i < mCachedPlayerDatas.size(); ++i)
        if (mCachedPlayerDatas[i]) mCachedPlayerDatas[i]->localPosIndex = static_cast<int>(i);
}

void PVPSingleGameFlowHandler::OnOpponentDisconnectedHandle(const PvPPlayerData& otherPlayer) {
    if (!isGameStarted) {
        UpdateAllPlayerState(DataIn::Room);
        return;
    }
    if (isMatchEnded) return;
    // Copied first, because otherPlayer may refer to the very slot that is reset below.
    PvPPlayerData leaver = otherPlayer;
    for (auto& slot : mCachedPlayerDatas) {
        if (slot && slot->id == leaver.id) {
            leaver.localPosIndex = slot->localPosIndex;
            slot.reset();
            break;
        }
    }
    if (mTriggerCountdownPlayer && mTriggerCountdownPlayer->id == leaver.id) OnStopCountDown();
    // The record must be in this list before CheckWinState runs, since IsAllDeathOrDisconnected
    // counts it. While another player's count-down is still running, the decision is left to that.
    mDisconnectedPlayerDatas.push_back(leaver);
    if (IsNoTriggerPlayerCounting()) CheckWinState();
}
