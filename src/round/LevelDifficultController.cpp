/*
 * Turns the stored loss count into a bonus kill number: the level picks a row of limits, the wave
 * a column, and Win and Lose save each change at once.
 */
#include "round/LevelDifficultController.h"

#include <algorithm>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/StoredKeys.h"

// Range ends are inclusive: 15 gives index 1, 16 gives 2, and levels past 155 use the last row.
int LevelDifficultController::GetLevelIndexRange(int level) {
    for (size_t i = 0; i < levelRanges.size(); ++i) {
        if (levelRanges[i] >= level) return static_cast<int>(i);
    }
    return static_cast<int>(levelRanges.size()) - 1;
}

int LevelDifficultController::GetLoseCondition(int level, int arrayIndex) {
    if (arrayIndex < 0 || arrayIndex >= static_cast<int>(waves.size())) return 0;
    return maxLoses[static_cast<size_t>(GetLevelIndexRange(level))][static_cast<size_t>(arrayIndex)];
}

// Level 12 is row 1 and waveIndex 2 is wave 3, column 1, so a bonus needs maxLoses[1][1] = 4
// losses; with 3 the answer is -1.
int LevelDifficultController::GetEnemyNumberToAddPowerOrSuper(int level, int waveIndex, int maxEnemyOfWave) {
    if (level <= 0 || waveIndex < 0) return -1;
    auto it = std::find(waves.begin(), waves.end(), waveIndex + 1);
    if (it == waves.end()) return -1;
    const int k = static_cast<int>(it - waves.begin());
    if (loseCount < GetLoseCondition(level, k)) return -1;
    if (k == 0 && GetLevelIndexRange(level) == 0) return 1;
    return engine::Random::Range(1, std::min(15, maxEnemyOfWave));
}

void LevelDifficultController::Win() {
    loseCount = 0;
    SavePref();
}

void LevelDifficultController::Lose() {
    loseCount += 1;
    SavePref();
}

int LevelDifficultController::GetPref() { return engine::Prefs::GetInt(stored_keys::LOSE_COUNTER, 0); }

void LevelDifficultController::SavePref() const { engine::Prefs::SetInt(stored_keys::LOSE_COUNTER, loseCount); }
