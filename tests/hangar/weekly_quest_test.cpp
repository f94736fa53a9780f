// The weekly item quest as the level select and the loadout claim it: what each claim pays and
// when the next quest opens.
#include <gtest/gtest.h>

#include "framework/localization/LocalizationManager.h"

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "hangar/WeeklyQuest.h"
#include "liveops/UIRewardAll.h"
#include "liveops/WeekyQuestManager.h"
#include "framework/StoredKeys.h"
#include "profile/DecodeData.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using testsupport::Click;

class WeeklyQuestTest : public HangarTest {
protected:
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    void SetUp() override {
        HangarTest::SetUp();
        // Unlike a fresh start: the trusted clock is the test's, and no doubled weekly reward.
        ItemManager::trustedNow = [this] { return now; };
        ItemManager::rate_Weeky_X2Reward = 0;
        DecodeData::Set(GAMESTATE::LEVEL, 20);
    }
    // Quest q finished, the week running for three more days, `rest` left of its minimum time.
    void Finished(int q, int vip, TimeSpan rest) {
        engine::Prefs::SetInt("CurrentWeekyQuest", q);
        engine::Prefs::SetInt("CurrentWeek", 2);
        ItemManager::SetItemWeekyQuest(WeekyQuestManager::Quest(q)->target);
        ItemManager::WriteTimestamp("TimeWeekyQuest", now + TimeSpan::FromWholeSeconds(3 * 86400));
        ItemManager::WriteTimestamp("TimeWaittingQuest", now - TimeSpan::FromWholeSeconds(1));
        ItemManager::WriteTimestamp("CountDownWeekyQuest", now + rest);
        engine::Prefs::SetInt("vipUpdate1", 1);  // the VIP level stands as stored
        DecodeData::Set(GAMESTATE::VIP, vip);
        ItemManager::vip = vip;
    }
    engine::Button* LevelSelectClaim() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        auto* screen = UIChooseLevel::instance.get();
        EXPECT_TRUE(screen->rewardQuest->activeSelf()) << "a finished quest shows its reward";
        return screen->btnClaimQuest.get();
    }
    engine::Button* LoadoutClaim() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        EXPECT_TRUE(Click(UIChooseLevel::instance->listLevel[4]->button.get()));
        StepFrames(2);
        auto* p = UICustomItem::Current();
        EXPECT_NE(p, nullptr);
        EXPECT_TRUE(p->questEnable->activeSelf());
        return p ? p->btnClaim.get() : nullptr;
    }
    TimeSpan Stored(const char* key) { return ItemManager::ReadTimestamp(key, now) - now; }
};

TEST_F(WeeklyQuestTest, TheWeeksItemAndTheRewardsCoinOrCrystalAreDrawn) {
    // Quests 11 and 12 pay crystals, the others gold; the item is the week's, or the seasonal
    // one while its event runs. Both the level select's widget and the loadout's panel show them.
    struct Case { int quest; bool event; const char* item; const char* reward; };
    const Case cases[] = {{3, false, "IconQuest2", "IconGold"},
                          {11, false, "IconQuest2", "IconCrystal"},
                          {12, true, "IconQuestEvent", "IconCrystal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quest);
        EngineTest::TearDown();
        SetUp();
        Finished(c.quest, 0, TimeSpan::FromWholeSeconds(60));
        // The seasonal event runs on days 193 to 205 of the device's year (the profile's start,
        // which has not run yet in this fresh world, reads it from the date).
        engine::Clock::SetFixed(*engine::Clock::FromParts(2026, c.event ? 7 : 3, 15, 12), 0);
        ItemManager::isCurrentEvent = c.event;
        LevelSelectClaim();
        auto* screen = UIChooseLevel::instance.get();
        auto frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.ShowsPicture(c.item, screen->questObject.get()));
        EXPECT_TRUE(frame.ShowsPicture(c.reward, screen->rewardQuest.get()));
        EXPECT_FALSE(frame.ShowsPicture(std::string(c.reward) == "IconGold" ? "IconCrystal" : "IconGold", screen->rewardQuest.get()));
        ASSERT_TRUE(Click(screen->listLevel[4]->button.get()));
        StepFrames(2);
        auto* p = UICustomItem::Current();
        ASSERT_NE(p, nullptr);
        engine::GameObject* panel = p->txtValueCoin->transform()->parent()->gameObject();
        frame = drawn::Frame::Now();
        EXPECT_TRUE(frame.ShowsPicture(c.item, panel));
        EXPECT_TRUE(frame.ShowsPicture(c.reward, panel));
    }
}

TEST_F(WeeklyQuestTest, ClaimPaysOnceAndSetsTheNextQuest) {
    using S = TimeSpan;
    struct Case {
        const char* name;
        int quest, vip;
        S rest;          // left of the claimed quest's minimum time
        int nextQuest;
        S waitNext;      // "TimeWaittingQuest" - now after the claim (-1 s: left as it was, open)
        S countDown;     // "CountDownWeekyQuest" - now after the claim
    };
    const S week = S::FromWholeSeconds(3 * 86400);
    const S open = S::FromWholeSeconds(-1);
    const Case cases[] = {
        {"late claim: the next quest opens with its own minimum time", 1, 0, S::FromWholeSeconds(-100), 2, open,
         S::FromWholeSeconds(600)},
        {"early claim: the next quest waits out the rest", 3, 0, S::FromWholeSeconds(500), 4, S::FromWholeSeconds(500),
         S::FromWholeSeconds(500)},
        {"VIP 12 never waits", 3, 12, S::FromWholeSeconds(500), 4, open, S{}},
        {"quest 11 pays crystals", 11, 0, S{}, 12, open, S::FromWholeSeconds(11400)},
        {"quest 12 waits for the week's end", 12, 0, S{}, 1, week, S{}},
        {"quest 12 at VIP 12 starts a new chain", 12, 12, S{}, 1, S{}, S{}},
    };
    for (bool onLoadout : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (onLoadout ? " (loadout)" : " (level select)"));
            EngineTest::TearDown();
            SetUp();
            Finished(c.quest, c.vip, c.rest);
            const WeekyQuest& q = *WeekyQuestManager::Quest(c.quest);
            engine::Button* claim = onLoadout ? LoadoutClaim() : LevelSelectClaim();
            ASSERT_NE(claim, nullptr);
            const int tickets = ItemManager::GetTicketMiniship();
            // Today's campaign quest is the weekly claim, still open.
            DailyQuestManager::campain_Quest = 7;
            DailyQuestManager::campain_Value = 0;
            engine::Prefs::SetInt(std::string(stored_keys::PREF_CLAIM_ITEM_QUEST) + "1", 0);
            const int questSteps = DailyQuestManager::Progress(TypeDailyQuest::CAMPAIN, 7);
            ASSERT_TRUE(Click(claim));
            Click(claim);  // a second tap on a claimed quest
            StepFrames(1);
            const bool crystals = c.quest >= 11;
            EXPECT_EQ(GoldInapp::gold, crystals ? 0 : q.reward2);
            EXPECT_EQ(GoldInapp::crystal, crystals ? q.reward2 : 0);
            EXPECT_EQ(ItemManager::GetTicketMiniship(), tickets + q.reward1);
            EXPECT_EQ(ItemManager::GetItemWeekyQuest(), 0);
            EXPECT_EQ(hangar::WeeklyQuest::Current(), c.nextQuest);
            EXPECT_EQ(Stored("TimeWaittingQuest"), c.waitNext);
            // From VIP 12 the minimum time never holds a quest back, whatever it reads.
            if (c.quest != 12 && c.vip < 12) {
                EXPECT_EQ(Stored("CountDownWeekyQuest"), c.countDown);
            } else if (c.quest == 12 && c.vip >= 12) {
                // The week ended at the claim, and the screen began the next one.
                EXPECT_EQ(Stored("TimeWeekyQuest"), S::FromWholeSeconds(7 * 86400));
            }
            EXPECT_EQ(DailyQuestManager::Progress(TypeDailyQuest::CAMPAIN, 7), questSteps + 1);
        }
    }
}

TEST_F(WeeklyQuestTest, WatchedVideoPaysTheRewardASecondTime) {
    ItemManager::rate_Weeky_X2Reward = 100;
    Finished(2, 0, TimeSpan{});
    engine::Button* claim = LevelSelectClaim();
    engine::GameObject::Create("Reward")->AddComponent<UIRewardAll>();
    // Find a stream whose coin flip offers the video.
    for (unsigned seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 2) == 1) {
            engine::Random::InitState(seed);
            break;
        }
    }
    ASSERT_TRUE(Click(claim));
    const int reward = WeekyQuestManager::Quest(2)->reward2;
    EXPECT_EQ(GoldInapp::gold, reward);
    ASSERT_TRUE(UIRewardAll::instance->videoX2Done);
    UIRewardAll::instance->VideoWatched();
    StepSeconds(0.2f);
    EXPECT_EQ(GoldInapp::gold, 2 * reward);
    UIRewardAll::instance->VideoWatched();
    StepSeconds(0.2f);
    EXPECT_EQ(GoldInapp::gold, 2 * reward) << "one video, one second grant";
}

TEST_F(WeeklyQuestTest, DoubledRewardNeverOfferedWithVipOrLateQuests) {
    struct Case { int quest, vip; };
    for (const Case c : {Case{1, 1}, Case{6, 12}, Case{7, 0}, Case{12, 0}}) {
        DecodeData::Set(GAMESTATE::VIP, c.vip);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            engine::Random::InitState(seed);
            EXPECT_FALSE(hangar::WeeklyQuest::CheckShowButtonX2Reward(c.quest)) << c.quest << " vip " << c.vip;
        }
    }
}

TEST_F(WeeklyQuestTest, LevelSelectShowsTheWeeksTimeLeft) {
    struct Case { int64_t seconds; bool days; std::string time; };
    const Case cases[] = {{27 * 3600, true, " 03:00:00"}, {3 * 3600 + 5, false, "03:00:05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EngineTest::TearDown();
        SetUp();
        // The texts loaded, as the start-up loads them before any menu opens.
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        Finished(5, 0, TimeSpan{});
        ItemManager::SetItemWeekyQuest(0);  // 0 clears, others add
        ItemManager::SetItemWeekyQuest(1);
        ItemManager::WriteTimestamp("TimeWeekyQuest", now + TimeSpan::FromWholeSeconds(c.seconds));
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(2);
        auto* s = UIChooseLevel::instance.get();
        EXPECT_EQ(s->txtQuest->text(), screenkit::Localize("txt_collect_weeky") + " 1/" + std::to_string(WeekyQuestManager::Quest(5)->target));
        EXPECT_FALSE(s->rewardQuest->activeSelf());
        // The day word in the language the screen has loaded by now.
        EXPECT_EQ(s->txtTimeQuest->text(), c.days ? "01 " + screenkit::Localize("title_day") + c.time : c.time);
    }
}

TEST_F(WeeklyQuestTest, LoadoutWaitingPanelCountsDownAndOpens) {
    Finished(4, 0, TimeSpan{});
    ItemManager::SetItemWeekyQuest(0);
    ItemManager::WriteTimestamp("TimeWaittingQuest", now + TimeSpan::FromWholeSeconds(90000));
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(1);
    ASSERT_TRUE(Click(UIChooseLevel::instance->listLevel[4]->button.get()));
    StepFrames(2);
    auto* p = UICustomItem::Current();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->questDisable->activeSelf());
    EXPECT_FALSE(p->questEnable->activeSelf());
    EXPECT_EQ(p->txtTimeNextQuest->text(), "1 Days  01:00:00");
    now = now + TimeSpan::FromWholeSeconds(90000 - 30);
    StepFrames(1);
    EXPECT_EQ(p->txtTimeNextQuest->text(), "00:00:30");
    now = now + TimeSpan::FromWholeSeconds(31);
    StepFrames(2);
    EXPECT_TRUE(p->questEnable->activeSelf());
    EXPECT_FALSE(p->questDisable->activeSelf());
    // The opened quest's minimum time starts now: entry 3 for quest 4.
    EXPECT_EQ(Stored("CountDownWeekyQuest"), TimeSpan::FromWholeSeconds(1800));
    p->ClickStart(false);
    EXPECT_TRUE(ItemManager::isQuestAvaiable);
}

}  // namespace
