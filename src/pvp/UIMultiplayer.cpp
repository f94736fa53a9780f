/*
 * Runs the PvP hub, where a mode button checks the entry conditions, records the chosen mode and
 * opens that mode's dialog. The choice is kept outside the hub, in ItemManager and the match flow
 * handler, and PvPModeManager reads it there when the flow asks for a waiting room, so a handler
 * has to record it before the dialog opens. Locks on the mode buttons are drawn separately from
 * the checks the handlers make, and both have to use the same limits. A further panel shows either
 * the random ship event with its clock or the current league. The scene builder creates and wires
 * everything while inactive and switches it on last.
 */
#include "pvp/UIMultiplayer.h"

#include <string>
#include <utility>

#include "backend/RequestMananger.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelBuilder.h"
#include "chat/ChatPanelManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HomeWidgets.h"
#include "liveops/UIPVPSale.h"
#include "profile/CombatPowerManager.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/MultiChoseLevel.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/PVPRandomModeController.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomCodes.h"
#include "pvp/RoomManager.h"
#include "pvp/UIPVPReward.h"
#include "pvp/UIQuickPlay.h"
#include "pvp/survival/SurvivalHomeManager.h"
#include "services/CrossAdsManager.h"
#include "services/FBManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

void Load(const char* scene) { WaitScene::Instance()->LoadScene(scene); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

// Records the two-player choice in both places that are read later: the player count, which
// WaitingRoomScene tests, and the flow handler's callback mode.
void OneVsOne() {
    ItemManager::maxPlayer = 2;
    PvPGameFlowHandler::Instance()->SetPhotoEventCallback(PVPMode::PVPSingle);
}

}  // namespace

// --- UIMultiplayer ---

void UIMultiplayer::OpenFromHome() {
    // Once the controller is initialized, the hub opens without a request. Otherwise the scene is
    // loaded from the callback, after Init, because UIPvPModeManager asks the controller about the
    // event as soon as it is enabled.
    if (PVPRandomModeController::Instance()->IsInitialize()) {
        Load(scene_names::kEndLessChose);
        return;
    }
    WaitScene::Instance()->ShowLoading();
    RequestMananger::Instance()->ReadPvPRandomInfoBehaviour->Request([](bool, bool ontime, int64_t remaining) {
        WaitScene::Instance()->HideLoading();
        PVPRandomModeController::Instance()->Init(ontime, remaining);
        Load(scene_names::kEndLessChose);
    });
}

void UIMultiplayer::Start() {
    if (!ItemManager::on_off_pvp_season) {
        // The season button takes its reward mark with it, since the mark is its child.
        SetActive(btnSeason, false);
        // Without seasons the ranking has the row to itself.
        if (engine::Button* ranking = btnPVPRanking.get()) screenkit::Place(ranking->gameObject(), {0, -250}, {460, 140});
    }
    SoundManager::Instance()->PlayMenuMusicBg();
    ItemManager::isHome = false;
    const FBManager* fb = FBManager::Existing();
    const std::string name = engine::Prefs::GetString(stored_keys::NAME_USER, "");
    // Asks for a name when there is no login and the stored name is empty or still "NoName". A
    // missing FBManager counts as not logged in.
    if (!(fb && fb->isLogin) && (name.empty() || name == "NoName")) UIInputName::Instance()->Show(nullptr);
    StartCoroutine(ShowEffects());
    // Back from a match started in the chat: the chat opens again where the player left it.
    // Otherwise the hub has no use for the chat's connection.
    if (ItemManager::fromChat) {
        // Cleared on use, so that the next ordinary visit to the hub does not open the chat again.
        ItemManager::fromChat = false;
        if (ChatPanelManager* chat = ChatPanelManager::Instance.get()) chat->OnClickShow();
    } else {
        ChatHandler::Disconnected();
    }
    CheckStateX2Reward();
    // A league reached whose progress reward is still unclaimed marks the season button.
    CheckNotiRewardPVP();
}

// A coroutine, so Start carries on at once: the first effect appears after one second and the
// second after two.
engine::Routine UIMultiplayer::ShowEffects() {
    co_await engine::WaitForSeconds{1.0f};
    SetActive(fxMulti, true);
    co_await engine::WaitForSeconds{1.0f};
    SetActive(fxMultiTeam, true);
}

// The offer and the counter lie on the same spot of the layout, so one is hidden whenever the
// other is shown. With no doubled matches left the offer appears; with 3 left of 10 the counter
// reads 3/10.
void UIMultiplayer::CheckStateX2Reward() {
    const int left = ItemManager::GetPVPMatchX2();
    if (left == 0) {
        SetActive(currentPVPSaleX2, false);
        SetActive(btnPVPSaleX2, true);
        return;
    }
    SetActive(currentPVPSaleX2, true);
    if (txtMatchX2) txtMatchX2->SetText(std::to_string(left) + "/" + std::to_string(ItemManager::GetMaxPVPMatchX2()));
    SetActive(btnPVPSaleX2, false);
}

// Looks at the rewards from level 2 up to the level reached and stops at the first one still
// stored as 0. At level 4 that means 2, 3 and 4; at level 1 the loop does not run. It can only
// turn the mark on, relying on the scene builder to have hidden it.
void UIMultiplayer::CheckNotiRewardPVP() {
    const int level = PVPPointCalculator::GetLevelPvP(DecodeData::Get(stored_keys::PVP_POINT, 0));
    for (int i = 2; i <= level; ++i) {
        if (ItemManager::GetRewardPVPRank(i) == 0) {
            SetActive(notiRewardPVP, true);
            return;
        }
    }
}

void UIMultiplayer::ClickHelpCp() {
    PlayClickSound();
    if (PanelCPInfo* panel = PanelCPInfo::Instance()) panel->Show();
}

void UIMultiplayer::ClickPVPRanking() {
    PlayClickSound();
    if (!RoomManager::CheckConnection()) return;
    Load(scene_names::kPvPRanking);
}

// The second check is skipped when the first fails, so the player meets one refusal at a time. The
// mode is recorded after both pass, which leaves the earlier choice untouched when the player is
// turned away.
void UIMultiplayer::ClickQuickMatch1vs1() {
    PlayClickSound();
    if (!RoomManager::CheckConnection() || !UIQuickPlay1vs1::CheckPlayCondition(4, 0, true)) return;
    OneVsOne();
    UIQuickPlay1vs1::Instance()->Show(false);
}

// Shared by creating and joining a room. The loading screen stays up during the validation and is
// hidden before then runs, so that a dialog opened by it is not covered. When the answer is no,
// then is dropped; an empty then is accepted too.
void UIMultiplayer::AfterPrivilege(std::function<void()> then) {
    ItemManager::maxPlayer = 2;
    WaitScene::Instance()->ShowLoading();
    RequestMananger::ValidateBeforePlay([then](bool allowed) {
        WaitScene::Instance()->HideLoading();
        if (allowed && then) then();
    });
}

void UIMultiplayer::ClickCreate1vs1() {
    PlayClickSound();
    if (!RoomManager::CheckConnection()) return;
    AfterPrivilege([] {
        OneVsOne();
        // The same dialog serves both ways into a 1vs1 match: true when creating a room, false for
        // the quick match.
        UIQuickPlay1vs1::Instance()->Show(true);
    });
}

void UIMultiplayer::ClickJoin1vs1() {
    PlayClickSound();
    if (!RoomManager::CheckConnection()) return;
    AfterPrivilege([] { UIDialogJoin::Instance()->Show(); });
}

void UIMultiplayer::ClickHelp(bool oneVsOne) {
    PlayClickSound();
    DialogConfirm::Instance()->Show(oneVsOne ? Localize("msg_each_type_pvp_double") : Localize("msg_each_type_pvp_x4", "X"));
}

void UIMultiplayer::ClickHelpPVPTeam() {
    PlayClickSound();
    DialogConfirm::Instance()->Show(Localize("txt_pvp2vs2_help"));
}

// Asks for 8 and no combat power, the same limits the scene builder gives this button's lock. The
// connection is not tested here but in the arena itself, on joining and on playing.
void UIMultiplayer::ClickArena() {
    PlayClickSound();
    if (!UIQuickPlay1vs1::CheckPlayCondition(8, 0, false)) return;
    WaitScene::Instance()->ShowLoading();
    Invoke("OpenArena", 2.0f, [] {
        WaitScene::Instance()->HideLoading();
        Load(scene_names::kArenaHome);
    });
}

// The 8 and 70000 repeat the level and power limits set on this button's lock in BuildPvPHubScene.
// Changing one without the other would let the lock and the check disagree.
void UIMultiplayer::ClickQuickMatch1vs3() {
    PlayClickSound();
    if (!RoomManager::CheckConnection() || !UIQuickPlay1vs1::CheckPlayCondition(8, 70000, false)) return;
    ItemManager::maxPlayer = 4;
    PvPGameFlowHandler::Instance()->SetPhotoEventCallback(PVPMode::PVPSingle);
    UIQuickPlay1vs3::Instance()->Show();
}

// Sets the same player count and limits as the 1vs3 match, so the count cannot tell the two apart.
// The PVPTeam given to the flow handler does.
void UIMultiplayer::ClickQuickMatch2vs2() {
    PlayClickSound();
    if (!RoomManager::CheckConnection() || !UIQuickPlay1vs1::CheckPlayCondition(8, 70000, false)) return;
    ItemManager::maxPlayer = 4;
    PvPGameFlowHandler::Instance()->SetPhotoEventCallback(PVPMode::PVPTeam);
    UIQickPlay2vs2::Instance()->Show();
}

void UIMultiplayer::ClickBuyPVPX2Reward() {
    PlayClickSound();
    if (UIPVPSale* sale = UIPVPSale::Instance()) sale->Show(nullptr);
}

void UIMultiplayer::ClickNewSeason() {
    PlayClickSound();
    if (!NetworkReachability::IsReachable()) {
        DialogConfirm::Instance()->Show(Localize("msg_check_internet"));
        return;
    }
    UIPVPReward::Instance()->Show();
}

void UIMultiplayer::ClickClose() {
    PlayClickSound();
    Load(scene_names::kHome);
}

// --- PvPModeManager ---

void PvPModeManager::Start() { VASKPlugins::CrossAdsManager::HideFloatAds(); }

// The arena is tested first because it goes by pvpMode, whatever maxPlayer was left at by an
// earlier choice. After that two players get the clan tour or the plain two-player room, and any
// other count is split by the handler's mode into team and non-team rooms.
std::string PvPModeManager::WaitingRoomScene() const {
    if (ItemManager::pvpMode == PvPMode::PVPArena) return scene_names::kRoomArena;
    if (ItemManager::maxPlayer == 2) return isPvpClanTour ? scene_names::kRoomClanTour : scene_names::kRoomPVP2;
    return PvPGameFlowHandler::Instance()->mode == PVPMode::PVPTeam ? scene_names::kRoomPvPTeam : scene_names::kRoomPvP;
}

// Reacts to two events and merely logs the others, so a new event type needs its own case here to
// have an effect.
void PvPModeManager::OnGameFlowEvent(PvPGameFlowEvent eventType) {
    engine::Log::Info("OnGameFlowEvent: " + std::to_string(static_cast<int>(eventType)));
    switch (eventType) {
        case PvPGameFlowEvent::LoadingWaitingRoom:
            WaitScene::Instance()->LoadScene(WaitingRoomScene());
            return;
        case PvPGameFlowEvent::ReplayTimeOut:
            // The next scene is loaded from the callback, so that the room is left first. An arena
            // player returns to the arena home, where the run is shown, and others go to the main
            // home.
            PvPGameFlowHandler::Instance()->LeaveRoom([] {
                Load(ItemManager::pvpMode == PvPMode::PVPArena ? scene_names::kArenaHome : scene_names::kHome);
            });
            return;
        default: return;
    }
}

// --- PVPModeVisible ---

void PVPModeVisible::Awake() {
    // A button assigned beforehand is kept. The hub builder assigns none and adds this component
    // to the button's own object, where it is found here, in time for Start.
    if (!mButton) mButton = gameObject()->GetComponent<engine::Button>();
}

void PVPModeVisible::Start() {
    // This lock also disables the button, unlike the one at the end of the method. It applies
    // where pvp1vs1Condition is set and no 1vs1 match has been recorded.
    if (pvp1vs1Condition && engine::Prefs::GetInt(stored_keys::PVP1_PLAYED, 0) == 0) {
        if (mButton) mButton->SetInteractable(false);
        ActiveLock();
        return;
    }
    CombatPowerManager power;
    // Both limits are inclusive: with 8 and 70000, a player at level 8 with exactly 70000 power is
    // let in. A missing level counts as 0.
    if (power.CalculateTotalCP() >= cPCondition && DecodeData::Get(stored_keys::LEVEL, 0) >= levelCondition) {
        if (mButton) mButton->SetInteractable(true);
        DectiveLock();
        return;
    }
    // Locked but still clickable: the handler's checks say why.
    ActiveLock();
}

// The picture changes only when there is an image and a sprite name for the locked look; the flag
// and the lock icon are set regardless. The hub's buttons are given no sprite names by the
// builder, so the icon is what marks them.
void PVPModeVisible::ActiveLock() {
    locked = true;
    if (buttonImage && !buttonImageDisable.empty()) buttonImage->SetSprite(buttonImageDisable);
    SetActive(lockState, true);
}

void PVPModeVisible::DectiveLock() {
    locked = false;
    if (buttonImage && !buttonImageDefault.empty()) buttonImage->SetSprite(buttonImageDefault);
    SetActive(lockState, false);
}

// --- UIPvPModeManager ---

void UIPvPModeManager::OnEnable() {
    // Drawn once here, before the listeners are added, so the panel is right without waiting for
    // the first tick.
    ActivePanel();
    engine::Ref<UIPvPModeManager> self(this);
    listener_ = PVPRandomModeController::Instance()->AddListeners(
        [self](const std::string& t) { if (self) self->OnTimeTick(t); }, [self] { if (self) self->OnTimeOut(); });
}

// Asks for an existing controller, so closing the scene copes with one that is already gone.
// Zeroing the id keeps a removed registration from being mistaken for a live one.
void UIPvPModeManager::OnDisable() {
    if (PVPRandomModeController* c = PVPRandomModeController::Existing()) c->RemoveListeners(listener_);
    listener_ = 0;
}

void UIPvPModeManager::ActivePanel() {
    const bool open = PVPRandomModeController::Instance()->IsRandomShipOpening();
    SetActive(eventPanel, open);
    if (open) {
        if (status) status->SetText(Localize("txt_mode_random_ship"));
    } else {
        // Leagues are stored from 1 and indexed from 0. A stored 0 becomes -1, which
        // UpdateChampions turns down, so the status text then stays as it is.
        UpdateChampions(ItemManager::tournamentLeague - 1);
    }
}

// The clock is a child of eventPanel, so ticks that arrive while the event is closed change a text
// nobody sees.
void UIPvPModeManager::OnTimeTick(const std::string& remainTime) {
    if (clock) clock->SetText(remainTime);
}

// Index 0 gives title_league_1 and index 4 gives title_league_5, while 5 has a key of its own for
// the super league. Indexes outside 0 to 5 change nothing.
void UIPvPModeManager::UpdateChampions(int index) {
    if (!status || index < 0 || index > 5) return;
    status->SetText(Localize(index == 5 ? std::string("txt_super_league") : "title_league_" + std::to_string(index + 1)));
}

// --- the scene ---

void BuildPvPHubScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create("EndLessChose");
    // Inactive until the end, because components are added first and given their fields
    // afterwards. PVPModeVisible, for one, must have its limits before its Start compares them.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* hub = root->AddComponent<UIMultiplayer>();
    root->AddComponent<PvPModeManager>();
    root->AddComponent<MultiChoseLevel>();
    engine::Ref<UIMultiplayer> h(hub);
    // Makes a button, stores it in the given field and sends its taps to the given method. The
    // inner lambda outlives this function, so it copies the hub reference and the method pointer;
    // the outer one may capture by reference because it is used only during the build.
    const auto bind = [&](engine::Ref<engine::Button> UIMultiplayer::*field, const char* name, void (UIMultiplayer::*click)()) {
        hub->*field = AddButton(*root, name, [h, click] { if (h) (h.get()->*click)(); });
    };
    bind(&UIMultiplayer::btnPVPRanking, "btnPVPRanking", &UIMultiplayer::ClickPVPRanking);
    bind(&UIMultiplayer::btnQuickMatch1vs1, "btnQuickMatch1vs1", &UIMultiplayer::ClickQuickMatch1vs1);
    bind(&UIMultiplayer::btnCreate1vs1, "btnCreate1vs1", &UIMultiplayer::ClickCreate1vs1);
    bind(&UIMultiplayer::btnJoin1vs1, "btnJoin1vs1", &UIMultiplayer::ClickJoin1vs1);
    bind(&UIMultiplayer::btnArena, "btnArena", &UIMultiplayer::ClickArena);
    bind(&UIMultiplayer::btnQuickMatch1vs3, "btnQuickMatch1vs3", &UIMultiplayer::ClickQuickMatch1vs3);
    bind(&UIMultiplayer::btnQuickMatch2vs2, "btnQuickMatch2vs2", &UIMultiplayer::ClickQuickMatch2vs2);
    bind(&UIMultiplayer::btnHelp2vs2, "btnHelp2vs2", &UIMultiplayer::ClickHelpPVPTeam);
    bind(&UIMultiplayer::btnHelpCp, "btnHelpCp", &UIMultiplayer::ClickHelpCp);
    bind(&UIMultiplayer::btnClose, "btnClose", &UIMultiplayer::ClickClose);
    // These do not fit bind: ClickHelp takes an argument, and the season and offer fields hold the
    // game object instead of the button.
    hub->btnHelp1vs1 = AddButton(*root, "btnHelp1vs1", [h] { if (h) h->ClickHelp(true); });
    hub->btnHelp1vs3 = AddButton(*root, "btnHelp1vs3", [h] { if (h) h->ClickHelp(false); });
    hub->btnSeason = AddButton(*root, "btnSeason", [h] { if (h) h->ClickNewSeason(); })->gameObject();
    hub->btnPVPSaleX2 = AddButton(*root, "btnPVPSaleX2", [h] { if (h) h->ClickBuyPVPX2Reward(); })->gameObject();
    hub->currentPVPSaleX2 = AddUiChild(*root, "currentPVPSaleX2", {300, 100});
    hub->txtMatchX2 = AddText(*hub->currentPVPSaleX2, "txtMatchX2", {300, 100});
    hub->notiRewardPVP = AddUiChild(*hub->btnSeason, "notiRewardPVP", {40, 40});
    hub->notiRewardPVP->SetActive(false);
    hub->fxMulti = AddUiChild(*hub->btnQuickMatch1vs1->gameObject(), "fxMulti", {500, 160});
    hub->fxMultiTeam = AddUiChild(*hub->btnQuickMatch2vs2->gameObject(), "fxMultiTeam", {500, 160});
    // Both effects wait here for ShowEffects to turn them on.
    hub->fxMulti->SetActive(false);
    hub->fxMultiTeam->SetActive(false);
    // The four-player modes and the arena look locked until the player qualifies; they stay
    // clickable, so that their checks can say what is missing.
    for (engine::Button* b : {hub->btnQuickMatch1vs3.get(), hub->btnQuickMatch2vs2.get(), hub->btnArena.get()}) {
        auto* visible = b->gameObject()->AddComponent<PVPModeVisible>();
        visible->levelCondition = 8;
        // The arena button gets 0, leaving the level as its one real limit, while the two
        // four-player modes also need 70000 power.
        visible->cPCondition = b == hub->btnArena.get() ? 0 : 70000;
        visible->lockState = AddUiChild(*b->gameObject(), "lockState", {60, 60});
    }
    auto* panel = AddUiChild(*root, "UIPvPModeManager", {700, 200});
    auto* mode = panel->AddComponent<UIPvPModeManager>();
    mode->eventPanel = AddUiChild(*panel, "eventPanel", {700, 200});
    mode->status = AddText(*panel, "status");
    mode->clock = AddText(*mode->eventPanel, "clock");
    // The chat button and the panel it opens, reopened after a match started from the chat.
    chat_ui::BuildChatPanel(*root, ScreenLocate::Multiplayer);
    // The survival arena's home panel.
    AddButton(*root, "btnSurvival", [] {
        PlayClickSound();
        SurvivalHomeManager::Instance()->Show();
    });
    screenkit::Caption(*AddText(*root, "txtTitle"), "txt_pvp_hub_title");
    screenkit::Caption(*AddText(*hub->currentPVPSaleX2, "txtX2Rewards"), "txt_pvp_x2_left");
    // Title and close on top with the league panel under them; then one row per mode, its help
    // button at its left and the room-code and side modes in the right column; the boards and
    // the season's rewards, the double-reward offer, and the chat at the bottom left.
    static constexpr screenkit::Spot kLayout[] = {
        {"txtTitle", 0, 860, 640, 110},            {"btnClose", 470, 860, 120, 120},
        {"btnHelpCp", -470, 860, 110, 110},        {"UIPvPModeManager", 0, 690, 800, 160},
        {"UIPvPModeManager/status", 0, 30, 760, 70}, {"UIPvPModeManager/eventPanel", 0, -40, 760, 70},
        {"UIPvPModeManager/eventPanel/clock", 0, 0, 760, 70},
        {"btnHelp1vs1", -475, 470, 90, 90},        {"btnQuickMatch1vs1", -140, 470, 500, 170},
        {"btnCreate1vs1", 315, 540, 370, 120},     {"btnJoin1vs1", 315, 400, 370, 120},
        {"btnHelp1vs3", -475, 230, 90, 90},        {"btnQuickMatch1vs3", -140, 230, 500, 170},
        {"btnArena", 315, 230, 370, 170},
        {"btnHelp2vs2", -475, -10, 90, 90},        {"btnQuickMatch2vs2", -140, -10, 500, 170},
        {"btnSurvival", 315, -10, 370, 170},
        {"btnPVPRanking", -260, -250, 460, 140},   {"btnSeason", 260, -250, 460, 140},
        {"btnSeason/notiRewardPVP", 200, 50, 40, 40}, {"btnArena/lockState", 150, 50, 60, 60},
        {"btnQuickMatch1vs3/lockState", 215, 50, 60, 60}, {"btnQuickMatch2vs2/lockState", 215, 50, 60, 60},
        {"btnPVPSaleX2", 0, -460, 640, 140},       {"currentPVPSaleX2", 0, -460, 640, 140},
        {"currentPVPSaleX2/txtX2Rewards", -110, 0, 400, 100}, {"currentPVPSaleX2/txtMatchX2", 210, 0, 180, 100},
        {"ChatPanel/BtnChat", -400, -820, 220, 150},
    };
    // Entries with a slash reach into children by name, ChatPanel/BtnChat among them, so the chat
    // panel and all the buttons have to exist by now.
    screenkit::LayOut(*root, kLayout);
    constexpr std::pair<const char*, const char*> kCaptions[] = {
        {"txt_quick_match_1vs1", "btnQuickMatch1vs1"}, {"btn_create_room", "btnCreate1vs1"},
        {"btn_join_room", "btnJoin1vs1"},              {"txt_quick_match_1vs3", "btnQuickMatch1vs3"},
        {"txt_quick_match_2vs2", "btnQuickMatch2vs2"}, {"txt_arena_mode", "btnArena"},
        {"txt_survival_mode", "btnSurvival"},          {"txt_pvp_ranking", "btnPVPRanking"},
        {"txt_pvp_season_rewards", "btnSeason"},       {"txt_pvp_x2_offer", "btnPVPSaleX2"},
    };
    // Each path must name a button created above; a renamed button needs its entry changed here
    // and in kLayout.
    for (const auto& [key, path] : kCaptions) screenkit::AddLabel(key, *root, path);
    root->SetActive(true);
}
