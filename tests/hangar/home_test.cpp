/*
 * Checks which first popup HomeController picks for a player's state and what opening the home
 * screen writes to the day counters. Two tests set the inputs and ask SuggestionOrOffer directly,
 * with no scene loaded; the other three load Home, step two frames and read the results. The
 * inputs live in shared state, namely stored preferences, profile values and static fields, so
 * each table row sets or resets them before it acts. In the scene tests the inputs must be in
 * place before the load, because the opening reads them.
 */
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeController.h"
#include "liveops/HomeOffers.h"
#include "liveops/SpinController.h"
#include "profile/DecodeData.h"
#include "services/FBManager.h"
#include "support/VoidrushServer.h"

namespace {

using engine::Prefs;
using FP = HomeController::FirstPopup;

class HomeTest : public HangarTest {};

TEST_F(HomeTest, FirstPopupByProfile) {
    struct Case {
        const char* name;
        int level, days, goHome;
        bool bestSale, bossWorld, event;
        std::vector<std::pair<std::string, int>> prefs;
        FP expected;
    };
    // The first three rows each differ from the fourth in one input (opening count, play days,
    // best sale), so each shows that this input alone suppresses RecommendMulti. Later rows store
    // FIRST_PLAY_PVP as 1 to get past that suggestion and reach the next ones. Levels 19 and 20
    // with the same stored keys bracket the start of the clan suggestion.
    const Case cases[] = {
        {"first opening of a run", 12, 5, 0, false, false, false, {}, FP::None},
        {"first play day", 12, 1, 1, false, false, false, {}, FP::None},
        {"best sale runs", 12, 5, 1, true, false, false, {}, FP::None},
        {"level 12, PvP never played", 12, 5, 1, false, false, false, {}, FP::RecommendMulti},
        {"level 20, clan never played", 20, 5, 1, false, false, false, {{GAMESTATE::FIRST_PLAY_PVP, 1}}, FP::RecommendClan},
        {"level 20, all played", 20, 5, 1, false, false, false, {{GAMESTATE::FIRST_PLAY_PVP, 1}, {GAMESTATE::FIRST_PLAY_CLAN, 1}}, FP::None},
        {"level 16, world boss", 16, 5, 1, false, true, false, {{GAMESTATE::FIRST_PLAY_PVP, 1}}, FP::RecommendBossWorld},
        {"level 17, event", 17, 5, 1, false, false, true, {{GAMESTATE::FIRST_PLAY_PVP, 1}}, FP::RecommendEvent},
        {"level 19, nothing new", 19, 5, 1, false, false, false, {{GAMESTATE::FIRST_PLAY_PVP, 1}}, FP::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the writes below: it drops keys such as FIRST_PLAY_CLAN left by an
        // earlier row, and would wipe DayTotalPlay if it ran later.
        Prefs::DeleteAll();
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        Prefs::SetInt("DayTotalPlay", c.days);
        for (const auto& [k, v] : c.prefs) Prefs::SetInt(k, v);
        // The opening normally does this counting, but here it does not run, so the row's number
        // of earlier openings is raised by one: 0 becomes 1, the first opening of a run, and 1
        // becomes 2.
        ItemManager::countGoHome = c.goHome + 1;
        GAMESTATE::isBestSale = c.bestSale;
        GAMESTATE::isBossWorldGoing = c.bossWorld;
        GAMESTATE::GetEvent = c.event;
        EXPECT_EQ(HomeController::SuggestionOrOffer(), c.expected);
    }
}

TEST_F(HomeTest, OfferRollBelowLevel16) {
    // Draws 0..29 give the sale pack while the play days are at most 4 x day_starterpack, 30 the
    // subscription, above nothing. The starter-pack branch (play day 1) is never reached: offers
    // wait for the second play day.
    struct Case { int draw; int days; FP expected; };
    // Draw 29 appears with 8 and 9 days to straddle the day limit: 8 still gives the sale pack, 9
    // gives nothing. Draws 29, 30 and 31 straddle the one-value subscription slot.
    const Case cases[] = {{0, 1, FP::None}, {0, 3, FP::SalePack}, {29, 8, FP::SalePack}, {29, 9, FP::None},
                          {30, 3, FP::Subscription}, {31, 3, FP::None}, {99, 3, FP::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.draw);
        // A full tear-down and set-up between rows gives each a fresh fixture. They stay paired,
        // so the framework's own tear-down after the last row still has a fixture to end.
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 8);
        Prefs::SetInt("DayTotalPlay", c.days);
        ItemManager::countGoHome = 2;
        // Find the seed that draws c.draw first.
        for (unsigned seed = 1;; ++seed) {
            engine::Random::InitState(seed);
            if (engine::Random::Range(0, 100) == c.draw) {
                // The trial draw above used up the first number, so the seed is set again.
                // SuggestionOrOffer then draws c.draw itself, provided this roll stays its first
                // use of Random.
                engine::Random::InitState(seed);
                break;
            }
        }
        EXPECT_EQ(HomeController::SuggestionOrOffer(), c.expected);
    }
}

TEST_F(HomeTest, GoFlagsOpenTheirPopupAndStopTheOpening) {
    DecodeData::Set(GAMESTATE::LEVEL, 12);
    Prefs::SetInt("DayTotalPlay", 5);
    DailyQuestManager::isGoSpin = true;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    auto* home = HomeController::Instance();
    EXPECT_EQ(home->firstPopup, FP::Spin);
    // The flag is used up by the opening, so a later visit to home does not open the spin again.
    EXPECT_FALSE(DailyQuestManager::isGoSpin);
    EXPECT_NE(SpinController::Current(), nullptr);
    EXPECT_EQ(ItemManager::countGoHome, 0) << "the opening ended before counting";
    EXPECT_EQ(Prefs::GetInt("DayNew", 0), 0) << "nor was the day counted";
}

TEST_F(HomeTest, OpeningCopiesRemoteValuesAndCountsTheDay) {
    testsupport::VoidrushServer server;
    server.SetRemoteConfig({{"rate_recommend_popup", "30"}, {"slow_motion_ratio", "0"}});
    server.UseForRemoteConfig();
    // The values must arrive before Home loads, since the opening copies them; hence the server is
    // put in use first and two frames pass after this call.
    FBRemoteConfigManager::Instance()->InitRemoteConfig(0, {});
    StepFrames(2);
    DecodeData::Set(GAMESTATE::LEVEL, 5);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    EXPECT_EQ(ItemManager::rateRecommendPopup, 30);
    EXPECT_FLOAT_EQ(ItemManager::rate_Slow_Motion, 0.1f) << "0 is guarded";
    // The server above was given no value for this one, so this is what holds without a remote
    // value.
    EXPECT_EQ(ItemManager::daily_quest_reward, "500,2000,5000");
    // A fresh store: the one-time repair makes today a consecutive first day.
    EXPECT_EQ(HomeController::dayReturn, 1);
    EXPECT_EQ(Prefs::GetInt("AllDayReturn", -1), 1);
    EXPECT_NE(UIDailyGiftNew::Current(), nullptr);
    EXPECT_TRUE(ItemManager::isShowDailyGift);
}

TEST_F(HomeTest, ReturnDaysFollowTheNetworkCalendar) {
    struct Case {
        const char* name;
        int level, dayNew, yearNew, dayReturn, run;
        DateTime now;
        int expDayNew, expYearNew, expDayReturn, expRun;
        bool gift;
    };
    const auto at = [](int y, int m, int d) { return *DateTime::FromParts(y, m, d, 12); };
    // Day 101 of 2026 is 11 April.
    const Case cases[] = {
        {"consecutive day", 5, 100, 2026, 5, 2, at(2026, 4, 11), 101, 2026, 6, 3, true},
        {"after a gap", 5, 100, 2026, 5, 2, at(2026, 4, 13), 103, 2026, 6, 0, true},
        {"day 28 is followed by day 1", 5, 100, 2026, 28, 2, at(2026, 4, 11), 101, 2026, 1, 3, true},
        {"second opening on the same day", 5, 101, 2026, 6, 3, at(2026, 4, 11), 101, 2026, 6, 3, false},
        {"first opening of a new year only stores today", 5, 365, 2025, 5, 4, at(2026, 1, 1), 1, 2026, 5, 4, false},
        {"below level 3 nothing is counted", 2, 100, 2026, 5, 2, at(2026, 4, 11), 100, 2026, 5, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        FBManager::lastEvents.clear();
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        // Marks the one-time repair as done, so that the opening works from the values stored
        // below.
        Prefs::SetInt("ResetTimeFukUser2702", 1);
        Prefs::SetInt("DayNew", c.dayNew);
        Prefs::SetInt("YearNew", c.yearNew);
        Prefs::SetInt("DayReturn", c.dayReturn);
        Prefs::SetInt("AllDayReturn", c.run);
        Prefs::SetInt("ActiveDay", 10);
        const DateTime now = c.now;
        ItemManager::trustedNow = [now] { return now; };
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        EXPECT_EQ(Prefs::GetInt("DayNew", -1), c.expDayNew);
        EXPECT_EQ(Prefs::GetInt("YearNew", -1), c.expYearNew);
        EXPECT_EQ(Prefs::GetInt("DayReturn", -1), c.expDayReturn);
        // A missing key reads as -1 here because 0 is a real result: the run after a gap.
        EXPECT_EQ(Prefs::GetInt("AllDayReturn", -1), c.expRun);
        EXPECT_EQ(UIDailyGiftNew::Current() != nullptr, c.gift);
        EXPECT_EQ(Prefs::GetInt("ActiveDay", -1), c.gift ? 11 : 10);
        if (c.gift) {
            EXPECT_EQ(FBManager::lastEvents["DayReturn"], c.expDayReturn);
            EXPECT_EQ(FBManager::lastEvents["AllDayReturn"], c.expRun);
            EXPECT_EQ(FBManager::lastEvents["ActiveDay"], 11);
        } else {
            EXPECT_TRUE(FBManager::lastEvents.empty());
        }
        ItemManager::trustedNow = nullptr;
    }
}

}  // namespace
