/*
 * Runs the game scene of a real-time match as the flow's game callback. BuildScene sets up the
 * round, the players' cards and the result dialogs; OnEnable registers the manager with the flow,
 * and Start publishes the first local record. From then on changes to playerData go out through
 * Publish, while the flow reports back opponents' records, count-downs, stakes and game flow
 * events. OnGameFlowEvent turns those events into scene changes, messages, stored results and the
 * next action after a match.
 */
#include "pvp/PvPGameManager.h"

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/duels/ClanDuel.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/CurrencyReasons.h"
#include "profile/GoldInapp.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "backend/RequestMananger.h"
#include "framework/flags/FlagManager.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "enemies/TrapManager.h"
#include "pvp/InGameChatManager.h"
#include "pvp/MultiDialogWinLose.h"
#include "pvp/PVPArenaControler.h"
#include "competitions/boards/PvPBoards.h"
#include "pvp/PVPDifficultController.h"
#include "pvp/PVPTeamGameFlowHandler.h"
#include "pvp/PvPPlayerCards.h"
#include "pvp/RoomManager.h"
#include "profile/SyncDataUtil.h"
#include "engine/ui/Text.h"
#include "pvp/PvPGameFlowHandler.h"
#include "round/PvPLevelGenerator.h"
#include "round/TimeController.h"
#include "round/LevelManager.h"
#include "round/LevelScene.h"
#include "engine/GameObject.h"
#include "framework/popups/PopupTemplates.h"
#include "round/RoundScreens.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
// Applies to matches without teams: both players' matchTime must be above this before a wave gap
// can end the match.
constexpr float kFarBehindAfterSeconds = 30.0f;
}

void PvPGameManager::OnEnable() {
    GameManager::OnEnable();
    // A match is only ever played once the flow exists; a round without one registers nothing.
    if (auto* flow = PvPGameFlowHandler::Existing()) flow->SetGameCallback(this);
}

// Another manager may have registered before this one is disabled, so the callback is cleared only
// if it is still this object. Looking at the current controller is enough, because SetGameCallback
// writes the same pointer to both.
void PvPGameManager::OnDisable() {
    if (auto* flow = PvPGameFlowHandler::Existing(); flow && flow->PVPController()->gameCallback == this) flow->SetGameCallback(nullptr);
    GameManager::OnDisable();
}

// `seats` and `team` are independent: a two-against-two match with 4 seats sets both fourPvP and
// pvpTeam. Code that wants a plain duel therefore tests that both are false.
void PvPGameManager::BuildScene(int seats, bool team) {
    game_round::BuildEndlessSceneWith([](engine::GameObject& host) -> GameManager* { return host.AddComponent<PvPGameManager>(); });
    engine::GameObject* host = engine::GameObject::Find("GameManager");
    auto* gm = host ? host->GetComponent<PvPGameManager>() : nullptr;
    // The manager is created inside the scene builder and found again by its object's name, so
    // without a "GameManager" object carrying this component the setup stops here, before any card
    // or dialog exists.
    if (!gm) return;
    gm->multiPlayer = seats == 2;
    gm->fourPvP = seats == 4;
    gm->pvpTeam = team;
    gm->maxPlayer = seats;
    // The match loads on the endless path, which leaves the hazard host asleep; the opponent's
    // skill skin and super wing need it awake from the first record on to become hazards here.
    // Outside the trap modes it runs no cycle of its own.
    if (TrapManager* traps = gm->trapManager.get()) traps->gameObject()->SetActive(true);
    engine::GameObject* canvas = engine::GameObject::Find("UIGameplay");
    if (!canvas) return;
    engine::GameObject* cards = VASKPlugins::AddUiChild(*canvas, "PlayerInGames");
    // The players' cards sit in a row (two rows of two for four) under the balances, clear of
    // the pause button at the right.
    VASKPlugins::AddScreenCanvas(*cards, 11);
    // Even seats go to the left column and odd ones to the right, and each pair moves down by 140.
    // Seats 0 and 1 sit at (-320, 740) and (90, 740), seats 2 and 3 at (-320, 600) and (90, 600).
    // The index in playerInGames is the seat number that records carry as localPosIndex.
    for (int i = 0; i < seats; ++i) {
        gm->playerInGames.emplace_back(PVPPlayerInGame::Build(*cards, "Seat" + std::to_string(i), seats == 2 ? 3 : 1));
        engine::GameObject* seat = gm->playerInGames.back()->gameObject();
        screenkit::Place(seat, {i % 2 == 0 ? -320.0f : 90.0f, 740.0f - 140.0f * static_cast<float>(i / 2)}, {390, 130});
        static constexpr screenkit::Spot kSeatLayout[] = {
            {"Nickname", 0, 35, 370, 55}, {"Wave", -95, -30, 180, 50}, {"WaveTime", 95, -30, 180, 50},
        };
        screenkit::LayOut(*seat, kSeatLayout);
        for (engine::Text* text : seat->GetComponentsInChildren<engine::Text>(true)) text->SetAlignment(engine::TextAnchor::MiddleCenter);
    }
    if (!team) InGameChatManager::Build(*canvas);
    engine::GameObject* vs = VASKPlugins::AddUiChild(*canvas, "VsAnimation");
    vs->SetActive(false);
    gm->vsAnimation = vs;
    // The result dialogs go under the end screens when the scene has them, otherwise directly
    // under the canvas.
    engine::GameObject* screens = engine::GameObject::Find("UIGameplay/EndScreens");
    engine::GameObject& parent = screens ? *screens : *canvas;
    gm->dialogWin = MultiDialogWinLose::Build(parent, true);
    gm->dialogLose = MultiDialogWinLose::Build(parent, false);
    gm->dialogWin->isPvPTeam = gm->dialogLose->isPvPTeam = team;
    // The end panels are the dialogs' own objects; ResultPanelUsesMatchX2 relies on this identity.
    gm->endPanelWin = gm->dialogWin->gameObject();
    gm->endPanelLose = gm->dialogLose->gameObject();
}

// Without a config the record is made for a two-player match without teams.
std::optional<PvPPlayerData> PvPGameManager::InitLocalPlayerData() {
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    const bool team = config && IsTwoVersusTwo(config->pvpType);
    return RoomManager::CreatePlayerData(config ? config->maxPlayer : 2, team);
}

// Outside a match (no flow yet) there is nobody to tell.
void PvPGameManager::Publish() {
    if (auto* flow = PvPGameFlowHandler::Existing()) flow->FireGameEvent(static_cast<int>(PvPSyncDataCode::GameDataChange));
}

void PvPGameManager::Awake() {
    pvpDifficultyMatchCount = PvPLevelGenerator::GetMatchCount();
    mPushPvPArenaBehaviour = gameObject()->AddComponent<PushPvPArenaBehaviour>();
    GameManager::Awake();
}

void PvPGameManager::Start() {
    // Our round's own start step also finds the ship and readies the spawners, so it runs first;
    // the match's steps then set what a PvP round needs.
    GameManager::Start();
    GAMESTATE::turnDropSpaceShip.fill(0);
    GAMESTATE::turnPercentDropSpaceShip = 0;
    // The cards that were built decide the number of players, overriding an earlier maxPlayer; a
    // scene without cards keeps the value it had.
    if (!playerInGames.empty()) maxPlayer = static_cast<int>(playerInGames.size());
    // ownedShip counts from 1 while pvpRandomShip and the skill lookup count from 0. A random ship
    // of 4 gives ownedShip 5 and asks for the skill of ship 4; without a random ship, ownedShip is
    // 1 and the lookup uses 0. Both fields must be set before Publish, since this is the record
    // opponents receive first.
    playerData.ownedShip = ItemManager::IsPVPRandomShip() ? ItemManager::pvpRandomShip + 1 : 1;
    playerData.shipSkill = RoomManager::GetSkillSpaceShip(playerData.ownedShip - 1);
    Publish();
    state = State::StartGame;
    // With full skill on, each drone number from 1 to MAX_DRONE counts, owned or not; otherwise
    // only those whose stored value is 1 do.
    int drones = 0;
    for (int number = 1; number <= SyncDataUtil::MAX_DRONE; ++number)
        if (ItemManager::isPvpFullSkill || ItemManager::GetMiniShip(number) == 1) ++drones;
    ItemManager::countAvaiableMini = drones;
}

engine::GameObject* PvPGameManager::MatchResultPanel(bool win) { return (win ? endPanelWin : endPanelLose).get(); }

// The result dialogs use up a doubled-match credit of a one-against-one match as they show.
bool PvPGameManager::ResultPanelUsesMatchX2(bool win) const {
    // True only when the panel to be shown is the dialog's own object. If another panel has been
    // put in its place, or either is missing, the dialog does not show and so uses no credit.
    const engine::Ref<MultiDialogWinLose>& dialog = win ? dialogWin : dialogLose;
    const engine::Ref<engine::GameObject>& panel = win ? endPanelWin : endPanelLose;
    return dialog && panel && dialog->gameObject() == panel.get();
}

// With `publish` false the percentage stays in the local record and travels with the next Publish,
// whatever triggers it.
void PvPGameManager::TellMatchWinPercent(int percent, bool publish) {
    playerData.winPercent = percent;
    if (publish) Publish();
}

// The wish is a field of the record, not a message of its own: opponents find it in
// OnSomePlayerDataChangeEvent, and it stays set in later records too.
void PvPGameManager::RegisterGoChat() {
    playerData.chatAfterMacth = true;
    Publish();
}

void PvPGameManager::RegisterReplay() {
    playerData.replayAfterMath = true;
    Publish();
}

// Code 0 means no message to the receivers, so it cannot be used for a real one.
void PvPGameManager::SendShortChat(int chatCode) {
    playerData.chatCode = chatCode;
    Publish();
}

namespace {

// The hazard host of the match while it can run hazards; a host that is not awake would only
// refuse the routines.
TrapManager* AwakeTraps(const engine::Ref<TrapManager>& ref) {
    TrapManager* traps = ref.get();
    if (!traps) return nullptr;
    if (!traps->isActiveAndEnabled()) {
        engine::Log::Warning("PvPGameManager: the opponent's hazard waits for an awake trap host");
        return nullptr;
    }
    return traps;
}

}  // namespace

// Lets an opponent's card start and stop hazards in the local player's round. The handlers are
// assigned, so calling this again for each arriving record replaces them instead of stacking them.
// They test their references on each run, because a card's event can fire when the manager or the
// seat is already gone.
void PvPGameManager::ConnectOpponentHooks(PVPPlayerInGame& card) {
    engine::Ref<PvPGameManager> self(this);
    engine::Ref<PVPPlayerInGame> seat(&card);
    card.OpponentPVPSkinStartEvent = [self, seat](int, int ship) {
        engine::Log::Info("OpponentPVPSkin Start " + std::to_string(ship));
        if (!self) return;
        if (TrapManager* traps = AwakeTraps(self->trapManager)) traps->ActiveSkillShip(ship);
        // The notice on the card is shown even when no awake trap host took the hazard.
        if (seat && seat->notiSkill) seat->notiSkill->SetActive(true);
    };
    card.OpponentPVPSkinEndEvent = [self](int) {
        engine::Log::Info("OpponentPVPSkin Stop");
        if (!self) return;
        if (TrapManager* traps = AwakeTraps(self->trapManager)) traps->StopAllSkillShip();
    };
    card.OpponentPVPSuperWingStartEvent = [self, seat](int) {
        if (!self) return;
        if (TrapManager* traps = AwakeTraps(self->trapManager)) traps->ActiveShield();
        if (seat && seat->notiSkill) seat->notiSkill->SetActive(true);
    };
}

void PvPGameManager::OnSomePlayerDataChangeEvent(const PvPPlayerList& list, DataIn, const std::vector<PvPPlayerData>& disconnected) {
    // Gives null for a seat outside the built cards, so a record with a negative or too large
    // localPosIndex is passed over.
    auto card = [this](int seat) -> PVPPlayerInGame* {
        return seat >= 0 && seat < static_cast<int>(playerInGames.size()) ? playerInGames[static_cast<std::size_t>(seat)].get() : nullptr;
    };
    // Departed players are cleared first, so if a live record uses the same seat it is written
    // afterwards and stays on the card.
    for (const PvPPlayerData& gone : disconnected)
        if (PVPPlayerInGame* c = card(gone.localPosIndex)) c->SetData(nullptr, isGameStarted, gone.localPosIndex);
    for (const auto& record : list)
        if (record)
            if (PVPPlayerInGame* c = card(record->localPosIndex)) c->SetData(&*record, isGameStarted, record->localPosIndex);
    InGameChatManager* chat = InGameChatManager::Instance.get();
    if (pvpTeam) {
        // In a team match the opposing team sits in seats 2 and 3; the partner's card gets no
        // hazard hooks.
        for (int seat : {2, 3})
            if (PVPPlayerInGame* c = card(seat)) ConnectOpponentHooks(*c);
        // The wave totals come from the team controller, so the texts keep their last value if
        // another controller is active. A wave of 7 reads "W", a line break, then "7". Team
        // matches end here and never reach the chat and replay handling below.
        if (auto* team = dynamic_cast<PVPTeamGameFlowHandler*>(PvPGameFlowHandler::Instance()->PVPController())) {
            waveTeamA = "W\n" + std::to_string(team->GetMyTeamAWave());
            waveTeamB = "W\n" + std::to_string(team->GetTeamOptWave());
        }
        return;
    }
    for (const auto& record : list) {
        if (!record) continue;
        if (!record->isLocalPlayer) {
            // Hooks are connected before the chat test, so hazards work in a scene without a chat
            // manager.
            if (PVPPlayerInGame* c = card(record->localPosIndex)) ConnectOpponentHooks(*c);
            if (!chat) continue;
            if (record->chatAfterMacth) chat->OpponentRegisterGoChat(record->chatSenderID);
            if (record->replayAfterMath) chat->OpponentRegisterReplay();
            if (record->chatCode != 0) chat->ShowOptShortChat(record->chatCode);
        } else if (chat && record->chatCode != 0) {
            // The player's own short message is shown when the local record comes back, not at the
            // moment SendShortChat is called.
            chat->ShowMyShortChat(record->chatCode);
        }
    }
}

// The arena offers no rematch, so its dialog is left alone. At 0 the label is written first and
// the offer is then closed.
void PvPGameManager::OnReplayDelayCountdownTick(int seconds) {
    MultiDialogWinLose* dialog = MultiDialogWinLose::Showing();
    if (!dialog || ItemManager::pvpMode == PvPMode::PVPArena) return;
    if (dialog->replay)
        dialog->replay->SetText(
            screenkit::Localize(std::string_view("txt_replay_available_x"), std::to_string(seconds), ""));
    if (seconds == 0) dialog->ReplayTimeOut();
}

void PvPGameManager::OnReplayRequest(int count) {
    if (MultiDialogWinLose* dialog = MultiDialogWinLose::Showing()) dialog->ShowRejoindCount(count);
}

void PvPGameManager::OnLastOptHasLeaveRoom() {
    MultiDialogWinLose* dialog = MultiDialogWinLose::Showing();
    if (!dialog || ItemManager::pvpMode == PvPMode::PVPArena || !dialog->replay) return;
    // The label is set and shown after ReplayTimeOut, so the message about the players who left is
    // what remains on screen.
    dialog->ReplayTimeOut();
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    const bool two = !config || config->maxPlayer == 2;
    dialog->replay->SetText(
        screenkit::Localize(std::string_view(two ? "pvp_one_player_left_room" : "pvp_all_player_left_room")));
    dialog->replay->gameObject()->SetActive(true);
}

// An opponent is named only in a two-player match whose slot 1 is filled, slot 0 being the local
// player. Otherwise the id stays empty.
VaskClientLib::Data::PvPHistory PvPGameManager::ShortPvPHistory(const PvPGameConfig& config, bool win) {
    std::string opponent;
    const auto& list = PvPGameFlowHandler::Instance()->PVPController()->CachedPlayerDatas();
    if (config.maxPlayer == 2 && list.size() >= 2 && list[1]) opponent = list[1]->id;
    return VaskClientLib::Data::PvPHistory::Parse(opponent, config.betType, config.bet, win);
}

// `lose` carries the hearts the run has left, not a number of defeats. Asking for the id can also
// store a new one when none was kept.
VaskClientLib::Data::PvPArenaRecord PvPGameManager::GetArenaUserData(PVPArenaControler& arena) {
    VaskClientLib::Data::PvPArenaRecord record;
    record.countryCode = FlagManager::Instance()->GetMyContryCode();
    record.id = VeVUzUDuvevuRezid::GetOrRandomUserId();
    record.lose = arena.GetRemainHeart();
    record.win = arena.GetTotalWin();
    record.nickname = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    record.userId = GAMESTATE::user_id;
    return record;
}

void PvPGameManager::UseArenaResult(bool win) {
    PVPArenaControler arena;
    if (win) {
        arena.WinArena();
    } else {
        arena.LoseArena();
    }
    // The board hears the run as it stands after this match: sent before it, the win that ends
    // a run would never reach the board.
    if (mPushPvPArenaBehaviour) mPushPvPArenaBehaviour->Request(GetArenaUserData(arena), nullptr);
    // The win streak and the win count are kept by the result dialog, which every two-player
    // result opens; here only the arena's own quest and the achievements are told.
    AchivermentManager::UpdateData();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::PVP, 25);
}

void PvPGameManager::AfterDelay(const char* key, float seconds, std::function<void()> fn) { Invoke(key, seconds, std::move(fn)); }

// Chooses one follow-up to a two-player result, in this order: rematch, private chat, arena home.
// If both a rematch and a chat were agreed, the rematch wins. With none of them nothing is
// scheduled, and the player leaves through the dialog.
void PvPGameManager::CheckAutoNextAction() {
    InGameChatManager* chat = InGameChatManager::Instance.get();
    if (chat) chat->HideControlButton();
    engine::Ref<PvPGameManager> self(this);
    if (chat && chat->IsReplayAfterMatch()) {
        AfterDelay("nextAction", 5.0f, [self] {
            // The config is read when the delay ends, not when it starts, so the decision uses the
            // room as it is at that moment.
            const auto& config = PvPGameFlowHandler::Instance()->Config();
            // The next duel is agreed in the lobby, where the turns left set its stake.
            if (config && config->pvpType == PVPType::PvP1vs1Clan) {
                clan_duel::InitClanPvP();
                PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
                return;
            }
            // Only a two-player room with a password is validated before the rematch; other rooms,
            // or a missing config, replay at once. A refused validation sends the player home,
            // provided this manager still exists.
            if (!config || config->password.empty() || config->maxPlayer != 2) {
                PvPGameFlowHandler::Instance()->Replay();
                return;
            }
            RequestMananger::ValidateBeforePlay([self](bool ok) {
                if (ok) {
                    PvPGameFlowHandler::Instance()->Replay();
                } else if (self) {
                    self->LeaveRoomAndGoPvPHome();
                }
            });
        });
    } else if (chat && chat->IsGoChatAfterMatch()) {
        // The sender's id is copied now, because the chat manager may be gone when the delay and
        // the leaving of the room are over.
        const std::string optId = chat->optChatSenderId;
        AfterDelay("nextAction", 4.0f, [optId] {
            PvPGameFlowHandler::Instance()->LeaveRoom([optId] {
                // Both values are set before the scene loads, so that they are in place when it
                // starts.
                ItemManager::fromChat = true;
                engine::Prefs::SetString(stored_keys::OPT_ID, optId);
                WaitScene::Instance()->LoadScene(scene_names::kEndLessChose);
            });
        });
    } else if (ItemManager::pvpMode == PvPMode::PVPArena) {
        AfterDelay("nextAction", 5.0f, [] {
            PvPGameFlowHandler::Instance()->LeaveRoom([] { WaitScene::Instance()->LoadScene(scene_names::kArenaHome); });
        });
    } else {
        // Clears the chat partner a former match may have left behind.
        engine::Prefs::SetString(stored_keys::OPT_ID, "");
    }
}

// Compares wave first, then waveTime, where more is better, then matchTime, where less is better.
// Wave 12 beats wave 11 whatever the times; at equal waves a waveTime of 8 beats 5; if that is
// equal too, a matchTime of 90 beats 95. Full equality gives false in both directions, so neither
// player ranks above the other.
bool PvPGameManager::IsFirstHigherSecondResult(const PvPPlayerData& first, const PvPPlayerData& second) {
    if (first.wave != second.wave) return first.wave > second.wave;
    if (first.waveTime != second.waveTime) return first.waveTime > second.waveTime;
    return first.matchTime < second.matchTime;
}

// In a team match the wave gap alone decides. Otherwise both clocks must also have passed the
// threshold: with a large enough gap and times of 40 and 30 the answer is still false, since
// exactly 30 does not count. A negative gap, when the supposed leader is behind, fails the
// comparison.
bool PvPGameManager::IsLoseSoFarCompareWithLeader(const PvPPlayerData& behindPlayer, const PvPPlayerData& leader) {
    const int behind = leader.wave - behindPlayer.wave;
    if (pvpTeam) return behind >= PvPConst::ABOVE_WAVE_TO_WIN;
    return behind >= PvPConst::ABOVE_WAVE_TO_WIN && behindPlayer.matchTime > kFarBehindAfterSeconds && leader.matchTime > kFarBehindAfterSeconds;
}

// This count-down and the ending one share countDownText, and the one that starts first keeps it:
// each ignores its ticks while the other's flag is set. An empty text ends this count-down, and it
// is handled before the flag test so that the end always gets through.
void PvPGameManager::OnCountDownTickEvent(const std::string& text) {
    if (text.empty()) {
        countDownText.clear();
        isCountdownTick = false;
        return;
    }
    if (isCountdownEndingTick) return;
    countDownText = text;
    isCountdownTick = true;
}

void PvPGameManager::OnCountDownEndMatchTickEvent(const std::string& text) {
    if (timeController) timeController->UpdatePvPRemainTime(text);
}

void PvPGameManager::OnCountDownEndingMatchTickEvent(const std::string& text) {
    if (isCountdownTick) return;
    isCountdownEndingTick = true;
    countDownText = text;
}

void PvPGameManager::OnSubOrAddBetEvent(int betAmount, BetType betType) {
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    const bool clan = config && config->pvpType == PVPType::PvP1vs1Clan;
    if (!clan)
        engine::Log::Info("OnSubOrAddBetEvent: betAmount =" + std::to_string(betAmount) + " BetType = " +
                          (betType == BetType::Crystal ? "Crystal" : "Gold"));
    BookStake(betAmount, betType, clan);
}

// The sign picks the reason and the amount is passed on with its sign. A clan stake of -100 gold
// becomes UpdateGold(-100, SpendGold::PvPClan), and giving it back becomes UpdateGold(100,
// CollectGold::PvPClan). Zero is booked as spending.
void PvPGameManager::BookStake(int betAmount, BetType betType, bool clan) {
    if (betType == BetType::Crystal) {
        if (betAmount <= 0) {
            GoldInapp::UpdateCrystal(betAmount, clan ? SpendCrystal::PvPClan : SpendCrystal::PvP);
        } else {
            GoldInapp::UpdateCrystal(betAmount, clan ? CollectCrystal::PvPClan : CollectCrystal::PvP);
        }
    } else if (betAmount <= 0) {
        GoldInapp::UpdateGold(betAmount, clan ? SpendGold::PvPClan : SpendGold::PvP);
    } else {
        GoldInapp::UpdateGold(betAmount, clan ? CollectGold::PvPClan : CollectGold::PvP);
    }
}

// Takes the times, the key and the players from the active controller, so it must run while that
// still holds the finished match. Without a config the bet and match type keep their defaults.
VaskClientLib::Data::PvPUserHistory PvPGameManager::UserPvPHistory(bool win) {
    PVPBaseController* flow = PvPGameFlowHandler::Instance()->PVPController();
    VaskClientLib::Data::PvPUserHistory record;
    if (const auto& config = flow->Config()) {
        record.bet = config->bet;
        record.betType = config->betType;
        record.pvpType = config->pvpType;
    }
    record.pvpId = std::to_string(flow->privateKey);
    // The id the player plays under in the match.
    const PvPPlayerData* local = flow->LocalPlayer();
    record.id = local && !local->id.empty() ? local->id : engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    record.name = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    record.playTime = static_cast<int32_t>(flow->endPlayTime - flow->startPlayTime);
    record.win = win;
    record.countryCode = engine::Prefs::GetString(stored_keys::COUNTRY_CODE, "empty");
    record.cp = engine::Prefs::GetInt(stored_keys::COMBAT_POWER, 0);
    record.bestSpaceShip = GAMESTATE::Us.h;
    // The rating change is signed: a win stores winPointEnd, a defeat the negative of
    // losePointEnd.
    record.change = win ? RoomManager::winPointEnd : -RoomManager::losePointEnd;
    // Ids, names, countries and combat power are added together and match by index. The ship is
    // added only for players who list one, so opBestSpaceShip can be shorter and must not be read
    // by the same index.
    auto add = [&record](const PvPPlayerData& p) {
        record.opIds.push_back(p.id);
        record.opNames.push_back(p.name);
        record.opCountryCode.push_back(p.countryCode);
        record.opCp.push_back(p.cp);
        if (p.unlockedShips && !p.unlockedShips->empty()) record.opBestSpaceShip.push_back(p.unlockedShips->back());
    };
    // Players who left during the match still count as opponents and come first in the lists. The
    // loop over the others starts at 1 because slot 0 is the local player.
    for (const auto& p : flow->DisconnectedPlayer()) add(p);
    const auto& list = flow->CachedPlayerDatas();
    for (std::size_t i = 1; i < list.size(); ++i)
        if (list[i]) add(*list[i]);
    return record;
}

// Undoes what was set up for a special match. The skins are restored only if full skill was on,
// and the flag is dropped first, so a second call does not repeat the restoring.
void PvPGameManager::CheckResetPVPMode() {
    if (ItemManager::isPvpFullSkill) {
        ItemManager::isPvpFullSkill = false;
        ItemManager::EnableSkinSuperLeague();
    }
    ItemManager::CheckResetPVPRandomShip();
    if (ItemManager::pvpMode == PvPMode::PVPArena) ItemManager::pvpMode = PvPMode::None;
}

void PvPGameManager::LeaveRoomAndGoPvPHome() {
    engine::Log::Info("LeaveRoomAndGoPvPHome " + std::to_string(static_cast<int>(ItemManager::pvpMode)));
    // The scene is chosen only after the room has been left. The config is read again there, and
    // if it is gone the stored mode decides between the arena home and the endless choice.
    PvPGameFlowHandler::Instance()->LeaveRoom([] {
        const auto& config = PvPGameFlowHandler::Instance()->Config();
        if (config) {
            UIGameplay::LoadPvPHome(*config);
        } else {
            WaitScene::Instance()->LoadScene(ItemManager::pvpMode == PvPMode::PVPArena ? scene_names::kArenaHome : scene_names::kEndLessChose);
        }
    });
}

// Without a dialog the continuation runs at once, so a missing popup cannot leave the player
// stuck. An empty `onClose` means that closing the message leads nowhere.
void PvPGameManager::ShowMessage(const std::string& key, std::function<void()> onClose) {
    const std::string text = screenkit::Localize(std::string_view(key));
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        // The single button and every other way to close the popup lead on.
        dialog->Show(text, nullptr, std::move(onClose));
    } else if (onClose) {
        onClose();
    }
}

void PvPGameManager::OnGameFlowEvent(PvPGameFlowEvent event) {
    engine::Log::Info("OnGameFlowEvent: " + std::to_string(static_cast<int>(event)));
    using E = PvPGameFlowEvent;
    const auto& config = PvPGameFlowHandler::Instance()->Config();
    switch (event) {
        case E::Disconnected:
        case E::MatchEndedWhileInBackground:
            CheckResetPVPMode();
            waitFinishMsgShown = false;
            if (config && config->pvpType == PVPType::PvP1vs1Clan) {
                // A duel cut short is no result: nothing is stored, and the player goes home.
                ShowMessage("popup_disconnected", [] {
                    WaitScene::Instance()->LoadScene(scene_names::kHome);
                    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
                });
                break;
            }
            ShowMessage("popup_disconnected", [this] { LeaveRoomAndGoPvPHome(); });
            break;
        case E::LoadGamePlayFaildCauseTimeOut:
            CheckResetPVPMode();
            ShowMessage("msg_load_game_timeout", [this] { LeaveRoomAndGoPvPHome(); });
            break;
        case E::StartGame:
            // Passed to each card with later records, so the cards can tell a running match from
            // one that is still loading.
            isGameStarted = true;
            // A tournament match's result counts only with the key the clan server gives now.
            if (config && config->pvpType == PVPType::PVP1vs1ClanTour)
                if (auto& begin = PeyroRequestBehaviour::Ready()->mBeginClanTour) begin->Request();
            if (vsAnimation) vsAnimation->SetActive(true);
            if (auto* level = LevelManager::Instance()) level->StartEndless();
            break;
        case E::WaitOptLoadingTimeOut: {
            // Another opponent is offered only if the balance covers the bet again. With a bet of
            // 500 gold and 300 left, the player gets the plain timeout message instead; clan duels
            // and arena matches never get the offer, whatever the balance.
            const bool affordable =
                config && (config->betType == BetType::Gold ? GoldInapp::CheckGold(config->bet) : GoldInapp::CheckCrystal(config->bet));
            const bool offerAnother = affordable && config->pvpType != PVPType::PvP1vs1Clan && config->pvpType != PVPType::PVPArena;
            DialogConfirm* dialog = DialogConfirm::Instance();
            if (offerAnother && dialog) {
                const std::string text = screenkit::Localize(std::string_view("msg_wait_one_player_timeout_find"));
                // The full-skill and random-ship settings are reset only when the offer is
                // declined. Accepting it searches on with the same setup, which an earlier reset
                // would have lost.
                dialog->Show(
                    text, [] { PvPGameFlowHandler::Instance()->QuickPlayOther(); },
                    [this] {
                        if (ItemManager::isPvpFullSkill) {
                            ItemManager::isPvpFullSkill = false;
                            ItemManager::EnableSkinSuperLeague();
                        }
                        ItemManager::CheckResetPVPRandomShip();
                        LeaveRoomAndGoPvPHome();
                    });
            } else if (config && config->pvpType == PVPType::PvP1vs1Clan) {
                // A clan duel whose opponent never loaded counts as won by the one who waited.
                CheckResetPVPMode();
                ShowMessage("msg_wait_one_player_timeout", [] {
                    PvPGameFlowHandler::Instance()->LeaveRoom(nullptr);
                    // Only the outcome is set here; the rest of the stored duel data is sent as it
                    // already stands.
                    GAMESTATE::dataEndClanPvP.win = true;
                    if (auto& store = PeyroRequestBehaviour::mStoreClanPvPHistory) store->Request(GAMESTATE::dataEndClanPvP);
                    WaitScene::Instance()->LoadScene(scene_names::kClanHome);
                });
            } else {
                CheckResetPVPMode();
                ShowMessage("msg_wait_one_player_timeout", [this] { LeaveRoomAndGoPvPHome(); });
            }
            break;
        }
        case E::LoseGame:
        case E::WinGame: {
            const bool win = event == E::WinGame;
            if (!win) engine::Log::Info("LoseGame ---- ");
            // Counts each finished match, won or lost, in any mode; Awake of the next match reads
            // this number as its difficulty count.
            PvPLevelGenerator::IncreaseMatchCount();
            const bool twoPlayer = !fourPvP && !pvpTeam;
            // Team results leave the difficulty untouched; a match of four without teams counts,
            // but is marked as not being a two-player one.
            if (!pvpTeam) {
                if (win) {
                    PVPDifficultController::Instance()->Win(twoPlayer);
                } else {
                    PVPDifficultController::Instance()->Lose(twoPlayer);
                }
            }
            if (twoPlayer) {
                ItemManager::testReplay = true;
                // The arena run is updated before the result is shown and before
                // CheckAutoNextAction plans the return to the arena home. That step tests the same
                // pvpMode, so the mode must not be reset in between.
                if (ItemManager::pvpMode == PvPMode::PVPArena) UseArenaResult(win);
                if (config) {
                    if (auto* requests = RequestMananger::Instance(); requests->StorePvPHistoryBehaviour)
                        requests->StorePvPHistoryBehaviour->Request(ShortPvPHistory(*config, win), nullptr);
                }
                win ? ShowWinMulti() : ShowLoseMulti();
                CheckAutoNextAction();
            } else {
                win ? ShowWin4Multi() : ShowLose4Multi();
            }
            waitFinishMsgShown = false;
            // The round's result routine opens the panel two seconds on and settles the match.
            if (auto* history = PeyroRequestBehaviour::Ready()->mPushUserPvPHistory.get()) history->Request(UserPvPHistory(win));
            break;
        }
        case E::ReplayTimeOut:
            CheckResetPVPMode();
            // There is no follow-up: the room's rematch window is over, and the player stays on
            // the current screen after closing the message.
            ShowMessage("txt_replay_timeout", nullptr);
            break;
        case E::StartGameFailed: ShowMessage("msg_start_game_failed", [this] { LeaveRoomAndGoPvPHome(); }); break;
        case E::LoadingWaitingRoom: {
            const bool team = config && IsTwoVersusTwo(config->pvpType);
            // A round that is neither for four nor for teams goes to the two-player room. For the
            // rest the config's match type separates the team room from the one for four single
            // players, so a missing config leads to the latter.
            WaitScene::Instance()->LoadScene(!fourPvP && !pvpTeam ? scene_names::kRoomPVP2 : team ? scene_names::kRoomPvPTeam : scene_names::kRoomPvP);
            break;
        }
        default: break;
    }
}
