/*
 * Checks the engine's scalar, vector, quaternion, colour and rectangle helpers against values
 * worked out by hand. The functions are called directly, without a world or frames, so the tests
 * share no state and can run in any order. Many cases sit on edges where a simple formula goes
 * wrong: halves, wrapping angles, zero-length vectors, equal end points and out-of-range input.
 * Results that pass through trigonometry are mostly compared with a tolerance, and angles on the
 * circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Math.h"

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

namespace {

// Compares component by component, because a rotated vector comes back with small rounding errors
// such as 1e-8 in place of 0.
void ExpectNear(Vector3 expected, Vector3 actual, float tol = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, tol);
    EXPECT_NEAR(expected.y, actual.y, tol);
    EXPECT_NEAR(expected.z, actual.z, tol);
}

// Angles compared on the circle, so 359.9999 and 0 count as equal.
void ExpectSameAngle(float expected, float actual, float tol = 1e-3f) {
    EXPECT_NEAR(0.0f, Mathf::DeltaAngle(expected, actual), tol) << expected << " vs " << actual;
}

}  // namespace

TEST(Mathf, RoundSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        float rounded;
    };
    // The last three cases catch rounding done by adding 0.5 and taking the floor. 0.49999997 is
    // the largest float below one half, and the addition would round it up to 1. -0.50000006 lies
    // just past the half, so it is no tie. At 8388609, which is 2^23 + 1, floats have no fraction
    // left and adding 0.5 would give 8388610.
    const Case cases[] = {
        {0.5f, 0.0f},   {1.5f, 2.0f},   {2.5f, 2.0f},   {3.5f, 4.0f},         {-0.5f, 0.0f},
        {-1.5f, -2.0f}, {-2.5f, -2.0f}, {-3.5f, -4.0f}, {2.4f, 2.0f},         {2.6f, 3.0f},
        {-2.6f, -3.0f}, {-2.4f, -2.0f}, {0.49999997f, 0.0f}, {-0.50000006f, -1.0f}, {8388609.0f, 8388609.0f},
    };
    for (const Case& c : cases) {
        // Rounding -0.5 may yield negative zero, which compares equal to 0.
        EXPECT_EQ(c.rounded, Mathf::Round(c.in)) << c.in;
        EXPECT_EQ(static_cast<int>(c.rounded), Mathf::RoundToInt(c.in)) << c.in;
    }
    EXPECT_EQ(-1, Mathf::FloorToInt(-0.5f));
    EXPECT_EQ(0, Mathf::CeilToInt(-0.5f));
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    // Converting a float that does not fit into an int is undefined in C++, so the helpers must
    // catch it first. Values too large stop at the nearest int limit, and NaN, which has no
    // nearest value, becomes 0.
    EXPECT_EQ(std::numeric_limits<int>::max(), Mathf::RoundToInt(1e20f));
    EXPECT_EQ(std::numeric_limits<int>::min(), Mathf::FloorToInt(-Mathf::Infinity));
    EXPECT_EQ(0, Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()));
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a, b;
        bool equal;
    };
    // The allowed difference grows with the numbers: around 1e6 a gap of 0.5 passes and 2 does
    // not, while around 1 a gap of 1e-5 is already too much. Next to zero hardly anything passes:
    // 1e-45 is the smallest float above zero, and 1e-30 counts as different.
    const Case cases[] = {
        {1.0f, 1.0f + 1e-7f, true}, {1.0f, 1.00001f, false},  {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {0.0f, 1e-45f, true},     {0.0f, 1e-30f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.equal, Mathf::Approximately(c.a, c.b)) << c.a << " " << c.b;
}

TEST(Mathf, AnglesWrapTheShortWay) {
    // The result is the signed turn from the first angle to the second: 350 - 10 = 340 is
    // shortened to -20.
    EXPECT_FLOAT_EQ(-20.0f, Mathf::DeltaAngle(10.0f, 350.0f));
    EXPECT_FLOAT_EQ(20.0f, Mathf::DeltaAngle(350.0f, 10.0f));
    // Half a turn is equally long both ways and is reported as positive.
    EXPECT_FLOAT_EQ(180.0f, Mathf::DeltaAngle(0.0f, -180.0f));
    // Results are not wrapped back: 350 plus half of the 20 degree turn gives 360, not 0.
    EXPECT_FLOAT_EQ(360.0f, Mathf::LerpAngle(350.0f, 10.0f, 0.5f));
    EXPECT_FLOAT_EQ(355.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f));
    // Only 20 degrees remain, less than the step of 50, so the target is returned as it was passed
    // in, 10 and not 370.
    EXPECT_FLOAT_EQ(10.0f, Mathf::MoveTowardsAngle(350.0f, 10.0f, 50.0f));
}

TEST(Mathf, ScalarHelpersKeepTheirEngineEdgeRules) {
    // Zero counts as positive, so the sign is 1 or -1 for these inputs and not 0.
    EXPECT_EQ(1.0f, Mathf::Sign(0.0f));
    EXPECT_EQ(-1.0f, Mathf::Sign(-0.1f));
    EXPECT_EQ(1.0f, Mathf::Lerp(0.0f, 1.0f, 3.0f));
    EXPECT_EQ(3.0f, Mathf::LerpUnclamped(0.0f, 1.0f, 3.0f));
    // Equal end points would mean dividing by zero; the answer is 0 instead.
    EXPECT_EQ(0.0f, Mathf::InverseLerp(2.0f, 2.0f, 5.0f));
    EXPECT_EQ(0.25f, Mathf::InverseLerp(2.0f, 6.0f, 3.0f));
    // The result stays between 0 and the length for negative input too, unlike fmod, which would
    // give -1. A length of 0 yields 0.
    EXPECT_EQ(2.0f, Mathf::Repeat(-1.0f, 3.0f));
    EXPECT_EQ(0.0f, Mathf::Repeat(5.0f, 0.0f));
    // The value runs up to 2 and back down over a period of 4, so 3.5 is on the way down, at 4 -
    // 3.5 = 0.5.
    EXPECT_EQ(0.5f, Mathf::PingPong(3.5f, 2.0f));
    EXPECT_EQ(5.0f, Mathf::Clamp(9.0f, 1.0f, 5.0f));
    EXPECT_EQ(1, Mathf::Clamp(-4, 1, 5));
    EXPECT_EQ(-3.0f, Mathf::Min({4.0f, -3.0f, 2.0f}));
    EXPECT_EQ(7, Mathf::Max({1, 7, 3}));
    // An empty list has no largest element and gives 0.
    EXPECT_EQ(0, Mathf::Max(std::initializer_list<int>{}));
    EXPECT_EQ(0.5f, Mathf::SmoothStep(0.0f, 1.0f, 0.5f));
}

TEST(Mathf, SmoothDampArrivesWithoutOvershootAndSurvivesAPausedFrame) {
    float value = 0.0f, velocity = 0.0f;
    float peak = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        // The velocity is passed by reference and carries the motion from one call to the next, so
        // it must be kept between frames and reset before an unrelated movement. 600 frames of
        // 1/60 s make 10 s, long against the smoothing time of 0.3 s.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        peak = Mathf::Max(peak, value);
    }
    EXPECT_NEAR(10.0f, value, 1e-3f);
    EXPECT_LE(peak, 10.0f);

    velocity = 2.0f;
    // A frame of zero length, as when the game is paused, must neither move the value nor disturb
    // the velocity. Deriving a velocity from such a step would divide by zero.
    EXPECT_EQ(4.0f, Mathf::SmoothDamp(4.0f, 4.0f, velocity, 0.3f, Mathf::Infinity, 0.0f));
    EXPECT_EQ(2.0f, velocity);

    // The speed cap limits how far one step may go.
    value = 0.0f, velocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame)
        value = Mathf::SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 1.0f / 60.0f);
    // 60 frames are one second, so at 5 units per second the value can have come no further than
    // 5, however far off the target is.
    EXPECT_LE(value, 5.0f + 1e-3f);
}

TEST(Vector, LengthAndDirectionHelpers) {
    EXPECT_EQ(Vector2::zero(), Vector2::zero().normalized());
    // A vector this short has no dependable direction, so it normalizes to zero and is not blown
    // up to length 1.
    EXPECT_EQ(Vector3::zero(), Vector3(1e-7f, 0.0f, 0.0f).normalized());
    EXPECT_FLOAT_EQ(1.0f, Vector3(3.0f, 4.0f, 12.0f).normalized().magnitude());
    EXPECT_EQ(Vector2(3.0f, 0.0f), Vector2::ClampMagnitude({6.0f, 0.0f}, 3.0f));
    // A vector already within the limit comes back unchanged.
    EXPECT_EQ(Vector2(1.0f, 1.0f), Vector2::ClampMagnitude({1.0f, 1.0f}, 3.0f));

    EXPECT_FLOAT_EQ(90.0f, Vector2::Angle(Vector2::right(), Vector2::up()));
    EXPECT_FLOAT_EQ(90.0f, Vector2::SignedAngle(Vector2::right(), Vector2::up()));
    // Counter-clockwise turns are positive, so going from up to right is negative. The 3D version
    // agrees when its axis is forward.
    EXPECT_FLOAT_EQ(-90.0f, Vector2::SignedAngle(Vector2::up(), Vector2::right()));
    // A zero vector has no direction; the angle is given as 0 and not NaN.
    EXPECT_EQ(0.0f, Vector2::Angle(Vector2::zero(), Vector2::up()));
    EXPECT_FLOAT_EQ(-90.0f, Vector3::SignedAngle(Vector3::up(), Vector3::right(), Vector3::forward()));

    EXPECT_EQ(Vector2(-2.0f, 1.0f), Vector2::Perpendicular({1.0f, 2.0f}));
    EXPECT_EQ(Vector2(1.0f, 1.0f), Vector2::Reflect({1.0f, -1.0f}, Vector2::up()));
    // The length of the second vector cancels out: the dot product 10 over the squared length 25,
    // times 5, is 2. Projecting onto a zero vector would divide by 0 and gives zero instead.
    EXPECT_EQ(Vector3(0.0f, 2.0f, 0.0f), Vector3::Project({3.0f, 2.0f, 1.0f}, {0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(Vector3::zero(), Vector3::Project({3.0f, 2.0f, 1.0f}, Vector3::zero()));
    EXPECT_EQ(Vector3(0.0f, 0.0f, 1.0f), Vector3::Cross(Vector3::right(), Vector3::up()));
    EXPECT_EQ(Vector3(2.0f, 6.0f, 12.0f), Vector3::Scale({1.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 4.0f}));
}

TEST(Vector, InterpolationStopsAtTheTarget) {
    // Lerp limits the factor to 1, while LerpUnclamped carries on past the end to 15.
    EXPECT_EQ(Vector3(10.0f, 0.0f, 0.0f), Vector3::Lerp(Vector3::zero(), {10.0f, 0.0f, 0.0f}, 1.5f));
    EXPECT_EQ(Vector3(15.0f, 0.0f, 0.0f), Vector3::LerpUnclamped(Vector3::zero(), {10.0f, 0.0f, 0.0f}, 1.5f));
    EXPECT_EQ(Vector2(0.0f, 2.0f), Vector2::MoveTowards(Vector2::zero(), {0.0f, 10.0f}, 2.0f));
    // One unit is left and the step is 2, so the result is the target itself and not a point
    // beyond it.
    EXPECT_EQ(Vector2(0.0f, 10.0f), Vector2::MoveTowards({0.0f, 9.0f}, {0.0f, 10.0f}, 2.0f));
    // Start and target coincide, so there is no direction to divide out; the position must come
    // back intact.
    EXPECT_EQ(Vector3(3.0f, 4.0f, 0.0f), Vector3::MoveTowards({3.0f, 4.0f, 0.0f}, {3.0f, 4.0f, 0.0f}, 0.0f));
}

TEST(Vector, TwoAndThreeDimensionsConvertImplicitly) {
    const Vector3 withDepth{1.0f, 2.0f, 3.0f};
    // The conversion drops z without a cast, so going to two dimensions and back loses the depth.
    const Vector2 flat = withDepth;
    EXPECT_EQ(Vector2(1.0f, 2.0f), flat);
    const Vector3 back = flat;
    EXPECT_EQ(Vector3(1.0f, 2.0f, 0.0f), back);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // X first would send forward to -y; Y first would send it to +x.
    ExpectNear(Vector3::down(), Quaternion::Euler(90.0f, 90.0f, 0.0f) * Vector3::forward());
    // In a product the rightmost rotation acts first: 70 about z, then 20 about x, then 40 about
    // y. Euler takes the same angles in x, y, z order.
    const Quaternion composed = Quaternion::AngleAxis(40.0f, Vector3::up()) *
                                Quaternion::AngleAxis(20.0f, Vector3::right()) *
                                Quaternion::AngleAxis(70.0f, Vector3::forward());
    EXPECT_EQ(composed, Quaternion::Euler(20.0f, 40.0f, 70.0f));
}

TEST(Quaternion, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {
        {0.0f, 0.0f, 0.0f},    {0.0f, 0.0f, 90.0f},   {30.0f, 45.0f, 60.0f},  {-30.0f, 200.0f, -10.0f},
        {350.0f, 10.0f, 200.0f}, {89.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 359.999f},
    };
    for (const Vector3& e : cases) {
        const Vector3 out = Quaternion::Euler(e).eulerAngles();
        // Angles read back are kept from 0 up to but not including 360. An input of -30 therefore
        // returns as 330, which is why the comparisons below are made on the circle.
        for (float c : {out.x, out.y, out.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        ExpectSameAngle(e.x, out.x);
        ExpectSameAngle(e.y, out.y);
        ExpectSameAngle(e.z, out.z);
    }
    // At the x = 90 lock only the rotation is recoverable, not the split between y and z.
    const Quaternion locked = Quaternion::Euler(90.0f, 30.0f, 20.0f);
    const Vector3 out = locked.eulerAngles();
    ExpectSameAngle(90.0f, out.x);
    // z is fixed at 0 and y takes up the whole remaining turn, here 30 - 20 = 10 degrees. The
    // angles differ from the input, yet they rebuild the same rotation.
    EXPECT_EQ(0.0f, out.z);
    EXPECT_EQ(locked, Quaternion::Euler(out));
}

TEST(Quaternion, RotatesVectors) {
    ExpectNear(Vector3::up(), Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::right());
    // The axis need not have length 1; only its direction counts. A zero axis gives the identity.
    ExpectNear(Vector3::left(), Quaternion::AngleAxis(90.0f, {0.0f, 0.0f, 5.0f}) * Vector3::up());
    EXPECT_EQ(Quaternion::identity(), Quaternion::AngleAxis(45.0f, Vector3::zero()));

    const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
    EXPECT_EQ(Quaternion::identity(), q * Quaternion::Inverse(q));
    ExpectNear({1.0f, 2.0f, 3.0f}, Quaternion::Inverse(q) * (q * Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_NEAR(90.0f, Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0.0f, 90.0f, 0.0f)), 1e-3f);
}

TEST(Quaternion, LookRotation2DPointsTheUpAxisAlongTheDirection) {
    struct Case {
        Vector2 dir;
        float zAngle;
    };
    // zAngle is the counter-clockwise turn from up, whatever the length of the direction: (1, 1)
    // lies 45 degrees clockwise of up, which reads as 315.
    const Case cases[] = {
        {{0.0f, 1.0f}, 0.0f}, {{-1.0f, 0.0f}, 90.0f}, {{0.0f, -3.0f}, 180.0f},
        {{2.0f, 0.0f}, 270.0f}, {{1.0f, 1.0f}, 315.0f},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation2D(c.dir);
        ExpectNear(Vector3(c.dir.normalized()), q * Vector3::up());
        const Vector3 e = q.eulerAngles();
        ExpectSameAngle(0.0f, e.x);
        ExpectSameAngle(0.0f, e.y);
        ExpectSameAngle(c.zAngle, e.z);
    }
    // Without a direction to look along, the result is no rotation.
    EXPECT_EQ(Quaternion::identity(), Quaternion::LookRotation2D(Vector2::zero()));
}

TEST(Quaternion, SlerpHitsItsEndPointsAndMidpoint) {
    const Quaternion a = Quaternion::Euler(0.0f, 0.0f, 10.0f);
    const Quaternion b = Quaternion::Euler(0.0f, 0.0f, 110.0f);
    // Factors outside 0 to 1 are held at the ends. The components are compared exactly, so the end
    // point has to be returned as given, without rounding or a flipped sign.
    for (float t : {-1.0f, 0.0f}) {
        const Quaternion q = Quaternion::Slerp(a, b, t);
        EXPECT_EQ(a.x, q.x);
        EXPECT_EQ(a.z, q.z);
        EXPECT_EQ(a.w, q.w);
    }
    for (float t : {1.0f, 2.0f}) {
        const Quaternion q = Quaternion::Slerp(a, b, t);
        EXPECT_EQ(b.z, q.z);
        EXPECT_EQ(b.w, q.w);
    }
    // The two rotations are 100 degrees apart, so halfway is 10 + 50 = 60 and a quarter is 10 + 25
    // = 35.
    ExpectSameAngle(60.0f, Quaternion::Slerp(a, b, 0.5f).eulerAngles().z);
    ExpectSameAngle(35.0f, Quaternion::Slerp(a, b, 0.25f).eulerAngles().z);
    // Lerp is compared at the midpoint, where symmetry makes it agree with Slerp; in between, its
    // turning speed is not even.
    ExpectSameAngle(60.0f, Quaternion::Lerp(a, b, 0.5f).eulerAngles().z);
    // The short way round: from 10 to 350 passes through 0, not 180.
    ExpectSameAngle(0.0f, Quaternion::Slerp(a, Quaternion::Euler(0.0f, 0.0f, 350.0f), 0.5f).eulerAngles().z);
}

TEST(Quaternion, RotateTowardsAndFromTo) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0.0f, 0.0f, 90.0f);
    EXPECT_NEAR(10.0f, Quaternion::Angle(from, Quaternion::RotateTowards(from, to, 10.0f)), 1e-3f);
    // The limit of 500 exceeds the 90 degrees that remain, so the turn stops at the target.
    EXPECT_EQ(to, Quaternion::RotateTowards(from, to, 500.0f));

    // The target vector has length 3: only directions matter, and the rotated vector keeps its own
    // length.
    ExpectNear(Vector3::right(), Quaternion::FromToRotation(Vector3::up(), {3.0f, 0.0f, 0.0f}) * Vector3::up());
    // Opposite vectors in the plane turn about z, so the object stays flat.
    const Quaternion flip = Quaternion::FromToRotation(Vector3::up(), Vector3::down());
    ExpectNear(Vector3::down(), flip * Vector3::up());
    // A half turn about x would also send up to down but would leave right where it is. Right
    // ending at left shows that the turn was about z.
    ExpectNear(Vector3::left(), flip * Vector3::right());
    EXPECT_EQ(Quaternion::identity(), Quaternion::FromToRotation(Vector3::up(), Vector3::up()));
}

TEST(Color, FromHexAcceptsTheUsualFormsAndRejectsTheRest) {
    struct Case {
        const char* text;
        Color expected;
    };
    // The leading # is optional and case does not matter. Three or four digits are the short form
    // with each digit doubled. A missing alpha means opaque, so "#fff" is solid white, while the
    // fourth digit of "0000" makes it fully transparent. 80 in hex is 128, hence 128 / 255.
    const Case good[] = {
        {"#FF0000", Color::red()},
        {"00ff00", Color::green()},
        {"#0000FF80", {0.0f, 0.0f, 1.0f, 128.0f / 255.0f}},
        {"#fff", Color::white()},
        {"0000", Color::clear()},
    };
    for (const Case& c : good) {
        const auto parsed = Color::FromHex(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(c.expected, *parsed) << c.text;
    }
    // Most of these have a wrong number of digits. "GG0000" and "#12 456" have the right length
    // and must fail on a character that is no hex digit.
    for (const char* bad : {"", "#", "#12345", "#1234567", "GG0000", "#12 456", "##123456", "#123456789"})
        EXPECT_FALSE(Color::FromHex(bad).has_value()) << bad;
}

TEST(Color, ToHexRoundTripsAndClamps) {
    // The output is in upper case without a #, and includes alpha unless false is passed.
    EXPECT_EQ("1A2B3C4D", Color::FromHex("#1a2b3c4d")->ToHex());
    // Channels are limited to 0 to 1 before conversion: 2 becomes FF, -1 becomes 00, and NaN
    // becomes 00 as well.
    EXPECT_EQ("FF0000", Color(2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()).ToHex(false));
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::Lerp(Color::white(), Color::clear(), 0.5f));
    EXPECT_EQ(Color(0.5f, 0.0f, 0.0f, 1.0f), Color::red() * Color::gray());
    // Multiplying by a number scales alpha together with the colour channels.
    EXPECT_EQ(Color(0.5f, 0.5f, 0.5f, 0.5f), Color::white() * 0.5f);
}

TEST(Rect, EdgesAndOverlap) {
    // MinMaxRect takes two corners, while the constructor takes a corner and a size. With the
    // lower corner at the origin the four numbers are the same.
    const Rect r = Rect::MinMaxRect(0.0f, 0.0f, 4.0f, 2.0f);
    EXPECT_EQ(Rect(0.0f, 0.0f, 4.0f, 2.0f), r);
    EXPECT_EQ(Vector2(2.0f, 1.0f), r.center());
    EXPECT_EQ(Vector2(4.0f, 2.0f), r.size());
    // The lower edges belong to the rectangle and the upper ones do not, so a point on the border
    // between two neighbours lies in just one of them.
    EXPECT_TRUE(r.Contains({0.0f, 0.0f}));
    EXPECT_FALSE(r.Contains({4.0f, 1.0f}));
    EXPECT_FALSE(r.Contains({1.0f, 2.0f}));
    EXPECT_TRUE(r.Overlaps({3.9f, 1.9f, 1.0f, 1.0f}));
    // The rectangles share the edge x = 4 without any common area, which does not count as
    // overlap. The one before reaches 0.1 inside the corner and does.
    EXPECT_FALSE(r.Overlaps({4.0f, 0.0f, 1.0f, 1.0f}));
}
