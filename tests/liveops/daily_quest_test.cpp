// The daily quests: the day's draws by each slot's rules, the day change found by the home
// screen on a moved clock, the progress hook, and progress counted from a played round.
#include <set>

#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/SceneManager.h"
#include "hangar/HomeController.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyTaskManager.h"
#include "liveops/LiveOpsTest.h"
#include "liveops/LoadDataJson.h"
#include "liveops/UIDailyGiftNew.h"
#include "liveops/UIRewardAll.h"
#include "round/GameManager.h"
#include "support/Round.h"

namespace {

using D = DailyQuestManager;

struct DrawCase {
    const char* name;
    bool worldBoss;
    int64_t bossHp;
    bool inClan;
    int level;
    bool dronesMaxed, shipMaxed, allMilestones, pagesOpened;
    // What every draw of the case must satisfy.
    std::function<void(const std::array<int, 6>&)> check;
};

class DailyQuestDraws : public LiveOpsTest {};

// Two hundred seeded draws per profile: each slot stays in its range and keeps its rules.
TEST_F(DailyQuestDraws, EachSlotDrawsFromItsRangeByItsRules) {
    auto inRanges = [](const std::array<int, 6>& q) {
        EXPECT_TRUE(q[0] >= 1 && q[0] <= 7);
        EXPECT_TRUE(q[1] >= 8 && q[1] <= 14);
        EXPECT_TRUE(q[2] >= 15 && q[2] <= 20);
        EXPECT_TRUE(q[3] >= 21 && q[3] <= 27);
        EXPECT_TRUE(q[4] >= 28 && q[4] <= 33);
        EXPECT_TRUE(q[5] >= 34 && q[5] <= 45);
    };
    const DrawCase cases[] = {
        {"world boss alive: the boss slot is always 12", true, 5, false, 30, true, true, false, false,
         [&](const auto& q) { inRanges(q); EXPECT_EQ(q[1], 12); }},
        {"world boss off: never 12; drone 1 and ship 10 still to upgrade", false, 0, false, 30, false, false, false, false,
         [&](const auto& q) {
             inRanges(q);
             EXPECT_NE(q[1], 12);
             EXPECT_NE(q[4], 33) << "33 becomes 31 while drone 1 is below 10";
             EXPECT_NE(q[4], 29) << "29 becomes 28 while ship 10 is below its last limit";
             EXPECT_NE(q[5], 39) << "no clan, no donation quest";
         }},
        {"every endless milestone reached: no milestone quest 15", false, 0, true, 30, false, false, true, false,
         [&](const auto& q) {
             inRanges(q);
             EXPECT_NE(q[2], 15);
             EXPECT_NE(q[5], 38) << "already in a clan";
         }},
        {"pages opened and a low level: those social quests never come back", false, 0, false, 10, false, false, false, true,
         [&](const auto& q) {
             inRanges(q);
             for (int opened : {34, 41, 42, 43, 45, 38, 39}) EXPECT_NE(q[5], opened);
         }},
    };
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        GAMESTATE::isBossWorld = c.worldBoss;
        GAMESTATE::bossWorld.currHp = c.bossHp;
        engine::Prefs::SetString(stored_keys::CLAN_NAME, c.inClan ? "Wings" : "");
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        DecodeData::Set(std::string(stored_keys::POWER_MINI_SHIP) + "1", c.dronesMaxed ? 10 : 1);
        DecodeData::Set(std::string(stored_keys::LIMIT_POWER) + "10", c.shipMaxed ? 4 : 1);
        engine::Prefs::SetInt(stored_keys::MILE_STONE_WAVE, c.allMilestones ? EndlessLevelGenerator::kStages + 1 : 1);
        for (const char* key : {stored_keys::LIKE_FACEBOOK_FANPAGE, stored_keys::FOLLOW_TWITTER,
                                stored_keys::JOIN_FACEBOOK_GROUP, stored_keys::SUBCRIBE_YOUTUBE, stored_keys::RATE_GAME_STORE}) {
            engine::Prefs::SetInt(key, c.pagesOpened ? 1 : 0);
        }
        std::set<int> socials;
        for (unsigned seed = 1; seed <= 200; ++seed) {
            engine::Random::InitState(seed);
            D::StartNew();
            const std::array<int, 6> q{D::campain_Quest, D::boss_Quest, D::endless_Quest, D::pvp_Quest, D::other_Quest, D::social_Quest};
            c.check(q);
            socials.insert(q[5]);
            EXPECT_EQ(engine::Prefs::GetInt(stored_keys::IS_NEW_DAILY_QUEST1, 0), 1);
        }
        EXPECT_GT(socials.size(), 3u) << "the social slot is drawn, not fixed";
    }
}

class DailyQuestDay : public LiveOpsTest {};

// The home screen finds the new day on the trusted clock moved a day on: the calendar opens for
// claiming and a fresh set of quests is drawn and stored; a second visit that day keeps the set
// and its progress.
TEST_F(DailyQuestDay, ANewDayOnAMovedClockDrawsASetThatTheSameDayKeeps) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    engine::Prefs::SetInt(stored_keys::DAY_TOTAL_PLAY, 3);
    OpenHome();  // the first visit only remembers the day

    now = now + TimeSpan::FromWholeSeconds(86400);
    engine::Random::InitState(7);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    EXPECT_NE(UIDailyGiftNew::Current(), nullptr) << "a new play day opens the daily gift";
    std::array<int, 6> ids{};
    for (int k = 1; k <= 6; ++k) ids[static_cast<size_t>(k - 1)] = Slot(k, stored_keys::PREF_ITEM_QUEST_ID);
    EXPECT_TRUE(ids[1] >= 8 && ids[1] <= 14 && ids[5] >= 34) << "a drawn set is stored";
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::IS_NEW_DAILY_QUEST1, 0), 1);

    D::UpdateData(1, TypeDailyQuest::BOSS, ids[1]);
    OpenHome();
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(Slot(k, stored_keys::PREF_ITEM_QUEST_ID), ids[static_cast<size_t>(k - 1)]);
    EXPECT_EQ(D::Progress(TypeDailyQuest::BOSS, ids[1]), 1) << "the same day keeps the progress";
}

// The first play day gets the fixed set; a clock set back a year keeps the stored set.
TEST_F(DailyQuestDay, FirstDayDefaultsAndAClockSetBackKeepsTheSet) {
    engine::Prefs::SetInt(stored_keys::DAY_NEW, 60);
    engine::Prefs::SetInt(stored_keys::YEAR_NEW, 2026);
    D::ActiveDailyQuest();
    EXPECT_EQ((std::array<int, 6>{D::campain_Quest, D::boss_Quest, D::endless_Quest, D::pvp_Quest, D::other_Quest,
                                  D::social_Quest}),
              (std::array<int, 6>{1, 8, 16, 22, 29, 37}));
    D::SavePrefCurrent();
    engine::Prefs::SetInt(stored_keys::YEAR_NEW, 2027);
    D::ResetStatics();
    D::ActiveDailyQuest();
    D::SavePrefCurrent();
    EXPECT_EQ(Slot(2, stored_keys::PREF_ITEM_QUEST_ID), 8) << "the stored set is not written over with empty slots";
}

class DailyQuestHook : public LiveOpsTest {};

TEST_F(DailyQuestHook, CountsOnlyTheSlotsQuestUntilItIsDone) {
    D::campain_Quest = 2;  // win 2 campaign levels
    D::other_Quest = 32;   // ten minutes of play
    D::UpdateData(1, TypeDailyQuest::CAMPAIN, 3);
    EXPECT_EQ(D::campain_Value, 0) << "another quest's event is lost";
    D::UpdateData(1, TypeDailyQuest::CAMPAIN, 2);
    EXPECT_EQ(D::ClaimState(1), 0);
    D::UpdateData(1, TypeDailyQuest::CAMPAIN, 2);
    EXPECT_EQ(D::ClaimState(1), 1);
    D::UpdateData(1, TypeDailyQuest::CAMPAIN, 2);
    EXPECT_EQ(D::campain_Value, 2) << "a done slot stops counting";
    EXPECT_EQ(Slot(1, stored_keys::PREF_ITEM_QUEST_PROGRESS), 2);

    // Play time is measured, not added: 9:59 leaves it open, ten minutes complete it.
    D::SetTimePlay();
    now = now + TimeSpan::FromWholeSeconds(599);
    D::CheckTimePlay();
    EXPECT_EQ(D::ClaimState(5), 0);
    now = now + TimeSpan::FromWholeSeconds(3600);
    D::CheckTimePlay();
    EXPECT_EQ(D::other_Value, 600) << "at most ten minutes";
    EXPECT_EQ(D::ClaimState(5), 1);
}

// A check before the start of play was taken measures nothing (it would read as ten minutes).
TEST_F(DailyQuestHook, PlayTimeBeforeTheStartIsTakenCountsNothing) {
    D::other_Quest = 32;
    D::CheckTimePlay();
    EXPECT_EQ(D::other_Value, 0);
    EXPECT_EQ(D::ClaimState(5), 0);
}

// A bad quest table is read up to its first bad row.
TEST_F(DailyQuestHook, ABadTableRowEndsTheReading) {
    const auto rows = LoadDataJson::ParseDailyQuest(
        R"([{"id":1,"name":"a","reward":"500","require":"3","go":1},{"id":2,"name":"b","reward":500,"require":"x","go":1}])");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].require, 3) << "a decimal string reads as its number";
    EXPECT_TRUE(LoadDataJson::ParseDailyQuest("{").empty());
    EXPECT_EQ(LoadDataJson::Quest(45)->id, 45) << "the shipped table holds every quest";
}

class PlayedRound : public LiveOpsTest {};

// A campaign round won by shooting: the kill quest counts the kills, the achievements count the
// kills and the win, the gold task takes the round's gold, and the round has a reward popup.
TEST_F(PlayedRound, KillsAndTheWinFillQuestsAchievementsAndGoldTasks) {
    GameManager::levelScene = 1;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    D::campain_Quest = 4;  // destroy enemies
    const int killsBefore = AchivermentManager::coutChickenKill;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
    StepFrames(1);
    EXPECT_NE(UIRewardAll::instance.get(), nullptr) << "the round's results find a reward popup";
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 150 * 60,
                               [] { testsupport::KillEverything(); });
    ASSERT_TRUE(won);
    StepSeconds(0.5f);
    const int kills = AchivermentManager::coutChickenKill - killsBefore;
    EXPECT_GT(kills, 0);
    EXPECT_EQ(D::Progress(TypeDailyQuest::CAMPAIN, 4), std::min(kills, LoadDataJson::Quest(4)->require));
    EXPECT_EQ(AchivermentManager::timesVictoryCampaign, 1);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::COUT_CHICKEN_KILL, 0), AchivermentManager::coutChickenKill);
    EXPECT_EQ(DailyTaskManager::goldCampaign, 1000) << "1100 gold, capped at 1000";
}

}  // namespace
