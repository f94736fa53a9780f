#pragma once
// The round reward formulas. Stateless: the round results, the result screens, the offers and
// the loadout all price gold through one of these, so a level pays the same everywhere.
//
// Integer division truncates; products with the difficulty factor (1 + 0.25 × d) are taken in
// single precision and truncated, as the amounts were always computed. Negative inputs never
// pay a negative amount: every result is at least 0.
#include <vector>

#include "enemies/endless/EndlessLevelGenerator.h"

class EndGameGoldManager {
public:
    // The campaign level's base gold before difficulty and divide ratio.
    static int LevelBase(int level);
    // The boss base of boss number n (campaign level / 4).
    static int BossBase(int n);

    // divideRatio 1 (first clear, rounded down to hundreds), 10 (replay, rounded to tens),
    // 100 (per wave of a lost round, not rounded), 0 (undivided).
    int LevelToGoldReward(int level, int difficultLevel, int divideRatio) const;
    int LevelBossToGoldReward(int levelBoss, int divideRatio, int difficultLevel) const;
    // 0 unless the level is a boss level (a multiple of 4); doubled from VIP 4.
    int CampainGoldBossReward(int levelScene, int difficultLevelCampaign, int divideRatio, int vip) const;
    int TotalCampainGoldReward(int levelScene, int difficultLevelCampaign, int divideRatio, int vip) const;
    int EndlessWaveGoldReward(int wave) const;
    int EndlessGoldBossReward(const std::vector<EndlessWave>& passedBosses) const;
    int TotalEndlessGoldReward(int wave, const std::vector<EndlessWave>& passedBosses) const;
};
