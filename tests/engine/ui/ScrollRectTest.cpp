/*
 * Checks how a vertical scroll view turns positions and drags into movement of its content. Every
 * test starts from the same fixture, where 1000 - 200 = 800 units of the list are hidden, and
 * reads the content's anchored y as the distance scrolled: 0 at the top, 800 at the end.
 */
#include <gtest/gtest.h>

#include "support/UiDriver.h"
#include "engine/ui/UiFixture.h"

namespace {

using namespace engine;

// A 200 x 200 view over a 200 x 1000 list hanging from the view's top edge.
class Scrolling : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* view = Element("View", canvas, {200, 200});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        content = RectTransform::Of(GameObject::Create("Content", view->transform()));
        // Stretched across the view's top edge with the pivot on its own top, the content gets the
        // view's width from a zero width delta, and its anchored y starts at 0.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(Scrolling, NormalizedPositionMapsTheHiddenPartOfTheContent) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // top shown
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    // The scale runs from 1 at the top to 0 at the bottom, so 0.25 means (1 - 0.25) * 800 = 600
    // scrolled.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.25f);
}

TEST_F(Scrolling, AReleasedDragCoastsUntilStopped) {
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, 300}, 3, true));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 300.0f);
    EXPECT_GT(scroll->velocity().y, 0.0f);

    StepFrames(1);
    // Taken after one frame of coasting, so the later check shows that stopping freezes the
    // content where it is instead of returning it to 300.
    const float coasted = content->anchoredPosition().y;
    EXPECT_GT(coasted, 300.0f);
    scroll->StopMovement();
    StepFrames(5);
    EXPECT_EQ(scroll->velocity(), Vector2::zero());
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, coasted);
}

TEST_F(Scrolling, ClampedContentNeverLeavesTheView) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, 5000}, 2, true));
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    // Extra frames give any speed left from the drag a chance to act; the content must still rest
    // at its end.
    StepFrames(10);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
}

}  // namespace
