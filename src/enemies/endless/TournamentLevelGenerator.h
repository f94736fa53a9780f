#pragma once
// The waves of a tournament run: 500 waves drawn from the campaign's wave templates, normal waves
// with growing hit points and, every fifth wave after the first five, a campaign boss whose hit
// points grow too. How far into the campaign the draws reach depends on the player's combat-power
// range (1-5).
//
// Every player of a league plays the same run all week: the draws come from a generator of our
// own seeded with the week and the range, whose sequence is the same on every device and build
// (the standard library's distributions are not).
#include <cstdint>
#include <string>
#include <vector>

#include "enemies/endless/TourLevelInfo.h"

// A small deterministic generator (splitmix64): Range(a, b) draws a whole number from a up to but
// excluding b, and gives a when b <= a.
class TourRandom {
public:
    explicit TourRandom(uint64_t seed = 0) : state_(seed) {}
    uint64_t Next();
    int Range(int low, int highExclusive);

private:
    uint64_t state_;
};

class TournamentLevelGenerator {
public:
    static constexpr int FIRST_WAVE_RANDOM_LEVEL = 30;
    static constexpr int MIN_RANDOM_WAVE = 1;
    static constexpr int MAX_RANDOM_WAVE = 9;
    static constexpr int MIN_RANDOM_BOSS_MODE = 1;
    static constexpr int MAX_RANDOM_BOSS_MODE = 3;
    static constexpr int TOUR_BOSS_DURATION = 5;
    static constexpr int CAMPAIGN_BOSS_DURATION = 4;
    static constexpr int kRunWaves = 500;
    static constexpr int MIN_CAMPAIGN_LEVEL_BY_CP[5] = {10, 20, 30, 40, 50};
    static constexpr int MAX_CAMPAIGN_LEVEL_BY_CP[5] = {50, 75, 90, 105, 120};
    static constexpr float MIN_ENEMY_HP[5] = {6, 8, 10, 12, 15};
    static constexpr float enemyHPDelta[5] = {1, 2, 3, 4, 5};
    static constexpr float MIN_BOSS_HP[5] = {1000, 2000, 3000, 4000, 5000};
    static constexpr float bossHPDelta[5] = {1000, 1500, 2000, 2500, 3000};
    static constexpr int bossIgnoreLevels[3] = {80, 104, 108};

    // The generator of the tournament round now loading.
    static TournamentLevelGenerator& Instance();
    // A fresh generator, as a newly loaded tournament round has.
    static void ResetStatics() { Instance() = TournamentLevelGenerator{}; }

    // The week a moment falls in (weeks start on Monday, UTC), the seed's week.
    static int64_t WeekOf(int64_t unixSeconds);

    // Sets the tables of the range (1-5; others are taken as the nearest) and seeds the draws
    // with the week of the trusted clock, or the week given.
    void Init(int cpRange);
    void Init(int cpRange, int64_t week);
    // The first call appends the 500 waves; later calls do nothing.
    void GenerateLevel();

    TourLevelInfo GetNextLevelInfo();
    std::string GetRandomNormalWave();
    std::string GetRandomBossWave();
    float GetNextEnemyHP() const;
    float GetNextBossHP() const;
    std::string GetNextLevelName(bool bossLevel);
    int RandomLevel(bool bossLevel);
    int RandomWave(int level, bool bossLevel);
    bool IsLevelPlayed(const std::string& name, bool bossLevel) const;
    static bool IsIgnoreLevel(const std::string& name);
    static bool IsBossLevel(int level) { return level % CAMPAIGN_BOSS_DURATION == 0; }
    static bool IsBossIgnoreLevel(int level);
    bool IsFirtEasyLevels() const { return allIndex <= 2; }
    void ResetPlayedWaves() { playedWaves.clear(); }
    void ResetPlayedBosses() { playedBosses.clear(); }
    int WaveIndex() const { return allIndex; }

    std::vector<TourLevelInfo> Levels;
    bool isLevelCreated = false;
    int cPRangeIndex = 0;
    int MIN_CAMPAIGN_LEVEL = 10;
    int MAX_CAMPAIGN_LEVEL = 50;
    int allIndex = 0;
    int normalWaveIndex = 0;
    int bossWaveIndex = 0;
    std::vector<std::string> playedWaves;
    std::vector<std::string> playedBosses;
    float maxUniqueWave = 0;
    float maxUniqueBoss = 0;
    bool isReachMaxUniqueWave = false;
    bool isReachMaxUniqueBoss = false;
    int invalideBossWaveCount = 1;

private:
    // The highest level the first three waves draw from: at least ten levels above the range's
    // lowest, so the higher ranges (whose lowest level is past the easy levels) still have a span.
    int FirstWavesTop() const;
    TourRandom random_;
};
