// One volley of each ship at chosen weapon levels, in super mode and with the skin and upgrade
// rules, read from the live bullets of a real round.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/MGBulletConfig.h"
#include "player/PlayerTables.h"
#include "profile/ItemManager.h"
#include "ShipRound.h"

namespace shiptest {
namespace {

struct VolleyCase {
    const char* name;
    int type, level;
    bool super;
    std::vector<Shot> shots;
};

// Mirror pairs: (dx, angle) and (-dx, -angle) at the same height and damage.
void Pair(std::vector<Shot>& v, float dx, float dy, float angle, float dmg) {
    v.push_back({dx, dy, angle, dmg});
    v.push_back({-dx, dy, -angle, dmg});
}

std::vector<Shot> Ship2Level13() {
    std::vector<Shot> v;
    const float d = 1.452f;
    Pair(v, -0.65f, 0.9f, 15, d);
    Pair(v, -0.65f, 0.9f, 10, d);
    Pair(v, -0.25f, 1.0f, 10, d);
    Pair(v, -0.25f, 1.0f, 5, d);
    Pair(v, 0.075f, 1.0f, -2.5f, d);
    v.push_back({0.075f, 1.0f, 0, d});
    v.push_back({-0.075f, 1.0f, 0, d});
    Pair(v, -0.85f, 0.6f, 15, d);
    return v;
}

std::vector<Shot> Ship2Super() {
    return {{-0.85f, 0.6f, 15, 1.452f}, {-0.85f, 0.6f, 20, 1.452f}, {-0.65f, 0.9f, 15, 1.452f},
            {-0.65f, 0.9f, 10, 1.452f}, {-0.25f, 1, 10, 2.52f},     {-0.25f, 1, 5, 2.52f},
            {0.075f, 1, -2.5f, 2.64f},  {-0.075f, 1, 0, 2.64f},     {-0.075f, 1, 2.5f, 2.64f},
            {0.25f, 1, -5, 2.64f},      {0.25f, 1, -10, 2.64f},     {0.65f, 0.9f, -10, 2.64f},
            {0.65f, 0.9f, -15, 1.452f}, {0.85f, 0.6f, -15, 1.452f}, {0.85f, 0.6f, -20, 1.452f}};
}

// Ship 3's seven-gun wall from level 6 on, origin 0.7 above the ship; damages in the order
// (0.15, 0.1), (-0.15, 0.1), (0.32, 0.05), (-0.32, 0.05), (0.47, 0), (-0.47, 0), centre.
std::vector<Shot> Wall(std::vector<float> d) {
    return {{0.15f, 0.8f, 0, d[0]},  {-0.15f, 0.8f, 0, d[1]}, {0.32f, 0.75f, 0, d[2]}, {-0.32f, 0.75f, 0, d[3]},
            {0.47f, 0.7f, 0, d[4]},  {-0.47f, 0.7f, 0, d[5]}, {0, 0.85f, 0, d[6]}};
}

// Ship 4: the main bullet at the origin (0.7 above the ship) and missile pairs (k, a).
std::vector<Shot> Ship4(float main, std::vector<std::pair<float, float>> pairs) {
    std::vector<Shot> v{{0, 0.7f, 0, main}};
    for (auto [k, a] : pairs) Pair(v, 0.35f + k, 0.9f, -a, 0.8f);
    return v;
}

// Ship 6: two side bullets and the centre bullet.
std::vector<Shot> Ship6(float side, float centre) {
    return {{-0.52f, 0.7f, 0, side}, {0.52f, 0.7f, 0, side}, {0, 0.7f, 0, centre}};
}

const std::vector<VolleyCase>& Cases() {
    static const std::vector<VolleyCase> cases = {
        {"ship2_level0", 1, 0, false, {{0, 1, 0, 1.2f}}},
        {"ship2_level3", 1, 3, false,
         {{-0.25f, 1, 7.5f, 1.452f}, {0.075f, 1, -2.5f, 1.452f}, {-0.075f, 1, 2.5f, 1.452f}, {0.25f, 1, -7.5f, 1.452f}}},
        {"ship2_level13", 1, 13, false, Ship2Level13()},
        {"ship2_super", 1, 13, true, Ship2Super()},
        {"ship3_level2", 2, 2, false, {{0, 0.7f, 0, 1.15f}, {0.28f, 0.6f, 0, 1.15f}, {-0.28f, 0.6f, 0, 1.15f}}},
        {"ship3_level9", 2, 9, false, Wall({1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.15f})},
        {"ship3_level10", 2, 10, false, Wall({1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 1.15f, 2.3f})},
        {"ship3_level13", 2, 13, false, Wall({1.15f, 1.15f, 1.15f, 1.15f, 1.5f, 2.0f, 2.3f})},
        {"ship3_super", 2, 13, true, Wall({2.3f, 2.3f, 2.3f, 1.15f, 1.15f, 1.15f, 2.3f})},
        {"ship4_level1", 3, 1, false, Ship4(2, {})},
        {"ship4_level8", 3, 8, false, Ship4(5, {{0, 15}, {0.2f, 30}})},
        {"ship4_level9", 3, 9, false, Ship4(4, {{0.1f, 15}, {0.2f, 30}, {0, 5}})},
        {"ship4_super", 3, 13, true, Ship4(10, {{0.1f, 15}, {0.2f, 30}, {0, 5}, {0.3f, 45}, {0.3f, 60}})},
        {"ship6_level0", 5, 0, false, Ship6(0.55f, 1.1f)},
        {"ship6_level13", 5, 13, false, Ship6(4.1f, 10.45f)},
        {"ship6_super", 5, 13, true, Ship6(4.4f, 13.2f)},
        {"ship8_level0", 7, 0, false, {{0, 0, 0, 1.9f}, {0.38f, 0.5f, 0, 1}, {-0.38f, 0.5f, 0, 1}}},
        {"ship8_level8", 7, 8, false,
         {{0, 0, 0, 4}, {0.1f, -0.15f, 0, 4}, {-0.1f, -0.15f, 0, 4}, {0.2f, -0.3f, 0, 4}, {-0.2f, -0.3f, 0, 2},
          {0.38f, 0.5f, 0, 9}, {-0.38f, 0.5f, 0, 9}}},
        {"ship8_super", 7, 13, true,
         {{0, 0, 0, 4}, {0.1f, -0.15f, 0, 4}, {-0.1f, -0.15f, 0, 4}, {0.2f, -0.3f, 0, 4}, {-0.2f, -0.3f, 0, 5},
          {0.3f, -0.45f, 0, 5}, {-0.3f, -0.45f, 0, 5}, {0.38f, 0.5f, 0, 15}, {-0.38f, 0.5f, 0, 15}}},
        {"ship10_level2", 9, 2, false, {{0, 1, 0, 2 * 7.5f * 1.1f}}},
        {"ship10_level13", 9, 13, false, {{0, 1, 0, 77}}},
        {"ship10_super", 9, 13, true, {{0, 1, 0, 110}}},
    };
    return cases;
}

class ShipVolleys : public ShipRound, public ::testing::WithParamInterface<size_t> {};

TEST_P(ShipVolleys, OneVolleyMatchesTheGunTable) {
    const VolleyCase& c = Cases()[GetParam()];
    StartRound();
    Fly(c.type, c.level, c.super);
    ExpectVolley(FireOnce(), c.shots);
}

INSTANTIATE_TEST_SUITE_P(Ships, ShipVolleys, ::testing::Range<size_t>(0, Cases().size()),
                         [](const ::testing::TestParamInfo<size_t>& p) { return std::string(Cases()[p.param].name); });

// Speeds, colliders, images and type codes that the gun tables fix beside the damages.
TEST_F(ShipRound, VolleysCarryTheirSpeedsCollidersAndTypeCodes) {
    StartRound();
    struct Row {
        int type, level;
        bool super;
        float speed;
        int box, image, code;
    };
    const Row rows[] = {
        {2, 8, false, 16, 1, 5, 0}, {2, 9, false, 18, 1, 5, 0},  {2, 13, true, 29, 1, 5, 0},
        {7, 0, false, 20, 8, 22, 30}, {7, 13, false, 50, 8, 22, 30}, {9, 13, false, 40, 13, 50, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.type) + "/" + std::to_string(r.level));
        Fly(r.type, r.level, r.super);
        FireOnce();
        for (auto* b : Bullets()) {
            if (b->imageIndex != r.image) continue;  // ship 8's side pair has its own look
            EXPECT_FLOAT_EQ(b->speed, r.speed);
            EXPECT_EQ(b->colliderIndex, r.box);
            EXPECT_EQ(b->GetTypeBullet(), r.code);
        }
    }
    // Ship 4's main bullet grows through its four size codes; its missiles take collider 3.
    const std::pair<int, int> sizes[] = {{0, 0}, {1, 1}, {4, 1}, {5, 2}};
    for (auto [level, box] : sizes) {
        Fly(3, level, false);
        FireOnce();
        int mains = 0;
        for (auto* b : Bullets()) {
            if (b->colliderIndex == 3) continue;
            ++mains;
            EXPECT_EQ(b->colliderIndex, box) << level;
            EXPECT_FLOAT_EQ(b->speed, 23.0f);
        }
        EXPECT_EQ(mains, 1);
    }
    // Ship 10's bullet takes the size step's scale.
    Fly(9, 13, false);
    FireOnce();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_FLOAT_EQ(Bullets()[0]->transform()->localScale().x, MGBulletConfig::TypeScale(9, 4));
}

// The skin and upgrade factors of each ship's bullet rule.
TEST_F(ShipRound, SkinsAndUpgradesScaleTheBaseDamage) {
    StartRound();
    struct Row {
        const char* what;
        int type, level;
        int* skin;
        int skinValue;
        std::string key;
        int stored;
        float dmg;  // of the bullet picked by `pick`
        int pick;   // image of that bullet
    };
    const Row rows[] = {
        // Ship 2 skin 2 doubles before the upgrade: 1.452 x (2 + 0.1035 x 4).
        {"ship2 skin2 u4", 1, 1, &ItemManager::indexSkinSpaceship2, 2, GAMESTATE::POWER_UP_SHIP + "2", 4,
         1.452f * (2.0f + 0.1035f * 4.0f), 76},
        // Ship 3 skin 1: 1.15 x (1 + 0.108 u) x 1.5.
        {"ship3 skin1 u10", 2, 0, &ItemManager::indexSkinSpaceship3, 1, GAMESTATE::POWER_UP_SHIP + "3", 10, 3.588f, 42},
        // An owned ship 4 deals 1.08 x on the main bullet.
        {"ship4 owned", 3, 1, &ItemManager::indexSkinSpaceship4, 0, GAMESTATE::SPACE_SHIP + "4", 1, 2.16f, 7},
        // Ship 6 skin 2, owned, level 0: side bullets 0.55 x 1.095 x 1.6.
        {"ship6 skin2 owned", 5, 0, &ItemManager::indexSkinSpaceship6, 2, GAMESTATE::SPACE_SHIP + "6", 1, 0.9636f, 88},
        // Ship 8 skin 1: x 1.2 on the main bullet.
        {"ship8 skin1", 7, 0, &ItemManager::indexSkinSpaceship8, 1, GAMESTATE::SPACE_SHIP + "8", 0, 1.9f * 1.2f, 77},
        // Ship 10 skin 1: x 1.15.
        {"ship10 skin1", 9, 13, &ItemManager::indexSkinSpaceship10, 1, GAMESTATE::SPACE_SHIP + "10", 1, 77 * 1.15f, 51},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        *r.skin = r.skinValue;
        DecodeData::Set(r.key, r.stored);
        Fly(r.type, r.level, false);
        FireOnce();
        bool found = false;
        for (auto* b : Bullets()) {
            if (b->imageIndex != r.pick) continue;
            found = true;
            EXPECT_NEAR(b->dmg, r.dmg, 1e-3f);
        }
        EXPECT_TRUE(found);
        *r.skin = 0;
        DecodeData::Set(r.key, 0);
    }
    // Ship 2 in its evolve skill: twice the damage, same speed.
    Fly(1, 1, false);
    player->evolve_currentActiveTime = 3.0f;
    FireOnce();
    for (auto* b : Bullets()) {
        EXPECT_NEAR(b->dmg, 2 * 1.452f, 1e-4f);
        EXPECT_FLOAT_EQ(b->speed, 14.0f);
    }
}

// Ship 5 fires no bullets of its own: its side guns add fans of three on their own timer.
TEST_F(ShipRound, ShipFiveSideVolleysFollowTheirTimer) {
    StartRound();
    Fly(4, 1, false);
    pc->secSubBulet5 = 100.0f;
    EXPECT_TRUE(FireOnce().empty()) << "levels 0 and 1 have no side volleys";
    Fly(4, 2, false);
    pc->secSubBulet5 = 1.79f;
    EXPECT_TRUE(FireOnce().empty()) << "level 2 waits 1.8 s";
    pc->secSubBulet5 = 1.81f;
    const auto v = FireOnce();
    ASSERT_EQ(v.size(), 6u);
    for (const Shot& s : v) {
        EXPECT_NEAR(s.dmg, 4.5f, 1e-4f);
        EXPECT_NEAR(s.angle, s.dx < 0 ? 5.0f : -5.0f, 0.05f);
    }
    EXPECT_FLOAT_EQ(pc->secSubBulet5, 0.0f);
    ItemManager::indexSkinSpaceship5 = 2;
    Fly(4, 13, false);
    pc->secSubBulet5 = 0.71f;
    const auto w = FireOnce();
    ASSERT_EQ(w.size(), 6u);
    for (const Shot& s : w) {
        EXPECT_NEAR(s.dmg, 9.3f * 1.19f, 1e-3f);
        EXPECT_NEAR(s.angle, s.dx < 0 ? 1.0f : -1.0f, 0.05f);
    }
    std::vector<float> speeds;
    for (auto* b : Bullets()) speeds.push_back(b->speed);
    std::sort(speeds.begin(), speeds.end());
    EXPECT_EQ(speeds, (std::vector<float>{20, 20, 26, 26, 32, 32}));
}

// Ship 7: delayed singles with a spread that widens with the level, and two aimed bullets that
// fire only inside their window.
TEST_F(ShipRound, ShipSevenSinglesComeWithinATenthAndAimedOnesInTheirWindow) {
    StartRound();
    pc->shootBanned = true;
    Fly(6, 12, false);
    pc->secCD = -0.05f;
    pc->Fire(false);
    EXPECT_EQ(Bullets().size(), 2u) << "only the aimed pair at once";
    for (auto* b : Bullets()) EXPECT_NEAR(b->dmg, 8.0f, 1e-4f);
    StepSeconds(0.12f);
    int singles = 0;
    for (auto* b : Bullets()) {
        if (b->GetTypeBullet() != 20) continue;
        ++singles;
        EXPECT_NEAR(b->dmg, 3.0f, 1e-4f);
        const float a = SignedAngle(b->transform());
        EXPECT_GE(a, -8.01f);
        EXPECT_LE(a, 7.01f);
    }
    EXPECT_EQ(singles, 7);
    ClearBullets();
    pc->secCD = 0.01f;
    pc->Fire(false);
    EXPECT_TRUE(Bullets().empty()) << "outside the window no aimed bullet";
}

// Ship 9: the piercing flame rides with the ship; rockets, spray and the first fire ball come
// with the first shot, then wait for their timers.
TEST_F(ShipRound, ShipNineFlameRocketsSprayAndFireBall) {
    StartRound();
    pc->shootBanned = true;
    Fly(8, 13, false);
    pc->secSubAimBulet9 = pc->secSubBulet9 = 100.0f;
    pc->Fire(false);
    int flames = 0, rockets = 0, spray = 0, fireBalls = 0;
    for (auto* b : Bullets()) {
        if (b->imageIndex == BulletController::IMAGE_INVISIBLE) {
            ++flames;
            EXPECT_NEAR(b->dmg, 36.72f, 1e-3f);
            EXPECT_NEAR(b->dmgPerEnemy, 24.75f * 0.55f, 1e-3f);
            EXPECT_EQ(b->colliderIndex, 11);
            EXPECT_EQ(b->transform()->parent(), pc->transform()) << "the flame moves with the ship";
        } else if (b->colliderIndex == 9) {
            ++fireBalls;
            EXPECT_NEAR(b->dmgPercentagePerEnemy, 10.0f, 1e-5f);
            EXPECT_NEAR(b->dmgPercentagePerBoss, 3.0f, 1e-5f);
        } else if (b->imageIndex == 40) {
            ++spray;
            EXPECT_NEAR(b->dmg, 1.0f, 1e-5f);
        } else {
            ++rockets;
            EXPECT_NEAR(b->dmg, 6.9f, 1e-4f);
        }
    }
    EXPECT_EQ(flames, 1);
    EXPECT_EQ(rockets, 4);
    EXPECT_EQ(spray, 12);
    EXPECT_EQ(fireBalls, 1);
    EXPECT_FALSE(player->safeLifeShieldBomb) << "no shield before the first ball";
    ClearBullets();
    pc->Fire(false);
    EXPECT_EQ(Bullets().size(), 1u) << "only the flame until the timers run out";
    // The shield comes up 11 to 19 s after the first ball and drops with the next, 2 s later.
    const float t0 = engine::Time::time();
    ASSERT_TRUE(StepUntil([this] { return player->safeLifeShieldBomb; }, 1400));
    const float up = engine::Time::time() - t0;
    EXPECT_GE(up, 10.95f);
    EXPECT_LE(up, 19.05f);
    ClearBullets();
    ASSERT_TRUE(StepUntil([this] { return !player->safeLifeShieldBomb; }, 200));
    EXPECT_NEAR(engine::Time::time() - t0 - up, 2.0f, 0.05f);
    int balls = 0;
    for (auto* b : Bullets()) balls += b->colliderIndex == 9 ? 1 : 0;
    EXPECT_EQ(balls, 1) << "the next ball comes as the shield drops";
}

// Ship 6's injected-explosion ring copies the latest regular side bullet.
TEST_F(ShipRound, ShipSixRingCopiesTheLatestSideBullet) {
    StartRound();
    Fly(5, 13, false);
    FireOnce();
    ClearBullets();
    pc->Bull6_InjectedExplode({0.0f, 2.0f, 0.0f});
    const auto ring = Bullets();
    ASSERT_EQ(ring.size(), 16u);
    std::vector<long> angles;
    for (auto* b : ring) {
        EXPECT_NEAR(b->dmg, 4.1f * 1.15f, 1e-3f);
        EXPECT_FLOAT_EQ(b->speed, 32.0f);
        float a = b->transform()->eulerAngles().z;
        if (a < 0) a += 360.0f;
        angles.push_back(std::lround(a * 10.0f) % 3600);
    }
    std::sort(angles.begin(), angles.end());
    for (size_t i = 0; i < angles.size(); ++i) EXPECT_EQ(angles[i], static_cast<long>(i) * 225);
}

}  // namespace
}  // namespace shiptest
