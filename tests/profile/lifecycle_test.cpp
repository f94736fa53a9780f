/*
 * Checks what ItemManager does over its lifetime: the corrections it makes to stored profiles at
 * start, the weekly quest reset, the countdown to a batch save and the handling of a pause. Each
 * test prepares the store, starts the manager for one frame and compares the store with the
 * manager's static fields. Restarts are imitated by destroying the manager and starting another on
 * the same store, which shows what is remembered between runs. Time is moved either by setting the
 * clock forward or by stepping frames, depending on whether the ticking itself is tested.
 */
#include <gtest/gtest.h>

#include "ProfileTest.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"

namespace profiletest {
namespace {

using engine::Prefs;

class LifecycleTest : public ProfileTest {
protected:
    // Creates the manager and runs its first frame (Start).
    ItemManager* StartManager() {
        auto* host = engine::GameObject::Create("ItemManager");
        manager = host->AddComponent<ItemManager>();
        StepFrames(1);
        return manager;
    }
    // Moves the clock without stepping frames, so a test has to call the time-dependent method
    // itself afterwards.
    void Advance(int seconds) { engine::Clock::Advance(seconds); }

    ItemManager* manager = nullptr;
};

TEST_F(LifecycleTest, StartCorrectsOldProfilesOnce) {
    DecodeData::Set("VipDC", 7);
    Prefs::SetInt("PackEventeventJ12000", 1);
    DecodeData::Set("CardDroneTimeDC", 2);
    Prefs::SetInt("PackEventeventJ25000", 1);
    Prefs::SetInt("PackEventeventJ35000", 1);
    DecodeData::Set("ItemBombThunder", 1);  // owned: its pack flag stays
    Prefs::SetInt("DayTotalPlay", 28);
    Prefs::SetInt("IsTouch", 1);
    // The cap table is static, so its value is noted before the start and the test checks for a
    // rise of one, not for a fixed number.
    int firstCap = SyncDataUtil::maxValueCr[0];

    StartManager();

    EXPECT_EQ(DecodeData::Get("CardSlowBulletDC", 0), 1);
    EXPECT_EQ(DecodeData::Get("CardSheildTimeDC", 0), 1);
    EXPECT_EQ(SyncDataUtil::maxValueCr[0], firstCap + 1);
    EXPECT_EQ(DecodeData::Get("CardDroneTimeDC", 0), 3);
    EXPECT_EQ(Prefs::GetInt("PackEventeventJ25000"), 0);
    EXPECT_EQ(Prefs::GetInt("PackEventeventJ35000"), 1);
    EXPECT_EQ(Prefs::GetInt("CheckShieldOnlyOne"), 1);
    EXPECT_EQ(Prefs::GetInt("Pass3Days"), 1);
    EXPECT_EQ(DecodeData::Get("SkinDC11", 0), 1);
    for (int ship = 1; ship <= 3; ++ship) EXPECT_EQ(DecodeData::Get(Key("SpaceShipDC", ship), 0), 1);
    EXPECT_EQ(DecodeData::Get("SpaceShipDC4", 0), 0);
    EXPECT_EQ(ItemManager::GetSuperWingUsing(), 1);
    EXPECT_EQ(ItemManager::GetSuperWing(1), 1);
    // The stored drag flag is cleared for the next run; this run keeps what it loaded.
    EXPECT_EQ(Prefs::GetInt("IsTouch", 9), 0);
    EXPECT_TRUE(ItemManager::isDrag);
    EXPECT_EQ(Prefs::GetInt("SessionOnDay28"), 1);
    EXPECT_EQ(Prefs::GetString("buildVersion"), profile_settings::kBuildVersion);
    EXPECT_EQ(ItemManager::typeAds, ItemManager::TypeAds::NONE);
    EXPECT_GT(ItemManager::combatPower, 0);
    // The start computes the combat power and also stores it, and both copies must agree.
    EXPECT_EQ(Prefs::GetInt("CombatPower"), ItemManager::combatPower);
}

TEST_F(LifecycleTest, Level140MovesTo141Once) {
    DecodeData::Set("LevelDC", 140);
    Prefs::SetInt("PassCampaign140", 1);
    StartManager();
    EXPECT_EQ(DecodeData::Get("LevelDC", 1), 141);
    EXPECT_EQ(Prefs::GetInt("Level"), 141);
    EXPECT_EQ(Prefs::GetInt("UpdateLV1148"), 1);

    // Level 140 is put back on purpose. The UpdateLV1148 flag from the first start is still
    // stored, so the restart must leave the level alone.
    DecodeData::Set("LevelDC", 140);
    engine::DestroyImmediate(manager->gameObject());
    StartManager();
    EXPECT_EQ(DecodeData::Get("LevelDC", 1), 140);
}

TEST_F(LifecycleTest, VipRecountFromPointsRunsOnce) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 2}, {1999, 11}, {2000, 12}, {50000, 12}};
    for (auto [points, level] : cases) {
        SCOPED_TRACE(points);
        // Wiping the store removes the mark that the recount has run, so each pair is counted
        // afresh. The static vip is not part of the store and is reset separately.
        Prefs::DeleteAll();
        ItemManager::vip = 0;
        DecodeData::Set("PointVipDC", points);
        ItemManager::CheckVipForUpdateOnly();
        EXPECT_EQ(DecodeData::Get("VipDC", -1), level);
        EXPECT_EQ(ItemManager::vip, level);
    }
    // The mark from the last pair is still stored, so the changed points are ignored and the level
    // stays 12.
    DecodeData::Set("PointVipDC", 5);
    ItemManager::CheckVipForUpdateOnly();
    EXPECT_EQ(DecodeData::Get("VipDC", -1), 12);
}

TEST_F(LifecycleTest, WeeklyResetWaitsForLevel4) {
    // At level 3 no deadline is stored at all. At level 4 the start opens week 1 and sets the
    // deadline seven days ahead, 7 x 86400 = 604800 seconds.
    DecodeData::Set("LevelDC", 3);
    StartManager();
    EXPECT_FALSE(Prefs::HasKey("TimeWeekyQuest"));
    DecodeData::Set("LevelDC", 4);
    engine::DestroyImmediate(manager->gameObject());
    StartManager();
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeWeekyQuest", DateTime{}), Now() + TimeSpan::FromWholeSeconds(604800));
    EXPECT_EQ(ItemManager::GetCurrentWeek(), 1);
}

TEST_F(LifecycleTest, WeeklyResetAcrossTheWeekBoundary) {
    DecodeData::Set("LevelDC", 20);
    StartManager();
    DateTime weekStart = Now();
    // These values are set after the start, which opens the first week, and differ from the reset
    // values 1 and 0, so that the later reset is visible.
    Prefs::SetInt("CurrentWeekyQuest", 5);
    Prefs::SetInt("ItemWeekyQuest", 7);

    // One second before the deadline nothing may change yet: the countdown shows 1 second, and the
    // quest and week stay as they were.
    Advance(604800 - 1);
    manager->UpdateTimeWeekyQuest();
    EXPECT_EQ(ItemManager::countDownWeekyQuest, TimeSpan::FromWholeSeconds(1));
    EXPECT_EQ(ItemManager::GetCurrentWeekyQuest(), 5);
    EXPECT_EQ(ItemManager::GetCurrentWeek(), 1);

    // The reset happens exactly at the deadline, when the remaining time reaches 0, not one second
    // later. The next deadline is again a full week from this moment.
    Advance(1);
    manager->UpdateTimeWeekyQuest();
    DateTime now = Now();
    EXPECT_EQ(now, weekStart + TimeSpan::FromWholeSeconds(604800));
    EXPECT_EQ(ItemManager::timeRemainQuest, now + TimeSpan::FromWholeSeconds(604800));
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeWeekyQuest", DateTime{}), ItemManager::timeRemainQuest);
    EXPECT_EQ(ItemManager::GetCurrentWeekyQuest(), 1);
    EXPECT_EQ(ItemManager::GetCurrentWeek(), 2);
    EXPECT_EQ(ItemManager::GetItemWeekyQuest(), 0);
    EXPECT_EQ(ItemManager::ReadTimestamp("TimeWaittingQuest", DateTime{}), now);
    EXPECT_EQ(ItemManager::ReadTimestamp("CountDownWeekyQuest", DateTime{}), now);  // quest 1 opens at once

    // Weeks run 1..10 and start over.
    Prefs::SetInt("CurrentWeek", 10);
    Advance(604800);
    manager->UpdateTimeWeekyQuest();
    EXPECT_EQ(ItemManager::GetCurrentWeek(), 1);
}

// The first call derives 8 from level 11 and stores it. After the level rises to 20 a second call
// keeps the 8, so the boss level no longer follows the campaign level through this method.
TEST_F(LifecycleTest, BossLevelMigrationRunsOnce) {
    DecodeData::Set("LevelDC", 11);
    ItemManager::UpdateValueBoss();
    EXPECT_EQ(Prefs::GetInt("LevelBoss"), 8);
    EXPECT_EQ(DecodeData::Get("LevelBossSeeDC", 0), 8);
    EXPECT_EQ(ItemManager::lvBoss, 8);
    DecodeData::Set("LevelDC", 20);
    ItemManager::UpdateValueBoss();
    EXPECT_EQ(ItemManager::lvBossSee, 8);
}

TEST_F(LifecycleTest, TickCountsDownAndStartsTheBatchSave) {
    Prefs::SetInt("SaveDataDuraction", 2);
    Prefs::SetInt("SecFreeSpinNew2", 1);
    StartManager();
    EXPECT_EQ(manager->secSaveData, 2);
    // Slightly more than a second is stepped so that one tick surely falls due; together with the
    // next 1.03 seconds that makes 2.08, two ticks and not yet a third.
    StepSeconds(1.05f);
    EXPECT_EQ(manager->secSaveData, 1);
    EXPECT_EQ(Prefs::GetInt("SecFreeSpinNew2", -1), 0);
    EXPECT_EQ(SyncGameManager::batchSaveRequests, 0);
    StepSeconds(1.03f);
    EXPECT_EQ(SyncGameManager::batchSaveRequests, 1);
    // The request and the restart of the countdown belong to the same tick; without the restart,
    // each following tick would ask for another save.
    EXPECT_EQ(manager->secSaveData, 1800);
    EXPECT_EQ(Prefs::GetInt("SecFreeSpinNew2", -1), 0);  // never below 0

    // The countdown survives a restart.
    engine::DestroyImmediate(manager->gameObject());
    EXPECT_EQ(Prefs::GetInt("SaveDataDuraction"), 1800);
}

TEST_F(LifecycleTest, NoBatchSaveDuringTheTutorial) {
    Prefs::SetInt("SaveDataDuraction", 1);
    GameContext::Instance()->isTutorial = true;
    StartManager();
    StepSeconds(3.05f);
    EXPECT_EQ(SyncGameManager::batchSaveRequests, 0);
    // The countdown goes on during the tutorial, from 1 past 0 into negative values, while the
    // request is held back. The save is therefore overdue and goes out on the first tick after the
    // tutorial ends.
    EXPECT_LT(manager->secSaveData, 0);
    GameContext::Instance()->isTutorial = false;
    StepSeconds(1.03f);
    EXPECT_EQ(SyncGameManager::batchSaveRequests, 1);
}

TEST_F(LifecycleTest, AStoreWithoutACountdownWaitsTheFullInterval) {
    StartManager();
    // If a missing countdown were taken as 0, a save would be due right after the first launch;
    // the full 1800 seconds, 30 minutes, are used instead.
    EXPECT_EQ(manager->secSaveData, 1800);
}

TEST_F(LifecycleTest, PauseRemembersHowFarTheAdvertClockRan) {
    StartManager();
    ItemManager::WriteTimestamp("TimeSpamInter", Now());
    Advance(75);
    // Pausing stores the seconds since the TimeSpamInter timestamp, here 75. Resuming ten seconds
    // later must not overwrite that with 85, so time spent in the background is left out.
    manager->OnApplicationPause(true);
    EXPECT_EQ(Prefs::GetInt("LastTimeSpam"), 75);
    Advance(10);
    manager->OnApplicationPause(false);
    EXPECT_EQ(Prefs::GetInt("LastTimeSpam"), 75);
}

}  // namespace
}  // namespace profiletest
