// Bodies under the simulation: gravity, bounce, write-back to transforms, kinematic bodies.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

// Builds small scenes in code, steps them at 60 frames per second and compares positions and
// velocities with values worked out from speed, time and a gravity of 9.81. Wall supplies
// obstacles that have a collider but no body, so they stay put. BounceLog sits on a moving ball
// and is filled by collision callbacks while the frames run, so a test reads it only after
// stepping. The last test runs one scene through a table of changes, resetting the engine for each
// row. The tolerances are chosen against these numbers, so a change of frame rate, gravity or size
// means working them out again.
class BounceLog : public Component {
public:
    int hits = 0;
    Vector2 firstPoint{}, firstNormal{}, relativeVelocity{};
    std::string other;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // Every contact is counted, but only the first one is stored, so later bounces cannot
        // overwrite the values a test checks.
        if (hits++ == 0) {
            other = c.collider->name();
            // With no contact points, firstPoint and firstNormal stay zero.
            if (c.contactCount > 0) {
                firstPoint = c.GetContact(0).point;
                firstNormal = c.GetContact(0).normal;
            }
            relativeVelocity = c.relativeVelocity;
        }
    }
};

using BodyTest = testsupport::EngineTest;

GameObject* Wall(const char* name, Vector2 at, Vector2 size) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetPosition(at);
    g->AddComponent<BoxCollider2D>()->SetSize(size);
    return g;
}

TEST_F(BodyTest, BallWithFullBounceKeepsItsHeight) {
    // Centred at -0.5 and 1 high, so the top face lies at y = 0, which is where the first contact
    // point is expected.
    Wall("floor", {0.0f, -0.5f}, {20.0f, 1.0f});
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(0.0f, 3.0f, 0.0f));
    auto* rb = ball->AddComponent<Rigidbody2D>();
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->SetSharedMaterial({0.0f, 1.0f});
    auto* seen = ball->AddComponent<BounceLog>();

    float lastPeak = 0.0f;
    // Starts above the drop height of 3, so the first frame already replaces it.
    float lowest = 10.0f;
    bool rising = false;
    int bounces = 0;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        StepFrames(1);
        float y = ball->transform()->position().y;
        lowest = std::min(lowest, y);
        bool up = rb->velocity().y > 0.0f;
        // A peak is the first frame that no longer rises after one that did. Since rising starts
        // out false, the initial drop is not taken for a peak and lastPeak comes only from a
        // bounce.
        if (rising && !up) lastPeak = y;
        if (!rising && up) ++bounces;
        rising = up;
    }
    // With a radius of 0.5 the ball falls 2.5 units in about 0.71 s, and a full bounce takes twice
    // that, so 8 seconds hold about six bounces.
    EXPECT_GE(bounces, 4);
    EXPECT_NEAR(lastPeak, 3.0f, 0.3f);
    EXPECT_GT(lowest, 0.4f);  // never sinks into the floor

    EXPECT_EQ(seen->other, "floor");
    EXPECT_NEAR(seen->firstPoint.y, 0.0f, 0.05f);
    EXPECT_GT(seen->firstNormal.y, 0.99f);  // from the floor into the ball
    // Positive because it is the floor's velocity minus the ball's: the ball arrives at about -7,
    // which gives +7.
    EXPECT_GT(seen->relativeVelocity.y, 5.0f);
}

TEST_F(BodyTest, BallKeepsBouncingBetweenWallsAndGoalsWithoutGravity) {
    Physics2D::SetGravity(Vector2::zero());
    // The four inner faces lie at x = -3.5 and 3.5 and y = -6 and 6, the limits the final position
    // is checked against.
    Wall("left", {-4.0f, 0.0f}, {1.0f, 14.0f});
    Wall("right", {4.0f, 0.0f}, {1.0f, 14.0f});
    Wall("EnemyGoal", {0.0f, 6.5f}, {9.0f, 1.0f});
    Wall("PlayerGoal", {0.0f, -6.5f}, {9.0f, 1.0f});
    GameObject* ball = GameObject::Create("ball");
    auto* rb = ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>()->SetSharedMaterial({0.0f, 1.0f});
    auto* seen = ball->AddComponent<BounceLog>();
    StepFrames(1);
    rb->AddForce(Vector2(3.0f, 8.0f), ForceMode2D::Impulse);
    rb->AddTorque(4.0f, ForceMode2D::Impulse);
    StepSeconds(10.0f);
    // The ball's centre has 11 units to cross at speed 8 and 6 units at speed 3, which makes about
    // twelve hits in 10 seconds.
    EXPECT_GE(seen->hits, 8);
    // The impulse (3, 8) on a mass of 1 gives a speed of sqrt(9 + 64), about 8.54. Neither the
    // bounces nor the spin may change it noticeably.
    EXPECT_NEAR(rb->velocity().magnitude(), std::sqrt(73.0f), 0.5f);
    Vector3 p = ball->transform()->position();
    EXPECT_LT(std::abs(p.x), 3.5f);
    EXPECT_LT(std::abs(p.y), 6.0f);
}

TEST_F(BodyTest, KinematicBodiesMoveByVelocityAndAreNotPushedNorPulled) {
    GameObject* paddle = GameObject::Create("paddle");
    auto* kin = paddle->AddComponent<Rigidbody2D>();
    kin->SetBodyType(RigidbodyType2D::Kinematic);
    // The top face is at y = 0.25, so a ball of radius 0.5 rests with its centre at 0.75. After a
    // second the paddle spans x from -1 to 2 and is still under the ball.
    paddle->AddComponent<BoxCollider2D>()->SetSize({3.0f, 0.5f});
    kin->SetVelocity({1.0f, 0.0f});

    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    ball->AddComponent<Rigidbody2D>();
    ball->AddComponent<CircleCollider2D>();

    StepSeconds(1.0f);
    // One second at 1 unit/s, no gravity, and the ball landing on it did not push it down.
    EXPECT_NEAR(paddle->transform()->position().x, 1.0f, 0.02f);
    EXPECT_NEAR(paddle->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_GT(ball->transform()->position().y, 0.6f);  // resting on the paddle, not through it

    // A kinematic body passes through static walls.
    Wall("wall", {3.0f, 0.0f}, {0.5f, 3.0f});
    // The paddle's right edge is at 2.5 and the wall begins at 2.75, so they start apart. Four
    // more seconds bring the centre to x = 5, beyond the wall.
    StepSeconds(4.0f);
    EXPECT_GT(paddle->transform()->position().x, 4.5f);

    // MovePosition lands on the point after one step and keeps the body's own velocity.
    kin->MovePosition({0.0f, -3.0f});
    StepFrames(1);
    // Had the velocity been applied on top of the move, x would be off by 1/60, about 0.017, which
    // this tolerance catches.
    EXPECT_NEAR(paddle->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(paddle->transform()->position().y, -3.0f, 1e-3f);
    EXPECT_EQ(kin->velocity(), Vector2(1.0f, 0.0f));
}

TEST_F(BodyTest, DynamicBodyFollowsGravityScaleAndTeleportsKeepVelocity) {
    GameObject* bullet = GameObject::Create("bullet");
    auto* rb = bullet->AddComponent<Rigidbody2D>();
    bullet->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
    rb->SetGravityScale(0.0f);
    rb->SetVelocity({0.0f, 5.0f});
    StepFrames(60);
    EXPECT_NEAR(bullet->transform()->position().y, 5.0f, 0.01f);

    // Only the transform is written. The body must take up the new place and still climb 5 units
    // in the next second, without drifting in x.
    bullet->transform()->SetPosition(Vector3(2.0f, 0.0f, 0.0f));  // the pool puts it somewhere else
    StepFrames(60);
    EXPECT_NEAR(bullet->transform()->position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(bullet->transform()->position().y, 5.0f, 0.01f);

    // A negative scale turns gravity upwards: -5 times -9.81 gives 49.05 units/s after one second
    // from rest.
    rb->SetGravityScale(-5.0f);  // the game's rising bullets
    rb->SetVelocity(Vector2::zero());
    StepFrames(60);
    EXPECT_NEAR(rb->velocity().y, 9.81f * 5.0f, 0.5f);

    // A negative mass is refused with a logged error, and the previous mass of 1 stays in force.
    rb->SetMass(-1.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "mass"));
    EXPECT_FLOAT_EQ(rb->mass(), 1.0f);
}

// A pooled pickup pops with an impulse in the frame it is switched on; the push must not be lost
// while the new body still waits for its mass.
TEST_F(BodyTest, ImpulseInTheFrameABodyIsCreatedMovesIt) {
    GameObject* pickup = GameObject::Create("pickup");
    auto* rb = pickup->AddComponent<Rigidbody2D>();
    pickup->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    rb->SetGravityScale(0.0f);
    // Scaling the impulse by the body's own mass makes the expected speed 2 units/s whatever that
    // mass is.
    const float mass = rb->mass();
    rb->AddForce({2.0f * mass, 0.0f}, ForceMode2D::Impulse);
    StepFrames(1);
    EXPECT_NEAR(rb->velocity().x, 2.0f, 0.05f);
    // Together with the frame above this makes 60 frames, so one second at 2 units/s.
    StepFrames(59);
    EXPECT_NEAR(pickup->transform()->position().x, 2.0f, 0.1f);
}

// A kinematic shot whose colliders are all triggers waits outside the stepped simulation; the
// moment it needs the simulation again it must be back in it, with its motion kept.
TEST_F(BodyTest, AParkedKinematicShotThatNeedsTheSimulationAgainTakesPartInIt) {
    // The callbacks are plain function pointers, so the lambdas cannot capture anything and get
    // the objects they work on as arguments.
    struct Row {
        const char* what;
        void (*change)(Rigidbody2D* rb, CircleCollider2D* c);
        void (*check)(GameObject* shot, Rigidbody2D* rb, GameObject* ball);
    };
    const Row rows[] = {
        {"its collider turns solid: a ball lands on it and it keeps its course",
         [](Rigidbody2D*, CircleCollider2D* c) { c->SetIsTrigger(false); },
         [](GameObject* shot, Rigidbody2D* rb, GameObject* ball) {
             EXPECT_NEAR(shot->transform()->position().x, 1.5f, 0.02f);
             EXPECT_NEAR(shot->transform()->position().y, 0.0f, 1e-3f);
             EXPECT_EQ(rb->velocity(), Vector2(1.0f, 0.0f));
             // Resting on top, the ball's centre is at 0.5 + 0.4 = 0.9. Falling freely for half a
             // second from 1.2 it would be near y = 0.
             EXPECT_GT(ball->transform()->position().y, 0.8f) << "the ball fell through";
         }},
        {"it turns dynamic: gravity takes it from the velocity it had",
         [](Rigidbody2D* rb, CircleCollider2D*) {
             rb->SetBodyType(RigidbodyType2D::Dynamic);
             rb->SetGravityScale(1.0f);
         },
         [](GameObject* shot, Rigidbody2D* rb, GameObject*) {
             EXPECT_NEAR(shot->transform()->position().x, 1.5f, 0.02f);
             EXPECT_NEAR(shot->transform()->position().y, -0.5f * 9.81f * 0.25f, 0.1f);
             EXPECT_NEAR(rb->velocity().y, -9.81f * 0.5f, 0.05f);
         }},
        {"it leaves the simulation and comes back: it stood still meanwhile and flies on",
         [](Rigidbody2D* rb, CircleCollider2D*) {
             rb->SetSimulated(false);
             // Half a second passes outside the simulation. If the shot kept moving meanwhile, it
             // would end at x = 2.0 instead of 1.5.
             for (int i = 0; i < 30; ++i) World::Step();
             rb->SetSimulated(true);
         },
         [](GameObject* shot, Rigidbody2D* rb, GameObject*) {
             EXPECT_NEAR(shot->transform()->position().x, 1.5f, 0.02f);
             EXPECT_EQ(rb->velocity(), Vector2(1.0f, 0.0f));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Clears the previous row's objects, so that each row starts from the same scene.
        testsupport::ResetEngine();
        GameObject* shot = GameObject::Create("shot");
        auto* rb = shot->AddComponent<Rigidbody2D>();
        rb->SetBodyType(RigidbodyType2D::Kinematic);
        auto* c = shot->AddComponent<CircleCollider2D>();
        c->SetRadius(0.5f);
        c->SetIsTrigger(true);
        rb->SetVelocity({1.0f, 0.0f});
        StepSeconds(1.0f);  // parked all along: only triggers ride on it
        // The checks count on from x = 1.0, so a wrong start ends the whole test here, later rows
        // included.
        ASSERT_NEAR(shot->transform()->position().x, 1.0f, 0.02f);
        GameObject* ball = GameObject::Create("ball");
        // Placed above x = 1.5, where the shot arrives after the last half second. The ball is
        // added only now, so no step runs with it before the change.
        ball->transform()->SetPosition(Vector3(1.5f, 1.2f, 0.0f));
        ball->AddComponent<Rigidbody2D>();
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
        row.change(rb, c);
        StepSeconds(0.5f);
        row.check(shot, rb, ball);
    }
}

}  // namespace
