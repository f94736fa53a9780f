// The pilot's PvP errands: the quick match, the arena and the survival match, and the rankings
// and history after them.
#include "Pilot.h"

#include <string>

#include "PilotCommon.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/ArenaLeaderBoard.h"
#include "pvp/PVPArenaControler.h"
#include "pvp/PVPRandomModeController.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/SurvivalRoomManager.h"
#include "pvp/UIPVPRanking.h"
#include "pvp/UIPlayerElement.h"
#include "pvp/UIQuickPlay.h"
#include "pvp/UiUserPvPHistory.h"
#include "pvp/survival/SurvivalHomeManager.h"
#include "pvp/survival/SurvivalJoinCost.h"

namespace {

// The campaign level the one-against-one match opens at, and its smallest gold stake.
constexpr int kPvPLevel = 4;
constexpr int kPvPStake = 1000;
// The arena takes players above this campaign level.
constexpr int kArenaLevel = 8;

std::string ArenaRun() {
    PVPArenaControler run;
    return std::to_string(run.GetTotalWin()) + " wins, " + std::to_string(run.GetRemainHeart()) + " hearts";
}

bool ActiveChild(engine::GameObject* root, const char* name) {
    engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
    return t && t->gameObject()->activeSelf();
}

}  // namespace

// At home after the rounds: the hub's quick match; home again after it, the player's history.
void Pilot::QuickMatchErrand() {
    if (pvpStep_ == PvPStep::Leave) pvpStep_ = PvPStep::Home;  // home again after the match
    if (pvpStep_ >= PvPStep::Home) {
        PvPHistoryErrand();
        return;
    }
    if (pvpStep_ != PvPStep::Open) {
        Fail("the PvP errand came home before its match");
        return;
    }
    OpenLevels();
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) < kPvPLevel) {
        Fail("the one-against-one match opens from campaign level " + std::to_string(kPvPLevel) + " (--open-levels --level " +
             std::to_string(kPvPLevel) + ")");
        return;
    }
    if (!TapPath("Home/BtnMultiplayer")) {
        Fail("the home screen has no multiplayer button to tap");
        return;
    }
    pvpStep_ = PvPStep::Hub;
}

// The hub: the one-against-one quick match and its smallest gold stake; after the match, home
// by the hub's close button.
void Pilot::AtPvPHub() {
    if (!options_.pvp) return;
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->textContent) {
        Fail("the PvP hub refused: " + d->textContent->text());
        return;
    }
    if (options_.pvpMode == "arena") {
        ArenaAtHub();
        return;
    }
    if (options_.pvpMode == "survival") {
        SurvivalAtHub();
        return;
    }
    // The random-ship mode is the quick match while the server's window is open; the hub read the
    // window on its way in.
    if (options_.pvpMode == "random" && pvpStep_ == PvPStep::Hub && !randomSaid_) {
        randomSaid_ = true;
        if (!PVPRandomModeController::Instance()->IsRandomShipOpening()) {
            Fail("the random-ship window is closed (the server announced no open window)");
            return;
        }
        Say("pvp: the random-ship window is open");
    }
    if (pvpStep_ == PvPStep::Back) {
        // The rankings, then a player's history, from the hub's ranking button.
        if (CloseTopPopup()) return;
        if (!TapPath("EndLessChose/btnPVPRanking")) Fail("the PvP hub has no ranking button");
        pvpStep_ = PvPStep::Ranking;
        pvpTapAt_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (pvpStep_ == PvPStep::Ranking && engine::Time::unscaledTimeAsDouble() - pvpTapAt_ > kClanWaitSeconds) {
        Fail("the PvP ranking did not open");
        return;
    }
    if (pvpStep_ == PvPStep::Leave) {
        if (CloseTopPopup()) return;
        if (!TapPath("EndLessChose/btnClose")) Fail("the PvP hub has no close button");
        return;
    }
    if (pvpStep_ != PvPStep::Hub) return;
    if (UIQuickPlay1vs1* popup = UIQuickPlay1vs1::Current(); popup && popup->IsShowed()) {
        if (GoldInapp::gold < kPvPStake) {
            Fail("the smallest stake is " + std::to_string(kPvPStake) + " gold and the player has " + std::to_string(GoldInapp::gold));
            return;
        }
        if (!popup->btnGold1000 || !TapObject(popup->btnGold1000->gameObject())) {
            Fail("the quick-match popup has no stake of " + std::to_string(kPvPStake) + " gold");
            return;
        }
        pvpStep_ = PvPStep::Room;
        return;
    }
    if (CloseTopPopup()) return;
    if (!TapPath("EndLessChose/btnQuickMatch1vs1")) Fail("the PvP hub has no quick-match button");
}

// The ranking lists players by their points: the pilot reads where it stands, opens its own row's
// profile card (or the opponent's, when it is not listed) and that card's match history, whose
// newest row is the match just played; then back to the hub.
void Pilot::AtPvPRanking() {
    if (!options_.pvp) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    auto* screen = engine::FindObjectOfType<UIPVPRanking>();
    if (!screen) return;
    switch (pvpStep_) {
        case PvPStep::Ranking: {
            // The board arrives from the server a little after the screen.
            const std::string me = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
            UIPlayerElement* mine = nullptr;
            UIPlayerElement* theirs = nullptr;
            int listed = 0;
            for (const auto& row : screen->listPlayerGlobal) {
                if (!row || row->facebookId.empty()) continue;
                ++listed;
                if (row->facebookId == me && !mine) mine = row.get();
                if (row->facebookId == RoomManager::opponentId && !theirs) theirs = row.get();
            }
            if (!mine && !theirs && now - sceneSince_ < kClanWaitSeconds) return;
            Say("pvp ranking: " + std::to_string(listed) + " listed, " +
                (mine ? "the player at " + std::to_string(mine->id) + " (" + mine->txtPointPVP->text() + ")"
                      : std::string("the player not listed")) +
                (screen->txtPointUser ? ", own card \"" + screen->txtPointUser->text() + "\"" : std::string()));
            pvpStep_ = PvPStep::Leave;
            return;
        }
        case PvPStep::Leave:
            if (CloseTopPopup()) return;
            if (!TapPath("PvPRanking/btnClose")) Fail("the PvP ranking has no close button");
            return;
        default: return;
    }
}

// At home after the match: the player's own card from the home's avatar, and its match history,
// whose newest row is the match just played (read from the server); true while it acts.
bool Pilot::PvPHistoryErrand() {
    const double now = engine::Time::unscaledTimeAsDouble();
    switch (pvpStep_) {
        case PvPStep::Home:
            if (!TapPath("Home/BtnAvatar")) {
                Fail("the home screen has no avatar button to tap");
                return true;
            }
            pvpStep_ = PvPStep::Profile;
            pvpTapAt_ = now;
            return true;
        case PvPStep::Profile: {
            UIFriendLeaderboard* card = UIFriendLeaderboard::Current();
            if (!card || !card->IsShowed()) {
                if (now - pvpTapAt_ > kClanWaitSeconds) Fail("the player's profile card did not open");
                return true;
            }
            if (!card->btnHistoryPvP) {
                Fail("the profile card has no match-history button");
                return true;
            }
            // The card offers the history only to a player whose win rate it knows.
            if (!card->btnHistoryPvP->gameObject()->activeInHierarchy()) {
                Say("pvp history: the card offers none (no win rate on it)");
                pvpStep_ = PvPStep::Closing;
                return true;
            }
            if (!TapObject(card->btnHistoryPvP->gameObject())) {
                Fail("the profile card's match-history button cannot be tapped");
                return true;
            }
            pvpStep_ = PvPStep::History;
            pvpTapAt_ = now;
            return true;
        }
        case PvPStep::History: {
            UiUserPvPHistory* list = UiUserPvPHistory::Current();
            if (list && list->IsShowed()) {
                const ShowUserPvPHistory* newest = list->listShow.empty() ? nullptr : list->listShow[0].get();
                if (newest && newest->gameObject()->activeSelf()) {
                    Say(std::string("pvp history: newest ") + (newest->win && newest->win->activeSelf() ? "won" : "lost") +
                        " match " + newest->data.pvpId + " of " + newest->data.id + ", " + newest->txtMode->text() + " against " +
                        newest->txtName->text());
                } else {
                    Say("pvp history: no match listed");
                }
            } else if (now - pvpTapAt_ < kClanWaitSeconds) {
                return true;  // on its way
            } else {
                Fail("the match history did not open");
                return true;
            }
            pvpStep_ = PvPStep::Closing;
            return true;
        }
        case PvPStep::Closing:
            // The history and the card close with the back key.
            if (CloseTopPopup()) return true;
            pvpStep_ = PvPStep::Done;
            return false;
        default: return false;
    }
}

// The waiting room fills by itself when the other player comes; the pilot says once that it waits.
// The room of the quick match an arena errand starts only to qualify is left at once.
void Pilot::AtWaitingRoom() {
    if ((!options_.pvp && !options_.clanTour) || !PvPPhotonEventHandler::Instance()->client().InRoom()) return;
    if (arenaStep_ == ArenaStep::FirstRoom) {
        Say("arena: in a quick match's room once; leaving it for the arena");
        arenaStep_ = ArenaStep::FirstLeft;
        if (!TapPath("RoomManager/BtnLeave")) Fail("the waiting room has no leave button");
        return;
    }
    if (pvpInRoomSaid_) return;
    pvpInRoomSaid_ = true;
    Say("pvp: waiting in the room");
    if (options_.pvpMode == "random") {
        Say("pvp: the server assigned ship " + std::to_string(ItemManager::pvpRandomShip + 1));
    }
}

bool Pilot::ArenaErrand() {
    switch (arenaStep_) {
        case ArenaStep::Open:
            OpenLevels();
            if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= kArenaLevel) {
                Fail("the arena opens above campaign level " + std::to_string(kArenaLevel) + " (--open-levels --level " +
                     std::to_string(kArenaLevel + 1) + ")");
                return true;
            }
            if (!TapPath("Home/BtnMultiplayer")) {
                Fail("the home screen has no multiplayer button to tap");
                return true;
            }
            arenaStep_ = ArenaStep::Hub;
            return true;
        case ArenaStep::Leave:
            // Home again: the match in the player's own history, from the profile card.
            arenaStep_ = ArenaStep::Done;
            pvpStep_ = PvPStep::Home;
            return PvPHistoryErrand();
        case ArenaStep::Done: return pvpStep_ >= PvPStep::Home && pvpStep_ != PvPStep::Done && PvPHistoryErrand();
        default:
            Fail("the arena errand came home before its match");
            return true;
    }
}

void Pilot::ArenaAtHub() {
    switch (arenaStep_) {
        case ArenaStep::Hub:
        case ArenaStep::FirstLeft:
            if (engine::Prefs::GetInt(stored_keys::PVP1_PLAYED, 0) == 0) {
                // The arena asks for a quick match first: its popup, the smallest stake, its room.
                if (UIQuickPlay1vs1* popup = UIQuickPlay1vs1::Current(); popup && popup->IsShowed()) {
                    if (!popup->btnGold1000 || !TapObject(popup->btnGold1000->gameObject())) {
                        Fail("the quick-match popup has no stake of " + std::to_string(kPvPStake) + " gold (the player has " +
                             std::to_string(GoldInapp::gold) + ")");
                        return;
                    }
                    arenaStep_ = ArenaStep::FirstRoom;
                    return;
                }
                if (arenaStep_ == ArenaStep::FirstLeft) {
                    Fail("the quick match's room did not count as a quick match played");
                    return;
                }
                if (CloseTopPopup()) return;
                Say("arena: it asks for a quick match played first");
                if (!TapPath("EndLessChose/btnQuickMatch1vs1")) Fail("the PvP hub has no quick-match button");
                return;
            }
            if (CloseTopPopup()) return;
            if (!TapPath("EndLessChose/btnArena")) {
                Fail("the PvP hub has no arena button");
                return;
            }
            arenaStep_ = ArenaStep::Arena;
            arenaTapAt_ = engine::Time::unscaledTimeAsDouble();
            return;
        case ArenaStep::Arena:
            // The hub shows its loading overlay a moment before the arena opens.
            if (engine::Time::unscaledTimeAsDouble() - arenaTapAt_ > kClanWaitSeconds) Fail("the arena did not open");
            return;
        case ArenaStep::Leave:
            if (CloseTopPopup()) return;
            if (!TapPath("EndLessChose/btnClose")) Fail("the PvP hub has no close button");
            return;
        default: return;
    }
}

// The arena home: pay the fee when no run is under way, then play; after the match, the board,
// then back to the hub.
void Pilot::AtArenaHome() {
    if (!options_.pvp || options_.pvpMode != "arena") return;
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->textContent) {
        Fail("the arena refused: " + d->textContent->text());
        return;
    }
    engine::GameObject* root = engine::GameObject::Find("ArenaHome");
    if (!root) return;
    const double now = engine::Time::unscaledTimeAsDouble();
    switch (arenaStep_) {
        case ArenaStep::Arena:
        case ArenaStep::Joining:
            if (ActiveChild(root, "introArena")) {
                if (arenaStep_ == ArenaStep::Joining) {
                    if (now - arenaTapAt_ > kClanWaitSeconds) Fail("the arena's join did not take");
                    return;
                }
                Say("arena: joining for " + std::to_string(PVPArenaControler::GetJoinCost()) + " crystals (the player has " +
                    std::to_string(GoldInapp::crystal) + ")");
                if (!TapPath("ArenaHome/introArena/joinButton")) Fail("the arena has no join button");
                arenaStep_ = ArenaStep::Joining;
                arenaTapAt_ = now;
                return;
            }
            if (ActiveChild(root, "progressArena")) {
                Say("arena: run under way, " + ArenaRun());
                if (!TapPath("ArenaHome/progressArena/playButton")) Fail("the arena has no play button");
                arenaStep_ = ArenaStep::Room;
                return;
            }
            // A run already over is claimed first: the arena opens again on its intro.
            for (const char* panel : {"victoryArena", "defeatedArena"}) {
                if (!ActiveChild(root, panel)) continue;
                Say("arena: claiming the run that was over, " + ArenaRun());
                if (!TapPath(std::string("ArenaHome/") + panel + "/claimButton")) Fail("the arena's end panel has no claim button");
                return;
            }
            return;
        case ArenaStep::Back:
            Say("arena: after the match, " + ArenaRun());
            if (!TapPath("ArenaHome/btnLeaderboard")) Fail("the arena has no leaderboard button");
            arenaStep_ = ArenaStep::Board;
            return;
        case ArenaStep::Closing:
            if (!TapPath("ArenaHome/btnClose")) Fail("the arena has no close button");
            arenaStep_ = ArenaStep::Leave;
            return;
        default: return;
    }
}

// The board lists the best runs from the server: the pilot reads its size and its first row.
void Pilot::AtArenaBoard() {
    if (arenaStep_ != ArenaStep::Board) return;
    auto* board = engine::FindObjectOfType<ArenaLeaderBoard>();
    if (!board) return;
    int listed = 0;
    std::string first;
    const auto text = [](const engine::Ref<engine::Text>& t) { return t ? t->text() : std::string("?"); };
    for (const auto& row : board->listRankItem) {
        if (!row || !row->gameObject()->activeSelf()) continue;
        if (++listed == 1) first = text(row->nickName) + " with " + text(row->totalWin) + " wins, " + text(row->remainHeart) + " hearts";
    }
    // The board arrives from the server a little after the screen.
    if (listed == 0 && engine::Time::unscaledTimeAsDouble() - sceneSince_ < kClanWaitSeconds) return;
    Say("arena board: " + std::to_string(listed) + " listed" + (first.empty() ? std::string() : ", first " + first));
    arenaStep_ = ArenaStep::Closing;
    if (!TapPath("ArenaLeaderBoard/btnClose")) Fail("the arena board has no close button");
}

bool Pilot::SurvivalErrand() {
    switch (survivalStep_) {
        case SurvivalStep::Open:
            if (!TapPath("Home/BtnMultiplayer")) {
                Fail("the home screen has no multiplayer button to tap");
                return true;
            }
            survivalStep_ = SurvivalStep::Hub;
            return true;
        case SurvivalStep::Match:
            // Home from the match's end panel.
            survivalStep_ = SurvivalStep::Done;
            return false;
        case SurvivalStep::Done: return false;
        default:
            Fail("the survival errand came home before its match");
            return true;
    }
}

void Pilot::SurvivalAtHub() {
    const double now = engine::Time::unscaledTimeAsDouble();
    SurvivalHomeManager* panel = SurvivalHomeManager::Current();
    const bool shown = panel && panel->IsShowed();
    switch (survivalStep_) {
        case SurvivalStep::Hub:
            if (shown) {
                const SurvivalJoinCost cost;
                Say("survival: joining for " + std::to_string(cost.GetBetAmount()) +
                    (cost.GetBetType() == BetType::Crystal ? " crystals" : " gold"));
                if (!panel->joinButton || !TapObject(panel->joinButton->gameObject())) {
                    Fail("the survival panel has no join button");
                    return;
                }
                survivalStep_ = SurvivalStep::Joining;
                survivalTapAt_ = now;
                return;
            }
            if (CloseTopPopup()) return;
            if (!TapPath("EndLessChose/btnSurvival")) Fail("the PvP hub has no survival button");
            return;
        case SurvivalStep::Joining:
            // The server finds the range and the room; the panel stays up while it answers.
            if (now - survivalTapAt_ > kClanWaitSeconds) Fail("the survival room did not open");
            return;
        default: return;
    }
}

// The server's room fills while it waits; the pilot says once that it waits and once that the room
// plays, then the count-down opens the match by itself.
void Pilot::AtSurvivalRoom() {
    if (survivalStep_ != SurvivalStep::Room) return;
    SurvivalRoomManager* room = SurvivalRoomManager::Existing();
    if (!room) return;
    if (!pvpInRoomSaid_) {
        pvpInRoomSaid_ = true;
        Say("pvp: waiting in the room");
    }
    if (room->isStartGame && !survivalStartSaid_) {
        survivalStartSaid_ = true;
        const std::string joined = room->uiSurvivalRoom && room->uiSurvivalRoom->joinedPlayer ? room->uiSurvivalRoom->joinedPlayer->text() : "?";
        Say("survival: the room plays with " + joined + " players, gold " + std::to_string(GoldInapp::gold));
    }
}
