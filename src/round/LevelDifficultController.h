#pragma once
// Help for a player stuck on the campaign level at the front of their progress: after enough
// consecutive losses there, waves 1, 3 and 5 name a kill number that drops a power-up or super.
// The loss count lives in the preference "loseCounter".
#include <array>

#include "framework/Singleton.h"

class LevelDifficultController : public TSingleton<LevelDifficultController> {
public:
    static constexpr std::array<int, 3> waves{1, 3, 5};
    static constexpr std::array<int, 6> levelRanges{5, 15, 35, 65, 105, 155};
    static constexpr std::array<std::array<int, 3>, 6> maxLoses{{
        {1, 2, 3}, {2, 4, 6}, {4, 6, 8}, {7, 10, 13}, {11, 15, 19}, {16, 21, 26}}};
    int loseCount = 0;

    void Awake() override { loseCount = GetPref(); }

    // The kill number of this wave's bonus (waveIndex counted from 0), or -1.
    int GetEnemyNumberToAddPowerOrSuper(int level, int waveIndex, int maxEnemyOfWave);
    static int GetLoseCondition(int level, int arrayIndex);
    static int GetLevelIndexRange(int level);
    void Win();
    void Lose();
    static int GetPref();
    void SavePref() const;
};
