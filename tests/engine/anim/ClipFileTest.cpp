// Clips read from our clip files, and the animator moving its object along a clip's curves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using engine::ClipCurve;

class ClipFileTest : public testsupport::EngineTest {};

TEST_F(ClipFileTest, AFileSaysWhatMovesAndWhen) {
    std::string error;
    // Each key is a pair of seconds and value. Neither loop nor the alpha curve's ease is given,
    // so the defaults apply: no loop, and straight lines between keys.
    const auto clip = engine::ParseClip("Show", R"({"length": 0.2, "curves": {
        "scale": {"ease": "out", "keys": [[0, 0.5], [0.2, 1]]},
        "alpha": {"keys": [[0, 0], [0.1, 1]]}}})", &error);
    // An assertion that ends the test, because the clip is dereferenced from here on.
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->name, "Show");
    EXPECT_FLOAT_EQ(clip->length, 0.2f);
    EXPECT_FALSE(clip->loop);
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_FLOAT_EQ(engine::SampleClip(*clip, ClipCurve::Property::Alpha, 0.05f, -1), 0.5f) << "linear between keys";
    EXPECT_FLOAT_EQ(engine::SampleClip(*clip, ClipCurve::Property::Alpha, 0.15f, -1), 1.0f) << "the last key holds";
    // Halfway through, a straight line from 0.5 to 1 would be at 0.75, so easing out has to be
    // above that.
    EXPECT_GT(engine::SampleClip(*clip, ClipCurve::Property::Scale, 0.1f, -1), 0.75f) << "easing out runs ahead";
    // The last argument is what the caller gets back when the clip has no curve for the property.
    EXPECT_FLOAT_EQ(engine::SampleClip(*clip, ClipCurve::Property::X, 0.1f, -1), -1.0f) << "no such curve";
}

TEST_F(ClipFileTest, ABadFileIsRefusedWithItsReason) {
    // Each text breaks one rule and is paired with a piece of the reason expected for it. Some
    // rules relate parts to each other: keys must run forward in time, and a key at 2 s lies
    // outside a clip of 1 s.
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"curves": {}})", "length"},
        {R"({"length": -1})", "length"},
        {R"({"length": 1, "loop": "yes"})", "loop"},
        {R"({"length": 1, "curves": {"spin": {"keys": [[0, 1]]}}})", "spin"},
        {R"({"length": 1, "curves": {"scale": {"keys": []}}})", "no keys"},
        {R"({"length": 1, "curves": {"scale": {"keys": [[0.5, 1], [0.2, 2]]}}})", "order"},
        {R"({"length": 1, "curves": {"scale": {"keys": [[2, 1]]}}})", "outside"},
        {R"({"length": 1, "curves": {"scale": {"keys": [[0, "big"]]}}})", "[seconds, value]"},
        {R"({"length": 1, "curves": {"scale": {"ease": "bounce", "keys": [[0, 1]]}}})", "ease"},
    };
    for (const auto& [text, why] : cases) {
        std::string error;
        EXPECT_FALSE(engine::ParseClip("Bad", text, &error)) << text;
        // Searches for the piece only, so the rest of the message may be reworded freely.
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
    }
}

TEST_F(ClipFileTest, AMissingFileKeepsTheTimingAndSaysSo) {
    engine::LogCapture captured;
    // The second argument is the length to fall back on. The caller still gets a clip that lasts
    // as long as planned, only without movement, so code that waits for its end goes on working.
    const engine::AnimationClip clip = engine::LoadClip("NoSuchClipAnywhere", 0.4f);
    EXPECT_FLOAT_EQ(clip.length, 0.4f);
    EXPECT_TRUE(clip.curves.empty());
    EXPECT_TRUE(captured.Contains(engine::LogLevel::Error, "NoSuchClipAnywhere"));
}

TEST_F(ClipFileTest, TheShippedClipsAreReadable) {
    engine::LogCapture captured;
    for (const char* name : {"PopupShow", "PopupHide", "ButtonPress", "ButtonRelease", "SceneFadeIn", "RewardGoldCount",
                             "TopBarUp", "TopBarDown", "TopBarUpIphoneX", "TopBarDownIphoneX"}) {
        // The fallback length of 9 s is deliberately above the 1 s limit below, so a clip that
        // could not be read fails both checks.
        const engine::AnimationClip clip = engine::LoadClip(name, 9.0f);
        EXPECT_FALSE(clip.curves.empty()) << name;
        EXPECT_LE(clip.length, 1.0f) << name;
    }
    EXPECT_FALSE(captured.Contains(engine::LogLevel::Error, "Clip")) << "every shipped clip parses";
}

// The animator puts its object in the clip's pose: at once when the state is entered, then as
// frames pass, and it holds the last pose once a clip that does not loop has ended.
TEST_F(ClipFileTest, TheAnimatorMovesItsObjectAlongTheCurves) {
    // Loop is left out, so this clip runs once and then holds its last pose.
    auto clip = engine::ParseClip("Slide", R"({"length": 1, "curves": {
        "scale": {"keys": [[0, 0.5], [1, 1]]}, "alpha": {"keys": [[0, 0], [1, 1]]},
        "y": {"keys": [[0, -100], [1, 0]]}}})");
    ASSERT_TRUE(clip);
    auto controller = std::make_shared<engine::AnimatorController>("Test");
    controller->AddClip(engine::AnimationClip{"Idle", 1.0f, true, {}});
    controller->AddClip(*clip);
    controller->AddState("Idle");
    controller->AddState("Slide");

    engine::GameObject* panel = engine::GameObject::Create("Panel");
    auto* rect = engine::RectTransform::Of(panel);
    // The y curve is an offset from this position: -100 at the start puts the panel at 200, and 0
    // at the end brings it back to 300.
    rect->SetAnchoredPosition({10, 300});
    auto* animator = panel->AddComponent<engine::Animator>();
    animator->SetController(controller);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "a clip without curves moves nothing";
    // No CanvasGroup is added until a clip with an alpha curve needs one.
    EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>(), nullptr);

    animator->Play("Slide");
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.5f) << "the first pose shows at once";
    ASSERT_NE(panel->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 200.0f);

    animator->Advance(0.5f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 0.75f);
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->alpha(), 0.5f);
    // Halfway the offset is -50, counted from the original 300 and not from the 200 of the
    // previous pose. There is no x curve, so x keeps its 10.
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 250.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().x, 10.0f);

    // 2.5 s in total, far past the clip's 1 s, so this reads the pose held after the end.
    animator->Advance(2.0f);
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 300.0f) << "the offset is from where it stood";
}

}  // namespace
