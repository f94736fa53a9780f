// Claims on the quest screen and the daily gift pay once: a double press, and a restart between
// the claim and the next visit, pay nothing more; the gift calendar's day 28 and VIP extras.
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/TouchRouter.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ImageChange.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HomeController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/LoadDataJson.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/LiveOpsTest.h"
#include "liveops/UIDailyGiftNew.h"
#include "liveops/UIDailyQuest.h"
#include "liveops/UIQuest.h"
#include "liveops/UIRewardAll.h"
#include "competitions/PVPPointCalculator.h"
#include "pvp/UIMultiplayer.h"
#include "round/actions/ButtonActions.h"
#include "support/UiDriver.h"

namespace {

using testsupport::Click;

class QuestScreen : public LiveOpsTest {
protected:
    void OpenScreen() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("DailyTask"));
        StepFrames(2);
        ASSERT_NE(UIDailyQuest::instance.get(), nullptr);
    }
    // Today's set with slot 1 done and open to claim.
    void OneQuestDone() {
        for (int k = 1; k <= 6; ++k) engine::Prefs::SetInt(stored_keys::PREF_ITEM_QUEST_ID + std::to_string(k), k * 7 - 6);
        engine::Prefs::SetInt(stored_keys::PREF_CLAIM_ITEM_QUEST + std::string("1"), 1);
        DailyQuestManager::GetCurrentValue();
    }
};

TEST_F(QuestScreen, AQuestAndItsMilestonePayOnceAcrossDoublePressesAndARestart) {
    SetGold(0);
    ItemManager::daily_quest_reward = "1000,1,11";
    OneQuestDone();
    OpenScreen();
    UIDailyQuest& panel = *UIDailyQuest::instance.get();
    EXPECT_TRUE(DailyQuestManager::GetNotifiCation());
    EXPECT_TRUE(Click(panel.listQuest[0].btnClaim.get()));
    panel.ClickClaimItemQuest(1);  // a second press reaching the handler
    EXPECT_EQ(Gold(), UIDailyQuest::kQuestPay);
    EXPECT_EQ(panel.listQuest[0].txtClaim->text(), "Done");
    ASSERT_NE(UIRewardAll::instance.get(), nullptr);
    EXPECT_EQ(UIRewardAll::instance->shownValues, std::vector<int>{UIDailyQuest::kQuestPay});

    // Milestone 1 now: 1000 gold, once.
    EXPECT_TRUE(Click(panel.btnClaimStep[0].get()));
    panel.ClickClaimDailyQuest(1);
    EXPECT_EQ(Gold(), UIDailyQuest::kQuestPay + 1000);
    panel.ClickClaimDailyQuest(3);
    EXPECT_EQ(Gold(), UIDailyQuest::kQuestPay + 1000) << "milestone 3 needs three claimed quests";
    EXPECT_FALSE(DailyQuestManager::GetNotifiCation());

    // A restart: the statics start afresh, the stored states stay.
    DailyQuestManager::ResetStatics();
    DailyQuestManager::GetCurrentValue();
    OpenScreen();
    UIDailyQuest::instance->ClickClaimItemQuest(1);
    UIDailyQuest::instance->ClickClaimDailyQuest(1);
    EXPECT_EQ(Gold(), UIDailyQuest::kQuestPay + 1000);
}

// The milestone codes: above 99 gold, 11..20 chests, 10 or less crystals, 21..99 nothing;
// doubled from VIP 10.
TEST_F(QuestScreen, MilestoneRewardCodesAndTheVipDouble) {
    struct Case {
        const char* name;
        int vip;
        std::array<int, 3> values;
    };
    for (const Case& c : {Case{"no VIP", 0, {1000, 1, 11}}, Case{"VIP 10", 10, {2000, 2, 12}}}) {
        SCOPED_TRACE(c.name);
        DecodeData::Set(GAMESTATE::VIP, c.vip);
        ItemManager::daily_quest_reward = "1000,1,11";
        OpenScreen();
        EXPECT_EQ(UIDailyQuest::instance->valueRewardQuest, c.values);
    }
    const int gold = Gold(), crystals = Crystals(), chests = ItemManager::GetNormalChest();
    UIDailyQuest::GetReward(50, false);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Crystals(), crystals);
    UIDailyQuest::GetReward(13, false);
    EXPECT_EQ(ItemManager::GetNormalChest(), chests + 3);
}

TEST_F(QuestScreen, VideoStagesFollowThePlayDay) {
    struct Case {
        int playDay;
        std::array<int, 3> need;
    };
    for (const Case& c : {Case{1, {1, 4, 8}}, Case{3, {2, 6, 10}}, Case{5, {1, 5, 10}}}) {
        engine::Prefs::SetInt(stored_keys::DAY_TOTAL_PLAY, c.playDay);
        for (int s = 0; s < 3; ++s) EXPECT_EQ(UIDailyQuest::VideosNeeded(s), c.need[static_cast<size_t>(s)]) << c.playDay;
    }
    // Five videos on play day 5: stage 1 pays once.
    ItemManager::daily_video_reward = "1000,2000,1";
    for (int i = 0; i < 5; ++i) ItemManager::SetDailyVideoWatched(1);
    SetGold(0);
    OpenScreen();
    UIDailyQuest::instance->ClickClaimVideo(1);
    UIDailyQuest::instance->ClickClaimVideo(1);
    EXPECT_EQ(Gold(), 2000);
}

// A quest screen reached before the home screen gave out the day's quests gives them out itself,
// once: six named rows, the same set on the next visit. The social rows' pages go to the
// device's browser.
TEST_F(QuestScreen, AScreenReachedFirstGivesOutTheDaysSetOnceAndSocialRowsOpenTheirPages) {
    OpenScreen();
    std::array<int, 6> set{};
    for (int slot = 1; slot <= 6; ++slot) {
        set[static_cast<size_t>(slot - 1)] = DailyQuestManager::QuestId(slot);
        EXPECT_NE(DailyQuestManager::QuestId(slot), 0) << slot;
        EXPECT_FALSE(UIDailyQuest::instance->listQuest[static_cast<size_t>(slot - 1)].txtNameQuest->text().empty()) << slot;
    }
    OpenScreen();
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(DailyQuestManager::QuestId(slot), set[static_cast<size_t>(slot - 1)]);

    struct Page {
        int go;
        std::string url;
    };
    for (const Page& p : {Page{7, ButtonActions::kSocialPage}, Page{17, ButtonActions::kStorePage},
                          Page{18, UIService::kVideoChannelPage}, Page{21, UIService::kMicroblogPage}}) {
        ButtonActions::lastOpenedUrl.clear();
        UIDailyQuest::instance->GoToScene(p.go);
        EXPECT_EQ(ButtonActions::lastOpenedUrl, p.url) << p.go;
    }
}

// The PvP task's "go" reaches the PvP hub (its scene is spelt another way than the hub's own
// buttons spell it), not an empty screen.
TEST_F(QuestScreen, ThePvPTaskLeadsToThePvPHub) {
    OpenScreen();
    UIDailyQuest::instance->GoToScene(4);
    StepSeconds(3.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "EndlessChose");
    EXPECT_FALSE(engine::FindObjectsOfType<UIMultiplayer>().empty());
}

// The quest screen has its way out: its close button and the back key lead home.
TEST_F(QuestScreen, CloseAndBackLeadHome) {
    OpenScreen();
    EXPECT_TRUE(Click(UIQuest::instance->btnClose.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
}

// Each quest row says how far it is against what it needs (full once it can be claimed, whole
// minutes for the play-time quest) and the gold it pays; the gold tasks say today's sum and what
// each step pays.
TEST_F(QuestScreen, EachRowSaysHowFarItIsAndWhatItPays) {
    Localization::LocalizationManager::Instance()->ReloadLanguageData();
    OneQuestDone();  // slot 1 waits to be claimed
    engine::Prefs::SetInt(stored_keys::PREF_ITEM_QUEST_ID + std::string("5"), DailyQuestManager::kPlayTimeQuest);
    engine::Prefs::SetInt(stored_keys::PREF_ITEM_QUEST_PROGRESS + std::string("2"), 1);
    engine::Prefs::SetInt(stored_keys::PREF_ITEM_QUEST_PROGRESS + std::string("5"), 150);  // two and a half minutes
    DailyQuestManager::GetCurrentValue();
    OpenScreen();
    // Rounds end while the screen is up: a campaign round's gold (capped at 1,000) and a boss round's.
    DailyTaskManager::UpdateData(1500, 0, 250, 0);
    testsupport::FindUi<DailyTaskView>(UIQuest::instance->gameObject(), "PanelDailyTask/DailyTask")->Refresh();
    const auto need = [](int slot) { return LoadDataJson::Quest(DailyQuestManager::QuestId(slot))->require; };
    struct Case {
        int slot;
        std::string shown;
    };
    const Case cases[] = {
        {1, screenkit::Thousands(need(1)) + " / " + screenkit::Thousands(need(1))},
        {2, "1 / " + screenkit::Thousands(need(2))},
        {3, "0 / " + screenkit::Thousands(need(3))},
        {5, "2 / " + screenkit::Thousands(need(5))},
    };
    engine::GameObject* screen = UIQuest::instance->gameObject();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const QuestItem& row = UIDailyQuest::instance->listQuest[static_cast<size_t>(c.slot - 1)];
        EXPECT_EQ(row.txtProgress->text(), c.shown);
        const std::string path = "PanelDailyTask/Quest" + std::to_string(c.slot) + "/Reward";
        EXPECT_EQ(testsupport::FindUi<engine::Text>(screen, path)->text(), "500");
    }
    const auto text = [screen](const char* path) { return testsupport::FindUi<engine::Text>(screen, path)->text(); };
    EXPECT_EQ(text("PanelDailyTask/DailyTask/TxtTotal"), "Gold from rounds today: 1,250 / 4,000");
    EXPECT_EQ(text("PanelDailyTask/DailyTask/Gold1000"), "500");
    EXPECT_EQ(text("PanelDailyTask/DailyTask/Gold4000"), "3,000");
    EXPECT_EQ(text("PanelDailyTask/DailyTask/Crystal4000"), "1");
    EXPECT_FALSE(testsupport::FindUi<engine::Text>(screen, "PanelDailyTask/DailyTask/Crystal1000")->gameObject()->activeSelf());
}

// Achievements fill from the counters; a tier pays its crystals once (+1 from VIP 6).
TEST_F(QuestScreen, AnAchievementTierPaysOnce) {
    AchivermentManager::coutChickenKill = 600;  // goal 9's first target is 500
    ItemManager::vip = 6;
    ASSERT_TRUE(AchivermentManager::IsClaimable(9));
    const int crystals = Crystals();
    EXPECT_EQ(AchivermentManager::ClaimTier(9), AchivermentManager::Tiers()[54].crystal + 1);
    EXPECT_EQ(AchivermentManager::ClaimTier(9), 0) << "600 does not reach the second tier";
    EXPECT_EQ(Crystals(), crystals + AchivermentManager::Tiers()[54].crystal + 1);
    EXPECT_EQ(AchivermentManager::TiersClaimed(9), 1);
    EXPECT_EQ(AchivermentManager::Tiers().size(), 168u);
}

// The league goal counts the league of the stored points from start-up on: the manager's own
// load recounts it (a stored count of another league is not taken), and its tiers pay.
TEST_F(QuestScreen, TheLeagueGoalCountsTheStoredPointsLeagueFromStartUp) {
    const int points = PVPPointCalculator::PointDatas[4];
    ASSERT_EQ(PVPPointCalculator::GetLevelPvP(points), 4);
    DecodeData::Set(GAMESTATE::PVP_POINT, points);
    engine::Prefs::SetInt(stored_keys::GET_PVP_RANK_LEVEL, 9);
    // The start-up manager loads on its first frame.
    AchivermentManager* manager = AchivermentManager::Instance();
    StepFrames(2);
    ASSERT_TRUE(manager->loaded());
    EXPECT_EQ(AchivermentManager::DataPerform()[24], 4);
    // Tiers of 1 and 3 leagues are reached, the third (5) is not.
    EXPECT_GT(AchivermentManager::ClaimTier(24), 0);
    EXPECT_GT(AchivermentManager::ClaimTier(24), 0);
    EXPECT_EQ(AchivermentManager::ClaimTier(24), 0);
    EXPECT_EQ(AchivermentManager::TiersClaimed(24), 2);
}

// The achievements are more than their panel holds: the list scrolls inside it, and only the goals
// inside the panel's window take a touch.
TEST_F(QuestScreen, TheAchievementListScrollsItsLastGoalIntoReach) {
    OpenScreen();
    ASSERT_TRUE(Click(UIQuest::instance->btnAchievement.get()));
    StepFrames(1);
    engine::GameObject* screen = UIQuest::instance->gameObject();
    auto* scroll = testsupport::FindUi<engine::ScrollRect>(screen, "PanelAchievement");
    const std::string last = "PanelAchievement/List/Achivement" + std::to_string(AchivermentManager::kGoals - 1) + "/BtnGet";
    engine::GameObject* first = testsupport::FindButton(screen, "PanelAchievement/List/Achivement0/BtnGet")->gameObject();
    engine::GameObject* end = testsupport::FindButton(screen, last)->gameObject();
    // Where a touch finds the button now: its middle when it is inside the window, else nowhere.
    const auto reachable = [](engine::GameObject* button) {
        engine::FrameDrawer drawer;
        for (const auto& t : drawer.Touchables()) {
            if (t.object != button) continue;
            const engine::Vector2 middle{t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f};
            return drawer.ElementAt(middle) == button;
        }
        return false;
    };
    EXPECT_TRUE(reachable(first));
    EXPECT_FALSE(reachable(end)) << "the last goal starts below the window";
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 4.0f}, 20, true));
    StepFrames(30);
    EXPECT_TRUE(reachable(end));
    EXPECT_FALSE(reachable(first)) << "the first goal has scrolled out of the window";
}

// A person's finger on the achievements, as the window routes it: a drag that starts on a goal's
// words (which take no touch of their own) scrolls the list, and a goal far below the first
// screen is then claimed with a tap.
TEST_F(QuestScreen, AFingerDragsTheAchievementsAndClaimsAGoalFarDownTheList) {
    constexpr int kGoal = 26;  // the clan donations, near the end of the list
    AchivermentManager::donateToClan = 1000000;
    OpenScreen();
    ASSERT_TRUE(Click(UIQuest::instance->btnAchievement.get()));
    StepFrames(1);
    ASSERT_TRUE(AchivermentManager::IsClaimable(kGoal));
    engine::TouchRouter::Enable();
    struct RouterOff {
        ~RouterOff() { engine::TouchRouter::Disable(); }
    } routerOff;
    engine::GameObject* screen = UIQuest::instance->gameObject();
    const std::string row = "PanelAchievement/List/Achivement" + std::to_string(kGoal);
    engine::GameObject* claim = testsupport::FindButton(screen, row + "/BtnGet")->gameObject();
    const auto touchPoint = [](engine::GameObject* part) -> std::optional<engine::Vector2> {
        engine::FrameDrawer drawer;
        for (const auto& t : drawer.Touchables()) {
            if (t.object != part) continue;
            const engine::Vector2 middle{t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f};
            if (drawer.ElementAt(middle) == part) return middle;
        }
        return std::nullopt;
    };
    const auto finger = [this](engine::Vector2 from, engine::Vector2 to, int moves) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, from);
        StepFrames(1);
        for (int i = 1; i <= moves; ++i) {
            engine::Input::InjectTouch(0, engine::TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / moves));
            StepFrames(1);
        }
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, to);
        StepFrames(1);
    };
    ASSERT_FALSE(touchPoint(claim)) << "the goal starts below the panel";

    // The finger goes down on the second goal's title, where only words are drawn.
    engine::GameObject* bar = testsupport::FindUi<engine::Image>(screen, "PanelAchievement/List/Achivement1/Percent")->gameObject();
    const std::optional<engine::Vector2> barMiddle = touchPoint(bar);
    ASSERT_TRUE(barMiddle);
    const float unit = static_cast<float>(engine::Screen::height()) / screenkit::kReferenceHeight;
    const engine::Vector2 onWords = *barMiddle + engine::Vector2{0, 60.0f * unit};
    ASSERT_EQ(engine::TouchRouter::ElementAt(onWords), nullptr) << "the words take no touch";
    const float span = static_cast<float>(engine::Screen::height()) * 0.6f;
    std::optional<engine::Vector2> reached;
    for (int drag = 0; drag < 8 && !(reached = touchPoint(claim)); ++drag) {
        finger(onWords, onWords + engine::Vector2{0, span}, 12);
        StepSeconds(1.0f);
    }
    ASSERT_TRUE(reached) << "the drags never brought goal " << kGoal << " into the panel";

    const int crystals = Crystals();
    finger(*reached, *reached, 0);
    EXPECT_GT(Crystals(), crystals) << "a tap on the goal's claim pays it";
    EXPECT_EQ(AchivermentManager::TiersClaimed(kGoal), 1);
}

class DailyGift : public LiveOpsTest {
protected:
    // A fresh install owning `owned` (encoded keys set to 1) at VIP level `vip`.
    void FreshProfile(const std::vector<const char*>& owned, int vip) {
        HomeScreenTest::TearDown();
        SetUp();
        for (const char* key : owned) DecodeData::Set(key, 1);
        ItemManager::vip = vip;
    }
    // Opens today's tile of gift day `day` for claiming and claims it.
    UIDailyGiftNew* ClaimDay(int day) {
        OpenHome();
        HomeController::dayReturn = day;
        UIDailyGiftNew* gift = UIDailyGiftNew::Instance();
        gift->Show(day, false);
        StepSeconds(0.5f);
        EXPECT_FALSE(gift->viewHint->activeInHierarchy()) << "claiming shows its claim, not the viewing hint";
        EXPECT_TRUE(Click(gift->listDayBg[static_cast<size_t>(day - 1)].get()));
        gift->ClickGetDailyGift(day - 1);  // a second press pays nothing more
        return gift;
    }
};

TEST_F(DailyGift, DaysPayWithTheirVipExtrasAndShowOnlyTheDaysGift) {
    struct Case {
        const char* name;
        int vip, day;
        int gold, normalChests, epicChests, crystals, tickets, spins;
        int shownKind, shownValue;
    };
    const Case cases[] = {
        {"VIP 9, day 24: doubled, and every extra", 9, 24, 11000, 1, 1, 1, 1, 1, reward_kind::GOLD, 10000},
        {"VIP 8, day 24: not doubled", 8, 24, 6000, 1, 1, 1, 1, 1, reward_kind::GOLD, 5000},
        {"no VIP, day 22: two normal chests", 0, 22, 0, 2, 0, 0, 0, 0, reward_kind::NORMAL_CHEST, 2},
        {"no VIP, day 27: two epic chests", 0, 27, 0, 0, 2, 0, 0, 0, reward_kind::EPIC_CHEST, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HomeScreenTest::TearDown();
        SetUp();
        ItemManager::vip = c.vip;
        SetGold(0);
        UIDailyGiftNew* gift = ClaimDay(c.day);
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(ItemManager::GetNormalChest(), c.normalChests);
        EXPECT_EQ(ItemManager::GetEpicChest(), c.epicChests);
        EXPECT_EQ(Crystals(), c.crystals);
        EXPECT_EQ(ItemManager::GetTicketMiniship(), c.tickets);
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::NUM_SPIN, 0), c.spins);
        UIRewardAll* popup = UIRewardAll::instance.get();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->shownKinds, std::vector<int>{c.shownKind});
        EXPECT_EQ(popup->shownValues, std::vector<int>{c.shownValue});
        // Claiming the reward closes the calendar (the back key does the same).
        StepSeconds(1.5f);
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepSeconds(1.0f);
        EXPECT_EQ(UIDailyGiftNew::Current(), nullptr) << "the reward's claim ends the flow";
        (void)gift;
    }
}

TEST_F(DailyGift, Day28GivesTheFirstMissingItemElseCrystals) {
    struct Case {
        const char* name;
        std::vector<const char*> owned;
        int vip;
        const char* granted;  // encoded key set, or nullptr for crystals
        int crystals;
    };
    
    const Case cases[] = {
        {"nothing owned: the skin", {}, 0, "SkinDC11", 0},
        {"skin and slow-enemy card: the slow-bullet card", {"SkinDC11", stored_keys::CARD_SLOW_ENEMY}, 0,
         stored_keys::CARD_SLOW_BULLET, 0},
        {"another skin of ship 1 does not count: the skin", {"SkinDC12"}, 0, "SkinDC11", 0},
        {"all four: ten crystals", {"SkinDC11", stored_keys::CARD_SLOW_ENEMY, stored_keys::CARD_SLOW_BULLET, stored_keys::CARD_BOMB_DAME}, 0, nullptr, 10},
        {"all four from VIP 9: twenty", {"SkinDC11", stored_keys::CARD_SLOW_ENEMY, stored_keys::CARD_SLOW_BULLET, stored_keys::CARD_BOMB_DAME}, 9, nullptr, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshProfile(c.owned, c.vip);
        ClaimDay(28);
        if (c.granted) {
            EXPECT_EQ(DecodeData::Get(c.granted, 0), 1);
        }
        EXPECT_EQ(Crystals(), c.crystals + (c.vip >= 4 ? 1 : 0));
        StepSeconds(3.5f);
        EXPECT_EQ(UIDailyGiftNew::Current(), nullptr) << "day 28 closes by itself";
    }
}

TEST_F(DailyGift, TilesMarkTodayTheClaimedDaysTheVipExtrasAndWhatDay28Gives) {
    struct Case {
        const char* name;
        int vip;
        std::vector<const char*> owned;
        std::vector<bool> markers;  // ContentV1, V2, V4, V7, V8, V9
        size_t day28;               // the preview shown (and, on day 28, the panel's reward)
    };
    const Case cases[] = {
        {"no VIP, nothing owned", 0, {}, {false, false, false, false, false, false}, 0},
        {"VIP 2, the skin owned", 2, {"SkinDC11"}, {true, true, false, false, false, false}, 1},
        {"VIP 9, skin and two cards", 9, {"SkinDC11", stored_keys::CARD_SLOW_ENEMY, stored_keys::CARD_SLOW_BULLET},
         {true, true, true, true, true, true}, 3},
        {"VIP 4, all four owned", 4, {"SkinDC11", stored_keys::CARD_SLOW_ENEMY, stored_keys::CARD_SLOW_BULLET,
                                      stored_keys::CARD_BOMB_DAME}, {true, true, true, false, false, false}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshProfile(c.owned, c.vip);
        OpenHome();
        HomeController::dayReturn = 5;
        UIDailyGiftNew* gift = UIDailyGiftNew::Instance();
        gift->Show(5, false);
        StepSeconds(0.5f);
        const std::vector<bool> markers{gift->contentV1->activeSelf(), gift->contentV2->activeSelf(),
                                        gift->contentV4->activeSelf(), gift->contentV7->activeSelf(),
                                        gift->contentV8->activeSelf(), gift->contentV9[26]->activeSelf()};
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(gift->vipObj->activeSelf(), c.vip > 0);
        if (c.vip > 0) {
            EXPECT_EQ(gift->showVip->tmp->spriteName(), "VipTitle" + std::to_string(c.vip));
        }
        for (size_t i = 0; i < gift->day28Previews.size(); ++i) {
            EXPECT_EQ(gift->day28Previews[i]->activeSelf(), i == c.day28) << "preview " << i;
        }
        // Today's tile plays its animation; the tiles before it are claimed; none after can be tapped.
        for (int i = 0; i < UIDailyGiftNew::kDays; ++i) {
            const size_t t = static_cast<size_t>(i);
            EXPECT_EQ(gift->listGlow[t]->activeSelf(), i == 4) << "tile " << i;
            EXPECT_EQ(gift->listBgBlack[t]->activeSelf(), i < 4) << "tile " << i;
            EXPECT_EQ(gift->listDayBg[t]->interactable(), i == 4) << "tile " << i;
        }
        // A VIP level reached while the calendar is open shows on its badge.
        ItemManager::vip = c.vip + 1;
        StepFrames(1);
        EXPECT_EQ(gift->showVip->tmp->spriteName(), "VipTitle" + std::to_string(c.vip + 1));
        ItemManager::vip = c.vip;
        ASSERT_TRUE(Click(gift->listDayBg[4].get()));
        EXPECT_FALSE(gift->listGlow[4]->activeSelf());
        EXPECT_EQ(gift->listDayBg[4]->gameObject()->GetComponent<engine::Image>()->spriteName(),
                  UIDailyGiftNew::kSprReceived);
    }
    // Day 28's panel shows the reward object of what it gave, or the crystal icon.
    for (const Case& c : {cases[1], cases[3]}) {
        SCOPED_TRACE(c.name);
        FreshProfile(c.owned, 0);
        UIDailyGiftNew* gift = ClaimDay(28);
        StepFrames(1);
        EXPECT_TRUE(gift->panelReward->activeSelf());
        for (size_t i = 0; i < gift->day28Rewards.size(); ++i) {
            EXPECT_EQ(gift->day28Rewards[i]->activeSelf(), i == c.day28) << "reward " << i;
        }
        EXPECT_EQ(gift->iconReward->gameObject()->activeSelf(), c.day28 == 4);
    }
}

// The claim button under the calendar pays today's tile, the one whose amount the tile shows,
// once; the viewing calendar has no claim button but its close.
TEST_F(DailyGift, TheClaimButtonPaysTodaysTileOnceAndOnlyWhileClaiming) {
    OpenHome();
    SetGold(0);
    HomeController::dayReturn = 9;
    UIDailyGiftNew* gift = UIDailyGiftNew::Instance();
    gift->Show(9, false);
    StepSeconds(0.5f);
    ASSERT_TRUE(gift->btnClaim->gameObject()->activeInHierarchy());
    EXPECT_FALSE(gift->btnClose->gameObject()->activeInHierarchy());
    auto* amount = testsupport::FindUi<engine::Text>(gift->listDayBg[8]->gameObject(), "Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), "x2,000");
    ASSERT_TRUE(Click(gift->btnClaim.get()));
    EXPECT_EQ(Gold(), 2000);
    EXPECT_FALSE(gift->btnClaim->gameObject()->activeSelf()) << "claimed: the button goes";
    gift->ClickGetDailyGift(8);
    EXPECT_EQ(Gold(), 2000) << "a second claim pays nothing";
    UIRewardAll* popup = UIRewardAll::instance.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->shownValues, std::vector<int>{2000});

    HomeScreenTest::TearDown();
    SetUp();
    OpenHome();
    gift = UIDailyGiftNew::Instance();
    gift->Show(6, true);
    StepSeconds(0.5f);
    EXPECT_FALSE(gift->btnClaim->gameObject()->activeInHierarchy());
    EXPECT_TRUE(gift->btnClose->gameObject()->activeInHierarchy());
    EXPECT_TRUE(gift->viewHint->activeInHierarchy()) << "viewing says how the day's gift comes";
}

TEST_F(DailyGift, TheCalendarOpenedFromTheServicesLightsTheNextGiftAndSaysWhenItComes) {
    Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    Localization::LocalizationManager::Instance();
    struct Case { int dayReturn; int lit; };
    // A new player has had no gift yet: day 1 comes next; after day 28 the cycle starts again.
    const Case cases[] = {{0, 0}, {6, 6}, {28, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dayReturn);
        HomeScreenTest::TearDown();
        SetUp();
        OpenHome();
        HomeController::dayReturn = c.dayReturn;
        ASSERT_TRUE(Click(HomeController::Instance()->btnService.get()));
        StepSeconds(0.5f);
        UIService* services = UIService::Current();
        ASSERT_NE(services, nullptr);
        ASSERT_TRUE(Click(services->btnDailyGift.get()));
        StepSeconds(0.5f);
        UIDailyGiftNew* gift = UIDailyGiftNew::Current();
        ASSERT_NE(gift, nullptr);
        const auto frame = drawn::Frame::Now();
        for (int i = 0; i < UIDailyGiftNew::kDays; ++i) {
            engine::GameObject* glow = gift->listGlow[static_cast<size_t>(i)].get();
            EXPECT_EQ(frame.WidthDrawn(glow) > 0.0f, i == c.lit) << "tile " << i;
        }
        EXPECT_TRUE(frame.ShowsText("From level 3", gift->gameObject())) << "the calendar says when a gift opens by itself";
    }
}

TEST_F(DailyGift, TheViewingCalendarShowsEveryDayUpToTodayClaimedAndNoneToTap) {
    OpenHome();
    UIDailyGiftNew* gift = UIDailyGiftNew::Instance();
    gift->Show(6, true);
    StepSeconds(0.5f);
    for (int i = 0; i < UIDailyGiftNew::kDays; ++i) {
        const size_t t = static_cast<size_t>(i);
        EXPECT_EQ(gift->listBgBlack[t]->activeSelf(), i < 6) << "tile " << i;
        EXPECT_FALSE(gift->listDayBg[t]->interactable()) << "tile " << i;
        EXPECT_EQ(gift->listGlow[t]->activeSelf(), i == 6) << "tile " << i << ": only the next day's gift is lit";
    }
    ASSERT_TRUE(Click(gift->btnClose.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(UIDailyGiftNew::Current(), nullptr);
}

}  // namespace
