/*
 * Checks the easing curves in two ways: as plain functions from progress to eased value, and
 * through running tweens that move a transform. The first tests call Evaluate directly and need no
 * fixture. The others use one so that StepFrames can advance time in steps of 1/60 s, and they
 * read the position the tween leaves behind.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweening.h"
#include "support/EngineTest.h"

using namespace engine;
using tween::Ease;

namespace {

// Kept by hand: a curve left out of this list is not covered by the loop below.
constexpr Ease kAllEases[] = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(tween::ToString(e));
        EXPECT_EQ(tween::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(tween::Evaluate(e, 1.0f), 1.0f);
        // Progress outside 0 to 1 gives the end values, so a frame that runs late can't carry a
        // curve past its end.
        EXPECT_EQ(tween::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(tween::Evaluate(e, 2.0f), 1.0f);
        // Near the ends every curve is close to its end values (no jumps at the seams; circular
        // curves leave their ends like a square root, hence the width).
        EXPECT_NEAR(tween::Evaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(tween::Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.02f);
    }
}

TEST(Ease, KnownMidpoints) {
    // The values follow from the curves' formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // and OutQuint at 0.5 is 1 - 0.5^5 = 0.96875.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},    {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutCirc, 0.5f, 0.8660254f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tween::ToString(c.ease));
        EXPECT_NEAR(tween::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
    // Back overshoots below 0 / above 1; a larger overshoot goes further.
    EXPECT_GT(tween::Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(tween::Evaluate(Ease::OutBack, 0.7f, 3.0f, 0.0f), tween::Evaluate(Ease::OutBack, 0.7f));
}

class EaseTween : public testsupport::EngineTest {};

TEST_F(EaseTween, DefaultEaseIsOutQuad) {
    EXPECT_EQ(tween::kDefaultEase, Ease::OutQuad);
    Transform* t = GameObject::Create("mover")->transform();
    tween::DOMoveX(t, 4.0f, 1.0f);
    StepFrames(30);  // half the time: out-quadratic has covered three quarters
    // 1 - 0.5 * 0.5 = 0.75 of the 4 units is 3; a linear ease would stand at 2 here.
    EXPECT_NEAR(t->position().x, 3.0f, 1e-3f);
}

TEST_F(EaseTween, CustomCurveKeepsExactEnds) {
    Transform* t = GameObject::Create("mover")->transform();
    tween::DOMoveX(t, 2.0f, 1.0f).SetEase([](float u) { return u * u * u; });
    StepFrames(30);
    EXPECT_NEAR(t->position().x, 2.0f * 0.125f, 1e-3f);

    // A curve that never reaches 1 still ends on the end value.
    Transform* u = GameObject::Create("odd")->transform();
    // The curve alone would leave x at 2.5. 30 frames fill the 0.5 s, and the last one must write
    // the end value itself, hence the exact comparison.
    tween::DOMoveX(u, 5.0f, 0.5f).SetEase([](float) { return 0.5f; });
    StepFrames(30);
    EXPECT_EQ(u->position().x, 5.0f);
}

}  // namespace
