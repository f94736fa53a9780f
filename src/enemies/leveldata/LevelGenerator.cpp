/*
 * Builds the level data files in memory and returns them as path and document pairs; nothing is
 * written to disk here. GenerateLevels walks the campaign plan, sends each wave of a generated
 * level through Wave to EnemyWave or RockWave, and collects one design row per generated level.
 * Numbers come from the difficulty curve, varied by a random Stream seeded from the seed, level
 * and wave. Since a wave draws from one stream in sequence, the order and number of draws are part
 * of the result: adding or moving one changes the later values of that wave, but not other waves.
 */
#include "enemies/leveldata/LevelGenerator.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyRecords.h"
#include "enemies/LoadLevelDesign.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "enemies/leveldata/LevelDataWriter.h"
#include "enemies/leveldata/LevelPlan.h"
#include "enemies/leveldata/StoneObject.h"

namespace leveldata {

// Level 1 gives `first` and the last campaign level gives `last`; the clamp holds levels outside
// that span at the ends. With an exponent above 1 the growth starts slowly: at level 81 progress
// is 80/159, about 0.503, which the default 1.2 turns into 0.439, so hit points running from 2 to
// 60 stand at about 27.4.
float DifficultyCurve::At(float first, float last, int level) const {
    const float p = std::clamp(static_cast<float>(level - 1) / static_cast<float>(kCampaignLevelCount - 1), 0.0f, 1.0f);
    return first + (last - first) * std::pow(p, exponent);
}

namespace {

// A small generator of our own, so the files are the same with every standard library.
class Stream {
public:
    // Level and wave are packed into one number, unique while waves stay below 64: level 8 wave 1
    // gives 514. Multiplying by an odd constant keeps different numbers different, so for one seed
    // no two waves start from the same state.
    Stream(uint64_t seed, int level, int wave)
        : s_(seed ^ (0x9E3779B97F4A7C15ull * static_cast<uint64_t>(level * 64 + wave + 1))) {}
    // This is the SplitMix64 step: the state moves on by a fixed odd constant, and the shifts and
    // multiplications mix a copy of it into the result. It relies on unsigned 64-bit wraparound.
    uint64_t Next() {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uses the top 24 bits, as many as a float holds exactly, as a fraction from 0 up to but not
    // including 1.
    float Range(float a, float b) {
        return a + (b - a) * static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24);
    }
    // Both ends are included, so Int(-2, 2) has five outcomes. b must not be below a: with b equal
    // to a - 1 the divisor would be zero.
    int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<uint64_t>(b - a + 1)); }
    bool Chance(float p) { return Range(0.0f, 1.0f) < p; }

private:
    uint64_t s_;
};

// Kinds and abilities of enemies, each from the level it enters at.
constexpr int kFireLevel = 2;        // enemies shoot
constexpr int kLoopFireLevel = 3;    // and keep shooting
constexpr int kSquidLevel = 9;       // squids dart in bursts
constexpr int kGunnerLevel = 13;     // gunners teleport between points
constexpr int kShieldLevel = 17;     // shields that come and go
constexpr int kBombLevel = 21;       // fire bombs
constexpr int kFreezeLevel = 25;     // shots that freeze the guns
constexpr int kTrailLevel = 30;      // elemental trails
constexpr int kDeathBombLevel = 35;  // elemental bursts on death
constexpr int kLooks = 10;           // enemy looks, one more every dozen levels

enum class Pattern { Formation, Stream, Dive, Swoop, Squids, Gunners };

// The pick is an index into this list, so the order of the entries decides which pattern a given
// draw yields. The first wave returns before drawing, which leaves its stream untouched for the
// enemy count.
Pattern PickPattern(Stream& r, int level, int wave) {
    std::vector<Pattern> open = {Pattern::Formation, Pattern::Stream, Pattern::Swoop};
    if (level >= 2) open.push_back(Pattern::Dive);
    if (level >= kSquidLevel) open.push_back(Pattern::Squids);
    if (level >= kGunnerLevel) open.push_back(Pattern::Gunners);
    // The first wave of a level always lines up, so a level opens gently.
    if (wave == 1) return Pattern::Formation;
    return open[static_cast<size_t>(r.Int(0, static_cast<int>(open.size()) - 1))];
}

// The level tests stand before the Chance calls, so an ability that is not open yet uses up no
// draw. Lowering one of the entry levels therefore also changes the other random values of the
// waves it newly reaches.
EnemyObject MakeEnemy(Stream& r, const DifficultyCurve& c, int level, int wave) {
    EnemyObject e;
    const float waveGrowth = 1.0f + 0.04f * static_cast<float>(wave - 1);
    // At level 81 the default curve gives about 27.4, and wave 5 multiplies it by 1.16, so the
    // enemy gets 32 hit points. The floor of 1 guards against a curve that rounds to zero.
    e.hp = std::max(1, static_cast<int>(std::lround(c.At(c.hpFirst, c.hpLast, level) * waveGrowth)));
    e.pointForDie = 20 + 5 * (level / 4) + 2 * wave;
    e.dropBonus = true;
    e.percentBonus = std::clamp(4 + level / 20, 4, 12);
    // The chance to shoot climbs from 0.35 towards 0.75, reached at level 60; level 30 gives 0.55.
    e.isFire = level >= kFireLevel && r.Chance(0.35f + 0.4f * std::min(1.0f, static_cast<float>(level) / 60.0f));
    e.isLoop = e.isFire && level >= kLoopFireLevel;
    // The firing values are drawn for enemies that do not shoot as well, so the number of draws
    // here does not depend on isFire.
    e.timeLoop = c.At(c.fireGapFirst, c.fireGapLast, level) * r.Range(0.9f, 1.15f);
    e.delayStartFire = r.Range(1.2f, 2.6f);
    // With the default curve this stays between about 3.8 and 10, inside the range the reader
    // would otherwise clamp bullet speeds to.
    e.speedBullet = c.At(c.bulletFirst, c.bulletLast, level) * r.Range(0.95f, 1.05f);
    // Neighbouring looks mix within a wave: level 30 gives 2 or 3. From level 108 on the cap makes
    // it 9 for all.
    e.typeEnemy = std::min(kLooks - 1, level / 12 + r.Int(0, 1));
    if (level >= kShieldLevel && r.Chance(0.12f)) {
        e.isShield = true;
        e.timeDelayShield = r.Range(2.5f, 4.0f);
    }
    // Bombs and freezing shots need an enemy that fires, and one enemy may get both.
    if (level >= kBombLevel && e.isFire && r.Chance(0.15f)) e.isFireBomb = true;
    if (level >= kFreezeLevel && e.isFire && r.Chance(0.08f)) e.isFrozenAttack = true;
    if (level >= kTrailLevel && r.Chance(0.06f)) e.elemTrailType = r.Int(1, 4);
    if (level >= kDeathBombLevel && r.Chance(0.06f)) e.elemDBombType = r.Int(1, 4);
    return e;
}

EnemyFlyObject BasePath(float delay, float duration) {
    EnemyFlyObject f;
    f.isCuver = true;
    f.delayTimeStart = delay;
    f.durationMove = duration;
    f.durationHit = 1.0f;
    f.delayJump = 2.0f;
    return f;
}

// The slots of a formation: rows of up to eight, centred, in the upper half of the screen.
engine::Vector3 Slot(int i, int count) {
    // count must be at least 1, or the divisions below would divide by zero. EnemyWave asks for 4
    // to 32 slots, which makes at most four rows, from y 4.3 down to 2.2.
    const int perRow = std::min(8, count);
    const int row = i / perRow, col = i % perRow;
    // The last row may be short and is centred on its own width. With 12 enemies, index 9 is row
    // 1, column 1 of a row of 4, so x is (1 - 1.5) * 0.75 = -0.375 and y is 3.6.
    const int inRow = std::min(perRow, count - row * perRow);
    const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * 0.75f;
    return {x, 4.3f - 0.7f * static_cast<float>(row), 0.0f};
}

// Each pattern brings its enemy to its formation slot, differing in the way in and the extra
// behaviour; gunners have one more point after the slot. Start delays grow with the index, so
// enemies enter one after another.
EnemyFlyObject MakePath(Stream& r, Pattern p, int i, int count, int level) {
    const engine::Vector3 slot = Slot(i, count);
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    // Shortens the flight time as levels rise: 0.9 at level 40, and the floor of 0.6 is reached at
    // level 160.
    const float pace = std::clamp(1.0f - static_cast<float>(level) / 400.0f, 0.6f, 1.0f);
    switch (p) {
        case Pattern::Formation: {
            // Rows start 0.6 seconds apart and neighbours in a row 0.15, so index 9 waits 0.75
            // seconds. The 8 here has to match the row width in Slot.
            EnemyFlyObject f =
                BasePath(0.15f * static_cast<float>(i % 8) + 0.6f * static_cast<float>(i / 8), 2.2f * pace);
            f.paths = {{slot.x * 0.5f, 8.5f, 0.0f}, {slot.x, 6.0f, 0.0f}, slot};
            return f;
        }
        case Pattern::Stream: {
            // Even indexes enter from the left and odd ones from the right, and each crosses the
            // middle before turning to its slot.
            EnemyFlyObject f = BasePath(0.35f * static_cast<float>(i), 3.0f * pace);
            f.paths = {{5.0f * side, 6.5f, 0.0f},
                       {1.5f * side, 5.0f + r.Range(-0.5f, 0.5f), 0.0f},
                       {-1.5f * side, 2.5f, 0.0f},
                       slot};
            return f;
        }
        case Pattern::Dive: {
            EnemyFlyObject f = BasePath(0.3f * static_cast<float>(i), 2.4f * pace);
            f.paths = {{slot.x, 8.5f, 0.0f}, {slot.x - 0.9f * side, 2.0f, 0.0f}, slot};
            f.jumpToChar = true;
            f.delayJump = r.Range(1.5f, 3.5f);
            return f;
        }
        case Pattern::Swoop: {
            EnemyFlyObject f = BasePath(0.25f * static_cast<float>(i), 3.2f * pace);
            f.paths = {{-5.0f * side, 3.0f, 0.0f},
                       {-1.5f * side, 4.5f, 0.0f},
                       {0.0f, 2.0f, 0.0f},
                       {1.5f * side, 0.8f, 0.0f},
                       slot};
            f.hitTofly = r.Chance(0.3f);
            return f;
        }
        case Pattern::Squids: {
            EnemyFlyObject f = BasePath(0.3f * static_cast<float>(i), 2.0f * pace);
            f.paths = {{slot.x, 8.5f, 0.0f}, slot};
            f.isSquidMove = true;
            f.timeDelayMoveSquid = r.Range(1.0f, 2.0f);
            f.durationSquidMove = 0.8f;
            f.durationBetweentSquidMove = r.Range(1.2f, 2.2f);
            return f;
        }
        case Pattern::Gunners: {
            EnemyFlyObject f = BasePath(0.4f * static_cast<float>(i), 2.0f * pace);
            // The third point mirrors the slot across the centre, one unit lower.
            f.paths = {{slot.x, 8.5f, 0.0f}, slot, {-slot.x, slot.y - 1.0f, 0.0f}};
            f.isTeleEnemy = true;
            f.timeBetwenMove = r.Range(2.0f, 3.0f);
            f.durationMoveTele = 0.5f;
            return f;
        }
    }
    // Each Pattern value returns inside the switch, so this only gives the function a result on
    // every route; the path it returns has no points.
    return BasePath(0.0f, 2.0f);
}

// Fills two files of equal length in which record i of the enemy file belongs to record i of the
// path file. Both come from the same loop and the same stream, so they have to be generated
// together.
void EnemyWave(std::vector<GeneratedFile>& out, uint64_t seed, const DifficultyCurve& c, int level, int wave,
               const std::string& stem, bool miniBoss) {
    Stream r(seed, level, wave);
    const Pattern p = PickPattern(r, level, wave);
    int count = static_cast<int>(std::lround(c.At(c.countFirst, c.countLast, level))) + r.Int(-2, 2);
    // A mini-boss brings company, not a full wave; gunners and squids come in smaller groups.
    if (miniBoss) count = std::max(4, count / 3);
    if (!miniBoss && (p == Pattern::Gunners || p == Pattern::Squids)) count = std::max(8, count * 2 / 3);
    count = std::clamp(count, miniBoss ? 4 : 8, 32);
    std::vector<EnemyObject> enemies;
    std::vector<EnemyFlyObject> paths;
    for (int i = 0; i < count; ++i) {
        enemies.push_back(MakeEnemy(r, c, level, wave));
        paths.push_back(MakePath(r, p, i, count, level));
    }
    out.push_back({"DataEnemy/" + stem + ".json", WriteEnemyFile(enemies)});
    out.push_back({"DataEnemy/Paths/" + stem + ".json", WritePathFile(paths)});
}

void RockWave(std::vector<GeneratedFile>& out, uint64_t seed, const DifficultyCurve& c, int level, int wave,
              const std::string& stem) {
    Stream r(seed, level, wave);
    const int count =
        std::clamp(static_cast<int>(std::lround(c.At(c.rockCountFirst, c.rockCountLast, level))) + r.Int(-2, 2), 6, 36);
    std::vector<StoneObject> rocks;
    float t = 0.0f;
    for (int i = 0; i < count; ++i) {
        StoneObject s;
        s.type = r.Int(1, 3);
        s.x = r.Range(-2.6f, 2.6f);
        // Tougher types scale the curve by 0.9, 1.2 and 1.5. At level 81 the default curve gives
        // about 125.3, so a type 3 rock has 188 hit points.
        s.hp = std::round(c.At(c.rockHpFirst, c.rockHpLast, level) * (0.6f + 0.3f * static_cast<float>(s.type)));
        s.speed = r.Range(2.8f, 3.6f) + static_cast<float>(level) / 80.0f;
        s.delayTime = t;
        s.isDrop = r.Chance(0.5f);
        s.percentDrop = 3;
        s.point = 10 * s.type + level / 4;
        rocks.push_back(s);
        // The delay is a running total from the start of the wave, not a gap between rocks: the
        // first rock comes at 0 and each next one 0.25 to 0.6 seconds later.
        t += r.Range(0.25f, 0.6f);
    }
    out.push_back({"DataRockWave/" + stem + ".json", WriteRockFile(rocks)});
}

// The dive settings of a generated level's enemy waves.
LevelDesign Design(uint64_t seed, const DifficultyCurve& c, const CampaignLevel& l) {
    LevelDesign d;
    d.level = l.level;
    d.timeFly = c.At(5.6f, 2.6f, l.level);
    d.speedFlyBullet = c.At(3.5f, 8.0f, l.level);
    d.delayFlyBullet = c.At(1.8f, 0.7f, l.level);
    // Wave 0 is a number no real wave has, so these draws leave the waves' own streams alone.
    Stream r(seed, l.level, 0);
    for (size_t i = 0; i < l.waves.size(); ++i) {
        // Rock and boss waves get no row, but still count in i, so the wave numbers below match
        // those of the data files.
        if (l.waves[i].kind != CampaignWave::Kind::Enemies) continue;
        WaveLevel w;
        w.wave = static_cast<int>(i) + 1;
        // The clamp takes effect late: at level 160 the sum can be 1 + 6 + 1 = 8 and is cut to 7.
        w.maxEnemyFly = std::clamp(1 + l.level / 25 + r.Int(0, 1), 1, 7);
        w.maxFlyAttack = std::clamp(18 + l.level / 3 + 3 * static_cast<int>(i), 0, 90);
        w.goGroup = r.Int(0, 1);
        w.typeFlyPath = -1;
        d.listWave.push_back(w);
    }
    return d;
}

void Wave(std::vector<GeneratedFile>& out, uint64_t seed, const DifficultyCurve& c, int level, int wave,
          const CampaignWave& w) {
    // A boss wave matches neither branch and produces no file. On an enemy wave a non-empty
    // `special` marks a mini-boss; on a rock wave it has no effect on the data.
    if (w.kind == CampaignWave::Kind::Rocks) RockWave(out, seed, c, level, wave, w.data);
    else if (w.kind == CampaignWave::Kind::Enemies) EnemyWave(out, seed, c, level, wave, w.data, !w.special.empty());
}

}  // namespace

std::vector<GeneratedFile> GenerateLevels(uint64_t seed, const DifficultyCurve& curve,
                                          const std::vector<LevelDesign>& authoredDesign) {
    std::vector<GeneratedFile> out;
    std::vector<LevelDesign> table;
    for (const CampaignLevel& l : CampaignLevels()) {
        if (IsAuthoredLevel(l.level)) {
            // Authored levels keep their rows unchanged and get no wave files in this loop. A
            // level without a row in authoredDesign stays out of the table, and rows given for
            // generated levels are ignored.
            for (const LevelDesign& d : authoredDesign) {
                if (d.level == l.level) table.push_back(d);
            }
            continue;
        }
        for (size_t i = 0; i < l.waves.size(); ++i)
            Wave(out, seed, curve, l.level, static_cast<int>(i) + 1, l.waves[i]);
        table.push_back(Design(seed, curve, l));
    }
    // The extra endless waves add data files only, with no row in the design table.
    for (const ExtraWave& x : EndlessWaves()) Wave(out, seed, curve, x.level, x.wave, x.data);
    out.push_back({LoadLevelDesign::kPath + ".json", WriteLevelDesignFile(table)});
    return out;
}

}  // namespace leveldata
