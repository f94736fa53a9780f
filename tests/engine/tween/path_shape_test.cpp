/*
 * Runs path, jump, shake and punch tweens frame by frame and judges the trail they leave. The
 * fixture tests create a transform, start a tween on it and step frames of 1/60 s, then compare
 * positions, angles or scale at frames where the result can be worked out by hand. The last test
 * builds a path directly and asks it for points, without a tween.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/tween/Tweening.h"
#include "support/EngineTest.h"

using namespace engine;
using tween::Ease;
using tween::PathType;
using tween::Tween;

namespace {

class PathShapeTest : public testsupport::EngineTest {
protected:
    Transform* NewTransform(const char* name = "mover") { return GameObject::Create(name)->transform(); }

    // Positions after each of `frames` frames.
    std::vector<Vector3> Trail(Transform* t, int frames) {
        // The starting position is not recorded: out[0] is where the first frame left the
        // transform.
        std::vector<Vector3> out;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            out.push_back(t->position());
        }
        return out;
    }
};

TEST_F(PathShapeTest, CurvedPathRunsAtConstantSpeed) {
    // Unevenly spaced points (stretches of about 1 to 5 units): moving the curve's parameter
    // evenly would crawl on the short stretches and race on the long ones.
    const std::vector<Vector3> points{{1.0f, 0.5f}, {2.0f, 2.0f}, {6.0f, 3.0f}, {7.0f, 0.0f}, {3.0f, -3.0f}};
    Transform* t = NewTransform();
    Tween tw = tween::DOPath(t, points, 2.0f, PathType::CatmullRom).SetEase(Ease::Linear);
    const std::vector<Vector3> trail = Trail(t, 120);
    std::vector<float> steps;
    // The mover starts at the origin, so the first frame's step is measured too.
    Vector3 prev = Vector3::zero();
    for (const Vector3& p : trail) {
        steps.push_back(Vector3::Distance(prev, p));
        prev = p;
    }
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    EXPECT_LT((*hi - *lo) / *hi, 0.05f) << "shortest " << *lo << " at " << (lo - steps.begin()) << ", longest " << *hi << " at " << (hi - steps.begin());
    // It passes through the points and ends exactly on the last.
    for (const Vector3& p : points) {
        // The straight stretches add up to about 15.2 units, so 120 frames move about 0.13 each
        // and some sample falls within about 0.07 of every point.
        float nearest = 1e9f;
        for (const Vector3& q : trail) nearest = std::min(nearest, Vector3::Distance(p, q));
        EXPECT_LT(nearest, 0.1f);
    }
    EXPECT_EQ(trail.back(), points.back());
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(PathShapeTest, LinearPathsOpenAndClosed) {
    Transform* t = NewTransform();
    // A 2 x 2 square from the origin: 6 units open, 8 closed.
    const std::vector<Vector3> square{{2.0f, 0.0f}, {2.0f, 2.0f}, {0.0f, 2.0f}};
    // 6 units in 0.75 s is 8 units per second: 15 frames cover 2 units and reach the first corner,
    // 45 reach the end.
    tween::DOPath(t, square, 0.75f).SetEase(Ease::Linear);
    StepFrames(15);
    EXPECT_NEAR(Vector3::Distance(t->position(), {2.0f, 0.0f}), 0.0f, 1e-4f);
    StepFrames(30);
    EXPECT_EQ(t->position(), Vector3(0.0f, 2.0f, 0.0f));

    Transform* c = NewTransform("closed");
    c->SetPosition({10.0f, 0.0f, 0.0f});
    int laps = 0;
    // The points count from (10, 0), so the corner (0, 2) is expected at (10, 2). Closing adds a
    // side of 2, which makes a lap 8 units in 1 s, and 45 frames cover 6 of them.
    tween::DOPath(c, square, 1.0f)
        .SetRelative()
        .SetClosed()
        .SetEase(Ease::Linear)
        .SetLoops(3)
        .OnStepComplete([&] { ++laps; });
    StepFrames(45);  // three quarters of the first lap: the last corner
    EXPECT_NEAR(Vector3::Distance(c->position(), {10.0f, 2.0f}), 0.0f, 1e-4f);
    StepFrames(15);
    EXPECT_EQ(laps, 1);
    EXPECT_NEAR(Vector3::Distance(c->position(), {10.0f, 0.0f}), 0.0f, 1e-4f);
    StepFrames(120);
    EXPECT_EQ(laps, 3);
    EXPECT_EQ(c->position(), Vector3(10.0f, 0.0f, 0.0f));
}

TEST_F(PathShapeTest, LookAheadTurnsTheChosenAxisAlongTheWay) {
    // At z = 270 an object's up axis points along +x, and at z = 0 its right axis does, so the two
    // cases are 90 degrees apart on both legs.
    struct Case {
        tween::LookAxis axis;
        float firstLeg, secondLeg;  // z angle going +x, then +y
    } cases[] = {{tween::LookAxis::Up, 270.0f, 0.0f}, {tween::LookAxis::Right, 0.0f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        World::Reset();
        Transform* t = NewTransform();
        const std::vector<Vector3> points{{4.0f, 0.0f}, {4.0f, 4.0f}};
        tween::DOPath(t, points, 2.0f).SetEase(Ease::Linear).SetLookAhead(0.01f, c.axis);
        // The path is 8 units in 2 s: frame 30 is 2 units along, the middle of the first leg, and
        // frame 90 is 6 along, the middle of the second.
        StepFrames(30);
        EXPECT_NEAR(Mathf::DeltaAngle(c.firstLeg, t->eulerAngles().z), 0.0f, 0.1f);
        StepFrames(60);
        EXPECT_NEAR(Mathf::DeltaAngle(c.secondLeg, t->eulerAngles().z), 0.0f, 0.1f);
        StepFrames(30);  // still facing the way it went at the very end
        EXPECT_NEAR(Mathf::DeltaAngle(c.secondLeg, t->eulerAngles().z), 0.0f, 0.1f);
    }
}

TEST_F(PathShapeTest, JumpMakesItsNumberOfArcsAndLands) {
    Transform* t = NewTransform();
    tween::DOJump(t, {4.0f, 0.0f, 0.0f}, 2.0f, 3, 1.5f).SetEase(Ease::Linear);
    const std::vector<Vector3> trail = Trail(t, 90);
    int peaks = 0;
    float top = 0.0f;
    for (size_t i = 1; i + 1 < trail.size(); ++i) {
        // The uneven comparison counts a flat top of two equal samples once. An arc takes 30
        // frames, so the tops fall on i = 14, 44 and 74.
        if (trail[i].y > trail[i - 1].y && trail[i].y >= trail[i + 1].y) ++peaks;
        top = std::max(top, trail[i].y);
        EXPECT_GE(trail[i].y, 0.0f);
    }
    EXPECT_EQ(peaks, 3);
    EXPECT_NEAR(top, 2.0f, 0.01f);
    EXPECT_EQ(trail.back(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(PathShapeTest, ShakeAndPunchReturnToTheStart) {
    Transform* t = NewTransform();
    t->SetLocalPosition({1.0f, 2.0f, 0.0f});
    t->SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
    const RandomState gameplay = Random::state();
    tween::DOShakePosition(t, 1.0f, 0.5f);
    tween::DOShakeRotation(t, 1.0f, 20.0f);
    const std::vector<Vector3> trail = Trail(t, 60);
    float widest = 0.0f;
    for (const Vector3& p : trail) widest = std::max(widest, Vector3::Distance(p, {1.0f, 2.0f}));
    EXPECT_GT(widest, 0.1f);
    // x and y may each be off by up to 0.5, which puts the far corner 0.5 * sqrt(2), about 0.707,
    // from the start.
    EXPECT_LE(widest, 0.5f * 1.4143f);
    EXPECT_EQ(t->localPosition(), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_NEAR(t->localEulerAngles().z, 30.0f, 1e-3f);
    EXPECT_EQ(Random::state(), gameplay);  // effects never draw from the gameplay stream

    // The same effect seed shakes the same way.
    World::Reset();
    Transform* again = NewTransform();
    again->SetLocalPosition({1.0f, 2.0f, 0.0f});
    tween::DOShakePosition(again, 1.0f, 0.5f);
    // Only the position shake runs this time, so an exact match also shows that the rotation shake
    // beside it had no influence on the first trail.
    EXPECT_EQ(Trail(again, 60), trail);

    Transform* p = NewTransform("punch");
    tween::DOPunchScale(p, {0.5f, 0.5f, 0.0f}, 0.5f);
    float biggest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        StepFrames(1);
        biggest = std::max(biggest, p->localScale().x);
    }
    EXPECT_GT(biggest, 1.3f);
    EXPECT_EQ(p->localScale(), Vector3::one());
}

TEST(Path, GeometryEndsAndRepeats) {
    tween::Path path;
    const std::vector<Vector3> pts{{0, 0}, {0, 0}, {3, 0}, {3, 4}, {3, 4}};
    path.Build(pts, PathType::Linear, false, 10);
    EXPECT_EQ(path.pointCount(), 3);  // repeats dropped
    EXPECT_FLOAT_EQ(path.length(), 7.0f);
    EXPECT_EQ(path.PointAtDistance(-1.0f), Vector3(0, 0));
    // Distance 5 uses up the side of 3 and goes 2 along the next, giving (3, 2). Distances off
    // either end give the nearest end point.
    EXPECT_EQ(path.PointAtDistance(5.0f), Vector3(3, 2));
    EXPECT_EQ(path.PointAtDistance(100.0f), Vector3(3, 4));

    path.Build(pts, PathType::CatmullRom, true, 10);
    EXPECT_EQ(path.last(), path.first());
    // 3 + 4 + 5 = 12, the last side being the one that closing adds.
    EXPECT_GT(path.length(), 12.0f);  // a curve round the triangle is longer than its sides

    path.Build(std::vector<Vector3>{{1, 1}}, PathType::CatmullRom, true, 10);
    // A single point has no length to measure along, yet asking for a distance must still yield
    // that point.
    EXPECT_EQ(path.length(), 0.0f);
    EXPECT_EQ(path.PointAtDistance(3.0f), Vector3(1, 1));
}

}  // namespace
