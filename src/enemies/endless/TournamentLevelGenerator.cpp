/*
 * Draws the waves of a tournament run from a seeded generator. Init must come first, as it sets
 * the level bounds, the limits and the seed; GenerateLevel then asks for one wave after another,
 * and the running index decides between a normal wave and a boss. The draws share one generator,
 * so adding, dropping or reordering even one shifts what the later waves get.
 */
#include "enemies/endless/TournamentLevelGenerator.h"

#include <algorithm>

#include "framework/time/AsynDateTime.h"

uint64_t TourRandom::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// An empty range gives low without using up a draw. Otherwise Range(1, 4) has span 3 and adds a
// remainder of 0 to 2; the 64-bit subtraction keeps a wide span from overflowing int.
int TourRandom::Range(int low, int highExclusive) {
    if (highExclusive <= low) return low;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(highExclusive) - low);
    return low + static_cast<int>(Next() % span);
}

TournamentLevelGenerator& TournamentLevelGenerator::Instance() {
    static TournamentLevelGenerator generator;
    return generator;
}

// Both divisions round down, because C++ alone would round negative values toward zero. Day 4, the
// first Monday, gives 7 / 7 = 1, while second -1 is day -1 and still week 0.
int64_t TournamentLevelGenerator::WeekOf(int64_t unixSeconds) {
    // 1970-01-01 was a Thursday: three days on, weeks begin on Monday.
    const int64_t days = (unixSeconds >= 0 ? unixSeconds : unixSeconds - 86399) / 86400;
    const int64_t shifted = days + 3;
    return shifted >= 0 ? shifted / 7 : (shifted - 6) / 7;
}

void TournamentLevelGenerator::Init(int cpRange) {
    const DateTime now = AsynDateTime::Now().ToUniversalTime();
    const DateTime epoch = *DateTime::FromParts(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    Init(cpRange, WeekOf(static_cast<int64_t>((now - epoch).TotalSeconds())));
}

void TournamentLevelGenerator::Init(int cpRange, int64_t week) {
    cPRangeIndex = std::clamp(cpRange, 1, 5) - 1;
    MIN_CAMPAIGN_LEVEL = MIN_CAMPAIGN_LEVEL_BY_CP[cPRangeIndex];
    MAX_CAMPAIGN_LEVEL = MAX_CAMPAIGN_LEVEL_BY_CP[cPRangeIndex];
    maxUniqueBoss = static_cast<float>((MAX_CAMPAIGN_LEVEL / CAMPAIGN_BOSS_DURATION) * MAX_RANDOM_BOSS_MODE);
    maxUniqueWave = static_cast<float>(MAX_RANDOM_WAVE * (MAX_CAMPAIGN_LEVEL - 1));
    // Ranges 1 to 5 fit inside the step of 1000003 between weeks, so neighbouring weeks do not
    // share a seed.
    random_ = TourRandom(static_cast<uint64_t>(week) * 1000003ull + static_cast<uint64_t>(cPRangeIndex + 1));
}

void TournamentLevelGenerator::GenerateLevel() {
    if (isLevelCreated) return;
    isLevelCreated = true;
    Levels.reserve(kRunWaves);
    for (int i = 0; i < kRunWaves; ++i) Levels.push_back(GetNextLevelInfo());
}

TourLevelInfo TournamentLevelGenerator::GetNextLevelInfo() {
    if (allIndex > 0 && allIndex % TOUR_BOSS_DURATION == 0) {
        // The name is drawn before the hit points because the draw raises the index they grow
        // with. In the lowest range the first boss therefore has 1000 + 1 * 1000 = 2000.
        std::string name = GetRandomBossWave();
        return TourLevelInfo{std::move(name), 0.0f, GetNextBossHP()};
    }
    std::string name = GetRandomNormalWave();
    return TourLevelInfo{std::move(name), GetNextEnemyHP(), 0.0f};
}

std::string TournamentLevelGenerator::GetRandomNormalWave() {
    std::string name;
    for (int draws = 1;; ++draws) {
        name = GetNextLevelName(false);
        if (static_cast<float>(draws) >= maxUniqueWave) ResetPlayedWaves();
        if (!name.empty() && !IsLevelPlayed(name, false) && !IsIgnoreLevel(name)) break;
    }
    // Hit points grow with each normal wave until the played list holds MAX_CAMPAIGN_LEVEL names;
    // from then on the flag keeps normalWaveIndex where it is.
    if (static_cast<int>(playedWaves.size()) >= MAX_CAMPAIGN_LEVEL) isReachMaxUniqueWave = true;
    else if (!isReachMaxUniqueWave) ++normalWaveIndex;
    ++allIndex;
    playedWaves.push_back(name);
    return name;
}

std::string TournamentLevelGenerator::GetRandomBossWave() {
    std::string name;
    while (true) {
        // Counts the draws of the whole run, accepted ones too. The lowest range has 10 boss
        // levels with 3 modes, 30 names for 99 bosses, so without the reset below the search would
        // never end.
        ++invalideBossWaveCount;
        name = GetNextLevelName(true);
        // Once the draws of the run reach the limit, every draw empties the list and so is taken.
        if (maxUniqueBoss <= static_cast<float>(invalideBossWaveCount)) ResetPlayedBosses();
        if (!name.empty() && !IsLevelPlayed(name, true)) break;
    }
    if (maxUniqueBoss <= static_cast<float>(bossWaveIndex)) isReachMaxUniqueBoss = true;
    else if (!isReachMaxUniqueBoss) ++bossWaveIndex;
    ++allIndex;
    playedBosses.push_back(name);
    return name;
}

float TournamentLevelGenerator::GetNextEnemyHP() const {
    return MIN_ENEMY_HP[cPRangeIndex] + static_cast<float>(normalWaveIndex) * enemyHPDelta[cPRangeIndex];
}

float TournamentLevelGenerator::GetNextBossHP() const {
    return MIN_BOSS_HP[cPRangeIndex] + static_cast<float>(bossWaveIndex) * bossHPDelta[cPRangeIndex];
}

std::string TournamentLevelGenerator::GetNextLevelName(bool bossLevel) {
    const int level = RandomLevel(bossLevel);
    const int wave = RandomWave(level, bossLevel);
    if (bossLevel) return "DataBossCampaign/LevelBoss" + std::to_string(level) + "-" + std::to_string(wave);
    return "Level" + std::to_string(level) + "-" + std::to_string(wave);
}

int TournamentLevelGenerator::FirstWavesTop() const { return std::max(FIRST_WAVE_RANDOM_LEVEL, MIN_CAMPAIGN_LEVEL + 10); }

int TournamentLevelGenerator::RandomLevel(bool bossLevel) {
    int level = random_.Range(MIN_CAMPAIGN_LEVEL, MAX_CAMPAIGN_LEVEL + 1);
    // The draw above is made even when this one replaces it, so leaving it out would alter the
    // sequence.
    if (IsFirtEasyLevels()) level = random_.Range(MIN_CAMPAIGN_LEVEL, FirstWavesTop() + 1);
    const int top = IsFirtEasyLevels() ? FirstWavesTop() : MAX_CAMPAIGN_LEVEL;
    while (IsBossLevel(level) != bossLevel) level = random_.Range(MIN_CAMPAIGN_LEVEL, top + 1);
    return level;
}

int TournamentLevelGenerator::RandomWave(int /*level*/, bool bossLevel) {
    if (bossLevel) return random_.Range(MIN_RANDOM_BOSS_MODE, MAX_RANDOM_BOSS_MODE + 1);
    // The first three waves take templates 1, 2 and 3 in order and use no draw.
    if (IsFirtEasyLevels()) return allIndex + MIN_RANDOM_WAVE;
    return random_.Range(MIN_RANDOM_WAVE, 11);
}

bool TournamentLevelGenerator::IsLevelPlayed(const std::string& name, bool bossLevel) const {
    const auto& played = bossLevel ? playedBosses : playedWaves;
    return std::find(played.begin(), played.end(), name) != played.end();
}

bool TournamentLevelGenerator::IsIgnoreLevel(const std::string& name) { return name.find("Level72-") != std::string::npos; }

bool TournamentLevelGenerator::IsBossIgnoreLevel(int level) {
    return std::find(std::begin(bossIgnoreLevels), std::end(bossIgnoreLevels), level) != std::end(bossIgnoreLevels);
}
