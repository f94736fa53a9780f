// Health scaling by mode, damage by ship type and bullet kind, and the status effects.
#include <gtest/gtest.h>

#include "enemies/effects/MGEffects.h"
#include "enemies/RoundFixture.h"
#include "enemies/flight/EnemyFly.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include <functional>
#include "profile/ItemManager.h"
#include "support/CaseName.h"
#include "support/Round.h"

namespace enemytest {
namespace {

// Spawns enemies into a prepared round, acts on them and reads back health, shot timers, status
// durations and the fate of the bullet. Mode settings are written before the spawn, because an
// enemy takes its health from them as it starts. Most hits are delivered by handing a bullet's
// collider straight to the trigger method, so they need no physics step. Two tables drive the
// parameterised suites, while the other tests use the shared fixture under the name EnemyBasics.
// Frames are stepped where a delay, a countdown or a collision has to run.
struct HealthCase {
    const char* name;
    bool campaign;
    bool event;
    int level;
    int difficulty;
    bool frozenAttack;
    bool specialSkin;
    int droneMode;  // > 0: a special drone mission of that mode at drone level 5
    float expectedMax;
};

class HealthScaling : public RoundFixture, public ::testing::WithParamInterface<HealthCase> {};

// No frame is stepped between Spawn and the checks, so the scaled health must be final once Spawn
// returns. The record holds 100 health, which lets the expected value read as a percentage: 450
// means 4.5 times the record.
TEST_P(HealthScaling, MaximumHealthFollowsTheMode) {
    const HealthCase& c = GetParam();
    round->isCampaign = c.campaign;
    round->isEvent = c.event;
    GameManager::levelScene = c.level;
    GameManager::difficultLevelCampaign = c.difficulty;
    ItemManager::isSpecialSkin = c.specialSkin;
    // Rows with mode 0 skip this block and leave the drone statics untouched.
    if (c.droneMode > 0) {
        ItemManager::isSpecialMode = ItemManager::isSpecialDrone = true;
        ItemManager::droneSpecialMode = c.droneMode;
        ItemManager::levelDroneSpecial = 5;
    }
    EnemyObject rec = Record(100);
    rec.isFrozenAttack = c.frozenAttack;
    Enemy* e = Spawn(rec, StraightPath(0, 3, 1));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->maxHp, c.expectedMax) << c.name;
    // Current health is compared as well, since a new enemy must start full and not at the
    // unscaled 100.
    EXPECT_FLOAT_EQ(e->hp, c.expectedMax) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HealthScaling,
    ::testing::Values(HealthCase{"campaign level 5", true, false, 5, 0, false, false, 0, 100.0f},
                      HealthCase{"campaign difficulty 1", true, false, 5, 1, false, false, 0, 150.0f},
                      HealthCase{"level 125 difficulty 2 frost", true, false, 125, 2, true, false, 0, 450.0f},
                      HealthCase{"event level 3", false, true, 3, 0, false, false, 0, 200.0f},
                      HealthCase{"special skin", false, false, 0, 0, false, true, 0, 115.0f},
                      HealthCase{"drone mission mode 3 level 5", false, false, 0, 0, false, false, 3, 450.0f}),
    testsupport::CaseName{});

using EnemyBasics = RoundFixture;

// The lucky flag is set after the spawn, so the object is switched off and on to run the enable
// step again with the flag in place. The record's 10 health then gives way to 1150 for ship type
// 9. The list size of 1 shows that enabling the same object twice does not register it twice.
TEST_F(EnemyBasics, LuckyEnemyHealthFollowsTheShipTypeAndPooledReuseListsOnce) {
    player->typeBull = 9;
    Enemy* e = Spawn(Record(10), StraightPath(0, 3, 1));
    e->isLucky = true;
    e->gameObject()->SetActive(false);
    e->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(e->maxHp, 1150.0f);
    EXPECT_EQ(GameManager::aliveEnemies.size(), 1u);
}

TEST_F(EnemyBasics, ABombEnemyLowersItsShotSpeedToSix) {
    EnemyObject rec = Record(10);
    rec.isFire = rec.isFireBomb = true;
    rec.speedBullet = 9.0f;
    rec.delayStartFire = 0.5f;
    Enemy* e = Spawn(rec, StraightPath(0, 3, 1));
    // The step ends 0.1 s after the 0.5 s firing delay, late enough for exactly one bomb to be
    // out.
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(e->speedBullet, 6.0f);
    ASSERT_EQ(Spawned("BombEnemy"), 1);
}

// The requested interval of 0.05 s is below the floor of 0.1 s. Without the floor about 18 shots
// would fit in the remaining 0.9 s, so the upper bound of 10 is what proves the limit. The flight
// lasts 5 s, so the whole count is taken during the entry.
TEST_F(EnemyBasics, ALoopingShooterNeverFiresFasterThanEveryTenthOfASecond) {
    EnemyObject rec = Record(10);
    rec.isFire = rec.isLoop = true;
    rec.speedBullet = 1.0f;
    rec.timeLoop = 0.05f;
    rec.delayStartFire = 0.0f;
    Spawn(rec, StraightPath(0, 3, 5), "EnemyNew", 0.1f);
    StepSeconds(1.0f);
    // Armed after 0.1 s, then at once and every 0.1 s: 9 or 10 shots in the remaining 0.9 s.
    EXPECT_GE(Spawned("BullEnemy"), 9);
    EXPECT_LE(Spawned("BullEnemy"), 10);
}

TEST_F(EnemyBasics, ANonShooterNeverArmsItsShotTimer) {
    Enemy* e = Spawn(Record(10), StraightPath(0, 3, 1));
    StepSeconds(2.0f);
    // The value -1 marks a timer that is not running; it must still be there after 2 s, not
    // counted down from.
    EXPECT_EQ(e->curTimeTillNextShot, -1.0f);
    EXPECT_EQ(Spawned("BullEnemy"), 0);
}

// ---- damage by ship type and bullet kind ----

struct DamageCase {
    const char* name;
    int ship;
    int kind;
    // Damage the bullet deals by itself, then the flat and the percentage damage that can take its
    // place for ship type 8.
    float dmg, dmgPerEnemy, percentPerEnemy;
    bool invisible;
    bool burned;
    float expectedHp;
    // True when the hit must leave the bullet's object inactive, false when the bullet flies on.
    bool bulletEnded;
};

class BulletDamage : public RoundFixture, public ::testing::WithParamInterface<DamageCase> {};

// The bullet is created at (50, 50), far from the enemy, and the trigger is called by hand, so
// exactly one hit is counted.
TEST_P(BulletDamage, HealthLostAndBulletFate) {
    const DamageCase& c = GetParam();
    player->typeBull = c.ship;
    Enemy* e = Spawn(Record(500), StraightPath(0, 3, 1));
    // The burn has to be applied before the hit, because it raises damage by a quarter: 100
    // becomes 125, and 500 - 125 leaves 375.
    if (c.burned) e->ApplyBurned(5.0f, 0.0f);
    BulletController* b = testsupport::PlayerBullet({50, 50, 0}, c.dmg, c.kind);
    b->dmgPerEnemy = c.dmgPerEnemy;
    b->dmgPercentagePerEnemy = c.percentPerEnemy;
    b->InvisibleBullet = c.invisible;
    e->OnTriggerEnter2D(b->GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(e->hp, c.expectedHp) << c.name;
    EXPECT_EQ(!b->gameObject()->activeSelf(), c.bulletEnded) << c.name;
}

// For ship 8 the per-enemy values replace the plain 30 instead of adding to it: 10 percent of 500
// leaves 450, and a flat 40 leaves 460. Ship 3 with the same percentage still deals 30. Bullet
// kind 31 and the invisible carrier deal their damage and stay active.
INSTANTIATE_TEST_SUITE_P(
    Bullets, BulletDamage,
    ::testing::Values(DamageCase{"plain", 0, 0, 30, 0, 0, false, false, 470, true},
                      DamageCase{"burned", 0, 0, 100, 0, 0, false, true, 375, true},
                      DamageCase{"ship8_percent", 8, 0, 30, 0, 10, false, false, 450, true},
                      DamageCase{"ship8_per_enemy", 8, 0, 30, 40, 0, false, false, 460, true},
                      DamageCase{"other_ship_ignores_percent", 3, 0, 30, 0, 10, false, false, 470, true},
                      DamageCase{"nightmare_pierces", 0, 31, 30, 0, 0, false, false, 470, false},
                      DamageCase{"invisible_carrier_goes_on", 0, 0, 30, 0, 0, true, false, 470, false}),
    testsupport::CaseName{});

// One bullet is reused for three fresh enemies, since the loss is carried by the bullet: it deals
// 100, then 70, then 49. The tolerance absorbs the rounding of subtracting two floats near 1000.
TEST_F(EnemyBasics, InvisibleCarrierLosesThirtyPercentPerEnemy) {
    BulletController* b = testsupport::PlayerBullet({50, 50, 0}, 100.0f);
    b->InvisibleBullet = true;
    float expected = 100.0f;
    for (int i = 0; i < 3; ++i) {
        Enemy* e = Spawn(Record(1000), StraightPath(static_cast<float>(i), 3, 1));
        e->OnTriggerEnter2D(b->GetComponent<engine::Collider2D>());
        EXPECT_NEAR(1000.0f - e->hp, expected, 1e-3f) << "enemy " << i;
        expected *= 0.7f;
    }
}

// The shielded hit must leave the bullet active as well as the health unchanged. The shield is
// lowered before the second hit, so the paused round alone has to block that one.
TEST_F(EnemyBasics, ABulletThroughAShieldOrOutsidePlayDoesNothing) {
    Enemy* e = Spawn(Record(50), StraightPath(0, 3, 1));
    e->protectByShield = true;
    BulletController* b = HitWith(e, 10);
    EXPECT_FLOAT_EQ(e->hp, 50.0f);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    e->protectByShield = false;
    GameManager::state = GameManager::State::Pause;
    HitWith(e, 10);
    EXPECT_FLOAT_EQ(e->hp, 50.0f);
}

TEST_F(EnemyBasics, ABulletFiredIntoAFlyingEnemyHitsItThroughPhysics) {
    Enemy* e = Spawn(Record(50), StraightPath(0, 3, 0.5f));
    // The 0.5 s entry is over by now, so the bullet can be placed exactly on a resting enemy; the
    // two frames afterwards let physics report the overlap.
    StepSeconds(0.6f);
    testsupport::PlayerBullet(e->transform()->position(), 20.0f);
    StepFrames(2);
    EXPECT_FLOAT_EQ(e->hp, 30.0f);
}

// Thirty percent of 100 leaves 70. The same share of 10 would take just 3, so the weak enemy's
// death depends on a further rule for low health, not on the percentage alone.
TEST_F(EnemyBasics, ScreenClearingItemTakesThirtyPercentOrKillsTheWeak) {
    Enemy* strong = Spawn(Record(100), StraightPath(0, 3, 1));
    Enemy* weak = Spawn(Record(10), StraightPath(1, 3, 1));
    auto* item = engine::GameObject::Create("Clear");
    item->SetTag("enemydestroyall");
    auto* c = item->AddComponent<engine::CircleCollider2D>();
    strong->OnTriggerEnter2D(c);
    weak->OnTriggerEnter2D(c);
    EXPECT_FLOAT_EQ(strong->hp, 70.0f);
    EXPECT_FALSE(weak->gameObject()->activeSelf());
}

// ---- status effects ----

TEST_F(EnemyBasics, StatusEffectsLengthenButNeverShorten) {
    Enemy* e = Spawn(Record(100), StraightPath(0, 3, 1));
    StepFrames(2);  // the enable step's stun and slow reset has run
    struct Step {
        const char* what;
        std::function<void()> apply;
        std::function<float()> read;
        float expected;
    };
    // The order matters: the steps act on one enemy and build on the durations left by earlier
    // ones. No frame runs between them, so nothing counts down and the values stay exact. The 10 s
    // slow is ignored despite its length, because a factor of 0.8 slows less than the 0.5 in
    // force.
    const std::vector<Step> steps = {
        {"stun 2", [&] { e->ApplyStun(2); }, [&] { return e->stunDuration; }, 2},
        {"shorter stun ignored", [&] { e->ApplyStun(1); }, [&] { return e->stunDuration; }, 2},
        {"slow 3 x0.5", [&] { e->ApplySlowed(3, 0.5f); }, [&] { return e->slowedDuration; }, 3},
        {"chilled hit renews to 5", [&] { e->ApplyDebuffs(0, TemperatureState::chilled); },
         [&] { return e->slowedDuration; }, 5},
        {"weaker slow ignored", [&] { e->ApplySlowed(10, 0.8f); }, [&] { return e->slowedDuration; }, 5},
        {"burn 5", [&] { e->ApplyDebuffs(0, TemperatureState::burned); }, [&] { return e->burnedDuration; }, 5},
        {"emp 2", [&] { e->GotHitByEMP(2); }, [&] { return e->curEmpDur; }, 2},
        {"shorter emp keeps 2", [&] { e->GotHitByEMP(1); }, [&] { return e->curEmpDur; }, 2},
    };
    for (const Step& s : steps) {
        s.apply();
        EXPECT_FLOAT_EQ(s.read(), s.expected) << s.what;
    }
    EXPECT_FLOAT_EQ(e->currentSpeedMult, 0.5f);
    // The shot interval multiplier is about 2.67 here and must return to 1 when the effects end.
    EXPECT_NEAR(e->timeLoopMult, 1.0f / 0.375f, 1e-4f);
    EXPECT_TRUE(e->flyWeapon->pauseShot);
    ASSERT_TRUE(e->attachedEffects.count("EnemyChilledEffect"));

    StepSeconds(2.1f);  // stun and EMP over
    EXPECT_EQ(e->stunDuration, -1.0f);
    EXPECT_EQ(e->curEmpDur, -1.0f);
    EXPECT_FALSE(e->flyWeapon->pauseShot);
    // Now 5.1 s have passed since the effects were applied, just beyond the 5 s slow and burn. The
    // earlier check at 2.1 s fell between the two groups, so shots resumed while the slow was
    // still running.
    StepSeconds(3.0f);  // slow and burn over
    EXPECT_EQ(e->slowedDuration, -1.0f);
    EXPECT_EQ(e->burnedDuration, -1.0f);
    EXPECT_FLOAT_EQ(e->currentSpeedMult, 1.0f);
    EXPECT_FLOAT_EQ(e->timeLoopMult, 1.0f);
    // The chill visual no longer follows the enemy.
    const auto it = e->attachedEffects.find("EnemyChilledEffect");
    // The map may keep its entry, so a missing entry, an empty one or an effect that follows
    // something else is accepted.
    EXPECT_TRUE(it == e->attachedEffects.end() || !it->second || it->second->target.get() != e->transform());
}

TEST_F(EnemyBasics, AnEnemyFrozenByThePlayerCannotBeSlowed) {
    Enemy* e = Spawn(Record(100), StraightPath(0, 3, 1));
    StepFrames(2);
    e->checkFrozen = true;
    e->ApplySlowed(5, 0.5f);
    EXPECT_EQ(e->slowedDuration, -1.0f);
    EXPECT_FLOAT_EQ(e->currentSpeedMult, 1.0f);
}

// Burning multiplies healing by the same 1.25 as damage: 10 becomes 12.5, and 50 rises to 62.5.
// Health is set before the burn begins, so the heal is the one change made under it.
TEST_F(EnemyBasics, BurnScalesHealsToo) {
    Enemy* e = Spawn(Record(100), StraightPath(0, 3, 1));
    e->SetHealth(50);
    e->ApplyBurned(5, 0);
    e->AddHealth(10);
    EXPECT_FLOAT_EQ(e->hp, 62.5f);
}

TEST_F(EnemyBasics, AFreezingBulletHoldsTheFlightAndStopsShots) {
    EnemyObject rec = Record(100);
    rec.isFire = true;
    rec.speedBullet = 1;
    rec.delayStartFire = 0.2f;
    Enemy* e = Spawn(rec, StraightPath(0, -2, 2));
    StepSeconds(0.1f);
    BulletController* b = testsupport::PlayerBullet({50, 50, 0}, 0);
    b->frozenDur = 1.0f;
    // The freeze goes through the flight component's trigger, not the enemy's own. It lands at 0.1
    // s, before the first shot is due at 0.2 s, and the bullet carries 0 damage.
    e->GetComponent<EnemyFly>()->OnTriggerEnter2D(b->GetComponent<engine::Collider2D>());
    const float y = e->transform()->position().y;
    StepSeconds(0.5f);
    EXPECT_TRUE(e->checkFrozen);
    EXPECT_FLOAT_EQ(e->transform()->position().y, y);
    EXPECT_EQ(Spawned("BullEnemy"), 0);
    // The clock reaches 1.6 s, past the end of the 1 s freeze at about 1.1 s but inside the 2 s
    // flight, stretched by the pause, so the enemy must be moving down again.
    StepSeconds(1.0f);
    EXPECT_FALSE(e->checkFrozen);
    EXPECT_LT(e->transform()->position().y, y);
    StepSeconds(0.3f);
    EXPECT_EQ(Spawned("BullEnemy"), 1);
}

}  // namespace
}  // namespace enemytest
