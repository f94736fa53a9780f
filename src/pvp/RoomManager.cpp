/*
 * Builds and drives the waiting-room screen, answering the match flow's callbacks. BuildScene
 * makes the widgets while the root is inactive; switching it on runs Awake and Start, after which
 * player lists, count-down ticks and flow events repaint the screen. A list that fills the seats
 * sets the points, handicap and bet shown, and a shorter one blanks them and brings the leave
 * button back. The results go into statics such as winPointEnd, which outlive the scene. Most
 * branches depend on the facade's configuration, which may be empty, and on the mode flags in
 * ItemManager.
 */
#include "pvp/RoomManager.h"

#include <charconv>
#include <utility>

#include "chat/ChatUserData.h"
#include "chat/PlayWithMe.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/ImageChange.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/flags/FlagManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HangarUi.h"
#include "hangar/TournamentHandler.h"
#include "hangar/UpgradeWP.h"
#include "profile/CombatPowerManager.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PVPArenaControler.h"
#include "pvp/PVPDifficultController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPGameManager.h"
#include "round/PvPLevelGenerator.h"
#include "pvp/PvPPlayerCards.h"
#include "pvp/RandomShip.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "services/AnalysticManager.h"
#include "services/CrossAdsManager.h"
#include "pvp/RoomCodes.h"
#include "services/FBManager.h"
#include "social/Share.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
// The bracket bounds: those of the downloaded cross-promotion configuration once it is loaded (an
// empty list there, or none loaded yet, leaves the built-in bounds).
std::vector<float> Bounds() {
    // The loaded list is copied into configCPRanges on each call, so the static follows the latest
    // configuration and goes back to nullopt when none is loaded. Callers get an empty vector in
    // that case, the same as for an empty downloaded list.
    const auto& loaded = VASKPlugins::CrossAdsManager::config;
    RoomManager::configCPRanges = loaded ? std::optional<std::vector<float>>(loaded->combatPowerPvPRanges) : std::nullopt;
    return RoomManager::configCPRanges.value_or(std::vector<float>{});
}

// An empty optional means there is no match configuration, so each user has to test it before
// reading a field.
const std::optional<PvPGameConfig>& Config() { return PvPGameFlowHandler::Instance()->Config(); }

// The hidden handicap a full room's list gives this player, in its shortest decimal form.
void LogDifficultControl(int players, float percentage) {
    // std::to_chars writes no terminating zero, so the string must be built from the range up to
    // the returned end. Without a precision it gives the shortest text that reads back as the same
    // float: 0.1f becomes "0.1". That form fits easily in 32 characters.
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, percentage).ptr;
    AnalysticManager::Instance()->LogEvent("PVPDifficultControl",
                                           {{"PVP", std::to_string(players)}, {"PercentageHPAdded", std::string(digits, end)}});
}
// A room counts as coded when its configuration has a non-empty password; with no configuration it
// counts as an open room. The choice of waiting line, the point rules and the recording of
// opponents all follow from this test.
bool CodedRoom() { return Config() && !Config()->password.empty(); }

// An absent reference is skipped without a word in these three helpers, so callers can pass scene
// references that a particular layout leaves out.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->SetText(std::move(value));
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}
// Switches the text's whole game object, so anything placed under it disappears with it.
void SetShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.get()) t->gameObject()->SetActive(shown);
}
}  // namespace

// Expands the same list that declares the statics, so a static added to ROOM_MANAGER_STATICS is
// also reset here without a second edit.
void RoomManager::ResetStatics() { ROOM_MANAGER_STATICS(VOIDRUSH_STATIC_RESET) }

int RoomManager::CalcCPRange() {
    // Full-skill PvP puts the player in bracket 6 whatever the combat power; ClickLeave clears
    // this flag, after which the bracket is calculated again.
    if (ItemManager::isPvpFullSkill) return 6;
    CombatPowerManager cp;
    return cp.GetPvPRangeByCombat(Bounds());
}

int RoomManager::CalcCPRange(int combatPower) {
    // The full-skill rule comes before the argument is looked at, so a team's average power also
    // gives 6 in that mode.
    if (ItemManager::isPvpFullSkill) return 6;
    CombatPowerManager cp;
    return cp.GetPvPRangeByCombat(combatPower, Bounds());
}

std::vector<int> RoomManager::CalcDevideCPRange(bool /*isTwoPlayer*/, int range) {
    CombatPowerManager cp;
    return cp.GetDevideCPRange(Bounds(), range);
}

int RoomManager::GetSkillSpaceShip(int typeBullIndex) {
    // Kinds count from 0 here but from 1 in the skin lookup: kind 3 asks for skin index 4. The
    // bounds test keeps the lookup within 1 to 10.
    if (typeBullIndex < 0 || typeBullIndex > 9) return 0;
    return ItemManager::IndexSkinSpaceship(typeBullIndex + 1);
}

bool RoomManager::CheckConnection() {
    if (NetworkReachability::IsReachable()) return true;
    hangar::ShowMessage(screenkit::Localize("msg_check_internet"));
    return false;
}

std::vector<std::string> RoomManager::LeagueName() {
    // The order matters: bracket r is read as entry r - 1, so bracket 1 is "title_league_1" and
    // bracket 6 is the super league at the end.
    std::vector<std::string> names;
    for (int i = 1; i <= 5; ++i) names.push_back(screenkit::Localize("title_league_" + std::to_string(i)));
    names.push_back(screenkit::Localize("txt_super_league"));
    return names;
}

std::vector<int> RoomManager::GetUnlockedShips() { return BonusController::GetUnlockedShips(); }

// Gathers the record from preferences, saved progress, the mode flags and the clan information.
// Start values such as wave 0 and not defeated are set explicitly, so nothing carries over from an
// earlier match.
PvPPlayerData RoomManager::CreatePlayerData(int maxPlayer, bool /*isPvPTeam*/) {
    PvPPlayerData d;
    d.id = VeVUzUDuvevuRezid::GetOrRandomUserId();
    d.name = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    d.cp = ItemManager::combatPower;
    d.pvpPoint = DecodeData::Get(GAMESTATE::PVP_POINT, 0);
    d.isDefeat = false;
    d.winPercent = ItemManager::GetWLPercent(maxPlayer);
    d.countryCode = FlagManager::Instance()->GetMyContryCode();
    d.wave = 0;
    d.waveTime = 0;
    d.vip = DecodeData::Get(GAMESTATE::VIP, 0);
    // A two-player match starts with three lives; any other size starts with one.
    d.life = maxPlayer == 2 ? 3 : 1;
    // The last owned of ships 4..10, else ship 3.
    int best = 3;
    // The loop has no early exit, so the highest owned number wins: with ships 4 and 7 owned, best
    // ends as 7. Only a stored value of exactly 1 counts as owned.
    for (int type = 4; type <= 10; ++type)
        if (DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(type), 0) == 1) best = type;
    // In random-ship mode the drawn ship replaces the player's own, moved from a zero-based index
    // to a ship number: index 4 is sent as ship 5. The unlocked ships are filled in only in this
    // mode.
    if (ItemManager::IsPVPRandomShip()) {
        d.ownedShip = ItemManager::pvpRandomShip + 1;
        d.unlockedShips = GetUnlockedShips();
    } else {
        d.ownedShip = best;
    }
    const int skin = GetSkillSpaceShip(best - 1);
    // Skin 3 is sent as skill 0; all other values pass unchanged.
    d.shipSkill = skin == 3 ? 0 : skin;
    d.chatSenderID = ChatUserData::Create(d.name).SenderID();
    if (ItemManager::pvpMode == PvPMode::PVPArena) {
        PVPArenaControler arena;
        d.arenaWin = arena.GetTotalWin();
        d.arenaRemainHeart = arena.GetRemainHeart();
    } else {
        // -1 marks a match outside the arena, so it can be told apart from an arena player with 0
        // wins or 0 hearts left.
        d.arenaWin = -1;
        d.arenaRemainHeart = -1;
    }
    const auto& clan = GAMESTATE::clanInfo;
    d.clanAvatar = clan.avatar;
    d.clanAvatarVip = clan.avatarVip;
    d.clanName = clan.name.value_or("");
    d.winPoint = PVPDifficultController::Instance()->WinPoint();
    // The shared record is a separate copy of the one returned. OnGameFlowEvent later zeroes the
    // ship and skill in the shared copy alone.
    PvPGameManager::playerData = d;
    return d;
}

void RoomManager::GoPvPHome() {
    if (const auto& config = Config()) {
        UIGameplay::LoadPvPHome(*config);
    } else {
        WaitScene::Instance()->LoadScene(scene_names::kEndLessChose);
    }
}

// The number of cards decides the match size. BuildScene adds them before activating the root, so
// two cards give 2 here and the default is replaced before Start or any callback reads it.
void RoomManager::Awake() { maxPlayer = static_cast<int>(playerProfiles.size()); }

void RoomManager::Start() {
    ItemManager::enableShowRandomShip = false;
    SetShown(countDownStartGameText, false);
    SetShown(countDownStartGameEffect, false);
    ShowLeaveButton();
    PvPGameFlowHandler::Instance()->FireGameEvent(static_cast<int>(PvPSyncDataCode::LoadRoomCompleted));
    // The open room's line is the default, and the coded branch below replaces it. Later callbacks
    // write to waitingStatus without having to know which line is in use.
    waitingStatus = waitingOptText;
    // Both groups must exist for either to be switched. If one is absent, the coded setup is
    // skipped too, including the invite listeners and the timed wait.
    if (roomCodeUIGroup && noRoomCodeUIGroup) {
        if (!CodedRoom()) {
            SetShown(noRoomCodeUIGroup, true);
            SetShown(roomCodeUIGroup, false);
        } else {
            waitingStatus = waitingFriendText;
            SetShown(roomCodeUIGroup, true);
            SetShown(noRoomCodeUIGroup, false);
            SetText(roomCode, Config()->password);
            // The listeners hold a reference to the room and test it before use, instead of
            // capturing a bare this.
            engine::Ref<RoomManager> self(this);
            if (engine::Button* b = Invite.get()) b->onClick.AddListener([self] { if (self) self->InviteFr(); });
            if (engine::Button* b = InviteFriends.get()) b->onClick.AddListener([self] { if (self) self->OnClickInvite(); });
            // 5 minutes make 300 seconds, so the first call shows 00:05:00 at once.
            TickCodeWait(WAIT_JOIN_WITH_CODE_MINUTES * 60);
        }
    }
    SetText(waitingStatus, screenkit::Localize("pvp_wait_opponent"));
    // While a replay opponent is awaited, the general waiting text just set is replaced. The name
    // is used only if the cached list has exactly two entries and the second is filled; otherwise
    // a line without a name is shown.
    if (PvPGameFlowHandler::Instance()->PVPController()->IsReplayWating()) {
        const auto& list = PvPGameFlowHandler::Instance()->PVPController()->CachedPlayerDatas();
        if (list.size() == 2 && list[1]) {
            SetText(waitingStatus, screenkit::Localize("txt_waiting_x_name", "<color=#ffffff>" + list[1]->name + "</color>"));
        } else {
            SetText(waitingStatus, screenkit::Localize("txt_waiting_replay_player"));
        }
    }
    const int range = CalcCPRange();
    if (isClanTour) {
        SetText(champions, screenkit::Localize("txt_power_tour"));
    } else {
        const auto names = LeagueName();
        // The title and the badge are guarded separately because both index with range - 1. A
        // bracket outside 1 to 6 leaves the title as it was, and a shorter badge list leaves the
        // badges hidden.
        if (range >= 1 && range <= 6) SetText(champions, names[static_cast<std::size_t>(range - 1)]);
        if (range >= 1 && range <= static_cast<int>(sprLeague.size())) {
            for (engine::Image* badge : {imgLeagueIcon1.get(), imgLeagueIcon2.get()}) {
                if (!badge) continue;
                badge->SetSprite(sprLeague[static_cast<std::size_t>(range - 1)]);
                badge->gameObject()->SetActive(true);
            }
        }
    }
}

// The coded room's wait, one tick a second; at the end the room is left for the PvP home.
void RoomManager::TickCodeWait(int remainSeconds) {
    // Minutes are taken modulo 60 after whole hours are removed: 3725 seconds give h = 1, m = 62 %
    // 60 = 2 and s = 5, shown as 01:02:05.
    const int h = remainSeconds / 3600, m = remainSeconds / 60 % 60, s = remainSeconds % 60;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", h, m, s);
    SetText(countDownText, screenkit::Localize("pvp_time_wait") + " " + clock);
    // Tested after the text is written, so 00:00:00 appears before the room is left. The return
    // ends the chain by scheduling no further tick.
    if (remainSeconds <= 0) {
        // Nobody took the chat challenge in time: it is withdrawn, so no one else tries the room.
        if (ItemManager::fromChat) play_with_me::EndOwnChallenge();
        PvPGameFlowHandler::Instance()->LeaveRoom([] { GoPvPHome(); });
        return;
    }
    engine::Ref<RoomManager> self(this);
    // The remaining time travels as the argument rather than in a field. Each tick schedules one
    // successor, and the chain stops by itself if the room reference no longer holds.
    Invoke("codeWait", 1.0f, [self, remainSeconds] { if (self) self->TickCodeWait(remainSeconds - 1); });
}

std::string RoomManager::CreateLevelData() {
    engine::Log::Info("CreateLevelData...");
    // The local player's bracket is only the default. A team match uses the bracket of the average
    // combat power, and otherwise a random-ship match uses the drawn ship. The team test comes
    // first, so in a team match the drawn ship has no say.
    int range = CalcCPRange();
    if (isPvPTeam) {
        range = CalcCPRange(PvPGameFlowHandler::Instance()->PVPController()->AverageCP());
    } else if (ItemManager::IsPVPRandomShip()) {
        const int ship = ItemManager::pvpRandomShip;
        // Ships map to brackets in pairs after the first three: 0 to 2 give 1, 3 and 4 give 2, 5
        // and 6 give 3, 7 and 8 give 4, and what remains gives 5. Ship 6, for example, builds the
        // waves of bracket 3.
        range = ship >= 0 && ship <= 2 ? 1 : ship <= 4 && ship >= 3 ? 2 : ship <= 6 && ship >= 5 ? 3 : ship <= 8 && ship >= 7 ? 4 : 5;
    }
    // The generator keeps the waves it creates, and the JSON returned here is read from that same
    // instance, so creation has to come first.
    PvPLevelGenerator::Instance().CreateLevelData(range);
    return PvPLevelGenerator::Instance().ToJsonString();
}

void RoomManager::OnReceivedSyncLevelDataEvent(const std::string& json) {
    engine::Log::Info("OnReceivedSyncLevelDataEvent...");
    PvPLevelGenerator::Instance().ParseLevelData(json);
    // Parsing comes first because the adjustment works on the generator's loaded data. It uses
    // this player's own bracket, which can differ from the one the waves were created with.
    PvPLevelGenerator::Instance().ModifyData(CalcCPRange());
}

void RoomManager::OnSubOrAddBetEvent(int amount, BetType type) {
    engine::Log::Info("OnSubOrAddBetEvent: " + std::to_string(amount) + " " + (type == BetType::Crystal ? "Crystal" : "Gold"));
    PvPGameManager::BookStake(amount, type, false);
}

void RoomManager::LeaveWithMessage(const char* key) {
    // The room is left with no completion callback because navigation belongs to the message box:
    // the player reads the reason first, and closing the box opens the home. Without a box the
    // home opens directly, so the player is not left in a dead room.
    PvPGameManager::CheckResetPVPMode();
    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
    // The single button and every other way to close the box lead to the PvP home.
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(screenkit::Localize(key), nullptr, [] { GoPvPHome(); });
    } else {
        GoPvPHome();
    }
}

void RoomManager::OnGameFlowEvent(PvPGameFlowEvent eventType) {
    engine::Log::Info("OnGameFlowEvent: " + std::to_string(static_cast<int>(eventType)));
    using E = PvPGameFlowEvent;
    // The three failures share one exit and differ only in their message key. Events not named
    // here are only logged.
    switch (eventType) {
        case E::Disconnected: LeaveWithMessage("popup_disconnected"); break;
        case E::WaitOptReplayTimeOut: LeaveWithMessage("msg_wait_one_player_timeout"); break;
        case E::JoinRoomFailed: LeaveWithMessage("msg_join_room_failed"); break;
        case E::AllPlayerJoinedRoomDone:
            SetShown(waitingOptText, false);
            SetShown(waitingFriendText, false);
            break;
        case E::StartLoadingGameScene: {
            // The opponent is recorded only for open two-player matches; a coded room adds nothing
            // to the calculator's history. opponentId was stored by UpdateWinLosePoint when the
            // list filled, so that must have run before this event.
            if (!CodedRoom() && maxPlayer == 2) mPVPPointCalculator.AddOpponents(opponentId);
            const auto& config = Config();
            if (maxPlayer == 2) {
                if (ItemManager::fromChat)
                    AnalysticManager::Instance()->LogEvent("JoinPvPFromChat", {{"Award", std::to_string(config ? config->bet : 0)}});
                // A missing configuration falls to the ordinary two-player loading scene. The clan
                // tournament scene needs both a configuration and its match type.
                WaitScene::Instance()->LoadScene(config && config->pvpType == PVPType::PVP1vs1ClanTour ? scene_names::kLoadingMultiClanTour
                                                                                                      : scene_names::kLoadingEndLessMulti);
            } else {
                WaitScene::Instance()->LoadScene(isPvPTeam ? scene_names::kLoading4PlayerTeamGame : scene_names::kLoading4PlayerGame);
            }
            // Clears the ship choice in the shared record only; the record already handed to the
            // match flow is a different copy.
            PvPGameManager::playerData.ownedShip = 0;
            PvPGameManager::playerData.shipSkill = 0;
            break;
        }
        default: break;
    }
}

void RoomManager::UpdatePlayerListUI(const PvPPlayerList& list, DataIn /*dataPlace*/) {
    // Only entries with both a card and a player are counted. A missing card therefore keeps the
    // count below the seats, and the screen stays in its waiting state.
    int filled = 0;
    for (std::size_t i = 0; i < playerProfiles.size(); ++i) {
        PvPPlayerProfile* card = playerProfiles[i].get();
        if (!card) continue;
        if (i < list.size() && list[i]) {
            card->SetData(*list[i]);
            ++filled;
        } else {
            card->ClearData();
        }
    }
    const int seats = static_cast<int>(playerProfiles.size());
    const auto& config = Config();
    // Without a configuration the seat count stands in for the room size, so the size test below
    // passes and the filled cards alone decide.
    const int roomSize = config ? config->maxPlayer : seats;
    // Everything after this block reads list entries without checks, and this test is what makes
    // that valid. With three of four players present, filled is 3, so the points and bet are
    // blanked and leaving is possible again. The same path handles a player who drops out of a
    // full room.
    if (filled != seats || roomSize != seats) {
        SetText(winPoint, "");
        SetText(losePoint, "");
        SetText(betAmount, "");
        SetText(winAmount, "");
        HideBetInfo();
        ShowLeaveButton();
        return;
    }
    auto* difficulty = PVPDifficultController::Instance();
    if (seats == 2) {
        // The local player comes first in the list and the opponent last, so back() is the other
        // side.
        const PvPPlayerData& opponent = *list.back();
        UpdateWinLosePoint(opponent.pvpPoint, opponent.id);
        impactHPOnWinPercentage = difficulty->GetBonusHPPercentage(opponent.winPoint);
        impactAdditionShipCooldown = difficulty->GetBonusCooldownShipDuration(opponent.winPoint);
        // A handicap of zero is not logged. The log call sits in the list update, so each update
        // with a full list can send it again.
        if (impactHPOnWinPercentage != 0.0f) LogDifficultControl(2, impactHPOnWinPercentage);
        // A full room normally locks the player in; a replay match keeps its leave button.
        if (!ItemManager::isReplayPvP) HideLeaveButton();
        UpdateBetInfo();
    } else if (seats == 4 && isPvPTeam) {
        // Entries 0 and 1 are this side's team, 2 and 3 the other. Ids and points are both passed
        // in the order 3, 2, so that each id stays paired with its own points. The team branch
        // leaves the two handicap statics untouched.
        const std::vector<int> ours = {list[0]->pvpPoint, list[1]->pvpPoint};
        UpdateWinLosePoint(ours, {list[3]->id, list[2]->id}, {list[3]->pvpPoint, list[2]->pvpPoint}, true);
        UpdateBetInfo();
        if (!ItemManager::isReplayPvP) HideLeaveButton();
    } else if (seats == 4) {
        std::vector<int> points, winPoints;
        std::vector<std::string> ids;
        // Starts at 1 to leave out the local player. The vectors grow together, so one index means
        // the same opponent in each.
        for (std::size_t i = 1; i < list.size(); ++i) {
            points.push_back(list[i]->pvpPoint);
            winPoints.push_back(list[i]->winPoint);
            ids.push_back(list[i]->id);
        }
        impactHPOnWinPercentage = difficulty->GetBonusHPPercentage(winPoints);
        impactAdditionShipCooldown = difficulty->GetBonusCooldownShipDuration(winPoints);
        if (impactHPOnWinPercentage != 0.0f) LogDifficultControl(4, impactHPOnWinPercentage);
        UpdateWinLosePoint({list[0]->pvpPoint}, ids, points, false);
        UpdateBetInfo();
        if (!ItemManager::isReplayPvP) HideLeaveButton();
    } else {
        HideBetInfo();
    }
}

void RoomManager::UpdateWinLosePoint(int optPoint, const std::string& optId) {
    // Kept in a static because StartLoadingGameScene needs it later to record the opponent.
    opponentId = optId;
    const bool coded = CodedRoom();
    const int own = DecodeData::Get(GAMESTATE::PVP_POINT, 0);
    // Win and loss are both worked out in advance from the same inputs and stored in statics, so
    // they can still be read once this scene is gone.
    winPointEnd = mPVPPointCalculator.GetPVP2WinPoint(coded, CalcCPRange(), own, opponentId, optPoint);
    losePointEnd = mPVPPointCalculator.GetPVP2LosePoint(coded, CalcCPRange(), own, opponentId, optPoint);
    ShowPointTexts();
}

void RoomManager::UpdateWinLosePoint(const std::vector<int>& ourPoints, const std::vector<std::string>& optIds,
                                     const std::vector<int>& optPoints, bool team) {
    const int range = CalcCPRange();
    const bool coded = CodedRoom();
    // Only the team formulas use this side's points and the opponents' ids. Four separate players
    // are scored from the bracket, the opponents' points and whether the room is coded.
    if (team) {
        winPointEnd = mPVPPointCalculator.GetPVP2Vs2WinPoint(range, ourPoints, optIds, optPoints, coded);
        losePointEnd = mPVPPointCalculator.GetPVP2Vs2LosePoint(range, ourPoints, optIds, optPoints, coded);
    } else {
        winPointEnd = mPVPPointCalculator.GetPVP4WinPoint(range, optPoints, coded);
        losePointEnd = mPVPPointCalculator.GetPVP4LosePoint(range, optPoints, coded);
    }
    ShowPointTexts();
}

void RoomManager::ShowPointTexts() {
    SetText(winPoint, screenkit::Localize("title_win", std::to_string(winPointEnd)));
    SetText(losePoint, screenkit::Localize("title_lose", std::to_string(losePointEnd)));
    // Points are shown only when the room is full, so both waiting lines go away here, whichever
    // was in use.
    SetShown(waitingOptText, false);
    SetShown(waitingFriendText, false);
}

void RoomManager::UpdateBetInfo() {
    const auto& config = Config();
    // Without a configuration there is no stake to show, and the bet groups are left as they are.
    if (!config) return;
    SetShown(betAmoutObj, true);
    SetShown(winAmoutObj, true);
    const int icon = config->betType == BetType::Crystal ? 0 : 1;
    SetText(betAmount, std::to_string(config->bet));
    betIcon = icon;
    // The payout depends on team play as well as on the configuration, so it comes from the shared
    // calculation and not from the bet alone.
    SetText(winAmount, std::to_string(GameManager::CalculateWinAmount(*config, isPvPTeam)));
    winIcon = icon;
}

void RoomManager::HideBetInfo() {
    SetShown(betAmoutObj, false);
    SetShown(winAmoutObj, false);
}

void RoomManager::OnDelayCountdownTick(int remainSeconds) {
    // Runs on each tick, the cancelling one included, and does not depend on the count-down text
    // being present.
    PvPLevelGenerator::Instance().ModifyData(CalcCPRange());
    if (countDownStartGameText) {
        // -1 is the signal that the count-down was called off: the number and its effect vanish
        // and the leave buttons return. Any other value, 0 included, is shown as a number with
        // those buttons hidden.
        const bool cancelled = remainSeconds == -1;
        SetShown(countDownStartGameText, !cancelled);
        SetShown(countDownStartGameEffect, !cancelled);
        SetShown(leaveButton, cancelled);
        SetShown(btnLeaveWithCode, cancelled);
        SetText(countDownStartGameText, cancelled ? std::string() : std::to_string(remainSeconds));
    }
    // The reveal stops on the drawn ship when exactly 3 seconds remain, and only if ShowRandomShip
    // has already started it. The flag is raised even when the reveal object is absent.
    if (ItemManager::IsPVPRandomShip() && remainSeconds == 3 && randomShipShown) {
        ItemManager::enableShowRandomShip = true;
        if (RandomShip* reveal = randomShip.get()) reveal->StopRandomShip(ItemManager::pvpRandomShip);
    }
}

void RoomManager::OnLastReplayPlayerQuit(int countDownSeconds) {
    // The seconds are appended straight after the localized text, so any space between them has to
    // be part of that text.
    SetText(waitingStatus, screenkit::Localize("txt_opt_quit") + std::to_string(countDownSeconds));
}

void RoomManager::OnPublishRoomToFindOtherPlayer() { SetText(waitingStatus, screenkit::Localize("txt_replay_find_other")); }

void RoomManager::ShowRandomShip() {
    if (!ItemManager::IsPVPRandomShip()) return;
    // Set before the object is looked up, because OnDelayCountdownTick tests this flag and not the
    // reveal itself.
    randomShipShown = true;
    if (RandomShip* reveal = randomShip.get()) {
        reveal->gameObject()->SetActive(true);
        reveal->RandomShipAnimate();
    }
}

void RoomManager::ShowLeaveButton() {
    // The flag is kept in step with the buttons here and in HideLeaveButton, so other code can ask
    // whether leaving is allowed without access to the widgets.
    isCanLeaveRoom = true;
    SetShown(leaveButton, true);
    SetShown(leaveButton2, true);
}

void RoomManager::HideLeaveButton() {
    isCanLeaveRoom = false;
    SetShown(leaveButton, false);
    SetShown(leaveButton2, false);
}

void RoomManager::InviteFr() {
    // The device's share sheet with a capture of the room and its code.
    if (roomCode) Share::Instance()->ShareScreenshotWithText("Room Code: " + roomCode->text());
}

void RoomManager::OnClickInvite() {
    PlayClickSound();
    const auto& config = Config();
    if (!config) return;
    int code = 0;
    const std::string& password = config->password;
    // The whole password has to be digits. "12a" parses as 12 without an error but stops before
    // the end, so comparing the end pointer is what rejects it. A number too large for int is
    // rejected through the error code.
    const auto [end, error] = std::from_chars(password.data(), password.data() + password.size(), code);
    if (password.empty() || error != std::errc() || end != password.data() + password.size()) {
        engine::Log::Warning("room invitation: the room code \"" + password + "\" is not a number");
        return;
    }
    // The invitation names its stake in thousands of gold, or 11 for a stake in crystals.
    const int coin = RoomCodeFactory::IsCrystalCode(code) || config->betType == BetType::Crystal ? 11 : config->bet / 1000;
    // A gold stake of 3000 is passed as 3, because 3000 / 1000 = 3.
    FBManager::Instance()->shareMessage(code, coin);
}

void RoomManager::ClickLeave() {
    // The mode flags are cleared before the room is left, so the scene loaded afterwards does not
    // start in replay, full-skill or random-ship mode.
    ItemManager::isReplayPvP = false;
    if (ItemManager::isPvpFullSkill) {
        // The flag is dropped before the skins are handled, so CalcCPRange no longer answers 6
        // from this point on.
        ItemManager::isPvpFullSkill = false;
        ItemManager::EnableSkinSuperLeague();
    }
    ItemManager::CheckResetPVPRandomShip();
    // An open chat challenge is withdrawn here as in TickCodeWait, so that nobody answers it for a
    // room its owner has left.
    if (ItemManager::fromChat) play_with_me::EndOwnChallenge();
    // Navigation waits for the leave callback, which uses only statics and so does not depend on
    // the room object. Coming from chat takes precedence over the match mode: that player goes to
    // the hub even in arena mode.
    PvPGameFlowHandler::Instance()->LeaveRoom([] {
        if (ItemManager::fromChat) {
            WaitScene::Instance()->LoadScene(scene_names::kEndLessChose);
        } else if (ItemManager::pvpMode != PvPMode::PVPArena) {
            GoPvPHome();
        } else {
            WaitScene::Instance()->LoadScene(scene_names::kArenaHome);
        }
    });
}

namespace {

// The waiting room: leave and the league at the top, the players' cards round the middle where the
// wait, the count-down and the ship draw show, the points and stakes under them and the room's
// code with its invite at the bottom.
constexpr screenkit::Spot kRoomLayout[] = {
    {"BtnLeave", -400, 840, 240, 120},
    {"League", 100, 840, 560, 70},
    {"LeagueIcon1", -230, 840, 80, 80},
    {"LeagueIcon2", 430, 840, 80, 80},
    {"WaitingOpt", 0, 70, 900, 80},
    {"WaitingFriend", 0, 70, 900, 80},
    {"StartCountDown", 0, 70, 600, 120},
    {"StartCountDownEffect", 0, 70, 400, 400},
    {"RandomShip", 0, 70, 300, 300},
    {"WinPoint", -250, -560, 440, 60},
    {"LosePoint", 250, -560, 440, 60},
    {"Bet", -250, -650, 440, 70},
    {"Bet/Amount", 0, 0, 440, 70},
    {"Win", 250, -650, 440, 70},
    {"Win/Amount", 0, 0, 440, 70},
    {"RoomCode", 0, -800, 1000, 200},
    {"RoomCode/Code", -250, 40, 420, 80},
    {"RoomCode/CodeWait", -250, -40, 420, 60},
    {"RoomCode/BtnInvite", 130, 48, 240, 90},
    {"RoomCode/BtnInviteFriends", 130, -52, 240, 90},
    {"RoomCode/BtnLeaveWithCode", 390, 0, 200, 110},
    {"NoRoomCode", 0, -800, 1000, 200},
};
// Two players face each other, one over the other; four sit two by two.
constexpr int kTwoSeats = 2;
// The card names must match those given in BuildScene, which numbers them from "Player0".
constexpr screenkit::Spot kTwoSeatLayout[] = {
    screenkit::Rows("Player{}", 0, 420, 900, 360, kTwoSeats, 700),
    screenkit::Rows("Player{}/Nickname", 0, 125, 880, 70, kTwoSeats),
    screenkit::Rows("Player{}/Clan", 0, 55, 880, 60, kTwoSeats),
    screenkit::Rows("Player{}/CP", 0, -10, 880, 60, kTwoSeats),
    screenkit::Rows("Player{}/Vip", 0, -75, 880, 60, kTwoSeats),
    screenkit::Rows("Player{}/Win", -225, -140, 440, 60, kTwoSeats),
    screenkit::Rows("Player{}/Point", 225, -140, 440, 60, kTwoSeats),
};
constexpr int kFourSeats = 4;
constexpr screenkit::Spot kFourSeatLayout[] = {
    screenkit::Grid("Player{}", -270, 420, 520, 360, kFourSeats, 2, 540, 700),
    screenkit::Rows("Player{}/Nickname", 0, 125, 500, 70, kFourSeats),
    screenkit::Rows("Player{}/Clan", 0, 55, 500, 60, kFourSeats),
    screenkit::Rows("Player{}/CP", 0, -10, 500, 60, kFourSeats),
    screenkit::Rows("Player{}/Vip", 0, -75, 500, 60, kFourSeats),
    screenkit::Rows("Player{}/Win", -130, -140, 250, 60, kFourSeats),
    screenkit::Rows("Player{}/Point", 130, -140, 250, 60, kFourSeats),
};

}  // namespace

// Each widget is created under the name its layout table uses, then placed by that name. Renaming
// a child therefore means changing the table and the label calls as well.
void RoomManager::BuildScene(int seats, bool team) {
    engine::GameObject* root = engine::GameObject::Create("RoomManager");
    VASKPlugins::AddScreenCanvas(*root, 0);
    // Built inactive so the references are in place before the screen wakes.
    root->SetActive(false);
    auto* room = root->AddComponent<RoomManager>();
    room->isPvPTeam = team;
    // Card i shows entry i of the player list, so the order of creation fixes who appears where,
    // with the local player on the first card.
    for (int i = 0; i < seats; ++i) room->playerProfiles.push_back(PvPPlayerProfile::Build(*root, "Player" + std::to_string(i)));
    room->waitingOptText = VASKPlugins::AddText(*root, "WaitingOpt");
    room->waitingFriendText = VASKPlugins::AddText(*root, "WaitingFriend");
    engine::GameObject* coded = VASKPlugins::AddUiChild(*root, "RoomCode");
    room->roomCodeUIGroup = coded;
    room->noRoomCodeUIGroup = VASKPlugins::AddUiChild(*root, "NoRoomCode");
    room->roomCode = VASKPlugins::AddText(*coded, "Code");
    // The invite buttons get no handler here; Start attaches one only when the room is coded.
    room->Invite = VASKPlugins::AddButton(*coded, "BtnInvite", nullptr);
    room->InviteFriends = VASKPlugins::AddButton(*coded, "BtnInviteFriends", nullptr);
    room->countDownText = VASKPlugins::AddText(*coded, "CodeWait");
    room->countDownStartGameText = VASKPlugins::AddText(*root, "StartCountDown");
    room->countDownStartGameEffect = VASKPlugins::AddUiChild(*root, "StartCountDownEffect");
    engine::GameObject* reveal = VASKPlugins::AddUiChild(*root, "RandomShip");
    // Hidden until ShowRandomShip switches it on, so a match without a drawn ship never shows it.
    reveal->SetActive(false);
    room->randomShip = reveal->AddComponent<RandomShip>();
    auto* pictures = reveal->AddComponent<ImageChange>();
    // Eleven slots are needed for indices 0 to 10, because pictures are looked up by ship number
    // and the highest is 10.
    pictures->listSprite.resize(11);  // picture n is ship n
    room->randomShip->shipAvatar = pictures;
    room->winPoint = VASKPlugins::AddText(*root, "WinPoint");
    room->losePoint = VASKPlugins::AddText(*root, "LosePoint");
    room->champions = VASKPlugins::AddText(*root, "League");
    // The badges stay away until the room knows its league (a clan tournament's room has none).
    for (auto [badge, name] : {std::pair{&room->imgLeagueIcon1, "LeagueIcon1"}, std::pair{&room->imgLeagueIcon2, "LeagueIcon2"}}) {
        engine::Image* image = VASKPlugins::AddImage(*root, name, {80, 80});
        image->SetRaycastTarget(false);
        image->gameObject()->SetActive(false);
        *badge = image;
    }
    // The five leagues from the lowest up, then the super league.
    for (int league = 0; league < 6; ++league) room->sprLeague.push_back("icon.badge." + std::to_string(league));
    engine::GameObject* bet = VASKPlugins::AddUiChild(*root, "Bet");
    room->betAmoutObj = bet;
    room->betAmount = VASKPlugins::AddText(*bet, "Amount");
    engine::GameObject* win = VASKPlugins::AddUiChild(*root, "Win");
    room->winAmoutObj = win;
    room->winAmount = VASKPlugins::AddText(*win, "Amount");
    // ClickLeave is static, so the handler needs no reference to the room. Only the button's game
    // object is kept, because later code just shows or hides it.
    room->leaveButton = VASKPlugins::AddButton(*root, "BtnLeave", [] { ClickLeave(); })->gameObject();
    // Placed under the code group, so it also disappears whenever an open room hides that group.
    room->btnLeaveWithCode = VASKPlugins::AddButton(*coded, "BtnLeaveWithCode", [] { ClickLeave(); })->gameObject();
    // Runs after the children exist, since the table refers to them by path, such as "Bet/Amount".
    screenkit::LayOut(*root, kRoomLayout);
    screenkit::AddLabel("txt_leave_room", *root, "BtnLeave");
    screenkit::AddLabel("txt_leave_room", *root, "RoomCode/BtnLeaveWithCode");
    screenkit::AddLabel("txt_invite", *root, "RoomCode/BtnInvite");
    screenkit::AddLabel("btn_invite_fr", *root, "RoomCode/BtnInviteFriends");
    // Only two and four seats have a card table; with any other count the cards keep the placement
    // they were built with.
    if (seats == kTwoSeats) screenkit::LayOut(*root, kTwoSeatLayout);
    else if (seats == kFourSeats) screenkit::LayOut(*root, kFourSeatLayout);
    // The room's texts read centred in their places, the cards' lines under one another.
    for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) text->SetAlignment(engine::TextAnchor::MiddleCenter);
    // Comes last because activation wakes the room: Awake counts the cards, and Start uses the
    // texts, groups and badge names assigned above.
    root->SetActive(true);
}
