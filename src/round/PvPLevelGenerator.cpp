/*
 * Builds, stores and hands out the list of 48 wave records that a match plays. CreateLevelData
 * clamps the power range, reads the stored match count once and fills the list from the shared
 * random stream, with RandomNormalWave and GetRandomBossLevelByCP supplying the levels.
 * ToJsonString and ParseLevelData carry that list as text. Both CreateLevelData and ParseLevelData
 * set handedOut back to zero, and GetNextWave counts up from there until IsLevelEnded turns true.
 */
#include "round/PvPLevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/StoredKeys.h"

namespace {

// By combat-power range - 1.
constexpr std::array<int, 6> maxBossModeConfigs = {1, 1, 2, 2, 2, 3};
// The bounds for a normal wave's level are a start value plus an increment per wave, both picked
// by combat-power range - 1.
constexpr std::array<int, 6> startWaveMinRange = {4, 6, 8, 10, 12, 16};
constexpr std::array<int, 6> startWaveMaxRange = {11, 14, 17, 20, 23, 26};
constexpr std::array<int, 6> minRangeIncRatio = {1, 1, 2, 3, 3, 4};
constexpr std::array<int, 6> maxRangeIncRatio = {2, 3, 4, 5, 6, 7};
constexpr std::array<float, 6> pvpBossHPStart = {3000, 6000, 9000, 12000, 15000, 18000};
constexpr std::array<float, 6> pvpBossHPOffset = {2000, 4000, 6000, 8000, 10000, 12000};
// By PvP boss id - 1.
constexpr std::array<float, 6> pvpBossSpeeds = {0.8f, 0.92f, 0.98f, 1.04f, 1.1f, 1.2f};
// Finished matches needed to reach each row of pvpBossIds; below 10 there is no row at all.
constexpr std::array<int, 6> playedMatchConfigs = {10, 30, 60, 100, 150, 210};
// Row: match-count range; column: the boss wave (6, 12, ... 36); 0 no PvP boss.
constexpr int pvpBossIds[6][6] = {{1, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0}, {1, 2, 3, 0, 0, 0},
                                  {1, 2, 3, 4, 0, 0}, {1, 2, 3, 4, 5, 0}, {1, 2, 3, 4, 5, 6}};
constexpr int kPvPBossChancePercent = 11;

// A range of 0 would wrap round to a huge index, so ValideCPRange has to run before this is used.
std::size_t Row(int c) { return static_cast<std::size_t>(c - 1); }

}  // namespace

PvPLevelGenerator& PvPLevelGenerator::Instance() {
    static PvPLevelGenerator generator;
    return generator;
}

std::string PvPLevelData::ToLevelNamePath() const {
    const std::string tail = std::to_string(L) + "-" + std::to_string(W);
    return B ? "DataBossCampaign/LevelBoss" + tail : "Level" + tail;
}

// The count goes up even when the index is outside the list, so IsLevelEnded turns true after 48
// calls whatever indices were asked for.
PvPLevelData PvPLevelGenerator::GetNextWave(int waveIndex) {
    ++handedOut;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(Levels.size())) return {};
    return Levels[static_cast<size_t>(waveIndex)];
}

void PvPLevelGenerator::ValideCPRange(int& cpRange) {
    if (cpRange > 5) cpRange = 5;
    if (cpRange <= 0) cpRange = 1;
}

int PvPLevelGenerator::GetMatchCount() { return engine::Prefs::GetInt(stored_keys::PVP_MATCH_COUNT, 0); }

void PvPLevelGenerator::IncreaseMatchCount() { engine::Prefs::SetInt(stored_keys::PVP_MATCH_COUNT, GetMatchCount() + 1); }

// Scans from the highest threshold down, so the first hit is the best row reached: 45 matches fail
// 210, 150, 100 and 60 and pass 30, giving 1. The result -1 must not be used as an index.
int PvPLevelGenerator::GetMatchCountConfigRangeIndex(int matchCount) {
    for (int i = static_cast<int>(playedMatchConfigs.size()) - 1; i >= 0; --i)
        if (matchCount >= playedMatchConfigs[static_cast<std::size_t>(i)]) return i;
    return -1;
}

PvPLevelData PvPLevelGenerator::RandomNormalWave(int c, int w) const {
    // The level bounds stop growing at wave 20. For range 2 and wave 10, k is 9 and the bounds
    // passed are 6 + 1 * 9 = 15 and 14 + 3 * 9 = 41.
    const int k = std::min(w, 20) - 1;
    PvPLevelData d;
    d.L = engine::Random::Range(startWaveMinRange[Row(c)] + minRangeIncRatio[Row(c)] * k, startWaveMaxRange[Row(c)] + maxRangeIncRatio[Row(c)] * k);
    if (w <= 8) {
        d.W = w;
    } else {
        // The first draw stands only for levels divisible by 4. Other levels draw again with a
        // higher upper bound, which advances the shared random stream once more.
        d.W = engine::Random::Range(1, 10);
        if (d.L % 4 != 0) d.W = engine::Random::Range(1, 11);
    }
    return d;
}

// Draws a boss number from a window that moves up with the wave and the range, then turns it into
// a level, since campaign bosses sit on every fourth level. For range 1 and wave 12, n is 2 and m
// is 3, so the bounds are 4 and 8, and a draw of 5 gives level 20.
int PvPLevelGenerator::GetRandomBossLevelByCP(int c, int w) const {
    const int n = w / 6;
    const int m = c + 2;
    int lo = m * n - (m - 1), hi = m * n + 2;
    // Once the window would pass boss 40, it is replaced by a fixed one at the top of the list.
    // Range 5 at wave 36 computes hi = 44 and so draws with 33 and 41.
    if (hi >= CURRENT_MAX_MULTI_BOSS + 1) {
        lo = 33;
        hi = 41;
    }
    const int b = engine::Random::Range(lo, hi);
    return CAMPAIN_BOSS_WAVE_DELTA * b;
}

void PvPLevelGenerator::CreateLevelData(int cpRange) {
    int c = cpRange;
    ValideCPRange(c);
    Levels.assign(TARGET_MAX_WAVE, PvPLevelData{});
    const int r = GetMatchCountConfigRangeIndex(GetMatchCount());
    for (int w = 1; w <= TARGET_MAX_WAVE; ++w) {
        PvPLevelData& d = Levels[static_cast<std::size_t>(w - 1)];
        if (!IsBossWave(w)) {
            d = RandomNormalWave(c, w);
            continue;
        }
        const int n = w / TARGET_BOSS_WAVE_DELTA;
        // Drawn on each boss wave, even when no PvP boss is possible, so the number of draws here
        // does not depend on the match count.
        const int p = engine::Random::Range(0, 100);
        const bool mayHoldPvPBoss = r != -1 && p < kPvPBossChancePercent;
        // The short circuit keeps r = -1 away from the table, and the test on n keeps waves 42 and
        // 48 (n of 7 and 8) inside its six columns. Those two waves get a campaign boss.
        const int id = mayHoldPvPBoss && n <= 6 ? pvpBossIds[r][n - 1] : 0;
        d.B = true;
        if (id >= 1) {
            // Boss id 3 in range 1 gives level 512, health 3000 + 2 * 2000 = 7000, banner value 12
            // and speed 0.98.
            d.L = 500 + 4 * id;
            d.W = 1;
            d.H = pvpBossHPStart[Row(c)] + static_cast<float>(id - 1) * pvpBossHPOffset[Row(c)];
            d.O = 4 * id;
            d.S = pvpBossSpeeds[static_cast<std::size_t>(id - 1)];
        } else {
            d.L = GetRandomBossLevelByCP(c, w);
            d.W = engine::Random::Range(1, maxBossModeConfigs[Row(c)] + 1);
            // Health counts from the second boss wave: in range 1, wave 6 gets 3000 - 2000 = 1000
            // and wave 12 gets 3000. O and S stay 0, meaning no banner and no speed override.
            d.H = pvpBossHPStart[Row(c)] + static_cast<float>(n - 2) * pvpBossHPOffset[Row(c)];
        }
    }
    handedOut = 0;
}

std::string PvPLevelGenerator::ToJsonString() const {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& d : Levels) array.push_back({{"L", d.L}, {"W", d.W}, {"B", d.B}, {"H", d.H}, {"O", d.O}, {"S", d.S}});
    return array.dump();
}

bool PvPLevelGenerator::ParseLevelData(const std::string& jsonLevelData) {
    handedOut = 0;
    if (jsonLevelData.empty()) return true;
    // With exceptions switched off, malformed text yields a discarded value, which fails the
    // is_array test below.
    const auto json = nlohmann::json::parse(jsonLevelData, nullptr, false);
    std::vector<PvPLevelData> parsed;
    bool ok = json.is_array() && json.size() == static_cast<std::size_t>(TARGET_MAX_WAVE);
    for (std::size_t i = 0; ok && i < json.size(); ++i) {
        const auto& w = json[i];
        // is_object must come first, because value() throws on anything else. A missing key falls
        // back to null and so fails its type test.
        ok = w.is_object() && w.value("L", nlohmann::json()).is_number_integer() && w.value("W", nlohmann::json()).is_number_integer() &&
             w.value("B", nlohmann::json()).is_boolean() && w.value("H", nlohmann::json()).is_number() &&
             w.value("O", nlohmann::json()).is_number_integer() && w.value("S", nlohmann::json()).is_number();
        if (!ok) break;
        PvPLevelData d;
        // Bounded: a level or wave outside what the content has names no template.
        d.L = std::clamp(w["L"].get<int64_t>(), int64_t{0}, int64_t{1000});
        d.W = std::clamp(w["W"].get<int64_t>(), int64_t{0}, int64_t{20});
        d.B = w["B"].get<bool>();
        // Clamped as doubles before narrowing, so an oversized number cannot overflow the float; a
        // speed of 25 becomes 10.
        const double h = w["H"].get<double>(), s = w["S"].get<double>();
        d.H = std::isfinite(h) ? static_cast<float>(std::clamp(h, 0.0, 1.0e7)) : 0.0f;
        d.O = std::clamp(w["O"].get<int64_t>(), int64_t{0}, int64_t{100});
        d.S = std::isfinite(s) ? static_cast<float>(std::clamp(s, 0.0, 10.0)) : 0.0f;
        parsed.push_back(d);
    }
    if (!ok) {
        engine::Log::Error("PvP: the level data received is not 48 waves; the waves are kept as they were");
        return false;
    }
    // Replaced only after all 48 records have passed, so a bad record halfway through leaves no
    // mixed list.
    Levels = std::move(parsed);
    return true;
}

// Index 5 is wave 6, the first boss. One, two or three finished matches cap its level at 4, 8 or
// 12; a lower level is kept, and the other fields are not touched.
void PvPLevelGenerator::ModifyData(int cpRange) {
    if (cpRange != 1 || Levels.size() < 6) return;
    const int count = GetMatchCount();
    if (count < 1 || count > 3) return;
    Levels[5].L = std::min(Levels[5].L, 4 * count);
}

// A league outside 1 to 6 counts as league 1. League 3 at wave index 10 gives 7 + 10 * 1.4 = 21.
float PVPHPCustomize::GetMinHP(int leagueType, int waveIndex) {
    static constexpr std::array<float, 6> minHPs = {5, 6, 7, 8, 9, 10};
    static constexpr std::array<float, 6> hpStep = {1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f};
    if (leagueType < 1 || leagueType > 6) leagueType = 1;
    return minHPs[static_cast<std::size_t>(leagueType - 1)] + static_cast<float>(waveIndex) * hpStep[static_cast<std::size_t>(leagueType - 1)];
}
