// Ray and circle casts and overlap queries: masks, distance, triggers, start overlaps, and
// transforms moved since the last step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/Physics.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

class QueryTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Physics2D::SetLayerName(9, "Enemy");
        Physics2D::SetLayerName(10, "Rock");
        // Along the y axis: an enemy box at y = 3, a rock circle at y = 6, an enemy trigger at y = 9.
        enemy = Make("enemy", {0.0f, 3.0f}, 9, false, true);
        rock = Make("rock", {0.0f, 6.0f}, 10, false, false);
        ghost = Make("ghost", {0.0f, 9.0f}, 9, true, true);
    }
    GameObject* Make(const char* name, Vector2 at, int layer, bool trigger, bool box) {
        GameObject* g = GameObject::Create(name);
        g->transform()->SetPosition(at);
        g->SetLayer(layer);
        Collider2D* c = box ? static_cast<Collider2D*>(g->AddComponent<BoxCollider2D>())
                            : static_cast<Collider2D*>(g->AddComponent<CircleCollider2D>());
        c->SetIsTrigger(trigger);
        return g;
    }
    static const char* Name(const RaycastHit2D& h) { return h ? h.collider->name().c_str() : "none"; }

    GameObject* enemy = nullptr;
    GameObject* rock = nullptr;
    GameObject* ghost = nullptr;
};

TEST_F(QueryTest, RaycastHonoursMaskDistanceAndTriggers) {
    const int enemies = LayerMask::GetMask("Enemy");
    const int both = LayerMask::GetMask("Enemy", "Rock");
    struct Case {
        Vector2 origin;
        float distance;
        int mask;
        const char* expect;
        float expectDistance;
    } cases[] = {
        {{0.0f, 0.0f}, 20.0f, both, "enemy", 2.5f},
        {{0.0f, 0.0f}, 2.4f, both, "none", 0.0f},  // stops short of the box face
        {{0.0f, 4.0f}, 20.0f, both, "rock", 1.5f},
        {{0.0f, 4.0f}, 20.0f, enemies, "ghost", 4.5f},  // triggers are hit by default
        {{0.0f, 3.0f}, 20.0f, enemies, "enemy", 0.0f},  // starts inside
        {{0.0f, 4.0f}, 20.0f, 1 << 0, "none", 0.0f},
    };
    for (const Case& c : cases) {
        RaycastHit2D hit = Physics2D::Raycast(c.origin, Vector2::up(), c.distance, c.mask);
        EXPECT_STREQ(Name(hit), c.expect) << c.origin.y << " " << c.distance;
        if (hit) {
            EXPECT_NEAR(hit.distance, c.expectDistance, 0.02f) << c.expect;
        }
    }
    RaycastHit2D hit = Physics2D::Raycast({0.0f, 0.0f}, Vector2::up(), 20.0f, both);
    EXPECT_NEAR(hit.point.y, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 2.5f / 20.0f, 1e-3f);

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_STREQ(Name(Physics2D::Raycast({0.0f, 4.0f}, Vector2::up(), 20.0f, enemies)), "none");
    Physics2D::SetQueriesHitTriggers(true);

    auto all = Physics2D::RaycastAll({0.0f, -1.0f}, Vector2::up(), 20.0f, Physics2D::AllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_STREQ(Name(all[0]), "enemy");
    EXPECT_STREQ(Name(all[1]), "rock");
    EXPECT_STREQ(Name(all[2]), "ghost");
}

TEST_F(QueryTest, CircleCastFindsOverlapsAtTheStartThenTheNearestAhead) {
    const int enemies = LayerMask::GetMask("Enemy");
    // Passes beside the enemy box (x = 0.5 + 0.3 < 1.0) and the circle sweeps into it.
    RaycastHit2D hit = Physics2D::CircleCast({1.0f, 0.0f}, 0.6f, Vector2::up(), 12.8f, enemies);
    ASSERT_TRUE(hit);
    EXPECT_STREQ(Name(hit), "enemy");
    EXPECT_GT(hit.distance, 2.0f);
    EXPECT_LT(hit.distance, 3.0f);
    EXPECT_LT(Vector2::Dot(hit.normal, Vector2::up()), 0.0f);

    // A radius as wide as the game's target sweep already covers the enemy at the start.
    hit = Physics2D::CircleCast({1.0f, 0.0f}, 7.2f, Vector2::up(), 12.8f, enemies);
    ASSERT_TRUE(hit);
    EXPECT_STREQ(Name(hit), "enemy");
    EXPECT_EQ(hit.distance, 0.0f);

    // Too narrow and too short: nothing.
    EXPECT_FALSE(Physics2D::CircleCast({2.0f, 0.0f}, 0.2f, Vector2::up(), 12.8f, enemies));
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 0.0f}, 0.2f, Vector2::up(), 1.0f, enemies));
}

TEST_F(QueryTest, OverlapsSeeTransformsMovedSinceTheLastStep) {
    const int rocks = LayerMask::GetMask("Rock");
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 6.8f}, 0.4f, rocks), rock->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 6.8f}, 0.4f, LayerMask::GetMask("Enemy")), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 3.2f}), enemy->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapBoxAll({0.0f, 4.5f}, {0.5f, 4.0f}, 0.0f).size(), 2u);
    // Turned 90 degrees the same box no longer reaches either.
    EXPECT_TRUE(Physics2D::OverlapBoxAll({0.0f, 4.5f}, {0.5f, 2.0f}, 90.0f).empty());

    // No frame has run since this move.
    rock->transform()->SetPosition(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 6.0f}, 0.4f, rocks), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), rock->GetComponent<Collider2D>());
    EXPECT_TRUE(rock->GetComponent<Collider2D>()->OverlapPoint({3.2f, 0.2f}));
    Bounds b = rock->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(b.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(b.size.x, 1.0f, 1e-4f);
    // A hidden object is out of every query.
    rock->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({3.0f, 0.0f}), nullptr);
}

TEST_F(QueryTest, BadInputIsRejected) {
    EXPECT_FALSE(Physics2D::Raycast({NAN, 0.0f}, Vector2::up()));
    EXPECT_FALSE(Physics2D::CircleCast({0.0f, 0.0f}, -1.0f, Vector2::up()));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cast"));
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::GetMask("Nope", "Enemy"), 1 << 9);
    EXPECT_FALSE(Physics2D::SetLayerName(2, "Mine"));
    EXPECT_FALSE(Physics2D::SetLayerName(32, "Mine"));
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    // A zero direction only sees what the start overlaps.
    EXPECT_STREQ(Name(Physics2D::Raycast({0.0f, 3.0f}, Vector2::zero())), "enemy");
    EXPECT_FALSE(Physics2D::Raycast({0.0f, 0.0f}, Vector2::zero()));
}

}  // namespace

namespace {

using ColliderShapeTest = testsupport::EngineTest;

TEST_F(ColliderShapeTest, ShapesFollowOutlineOffsetRotationAndScale) {
    // An L: the notch at the upper right is outside.
    GameObject* ell = GameObject::Create("ell");
    ell->transform()->SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    auto* poly = ell->AddComponent<PolygonCollider2D>();
    ASSERT_TRUE(poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}));
    EXPECT_FALSE(poly->SetPoints({{0, 0}, {3, 0}, {0, 1}, {1, 2}}));  // crosses itself: the L stays
    EXPECT_TRUE(log.Contains(LogLevel::Error, "crosses itself"));

    GameObject* pill = GameObject::Create("pill");
    pill->transform()->SetPosition(Vector3(20.0f, 0.0f, 0.0f));
    auto* capsule = pill->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1.0f, 3.0f});

    GameObject* plank = GameObject::Create("plank");
    plank->transform()->SetPosition(Vector3(30.0f, 0.0f, 0.0f));
    plank->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    plank->transform()->SetLocalScale({2.0f, 1.0f, 1.0f});
    plank->AddComponent<BoxCollider2D>()->SetSize({2.0f, 0.5f});  // 4 x 0.5, turned upright

    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(40.0f, 0.0f, 0.0f));
    ball->transform()->SetLocalScale({3.0f, 1.0f, 1.0f});
    auto* circle = ball->AddComponent<CircleCollider2D>();
    circle->SetOffset({1.0f, 0.0f});  // scaled too: centre at x = 43, radius 1.5

    struct Case {
        Vector2 point;
        bool inside;
    } cases[] = {
        {{10.5f, 1.5f}, true},  {{11.5f, 0.5f}, true},  {{11.5f, 1.5f}, false},  // the L
        {{20.0f, 1.4f}, true},  {{20.4f, 1.0f}, true},  {{20.45f, 1.45f}, false},  // capsule ends round
        {{30.0f, 1.9f}, true},  {{30.9f, 0.0f}, false},                            // upright plank
        {{44.4f, 0.0f}, true},  {{40.5f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Physics2D::OverlapPoint(c.point) != nullptr, c.inside) << c.point.x << ", " << c.point.y;
    EXPECT_NEAR(circle->bounds().size.x, 3.0f, 1e-4f);
}

}  // namespace
