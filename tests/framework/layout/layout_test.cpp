/*
 * Runs a table of portrait resolutions through the screen-fitting components and checks what they
 * leave behind. Each row resets the engine and sets the resolution before any object exists, then
 * builds a canvas, a background and a FitScreenManager. A frame later it adds a SetUIForIphoneX
 * holding one element, and after a second frame it compares the canvas match, the shared isIphoneX
 * flag, the element's y and the background scale with the row.
 */
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/layout/LayoutComponents.h"
#include "framework/layout/ScreenFitting.h"
#include "framework/utils/MGExtensionMethods.h"
#include "profile/ItemManager.h"
#include "support/EngineTest.h"

namespace {

class LayoutTest : public testsupport::EngineTest {};

struct ScreenCase {
    int width, height;
    float match;           // the listed canvas's match value after fitting
    bool iphoneX;
    float rectTrans2Y;     // local y of an element of rectTrans2 (starts at 0)
    bool bg169;
};

TEST_F(LayoutTest, ScreenShapeDecidesMatchingNotchOffsetsAndBackground) {
    const ScreenCase cases[] = {
        {1080, 2340, 0.0f, true, -220.0f, true},    // 2.1667: notched tall phone
        {1080, 2160, 0.0f, false, -158.0f, true},   // 2.0
        {1536, 2048, 0.7f, false, 0.0f, false},     // 1.333: tablet
        {1000, 1800, 0.5f, false, 0.0f, true},      // exactly 1.8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        testsupport::ResetEngine();
        engine::Screen::SetResolution(c.width, c.height);

        auto* canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::CanvasScaler>();
        // The 0 and 0.7 rows pass only if fitting changes this starting value; 1000x1800 expects
        // 0.5 afterwards.
        canvas->SetMatchWidthOrHeight(0.5f);
        auto* bg = engine::GameObject::Create("Bg")->transform();
        auto* fit = engine::GameObject::Create("Fit")->AddComponent<FitScreenManager>();
        fit->listCanvas = {canvas};
        fit->isScaleIpad = true;
        fit->listScale = {0};
        fit->bgHome = bg;
        StepFrames(1);

        auto* element = engine::RectTransform::Of(engine::GameObject::Create("Element"));
        auto* notch = engine::GameObject::Create("Notch")->AddComponent<SetUIForIphoneX>();
        notch->rectTrans2 = {element};
        StepFrames(1);

        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight(), c.match);
        // The first row expects true and the rest false, so a flag left over from it would fail
        // the second.
        EXPECT_EQ(ItemManager::isIphoneX, c.iphoneX);
        EXPECT_FLOAT_EQ(element->transform()->localPosition().y, c.rectTrans2Y);
        EXPECT_EQ(bg->localScale().x, c.bg169 ? 7.2f : 9.7f);
    }
}

}  // namespace
