// The reward formulas: the amounts every result screen, offer and loadout pays.
#include <gtest/gtest.h>

#include <vector>

#include "round/results/EndGameGoldManager.h"

namespace {

// The ratio is a divisor: level 10 pays 2000 at ratio 1, 200 at 10 and 20 at 100, while ratio 0
// pays the same as 1.
struct LevelCase {
    int level, difficulty, ratio, expected;
};

TEST(EndGameGoldManager, LevelRewardByLevelDifficultyAndRatio) {
    // Rows sit around levels 20 and 60, where the growth per level slows: level 21 still pays the
    // 3000 of level 20, and 22 pays 3100. Difficulty 1 multiplies by 1.25 and difficulty 2 by 1.5,
    // so level 10 pays 2000, 2500 or 3000.
    const std::vector<LevelCase> cases = {
        {1, 0, 1, 1100},    {0, 0, 1, 1000},    {20, 0, 1, 3000},   {21, 0, 1, 3000},  {22, 0, 1, 3100},
        {25, 1, 1, 4000},   {60, 0, 1, 5000},   {61, 0, 1, 5000},   {63, 0, 1, 5100},  {100, 2, 10, 940},
        {101, 0, 1, 5800},  {160, 2, 1, 10900}, {10, 0, 10, 200},   {10, 0, 100, 20},  {10, 2, 100, 30},
        {10, 1, 1, 2500},   {10, 0, 0, 2000},   {9, 1, 1, 2300},  // 2375 rounded down to hundreds
        {9, 1, 10, 230},  // 237 rounded down to tens
        {-5, -3, 1, 1000},  // nonsense never pays less than level 0 or a negative factor
    };
    const EndGameGoldManager calc;
    for (const LevelCase& c : cases) {
        EXPECT_EQ(calc.LevelToGoldReward(c.level, c.difficulty, c.ratio), c.expected)
            << "level " << c.level << " d " << c.difficulty << " r " << c.ratio;
    }
}

// The boss share is already part of total: at level 8 the level itself pays 2200 - 400 = 1800.
struct CampaignCase {
    int level, difficulty, ratio, vip, boss, total;
};

TEST(EndGameGoldManager, CampaignTotalWithBossBonusAndVip) {
    // The boss share doubles at VIP 4 but not at VIP 3, and stays 0 at levels 9 and 0 even with
    // VIP 9. Level 48 at difficulty 2 and ratio 10 pays 660 for the level plus 2 * 130 for the
    // boss, 920 in all.
    const std::vector<CampaignCase> cases = {
        {8, 0, 1, 0, 400, 2200},   {8, 0, 1, 4, 800, 2600},    {8, 2, 1, 0, 400, 3100},  // boss ignores difficulty
        {40, 0, 1, 0, 1200, 5200}, {40, 0, 1, 4, 2400, 6400},  {48, 2, 10, 5, 260, 920},
        {44, 0, 1, 3, 1200, 5400},  // boss 11: 1200 + 100 * 0
        {9, 0, 1, 9, 0, 1900},     {0, 0, 1, 9, 0, 1000},     {160, 0, 1, 0, 2700, 10000},
    };
    const EndGameGoldManager calc;
    for (const CampaignCase& c : cases) {
        EXPECT_EQ(calc.CampainGoldBossReward(c.level, c.difficulty, c.ratio, c.vip), c.boss) << "level " << c.level;
        EXPECT_EQ(calc.TotalCampainGoldReward(c.level, c.difficulty, c.ratio, c.vip), c.total) << "level " << c.level;
    }
}

TEST(EndGameGoldManager, BossModeRewardHasDifficultyButNoRounding) {
    const EndGameGoldManager calc;
    EXPECT_EQ(calc.LevelBossToGoldReward(0, 1, 2), 0);
    EXPECT_EQ(calc.LevelBossToGoldReward(3, 1, 0), 500);
    // 500 * 1.25 is kept as 625; the campaign rounding to hundreds would make it 600.
    EXPECT_EQ(calc.LevelBossToGoldReward(3, 1, 1), 625);
    EXPECT_EQ(calc.LevelBossToGoldReward(13, 10, 2), 195);  // 1.5 * 1300 / 10
}

TEST(EndGameGoldManager, EndlessWavesAndBosses) {
    const EndGameGoldManager calc;
    const std::vector<std::pair<int, int>> waves = {{0, 0}, {1, 0}, {2, 10}, {11, 150}, {50, 1320}};
    for (auto [wave, gold] : waves) EXPECT_EQ(calc.EndlessWaveGoldReward(wave), gold) << "wave " << wave;

    std::vector<EndlessWave> bosses(2);
    bosses[0].level = 8;   // boss 2: 400 / 10
    bosses[1].level = 40;  // boss 10: 1200 / 10
    EXPECT_EQ(calc.EndlessGoldBossReward(bosses), 160);
    EXPECT_EQ(calc.TotalEndlessGoldReward(11, bosses), 310);
    // With no boss passed the total is the wave share alone.
    EXPECT_EQ(calc.TotalEndlessGoldReward(11, {}), 150);
}

}  // namespace
