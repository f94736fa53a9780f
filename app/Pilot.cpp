#include "Pilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bosses/autopilot/MGPlayerAI.h"
#include "enemies/Enemy.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/BasePopup.h"
#include "framework/popups/PopupManager.h"
#include "framework/startup/GameContext.h"
#include "framework/dialogs/UIDialogBuyItem.h"
#include "framework/dialogs/UIInputName.h"
#include "hangar/MissionList.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/BossPicker.h"
#include "hangar/HangarPopups.h"
#include "hangar/HomeController.h"
#include "hangar/TournamentHandler.h"
#include "hangar/UICustomItem.h"
#include "profile/ItemManager.h"
#include "pvp/ArenaLeaderBoard.h"
#include "pvp/PVPArenaControler.h"
#include "pvp/PVPBaseController.h"
#include "pvp/PVPRandomModeController.h"
#include "pvp/SurvivalRoomManager.h"
#include "pvp/UIArenaHome.h"
#include "pvp/survival/SurvivalGame.h"
#include "pvp/survival/SurvivalHomeManager.h"
#include "pvp/survival/SurvivalJoinCost.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UIPVPRanking.h"
#include "pvp/UIPlayerElement.h"
#include "pvp/UIQuickPlay.h"
#include "pvp/UiUserPvPHistory.h"
#include "competitions/boards/UIFriendLeaderboard.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/ShopButtons.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanActivities.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanAidLists.h"
#include "clans/ClanAidScreens.h"
#include "clans/ClanHomeManager.h"
#include "competitions/Manager.h"
#include "competitions/TimeEvent.h"
#include "competitions/tournament/TournamentScreens.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/SpinController.h"
#include "liveops/UIDailyGiftNew.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/StoredKeys.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "round/hud/UIPause.h"
#include "services/FBManager.h"
#include "social/SocialSdk.h"

namespace {

// How long a person takes to look at a new screen before tapping, and between two taps.
constexpr double kLookSeconds = 1.0;
constexpr double kBetweenTaps = 0.5;
// A screen that never lets the pilot on is a fault worth reporting, not a reason to hang.
constexpr double kStuckSeconds = 60.0;
// A waiting room fills when another player comes: the pilot waits longer for that.
constexpr double kRoomWaitSeconds = 600.0;
// The campaign level the one-against-one match opens at, and its smallest gold stake.
constexpr int kPvPLevel = 4;
constexpr int kPvPStake = 1000;
// The arena takes players above this campaign level.
constexpr int kArenaLevel = 8;
// Seconds the pilot flies a clan-boss fight before it lets the ship go.
constexpr double kClanBossFightSeconds = 60.0;
// The chat errand: how long it waits for the connection and for a message, and the pause after
// connecting before the first send (the chat's own limiter refuses sends in its first seconds).
constexpr double kChatConnectSeconds = 60.0;
constexpr double kChatWaitSeconds = 300.0;
constexpr double kChatFirstSendSeconds = 6.0;

// The text of a message row shown in the view, or empty for rows without text.
std::string RowText(const engine::Ref<UIMessageBase>& row) {
    const auto* item = dynamic_cast<const UIMessageItem*>(row.get());
    return item && item->chatMessage ? item->chatMessage->text() : std::string();
}

// The ship's play area (the controller clamps to it) and how fast a finger moves it.
constexpr float kMaxX = 3.4f;
constexpr float kCruiseY = -4.8f;
// How far ahead it looks at each shot, and how close a shot may pass.
constexpr float kLookAhead = 0.9f;
constexpr float kSafeDistance = 0.75f;
constexpr float kMaxStepPerFrame = 0.22f;

engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

std::string CampaignLevelButton(int level) { return "ChooseLevel/GroupCampaign/Levels/Level" + std::to_string(level) + "/Btn"; }

// Campaign rounds a boss-mode pilot may play per level of the boss before it gives up meeting it.
constexpr int kMeetingRoundsPerLevel = 3;

// Waves the pilot flies in a tournament run before it lets the ship go.
constexpr int kTournamentWaves = 8;

// The scenes of a one-against-one match: the hub's and the arena's, and the clan tournament's.
bool IsMatchScene(const std::string& scene) { return scene == scene_names::kMultiPlayerGame || scene == scene_names::kMultiClanTour; }

bool IsRoundScene(const std::string& scene) {
    return scene == "Level" || scene == "BossCampaign" || scene == "EndLess" || scene == "GameTournament" ||
           scene == scene_names::kBossWorldPlay || IsMatchScene(scene) || scene == scene_names::kClanBossPlay ||
           scene == scene_names::kSurvivalGame;
}

// A waiting room: it fills when other players come, which may take a while.
bool IsWaitingScene(const std::string& scene) {
    return scene == scene_names::kRoomPVP2 || scene == scene_names::kRoomArena || scene == scene_names::kRoomClanTour ||
           scene == scene_names::kSurvivalRoom;
}

std::string ArenaRun() {
    PVPArenaControler run;
    return std::to_string(run.GetTotalWin()) + " wins, " + std::to_string(run.GetRemainHeart()) + " hearts";
}

bool ActiveChild(engine::GameObject* root, const char* name) {
    engine::Transform* t = root ? root->transform()->Find(name) : nullptr;
    return t && t->gameObject()->activeSelf();
}

}  // namespace

Pilot::Pilot(Options options) : options_(options) {}

void Pilot::Say(const std::string& line) const {
    if (options_.quiet) return;
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

void Pilot::Fail(const std::string& why) {
    if (done_) return;
    failure_ = why;
    done_ = true;
    Release();
    engine::Log::Error("Pilot: " + why);
}

bool Pilot::TapPath(const std::string& path) { return TapObject(engine::GameObject::Find(path)); }

bool Pilot::TapObject(engine::GameObject* go) {
    if (!go || !engine::CanTouch(go)) return false;
    lastAction_ = engine::Time::unscaledTimeAsDouble();
    return engine::Tap(go);
}

bool Pilot::CloseTopPopup() {
    auto* popups = VASKPlugins::PopupManager::mInstance.get();
    if (!popups || popups->StackCount() == 0) return false;
    VASKPlugins::BasePopup* top = popups->TopPopup();
    if (!top || !top->IsShowed()) return false;
    // Some screens keep the back key for themselves (a first campaign win does): a question
    // still open after a back press is answered No, or OK, by its own button.
    if (backPressedOn_ == top) {
        if (auto* dialog = dynamic_cast<DialogConfirm*>(top)) {
            for (engine::Button* b : {dialog->NoButton.get(), dialog->OkButton.get()}) {
                if (b && TapObject(b->gameObject())) return true;
            }
        }
    }
    // The back key closes what is on top, as a player's back press would.
    engine::Input::InjectKey(engine::KeyCode::Escape);
    backPressedOn_ = top;
    lastAction_ = engine::Time::unscaledTimeAsDouble();
    return true;
}

void Pilot::BeforeFrame() {
    if (done_) return;
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene != scene_) OnScene(scene);
    const double now = engine::Time::unscaledTimeAsDouble();
    if (options_.trace && now - lastTrace_ >= 5.0) Trace();
    if (IsRoundScene(scene_)) {
        InRound();
        return;
    }
    if (now - sceneSince_ < kLookSeconds || now - lastAction_ < kBetweenTaps) return;
    const bool waiting = IsWaitingScene(scene_) || (scene_ == scene_names::kHome && chatStep_ == ChatStep::Wait);
    if (now - sceneSince_ > (waiting ? kRoomWaitSeconds : kStuckSeconds)) {
        Fail("stuck in scene \"" + scene_ + "\"");
        return;
    }
    // A new player is asked for a name before playing with others: the pilot gives one.
    if (UIInputName* name = UIInputName::Current(); name && name->IsShowed() && name->inputName && name->btnOk) {
        engine::InputField* input = name->inputName.get();
        if (!input->isFocused() && !TapObject(input->gameObject())) {
            Fail("the name entry cannot be typed in");
            return;
        }
        input->ProcessTyping("Pilot");
        input->DeactivateInputField();
        if (!TapObject(name->btnOk->gameObject())) Fail("the name entry has no OK button to tap");
        return;
    }
    if (scene_ == "Home") {
        AtHome();
    } else if (scene_ == "ChoseLevel") {
        AtLevelSelect();
    } else if (scene_ == "Upgrade") {
        AtUpgrade();
    } else if (scene_ == "DailyTask") {
        AtQuestScreen();
    } else if (scene_ == scene_names::kClanHome) {
        AtClanHome();
    } else if (scene_ == scene_names::kBossClan) {
        AtBossClan();
    } else if (scene_ == scene_names::kClanTour) {
        AtClanTour();
    } else if (scene_ == scene_names::kTournament) {
        AtTournament();
    } else if (scene_ == scene_names::kEvent) {
        AtEvent();
    } else if (scene_ == scene_names::kBossWorldZurez) {
        AtWorldBossLobby();
    } else if (scene_ == scene_names::kEndLessChose) {
        AtPvPHub();
    } else if (scene_ == scene_names::kRoomPVP2 || scene_ == scene_names::kRoomArena || scene_ == scene_names::kRoomClanTour) {
        AtWaitingRoom();
    } else if (scene_ == scene_names::kPvPRanking) {
        AtPvPRanking();
    } else if (scene_ == scene_names::kArenaHome) {
        AtArenaHome();
    } else if (scene_ == scene_names::kArenaLeaderBoard) {
        AtArenaBoard();
    } else if (scene_ == scene_names::kSurvivalRoom) {
        AtSurvivalRoom();
    }
    // Start-up and loading scenes move on by themselves.
}

void Pilot::OnScene(const std::string& scene) {
    if (IsRoundScene(scene_) && inRound_) EndRound(resultSeen_ ? "left" : "left before its result");
    if (scene_ == "GameTournament" && tourStep_ == TourStep::Entering) tourStep_ = TourStep::Ranked;
    if (scene_ == scene_names::kMultiPlayerGame && pvpStep_ == PvPStep::Match) pvpStep_ = PvPStep::Back;
    if (scene == scene_names::kMultiPlayerGame && pvpStep_ == PvPStep::Room) pvpStep_ = PvPStep::Match;
    if (scene_ == scene_names::kMultiPlayerGame && arenaStep_ == ArenaStep::Match) arenaStep_ = ArenaStep::Back;
    if (scene == scene_names::kMultiPlayerGame && arenaStep_ == ArenaStep::Room) arenaStep_ = ArenaStep::Match;
    if (scene == scene_names::kSurvivalRoom && survivalStep_ == SurvivalStep::Joining) survivalStep_ = SurvivalStep::Room;
    if (scene == scene_names::kSurvivalGame && survivalStep_ == SurvivalStep::Room) survivalStep_ = SurvivalStep::Match;
    if (scene_ == scene_names::kMultiClanTour && clanTourStep_ == ClanTourStep::Match) clanTourStep_ = ClanTourStep::Back;
    if (scene == scene_names::kMultiClanTour && clanTourStep_ == ClanTourStep::Room) clanTourStep_ = ClanTourStep::Match;
    if (scene == scene_names::kRoomClanTour && clanTourStep_ == ClanTourStep::Playing) clanTourStep_ = ClanTourStep::Room;
    scene_ = scene;
    sceneSince_ = engine::Time::unscaledTimeAsDouble();
    if (IsRoundScene(scene)) BeginRound();
}

bool Pilot::ClaimDailyGift() {
    UIDailyGiftNew* gift = UIDailyGiftNew::Current();
    if (!gift || !gift->claiming || gift->isGot || HomeController::dayReturn < 1) return false;
    engine::Button* tile = gift->listDayBg[static_cast<size_t>(HomeController::dayReturn - 1)].get();
    if (!tile || !TapObject(tile->gameObject())) return false;
    if (!options_.quiet) std::printf("daily: gift day %d claimed\n", HomeController::dayReturn);
    return true;
}

bool Pilot::DailyErrands() {
    if (!options_.daily || errand_ == Errand::Done) return false;
    SpinController* spin = SpinController::Current();
    switch (errand_) {
        case Errand::Spin:
            if (!spin) return TapPath("Home/BtnSpin");
            errand_ = Errand::Spinning;
            if (spin->numSpin > 0 && spin->btnSpin && TapObject(spin->btnSpin->gameObject())) return true;
            if (spin->btnFreeSpin && TapObject(spin->btnFreeSpin->gameObject())) return true;
            if (!options_.quiet) std::printf("daily: no spin to turn\n");
            return true;
        case Errand::Spinning:
            if (spin && spin->spinning) return true;
            if (spin) {
                if (!options_.quiet) std::printf("daily: spin stopped on slot %d\n", spin->indexQuay);
                if (spin->btnClose && TapObject(spin->btnClose->gameObject())) return true;
            }
            errand_ = Errand::Quests;
            return true;
        case Errand::Quests:
            return TapPath("Home/BtnDailyTask");
        case Errand::Done: break;
    }
    return false;
}

void Pilot::AtQuestScreen() {
    for (int slot = 1; slot <= DailyQuestManager::kSlots; ++slot) {
        if (DailyQuestManager::ClaimState(slot) != 1) continue;
        if (TapPath("DailyTask/PanelDailyTask/Quest" + std::to_string(slot) + "/BtnClaim")) {
            if (!options_.quiet) std::printf("daily: quest %d claimed\n", DailyQuestManager::QuestId(slot));
            return;
        }
    }
    errand_ = Errand::Done;
    if (!TapPath("DailyTask/BtnClose")) Fail("the quest screen has no close button to tap");
}

bool Pilot::BuyErrand() {
    if (options_.buy.empty() || buyStep_ == BuyStep::Done) return false;
    DialogInapp* shopScreen = DialogInapp::Current();
    const bool shopUp = shopScreen && shopScreen->IsShowed();
    switch (buyStep_) {
        case BuyStep::Open: {
            if (CloseTopPopup()) return true;
            for (GoldInapp* bar : engine::FindObjectsOfType<GoldInapp>()) {
                if (bar->isActiveAndEnabled() && bar->btnGold && TapObject(bar->btnGold->gameObject())) {
                    buyStep_ = BuyStep::Buy;
                    return true;
                }
            }
            Fail("the home screen has no top bar to open the shop from");
            return true;
        }
        case BuyStep::Buy: {
            if (!shopUp) {
                Fail("the shop did not open");
                return true;
            }
            InappButton* pack = nullptr;
            for (InappButton* b : shopScreen->gameObject()->GetComponentsInChildren<InappButton>(true)) {
                if (b->sku == options_.buy || b->skuSave == options_.buy) pack = b;
            }
            if (!pack) {
                if (!options_.quiet) std::printf("buy: the shop sells no %s\n", options_.buy.c_str());
                buyStep_ = BuyStep::Done;
                return CloseTopPopup();
            }
            // Its tab first, when another is on display.
            const std::pair<engine::GameObject*, engine::Button*> tabs[] = {
                {shopScreen->groupCoins.get(), shopScreen->btnGold.get()},
                {shopScreen->groupPacks.get(), shopScreen->btnPack.get()},
                {shopScreen->groupItems.get(), shopScreen->btnItem.get()},
                {shopScreen->groupCrystal.get(), shopScreen->btnCrystal.get()}};
            for (const auto& [group, tab] : tabs) {
                if (!group || group->activeSelf() || !pack->transform()->IsChildOf(group->transform())) continue;
                if (tab && TapObject(tab->gameObject())) return true;
            }
            engine::Button* buyButton = pack->gameObject()->GetComponentInChildren<engine::Button>();
            vipBeforeBuy_ = DecodeData::Get(GAMESTATE::VIP_POINT, 0);
            goldBeforeBuy_ = DecodeData::Get(GAMESTATE::GOLD, 0);
            crystalBeforeBuy_ = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
            if (!buyButton || !TapObject(buyButton->gameObject())) {
                Fail("the shop's " + options_.buy + " button cannot be tapped");
                return true;
            }
            buyStep_ = BuyStep::Wait;
            buyTapAt_ = engine::Time::unscaledTimeAsDouble();
            return true;
        }
        case BuyStep::Wait: {
            if (engine::Time::unscaledTimeAsDouble() - buyTapAt_ < 1.0) return true;
            const std::string failure = InAppManager::Instance()->lastFailure;
            if (!options_.quiet) {
                if (failure.empty()) {
                    std::printf("buy: %s bought: gold %d -> %d, crystals %d -> %d, VIP points %d -> %d\n",
                                options_.buy.c_str(), goldBeforeBuy_, DecodeData::Get(GAMESTATE::GOLD, 0),
                                crystalBeforeBuy_, DecodeData::Get(GAMESTATE::CRYSTAl, 0), vipBeforeBuy_,
                                DecodeData::Get(GAMESTATE::VIP_POINT, 0));
                } else {
                    std::printf("buy: %s refused by the store (%s)\n", options_.buy.c_str(), failure.c_str());
                }
            }
            buyStep_ = BuyStep::Done;
            return CloseTopPopup();
        }
        case BuyStep::Done: break;
    }
    return false;
}

bool Pilot::ClanErrand() {
    if (!(options_.clan || options_.clanTour) || clanStep_ == ClanStep::Done) return false;
    // The clan home opens once the server has answered: wait for it a while.
    const double now = engine::Time::unscaledTimeAsDouble();
    if (clanStep_ == ClanStep::Join && now - clanTapAt_ < kClanWaitSeconds) return true;
    // The remote control switch keeps the clans closed, or the tap before did not open them.
    if (!GAMESTATE::isClan || clanStep_ == ClanStep::Join) {
        if (!options_.quiet) std::printf("clan: the clan home %s\n", GAMESTATE::isClan ? "did not open" : "is switched off");
        clanStep_ = ClanStep::Done;
        return false;
    }
    // The clan home opens from campaign level 20 on: the developer's switch may open it.
    OpenLevels();
    if (DecodeData::Get(GAMESTATE::LEVEL, 1) < kClanLevel) {
        if (!options_.quiet) std::printf("clan: the clan home opens from campaign level %d (--open-levels --level %d)\n", kClanLevel, kClanLevel);
        clanStep_ = ClanStep::Done;
        return false;
    }
    if (!TapPath("Home/BtnClan")) Fail("the home screen has no clan button to tap");
    clanStep_ = ClanStep::Join;
    clanTapAt_ = now;
    return true;
}

// One tap per visit: join the first clan listed (or create one when none is), donate the
// default step, open the inbox and read the first mail, then back home. A message on top is
// closed with the back key first.
void Pilot::AtClanHome() {
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed()) {
        if (!options_.quiet && d->textContent) std::printf("clan: %s\n", d->textContent->text().c_str());
        engine::Input::InjectKey(engine::KeyCode::Escape);
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    ClanHomeManager* home = ClanHomeManager::Existing();
    if (!home) return;
    const bool inClan = home->myClan && home->myClan->activeSelf();
    switch (clanStep_) {
        case ClanStep::Open:
        case ClanStep::Join:
            if (inClan) {
                if (!options_.quiet) std::printf("clan: member of %s\n", GAMESTATE::clanInfo.name.value_or("").c_str());
                // The tournament errand alone goes straight to the tournament.
                clanStep_ = options_.clan ? ClanStep::Donate : ClanStep::Tour;
                return;
            }
            if (!home->listAnswered) return;  // the list is on its way
            if (clanStep_ == ClanStep::Open && clanHomeTapped_ == home) {
                // Tapped on this screen already: it reloads with the clan, or there is none to join.
                if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ < kClanWaitSeconds) return;
                if (!options_.quiet) std::printf("clan: no clan to join\n");
                clanStep_ = ClanStep::Leave;
                return;
            }
            if (home->listed.empty()) {
                // The create popup takes a name, then founds the clan.
                if (!home->popupCreatClan || !home->popupCreatClan->activeSelf()) {
                    if (!TapPath("ClanHome/NoClan/BtnCreate")) Fail("the clan home has no create button");
                    return;
                }
                if (home->createName) home->createName->SetText("Pilot Wing");
                if (!TapPath("ClanHome/PopupCreatClan/BtnCreat")) Fail("the create popup has no create button");
            } else {
                size_t row = 0;
                for (size_t i = 0; i < home->listed.size() && !options_.clanName.empty(); ++i) {
                    if (home->listed[i].name.value_or("") == options_.clanName) {
                        row = i;
                        break;
                    }
                }
                if (!TapPath("ClanHome/NoClan/Clan" + std::to_string(row) + "/BtnJoin")) Fail("the clan list has no join button");
            }
            clanTapAt_ = engine::Time::unscaledTimeAsDouble();
            clanHomeTapped_ = home;
            clanStep_ = ClanStep::Open;  // the screen reloads with the clan
            return;
        case ClanStep::Donate:
            clanStep_ = ClanStep::Donating;
            // A giver keeps its crystals for the aid it gives.
            if (options_.clanGiveAid || !home->isDonate || !TapPath("ClanHome/MyClan/BtnDonate")) clanStep_ = ClanStep::Inbox;
            return;
        case ClanStep::Donating:
            if (home->popupDonate && home->popupDonate->activeSelf()) {
                if (GoldInapp::crystal < home->currentIndexCrystal) {
                    TapPath("ClanHome/PopupDonate/LeftBtnCrystal");
                    return;
                }
                if (clanDonateTapped_) {
                    // One try: a refused donation (its message was closed above) leaves the popup up.
                    engine::Input::InjectKey(engine::KeyCode::Escape);
                    lastAction_ = engine::Time::unscaledTimeAsDouble();
                    clanStep_ = ClanStep::Inbox;
                    return;
                }
                if (!TapPath("ClanHome/PopupDonate/Donate")) Fail("the donation popup has no donate button");
                clanDonateTapped_ = true;
                if (!options_.quiet) std::printf("clan: donating for %d clan gold\n", home->DonationClanGold());
                return;
            }
            clanStep_ = ClanStep::Inbox;
            return;
        case ClanStep::Inbox:
            if (!TapPath("ClanHome/BtnInbox")) Fail("the clan home has no inbox button");
            clanStep_ = ClanStep::Reading;
            return;
        case ClanStep::Reading:
            if (home->mails.empty()) return;  // still on its way
            if (!options_.quiet) std::printf("clan: %zu mails, reading \"%s\"\n", home->mails.size(),
                                             home->mails.front().title.value_or("").c_str());
            if (!TapPath("ClanHome/PopupInbox/Mail0/BtnRead")) Fail("the inbox has no mail to read");
            clanStep_ = ClanStep::Boss;
            return;
        case ClanStep::Boss:
            if (!TapPath("ClanHome/MyClan/BtnBossClan")) Fail("the clan home has no clan boss button");
            clanStep_ = ClanStep::BossRanking;
            return;
        case ClanStep::Tour:
            if (!TapPath("ClanHome/MyClan/BtnClanTour")) Fail("the clan home has no tournament button");
            clanStep_ = ClanStep::Touring;
            return;
        case ClanStep::Aid:
            if (!TapPath("ClanHome/MyClan/BtnClanAid")) Fail("the clan home has no aid button");
            clanStep_ = ClanStep::Asking;
            clanTapAt_ = engine::Time::unscaledTimeAsDouble();
            return;
        case ClanStep::Asking:
            if (PopupClanAid* aid = PopupClanAid::Current(); aid && aid->root && aid->root->activeSelf() && options_.clanGiveAid) {
                // The clan's asks, read from the server, in their own list.
                if (!TapObject(aid->btnListAid ? aid->btnListAid->gameObject() : nullptr)) Fail("the aid popup has no list of the clan's asks");
                clanStep_ = ClanStep::Giving;
                clanTapAt_ = engine::Time::unscaledTimeAsDouble();
            } else if (aid && aid->root && aid->root->activeSelf()) {
                if (const auto slot = static_cast<size_t>(options_.clanAsk - 1);
                    slot >= aid->listBegClan.size() || !aid->listBegClan[slot] || !aid->listBegClan[slot]->btnBeg ||
                    !TapObject(aid->listBegClan[slot]->btnBeg->gameObject())) {
                    Fail("the aid popup has no item " + std::to_string(options_.clanAsk) + " to ask for");
                }
                if (!options_.quiet) {
                    if (options_.clanAsk == 3) std::printf("clan: asked the clan for a crystal\n");
                    else std::printf("clan: asked the clan for item #%d\n", options_.clanAsk);
                }
                clanStep_ = ClanStep::Leave;
            } else if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ > kClanWaitSeconds) {
                Fail("the aid popup did not open");
            }
            return;
        case ClanStep::Giving: {
            PopupListReqClanAid* list = PopupListReqClanAid::Current();
            if (!list || !list->IsShowed()) {
                if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ > kClanWaitSeconds) Fail("the clan's asks did not show");
                return;
            }
            const std::string me = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
            for (const engine::Ref<UiAidPack>& row : list->listAidPack) {
                if (!row || !row->gameObject()->activeSelf()) continue;
                const ClanAid& ask = row->data;
                if (ask.userId == me || ask.approved) continue;
                if (!row->btnAccept || !TapObject(row->btnAccept->gameObject())) {
                    // The list may still be sliding in.
                    if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ > kClanWaitSeconds) Fail("the clan's ask has no give button");
                    return;
                }
                if (!options_.quiet) {
                    std::printf("clan: giving %s item #%d (%d gold, %d crystals)\n", ask.userId.c_str(),
                                static_cast<int>(ask.aidType), GoldInapp::gold, GoldInapp::crystal);
                }
                clanStep_ = ClanStep::Gave;
                clanTapAt_ = engine::Time::unscaledTimeAsDouble();
                return;
            }
            if (!options_.quiet) std::printf("clan: nobody in the clan asks for aid\n");
            clanStep_ = ClanStep::Leave;
            return;
        }
        case ClanStep::Gave:
            // The server's answer comes back as a message over the clan home (closed above).
            if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ < 2.0) return;
            clanStep_ = ClanStep::Leave;
            return;
        case ClanStep::BossFight:
        case ClanStep::BossFighting:
            // The boss home's back key led here: on with the tournament.
            clanStep_ = ClanStep::Tour;
            return;
        case ClanStep::BossRanking:
        case ClanStep::BossRanked:
        case ClanStep::Touring:
            return;  // on their way to their screens
        case ClanStep::Leave:
            // The inbox closes with the back key, then the back key leads home.
            engine::Input::InjectKey(engine::KeyCode::Escape);
            lastAction_ = engine::Time::unscaledTimeAsDouble();
            if (home->popup.empty()) clanStep_ = ClanStep::Done;
            return;
        case ClanStep::Done:
            engine::Input::InjectKey(engine::KeyCode::Escape);
            lastAction_ = engine::Time::unscaledTimeAsDouble();
            return;
    }
}

void Pilot::AtBossClan() {
    ClanBossHome* boss = ClanBossHome::Existing();
    if (!boss || boss->state == ClanBossState::Other) return;
    if (clanStep_ == ClanStep::BossRanking) {
        if (!options_.quiet) {
            std::printf("clan: the boss %s, %s\n", boss->state == ClanBossState::OnGoing ? "is open" : "waits for its hour",
                        boss->state == ClanBossState::OnGoing ? boss->txtHpFrame->text().c_str() : boss->txtTimeWaiting->text().c_str());
        }
        const char* top = boss->state == ClanBossState::OnGoing ? "BossClan/OnGoing/BtnTopScore" : "BossClan/Wating/BtnTopScore";
        if (!TapPath(top)) Fail("the clan boss home has no ranking button");
        clanStep_ = ClanStep::BossRanked;
        clanTapAt_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (clanStep_ == ClanStep::BossFight) {
        // In its window the boss is fought: a free turn, or the crystal fee the screen asks.
        if (UIDialogBuyItem* short_ = UIDialogBuyItem::Current(); short_ && short_->IsShowed()) {
            if (!options_.quiet) std::printf("clan: the boss fight needs crystals the player lacks\n");
            CloseTopPopup();
            clanStep_ = ClanStep::Tour;
            return;
        }
        bossHpBeforeFight_ = boss->txtHpFrame ? boss->txtHpFrame->text() : "";
        if (!TapPath("BossClan/OnGoing/BtnPlay")) {
            if (!options_.quiet) std::printf("clan: the boss offers no fight now\n");
            clanStep_ = ClanStep::Tour;
            engine::Input::InjectKey(engine::KeyCode::Escape);
            lastAction_ = engine::Time::unscaledTimeAsDouble();
            return;
        }
        clanStep_ = ClanStep::BossFighting;
        clanTapAt_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (clanStep_ == ClanStep::BossFighting) {
        // Back from the fight (or the join was refused and the screen stayed).
        if (!reports_.empty() && reports_.back().mode == "clan boss" && !options_.quiet) {
            std::printf("clan: fought the boss (%s): %s -> %s\n", reports_.back().result.c_str(), bossHpBeforeFight_.c_str(),
                        boss->txtHpFrame ? boss->txtHpFrame->text().c_str() : "");
        } else if (engine::Time::unscaledTimeAsDouble() - clanTapAt_ < kClanWaitSeconds) {
            return;
        } else if (!options_.quiet) {
            std::printf("clan: the boss fight did not start\n");
        }
        clanStep_ = ClanStep::Tour;
        engine::Input::InjectKey(engine::KeyCode::Escape);
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (clanStep_ != ClanStep::BossRanked) return;
    const bool shown = boss->popupTop && boss->popupTop->activeSelf();
    if (!shown && engine::Time::unscaledTimeAsDouble() - clanTapAt_ < kClanWaitSeconds) return;
    if (shown && !options_.quiet) {
        int rows = 0;
        for (engine::Text* row : boss->rankRows) rows += row && row->gameObject()->activeSelf() ? 1 : 0;
        std::printf("clan: the boss ranking lists %d members\n", rows);
    }
    if (boss->state == ClanBossState::OnGoing) {
        // The ranking closes by its button; the fight starts from the boss home.
        if (shown) TapPath("BossClan/PopupTopClanBoss/BtnClose");
        clanStep_ = ClanStep::BossFight;
        return;
    }
    clanStep_ = ClanStep::Tour;
    // The back key leads back to the clan home.
    engine::Input::InjectKey(engine::KeyCode::Escape);
    lastAction_ = engine::Time::unscaledTimeAsDouble();
}

void Pilot::AtClanTour() {
    ClanTourManager* tour = ClanTourManager::Existing();
    if (!tour) return;
    if (options_.clanTour && clanTourStep_ != ClanTourStep::Done) {
        AtClanTourMatch();
        return;
    }
    if (clanStep_ != ClanStep::Touring) return;
    if (!options_.quiet) std::printf("clan: tournament \"%s\" %s\n", tour->txtTitle->text().c_str(), tour->txtTime->text().c_str());
    clanStep_ = ClanStep::Aid;
    if (!TapPath("ClanTour/BtnBack")) Fail("the tournament screen has no back button");
}

// The tournament screen: the play button shows once the multiplayer service is reached while a
// tournament runs; one match at the tournament's bet, then the screen again with its counts.
void Pilot::AtClanTourMatch() {
    ClanTourManager* tour = ClanTourManager::Existing();
    const double now = engine::Time::unscaledTimeAsDouble();
    const auto& read = PeyroRequestBehaviour::mReadClanTourConfig;
    const int cost = read ? read->config.goldCost : 0;
    // The counts as the screen shows them.
    const auto counts = [tour] {
        const auto text = [](const engine::Text* t) { return t ? t->text() : std::string("?"); };
        return text(tour->txtUserWin) + " wins, streak " + text(tour->txtUserWinStreak) + ", clan " + text(tour->txtClanWinount) +
               " wins";
    };
    switch (clanTourStep_) {
        case ClanTourStep::Screen: {
            const bool play = tour->btnPlay && tour->btnPlay->activeInHierarchy();
            if (!play) {
                if (now - sceneSince_ < kClanWaitSeconds) return;
                Say("clan tour: no match to play now (\"" + tour->txtTitle->text() + "\" " + tour->txtTime->text() + ")");
                clanTourStep_ = ClanTourStep::Done;
                clanStep_ = ClanStep::Leave;
                if (!TapPath("ClanTour/BtnBack")) Fail("the tournament screen has no back button");
                return;
            }
            Say("clan tour: \"" + tour->txtTitle->text() + "\" " + tour->txtTime->text() + ", bet " + std::to_string(cost) +
                " gold (the player has " + std::to_string(GoldInapp::gold) + "), " + counts());
            if (!TapPath("ClanTour/BtnPlay")) {
                Fail("the tournament's play button cannot be tapped");
                return;
            }
            clanTourStep_ = ClanTourStep::Playing;
            clanTourTapAt_ = now;
            return;
        }
        case ClanTourStep::Playing:
            if (UIDialogBuyItem* buy = UIDialogBuyItem::Current(); buy && buy->IsShowed()) {
                Fail("the tournament's bet of " + std::to_string(cost) + " gold is more than the player's " + std::to_string(GoldInapp::gold));
                return;
            }
            if (now - clanTourTapAt_ > kClanWaitSeconds) Fail("the tournament match's room did not open");
            return;
        case ClanTourStep::Back:
            Say("clan tour: after the match, " + counts());
            clanTourStep_ = ClanTourStep::Done;
            clanStep_ = ClanStep::Leave;
            if (!TapPath("ClanTour/BtnBack")) Fail("the tournament screen has no back button");
            return;
        default: return;
    }
}

void Pilot::AtHome() {
    if (ClaimDailyGift()) return;
    // The wheel the errands opened stays up until they are done with it.
    if (SpinController::Current() && errand_ != Errand::Done && options_.daily && DailyErrands()) return;
    // So does the shop the buy errand opened.
    if (buyStep_ != BuyStep::Open && buyStep_ != BuyStep::Done && BuyErrand()) return;
    // So do the card and history the PvP errand opened.
    if (pvpStep_ > PvPStep::Home && pvpStep_ != PvPStep::Done && PvPHistoryErrand()) return;
    if (CloseTopPopup()) return;
    if (DailyErrands()) return;
    if (SocialErrand()) return;
    if (ClanErrand()) return;
    if (BuyErrand()) return;
    if (ChatErrand()) return;
    if (HangarErrandsLeft()) {
        if (!TapPath("Home/BtnUpgrade")) Fail("the home screen has no hangar button to tap");
        return;
    }
    if (roundsStarted_ >= options_.rounds && !inRound_ && options_.tournament && tourStep_ == TourStep::Enter) {
        if (!TapPath("Home/BtnTournament")) Fail("the home screen has no tournament button to tap");
        return;
    }
    if (roundsStarted_ >= options_.rounds && !inRound_ && options_.event && eventStep_ != EventStep::Done) {
        const double now = engine::Time::unscaledTimeAsDouble();
        if (eventStep_ == EventStep::Opening) {
            // Still home a while after the tap: the event asked for something first.
            if (now - eventTapAt_ < 5.0) return;
            Fail("the event did not open (it needs a social login, --social-login, and campaign level 4)");
            return;
        }
        if (TimeEvent::status < 2) {
            if (TimeEvent::status == 0 && now - sceneSince_ < 5.0) return;  // the event read may be on its way
            if (!options_.quiet) std::printf("event: none running (phase %d)\n", TimeEvent::status);
            eventStep_ = EventStep::Done;
            return;
        }
        if (!TapPath("Home/EventButton/BtnEvent")) {
            Fail("the home screen has no event button to tap");
            return;
        }
        eventStep_ = EventStep::Opening;
        eventTapAt_ = now;
        return;
    }
    if (roundsStarted_ >= options_.rounds && !inRound_ && options_.worldBoss && bossStep_ != BossStep::Done) {
        const double now = engine::Time::unscaledTimeAsDouble();
        if (bossStep_ == BossStep::Opening) {
            if (now - bossTapAt_ < 5.0) return;
            Fail("the world boss's lobby did not open (it needs a social login, --social-login)");
            return;
        }
        engine::GameObject* button = engine::GameObject::Find("Home/BossWorldButton/BtnBossWorld");
        if (!button || !button->activeInHierarchy()) {
            if (now - sceneSince_ < 5.0) return;  // the boss read may be on its way
            if (!options_.quiet) std::printf("world boss: none to fight (campaign level 6 and the boss switch are needed)\n");
            bossStep_ = BossStep::Done;
            return;
        }
        if (!TapPath("Home/BossWorldButton/BtnBossWorld")) {
            Fail("the world boss's home button could not be tapped");
            return;
        }
        bossStep_ = BossStep::Opening;
        bossTapAt_ = now;
        return;
    }
    if (roundsStarted_ >= options_.rounds && !inRound_ && options_.pvp && options_.pvpMode == "arena" && ArenaErrand()) return;
    if (roundsStarted_ >= options_.rounds && !inRound_ && options_.pvp && options_.pvpMode == "survival" && SurvivalErrand()) {
        return;
    }
    const bool quickMatch = options_.pvpMode.empty() || options_.pvpMode == "random";
    if (roundsStarted_ >= options_.rounds && !inRound_ && options_.pvp && quickMatch && pvpStep_ != PvPStep::Done) {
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
        return;
    }
    if (roundsStarted_ >= options_.rounds && !inRound_) {
        done_ = true;
        return;
    }
    if (CloseTopPopup()) return;
    if (options_.endless) {
        StartEndless();
        return;
    }
    OpenLevels();
    if (!TapPath("Home/BtnPlay")) Fail("the home screen has no play button to tap");
}

// Boss mode as a player reaches it: the boss tab, the arrows to the boss asked for, then its
// difficulty button.
void Pilot::AtBossTab() {
    // The picker answers a difficulty it does not allow with a message: say it and stop.
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->textContent) {
        Fail("the boss picker refused: " + d->textContent->text());
        return;
    }
    if (CloseTopPopup()) return;
    OnlyBossTypeManager* picker = OnlyBossTypeManager::instance.get();
    if (!picker || !picker->gameObject()->activeInHierarchy()) {
        if (!TapPath("ChooseLevel/BtnBoss")) Fail("the level select has no boss tab");
        return;
    }
    if (picker->checkClick) return;
    const int slot = options_.level / 4 - 1;
    if (options_.level % 4 != 0 || slot < 0 || slot >= static_cast<int>(picker->bossListView.size())) {
        Fail("level " + std::to_string(options_.level) + " has no boss (boss levels are 4, 8, ..., 160)");
        return;
    }
    const std::string root = "ChooseLevel/GroupBoss/BossPicker/";
    if (picker->indexBossView != slot) {
        if (!TapPath(root + (picker->indexBossView < slot ? "BtnNext" : "BtnBack"))) Fail("the boss picker's arrows do not move");
        return;
    }
    static constexpr const char* kButtons[] = {"BtnEasy", "BtnMedium", "BtnHard"};
    if (options_.difficulty < 1 || options_.difficulty > 3) {
        Fail("boss mode plays difficulty 1, 2 or 3");
        return;
    }
    if (!TapPath(root + kButtons[options_.difficulty - 1])) Fail("the boss picker has no difficulty buttons");
}

// An endless run starts through its loading scene, as the home's endless entry does.
void Pilot::StartEndless() {
    lastAction_ = engine::Time::unscaledTimeAsDouble();
    engine::SceneManager::LoadScene(scene_names::kLoadingEndLess);
}

// The stored highest open level is raised to the one asked for; the level select, built before,
// is opened again so that its map shows it open.
void Pilot::OpenLevels() {
    if (!options_.openLevels || DecodeData::Get(GAMESTATE::LEVEL, 1) >= options_.level) return;
    DecodeData::Set(GAMESTATE::LEVEL, options_.level);
    if (scene_ == scene_names::kChoseLevel) engine::SceneManager::LoadScene(scene_names::kChoseLevel);
}

// The chat panel on home, its world channel: send a text through the view's input as a player
// types it, and/or wait until a text shows among the view's rows; then the panel is closed.
bool Pilot::ChatErrand() {
    if ((options_.chatSend.empty() && options_.chatWait.empty()) || chatStep_ == ChatStep::Done) return false;
    const double now = engine::Time::unscaledTimeAsDouble();
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    UIChatChannel* world = panel && panel->ChannelManager && !panel->ChannelManager->publicChannels.empty()
                               ? panel->ChannelManager->publicChannels[0].get()
                               : nullptr;
    auto shows = [world](const std::string& text, bool othersOnly) -> const UIMessageBase* {
        if (!world) return nullptr;
        for (const auto& row : world->mMessages) {
            if (row && RowText(row) == text && (!othersOnly || row->isOptMessage)) return row.get();
        }
        return nullptr;
    };
    switch (chatStep_) {
        case ChatStep::Open:
            if (!panel || !panel->showButton || !TapObject(panel->showButton->gameObject())) {
                Fail("the home screen has no chat button to tap");
                return true;
            }
            chatStep_ = ChatStep::Opening;
            chatSince_ = now;
            return true;
        case ChatStep::Opening:
            if (panel && panel->isShowed && world && ChatHandler::Instance()->IsConnected()) {
                Say("chat: connected, world channel open");
                chatStep_ = options_.chatSend.empty() ? ChatStep::Wait : ChatStep::Send;
                chatSince_ = now;
            } else if (now - chatSince_ > kChatConnectSeconds) {
                Fail("the chat panel did not open on a connection");
            }
            return true;
        case ChatStep::Send: {
            if (now - chatSince_ < kChatFirstSendSeconds) return true;
            engine::InputField* input = world ? world->InputFieldChat.get() : nullptr;
            if (!input || (!input->isFocused() && !TapObject(input->gameObject())) || !input->isFocused()) {
                Fail("the world channel's input cannot be typed in");
                return true;
            }
            input->ProcessTyping(options_.chatSend);
            input->DeactivateInputField();
            lastAction_ = now;
            chatStep_ = ChatStep::Echo;
            chatSince_ = now;
            return true;
        }
        case ChatStep::Echo:
            // The service echoes the player's own message into the view once it took it.
            if (shows(options_.chatSend, false)) {
                Say("chat: sent \"" + options_.chatSend + "\"");
                chatStep_ = options_.chatWait.empty() ? ChatStep::Close : ChatStep::Wait;
                chatSince_ = now;
            } else if (now - chatSince_ > kChatConnectSeconds) {
                CloseTopPopup();
                Fail("the world channel never showed the sent message");
            }
            return true;
        case ChatStep::Wait:
            if (const UIMessageBase* row = shows(options_.chatWait, true)) {
                Say("chat: saw \"" + options_.chatWait + "\" from " + row->info.name);
                chatStep_ = ChatStep::Close;
            } else if (now - chatSince_ > kChatWaitSeconds) {
                Fail("no message \"" + options_.chatWait + "\" arrived in the world channel");
            }
            return true;
        case ChatStep::Close:
            chatStep_ = ChatStep::Done;
            if (panel && panel->isShowed && panel->hideButton) TapObject(panel->hideButton->gameObject());
            return true;
        case ChatStep::Done: break;
    }
    return false;
}

bool Pilot::SocialErrand() {
    if (options_.socialLogin.empty() || socialDone_) return false;
    FBManager* fb = FBManager::Instance();
    if (fb->isLogin) {
        engine::Log::Info("Pilot: signed in to the social account " + options_.socialLogin);
        socialDone_ = true;
        return false;
    }
    if (!socialAsked_) {
        socialAsked_ = true;
        social::SocialSdk::AnswerLoginsWith(options_.socialLogin);
        fb->OnLoginClick(nullptr);
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return true;
    }
    // A refused sign-in leaves the errand: the pilot plays on without it.
    if (!social::SocialSdk::loginDialog().open && engine::Time::unscaledTimeAsDouble() - lastAction_ > 10.0) {
        engine::Log::Warning("Pilot: the social sign-in as " + options_.socialLogin + " did not succeed");
        socialDone_ = true;
        return false;
    }
    return true;
}

bool Pilot::HangarErrandsLeft() const {
    return (options_.upgradeShip && upgradeStep_ < 3) || (options_.unlockShip && unlockStep_ < 3) ||
           (options_.unlockDrone && droneStep_ < 4) || droneListAt_ < options_.drones.size();
}

// One tap per visit of the frame loop, each errand a short list of taps; a confirmation is
// answered Yes. The back key leads home once they are done.
void Pilot::AtUpgrade() {
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->YesButton && TapObject(d->YesButton->gameObject())) {
        return;
    }
    auto step = [this](int& at, const std::vector<std::string>& taps) {
        if (at >= static_cast<int>(taps.size())) return false;
        if (!TapPath(taps[static_cast<size_t>(at)])) {
            Fail("the upgrade scene has no " + taps[static_cast<size_t>(at)] + " to tap");
            return true;
        }
        ++at;
        if (at == static_cast<int>(taps.size())) engine::Log::Info("Pilot: hangar errand done: " + taps.back());
        return true;
    };
    if (options_.upgradeShip) {
        const std::string n = std::to_string(options_.upgradeShip);
        if (step(upgradeStep_, {"Upgrade/Picker/Carousel/Ship" + n, "Upgrade/Picker/Group" + n + "/BtnPower", "Upgrade/Picker/Group" + n + "/BtnPower"})) {
            return;
        }
    }
    if (options_.unlockShip) {
        const std::string n = std::to_string(options_.unlockShip);
        if (step(unlockStep_, {"Upgrade/Screen/TabMain", "Upgrade/Picker/Carousel/Ship" + n, "Upgrade/Screen/UiMain/Lock" + n + "/BtnUnlock"})) {
            return;
        }
    }
    if (options_.unlockDrone) {
        const std::string n = std::to_string(options_.unlockDrone);
        if (step(droneStep_, {"Upgrade/Screen/TabMini", "Upgrade/Screen/SelectMini/Strip/Drone" + n,
                              "Upgrade/Screen/UiMini/Panel/BtnUnlockTicket", "Upgrade/Screen/TabMain"})) {
            return;
        }
    }
    while (droneListAt_ < options_.drones.size()) {
        const int d = options_.drones[droneListAt_];
        if (ItemManager::GetMiniShip(d) == 1 || droneListStep_ >= 4) {
            if (ItemManager::GetMiniShip(d) != 1) Fail("drone " + std::to_string(d) + " could not be unlocked (tickets or gold short)");
            ++droneListAt_;
            droneListStep_ = 0;
            if (!failure_.empty()) return;
            continue;
        }
        const std::string n = std::to_string(d);
        step(droneListStep_, {"Upgrade/Screen/TabMini", "Upgrade/Screen/SelectMini/Strip/Drone" + n,
                              "Upgrade/Screen/UiMini/Panel/BtnUnlockTicket", "Upgrade/Screen/TabMain"});
        return;
    }
    if (CloseTopPopup()) return;
    engine::Input::InjectKey(engine::KeyCode::Escape);
    lastAction_ = engine::Time::unscaledTimeAsDouble();
}

void Pilot::AtTournament() {
    engine::GameObject* root = engine::GameObject::Find("Tournament");
    auto* screen = root ? root->GetComponent<VaDOduriveved::TournamentManager>() : nullptr;
    if (CloseTopPopup()) return;
    if (!screen || screen->stateEvents == 0) return;  // the round's state is on its way
    if (tourStep_ == TourStep::Ranked || tourStep_ == TourStep::Done) {
        if (tourStep_ == TourStep::Ranked && !options_.quiet) {
            const PlayerInfo& me = TournamentHandler::AsynUserInfo();
            int rank = 0, listed = 0;
            if (TournamentHandler::mTourDetail) {
                const auto& list = TournamentHandler::mTourDetail->playerInfos;
                listed = static_cast<int>(list.size());
                for (int i = 0; i < listed && rank == 0; ++i) {
                    if (list[static_cast<size_t>(i)].id == me.id) rank = i + 1;
                }
            }
            std::printf("tournament: best wave %d in %s, rank %d of %d listed, %d players, prize pool %d\n", me.wave,
                        me.maTime.c_str(), rank, listed, TournamentHandler::mTourDetail ? TournamentHandler::mTourDetail->players : 0,
                        TournamentHandler::mTourDetail ? TournamentHandler::mTourDetail->rewards : 0);
        }
        tourStep_ = TourStep::Done;
        engine::SceneManager::LoadScene(scene_names::kHome);
        return;
    }
    if (screen->shown != EventState::OnGoing) {
        if (!options_.quiet) std::printf("tournament: no round in play now\n");
        tourStep_ = TourStep::Done;
        if (!TapPath("Tournament/BtnClose")) Fail("the tournament screen has no close button");
        return;
    }
    if (++tourTaps_ > 3) {
        Fail("the tournament's entry fee of " + std::to_string(TournamentHandler::RequireGoldOrCrystal()) + " is short");
        return;
    }
    if (TapPath("Tournament/OnGoing/BtnPlay")) tourStep_ = TourStep::Entering;
}

void Pilot::AtEvent() {
    if (CloseTopPopup()) return;
    Manager* screen = Manager::Existing();
    if (!screen) return;
    if (eventStep_ == EventStep::Opening && !options_.quiet) {
        std::printf("event: phase %d, level %d/20, %d coins, %zu on the top list, rank %d\n", TimeEvent::status,
                    screen->CurrentLevel, screen->Acoin, GAMESTATE::EV.size(), GAMESTATE::rank);
    }
    eventStep_ = EventStep::Done;
    if (!TapPath("Event/BtnBack")) Fail("the event screen has no back button");
}

void Pilot::AtWorldBossLobby() {
    if (CloseTopPopup()) return;
    const WorldBossConfig& boss = GAMESTATE::bossWorld;
    if (bossStep_ == BossStep::Opening || bossStep_ == BossStep::Lobby) {
        if (bossStep_ == BossStep::Opening && !options_.quiet) {
            std::printf("world boss: %lld of %lld hit points left, %d players\n", static_cast<long long>(boss.currHp),
                        static_cast<long long>(boss.startHp), boss.userCount);
        }
        bossHpBefore_ = boss.currHp;
        bossStep_ = BossStep::Lobby;
        if (TapPath("BossWorldZurez/BtnPlay") || TapPath("BossWorldZurez/BtnPlayNow")) {
            bossStep_ = BossStep::Playing;
            return;
        }
        if (engine::Time::unscaledTimeAsDouble() - sceneSince_ > 5.0) {
            if (!options_.quiet) std::printf("world boss: no turn to play\n");
            bossStep_ = BossStep::Back;
        }
        return;
    }
    if (bossStep_ == BossStep::Playing) {
        if (!options_.quiet) {
            std::printf("world boss: the turn took %lld, %lld of %lld hit points left\n",
                        static_cast<long long>(bossHpBefore_ - boss.currHp), static_cast<long long>(boss.currHp),
                        static_cast<long long>(boss.startHp));
        }
        bossStep_ = BossStep::Back;
    }
    if (bossStep_ == BossStep::Back) {
        bossStep_ = BossStep::Done;
        if (!TapPath("BossWorldZurez/BtnHome")) Fail("the world boss's lobby has no home button");
    }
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

// --- the arena ---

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

// --- the survival arena ---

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

void Pilot::AtLevelSelect() {
    if (options_.endless) {
        StartEndless();
        return;
    }
    if (options_.openLevels && DecodeData::Get(GAMESTATE::LEVEL, 1) < options_.level) {
        OpenLevels();
        return;
    }
    if (!options_.bossMode) {
        PickCampaignLevel(options_.level, options_.difficulty);
        return;
    }
    // A boss is met in the campaign: a profile that has not met this one yet plays its next
    // campaign levels first, as a player would, then comes back to the boss tab.
    const int met = DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0);
    if (met >= options_.level) {
        AtBossTab();
        return;
    }
    const int open = DecodeData::Get(GAMESTATE::LEVEL, 1);
    if (meetingRounds_ >= kMeetingRoundsPerLevel * options_.level) {
        Fail("boss level " + std::to_string(options_.level) + " is still not met after " + std::to_string(meetingRounds_) +
             " campaign rounds (the profile has reached level " + std::to_string(open) + ")");
        return;
    }
    if (!ButtonAt(CampaignLevelButton(open)) || !engine::Resources::HasTemplate("Level" + std::to_string(open))) {
        Fail("boss level " + std::to_string(options_.level) + " is not met yet and campaign level " + std::to_string(open) +
             ", the next one on the way to it, is not in the game");
        return;
    }
    PickCampaignLevel(open, 0);
}

// The loadout opens over the level select once a level is picked (or by itself after the
// tutorial): start when it is for the level asked for, else close it and pick that level.
void Pilot::PickCampaignLevel(int levelNumber, int difficulty) {
    if (UICustomItem* loadout = engine::FindObjectOfType<UICustomItem>(); loadout && loadout->IsShowed()) {
        // A difficulty the profile may not play yet is refused with a message over the loadout.
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->textContent) {
            Fail("the loadout refused: " + d->textContent->text());
            return;
        }
        if (GameManager::levelScene == levelNumber && loadout->btnStart) {
            // The loadout opens on the level's next difficulty: page to the one asked for.
            if (loadout->index > difficulty && loadout->btnBack && TapObject(loadout->btnBack->gameObject())) return;
            if (loadout->index < difficulty && loadout->btnNext && TapObject(loadout->btnNext->gameObject())) return;
            if (PickShip()) return;
            if (TapObject(loadout->btnStart->gameObject())) return;
        }
        if (CloseTopPopup()) return;
    }
    if (options_.droneMission || options_.shipMission) {
        // The mission's list item opens its popup; the pilot starts it from there.
        const bool drone = options_.droneMission != 0;
        const int mission = drone ? options_.droneMission : options_.shipMission;
        VASKPlugins::BasePopup* popup = drone ? static_cast<VASKPlugins::BasePopup*>(UIPopupSpecialDrone::Current())
                                              : static_cast<VASKPlugins::BasePopup*>(UILevelSpecial::Current());
        if (popup && popup->IsShowed()) {
            if (!TapObject(popup->transform()->Find("BtnStart") ? popup->transform()->Find("BtnStart")->gameObject() : nullptr)) {
                CloseTopPopup();
            }
            return;
        }
        if (CloseTopPopup()) return;
        const int require = drone ? hangar::DroneMissionLevelRequire(mission) : hangar::ShipMissionLevelRequire(mission);
        if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= require) {
            Fail(std::string(drone ? "drone" : "ship") + " mission " + std::to_string(mission) + " opens after level " +
                 std::to_string(require));
            return;
        }
        const std::string item = std::string("ChooseLevel/GroupCampaign/") + (drone ? "DroneMissions" : "ShipMissions") +
                                 "/Mission" + std::to_string(mission) + "/Btn";
        if (!TapPath(item)) Fail("the level select has no item for " + std::string(drone ? "drone" : "ship") + " mission " +
                                 std::to_string(mission));
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (CloseTopPopup()) return;
    // The stored campaign level is the highest one open.
    if (const int open = DecodeData::Get(GAMESTATE::LEVEL, 1); levelNumber > open) {
        Fail("level " + std::to_string(levelNumber) + " is not open yet (this profile has reached level " +
             std::to_string(open) + ")");
        return;
    }
    const std::string level = CampaignLevelButton(levelNumber);
    if (!ButtonAt(level)) {
        Fail("level " + std::to_string(levelNumber) + " is not on the level select");
        return;
    }
    if (!TapPath(level)) Fail("level " + std::to_string(levelNumber) + " cannot be picked (locked?)");
}

bool Pilot::PickShip() {
    const int ship = options_.ship;
    if (ship < 2 || ship > 10 || ItemManager::startShip == ship - 1) return false;
    if (UIDialogBuyItem* buy = UIDialogBuyItem::Current(); buy && buy->btnBuy) {
        if (TapObject(buy->btnBuy->gameObject())) return true;
    }
    if (UIChooseSpaceship* chooser = UIChooseSpaceship::Current(); chooser && chooser->IsShowed()) {
        const auto& b = chooser->btnSpaceship[static_cast<size_t>(ship - 2)];
        if (b && TapObject(b->gameObject())) return true;
        Fail("the ship chooser has no button for ship " + std::to_string(ship));
        return true;
    }
    UICustomItem* loadout = UICustomItem::Current();
    if (loadout && loadout->btnSpaceship && TapObject(loadout->btnSpaceship->gameObject())) return true;
    Fail("the loadout has no start-ship button to tap");
    return true;
}

void Pilot::BeginRound() {
    ++roundsStarted_;
    inRound_ = true;
    autoPilotTapped_ = false;
    resultSeen_ = false;
    current_ = RoundReport{};
    const bool tutorial = GameContext::Instance() && GameContext::Instance()->isTutorial;
    current_.mode = tutorial                                ? "tutorial"
                    : scene_ == "BossCampaign"              ? "boss"
                    : scene_ == "EndLess"                   ? "endless"
                    : scene_ == scene_names::kBossWorldPlay ? "world boss"
                    : IsMatchScene(scene_)                  ? "pvp"
                    : scene_ == scene_names::kSurvivalGame    ? "survival"
                    : scene_ == scene_names::kClanBossPlay    ? "clan boss"
                                                            : "campaign";
    // A world-boss turn, a match or a clan-boss fight is the errand's, not one of the rounds asked for.
    if (scene_ == scene_names::kBossWorldPlay || IsMatchScene(scene_) || scene_ == scene_names::kClanBossPlay ||
        scene_ == scene_names::kSurvivalGame) {
        --roundsStarted_;
    }
    current_.level = GameManager::levelScene;
    current_.goldBefore = DecodeData::Get(GAMESTATE::GOLD, 0);
    killsAtStart_ = AchivermentManager::coutChickenKill + AchivermentManager::timesKillboss;
    // Neither the tutorial nor the campaign rounds that meet a boss count towards the rounds asked for.
    if (tutorial) {
        --roundsStarted_;
    } else if (options_.bossMode && scene_ != "BossCampaign") {
        --roundsStarted_;
        ++meetingRounds_;
    }
}

void Pilot::EndRound(const char* result) {
    if (current_.result.empty()) current_.result = result;
    current_.goldAfter = DecodeData::Get(GAMESTATE::GOLD, 0);
    if (current_.level > 0) current_.stars = DecodeData::Get(GAMESTATE::PASS_CAMPAIGN + std::to_string(current_.level), 0);
    inRound_ = false;
    reports_.push_back(current_);
    if (!options_.quiet) Print(current_);
}

void Pilot::InRound() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    // The ship flown once it is in play (the start ship replaces ship 1 at round start).
    if (const PlayerController* pc = PlayerController::Instance.get(); pc && current_.ship == 0 && gm->countMove == 2) {
        current_.ship = pc->typeBull + 1;
    }
    if (LevelManager* lm = LevelManager::Instance()) {
        current_.wavesReached = std::max(current_.wavesReached, lm->GetWave());
        current_.wavesTotal = lm->waveLength;
    }
    current_.kills = AchivermentManager::coutChickenKill + AchivermentManager::timesKillboss - killsAtStart_;
    const double now = engine::Time::unscaledTimeAsDouble();

    // A match ends on its own dialog; its close button leads back to where it was started from.
    if (IsMatchScene(scene_)) {
        engine::GameObject* won = engine::GameObject::Find("UIGameplay/EndScreens/DialogWinMulti");
        engine::GameObject* lost = engine::GameObject::Find("UIGameplay/EndScreens/DialogLoseMulti");
        if (won || lost) {
            Release();
            if (!resultSeen_) {
                resultSeen_ = true;
                current_.result = won ? "won" : "lost";
                lastAction_ = now;
                if (!options_.quiet) {
                    const PVPBaseController* flow = PvPGameFlowHandler::Instance()->PVPController();
                    std::printf("pvp: %s match %d against %s at wave %d, gold %d\n", won ? "won" : "lost",
                                flow ? flow->privateKey : 0, RoomManager::opponentId.c_str(), current_.wavesReached, GoldInapp::gold);
                    std::fflush(stdout);
                }
            }
            if (now - lastAction_ < kLookSeconds) return;
            if (CloseTopPopup()) return;
            if (TapPath(std::string(won ? "UIGameplay/EndScreens/DialogWinMulti" : "UIGameplay/EndScreens/DialogLoseMulti") + "/BtnClose")) {
                return;
            }
            if (now - lastAction_ > kStuckSeconds) Fail("the match's end dialog offers no way out");
            return;
        }
        if (options_.pvpLetGoWave > 0 && current_.wavesReached >= options_.pvpLetGoWave) {
            // Let go of the ship (popups are still declined) so that the match comes to its end.
            if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0 &&
                                                                         now - lastAction_ >= kLookSeconds) {
                CloseTopPopup();
            }
            Release();
            return;
        }
    }

    // A survival match ends on its own panels, once the ship is down or the server says it is the
    // last one alive; their home button leads home.
    if (scene_ == scene_names::kSurvivalGame) {
        for (const char* panel : {"UIGameplay/EndScreens/SurvivalWin", "UIGameplay/EndScreens/SurvivalLose"}) {
            if (!engine::GameObject::Find(panel)) continue;
            Release();
            if (!resultSeen_) {
                resultSeen_ = true;
                const bool won = std::string(panel).find("Win") != std::string::npos;
                current_.result = won ? "won" : "lost";
                lastAction_ = now;
                const SurvivalManager* referee = engine::FindObjectOfType<SurvivalManager>();
                const int alive = referee && referee->room ? referee->room->alive : -1;
                Say(std::string("survival: ") + (won ? "won" : "lost") + " at wave " + std::to_string(current_.wavesReached) +
                    ", the server counts " + std::to_string(alive) + " alive, gold " + std::to_string(GoldInapp::gold) +
                    ", crystals " + std::to_string(GoldInapp::crystal));
            }
            if (now - lastAction_ < kLookSeconds) return;
            if (CloseTopPopup()) return;
            if (TapPath(std::string(panel) + "/BtnHome")) return;
            if (now - lastAction_ > kStuckSeconds) Fail("the survival match's end panel offers no way home");
            return;
        }
        // A ship let go of outlives the server's deadlines as long as its rival's: from that wave on
        // the pilot quits the match instead, through the pause menu, as a player who gives up does.
        // The server counts a player whose reports stop as out.
        if (options_.pvpLetGoWave > 0 && current_.wavesReached >= options_.pvpLetGoWave) {
            Release();
            if (now - lastAction_ < kLookSeconds) return;
            if (current_.result.empty()) {
                current_.result = "left";
                Say("survival: leaving the match at wave " + std::to_string(current_.wavesReached));
            }
            if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->YesButton &&
                                                             TapObject(d->YesButton->gameObject())) {
                return;
            }
            if (UIPause* pause = UIPause::Current(); pause && pause->IsShowed()) {
                if (!pause->btnMenu || !TapObject(pause->btnMenu->gameObject())) Fail("the pause menu has no way out of the match");
                return;
            }
            if (CloseTopPopup()) return;
            if (!TapPath("UIGameplay/HUD/BtnPause")) Fail("the survival match has no pause button");
            return;
        }
    }

    // A clan-boss fight ends on its own panels; their home button leads back to the boss home.
    if (scene_ == scene_names::kClanBossPlay) {
        for (const char* panel : {"UIGameplay/EndScreens/UiWinClanBoss", "UIGameplay/EndScreens/UiLoseClanBoss"}) {
            if (!engine::GameObject::Find(panel)) continue;
            Release();
            if (!resultSeen_) {
                resultSeen_ = true;
                current_.result = std::string(panel).find("Win") != std::string::npos ? "won" : "lost";
                lastAction_ = now;
            }
            if (now - lastAction_ < kLookSeconds) return;
            if (CloseTopPopup()) return;
            if (TapPath(std::string(panel) + "/Ui/BtnHome")) return;
            if (now - lastAction_ > kStuckSeconds) Fail("the clan boss's result offers no way back");
            return;
        }
        // The boss outlasts any one ship: after a while the pilot lets go, so the fight ends and counts.
        if (now - sceneSince_ > kClanBossFightSeconds) {
            if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0 &&
                                                                         now - lastAction_ >= kLookSeconds) {
                CloseTopPopup();
            }
            Release();
            return;
        }
    }

    // The result screen, as the player sees it: home from there.
    engine::GameObject* win = engine::GameObject::Find("UIGameplay/EndScreens/DialogWin");
    engine::GameObject* lose = engine::GameObject::Find("UIGameplay/EndScreens/DialogLose");
    // An endless run ends on its own panels: the stage's reward is claimed, the end goes home.
    if (engine::GameObject::Find("UIGameplay/EndScreens/DialogEndlessWin")) {
        current_.result = "won";
        if (now - lastAction_ >= kLookSeconds) TapPath("UIGameplay/EndScreens/DialogEndlessWin/BtnClaim");
        return;
    }
    if (engine::GameObject::Find("UIGameplay/EndScreens/DialogEndless")) {
        Release();
        if (current_.result.empty()) current_.result = "ended";
        resultSeen_ = true;
        // A tournament run goes back to the tournament to see its rank.
        const char* way = scene_ == "GameTournament" ? "UIGameplay/EndScreens/DialogEndless/BtnTournament"
                                                     : "UIGameplay/EndScreens/DialogEndless/BtnHome";
        if (now - lastAction_ >= kLookSeconds && !CloseTopPopup()) TapPath(way);
        return;
    }
    engine::GameObject* mission = engine::GameObject::Find("UIGameplay/EndScreens/DialogSpecialDroneResult");
    if (!mission) mission = engine::GameObject::Find("UIGameplay/EndScreens/DialogSpecialResult");
    if (mission) {
        Release();
        if (!resultSeen_) {
            resultSeen_ = true;
            current_.mode = "mission";
            current_.result = gm->isWinSpecialMode ? "won" : "lost";
            lastAction_ = now;
        }
        if (now - lastAction_ < kLookSeconds) return;
        if (CloseTopPopup()) return;
        if (TapPath(mission->name() == "DialogSpecialResult" ? "UIGameplay/EndScreens/DialogSpecialResult/BtnHome"
                                                              : "UIGameplay/EndScreens/DialogSpecialDroneResult/BtnHome")) {
            return;
        }
        if (now - lastAction_ > kStuckSeconds) Fail("the mission's result screen offers no way home");
        return;
    }
    if (win || lose) {
        Release();
        if (!resultSeen_) {
            resultSeen_ = true;
            current_.result = win ? "won" : "lost";
            lastAction_ = now;
        }
        if (now - lastAction_ < kLookSeconds) return;
        // A doubling offer or another popup over the result is declined first.
        if (CloseTopPopup()) return;
        // A world-boss turn leads back to its lobby.
        const std::string home = std::string(win ? "UIGameplay/EndScreens/DialogWin" : "UIGameplay/EndScreens/DialogLose") +
                                 (scene_ == scene_names::kBossWorldPlay ? "/BtnLobby" : "/BtnHome");
        if (TapPath(home)) return;
        if (now - lastAction_ > kStuckSeconds) Fail("the result screen offers no way home");
        return;
    }
    if (!gm->levelError.empty()) {
        Release();
        if (!resultSeen_) {
            resultSeen_ = true;
            current_.result = "could not start: " + gm->levelError;
            lastAction_ = now;
        }
        // The message box leads back to the level select once it is closed.
        if (now - lastAction_ >= kLookSeconds) CloseTopPopup();
        return;
    }
    // A revive offer (or any popup) during play: the pilot declines it, as a player who does
    // not pay would.
    if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0) {
        if (VASKPlugins::BasePopup* top = popups->TopPopup(); top && top->IsShowed()) {
            Release();
            if (now - lastAction_ >= kLookSeconds) CloseTopPopup();
            return;
        }
    }
    if (options_.autoPilot) {
        LetAutoPilotFly();
        return;
    }
    // A tournament run lasts as long as the ship: past a few waves the pilot lets go, so that
    // the run ends and its rank can be read.
    if (scene_ == "GameTournament" && current_.wavesReached >= kTournamentWaves) {
        Release();
        return;
    }
    Fly();
}

void Pilot::LetAutoPilotFly() {
    PlayerController* ship = PlayerController::Instance.get();
    engine::Camera* cam = engine::Camera::main();
    if (!ship || !cam || !ship->isActiveAndEnabled()) {
        Release();
        return;
    }
    MGPlayerAI* ai = MGPlayerAI::Existing();
    if (!ai || !ai->enabled()) MGPlayerAI::Toggle(true);
    if (autoPilotTapped_) return;
    if (fingerDown_) {
        Release();
        autoPilotTapped_ = true;
        return;
    }
    const engine::Vector3 s = cam->WorldToScreenPoint(ship->transform()->position());
    fingerX_ = s.x;
    fingerY_ = s.y;
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {fingerX_, fingerY_});
    fingerDown_ = true;
}

void Pilot::Release() {
    if (!fingerDown_) return;
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {fingerX_, fingerY_});
    fingerDown_ = false;
}

// Where the ship wants to be: under the nearest enemy, away from whatever is about to hit it.
void Pilot::Fly() {
    PlayerController* ship = PlayerController::Instance.get();
    engine::Camera* cam = engine::Camera::main();
    if (!ship || !cam || !ship->isActiveAndEnabled()) {
        Release();
        return;
    }
    const engine::Vector3 at = ship->transform()->position();

    float targetX = 0.0f;
    float best = 1e9f;
    for (const auto& e : GameManager::aliveEnemies) {
        const Enemy* enemy = e.get();
        if (!enemy || enemy->hp <= 0.0f) continue;
        const engine::Vector3 p = enemy->transform()->position();
        if (p.y < at.y || p.y > 6.4f) continue;
        const float d = std::abs(p.x - at.x) + 0.3f * (p.y - at.y);
        if (d < best) {
            best = d;
            targetX = std::clamp(p.x, -kMaxX, kMaxX);
        }
    }

    // Threats: enemy shots, each with the velocity seen since the last frame. A candidate place
    // costs what comes near the ship on its way there and while it waits there.
    const float frame = std::max(engine::Time::deltaTime(), 1e-4f);
    threats_.clear();
    seenNow_.clear();
    for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("Ebull")) {
        if (!b->activeInHierarchy()) continue;
        const engine::Vector3 p = b->transform()->position();
        if (p.y - at.y > 7.0f || p.y - at.y < -1.0f) continue;
        engine::Vector2 v{0.0f, -3.0f};  // first seen: assume it falls
        if (auto it = seenBefore_.find(b); it != seenBefore_.end()) {
            v = {(p.x - it->second.x) / frame, (p.y - it->second.y) / frame};
        }
        seenNow_[b] = {p.x, p.y};
        threats_.push_back({p.x, p.y, v.x, v.y});
    }
    seenBefore_.swap(seenNow_);

    const float speed = kMaxStepPerFrame / (1.0f / 60.0f);
    auto danger = [&](float x) {
        float cost = 0.3f * std::abs(x - targetX);
        const float dist = x - at.x;
        for (const Threat& t : threats_) {
            float nearest = 1e9f;
            for (float time = 0.0f; time <= kLookAhead; time += 0.05f) {
                const float sx = at.x + std::clamp(dist, -speed * time, speed * time);
                const float bx = t.x + t.vx * time, by = t.y + t.vy * time;
                const float d2 = (bx - sx) * (bx - sx) + (by - kCruiseY) * (by - kCruiseY);
                nearest = std::min(nearest, d2);
            }
            const float d = std::sqrt(nearest);
            if (d < kSafeDistance) cost += 100.0f * (kSafeDistance - d);
        }
        return cost;
    };
    float goX = at.x;
    float goCost = danger(at.x);
    for (float x = -kMaxX; x <= kMaxX + 1e-3f; x += 0.2f) {
        const float c = danger(x) + 0.05f;  // a small bias for staying put
        if (c < goCost) {
            goCost = c;
            goX = x;
        }
    }
    const float dx = std::clamp(goX - at.x, -kMaxStepPerFrame, kMaxStepPerFrame);
    const float dy = std::clamp(kCruiseY - at.y, -kMaxStepPerFrame, kMaxStepPerFrame);

    // The finger moves by the same amount on the screen as the ship should in the world.
    const engine::Vector3 s0 = cam->WorldToScreenPoint(at);
    const engine::Vector3 s1 = cam->WorldToScreenPoint({at.x + dx, at.y + dy, at.z});
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!fingerDown_) {
        fingerX_ = w * 0.5f;
        fingerY_ = h * 0.3f;
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, {fingerX_, fingerY_});
        fingerDown_ = true;
        return;
    }
    const float nx = fingerX_ + (s1.x - s0.x);
    const float ny = fingerY_ + (s1.y - s0.y);
    if (nx < 0.0f || nx > w || ny < 0.0f || ny > h) {
        // Off the glass: lift the finger and put it down again in the middle.
        Release();
        return;
    }
    fingerX_ = nx;
    fingerY_ = ny;
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {fingerX_, fingerY_});
}

void Pilot::Trace() {
    lastTrace_ = engine::Time::unscaledTimeAsDouble();
    std::string line = "pilot: t=" + std::to_string(static_cast<int>(lastTrace_)) + " scene " + scene_;
    if (GameManager* gm = GameManager::Instance.get()) {
        line += " state " + std::to_string(static_cast<int>(GameManager::state)) +
                " enemies " + std::to_string(GameManager::aliveEnemies.size());
        if (LevelManager* lm = LevelManager::Instance()) {
            line += " wave " + std::to_string(lm->GetWave()) + "/" + std::to_string(lm->waveLength);
        }
        if (PlayerController* ship = PlayerController::Instance.get()) {
            const engine::Vector3 p = ship->transform()->position();
            line += " ship " + std::to_string(p.x) + "," + std::to_string(p.y);
        }
        if (!gm->levelError.empty()) line += " error " + gm->levelError;
    }
    if (auto* popups = VASKPlugins::PopupManager::mInstance.get(); popups && popups->StackCount() > 0) {
        if (VASKPlugins::BasePopup* top = popups->TopPopup()) {
            line += " popup " + top->gameObject()->name();
            for (engine::Text* t : top->gameObject()->GetComponentsInChildren<engine::Text>()) {
                if (!t->text().empty()) line += " \"" + t->text() + "\"";
            }
        }
    }
    std::puts(line.c_str());
    std::fflush(stdout);
}

void Pilot::Print(const RoundReport& r) {
    std::printf("Round: %s level %d %s\n", r.mode.c_str(), r.level, r.result.c_str());
    std::printf("  ship %d, waves %d/%d, kills %d, gold %+d (now %d), stars %d\n", r.ship, r.wavesReached, r.wavesTotal,
                r.kills, r.goldAfter - r.goldBefore, r.goldAfter, r.stars);
    std::fflush(stdout);
}
