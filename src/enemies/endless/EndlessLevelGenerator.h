#pragma once
// Builds the waves of one endless stage (22 stages): normal waves drawn from a band of campaign
// levels and sorted from easy to hard, campaign bosses at fixed positions, the last wave always
// a boss; tracks the current wave and keeps the endless progress in the preferences store.
#include <array>
#include <string>
#include <vector>

#include "framework/Singleton.h"

enum class EndlessRewardType : int { Gold = 0, Crystal = 1, Normal = 2, Epic = 3 };

struct EndlessRewardInfo {
    EndlessRewardType type = EndlessRewardType::Gold;
    int quality = 0;
};

struct EndlessWave {
    int wave = 0;
    int level = 0;
    bool isBossWave = false;

    std::string LevelName() const;
    int SumWaveLevel() const { return wave + level; }
    bool IsBossWave() const { return isBossWave; }
    EndlessWave& ParseBossWave(int bossNumber);
    // Positive when `other` sums larger (larger sums sort first); 1 for none.
    int CompareTo(const EndlessWave* other) const;
};

class EndlessLevelGenerator : public Singleton<EndlessLevelGenerator> {
public:
    static constexpr int kStages = 22;
    static const std::array<int, kStages> stageMileStones;
    static const std::array<int, kStages> minLevel;
    static const std::array<int, kStages> maxLevel;
    static const std::array<int, kStages> normalWaveCount;
    static const std::array<std::array<int, 12>, kStages> bossWaves;
    static const std::array<std::array<int, 35>, kStages> bossConfig;
    static const std::array<int, kStages> mileStonePoints;
    static const std::array<int, kStages> rewardQuality;
    static const std::array<EndlessRewardType, kStages> rewardType;

    int waveIndex = 0;
    bool fromLastSaveSet = false;
    bool isGenerated = false;
    std::vector<EndlessWave> levels;
    std::vector<int> bossNumber;

    void GenerateLevel(int mileStoneIndex, bool fromLastSave);
    void EnableGenerateLevel() { isGenerated = false; }
    // Out of range: logged, and the wave at the nearest end (an empty wave when there is none).
    EndlessWave GetNextWave(int index);
    int WaveIndex() const { return waveIndex; }
    bool IsReachMileStone(int mileStoneIndex) const;
    std::vector<EndlessWave> PassedBosses() const;
    EndlessRewardInfo GetRewardInfo(int mileStoneIndex) const;
    int GetTargetMileStone(int mileStone) const;
    float GetStageProgress(int mileStone) const;
    // Reads only the stored highest wave and the milestone table: no generator needed.
    static int GetTotalPoints(int mileStone);
    static int GetHighestWave();
    static void SaveHighestWave(int passWave);
    static void ResetHighestWave();
    void SaveEndless() const;
    static void ResetWaveIndex();
    static int GetSaveMileStone();
    bool IsReachAllMileStone() const { return GetSaveMileStone() > kStages; }
    static void SaveMileStone();
    static void ResetFinalMileStone();
    static bool IsResetFinalMilstone();

private:
    std::vector<EndlessWave> RandomAndSortNormalLevel(int i) const;
    static bool ValidRow(int i);
};
