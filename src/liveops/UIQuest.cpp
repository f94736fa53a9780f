/*
 * Builds the quest screen in code and drives its two tabs. BuildScene creates the object tree,
 * stores Refs to its parts in the components and then places everything by path, so object names
 * here and in the layout tables must agree. UIQuest switches the panels and keeps the tabs' badges
 * current, while AchivementController draws the achievement rows and handles their claims. A claim
 * goes through AchivermentManager, then the reward popup, then a redraw and the badge, which is
 * reached through UIQuest::instance.
 */
#include "liveops/UIQuest.h"

#include <algorithm>
#include <string>

#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/UIDailyQuest.h"
#include "liveops/UIRewardAll.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using VASKPlugins::AddButton;
using VASKPlugins::AddImage;
using VASKPlugins::AddText;
using VASKPlugins::AddUiChild;

// A Ref that was never filled or whose object is gone is skipped, so callers need no check of
// their own.
void SetShown(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

}  // namespace

// The manager's figures are refreshed before the rows are drawn, since UpdateData reads its
// results; the other way round, the list would show the state of the last refresh.
void AchivementController::OnEnable() {
    AchivermentManager::UpdateData();
    AchivermentManager::UpdateOwnDrone();
    AchivermentManager::UpdateOwnSkin();
    UpdateData();
}

// Each goal shows one tier at a time: the first one not yet claimed, or the last one when all are
// claimed. The row then takes one of three looks: complete, a yes/no goal, or a counted goal.
void AchivementController::UpdateData() {
    using A = AchivermentManager;
    A::UpdateCampaignStar();
    const auto& rows = A::Tiers();
    const auto perform = A::DataPerform();
    for (int n = 0; n < A::kGoals; ++n) {
        AchivementModel& m = listAchivement[static_cast<size_t>(n)];
        const int tier = A::TiersClaimed(n);
        // The tiers lie in one flat table, goal after goal. With five tiers per goal, goal 2 with
        // one tier claimed would read row 2 * 5 + 1 = 11. A finished goal has tier equal to
        // kTiers, which would point at the next goal's first row, so it is held at its own last
        // tier.
        const size_t row = static_cast<size_t>(n * A::kTiers + std::min(tier, A::kTiers - 1));
        // A goal that the table does not reach keeps its row as it was drawn, and nothing is read
        // past the end.
        if (row >= rows.size()) continue;
        const A::Tier& t = rows[row];
        const int value = perform[static_cast<size_t>(n)];
        // A negative figure is not a count but the sign of a goal that is either met or not; it
        // reads "0 / 1" or "1 / 1".
        const bool bossStars = value < 0;
        const bool complete = tier >= A::kTiers;
        const bool claimable = A::IsClaimable(n);
        if (engine::Text* title = m.title.get()) {
            // The target is put into the localized title, in yellow while there is still something
            // to reach and plain once the goal is complete.
            title->SetText(screenkit::Localize(
                std::string_view(t.content),
                complete ? std::to_string(t.target) : "<color=yellow>" + std::to_string(t.target) + "</color>", ""));
        }
        if (engine::Text* c = m.txtCrystal.get()) {
            c->SetText(std::to_string(t.crystal));
            c->gameObject()->SetActive(!complete);  // with its crystal
        }
        std::string current, max;
        float fill = 0.0f;
        if (complete) {
            current = GoldInapp::FormatBalance(t.target);
            max = "/ " + GoldInapp::FormatBalance(t.target);
            fill = 1.0f;
        } else if (bossStars) {
            current = claimable ? "1" : "0";
            max = "/ 1";
            fill = claimable ? 1.0f : 0.0f;
        } else {
            // A claimable tier shows its target and not the real figure, so a count of 7 against a
            // target of 5 reads "5 / 5" rather than running past the end.
            current = GoldInapp::FormatBalance(claimable ? t.target : value);
            max = "/ " + GoldInapp::FormatBalance(t.target);
            // Both sides are cast to float because integer division would give 0 for any
            // unfinished count: 3 of 5 must fill 0.6. Negative figures count as 0, and the clamp
            // keeps the bar between empty and full.
            fill = claimable ? 1.0f : std::clamp(static_cast<float>(std::max(value, 0)) / static_cast<float>(t.target), 0.0f, 1.0f);
        }
        // One count by the bar ("3 / 5"), read as a whole.
        if (engine::Text* c = m.txtCurrent.get()) c->SetText(current + " " + max);
        // The maximum is already part of the text in txtCurrent, so its own text is hidden to
        // avoid showing it twice.
        if (engine::Text* c = m.txtMax.get()) c->gameObject()->SetActive(false);
        if (engine::Image* bar = m.percent.get()) bar->SetFillAmount(fill);
        SetShown(m.imgDone, complete);
        if (engine::Button* b = m.btnGet.get()) {
            // Before completion the button stays visible but can be pressed only when the tier is
            // claimable; afterwards the done mark takes its place, at the same spot in the row.
            b->gameObject()->SetActive(!complete);
            b->SetInteractable(claimable);
        }
    }
}

void AchivementController::ClickGetButton(int goal) {
    // Zero means that no tier was claimed, so there is no sound, no popup and no redraw. Otherwise
    // the number is what the reward popup shows.
    const int crystals = AchivermentManager::ClaimTier(goal);
    if (crystals == 0) return;
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_CLICK_GETCOINDAILY);
    if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowCrystal(crystals, false);
    // The claim has moved the goal on to its next tier, so the rows are drawn again and then the
    // tab's badge is checked, because this may have been the last claimable tier.
    UpdateData();
    if (UIQuest* quest = UIQuest::instance.get()) quest->CheckNotiAchievement();
}

// BuildScene sets openOnAchievements only after it has added the component, so the flag is read
// here and not in Awake.
void UIQuest::Start() {
    CheckNotiAchievement();
    CheckNotiDailyQuest();
    // Goes through the tab's own click handler, which also plays the click sound; the other case
    // sets the panels without a sound.
    if (openOnAchievements) ClickAchievement();
    else {
        SetShown(panelDailyTask, true);
        SetShown(panelAchievement, false);
    }
}

void UIQuest::OnDestroy() {
    // Clears the shared pointer only if it still names this screen. If another quest screen has
    // taken it over in the meantime, that one stays reachable.
    if (instance.get() == this) instance = nullptr;
}

// Besides Start, AchivementController calls this after a claim, so the badge goes out when nothing
// is left to collect.
void UIQuest::CheckNotiAchievement() { SetShown(notiAchievement, AchivermentManager::AnyClaimable()); }

void UIQuest::CheckNotiDailyQuest() { SetShown(notiDailyQuest, DailyQuestManager::GetNotifiCation()); }

void UIQuest::ClickDailyTask() {
    PlayClickSound();
    SetShown(panelDailyTask, true);
    SetShown(panelAchievement, false);
}

// Showing the panel enables AchivementController, whose OnEnable refreshes the figures, so the
// list is brought up to date each time the tab is opened from the other one.
void UIQuest::ClickAchievement() {
    PlayClickSound();
    SetShown(panelDailyTask, false);
    SetShown(panelAchievement, true);
}

void UIQuest::ClickClose() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kHome);
}

namespace {

// The day's claim steps (quests done) and its gold tasks (gold made), which name their buttons.
constexpr int kClaimSteps[UIDailyQuest::kMilestoneCount] = {1, 3, 5};
// These numbers become parts of object names such as "Btn1000", "Gold1000" and "Crystal1000". The
// layout table and BuildScene both form the names from this array, so a change here reaches both.
constexpr int kGoldSteps[DailyTaskManager::kSteps] = {1000, 2000, 3000, 4000};
// The modes whose gold the tasks count, in the view's order.
constexpr int kModeCount = 4;
// The order ties three things together: caption "Mode0" to "Mode3", the column it stands in, and
// the bar under it. At x = -375 are Mode0 and ViewCampaign, at -125 Mode1 and ViewBoss, and so on,
// so reordering the names alone would put them over the wrong bars.
constexpr const char* kModeNames[kModeCount] = {"btn_campaign", "btn_boss", "btn_endless", "txt_mode_pvp"};

// The quests: close and the two tabs at the top; the day's quests with the step rewards over them,
// the video rewards and the gold tasks under them; the achievements in a list that scrolls.
constexpr screenkit::Spot kQuestLayout[] = {
    {"BtnClose", 450, 840, 120, 120},
    {"BtnDailyTask", -230, 700, 420, 110},
    {"BtnDailyTask/Noti", 180, 40, 40, 40},
    {"BtnAchievement", 230, 700, 420, 110},
    {"BtnAchievement/Noti", 180, 40, 40, 40},
    {"PanelDailyTask", 0, -100, 1040, 1500},
    {"PanelDailyTask/TxtQuestComplete", -310, 680, 400, 60},
    screenkit::Each("PanelDailyTask/BtnClaimStep{}", 10, 680, 200, 100, kClaimSteps, UIDailyQuest::kMilestoneCount, 210, 0),
    screenkit::Each("PanelDailyTask/BtnClaimStep{}/Icon", -60, 0, 55, 55, kClaimSteps),
    screenkit::Each("PanelDailyTask/BtnClaimStep{}/TxtReward", 30, 0, 130, 60, kClaimSteps),
    screenkit::Rows("PanelDailyTask/Quest{}", 0, 550, 1000, 115, UIDailyQuest::kQuests, 125, 1),
    // A quest's name takes up to two lines over its progress bar.
    screenkit::Rows("PanelDailyTask/Quest{}/TxtName", -210, 12, 560, 84, UIDailyQuest::kQuests, 0, 1),
    screenkit::Rows("PanelDailyTask/Quest{}/Progress", -270, -44, 440, 20, UIDailyQuest::kQuests, 0, 1),
    screenkit::Rows("PanelDailyTask/Quest{}/TxtProgress", 55, -44, 190, 40, UIDailyQuest::kQuests, 0, 1),
    // What a quest pays, between its bar and its button.
    screenkit::Rows("PanelDailyTask/Quest{}/Reward", 205, 0, 80, 50, UIDailyQuest::kQuests, 0, 1),
    screenkit::Rows("PanelDailyTask/Quest{}/Reward/Icon", -62, 0, 40, 40, UIDailyQuest::kQuests, 0, 1),
    screenkit::Rows("PanelDailyTask/Quest{}/BtnClaim", 370, 0, 240, 100, UIDailyQuest::kQuests, 0, 1),
    screenkit::Rows("PanelDailyTask/Quest{}/BtnClaim/TxtClaim", 0, 0, 220, 60, UIDailyQuest::kQuests, 0, 1),
    // The video rewards keep clear of the last quest's row (which reaches down to -132).
    {"PanelDailyTask/TxtVideoWatched", -310, -215, 400, 60},
    {"PanelDailyTask/ProgressVideo", -310, -285, 380, 24},
    screenkit::Grid("PanelDailyTask/BtnClaimVideo{}", 10, -250, 200, 170, UIDailyQuest::kMilestoneCount,
                    UIDailyQuest::kMilestoneCount, 210, 0),
    screenkit::Rows("PanelDailyTask/BtnClaimVideo{}/WatchNow", 0, 50, 190, 40, UIDailyQuest::kMilestoneCount),
    screenkit::Rows("PanelDailyTask/BtnClaimVideo{}/TxtNumber", 0, 0, 190, 40, UIDailyQuest::kMilestoneCount),
    screenkit::Rows("PanelDailyTask/BtnClaimVideo{}/Icon", -65, -50, 40, 40, UIDailyQuest::kMilestoneCount),
    screenkit::Rows("PanelDailyTask/BtnClaimVideo{}/TxtReward", 20, -50, 140, 40, UIDailyQuest::kMilestoneCount),
    // The gold tasks: today's sum over its bar, each mode's counter under its name, and each
    // step's pay over its claim.
    {"PanelDailyTask/DailyTask", 0, -560, 1000, 300},
    {"PanelDailyTask/DailyTask/TxtTotal", 0, 128, 900, 40},
    {"PanelDailyTask/DailyTask/ViewAll", 0, 100, 900, 16},
    screenkit::Grid("PanelDailyTask/DailyTask/Mode{}", -375, 68, 230, 34, kModeCount, kModeCount, 250, 0),
    {"PanelDailyTask/DailyTask/ViewCampaign", -375, 44, 200, 12},
    {"PanelDailyTask/DailyTask/ViewBoss", -125, 44, 200, 12},
    {"PanelDailyTask/DailyTask/ViewEndless", 125, 44, 200, 12},
    {"PanelDailyTask/DailyTask/ViewPVP", 375, 44, 200, 12},
    screenkit::Each("PanelDailyTask/DailyTask/Gold{}", -395, 8, 80, 36, kGoldSteps, DailyTaskManager::kSteps, 250, 0),
    screenkit::Each("PanelDailyTask/DailyTask/Gold{}/Icon", -58, 0, 32, 32, kGoldSteps),
    screenkit::Each("PanelDailyTask/DailyTask/Crystal{}", -290, 8, 60, 36, kGoldSteps, DailyTaskManager::kSteps, 250, 0),
    screenkit::Each("PanelDailyTask/DailyTask/Crystal{}/Icon", -40, 0, 32, 32, kGoldSteps),
    screenkit::Each("PanelDailyTask/DailyTask/Btn{}", -375, -70, 230, 110, kGoldSteps, DailyTaskManager::kSteps, 250,
                    0),
    screenkit::Each("PanelDailyTask/DailyTask/Btn{}/TxtClaim", 0, 0, 210, 60, kGoldSteps),
    // The achievements' window starts below the tabs, so its first row is never under them.
    {"PanelAchievement", 0, -140, 1040, 1420},
    {"PanelAchievement/List", 0, -1250, 1000, 3920},
    screenkit::Rows("PanelAchievement/List/Achivement{}", 0, 1890, 1000, 130, AchivermentManager::kGoals, 140),
};

// One achievement's row: its title over its progress bar with the count of the goal beside it,
// the crystals it pays (their icon before the amount) and the claim at the right.
constexpr screenkit::Spot kAchievementRowLayout[] = {
    {"Title", -245, 30, 490, 72},
    {"Percent", -245, -30, 490, 26},
    {"TxtCurrent", 150, -30, 280, 45},
    {"TxtMax", 228, -30, 150, 45},
    {"TxtCrystal", 175, 30, 170, 55},
    {"TxtCrystal/Icon", -115, 0, 50, 50},
    {"BtnGet", 400, 0, 180, 100},
    {"Done", 400, 0, 180, 100},
};

}  // namespace

// Works from the outside in: the root with its canvas and tabs, the daily panel with its quests,
// videos and gold tasks, then the achievement panel, and the layout and tab labels last. The flag
// picks the scene name and the tab that Start opens; the tree itself is the same for both.
void UIQuest::BuildScene(bool achievements) {
    auto* root = engine::GameObject::Create(achievements ? scene_names::kAchivement : scene_names::kDailyTask);
    VASKPlugins::AddScreenCanvas(*root, 0);
    auto* quest = root->AddComponent<UIQuest>();
    quest->openOnAchievements = achievements;
    // The buttons' lambdas capture this Ref and test it before each call, so a click that arrives
    // after the screen is gone does nothing. The panels below do the same with dq, tv and lc.
    engine::Ref<UIQuest> self(quest);
    quest->btnDailyTask = AddButton(*root, "BtnDailyTask", [self] { if (self) self->ClickDailyTask(); });
    quest->btnAchievement = AddButton(*root, "BtnAchievement", [self] { if (self) self->ClickAchievement(); });
    quest->btnClose = AddButton(*root, "BtnClose", [self] { if (self) self->ClickClose(); });
    // The badges are children of the tab buttons, so they move with them and the layout finds them
    // as "BtnDailyTask/Noti" and "BtnAchievement/Noti".
    quest->notiDailyQuest = AddUiChild(*quest->btnDailyTask->gameObject(), "Noti");
    quest->notiAchievement = AddUiChild(*quest->btnAchievement->gameObject(), "Noti");

    auto* daily = AddUiChild(*root, "PanelDailyTask", {800, 1400});
    quest->panelDailyTask = daily;
    auto* panel = daily->AddComponent<UIDailyQuest>();
    engine::Ref<UIDailyQuest> dq(panel);
    for (int i = 0; i < UIDailyQuest::kQuests; ++i) {
        // Quests are numbered from 1 in their object names and in ClickClaimItemQuest, but from 0
        // in listQuest: the first row is "Quest1" and sits in slot 0. The layout's Rows entries
        // for the quests also start at 1.
        auto* row = AddUiChild(*daily, "Quest" + std::to_string(i + 1));
        QuestItem& item = panel->listQuest[static_cast<size_t>(i)];
        item.txtNameQuest = AddText(*row, "TxtName");
        item.txtNameQuest->SetFontSize(30);
        item.btnClaim = AddButton(*row, "BtnClaim", [dq, i] { if (dq) dq->ClickClaimItemQuest(i + 1); });
        item.txtClaim = AddText(*item.btnClaim->gameObject(), "TxtClaim");
        item.imgProgress = AddImage(*row, "Progress");
        item.txtProgress = AddText(*row, "TxtProgress");
        item.txtProgress->SetFontSize(26);
        item.txtProgress->SetAlignment(engine::TextAnchor::MiddleLeft);
        screenkit::CentreText(item.txtClaim.get());
        engine::Text* pay = AddText(*row, "Reward");
        // Every quest pays the same amount, so it is written once here and not stored in the item.
        pay->SetText(screenkit::Thousands(UIDailyQuest::kQuestPay));
        pay->SetFontSize(28);
        pay->SetAlignment(engine::TextAnchor::MiddleRight);
        screenkit::AddPicture(*pay->gameObject(), "Icon", "IconGold", {40, 40});
    }
    for (int i = 0; i < UIDailyQuest::kMilestoneCount; ++i) {
        // A step is known by the number of quests it asks for, not by its place. The second button
        // is "BtnClaimStep3", is kept in slot 1 and claims step 3.
        const int step = kClaimSteps[i];
        const size_t s = static_cast<size_t>(i);
        panel->btnClaimStep[s] = AddButton(*daily, "BtnClaimStep" + std::to_string(step),
                                           [dq, step] { if (dq) dq->ClickClaimDailyQuest(step); });
        panel->txtQuestReward[s] = AddText(*panel->btnClaimStep[s]->gameObject(), "TxtReward");
        screenkit::AddPicture(*panel->btnClaimStep[s]->gameObject(), "Icon", "IconGold", {55, 55});
        // The video buttons, unlike the steps, go by their index from 0 in both the name and the
        // click.
        panel->btnClaimVideo[s] = AddButton(*daily, "BtnClaimVideo" + std::to_string(i),
                                            [dq, i] { if (dq) dq->ClickClaimVideo(i); });
        panel->txtWatchNow[s] = AddText(*panel->btnClaimVideo[s]->gameObject(), "WatchNow");
        panel->txtNumberVideo[s] = AddText(*panel->btnClaimVideo[s]->gameObject(), "TxtNumber");
        panel->txtRewardVideo[s] = AddText(*panel->btnClaimVideo[s]->gameObject(), "TxtReward");
        screenkit::AddPicture(*panel->btnClaimVideo[s]->gameObject(), "Icon", "IconCrystal", {40, 40});
    }
    panel->txtQuestComplete = AddText(*daily, "TxtQuestComplete");
    panel->imgProgressVideo = AddImage(*daily, "ProgressVideo");
    panel->txtVideoWatched = AddText(*daily, "TxtVideoWatched");

    // The daily gold tasks sit under the quests.
    auto* tasks = AddUiChild(*daily, "DailyTask", {800, 300});
    auto* view = tasks->AddComponent<DailyTaskView>();
    engine::Ref<DailyTaskView> tv(view);
    // Four bars for the modes in the order of kModeNames, then the one for the day's total, which
    // makes the array one longer than kModeCount.
    static constexpr const char* kViews[5] = {"ViewCampaign", "ViewBoss", "ViewEndless", "ViewPVP", "ViewAll"};
    for (size_t i = 0; i < 5; ++i) {
        view->views[i] = AddImage(*tasks, kViews[i]);
        // A filled image can be drawn in part, from one side to the other, which lets these images
        // serve as progress bars.
        view->views[i]->SetType(engine::Image::Type::Filled);
        view->views[i]->SetFillMethod(engine::Image::FillMethod::Horizontal);
    }
    for (int i = 0; i < DailyTaskManager::kSteps; ++i) {
        const size_t s = static_cast<size_t>(i);
        // ClickStep counts from 1 while the arrays count from 0: the third button is "Btn3000", is
        // kept in slot 2 and calls ClickStep(3).
        view->buttons[s] = AddButton(*tasks, "Btn" + std::to_string(kGoldSteps[i]), [tv, i] {
            if (tv) tv->ClickStep(i + 1);
        });
        view->txtClaim[s] = AddText(*view->buttons[s]->gameObject(), "TxtClaim");
        screenkit::CentreText(view->txtClaim[s].get());
        // Makes one amount with its icon, named after the step, and returns the text so the view
        // can keep it. It captures by reference, which holds because it is called only within the
        // same turn of the loop.
        const auto pays = [&](const char* name, const char* sprite) {
            engine::Text* t = AddText(*tasks, name + std::to_string(kGoldSteps[i]));
            t->SetFontSize(26);
            t->SetAlignment(engine::TextAnchor::MiddleRight);
            screenkit::AddPicture(*t->gameObject(), "Icon", sprite, {32, 32});
            return t;
        };
        view->txtGold[s] = pays("Gold", "IconGold");
        view->txtCrystal[s] = pays("Crystal", "IconCrystal");
    }
    view->txtTotal = AddText(*tasks, "TxtTotal");
    view->txtTotal->SetFontSize(28);
    screenkit::CentreText(view->txtTotal.get());
    for (int m = 0; m < kModeCount; ++m)
        screenkit::AddCaption(*tasks, "Mode" + std::to_string(m), kModeNames[m], {230, 34}, 24);

    auto* achieve = AddUiChild(*root, "PanelAchievement", {800, 1400});
    quest->panelAchievement = achieve;
    // Hidden before the controller is added and before its rows exist, so the list is first drawn
    // when the tab is opened, with all its texts and buttons in place.
    achieve->SetActive(false);
    auto* list = achieve->AddComponent<AchivementController>();
    engine::Ref<AchivementController> lc(list);
    // The goals scroll inside the panel.
    auto* scroll = achieve->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    // Cuts off the rows that lie outside the panel; without it the long list would be drawn over
    // the tabs and the rest of the screen.
    achieve->AddComponent<engine::RectMask2D>();
    // All rows hang under one object that the scroll view moves. Its height in the layout, 3920,
    // is 28 rows at a pitch of 140. Its centre at -1250 puts the top edge at -1250 + 1960 = 710,
    // which is the top of the 1420 high panel, so the list starts at its first row.
    auto* rows = AddUiChild(*achieve, "List");
    scroll->SetContent(engine::RectTransform::Of(rows));
    for (int n = 0; n < AchivermentManager::kGoals; ++n) {
        auto* row = AddUiChild(*rows, "Achivement" + std::to_string(n));
        AchivementModel& m = list->listAchivement[static_cast<size_t>(n)];
        m.title = AddText(*row, "Title");
        m.txtCrystal = AddText(*row, "TxtCrystal");
        m.txtCurrent = AddText(*row, "TxtCurrent");
        m.txtMax = AddText(*row, "TxtMax");
        m.percent = AddImage(*row, "Percent");
        m.imgDone = AddUiChild(*row, "Done");
        // Goals count from 0 throughout, so the index goes to ClickGetButton unchanged.
        m.btnGet = AddButton(*row, "BtnGet", [lc, n] { if (lc) lc->ClickGetButton(n); });
        m.title->SetFontSize(26);
        for (engine::Text* t : {m.txtCrystal.get(), m.txtCurrent.get(), m.txtMax.get()}) t->SetFontSize(30);
        m.txtCurrent->SetAlignment(engine::TextAnchor::MiddleLeft);
        m.txtCrystal->SetAlignment(engine::TextAnchor::MiddleLeft);
        screenkit::AddPicture(*m.txtCrystal->gameObject(), "Icon", "IconCrystal", {50, 50});
        screenkit::AddCaption(*m.btnGet->gameObject(), "Label", "btn_claim", {170, 90}, 32);
        screenkit::AddCaption(*m.imgDone, "Label", "btn_done", {170, 90}, 32);
        // The row's table names parts relative to the row, so it is applied to each row in turn;
        // the row's own place in the list comes from kQuestLayout.
        screenkit::LayOut(*row, kAchievementRowLayout);
    }
    // The video rewards' three lines fit their button.
    for (size_t i = 0; i < 3; ++i)
        for (engine::Text* t : {panel->txtWatchNow[i].get(), panel->txtNumberVideo[i].get(), panel->txtRewardVideo[i].get()}) {
            t->SetFontSize(24);
            t->SetAlignment(engine::TextAnchor::MiddleCenter);
        }
    // The entries are paths such as "PanelDailyTask/Quest1/BtnClaim", so this comes after the
    // whole tree has been built.
    screenkit::LayOut(*root, kQuestLayout);
    screenkit::AddLabel("txt_quest_daily", *root, "BtnDailyTask");
    screenkit::AddLabel("title_achievement", *root, "BtnAchievement");
}
