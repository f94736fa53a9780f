/*
 * Checks a bullet's life from the pool to its return: flight, homing, contacts, damage and the
 * reset between uses. A test takes a bullet with Spawn, configures it with setBull or setBullMini,
 * then either steps frames or calls a contact handler directly. Set-up reads the player's state,
 * so temperature and shield have to be in place before setBull. Returning to the pool shows as an
 * inactive object with its colliders off.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/utils/PoolUtils.h"
#include "profile/DecodeData.h"
#include "PlayerFixture.h"

namespace {

class BulletTest : public PlayerTest {
protected:
    // The base set-up must come first: it registers the templates and creates the pool manager
    // that AddToPool relies on.
    void SetUp() override {
        PlayerTest::SetUp();
        PoolUtils::AddToPool({player_templates::kBullet, 4, 0});
    }
    BulletController* Spawn(float angle = 0.0f) {
        return PoolUtils::Spawn<BulletController>(player_templates::kBullet, {0, 0, 0},
                                                  engine::Quaternion::Euler(0, 0, angle));
    }
    int EnabledColliders(BulletController* b) {
        int n = 0;
        for (auto& c : b->coll) n += c->enabled() ? 1 : 0;
        return n;
    }
    // Makes a collider to hand straight to OnTriggerEnter2D, so the contact tests depend on the
    // tag and layer and not on physics finding an overlap.
    engine::Collider2D* Tagged(const char* tag) {
        auto* go = engine::GameObject::Create(tag);
        go->SetTag(tag);
        return go->AddComponent<engine::BoxCollider2D>();
    }
};

}  // namespace

TEST_F(BulletTest, StraightBulletFliesAtHalfSpeedAndEndsOffScreen) {
    auto* b = Spawn();
    b->setBull(0, 8, 1, 14, nullptr, 0, 0, 0, 0, 0, -3);
    EXPECT_EQ(EnabledColliders(b), 1);
    // The speed of 14 becomes 7 units a second: 3.5 units after half a second and 7 after a full
    // one, beyond the top edge at 6.4.
    EXPECT_NEAR(b->body()->velocity().y, 7.0f, 1e-4f);
    StepSeconds(0.5f);
    // At 60 frames a second the bullet covers about 0.12 units a frame, so the tolerance allows
    // for one frame more or less.
    EXPECT_NEAR(b->transform()->position().y, 3.5f, 0.2f);
    StepSeconds(0.5f);
    EXPECT_FALSE(b->gameObject()->activeSelf()) << "past the top of the screen";
    EXPECT_EQ(EnabledColliders(b), 0);
}

TEST_F(BulletTest, HomingBulletFliesAtFullSpeedAndGoesStraightUpWhenItsTargetLeaves) {
    auto* target = engine::GameObject::Create("target");
    target->transform()->SetPosition({3, 3, 0});
    auto* b = Spawn();
    b->setBull(0, 0, 1, 6, target->transform(), 0, 0, 0, 0, 0, -3);
    StepFrames(2);
    const auto v = b->body()->velocity();
    // The length of the velocity is compared, since its direction changes as the bullet turns. The
    // 6 passed in is not halved here.
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y), 6.0f, 1e-3f);
    EXPECT_LT(SignedZ(b->transform()), 0.0f) << "a target to the right turns it clockwise";
    target->SetActive(false);
    StepFrames(1);
    EXPECT_NEAR(SignedZ(b->transform()), 0.0f, 1e-4f);
}

// A homing bullet whose target it can never meet gives up and leaves the screen: one waiting
// above the top edge at once, one it only circles (no collider to end on) after a while.
TEST_F(BulletTest, HomingBulletWithATargetItCannotReachLeavesTheScreen) {
    struct Case {
        const char* name;
        engine::Vector3 target;
        float within;  // seconds
    };
    const float top = ItemManager::sizeYCamera;
    const Case cases[] = {
        {"above the top edge", {0.5f, top + 1.0f, 0}, 2.0f},
        {"circled on the screen", {0.0f, 1.0f, 0}, BulletController::kMaxHomingSeconds + 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* target = engine::GameObject::Create("target");
        target->transform()->SetPosition(c.target);
        auto* b = Spawn();
        b->setBull(0, 0, 1, 6, target->transform(), 0, 0, 0, 0, 0, -3);
        // StepUntil counts frames, so the limit of 2 seconds becomes 120 steps.
        EXPECT_TRUE(StepUntil([b] { return !b->gameObject()->activeSelf(); }, static_cast<int>(c.within * 60.0f)))
            << "still flying at " << b->transform()->position().x << ", " << b->transform()->position().y;
        engine::Destroy(target);
        StepFrames(1);
    }
}

TEST_F(BulletTest, APooledBulletCarriesNothingFromItsLastUse) {
    auto* b = Spawn();
    // The first use sets values that leave visible traces, such as reversed gravity and the
    // invisible flag, so a field missed by the reset would show in the second use.
    b->setBull(41, 3, 5, 10, nullptr, 30, 0, 4, 10, 7, -3);
    EXPECT_TRUE(b->InvisibleBullet);
    EXPECT_FLOAT_EQ(b->body()->gravityScale(), -5.0f);
    b->Destroy2(true);
    auto* again = Spawn();
    // Stops here if the pool hands out another object, because the checks below would then prove
    // nothing about the reset.
    ASSERT_EQ(again, b) << "the pool hands out the same object";
    // This shorter set-up is not passed the 4, 10 and 7 given to setBull above, so the zeros
    // expected below can't come from its arguments.
    again->setBullMini(0, 0, 2, 10, nullptr, 0, 0);
    EXPECT_FLOAT_EQ(again->dmgPercentagePerEnemy, 0.0f);
    EXPECT_FLOAT_EQ(again->dmgPercentagePerBoss, 0.0f);
    EXPECT_FLOAT_EQ(again->dmgPerEnemy, 0.0f);
    EXPECT_FALSE(again->InvisibleBullet);
    EXPECT_FLOAT_EQ(again->body()->gravityScale(), 0.0f);
    EXPECT_EQ(EnabledColliders(again), 1);
}

TEST_F(BulletTest, EnemyShieldReturnsTheBulletWithItsCollidersOff) {
    auto* b = Spawn();
    b->setBull(0, 8, 1, 14, nullptr, 0, 0, 0, 0, 0, -3);
    b->OnTriggerEnter2D(Tagged("ShieldEnemy"));
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(EnabledColliders(b), 0);
    EXPECT_FLOAT_EQ(b->body()->velocity().y, 0.0f);

    auto* ball = Spawn();
    ball->setBull(0, 0, 1, 14, nullptr, BulletController::NIGHT_MARE, 0, 0, 0, 0, -3);
    ball->OnTriggerEnter2D(Tagged("ShieldEnemy"));
    EXPECT_TRUE(ball->gameObject()->activeSelf()) << "the fire-shield ball passes shields";
}

TEST_F(BulletTest, BurstingBulletSplitsOnAnEnemyBullet) {
    auto* b = Spawn();
    b->setBull(0, 0, 6, 10, nullptr, 5, 0, 0, 0, 0, -3);
    // An unknown layer name gives a negative number, which is no usable layer for the object
    // below, so the name is registered first if it is missing.
    if (engine::LayerMask::NameToLayer("Enemy") < 0) engine::LayerMask::SetLayerName(9, "Enemy");
    auto* eb = Tagged("Ebull");
    eb->gameObject()->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    b->OnTriggerEnter2D(eb);
    int subs = 0;
    for (auto* s : Bullets()) {
        if (s == b) continue;
        ++subs;
        // The burst shares 1.5 times the parent's damage among six bullets: 6 * 1.5 / 6 = 1.5
        // each.
        EXPECT_FLOAT_EQ(s->dmg, 6 * 1.5f / 6);
        EXPECT_EQ(s->imageIndex, 84);
    }
    EXPECT_EQ(subs, 6);
    EXPECT_TRUE(b->gameObject()->activeSelf()) << "the bullet flies on";
    StepSeconds(0.4f);
    EXPECT_EQ(Bullets().size(), 1u) << "burst sub-bullets end 0.35 s after set-up";
}

TEST_F(BulletTest, ElementalShieldTriplesDamageWhileBurned) {
    SpawnShip();
    GameManager::state = GameManager::State::Pause;
    player->SetTemperature(80);
    Player::isElementalShieldOn = true;
    auto* b = Spawn();
    // Damage is fixed at set-up: 10 * 3 = 30.
    b->setBull(0, 0, 10, 10, nullptr, 0, 0, 0, 0, 0, -3);
    EXPECT_FLOAT_EQ(b->dmg, 30.0f);
    EXPECT_EQ(b->tempState, TemperatureState::burned);
    b->Destroy2(true);
    EXPECT_EQ(b->tempState, TemperatureState::normal);
    // The player is still at temperature 80, so the plain 10 below shows that heat alone does not
    // raise the damage. The flag is static and is also left off for later tests.
    Player::isElementalShieldOn = false;
    auto* plain = Spawn();
    plain->setBull(0, 0, 10, 10, nullptr, 0, 0, 0, 0, 0, -3);
    EXPECT_FLOAT_EQ(plain->dmg, 10.0f);
}

TEST_F(BulletTest, PiercingCarrierLosesThirtyPercentPerHit) {
    auto* b = Spawn();
    b->setBull(41, 0, 10, 10, nullptr, 0, 0, 0, 0, 8, -3);
    // The argument is a percentage taken off both values: 10 becomes 7, and the extra 8 becomes
    // 5.6.
    b->DecreaseDamageAfterHitEnemy(30);
    EXPECT_FLOAT_EQ(b->dmg, 7.0f);
    EXPECT_FLOAT_EQ(b->dmgPerEnemy, 5.6f);
    EXPECT_TRUE(b->gameObject()->activeSelf());
}
