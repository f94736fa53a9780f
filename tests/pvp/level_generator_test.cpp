// The shared waves of a match: drawn by the master, sent as JSON, read back the same by everyone.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/StoredKeys.h"
#include "round/PvPLevelGenerator.h"
#include "support/EngineTest.h"

namespace {

// Draws the 48 waves of a match from a fixed random seed and checks them as plain data: equality
// across clients, the bounds of each power range, and the boss waves. The random state and the
// stored match count are shared between generators, so each test sets both before it draws. One
// test carries the waves through the JSON text into a second generator, and the last one also
// calls the step that eases the first boss directly.
class LevelGenerator : public testsupport::EngineTest {
protected:
    // Seeding comes right before the draw, so the result depends only on range, seed and stored
    // match count. The waves are returned by value and outlive the local generator.
    std::vector<PvPLevelData> Draw(int cpRange, unsigned seed) {
        engine::Random::InitState(seed);
        PvPLevelGenerator gen;
        gen.CreateLevelData(cpRange);
        return gen.Levels;
    }
};

// Health is compared exactly, so the JSON text has to carry it without rounding loss. The size
// check comes first to keep b[i] in bounds.
bool Same(const std::vector<PvPLevelData>& a, const std::vector<PvPLevelData>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].L != b[i].L || a[i].W != b[i].W || a[i].B != b[i].B || a[i].H != b[i].H || a[i].O != b[i].O || a[i].S != b[i].S) return false;
    }
    return true;
}

TEST_F(LevelGenerator, EveryPlayerGetsTheMastersWavesThroughTheLevelText) {
    engine::Prefs::SetInt(stored_keys::PVP_MATCH_COUNT, 250);
    const auto master = Draw(3, 77);
    EXPECT_TRUE(Same(master, Draw(3, 77))) << "the same seed draws the same waves";
    EXPECT_FALSE(Same(master, Draw(3, 78)));

    engine::Random::InitState(77);
    PvPLevelGenerator sender;
    sender.CreateLevelData(3);
    PvPLevelGenerator receiver;
    ASSERT_TRUE(receiver.ParseLevelData(sender.ToJsonString()));
    EXPECT_TRUE(Same(receiver.Levels, sender.Levels));
    EXPECT_EQ(sender.ToJsonString().substr(0, 6), "[{\"L\":");

    // An empty text keeps the waves and restarts the count; the 48th wave ends the level.
    for (int i = 0; i < 48; ++i) {
        // Checked before each wave is taken: the level must still be running after 47 waves and
        // ended only after the 48th.
        EXPECT_FALSE(receiver.IsLevelEnded());
        receiver.GetNextWave(i);
    }
    EXPECT_TRUE(receiver.IsLevelEnded());
    ASSERT_TRUE(receiver.ParseLevelData(""));
    EXPECT_EQ(receiver.WaveIndex(), 0);
    EXPECT_EQ(receiver.Levels.size(), 48u);
    // A text that is not 48 waves changes nothing.
    for (const char* bad : {"[", "{}", "[{\"L\":1}]", "[1,2,3]"}) {
        EXPECT_FALSE(receiver.ParseLevelData(bad)) << bad;
        // Parsing has to validate the whole text before it replaces anything, or a half-read text
        // would leave mixed waves.
        EXPECT_TRUE(Same(receiver.Levels, sender.Levels)) << bad;
    }
}

TEST_F(LevelGenerator, WavesStayInTheirRangesForEveryCombatPowerRange) {
    // Lowest and highest level of a normal wave for waves 1, 9 and 20 on, by range.
    const int lo[5][3] = {{4, 12, 23}, {6, 14, 25}, {8, 24, 46}, {10, 34, 67}, {12, 36, 69}};
    // Rows are range minus one. Range 3 on wave 25 uses row 2, column 2: levels 46 to 92.
    const int hi[5][3] = {{10, 26, 48}, {13, 37, 70}, {16, 48, 92}, {19, 59, 114}, {22, 70, 136}};
    for (int c = 1; c <= 5; ++c) {
        // With a count of 0 every sixth wave is an ordinary boss, which the health formula below
        // relies on.
        engine::Prefs::SetInt(stored_keys::PVP_MATCH_COUNT, 0);
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const auto waves = Draw(c, seed);
            ASSERT_EQ(waves.size(), 48u);
            for (int w = 1; w <= 48; ++w) {
                const PvPLevelData& d = waves[static_cast<std::size_t>(w - 1)];
                if (w % 6 == 0) {
                    const int n = w / 6;
                    EXPECT_TRUE(d.B);
                    EXPECT_EQ(d.O, 0) << "fewer than 10 matches: no PvP boss";
                    EXPECT_EQ(d.L % 4, 0);
                    // Range 2, wave 18: n is 3, so 6000 + 1 * 4000 = 10000. For n = 1 the second
                    // term is negative, leaving 1000 per range step.
                    EXPECT_FLOAT_EQ(d.H, (3000.0f * c) + (n - 2) * 2000.0f * c);
                    EXPECT_GE(d.W, 1);
                    EXPECT_LE(d.W, c <= 2 ? 1 : 2);
                    continue;
                }
                // Waves 2 to 8 and 10 to 19 get -1 and skip the level bounds.
                const int col = w == 1 ? 0 : w == 9 ? 1 : w >= 20 ? 2 : -1;
                if (col >= 0) {
                    EXPECT_GE(d.L, lo[c - 1][col]) << c << "/" << w;
                    EXPECT_LE(d.L, hi[c - 1][col]) << c << "/" << w;
                }
                if (w <= 8) {
                    EXPECT_EQ(d.W, w);
                } else if (d.L % 4 == 0) {
                    EXPECT_LE(d.W, 9);
                }
                EXPECT_FALSE(d.B);
            }
            if (c == 5) {
                for (int n = 6; n <= 8; ++n) {
                    EXPECT_GE(waves[static_cast<std::size_t>(n * 6 - 1)].L, 132);
                }
            }
        }
    }
    EXPECT_TRUE(Same(Draw(6, 5), Draw(5, 5))) << "range 6 is drawn as range 5";
    EXPECT_TRUE(Same(Draw(-2, 5), Draw(1, 5))) << "a range below 1 as range 1";
    EXPECT_FLOAT_EQ(Draw(1, 3)[5].H, 1000.0f);
}

TEST_F(LevelGenerator, PvPBossesFollowTheMatchCountAndTheNewestPlayersMeetAnEasierFirstBoss) {
    engine::Prefs::SetInt(stored_keys::PVP_MATCH_COUNT, 210);
    int pvpBosses = 0;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        const auto waves = Draw(1, seed);
        for (int n = 1; n <= 8; ++n) {
            const PvPLevelData& d = waves[static_cast<std::size_t>(n * 6 - 1)];
            // O is 0 for an ordinary boss. For a PvP boss on wave 18, n is 3: O 12, level 512,
            // health 7000.
            if (d.O == 0) continue;
            ++pvpBosses;
            ASSERT_LE(n, 6) << "waves 42 and 48 never hold a PvP boss";
            EXPECT_EQ(d.O, 4 * n);
            EXPECT_EQ(d.L, 500 + 4 * n);
            EXPECT_EQ(d.W, 1);
            EXPECT_FLOAT_EQ(d.H, 3000.0f + (n - 1) * 2000.0f);
            EXPECT_EQ(d.ToLevelNamePath(), "DataBossCampaign/LevelBoss" + std::to_string(500 + 4 * n) + "-1");
        }
    }
    // 300 draws with six eligible boss waves give 1800 chances; one in nine is about 200, midway
    // between the limits.
    EXPECT_GT(pvpBosses, 100) << "about one boss wave in nine holds a PvP boss";
    EXPECT_LT(pvpBosses, 300);
    EXPECT_EQ(PvPLevelGenerator::GetMatchCountConfigRangeIndex(9), -1);
    EXPECT_EQ(PvPLevelGenerator::GetMatchCountConfigRangeIndex(10), 0);
    EXPECT_EQ(PvPLevelGenerator::GetMatchCountConfigRangeIndex(209), 4);

    PvPLevelGenerator gen;
    gen.Levels.assign(48, PvPLevelData{});
    gen.Levels[5].L = 16;
    engine::Prefs::SetInt(stored_keys::PVP_MATCH_COUNT, 2);
    gen.ModifyData(2);
    EXPECT_EQ(gen.Levels[5].L, 16) << "only the lowest range";
    gen.ModifyData(1);
    EXPECT_EQ(gen.Levels[5].L, 8);
    gen.Levels[5].L = 4;
    gen.ModifyData(1);
    EXPECT_EQ(gen.Levels[5].L, 4);
    engine::Prefs::SetInt(stored_keys::PVP_MATCH_COUNT, 4);
    // Back to 16, because a 4 stays 4 either way and would hide a reduction still applied at four
    // matches.
    gen.Levels[5].L = 16;
    gen.ModifyData(1);
    EXPECT_EQ(gen.Levels[5].L, 16);
}

}  // namespace
