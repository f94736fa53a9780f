// The pong game of the Starfish boss, fought in boss mode ("BossCampaign", boss level 36),
// seeded: the ball's speed and angle after every bounce off the field's walls, goals and
// paddles, a goal's burst that leaves the game running, the ship holding its fire while the game
// is on, the ship's death stopping the game, the line intersection the paddles aim by, and the
// developer's auto-pilot beating the boss.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/MGBossController.h"
#include "bosses/MGPongGame.h"
#include "bosses/MGShield.h"
#include "bosses/autopilot/MGPlayerAI.h"
#include "bosses/pong/Math3d.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kStarfishLevel = 36;

class Pong : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        DecodeData::Set(GAMESTATE::LEVEL, 6);
        engine::Random::InitState(91);
        GameManager::levelScene = kStarfishLevel;
        GameManager::difficultLevelBoss = 1;
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
        ASSERT_TRUE(StepUntil(
            [] {
                MGBossController* c = MGBossController::instance.get();
                return c && c->gameObject()->activeInHierarchy() && c->started() &&
                       GameManager::state == GameManager::State::Playing;
            },
            60 * 20));
        boss = MGBossController::instance.get();
    }
    // The boss's own pong state, as its shot selection plays it.
    void PlayPong() {
        boss->anim->Play("P0_S1", 0, 0.0f);
        ASSERT_TRUE(StepUntil([] { return MGPongGame::instance && MGPongGame::instance->isGameStarted; }, 60 * 6));
    }
    static MGPongBall* Ball() { return MGPongBall::instance.get(); }
    static int LivePlayerBullets() {
        int n = 0;
        for (engine::Transform* t : engine::bullets::BulletPool::root()->children()) {
            auto* b = t->gameObject()->GetComponent<engine::bullets::Bullet>();
            if (b && b->isShooting() && t->gameObject()->CompareTag("bull")) ++n;
        }
        return n;
    }
    MGBossController* boss = nullptr;
};

TEST(PongMath, LinesMeetWhereTheyCrossAndNeverWhenParallel) {
    struct Case {
        Vector3 p1, v1, p2, v2;
        bool meet;
        Vector3 at;
    };
    const Case cases[] = {
        // The ball falling straight onto the shield line.
        {{1.0f, 3.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, {0.0f, -5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, {1.0f, -5.0f, 0.0f}},
        // At 45 degrees, from the left.
        {{-2.0f, 0.0f, 0.0f}, {0.7071f, -0.7071f, 0.0f}, {0.0f, -4.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, true, {2.0f, -4.0f, 0.0f}},
        // Moving exactly sideways: no meeting, the zero vector.
        {{1.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, -5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, {}},
        // Lines in different planes.
        {{0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, -5.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, false, {}},
    };
    for (const Case& c : cases) {
        Vector3 out{9.0f, 9.0f, 9.0f};
        EXPECT_EQ(Math3d::LineLineIntersection(out, c.p1, c.v1, c.p2, c.v2), c.meet);
        EXPECT_NEAR(out.x, c.at.x, 1e-3f);
        EXPECT_NEAR(out.y, c.at.y, 1e-3f);
        EXPECT_NEAR(out.z, c.at.z, 1e-3f);
    }
}

TEST_F(Pong, TheBallKeepsItsSpeedAndAngleInBoundsAfterEveryBounceAndGoalsBurst) {
    ItemManager::isInvi = true;
    PlayPong();
    MGPongBall* ball = Ball();
    ASSERT_NE(ball, nullptr);
    EXPECT_TRUE(boss->anim->GetBool("isPlayingPong"));
    EXPECT_FALSE(PlayerController::Instance->canMoveY);
    EXPECT_TRUE(boss->shield->isEngaged);
    // The start phase: the ball grows in and cannot be hit, then it is launched.
    EXPECT_FALSE(ball->isMoving);
    EXPECT_FALSE(ball->col->enabled());
    ASSERT_TRUE(StepUntil([ball] { return ball->isMoving; }, 60 * 3));
    EXPECT_TRUE(ball->col->enabled());
    // The launch impulse and the first push up to the speed floor take effect over two steps.
    StepFrames(2);

    int bounces = 0, flatRight = 0, longestFlatRight = 0, goalsSeen = 0;
    Vector2 before = ball->velocity();
    for (int frame = 0; frame < 60 * 12 && MGPongGame::instance->isGameStarted; ++frame) {
        const int goals = ball->enemyGoalsHit + ball->playerGoalsHit;
        StepFrames(1);
        if (!MGPongGame::instance->isGameStarted) break;  // the boss's script ended it
        const Vector2 v = ball->velocity();
        // A bounce turns one of the velocity's components round.
        if ((v.x * before.x < 0.0f) || (v.y * before.y < 0.0f)) ++bounces;
        before = v;
        const float speed = v.magnitude();
        ASSERT_GE(speed, ball->minVelocity - 1e-3f) << "frame " << frame << " after " << bounces << " bounces";
        ASSERT_LE(speed, ball->maxVelocity + 1e-3f) << "frame " << frame << " after " << bounces << " bounces";
        // A flat flight to the right is pushed up or down until it is steep enough.
        if (v.x > 0.0f && Vector2::Angle(v, {1.0f, 0.0f}) < ball->minAngle) {
            longestFlatRight = std::max(longestFlatRight, ++flatRight);
        } else {
            flatRight = 0;
        }
        if (ball->enemyGoalsHit + ball->playerGoalsHit > goals) {
            ++goalsSeen;
            // A goal ends the exchange, not the game.
            EXPECT_TRUE(MGPongGame::instance->isGameStarted);
            EXPECT_TRUE(ball->isMoving);
        }
    }
    EXPECT_GE(bounces, 5);
    EXPECT_GE(goalsSeen, 1) << "neither paddle holds every ball";
    EXPECT_LT(longestFlatRight, 60) << "a flat flight to the right is corrected within a second";
}

TEST_F(Pong, AGoalAtTheBossesEndBurstsPlayerBulletsAndTheGameGoesOn) {
    ItemManager::isInvi = true;
    PlayPong();
    MGPongBall* ball = Ball();
    ASSERT_TRUE(StepUntil([ball] { return ball->isMoving; }, 60 * 3));
    StepFrames(2);
    // Past the boss's paddle, on its way up into the boss's goal.
    const float x = boss->transform()->position().x > 0.0f ? -3.2f : 3.2f;
    ball->rig->SetPosition({x, 5.4f});
    ball->rig->SetVelocity({0.0f, 12.0f});
    const int before = LivePlayerBullets();
    ASSERT_TRUE(StepUntil([ball] { return ball->enemyGoalsHit > 0; }, 30));
    StepFrames(1);
    EXPECT_GE(LivePlayerBullets() - before, 8) << "one burst of player bullets from the ball";
    EXPECT_EQ(ball->playerGoalsHit, 0);
    EXPECT_TRUE(MGPongGame::instance->isGameStarted);
    StepFrames(2);
    EXPECT_TRUE(ball->isMoving);
    EXPECT_LT(ball->velocity().y, 0.0f) << "bounced back off the goal";
}

TEST_F(Pong, TheShipHoldsItsFireWhileTheGameIsOnAndFiresAgainOnceItStops) {
    ItemManager::isInvi = true;
    auto shotsInPlay = [] {
        int n = 0;
        for (engine::GameObject* b : engine::GameObject::FindGameObjectsWithTag("bull")) n += b->activeInHierarchy();
        return n;
    };
    StepSeconds(1.0f);
    ASSERT_GT(shotsInPlay(), 0) << "the ship fires on its own in the fight";
    PlayPong();
    // The shots fired before the game have flown off; the ball's hit box stays off for the
    // field's first two seconds, so no goal bursts player bullets in the watched frames.
    StepSeconds(1.0f);
    for (int frame = 0; frame < 45; ++frame) {
        StepFrames(1);
        ASSERT_EQ(shotsInPlay(), 0) << "a shot in play " << frame << " frames into the watch";
    }
    EXPECT_EQ(Ball()->enemyGoalsHit + Ball()->playerGoalsHit, 0);
    MGPongGame::instance->StopGame();
    StepSeconds(1.0f);
    EXPECT_GT(shotsInPlay(), 0) << "the ship fires again once the game is over";
}

TEST_F(Pong, TheShipsDeathStopsTheGameAndTheBossComesBack) {
    PlayPong();
    ASSERT_TRUE(StepUntil([] { return Ball()->isMoving; }, 60 * 3));
    StepSeconds(0.5f);
    testsupport::LoseShip(Player::Instance->gameObject());
    EXPECT_FALSE(MGPongGame::instance->isGameStarted);
    EXPECT_FALSE(Ball()->isMoving);
    EXPECT_FALSE(Ball()->gameObject()->activeSelf());
    EXPECT_FALSE(boss->anim->GetBool("isPlayingPong"));
    EXPECT_FALSE(boss->shield->isEngaged);
    EXPECT_TRUE(PlayerController::Instance->canMoveY);
    StepSeconds(0.6f);
    EXPECT_NEAR(boss->pongScaleT->localScale().x, 1.0f, 1e-3f);
}

TEST_F(Pong, TheAutoPilotBeatsThePongBoss) {
    MGPlayerAI::Toggle(true);
    // One tap lifts the round's first-touch gate; the auto-pilot flies from there.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 s = cam->WorldToScreenPoint(PlayerController::Instance->transform()->position());
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {s.x, s.y});
    StepFrames(1);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, {s.x, s.y});
    bool played = false;
    const bool won = StepUntil(
        [] { return GameManager::state == GameManager::State::WaitWin || GameManager::state == GameManager::State::Win; },
        60 * 300, [&] {
            played = played || (MGPongGame::instance && MGPongGame::instance->isGameStarted);
        });
    ASSERT_TRUE(won) << "state " << static_cast<int>(GameManager::state) << " boss "
                     << (MGBossController::instance ? MGBossController::instance->hp : -1.0f) << " at "
                     << engine::Time::time();
    EXPECT_TRUE(played) << "the boss played pong on the way";
}

}  // namespace
