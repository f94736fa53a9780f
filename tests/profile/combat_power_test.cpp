/*
 * Checks the combat power that CombatPowerManager works out from a stored profile, and the PvP
 * brackets chosen from such a power. The loadout tests write ships, skins, drones, cards and wings
 * to the store, then compare the manager's result with a sum worked by hand. The manager reads the
 * store at call time, so one manager can serve several calls with changed values. The bracket
 * tests mostly bypass loadouts, passing a power directly or forcing one through the CheatCP key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "ProfileTest.h"
#include "engine/Prefs.h"
#include "profile/CombatPowerManager.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"

namespace profiletest {
namespace {

using engine::Prefs;

class CombatPowerTest : public ProfileTest {
protected:
    // Wiping the store also drops a CheatCP left by an earlier loadout, which would otherwise
    // replace the computed total.
    static void FreshProfile() {
        Prefs::DeleteAll();
        for (int ship = 1; ship <= 3; ++ship) DecodeData::Set(Key("SpaceShipDC", ship), 1);
    }
};

struct Loadout {
    const char* name;
    std::function<void()> setUp;  // on top of the fresh profile
    int total;
};

// The totals add ship 1's power, the highest ship power, a tenth of the sum over ten ships, and
// then drones, cards and wings. Ships that are not owned still put 10000 each into that sum. With
// skin 2, ship 1 is also the highest and counts twice: 60000 + 60000 + 160000 / 10 = 136000. The
// last entry stores CheatCP as 0 and expects 0, so the key works by being present, not by being
// positive.
TEST_F(CombatPowerTest, TotalsOfFixedLoadouts) {
    const Loadout loadouts[] = {
        // 10000 + 15000 + (10000 + 15000 + 15000 + 7 x 10000) / 10
        {"fresh profile", [] {}, 36000},
        // Ship 1 with skin 2: b = 30000, CP 60000; max 60000; sum 160000.
        {"skin 2 of ship 1", [] { DecodeData::Set("SkinDC12", 1); }, 136000},
        // Ship 2 upgraded 10 (capped) + limit 4 (capped): 15000 + 14 x 1500 = 36000.
        {"ship 2 fully upgraded, caps hold",
         [] {
             DecodeData::Set("PowerUpShipDC2", 15);
             DecodeData::Set("LimitPowerDC2", 9);
         },
         10000 + 36000 + (10000 + 36000 + 15000 + 70000) / 10},
        // Ship 10 owned with skin 3: b = 160000, CP 160000 + 160000 x 25 / 100 = 200000.
        {"ship 10 with skin 3",
         [] {
             DecodeData::Set("SpaceShipDC10", 1);
             DecodeData::Set("SkinDC103", 1);
         },
         10000 + 200000 + (10000 + 15000 + 15000 + 6 * 10000 + 200000) / 10},
        // Drone 2 at upgrade 3: 4000 + 3 x 400; power card 2: 60000; damage card 1: 10000;
        // another card at 4: 20000; wings 3 and 5 owned: the highest counts, 30000.
        {"drones, cards and wings",
         [] {
             DecodeData::Set("MiniShipDC2", 1);
             DecodeData::Set("PowerMiniShipDC2", 3);
             DecodeData::Set("PowerMiniShipDC5", 9);  // not owned: nothing
             DecodeData::Set("CardPowerDC", 2);
             DecodeData::Set("CardDamageDC", 1);
             DecodeData::Set("CardQuestDropDC", 4);
             DecodeData::Set("CardDroneDamage", 4);  // does not count
             ItemManager::SetSuperWing(3, 1);
             ItemManager::SetSuperWing(5, 1);
         },
         36000 + 5200 + 60000 + 10000 + 20000 + 30000},
        // 10000 + 15000 + 11000 + 1 card level-1 (5000) = 41000; rounded down to hundreds.
        {"one basic card", [] { DecodeData::Set("CardSheildTimeDC", 1); }, 41000},
        {"developer override", [] { Prefs::SetInt("CheatCP", 0); }, 0},
    };
    for (const Loadout& l : loadouts) {
        SCOPED_TRACE(l.name);
        FreshProfile();
        // The setup has to follow FreshProfile, whose DeleteAll would erase its values.
        l.setUp();
        CombatPowerManager cp;
        EXPECT_EQ(cp.CalculateTotalCP(), l.total);
    }
}

TEST_F(CombatPowerTest, ShipAloneAndRounding) {
    FreshProfile();
    DecodeData::Set("PowerUpShipDC1", 3);  // 10000 + 3000
    DecodeData::Set("SkinDC11", 1);        // b = 20000, + 20000 x 60 / 100; u x b = 60000
    DecodeData::Set("MiniShipDC1", 1);     // 2000
    Prefs::SetInt("CheatCP", 5);           // does not apply to a single ship
    CombatPowerManager cp;
    // Indexes start at zero, so 0 is ship 1. The skin raises its base from 10000 to 20000, which
    // makes each of the three upgrades worth 2000 instead of 1000; the sum is 40000.
    EXPECT_EQ(cp.CalculateShipCP(0), 20000 + 6000 + 12000 + 2000);
    EXPECT_EQ(cp.CalculateShipCP(1), 15000 + 2000);
    // Ten ships use indexes 0 to 9, so 10 is past the end and yields 0.
    EXPECT_EQ(cp.CalculateShipCP(10), 0);
}

TEST_F(CombatPowerTest, ADamagedCardLevelCountsNothing) {
    FreshProfile();
    // The 7 is stored in readable form, so it is the level itself that gets refused: the total
    // stays at the fresh 36000 and the warning names the key.
    DecodeData::Set("CardPowerDC", 7);
    CombatPowerManager cp;
    EXPECT_EQ(cp.CalculateTotalCP(), 36000);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CardPowerDC"));
}

TEST_F(CombatPowerTest, Brackets) {
    CombatPowerManager cp;
    // A bound belongs to the bracket above it: 99999 is still bracket 1, 100000 is already 2.
    const std::pair<int, int> defaults[] = {{0, 1},      {99999, 1},  {100000, 2}, {199999, 2},
                                            {299999, 3}, {449999, 4}, {450000, 5}, {2000000, 5}};
    for (auto [power, bracket] : defaults) EXPECT_EQ(cp.GetPvPRangeByCombat(power, {}), bracket) << power;
    EXPECT_EQ(cp.GetPvPRangeByCombat(150, {100, 200}), 2);
    EXPECT_EQ(cp.GetPvPRangeByCombat(250, {100, 200}), 3);
    FreshProfile();
    // No power is passed here. A fresh profile totals 36000, below the first default bound of
    // 100000, hence bracket 1.
    EXPECT_EQ(cp.GetPvPRangeByCombat({}), 1);
}

TEST_F(CombatPowerTest, SubBracketSearchOrder) {
    CombatPowerManager cp;
    auto order = [&](int power, int range) {
        // The forced power decides where the search starts. In the returned codes, the lowest
        // fifth of bracket r is r - 1 and the other four are r1 to r4, so bracket 2 gives 1, 21,
        // 22, 23, 24.
        Prefs::SetInt("CheatCP", power);
        return cp.GetDevideCPRange({}, range);
    };
    // Bracket 2 starts 100000, 120000, 140000, 160000, 180000.
    EXPECT_EQ(order(100000, 2), (std::vector<int>{1, 21, 22, 23, 24}));
    EXPECT_EQ(order(190000, 2), (std::vector<int>{24, 23, 22, 21, 1}));
    EXPECT_EQ(order(90000, 2), (std::vector<int>{24, 23, 22, 21, 1}));  // below the bracket
    auto upper = order(165000, 2);
    EXPECT_EQ(upper[0], 23);
    // Both neighbours of 23 are one step away and may come in either order, so they are compared
    // as a set. The rest lie on one side only and have a fixed order.
    EXPECT_EQ((std::set<int>{upper[1], upper[2]}), (std::set<int>{22, 24}));
    EXPECT_EQ((std::vector<int>{upper[3], upper[4]}), (std::vector<int>{21, 1}));
    // Bracket 1 steps from 30000; the top bracket steps by 10000 from its bound.
    EXPECT_EQ(order(31000, 1), (std::vector<int>{0, 11, 12, 13, 14}));
    EXPECT_EQ(order(495000, 5), (std::vector<int>{54, 53, 52, 51, 4}));

    // Ties are broken both ways over a few draws.
    std::set<std::vector<int>> seen;
    // 130000 falls in 21, with 1 and 22 equally near, so two orders are valid. If the draw is
    // even, 64 rounds miss one of them with a chance of about 2 in 2^64.
    for (int i = 0; i < 64; ++i) {
        auto result = order(130000, 2);
        ASSERT_EQ(result.size(), 5u);
        EXPECT_EQ(result[0], 21);
        EXPECT_EQ((std::vector<int>{result[3], result[4]}), (std::vector<int>{23, 24}));
        seen.insert(result);
    }
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{21, 1, 22, 23, 24}, {21, 22, 1, 23, 24}}));

    auto middle = order(150000, 2);
    EXPECT_EQ(middle[0], 22);
    EXPECT_EQ((std::set<int>{middle[1], middle[2]}), (std::set<int>{21, 23}));
    EXPECT_EQ((std::set<int>{middle[3], middle[4]}), (std::set<int>{1, 24}));

    EXPECT_TRUE(order(150000, 7).empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "bracket 7"));

    ItemManager::isPvpFullSkill = true;
    auto full = order(150000, 2);
    EXPECT_EQ(full.size(), 10000u);
    EXPECT_TRUE(std::all_of(full.begin(), full.end(), [](int c) { return c == 0; }));
}

}  // namespace
}  // namespace profiletest
