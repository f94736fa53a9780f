/*
 * Computes gold amounts from level, wave, difficulty and VIP rank without storing anything. The
 * two base tables feed the other methods, which apply the difficulty factor first, then the divide
 * ratio, then rounding. That order matters, as each integer step drops a remainder.
 */
#include "round/results/EndGameGoldManager.h"

#include <algorithm>

namespace {

// Each difficulty step adds a quarter: base 1,700 at difficulty 1 gives 2,125. Negative
// difficulties count as 0.
int WithDifficulty(int base, int difficultLevel) {
    const float factor = 1.0f + 0.25f * static_cast<float>(std::max(0, difficultLevel));
    return static_cast<int>(factor * static_cast<float>(base));
}

int Divide(int value, int divideRatio) { return divideRatio > 0 ? value / divideRatio : value; }

}  // namespace

// Growth slows with the level: 100 gold per level up to 20, then per two, three and four levels.
// Level 41 gives 3000 + 100 * 10 = 4,000.
int EndGameGoldManager::LevelBase(int level) {
    if (level <= 0) return 1000;
    if (level <= 20) return 1000 + 100 * level;
    if (level <= 60) return 3000 + 100 * ((level - 20) / 2);
    if (level <= 100) return 5000 + 100 * ((level - 60) / 3);
    return 5800 + 100 * ((level - 100) / 4);
}

int EndGameGoldManager::BossBase(int n) {
    if (n <= 0) return 0;
    if (n <= 10) return 200 + 100 * n;
    return 1200 + 100 * ((n - 10) / 2);
}

// Level 7 at difficulty 1 starts from 2,125: ratio 1 pays 2,100, ratio 10 turns 212 into 210, and
// ratio 100 gives 21 per wave.
int EndGameGoldManager::LevelToGoldReward(int level, int difficultLevel, int divideRatio) const {
    int v = WithDifficulty(LevelBase(level), difficultLevel);
    if (divideRatio > 0) {
        v /= divideRatio;
        if (divideRatio == 1) v = v / 100 * 100;
        else if (divideRatio == 10) v = v / 10 * 10;
    }
    return std::max(0, v);
}

// The ratio comes before the difficulty here, the reverse of LevelToGoldReward; both are ints, so
// a swap compiles silently.
int EndGameGoldManager::LevelBossToGoldReward(int levelBoss, int divideRatio, int difficultLevel) const {
    return std::max(0, Divide(WithDifficulty(BossBase(levelBoss), difficultLevel), divideRatio));
}

// Difficulty does not change the boss part. Level 12 is boss 3 with base 500, which VIP 4 raises
// to 1,000.
int EndGameGoldManager::CampainGoldBossReward(int levelScene, int /*difficultLevelCampaign*/, int divideRatio,
                                              int vip) const {
    if (levelScene <= 0 || levelScene % 4 != 0) return 0;
    int v = Divide(BossBase(levelScene / 4), divideRatio);
    if (vip >= 4) v *= 2;
    return std::max(0, v);
}

int EndGameGoldManager::TotalCampainGoldReward(int levelScene, int difficultLevelCampaign, int divideRatio,
                                               int vip) const {
    return LevelToGoldReward(levelScene, difficultLevelCampaign, divideRatio) +
           CampainGoldBossReward(levelScene, difficultLevelCampaign, divideRatio, vip);
}

// Only the waves before the current one count. Wave 8 has 7 finished: (17 + 10) / 2 = 13 each, 91
// in all, rounded down to 90.
int EndGameGoldManager::EndlessWaveGoldReward(int wave) const {
    if (wave <= 1) return 0;
    const int perWave = (LevelToGoldReward(wave - 1, 0, 100) + 10) / 2;
    return (wave - 1) * perWave / 10 * 10;
}

int EndGameGoldManager::EndlessGoldBossReward(const std::vector<EndlessWave>& passedBosses) const {
    int sum = 0;
    for (const EndlessWave& boss : passedBosses) sum += BossBase(boss.level / 4) / 10;
    return sum;
}

int EndGameGoldManager::TotalEndlessGoldReward(int wave, const std::vector<EndlessWave>& passedBosses) const {
    return EndlessWaveGoldReward(wave) + EndlessGoldBossReward(passedBosses);
}
