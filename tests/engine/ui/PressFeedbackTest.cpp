// A button held sinks a little and springs back when let go, as its press and release clips say.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/PressFeedback.h"

namespace {

using uitest::UiTest;

class PressFeedbackTest : public UiTest {};

TEST_F(PressFeedbackTest, AHeldButtonSinksAndSpringsBack) {
    auto* button = Control<engine::Button>("Play", canvas);
    button->transform()->SetLocalScale({2, 2, 1});  // its own scale is kept, not reset to 1
    engine::PointerEventData press;
    button->OnPointerDown(press);
    StepSeconds(0.2f);
    const float held = button->transform()->localScale().x;
    EXPECT_LT(held, 2.0f * 0.97f) << "held, it has sunk";
    EXPECT_GT(held, 2.0f * 0.85f) << "a little";
    EXPECT_FLOAT_EQ(button->transform()->localScale().y, held);

    button->OnPointerUp(press);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 2.0f) << "let go, it is back to its own size";
    EXPECT_EQ(engine::press_feedback::Moving(), 0);
}

// A tap lets go before the press has sunk: the button springs from where it was, not from the
// bottom of the press.
TEST_F(PressFeedbackTest, ATapSpringsFromWhereTheButtonWas) {
    auto* button = Control<engine::Button>("Ok", canvas);
    engine::PointerEventData press;
    button->OnPointerDown(press);
    button->OnPointerUp(press);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    for (int frame = 0; frame < 12; ++frame) {
        StepFrames(1);
        EXPECT_GT(button->transform()->localScale().x, 0.97f) << "frame " << frame;
        EXPECT_LT(button->transform()->localScale().x, 1.1f) << "frame " << frame;
    }
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(PressFeedbackTest, AButtonThatCannotBeUsedDoesNotMove) {
    auto* button = Control<engine::Button>("Locked", canvas);
    button->SetInteractable(false);
    engine::PointerEventData press;
    button->OnPointerDown(press);
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
    button->OnPointerUp(press);
}

TEST_F(PressFeedbackTest, AButtonPutAwayWhileHeldComesBackAtItsSize) {
    auto* button = Control<engine::Button>("Close", canvas);
    engine::PointerEventData press;
    button->OnPointerDown(press);
    StepSeconds(0.2f);
    button->gameObject()->SetActive(false);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

}  // namespace
