// The tournament run's 500 waves: the same for every device in the same week and league, made
// of wave templates the game has, with bosses at their places and hit points growing as the
// tables say.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "enemies/endless/TournamentLevelGenerator.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

namespace {

using Gen = TournamentLevelGenerator;
// Weeks here start on Monday and the one holding 1970-01-01, a Thursday, is week 0, so Monday
// 2026-01-12 gives (1768176000 + 3 * 86400) / 604800 = 2924 exactly.
constexpr int64_t kWeek = 2924;  // the week of 2026-01-15

// Builds a new generator per call, so two equal runs prove that the draws depend on range and week
// and not on state left by an earlier run. The second GenerateLevel must add nothing, or the count
// of 500 checked below would fail.
std::vector<TourLevelInfo> TourRun(int range, int64_t week) {
    Gen gen;
    gen.Init(range, week);
    gen.GenerateLevel();
    gen.GenerateLevel();  // once per generator
    return gen.Levels;
}

// "Level12-3" -> {12, 3}; "DataBossCampaign/LevelBoss16-2" -> {16, 2}.
std::pair<int, int> LevelAndWave(const std::string& name) {
    // The offset skips "LevelBoss" (9 letters) or "Level" (5) to land on the first digit: in
    // "DataBossCampaign/LevelBoss16-2" the match is at 17, so the number starts at 26 and the dash
    // is at 28.
    const size_t at = name.rfind("Level") + (name.find("LevelBoss") != std::string::npos ? 9 : 5);
    const size_t dash = name.find('-', at);
    // A name without a dash makes stoi throw: npos + 1 wraps to 0 and the second number would
    // start at a letter.
    return {std::stoi(name.substr(at, dash - at)), std::stoi(name.substr(dash + 1))};
}

// Hit points are compared exactly, with no tolerance, because equal inputs must repeat the same
// values. The size check comes first so that b[i] stays in bounds.
bool Same(const std::vector<TourLevelInfo>& a, const std::vector<TourLevelInfo>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].levelName != b[i].levelName || a[i].enemyHP != b[i].enemyHP || a[i].bossHP != b[i].bossHP) return false;
    }
    return true;
}

TEST(TournamentLevels, TheSameWeekAndLeagueGiveTheSameRunAndAnotherWeekAnother) {
    EXPECT_EQ(Gen::WeekOf(1768471200), kWeek) << "2026-01-15 10:00 UTC";
    EXPECT_EQ(Gen::WeekOf(1768176000), Gen::WeekOf(1768780799)) << "Monday 00:00 to Sunday 23:59:59";
    EXPECT_EQ(Gen::WeekOf(1768780800), Gen::WeekOf(1768176000) + 1) << "the next Monday";
    for (int range = 1; range <= 5; ++range) {
        SCOPED_TRACE("range " + std::to_string(range));
        const auto run = TourRun(range, kWeek);
        EXPECT_TRUE(Same(run, TourRun(range, kWeek)));
        EXPECT_FALSE(Same(run, TourRun(range, kWeek + 1)));
        if (range > 1) {
            EXPECT_FALSE(Same(run, TourRun(range - 1, kWeek)));
        }
    }
    // Pinned: a change of the draws would give players of one week different runs by build.
    const auto run = TourRun(1, kWeek);
    // Indexes 0, 5 and 499 cover the opening wave, the first boss and the last wave.
    EXPECT_EQ(run[0].levelName + " " + run[5].levelName + " " + run[499].levelName,
              "Level29-1 DataBossCampaign/LevelBoss20-1 Level41-2");
}

class TournamentLevelTemplates : public testsupport::EngineTest {};

TEST_F(TournamentLevelTemplates, EveryWaveIsATemplateOfItsRangeWithBossesAtTheirPlaces) {
    // Must run before the HasTemplate lookups below.
    RegisterLevelTemplates();
    for (int range = 1; range <= 5; ++range) {
        SCOPED_TRACE("range " + std::to_string(range));
        // Ranges count from 1, the tables from 0.
        const int low = Gen::MIN_CAMPAIGN_LEVEL_BY_CP[range - 1];
        const int high = Gen::MAX_CAMPAIGN_LEVEL_BY_CP[range - 1];
        const auto run = TourRun(range, kWeek);
        ASSERT_EQ(run.size(), 500u);
        // Collected rather than asserted per wave, so the other checks still run for the whole
        // range.
        std::set<std::string> missing;
        for (size_t i = 0; i < run.size(); ++i) {
            const TourLevelInfo& w = run[i];
            // Bosses stand at indexes 5, 10, ... 495, which are waves 6, 11, ... 496; index 0 is
            // divisible by 5 too and has to be excluded.
            const bool boss = i > 0 && i % 5 == 0;
            ASSERT_EQ(w.bossHP != 0.0f, boss) << "wave " << i + 1;
            ASSERT_EQ(w.enemyHP != 0.0f, !boss) << "wave " << i + 1;
            if (!engine::Resources::HasTemplate(w.levelName)) missing.insert(w.levelName);
            const auto [level, wave] = LevelAndWave(w.levelName);
            // Levels divisible by 4 belong to bosses alone: 20 is a boss level, 29 a normal one.
            EXPECT_EQ(level % 4 == 0, boss) << w.levelName;
            // With position 0, rfind can match only at the start, which makes it a prefix test.
            EXPECT_NE(w.levelName.rfind("Level72-", 0), 0u);
            if (boss) {
                EXPECT_EQ(w.levelName.rfind("DataBossCampaign/LevelBoss", 0), 0u);
                EXPECT_TRUE(wave >= 1 && wave <= 3) << w.levelName;
                EXPECT_TRUE(level >= low && level <= high) << w.levelName;
            } else if (i < 3) {
                EXPECT_EQ(wave, static_cast<int>(i) + 1) << "the first waves of their levels, in order";
                // The opening waves have their own upper limit: a low of 12 allows levels up to
                // 30, a low of 40 up to 50.
                EXPECT_TRUE(level >= low && level <= std::max(30, low + 10)) << w.levelName;
            } else {
                EXPECT_TRUE(wave >= 1 && wave <= 10) << w.levelName;
                EXPECT_TRUE(level >= low && level <= high) << w.levelName;
            }
        }
        // The message is evaluated only on failure, so begin() is never dereferenced on an empty
        // set.
        EXPECT_TRUE(missing.empty()) << "no template for " << *missing.begin();
    }
}

TEST(TournamentLevels, HitPointsGrowByTheTablesAndStop) {
    const auto run = TourRun(1, kWeek);
    std::vector<float> normal, boss;
    // Both lists keep the order of the run, which the first-three, last and sorted checks rely on.
    for (const auto& w : run) (w.bossHP != 0.0f ? boss : normal).push_back(w.bossHP != 0.0f ? w.bossHP : w.enemyHP);
    // 495 / 5 = 99 bosses leave 500 - 99 = 401 normal waves.
    ASSERT_EQ(normal.size(), 401u);
    ASSERT_EQ(boss.size(), 99u);
    EXPECT_EQ(std::vector<float>(normal.begin(), normal.begin() + 3), (std::vector<float>{7, 8, 9}));
    EXPECT_EQ(*std::max_element(normal.begin(), normal.end()), 56.0f);
    // Ending on the maximum shows the plateau: one more point per wave would have reached 7 + 400
    // = 407.
    EXPECT_EQ(normal.back(), 56.0f);
    EXPECT_EQ(std::vector<float>(boss.begin(), boss.begin() + 3), (std::vector<float>{2000, 3000, 4000}));
    // Steps of 1000 throughout would have ended at 2000 + 98 * 1000 = 100000.
    EXPECT_EQ(boss.back(), 37000.0f);
    // is_sorted accepts equal neighbours, so stretches of constant hit points pass while any drop
    // fails.
    EXPECT_TRUE(std::is_sorted(normal.begin(), normal.end()));
    EXPECT_TRUE(std::is_sorted(boss.begin(), boss.end()));
}

}  // namespace
