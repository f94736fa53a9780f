// The developer's auto-pilot in the real "Level" scene, switched on by its toggle: the sensor
// grid it lays out, the safe cell it picks, and a wall of enemy bullets with one gap that kills
// an idle ship and that the auto-pilot flies through.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/autopilot/MGPlayerAI.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/StillLevel.h"

namespace {

using engine::Vector3;

constexpr int kLevel = 147;

class AutoPilot : public testsupport::StillRoundTest {
protected:
    void SetUp() override {
        StillRoundTest::SetUp();
        PlayStillRound(kLevel, 4242);
    }
    static Vector3 ShipAt() { return PlayerController::Instance->transform()->position(); }

    // A row of falling enemy bullets across the field at height y, with no bullet within
    // gapHalf of gapX.
    static void BulletWall(float y, float gapX, float gapHalf) {
        for (float x = -3.7f; x <= 3.71f; x += 0.3f) {
            if (std::fabs(x - gapX) < gapHalf) continue;
            engine::GameObject* g = engine::Instantiate("EnemyShotBullet", engine::bullets::BulletPool::root());
            g->transform()->SetPosition({x, y, 0.0f});
            auto* b = g->GetComponent<engine::bullets::Bullet>();
            b->Shot(nullptr, 3.0f, 180.0f);
        }
    }
};

TEST_F(AutoPilot, TheToggleLaysAnEvenGridAndPicksTheLowestMiddleCell) {
    MGPlayerAI* ai = MGPlayerAI::Toggle(true);
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->gameObject()->name(), "MGPlayerAI");
    ASSERT_NE(ai->GetComponent<engine::Rigidbody2D>(), nullptr);
    EXPECT_EQ(ai->GetComponent<engine::Rigidbody2D>()->gravityScale(), 0.0f);
    ai->sensorCount = 21;  // an odd count loses a column
    StepFrames(1);
    ASSERT_EQ(ai->sensorCount, 20);
    ASSERT_EQ(ai->sensors.size(), 240u);
    const Vector3 first = ai->sensors.front()->transform()->position();
    const Vector3 last = ai->sensors.back()->transform()->position();
    EXPECT_NEAR(first.x, -3.325f, 1e-4f);
    EXPECT_NEAR(first.y, -6.25f, 1e-4f);
    EXPECT_NEAR(last.x, 3.325f, 1e-4f);
    EXPECT_NEAR(last.y, 4.75f, 1e-4f);
    EXPECT_EQ(ai->sensors.front()->gameObject()->layer(), MGPlayerAI::kSensorLayer);
    // No boss: the bottom row, the column nearest the middle, the left one of the two tied.
    StepFrames(3);
    EXPECT_NEAR(ai->targetPos.x, -0.175f, 1e-4f);
    EXPECT_NEAR(ai->targetPos.y, -6.25f, 1e-4f);
    EXPECT_NEAR(ShipAt().x, -0.175f, 1e-3f);
    EXPECT_NEAR(ShipAt().y, -6.25f, 1e-3f);

    // Every sensor off: the target stays and the ship keeps still.
    for (auto& s : ai->sensors) s->SetEnabled(false);
    const Vector3 before = ShipAt();
    StepFrames(5);
    EXPECT_EQ(ShipAt(), before);
    EXPECT_EQ(ai->targetPos, before);

    // The toggle only switches the component afterwards.
    EXPECT_EQ(MGPlayerAI::Toggle(false), ai);
    EXPECT_FALSE(ai->enabled());
    EXPECT_EQ(MGPlayerAI::Toggle(true), ai);
    EXPECT_TRUE(ai->enabled());
}

TEST_F(AutoPilot, ASensorABulletTouchesGoesOffAndComesBack) {
    MGPlayerAI* ai = MGPlayerAI::Toggle(true);
    StepFrames(3);
    MGPlayerAI::Toggle(false);  // the sensors keep reacting on their own
    engine::BoxCollider2D* sensor = ai->sensors[5 * 20 + 10].get();
    const Vector3 at = sensor->transform()->position();
    engine::GameObject* g = engine::Instantiate("EnemyShotBullet", engine::bullets::BulletPool::root());
    g->transform()->SetPosition(at);
    g->GetComponent<engine::bullets::Bullet>()->Shot(nullptr, 0.0f, 0.0f);
    StepFrames(2);
    EXPECT_FALSE(sensor->enabled());
    g->SetActive(false);
    // Three times the base reaction: 0.6 s.
    StepSeconds(0.5f);
    EXPECT_FALSE(sensor->enabled());
    StepSeconds(0.15f);
    EXPECT_TRUE(sensor->enabled());
}

TEST_F(AutoPilot, FliesThroughTheGapOfABulletWallThatKillsAnIdleShip) {
    for (bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "auto-pilot" : "idle");
        if (flying) {
            // A fresh round for the second run.
            TearDown();
            SetUp();
            MGPlayerAI::Toggle(true);
            StepSeconds(0.5f);
        }
        BulletWall(ShipAt().y + 5.0f, 2.4f, 0.95f);
        StepSeconds(4.0f);
        EXPECT_EQ(Player::Instance->IsDeath(), !flying);
    }
}

}  // namespace
