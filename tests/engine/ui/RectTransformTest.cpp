#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;

class Rects : public uitest::UiTest {};

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(Rects, CanvasScalerMatchesWidthOrHeight) {
    Canvas::SetScreenSize({1080, 2340});
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    auto* rt = canvas->GetComponent<RectTransform>();

    scaler->SetMatchWidthOrHeight(0.0f);
    ExpectNear(rt->rect().size(), {1080, 2340});
    scaler->SetMatchWidthOrHeight(1.0f);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 2340.0f / 1920.0f, 1e-5f);
    ExpectNear(rt->rect().size(), {1080 * 1920.0f / 2340.0f, 1920});
}

TEST_F(Rects, RectFollowsAnchorsAndTheTransformFollowsTheRect) {
    Canvas::SetScreenSize({1080, 2340});
    auto* bar = RectTransform::Of(GameObject::Create("TopBar", canvas->transform()));
    bar->SetAnchors({0, 1}, {1, 1});
    bar->SetPivot({0.5f, 1});
    bar->SetSizeDelta({-40, 200});
    bar->SetAnchoredPosition({0, -10});

    EXPECT_EQ(bar->rect(), Rect(-520, -200, 1040, 200));
    ExpectNear(bar->offsetMin(), {20, -210});
    ExpectNear(bar->offsetMax(), {-20, -10});
    ExpectNear(bar->transform()->localPosition(), {0, 1160});

    // Moving one corner keeps the other where it was.
    bar->SetOffsetMin({30, -210});
    EXPECT_EQ(bar->rect().size(), Vector2(1030, 200));
    ExpectNear(bar->offsetMax(), {-20, -10});
    ExpectNear(bar->transform()->localPosition(), {5, 1160});

    // A move made through the Transform shows as a change of the anchored position.
    bar->transform()->Translate({0, -60, 0});
    ExpectNear(bar->anchoredPosition(), {5, -70});

    // A child hanging from the bar's bottom edge moves with it when the bar grows.
    auto* badge = RectTransform::Of(GameObject::Create("Badge", bar->transform()));
    badge->SetAnchors({0.5f, 0}, {0.5f, 0});
    ExpectNear(badge->transform()->localPosition(), {0, -200});
    bar->SetSizeDelta({-40, 300});
    ExpectNear(badge->transform()->localPosition(), {0, -300});

    // A new screen size reaches the Transforms below the canvas.
    Canvas::SetScreenSize({1080, 1920});
    ExpectNear(bar->transform()->localPosition(), {5, 960 - 70});
}

}  // namespace
