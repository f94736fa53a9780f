/*
 * Shows the panel that fits the arena run's state and turns taps into joining, matching, claiming
 * or leaving. The screen, its panels and the reward table each ask a PVPArenaControler object of
 * their own about the run, so none of them passes wins or hearts to another. Joining travels as an
 * event from the intro panel to UIArenaHome, which holds the checks. A join, or a claim on an end
 * panel, finishes by loading the arena home again, and the new scene's Start then picks the panel.
 * The builders at the end create objects by name first and place and label them by those names
 * afterwards.
 */
#include "pvp/UIArenaHome.h"

#include <string>
#include <utility>

#include "backend/RequestMananger.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/RoomManager.h"
#include "pvp/UIMultiplayer.h"
#include "pvp/UIQuickPlay.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using screenkit::Localize;

// Does nothing when the reference yields no object, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->SetActive(active);
}

void Load(const char* scene) { WaitScene::Instance()->LoadScene(scene); }

// Shows the first left hearts and hides the rest: with N = 3 and left = 2, hearts 0 and 1 are
// shown and heart 2 is hidden. Zero or less hides them all, and a number above N shows them all.
template <size_t N>
void ShowHearts(const std::array<engine::Ref<engine::GameObject>, N>& hearts, int left) {
    for (size_t k = 0; k < N; ++k) SetActive(hearts[k], static_cast<int>(k) < left);
}

}  // namespace

// --- UIArenaHome ---

void UIArenaHome::Start() {
    // The state is read once and compared with four different values, so at most one panel comes
    // on. Nothing switches panels later: a change of state is seen when the scene is loaded again.
    const ArenaState state = mPVPArenaControler.GetCurrentState();
    SetActive(introArena, state == ArenaState::Joinable);
    SetActive(progressArena, state == ArenaState::InProgess);
    SetActive(victoryArena, state == ArenaState::WinFinish);
    SetActive(defeatedArena, state == ArenaState::LoseFinish);
    if (state == ArenaState::InProgess) SoundManager::Instance()->PlayMusic(GAMESTATE::MUSIC_ARENA, true);
}

// The callback holds a reference and tests it before use, so an event that finds the component
// gone does nothing. The id kept in listener_ is what OnDisable needs to take this registration
// out again.
void UIArenaHome::OnEnable() {
    engine::Ref<UIArenaHome> self(this);
    listener_ = EventManager::AddListener(EventName::JoinArena, [self](const std::any&) { if (self) self->OnJoinArenaEvent(); });
}

void UIArenaHome::OnDisable() { EventManager::RemoveListener(EventName::JoinArena, listener_); }

// Runs the checks in order and returns at the first that fails: run state, connection, campaign
// level, a first 1vs1 match, and last the join itself. The join comes last so that a player turned
// away by a check has not paid.
void UIArenaHome::OnJoinArenaEvent() {
    // A run paid for already (a second tap while the home reloads) is not paid again.
    if (mPVPArenaControler.GetCurrentState() != ArenaState::Joinable) return;
    if (!RoomManager::CheckConnection()) return;
    // Level 8 is still refused and level 9 passes, in line with the 8 shown in the message. A
    // player with no stored level counts as level 1.
    if (DecodeData::Get(stored_keys::LEVEL, 1) <= 8) {
        DialogConfirm::Instance()->Show(Localize("msg_pass_x_lv_campaign_first", "8"));
        return;
    }
    if (engine::Prefs::GetInt(stored_keys::PVP1_PLAYED, 0) == 0) {
        DialogConfirm::Instance()->Show(Localize("text_noti_play_pvp1_first"));
        return;
    }
    PlayClickSound();
    // A false result is shown as too few crystals, and the dialog's callback opens the in-app
    // dialog. The analytics calls below are reached only after a successful join, so refused
    // attempts are not counted as plays.
    if (!mPVPArenaControler.JoinArena()) {
        DialogConfirm::Instance()->Show(Localize("msg_not_enough_crystal"), [] { DialogInapp::Instance()->Show(3, true); });
        return;
    }
    AnalysticManager::Instance()->PlayMode(ModePlay::PvPArena);
    AnalysticManager::Instance()->LogEvent("PlayArena");
    // Loads the scene the player is already in: UIArenaHome::Start has to run again to read the
    // new state and change the panel.
    Load(scene_names::kArenaHome);
}

void UIArenaHome::OnLeaderboard() {
    PlayClickSound();
    Load(scene_names::kArenaLeaderBoard);
}

// Opens the table for reading; with enableClaim false each row's claim button stays off.
void UIArenaHome::OnClickReward() {
    PlayClickSound();
    ArenaRewardPopup::Instance()->Show(false, true);
}

// Opens the same table with the row of the current result claimable. The second argument, reset,
// sends the player back to the arena home after the claim instead of to the main home.
void UIArenaHome::OnClickClaimAndReset() {
    PlayClickSound();
    ArenaRewardPopup::Instance()->Show(true, true);
}

// Confirming does not end the run by itself: it opens the claimable table, and the run ends with
// the claim made there. Closing the table without claiming leaves the run as it was.
void UIArenaHome::OnClickLeave() {
    PlayClickSound();
    // Leaving a run ends it with the reward of the wins so far.
    DialogConfirm::Instance()->Show(Localize("txt_arena_leave_msg"), [] { ArenaRewardPopup::Instance()->Show(true, true); });
}

// The mode is cleared before going back because UIArenaProgress::Start sets it to PVPArena. Left
// in place, it would make PvPModeManager::WaitingRoomScene choose the arena room for a match begun
// from the hub.
void UIArenaHome::OnClickClose() {
    PlayClickSound();
    ItemManager::pvpMode = PvPMode::None;
    Load(scene_names::kEndLessChose);
}

// --- panels ---

void UIArenaIntro::OnEnable() {
    if (joinCost) joinCost->SetText(Localize("txt_require_x", std::to_string(PVPArenaControler::GetJoinCost())));
}

// Raises the event instead of joining here, so the checks and the payment stay in
// UIArenaHome::OnJoinArenaEvent.
void UIArenaIntro::OnClickJoin() { EventManager::TriggerEvent(EventName::JoinArena); }

// Runs when UIArenaHome::Start has turned this panel on, that is, with a run in progress, so the
// arena mode is set before play can be tapped.
void UIArenaProgress::Start() {
    ItemManager::pvpMode = PvPMode::PVPArena;
    if (win) win->SetText(std::to_string(mPVPArenaControler.GetTotalWin()));
    ShowHearts(hearts, mPVPArenaControler.GetRemainHeart());
}

// Chains two asynchronous steps under one loading screen: the matching request, which answers with
// an index, then the connection, whose callback hides the loading screen and starts quick play.
// Without a connection it stops before the loading screen is shown.
void UIArenaProgress::OnClickPlay() {
    PlayClickSound();
    if (!RoomManager::CheckConnection()) return;
    const std::string id = engine::Prefs::GetString(stored_keys::CURRENT_ID, "");
    WaitScene::Instance()->ShowLoading();
    RequestMananger::Instance()->PvPArenaMatchingBehaviour->Request(
        id, mPVPArenaControler.GetTotalWin(), mPVPArenaControler.GetRemainHeart(), ItemManager::combatPower, [](int idx) {
            // A failed matching still plays: the room range is then -1.
            PvPGameConfig config = PvPGameConfig::CreateGameConfig(2, 0, BetType::Crystal, "", PVPType::PVPArena, 3);
            // The index from the matching is the single room filter: an answer of 4 gives {4}, a
            // failed matching {-1}.
            config.roomFilters = {idx};
            // Has to be set before the match flow asks for a waiting room, since
            // PvPModeManager::WaitingRoomScene tests this mode first to pick the arena's room.
            ItemManager::pvpMode = PvPMode::PVPArena;
            PvPGameFlowHandler* flow = PvPGameFlowHandler::Instance();
            flow->SetPhotoEventCallback(PVPMode::PVPSingle);
            // The config is captured by value because it is a local of the matching callback,
            // which may have returned by the time the connection answers.
            flow->Connect(
                [config](bool) {
                    WaitScene::Instance()->HideLoading();
                    PvPGameFlowHandler::Instance()->QuickPlay(config);
                },
                3);
        });
}

// Serves the victory and the defeat panel alike; UIArenaHome::Start decides which of them is seen.
// The texts are written once, so the result stays readable during the wait after a claim.
void UIArenaEnd::Start() {
    if (win) win->SetText(std::to_string(mPVPArenaControler.GetTotalWin()));
    ShowHearts(hearts, mPVPArenaControler.GetRemainHeart());
}

void UIArenaEnd::OnClickClaim() {
    // The run pays once: a tap during the wait before the home reloads finds it claimed.
    if (!mPVPArenaControler.ClaimAndReset(false)) return;
    PlayClickSound();
    WaitScene::Instance()->ShowLoading();
    // The loading screen covers the two seconds and is taken down just before the home loads,
    // whose Start then shows the panel for the run's new state.
    Invoke("ReloadArena", 2.0f, [] {
        WaitScene::Instance()->HideLoading();
        Load(scene_names::kArenaHome);
    });
}

// --- the reward table ---

void ArenaRewardPopup::Show(bool enableClaim, bool reset) {
    resetArena = reset;
    // Refilled before each showing: the template fills the rows with claiming off, and the run may
    // have moved on since the table was last open.
    FillRows(enableClaim);
    BasePopup::Show(nullptr, true, nullptr);
}

// Rows 0 to 11 stand for that many wins, while rows 12, 13 and 14 all stand for twelve wins with
// 1, 2 and 3 hearts left. Each pass rewrites a row's text, icon, hearts and button, so nothing of
// an earlier showing remains.
void ArenaRewardPopup::FillRows(bool enableClaim) {
    scrolledToLowRows = false;
    // Made for this call rather than kept by the popup, so the rows are compared with the run as
    // it is now.
    PVPArenaControler run;
    for (int i = 0; i < kRows; ++i) {
        const int wins = i < 12 ? i : 12;
        const int rowHearts = i < 12 ? 1 : i <= 14 ? i - 11 : 1;
        // Below twelve wins the hearts play no part: 7 wins open row 7 whatever is left. From
        // twelve on the hearts choose the row, so 12 wins with 2 hearts open row 13, where
        // rowHearts is 13 - 11 = 2.
        const bool claimable =
            enableClaim && (i < 12 ? i == run.winCount : run.winCount >= 12 && run.remainHeartCount == rowHearts);
        const ArenaReward reward = PVPArenaControler::GetReward(i, rowHearts);
        // The best result is drawn at the top.
        ArenaRewardItem& item = listItem[static_cast<size_t>(kRows - 1 - i)];
        // Result 14 has gone to listItem[0] and result 0 to listItem[14]. The label uses the
        // capped wins, so the top three rows all read twelve and differ by their hearts.
        if (item.index) item.index->SetText(Localize("txt_win_x", std::to_string(wins)));
        if (item.reward) item.reward->SetText(screenkit::Thousands(reward.quality));
        item.isCrystal = reward.bonusType == BonusType::Crystal;
        if (item.iconGold) item.iconGold->SetSprite(item.isCrystal ? "IconCrystal" : "IconGold");
        // Hearts are drawn just on the twelve-win rows, where they tell the results apart: i = 13
        // shows hearts 0 and 1 and hides heart 2.
        for (int k = 0; k < static_cast<int>(item.remainHearts.size()); ++k)
            if (engine::GameObject* heart = item.remainHearts[static_cast<size_t>(k)].get()) heart->SetActive(i >= 12 && k < rowHearts);
        item.canClaim = claimable;
        // 0 for the rows up to eleven wins, then 1, 2 and 3 for the twelve-win rows.
        item.background = i < 12 ? 0 : i - 11;
        if (item.claimButton) item.claimButton->SetInteractable(claimable);
        // Results of 0 to 5 wins lie at the bottom of the table, in listItem[14] up to
        // listItem[9]; the flag records that the claimable row is among them.
        if (claimable && wins <= 5) scrolledToLowRows = true;
    }
}

// All rows' buttons call this without saying which row was tapped. FillRows leaves just the
// matching row tappable, and the claim goes by the run itself.
void ArenaRewardPopup::OnClaimClick() {
    // One claim: the popup takes no taps from here until it is gone, and a run claimed already
    // pays nothing.
    if (!BeginBusy()) return;
    PVPArenaControler run;
    if (!run.ClaimAndReset(true)) {
        // Gives the taps back when nothing was claimed, so the popup can still be closed. After a
        // successful claim it stays busy while it hides.
        EndBusy();
        return;
    }
    PlayClickSound();
    ItemManager::pvpMode = PvPMode::None;
    // Copied into a local so that the callback, which runs on hiding, does not have to reach back
    // into the popup.
    const bool toArena = resetArena;
    Hide([toArena] { Load(toArena ? scene_names::kArenaHome : scene_names::kHome); });
}

void ArenaRewardPopup::RegisterTemplate() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    VASKPlugins::RegisterPopupTemplate<ArenaRewardPopup>([](engine::GameObject& root, ArenaRewardPopup& p) {
        engine::Ref<ArenaRewardPopup> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->Hide(); });
        // One row per result, the best at the top: the wins (and at twelve the hearts kept),
        // the reward with its currency's icon, and the claim button at the right.
        for (int k = 0; k < kRows; ++k) {
            ArenaRewardItem& item = p.listItem[static_cast<size_t>(k)];
            item.row = AddUiChild(root, "row" + std::to_string(k), {960, 100});
            item.index = AddText(*item.row, "index", {260, 80});
            item.iconGold = VASKPlugins::AddImage(*item.row, "iconGold", {70, 70});
            item.iconGold->SetSprite("IconGold");
            item.reward = AddText(*item.row, "reward", {200, 80});
            item.claimButton = AddButton(*item.row, "claimButton", [self] { if (self) self->OnClaimClick(); });
            item.claimButton->SetInteractable(false);
            for (size_t h = 0; h < item.remainHearts.size(); ++h) {
                engine::Image* heart = VASKPlugins::AddImage(*item.row, "heart" + std::to_string(h), {44, 44});
                heart->SetSprite("IconHeart");
                // Hearts stand 48 apart at x = -110, -62 and -14, which keeps them left of the
                // currency icon at 40.
                screenkit::Place(heart->gameObject(), {-110.0f + 48.0f * static_cast<float>(h), 0}, {44, 44});
                heart->gameObject()->SetActive(false);
                item.remainHearts[h] = heart->gameObject();
            }
            static constexpr screenkit::Spot kRow[] = {
                {"index", -330, 0, 260, 80}, {"iconGold", 40, 0, 70, 70}, {"reward", 195, 0, 190, 80},
                {"claimButton", 370, 0, 200, 84},
            };
            // The names in kRow must match those given to the children above; a child renamed in
            // one place has to be renamed in the other. Positions are relative to the row, so one
            // table serves all fifteen.
            screenkit::LayOut(*item.row, kRow);
            screenkit::AddLabel("btn_claim", *item.row, "claimButton");
            // Rows step down by 105 for a height of 100, leaving a gap of 5: row 0 lies at y = 720
            // and row 14 at 720 - 1470 = -750.
            screenkit::Place(item.row.get(), {0, 720.0f - 105.0f * static_cast<float>(k)}, {960, 100});
        }
        screenkit::Caption(*AddText(root, "txtTitle"), "txt_arena_rewards");
        static constexpr screenkit::Spot kLayout[] = {{"btnClose", 460, 860, 120, 120}, {"txtTitle", 0, 860, 640, 100}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddBackdrop(root, "Backdrop", {0, 0}, {1080, 1920});
        // The table reads from the start; showing it decides which row may be claimed.
        p.FillRows(false);
    });
}

// --- the scene ---

void BuildArenaHomeScene() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    auto* root = engine::GameObject::Create("ArenaHome");
    // Kept inactive while it is built, so that OnEnable and Start run after the panels, texts and
    // buttons are in their fields. The last line of the function turns it on.
    root->SetActive(false);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* home = root->AddComponent<UIArenaHome>();
    // Answers the match flow's events, so a match started from the progress panel gets its waiting
    // room loaded.
    root->AddComponent<PvPModeManager>();
    engine::Ref<UIArenaHome> h(home);
    AddButton(*root, "btnClose", [h] { if (h) h->OnClickClose(); });
    AddButton(*root, "btnLeaderboard", [h] { if (h) h->OnLeaderboard(); });
    AddButton(*root, "btnReward", [h] { if (h) h->OnClickReward(); });

    home->introArena = AddUiChild(*root, "introArena", {1000, 1200});
    auto* intro = home->introArena->AddComponent<UIArenaIntro>();
    engine::Ref<UIArenaIntro> in(intro);
    intro->joinCost = AddText(*home->introArena, "joinCost");
    intro->joinButton = AddButton(*home->introArena, "joinButton", [in] { if (in) in->OnClickJoin(); });

    home->progressArena = AddUiChild(*root, "progressArena", {1000, 1200});
    auto* progress = home->progressArena->AddComponent<UIArenaProgress>();
    engine::Ref<UIArenaProgress> pr(progress);
    progress->win = AddText(*home->progressArena, "win");
    progress->playButton = AddButton(*home->progressArena, "playButton", [pr] { if (pr) pr->OnClickPlay(); });
    // Sits on the progress panel but calls UIArenaHome, which owns the leave dialog and the way to
    // the reward table.
    progress->leaveButton = AddButton(*home->progressArena, "leaveButton", [h] { if (h) h->OnClickLeave(); });
    for (int k = 0; k < PVPArenaControler::kHearts; ++k)
        progress->hearts[static_cast<size_t>(k)] = AddUiChild(*home->progressArena, "heart" + std::to_string(k), {80, 80});

    // Each pair carries the address of a UIArenaHome field, so assigning *panel fills victoryArena
    // and then defeatedArena. Both get the same component and children; their names and result
    // captions set them apart.
    for (auto [panel, name] : {std::pair{&home->victoryArena, "victoryArena"}, {&home->defeatedArena, "defeatedArena"}}) {
        *panel = AddUiChild(*root, name, {1000, 1200});
        auto* end = (*panel)->AddComponent<UIArenaEnd>();
        engine::Ref<UIArenaEnd> e(end);
        end->win = AddText(**panel, "win");
        end->win->SetAlignment(engine::TextAnchor::MiddleCenter);
        AddButton(**panel, "claimButton", [e] { if (e) e->OnClickClaim(); });
        for (int k = 0; k < PVPArenaControler::kHearts; ++k)
            end->hearts[static_cast<size_t>(k)] = AddUiChild(**panel, "heart" + std::to_string(k), {80, 80});
    }
    // All four are hidden so that their own Start waits until UIArenaHome::Start turns the fitting
    // one on.
    for (auto* panel : {home->introArena.get(), home->progressArena.get(), home->victoryArena.get(), home->defeatedArena.get()})
        panel->SetActive(false);
    screenkit::Caption(*AddText(*root, "txtTitle"), "txt_arena_mode");
    for (engine::Text* t : {intro->joinCost.get(), progress->win.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
    screenkit::Caption(*AddText(*home->introArena, "txtIntro"), "txt_arena_intro");
    screenkit::Caption(*AddText(*home->progressArena, "txtWins"), "txt_arena_wins");
    screenkit::Caption(*AddText(*home->victoryArena, "txtResult"), "txt_arena_victory");
    screenkit::Caption(*AddText(*home->defeatedArena, "txtResult"), "txt_arena_defeat");
    // The hearts left read as hearts.
    for (engine::GameObject* panel : {progress->gameObject(), home->victoryArena.get(), home->defeatedArena.get()})
        for (int k = 0; k < PVPArenaControler::kHearts; ++k)
            panel->transform()->Find("heart" + std::to_string(k))->gameObject()->AddComponent<engine::Image>()->SetSprite("IconHeart");
    // Title and close at the top; each panel fills the middle with what the run is at, its
    // action under it; the boards and the reward table along the bottom.
    static constexpr screenkit::Spot kLayout[] = {
        {"txtTitle", 0, 860, 640, 110}, {"btnClose", 460, 860, 120, 120},
        {"btnLeaderboard", -260, -800, 440, 130}, {"btnReward", 260, -800, 440, 130},
        {"introArena", 0, 50, 1000, 1200}, {"introArena/txtIntro", 0, 300, 900, 360},
        {"introArena/joinCost", 0, 0, 700, 90}, {"introArena/joinButton", 0, -200, 500, 160},
        {"progressArena", 0, 50, 1000, 1200}, {"progressArena/txtWins", 0, 380, 700, 80},
        {"progressArena/win", 0, 260, 400, 140},
        screenkit::Grid("progressArena/heart{}", -110, 100, 90, 90, PVPArenaControler::kHearts, PVPArenaControler::kHearts,
                        110, 0),
        {"progressArena/playButton", 0, -200, 500, 160}, {"progressArena/leaveButton", 0, -400, 400, 130},
    };
    // Paths such as introArena/joinCost are looked up by name, so this has to come after the
    // children are created.
    screenkit::LayOut(*root, kLayout);
    static constexpr screenkit::Spot kEndLayout[] = {
        {"txtResult", 0, 380, 800, 100}, {"win", 0, 240, 600, 100},
        screenkit::Grid("heart{}", -110, 100, 90, 90, PVPArenaControler::kHearts, PVPArenaControler::kHearts, 110, 0),
        {"claimButton", 0, -200, 500, 160},
    };
    // One table serves both end panels because its positions are relative to the panel. The claim
    // label is added per panel, as the button's name occurs in each.
    for (engine::GameObject* panel : {home->victoryArena.get(), home->defeatedArena.get()}) {
        screenkit::Place(panel, {0, 50}, {1000, 1200});
        screenkit::LayOut(*panel, kEndLayout);
        screenkit::AddLabel("btn_claim", *panel, "claimButton");
    }
    constexpr std::pair<const char*, const char*> kCaptions[] = {
        {"title_leaderboard", "btnLeaderboard"},    {"txt_arena_rewards", "btnReward"},
        {"txt_arena_join", "introArena/joinButton"}, {"btn_play", "progressArena/playButton"},
        {"txt_arena_leave", "progressArena/leaveButton"},
    };
    for (const auto& [key, path] : kCaptions) screenkit::AddLabel(key, *root, path);
    root->SetActive(true);
}
