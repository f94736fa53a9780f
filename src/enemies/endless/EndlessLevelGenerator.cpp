/*
 * Turns the stage tables below into the ordered wave list of one endless stage and keeps the
 * player's progress in the preferences store. GenerateLevel mixes sorted random normal waves with
 * bosses at fixed positions and stops at the stage's milestone. GetNextWave then records the index
 * being played, and the milestone, passed-boss and save methods work from that index. Methods that
 * take i expect a zero-based table row, while those that take mileStone expect a stage number from
 * 1.
 */
#include "enemies/endless/EndlessLevelGenerator.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/StoredKeys.h"

namespace {

const char* const kHighestWave = stored_keys::HIGHEST_ENDLESS_WAVE;
const char* const kWaveIndex = stored_keys::ENDLESS_WAVE_INDEX;
const char* const kMileStone = stored_keys::MILE_STONE_WAVE;

// The stage count, here 22, is part of the key, so after a change of kStages the old flag is no
// longer found.
std::string ResetKey() { return stored_keys::RESET_MILE_STONE_WAVE + std::to_string(EndlessLevelGenerator::kStages); }

}  // namespace

// Stage table of the endless mode, one entry per stage (row = stage - 1).
const std::array<int, EndlessLevelGenerator::kStages> EndlessLevelGenerator::stageMileStones{{10, 15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 160, 180, 200}};
// Both ends count. Row 0 spans levels 4 to 8 and gives 5 * 2 + 3 = 13 normal waves, enough for the
// 9 it needs; a band too narrow for its stage would leave the list short of the milestone.
const std::array<int, EndlessLevelGenerator::kStages> EndlessLevelGenerator::minLevel{{4, 6, 8, 11, 13, 16, 19, 23, 26, 28, 29, 31, 33, 36, 38, 41, 44, 48, 51, 50, 44, 47}};
const std::array<int, EndlessLevelGenerator::kStages> EndlessLevelGenerator::maxLevel{{8, 12, 16, 21, 26, 31, 36, 42, 48, 54, 60, 67, 74, 81, 88, 96, 104, 112, 120, 124, 128, 140}};
const std::array<int, EndlessLevelGenerator::kStages> EndlessLevelGenerator::normalWaveCount{{9, 13, 18, 22, 27, 31, 36, 40, 45, 54, 64, 73, 83, 92, 102, 111, 121, 130, 140, 150, 169, 188}};
// One-based positions in rising order, padded with zeros. The last non-zero entry of a row equals
// the stage's milestone, and GenerateLevel relies on that to end the list on a boss.
const std::array<std::array<int, 12>, EndlessLevelGenerator::kStages> EndlessLevelGenerator::bossWaves{{
    {10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {5, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10, 20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {5, 15, 25, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {5, 15, 25, 35, 0, 0, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0},
    {5, 15, 25, 35, 45, 0, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 50, 0, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 50, 60, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 55, 70, 0, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 50, 65, 80, 0, 0, 0, 0, 0},
    {10, 20, 30, 45, 60, 75, 90, 0, 0, 0, 0, 0},
    {10, 20, 30, 40, 55, 70, 85, 100, 0, 0, 0, 0},
    {10, 20, 35, 50, 65, 80, 95, 110, 0, 0, 0, 0},
    {10, 20, 30, 45, 60, 75, 90, 105, 120, 0, 0, 0},
    {10, 20, 40, 55, 70, 85, 100, 115, 130, 0, 0, 0},
    {10, 20, 35, 50, 65, 80, 95, 110, 125, 140, 0, 0},
    {15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 0, 0},
    {20, 40, 55, 70, 85, 100, 115, 130, 145, 160, 0, 0},
    {20, 40, 60, 75, 90, 105, 120, 135, 150, 165, 180, 0},
    {20, 40, 60, 80, 95, 110, 125, 140, 165, 170, 185, 200}}};
// A 1 in column c picks boss number c + 1, which ParseBossWave turns into level 4 * (c + 1). Each
// row holds as many ones as bossWaves has positions for that stage, and they are paired from left
// to right.
const std::array<std::array<int, 35>, EndlessLevelGenerator::kStages> EndlessLevelGenerator::bossConfig{{
    {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 1, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1, 1, 1}}};
// Running total of stageMileStones: 10, 10 + 15 = 25, 25 + 20 = 45. GetTotalPoints uses it for the
// stages already completed, so a changed milestone shifts its own row and the later ones.
const std::array<int, EndlessLevelGenerator::kStages> EndlessLevelGenerator::mileStonePoints{{10, 25, 45, 70, 100, 135, 175, 220, 270, 330, 400, 480, 570, 670, 780, 900, 1030, 1170, 1320, 1480, 1660, 1860}};
const std::array<int, EndlessLevelGenerator::kStages> EndlessLevelGenerator::rewardQuality{{3000, 1, 5000, 1, 10000, 1, 1, 1, 1, 2, 2, 1, 2, 2, 1, 1, 1, 2, 2, 2, 2, 2}};
const std::array<EndlessRewardType, EndlessLevelGenerator::kStages> EndlessLevelGenerator::rewardType{{EndlessRewardType::Gold, EndlessRewardType::Crystal, EndlessRewardType::Gold, EndlessRewardType::Normal, EndlessRewardType::Gold, EndlessRewardType::Crystal, EndlessRewardType::Crystal, EndlessRewardType::Normal, EndlessRewardType::Epic, EndlessRewardType::Crystal, EndlessRewardType::Normal, EndlessRewardType::Epic, EndlessRewardType::Crystal, EndlessRewardType::Normal, EndlessRewardType::Epic, EndlessRewardType::Epic, EndlessRewardType::Epic, EndlessRewardType::Epic, EndlessRewardType::Epic, EndlessRewardType::Epic, EndlessRewardType::Epic, EndlessRewardType::Epic}};

std::string EndlessWave::LevelName() const {
    const std::string l = std::to_string(level);
    const std::string w = std::to_string(wave);
    return isBossWave ? "DataBossCampaign/LevelBoss" + l + "-" + w : "Level" + l + "-" + w;
}

// Boss number 2 becomes level 8, wave 1. The result refers to this object, so it must be copied
// before the object goes away, as push_back does in GenerateLevel.
EndlessWave& EndlessWave::ParseBossWave(int number) {
    isBossWave = true;
    wave = 1;
    level = 4 * number;
    return *this;
}

int EndlessWave::CompareTo(const EndlessWave* other) const {
    if (!other) return 1;
    return other->SumWaveLevel() - SumWaveLevel();
}

bool EndlessLevelGenerator::ValidRow(int i) {
    if (i >= 0 && i < kStages) return true;
    engine::Log::Error("EndlessLevelGenerator: no stage row " + std::to_string(i));
    return false;
}

std::vector<EndlessWave> EndlessLevelGenerator::RandomAndSortNormalLevel(int i) const {
    std::vector<EndlessWave> list;
    for (int L = minLevel[static_cast<size_t>(i)]; L <= maxLevel[static_cast<size_t>(i)]; ++L) {
        const int hi = L % 4 == 0 ? 10 : 11;
        const int a = engine::Random::Range(4, hi);
        int b = engine::Random::Range(4, hi);
        while (b == a) b = engine::Random::Range(4, hi);
        for (int w : {a, b}) {
            EndlessWave wave{w, L, false};
            if (L == 4 && w == 9) {
                wave.wave = 8;
                engine::Log::Info("TH dac biet do Mirsa");
            }
            list.push_back(wave);
        }
    }
    // Easy to hard by wave + level; equal sums keep their drawing order.
    std::stable_sort(list.begin(), list.end(),
                     [](const EndlessWave& x, const EndlessWave& y) { return x.SumWaveLevel() < y.SumWaveLevel(); });
    std::vector<EndlessWave> out;
    const int lo = minLevel[static_cast<size_t>(i)];
    // Openers come from at most ten levels above the band's lowest, and not past its highest: row
    // 0 gives min(14, 8) = 8, the last row min(57, 140) = 57.
    const int top = std::min(lo + 10, maxLevel[static_cast<size_t>(i)]);
    for (int w = 1; w <= 3; ++w) out.push_back({w, engine::Random::Range(lo, top), false});
    out.insert(out.end(), list.begin(), list.end());
    return out;
}

// A bad row returns before isGenerated is set, so a later call with a valid row still works. Once
// a list is built, further calls change nothing until EnableGenerateLevel clears the flag.
void EndlessLevelGenerator::GenerateLevel(int i, bool fromLastSave) {
    if (isGenerated || !ValidRow(i)) return;
    isGenerated = true;
    const std::vector<EndlessWave> normals = RandomAndSortNormalLevel(i);
    bossNumber.clear();
    const auto& config = bossConfig[static_cast<size_t>(i)];
    for (size_t c = 0; c < config.size(); ++c) {
        if (config[c] == 1) bossNumber.push_back(static_cast<int>(c) + 1);
    }
    std::vector<int> positions;
    for (int p : bossWaves[static_cast<size_t>(i)]) {
        if (p != 0) positions.push_back(p);
    }
    size_t j = 0;
    size_t n = 0;
    const int total = static_cast<int>(normals.size() + positions.size());
    // p is the one-based place in the stage; j and n point at the next unused boss position and
    // normal wave. In row 0, places 1 to 9 take normal waves and place 10 the boss.
    for (int p = 1; p <= total; ++p) {
        if (j < positions.size() && p == positions[j]) {
            // Should the numbers run out before the positions, the last one repeats, and with none
            // at all boss 1 is used.
            const int number = j < bossNumber.size() ? bossNumber[j] : bossNumber.empty() ? 1 : bossNumber.back();
            EndlessWave boss;
            levels.push_back(boss.ParseBossWave(number));
            // Stops once the milestone boss is added, which leaves it last. Unused normal waves
            // are dropped, and because of the sort these have the highest sums: row 0 uses 9 of
            // 13.
            if (p == stageMileStones[static_cast<size_t>(i)]) break;
            ++j;
        } else if (n < normals.size()) {
            levels.push_back(normals[n++]);
        }
    }
    // The stored index is taken over once per object, so building another stage later does not
    // jump back to it.
    if (fromLastSave && !fromLastSaveSet) {
        waveIndex = engine::Prefs::GetInt(kWaveIndex, 0);
        fromLastSaveSet = true;
    }
}

EndlessWave EndlessLevelGenerator::GetNextWave(int index) {
    waveIndex = index;
    if (levels.empty()) {
        engine::Log::Error("EndlessLevelGenerator: no waves generated");
        return {};
    }
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::Error("EndlessLevelGenerator: wave index " + std::to_string(index) + " out of range");
        return levels[index < 0 ? 0 : levels.size() - 1];
    }
    return levels[static_cast<size_t>(index)];
}

// waveIndex counts from 0 and milestones from 1, hence the + 1: in row 0 the answer turns true at
// index 9. An invalid row gives false without a log entry.
bool EndlessLevelGenerator::IsReachMileStone(int i) const {
    return !levels.empty() && i >= 0 && i < kStages && stageMileStones[static_cast<size_t>(i)] == waveIndex + 1;
}

// Includes the wave at waveIndex itself. The size check covers a restored index that lies beyond
// the end of the list.
std::vector<EndlessWave> EndlessLevelGenerator::PassedBosses() const {
    std::vector<EndlessWave> out;
    for (int k = 0; k <= waveIndex && k < static_cast<int>(levels.size()); ++k) {
        if (levels[static_cast<size_t>(k)].isBossWave) out.push_back(levels[static_cast<size_t>(k)]);
    }
    return out;
}

EndlessRewardInfo EndlessLevelGenerator::GetRewardInfo(int i) const {
    if (!ValidRow(i)) return {};
    return {rewardType[static_cast<size_t>(i)], rewardQuality[static_cast<size_t>(i)]};
}

int EndlessLevelGenerator::GetTargetMileStone(int mileStone) const {
    return ValidRow(mileStone - 1) ? stageMileStones[static_cast<size_t>(mileStone - 1)] : 0;
}

float EndlessLevelGenerator::GetStageProgress(int mileStone) const {
    const int target = GetTargetMileStone(mileStone);
    return target > 0 ? static_cast<float>(GetHighestWave()) / static_cast<float>(target) : 0.0f;
}

// Adds the stored highest wave to the total of the stages before this one: for stage 3 and a
// highest wave of 7, 25 + 7 = 32. Stage 23, reached after the last one, still finds row 21.
int EndlessLevelGenerator::GetTotalPoints(int mileStone) {
    int total = GetHighestWave();
    if (mileStone >= 2 && ValidRow(mileStone - 2)) total += mileStonePoints[static_cast<size_t>(mileStone - 2)];
    return total;
}

int EndlessLevelGenerator::GetHighestWave() { return engine::Prefs::GetInt(kHighestWave, 0); }

void EndlessLevelGenerator::SaveHighestWave(int passWave) {
    if (passWave > GetHighestWave()) engine::Prefs::SetInt(kHighestWave, passWave);
}

void EndlessLevelGenerator::ResetHighestWave() { engine::Prefs::SetInt(kHighestWave, 0); }

void EndlessLevelGenerator::SaveEndless() const { engine::Prefs::SetInt(kWaveIndex, waveIndex); }

void EndlessLevelGenerator::ResetWaveIndex() { engine::Prefs::SetInt(kWaveIndex, 0); }

// Turns a stored 0 into stage 1, since ResetFinalMileStone can leave 0 behind.
int EndlessLevelGenerator::GetSaveMileStone() {
    const int v = engine::Prefs::GetInt(kMileStone, 1);
    return v == 0 ? 1 : v;
}

// A value below 1 counts as stage 1 and so moves to 2. After stage 22 the value becomes 23, which
// makes IsReachAllMileStone true.
void EndlessLevelGenerator::SaveMileStone() {
    const int v = engine::Prefs::GetInt(kMileStone, 1);
    engine::Prefs::SetInt(kMileStone, v < 1 ? 2 : engine::SaturatingAdd(v, 1));
}

// Steps back one stage and sets the flag that IsResetFinalMilstone reads. From 23 it returns to
// 22, so IsReachAllMileStone is false again.
void EndlessLevelGenerator::ResetFinalMileStone() {
    engine::Prefs::SetInt(ResetKey(), 1);
    const int v = engine::Prefs::GetInt(kMileStone, 1);
    engine::Prefs::SetInt(kMileStone, v < 1 ? 0 : v - 1);
}

bool EndlessLevelGenerator::IsResetFinalMilstone() { return engine::Prefs::GetInt(ResetKey(), 0) == 1; }
