// Bonus drops: the weighted ship draw, the per-round caps, the drop cooldowns, the pickup's
// placement and the drone slots.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "framework/GameContext.h"
#include "hangar/UpgradeWP.h"
#include "liveops/Rentmanager.h"
#include "player/MiniShipController.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/RandomBonusManager.h"
#include "services/CrossAdsManager.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"

namespace {

// Builds the ten-entry ownership list the ship draws take. Ships are numbered from 1 here, so ship
// s lands in entry s - 1: Owned({1, 3}) gives 1, 0, 1 and seven zeros. The index is unchecked, so
// stay within 1 to 10.
std::vector<int> Owned(std::initializer_list<int> ships) {
    std::vector<int> v(10, 0);
    for (int s : ships) v[static_cast<size_t>(s - 1)] = 1;
    return v;
}

class BonusDrops : public testsupport::EngineTest {
protected:
    // The common starting point for these tests. Cases that depend on early progress or on another
    // level overwrite LEVEL or levelScene after this has run.
    void SetUp() override {
        EngineTest::SetUp();
        // Unlike a fresh start: a round of campaign level 5.
        GameManager::levelScene = 5;
        DecodeData::Set(GAMESTATE::LEVEL, 20);
    }
    // A round controller whose first frame never runs: only its mode flags matter here.
    GameManager* Round(bool campaign = true) {
        // Callers may still change mode flags on the returned pointer; the endless tests pass
        // false and then set `endless` themselves.
        auto* gm = engine::GameObject::Create("GM")->AddComponent<GameManager>();
        gm->SetEnabled(false);  // no level load (and no load stamps) behind the test's back
        gm->isCampaign = campaign;
        return gm;
    }
    // Keeps the list's order, so comparing against the result checks the sorting as well as the
    // membership.
    static std::vector<int> Ids(const std::vector<BonusShipInfo>& list) {
        std::vector<int> ids;
        for (const auto& e : list) ids.push_back(e.id);
        return ids;
    }
};

// Checks the weights twice: exactly, in the lists the manager exposes, and statistically, in the
// frequencies of 3000 draws.
TEST_F(BonusDrops, UnownedShipsPassTheirWeightDownAndTheBestOwnedShipComesLast) {
    RandomBonusManager m(Owned({1, 2, 3, 6}));
    std::map<int, int> hits;
    for (int i = 0; i < 3000; ++i) {
        // Keeps the per-round limit out of the statistics. A ship whose count has reached the
        // limit is refused with -1, which would inflate the "nothing" share.
        GAMESTATE::turnDropSpaceShip.fill(0);
        hits[m.GetRandomShip(1)] += 1;
    }
    // Both orders matter: the sorted list runs from the highest ship down, while the owned list
    // has the best ship, 6, moved behind 3, 2 and 1.
    EXPECT_EQ(Ids(m.mSortedShipList), (std::vector<int>{6, 5, 4, 3, 2, 1}));
    EXPECT_EQ(Ids(m.mOwnedShipList), (std::vector<int>{3, 2, 1, 6}));
    // Ship 5 (120) gives 30 to each of 4, 3, 2, 1; ship 4 (110 + 30) a third each to 3, 2, 1.
    const float low = 100.0f + 30.0f + 140.0f / 3.0f;
    // low is 100 + 30 + 46.67 = 176.67. Only ship 3 is read directly; ships 2 and 1 are covered by
    // the total below.
    EXPECT_FLOAT_EQ(m.mOwnedShipList[0].percentBonus, low);
    EXPECT_FLOAT_EQ(m.mOwnedShipList[3].percentBonus, 130.0f);
    EXPECT_FLOAT_EQ(m.mTotalPercent, 3.0f * low + 130.0f);
    // `percent` is the weight scaled so that the owned ships add up to 100: 130 of 660 is about
    // 19.7.
    EXPECT_NEAR(m.mOwnedShipList[3].percent, 130.0f / (3.0f * low + 130.0f) * 100.0f, 1e-3f);
    // Ship 1 is flown, so its share comes back as "nothing"; the rest follow the weights.
    EXPECT_EQ(hits.count(4) + hits.count(5), 0u);
    // The total is 530 + 130 = 660, so -1, 2 and 3 should each take about 0.268 of the draws and
    // ship 6 about 0.197.
    const float total = 3.0f * low + 130.0f;
    // With 3000 draws the standard deviation of a share is about 0.008, so 0.03 leaves room for
    // chance yet still tells 0.268 from 0.197.
    for (int ship : {-1, 2, 3}) EXPECT_NEAR(hits[ship] / 3000.0f, low / total, 0.03f) << ship;
    EXPECT_NEAR(hits[6] / 3000.0f, 130.0f / total, 0.03f);
}

TEST_F(BonusDrops, LuckyCardAndEndlessTables) {
    // The lucky factor multiplies the last owned entry, the best ship: 130 * 1.2 = 156. It is a
    // static, so it goes back to 1 before the endless table is read.
    GAMESTATE::percentLuckyShip = 1.2f;
    RandomBonusManager lucky(Owned({1, 2, 3, 6}));
    lucky.GetRandomShip(0);
    EXPECT_FLOAT_EQ(lucky.mOwnedShipList.back().percentBonus, 130.0f * 1.2f);
    GAMESTATE::percentLuckyShip = 1.0f;

    // Both flags are needed for an endless round here: campaign off and endless on.
    Round(false)->endless = true;
    // Ship 6's weight after 0, 1, 2 and 3 accepted ship draws this round.
    const float expected[] = {70.0f, 90.0f, 110.0f, 130.0f};
    // The argument 5 is a zero-based index, so it means ship 6. Its weight grows by 20 with each
    // accepted draw: 70 + 20 * 3 = 130.
    for (int accepted = 0; accepted < 4; ++accepted) {
        GAMESTATE::turnPercentDropSpaceShip = accepted;
        EXPECT_FLOAT_EQ(RandomBonusManager::GetShipPercentConfig(5), expected[accepted]) << accepted;
    }
    GAMESTATE::turnPercentDropSpaceShip = 0;
    RandomBonusManager m(Owned({1, 2, 3, 10}));
    int accepted = 0;
    // Stops at the first draw that yields a ship. The counter must then be exactly 1, however many
    // draws came back empty before it, so empty draws do not raise the weights.
    for (int i = 0; i < 20 && accepted == 0; ++i) accepted += m.GetRandomShip(-1) > 0 ? 1 : 0;
    EXPECT_EQ(GAMESTATE::turnPercentDropSpaceShip, 1);
}

// Covers the limit's value first, then its effect on the draw just at the limit and just below it.
TEST_F(BonusDrops, ShipLimitPerRound) {
    struct Case {
        std::optional<int> configured;
        int limit;
    };
    // With nothing configured the limit is 5. A configured 1 is raised to 2, while 8 is taken as
    // it is.
    for (const Case& c : {Case{std::nullopt, 5}, Case{1, 2}, Case{8, 8}}) {
        if (c.configured) {
            VASKPlugins::CrossAdsConfig config;
            config.bonusShipLimitMax = *c.configured;
            VASKPlugins::CrossAdsManager::config = config;
        }
        else VASKPlugins::CrossAdsManager::config.reset();
        EXPECT_EQ(RandomBonusManager::ShipLimit(), c.limit);
    }
    // The last case leaves a limit of 8 in the static config. Without this reset, counts of 5
    // would still be below the limit and the draws would not be refused.
    VASKPlugins::CrossAdsManager::config.reset();
    // Every owned ship already dropped five times: every draw is refused and not counted.
    GAMESTATE::turnDropSpaceShip.fill(5);
    RandomBonusManager m(Owned({1, 2, 3}));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(m.GetRandomShip(0), -1);
    EXPECT_EQ(GAMESTATE::turnPercentDropSpaceShip, 0);
    // Four drops are one below the default limit of 5, so a ship must become available again
    // within the 50 tries.
    GAMESTATE::turnDropSpaceShip.fill(4);
    int got = -1;
    for (int i = 0; i < 50 && got < 0; ++i) got = m.GetRandomShip(0);
    EXPECT_GT(got, 0);
}

// Campaign progress opens the ships one by one: none at 1, ship two at 2, ships two and three at
// 3, although all of them are owned.
TEST_F(BonusDrops, EarlyCampaignNeverDropsShipsTwoAndThree) {
    struct Case {
        int progress;
        bool two, three;
    };
    for (const Case& c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}}) {
        DecodeData::Set(GAMESTATE::LEVEL, c.progress);
        std::map<int, int> kinds;
        for (int i = 0; i < 200; ++i) {
            GAMESTATE::turnDropSpaceShip.fill(0);
            // These results are zero-based, unlike those of RandomBonusManager: key 1 is ship two
            // and key 2 is ship three. The second argument, 0, is the flown ship in the same
            // numbering.
            kinds[BonusController::GetRandomShip(Owned({1, 2, 3}), 0)] += 1;
        }
        EXPECT_EQ(kinds.count(1) > 0, c.two) << c.progress;
        EXPECT_EQ(kinds.count(2) > 0, c.three) << c.progress;
        EXPECT_EQ(kinds.count(0), 0u);  // the flown ship
    }
}

// Only ships 7 and 9 are stored as owned here; 1, 2 and 3 are expected in the list without that.
TEST_F(BonusDrops, OwnedShipsListKeepsTenEntriesWithARentedShipNotOwned) {
    DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(7), 1);
    DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(9), 1);
    EXPECT_EQ(BonusController::GetUnlockedShips(), Owned({1, 2, 3, 7, 9}));
    // In PvP with a running rental of ship 7, entry 7 drops to 0 even though its stored flag is
    // still 1. The rental index counts from 1.
    GAMESTATE::isPvP = true;
    Rentmanager::is_count_time = true;
    Rentmanager::current_minirent.index = 7;
    EXPECT_EQ(BonusController::GetUnlockedShips(), Owned({1, 2, 3, 9}));
    // Full skill takes precedence over the rental: all ten entries are 1, the rented ship's
    // included. The flag is static and is cleared again at the end.
    ItemManager::isPvpFullSkill = true;
    EXPECT_EQ(BonusController::GetUnlockedShips(), std::vector<int>(10, 1));
    ItemManager::isPvpFullSkill = false;
}

TEST_F(BonusDrops, DropKindChoice) {
    Round();
    ItemManager::isSpecialMode = true;
    // Special mode is decided before the bullet-level cap: level 20 is above the cap of 9 used
    // below, yet the drop is still a power-up.
    EXPECT_EQ(BonusController::GetRandomType(0, 20), BonusController::BULLET_ITEM_INDEX);
    ItemManager::isSpecialMode = false;
    // At the ship's bullet-level cap (stored limit 0 + 9) every drop is a ship draw.
    for (int i = 0; i < 100; ++i) {
        // Ship counts are cleared for each draw so that the per-round limit plays no part in the
        // choice of kind.
        GAMESTATE::turnDropSpaceShip.fill(0);
        EXPECT_NE(BonusController::GetRandomType(0, 9), BonusController::BULLET_ITEM_INDEX);
    }
    // Below it about 40 in 100 drops are power-ups.
    int powerUps = 0;
    for (int i = 0; i < 2000; ++i) {
        GAMESTATE::turnDropSpaceShip.fill(0);
        powerUps += BonusController::GetRandomType(0, 3) == BonusController::BULLET_ITEM_INDEX ? 1 : 0;
    }
    // For 2000 draws at 0.4 the standard deviation is about 0.011, so the margin of 0.04 rarely
    // fails by chance.
    EXPECT_NEAR(powerUps / 2000.0f, 0.4f, 0.04f);
}

// One row of the cooldown table: the round's mode and level, the drop's type, whether a rock
// (`stone`) or an enemy drops it, and the expected wait in seconds.
struct CooldownCase {
    const char* name;
    bool campaign;
    int level;
    int type;
    bool stone;
    float cooldown;
};

class Cooldowns : public BonusDrops, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(Cooldowns, FamilyWaitsItsCooldownFromItsOwnStamp) {
    const CooldownCase& c = GetParam();
    GameManager* gm = Round(c.campaign);
    if (!c.campaign) gm->endless = true;
    GameManager::levelScene = c.level;
    EXPECT_FLOAT_EQ(BonusController::DropCooldown(c.type, c.stone), c.cooldown);
    GameContext* ctx = GameContext::Instance();
    // Puts all three stamps far in the past, so the first request passes even the longest cooldown
    // in the table, 12 seconds.
    ctx->lastSpawShipTime = ctx->lastSpawBonusTime = ctx->lastSpawSuperTime = -100.0f;
    StepSeconds(1.0f);
    // A passing call also writes the stamp, so this is a request and not a plain query. The checks
    // below measure from it, hence the ASSERT.
    ASSERT_TRUE(BonusController::IsDropBonusTimePass(c.type, c.stone));
    const float stamped = engine::Time::realtimeSinceStartup();
    // For a cooldown of 7 the calls come 6.9 and 7.05 seconds after the stamp. The refused call
    // must not write a new stamp, or the second one would fail too.
    StepSeconds(c.cooldown - 0.1f);
    EXPECT_FALSE(BonusController::IsDropBonusTimePass(c.type, c.stone));
    StepSeconds(0.15f);
    EXPECT_TRUE(BonusController::IsDropBonusTimePass(c.type, c.stone));
    EXPECT_GT(engine::Time::realtimeSinceStartup(), stamped);
}

// In campaign the wait grows with the level, and rocks wait four times as long as enemies: 0.5 and
// 2 at level 5, 1 and 4 at level 15. Ships and supers have waits of their own.
INSTANTIATE_TEST_SUITE_P(Table, Cooldowns,
                         ::testing::Values(CooldownCase{"ship", true, 5, 3, false, 7.0f},
                                           CooldownCase{"super", true, 5, 11, false, 12.0f},
                                           CooldownCase{"campaign5Enemy", true, 5, 10, false, 0.5f},
                                           CooldownCase{"campaign5Rock", true, 5, 10, true, 2.0f},
                                           CooldownCase{"campaign15Enemy", true, 15, 10, false, 1.0f},
                                           CooldownCase{"campaign15Rock", true, 15, -1, true, 4.0f},
                                           CooldownCase{"campaign30Enemy", true, 30, 10, false, 2.0f},
                                           CooldownCase{"endlessRock", false, 5, 10, true, 6.0f}),
                         testsupport::CaseName{});

TEST_F(BonusDrops, FamiliesHaveSeparateClocks) {
    Round();
    GameContext* ctx = GameContext::Instance();
    ctx->lastSpawShipTime = ctx->lastSpawBonusTime = ctx->lastSpawSuperTime = -100.0f;
    StepSeconds(1.0f);
    // No time passes between these five calls. The first three pass because each family reads its
    // own stamp; the last two are refused by the stamps just written.
    EXPECT_TRUE(BonusController::IsDropBonusTimePass(2, false));
    EXPECT_TRUE(BonusController::IsDropBonusTimePass(11, false));
    EXPECT_TRUE(BonusController::IsDropBonusTimePass(10, false));
    EXPECT_FALSE(BonusController::IsDropBonusTimePass(5, false));  // any ship shares the stamp
    EXPECT_FALSE(BonusController::IsDropBonusTimePass(11, false));
}

TEST_F(BonusDrops, SetTypeCountsShipsClampsAndMakesSupers) {
    struct Case {
        float x, expected;
    };
    // Positions are pulled in to 3.6 on either side, but only from some point past 3.65: 3.65
    // itself stays, while 3.7 becomes 3.6. A plain clamp at 3.6 would break the third case.
    for (const Case& c : {Case{3.9f, 3.6f}, Case{3.7f, 3.6f}, Case{3.65f, 3.65f}, Case{-3.7f, -3.6f}, Case{-5.0f, -3.6f}}) {
        auto* g = engine::GameObject::Create("Bonus");
        g->transform()->SetPosition({c.x, 2.0f, 0.0f});
        auto* b = g->AddComponent<BonusController>();
        // Called after the object is placed, because SetType corrects the position it finds.
        b->SetType(4);
        EXPECT_FLOAT_EQ(g->transform()->position().x, c.expected) << c.x;
        EXPECT_FLOAT_EQ(g->transform()->position().y, 2.0f);
    }
    // Each of the five SetType(4) calls counted one drop in entry 4. The super below, type 11,
    // must leave that count alone.
    EXPECT_EQ(GAMESTATE::turnDropSpaceShip[4], 5);
    auto* b = engine::GameObject::Create("Bonus")->AddComponent<BonusController>();
    b->SetType(11);
    EXPECT_TRUE(b->super);
    EXPECT_EQ(b->type, 11);
    EXPECT_EQ(GAMESTATE::turnDropSpaceShip[4], 5);
}

TEST_F(BonusDrops, PickupsFallAndLeaveBelowTheScreen) {
    auto* ship = engine::GameObject::Create("Bonus")->AddComponent<BonusController>();
    auto* power = engine::GameObject::Create("Bonus")->AddComponent<BonusController>();
    ship->speed = power->speed = 2.0f;
    ship->SetType(1);
    power->SetType(10);
    StepSeconds(1.0f);
    // Both have speed 2 and start at height 0, but a ship falls a tenth faster: 2.2 units in the
    // first second against 2.0.
    EXPECT_NEAR(ship->transform()->position().y, -2.2f, 0.05f);
    EXPECT_NEAR(power->transform()->position().y, -2.0f, 0.05f);
    StepSeconds(3.8f);  // ship at -10.56, power-up at -9.6
    // A pickup that has left is switched off, not destroyed, so the pointer may still be read. The
    // limit lies between the two heights, -9.6 and -10.56.
    EXPECT_FALSE(ship->gameObject()->activeSelf());
    EXPECT_TRUE(power->gameObject()->activeSelf());
}

TEST_F(BonusDrops, DroneSlotsFillLeftThenRightThenGiveWayToStrongerDrones) {
    GameManager* gm = Round();
    auto* host = engine::GameObject::Create("Ship");
    host->SetActive(false);
    Player* player = host->AddComponent<Player>();
    std::vector<MiniShipController*> drones;
    // A drone's position in miniShip is its kind, so the order of these pushes matters. All eight
    // start switched off, and TakeDrone activates the one it places.
    for (int k = 0; k < 8; ++k) {
        auto* d = engine::GameObject::Create("Drone" + std::to_string(k));
        drones.push_back(d->AddComponent<MiniShipController>());
        d->SetActive(false);
        player->miniShip.push_back(d);
    }
    // `side` is both TakeDrone's result and the drone's posOrder, 1 for left and 2 for right.
    // `left` and `right` are the slots after the step, with 0 for empty: kind 2 on the left is
    // stored as 3.
    struct Step {
        int kind, side, left, right;
    };
    // Kinds are stored + 1. A full pair gives way on the left first, then on the right, to a
    // drone stronger than the side; a drone no stronger than either alternates by replaceTurn.
    const Step steps[] = {
        {2, 1, 3, 0},  // empty left first
        {4, 2, 3, 5},  // then empty right
        {5, 1, 6, 5},  // stronger than both: left (turn -> right)
        {3, 2, 6, 4},  // weaker than both: right by turn (turn -> left)
        {1, 1, 2, 4},  // weaker than both: left by turn (turn -> right)
        {7, 1, 8, 4},  // stronger than both: left, whatever the turn
        {6, 2, 8, 7},  // weaker than the left, stronger than the right: right
    };
    // The steps are one continuous sequence: each starts from the pair and the turn the previous
    // one left, so reordering or removing a row changes the later expectations.
    for (const Step& s : steps) {
        EXPECT_EQ(BonusMiniController::TakeDrone(*player, s.kind), s.side) << s.kind;
        EXPECT_EQ(gm->miniLeft, s.left) << s.kind;
        EXPECT_EQ(gm->miniRight, s.right) << s.kind;
        EXPECT_EQ(drones[static_cast<size_t>(s.kind)]->posOrder, s.side);
    }
    // Kinds 1 to 5 were each placed and later displaced, which must also have switched them off.
    // Only the final pair, 7 and 6, remains active.
    for (int k : {1, 2, 3, 4, 5}) EXPECT_FALSE(drones[static_cast<size_t>(k)]->gameObject()->activeSelf()) << k;
    EXPECT_TRUE(drones[7]->gameObject()->activeSelf());
    EXPECT_TRUE(drones[6]->gameObject()->activeSelf());
    // An active drone of the same kind only gets its full life back.
    drones[7]->timeLife = 1.0f;
    // The remaining life was cut to 1 beforehand, so the full value can only come from this call.
    // The slots keep their drones and the result is the side it already holds.
    EXPECT_EQ(BonusMiniController::TakeDrone(*player, 7), 1);
    EXPECT_FLOAT_EQ(drones[7]->timeLife, MiniShipController::LIFE_TIME_MINI);
    EXPECT_EQ(gm->miniLeft, 8);
    EXPECT_EQ(gm->miniRight, 7);
}

}  // namespace
