#include "enemies/leveldata/LevelPlan.h"

#include <algorithm>

namespace leveldata {

namespace {

using Kind = CampaignWave::Kind;

// Rock fields break up the enemy waves at these positions of a level.
bool IsRockWave(int wave) { return wave == 3 || wave == 7; }
// Levels from here on carry one mini-boss wave, on every other level.
constexpr int kFirstMiniBossLevel = 8;
constexpr int kMiniBossWave = 5;
// Rock fields turn electric from this level on, on alternate fields.
constexpr int kFirstElectricLevel = 6;
// The campaign levels endless mode draws its waves from.
constexpr int kFirstEndlessLevel = 4;
constexpr int kLastEndlessLevel = 140;

CampaignWave PlannedWave(int level, int wave) {
    CampaignWave w;
    w.data = GeneratedStem(level, wave);
    if (IsRockWave(wave)) {
        w.kind = Kind::Rocks;
        if (level >= kFirstElectricLevel && (level + wave) % 2 == 0) w.special = "Electric";
        return w;
    }
    w.kind = Kind::Enemies;
    w.swing = wave % 2 == 0;
    if (level >= kFirstMiniBossLevel && level % 2 == 0 && wave == kMiniBossWave) {
        std::vector<const MiniBossIntro*> open;
        for (const MiniBossIntro& m : MiniBossRoster()) {
            if (m.level <= level) open.push_back(&m);
        }
        if (!open.empty()) {
            const MiniBossIntro& m = *open[static_cast<size_t>(level / 2) % open.size()];
            w.special = m.kind;
            w.specialHp = m.hp * (1.0f + static_cast<float>(level - m.level) / 40.0f);
            w.swing = false;
        }
    }
    return w;
}

}  // namespace

const std::vector<BossSlot>& BossRoster() {
    // One line per slot. The authored bosses keep their own levels (4 to 36); after them each boss
    // comes back every fourth slot between classic bosses, so a boss added later takes over
    // classic slots here.
    static const std::vector<BossSlot> roster = {
        {4, "Leaper"}, {8, "Warden"},   {12, "Hive"}, {16, "Bastion"},  {20, "Weaver"}, {24, "Discus"},
        {28, "Moth"},  {32, "Warden"},  {36, "Starfish"}, {40, "Hive"},     {44, ""},  {48, "Bastion"},
        {52, ""},      {56, "Leaper"},  {60, ""},     {64, "Warden"},   {68, ""},  {72, "Hive"},
        {76, ""},      {80, "Bastion"}, {84, ""},     {88, "Leaper"},   {92, ""},  {96, "Warden"},
        {100, ""},     {104, "Hive"},   {108, ""},    {112, "Bastion"}, {116, ""}, {120, "Leaper"},
        {124, ""},     {128, "Warden"}, {132, ""},    {136, "Hive"},    {140, ""}, {144, "Bastion"},
        {148, ""},     {152, "Leaper"}, {156, ""},    {160, "Warden"},
    };
    return roster;
}

std::string BossAt(int level) {
    for (const BossSlot& s : BossRoster()) {
        if (s.level == level) return s.boss;
    }
    return {};
}

const std::vector<MiniBossIntro>& MiniBossRoster() {
    static const std::vector<MiniBossIntro> roster = {
        {"Stone", 6, 260.0f}, {"Twin", 6, 140.0f},      {"Mama", 7, 300.0f},
        {"Shit", 7, 280.0f},  {"Meteorite", 7, 540.0f}, {"Mother", 7, 420.0f},
    };
    return roster;
}

bool IsAuthoredLevel(int level) { return level <= 7 || level == 149; }

int EndlessWaveCount(int level) { return level % 4 == 0 ? 9 : 10; }

std::string GeneratedStem(int level, int wave) { return "L" + std::to_string(level) + "W" + std::to_string(wave); }

CampaignLevel PlannedLevel(int level) {
    CampaignLevel l;
    l.level = level;
    const int normal = EndlessWaveCount(level);
    for (int w = 1; w <= normal; ++w) l.waves.push_back(PlannedWave(level, w));
    l.waves.push_back({Kind::Boss, ""});
    // The classic boss grows with the level; its guns stop growing early (CampaignLevels).
    l.bossHp = 400.0f + 16.0f * static_cast<float>(level);
    l.bossHops = level % 2 == 1;
    return l;
}

const std::vector<ExtraWave>& EndlessWaves() {
    static const std::vector<ExtraWave> waves = [] {
        std::vector<ExtraWave> out;
        for (const CampaignLevel& l : CampaignLevels()) {
            if (!IsAuthoredLevel(l.level) || l.level < kFirstEndlessLevel || l.level > kLastEndlessLevel) continue;
            // The authored waves keep their numbers, the boss's included, unless the boss lives
            // at its boss-level path (every fourth level), which frees its wave number.
            int first = static_cast<int>(l.waves.size()) + 1;
            if (l.level % 4 == 0) first -= 1;
            for (int w = first; w <= EndlessWaveCount(l.level); ++w)
                out.push_back({l.level, w, PlannedWave(l.level, w)});
        }
        return out;
    }();
    return waves;
}

}  // namespace leveldata
