/*
 * Adjusts canvases and interface rects once, at Start, from the screen's height-to-width ratio.
 * FitScreenManager sets how canvases scale and raises ShellState::isIphoneX, which SetUIForIphoneX
 * then reads to choose its larger offsets. The manager's Start therefore has to run first on a
 * tall screen, unless the flag was already raised.
 */
#include "framework/layout/ScreenFitting.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ShellState.h"
#include "framework/utils/MGExtensionMethods.h"

namespace {

void MoveDown(const engine::Ref<engine::RectTransform>& rect, float d) {
    if (engine::RectTransform* r = rect.get()) {
        engine::Transform* t = r->transform();
        t->SetLocalPosition(t->localPosition() - engine::Vector3{0.0f, d, 0.0f});
    }
}

void LowerBottom(const engine::Ref<engine::RectTransform>& rect, float d) {
    if (engine::RectTransform* r = rect.get()) MGExtensionMethods::SetBottom(r, MGExtensionMethods::GetBottom(r) - d);
}

void LowerTop(const engine::Ref<engine::RectTransform>& rect, float d) {
    if (engine::RectTransform* r = rect.get()) MGExtensionMethods::SetTop(r, MGExtensionMethods::GetTop(r) + d);
}

}  // namespace

float ScreenAspectRatio() {
    // A width of 0 gives a ratio of 0 instead of a division by zero; the casts keep the fraction
    // that integer division would drop.
    const int w = engine::Screen::width();
    return w > 0 ? static_cast<float>(engine::Screen::height()) / static_cast<float>(w) : 0.0f;
}

void FitScreenManager::Start() {
    const float r = ScreenAspectRatio();
    // 2340x1080 portrait (2.17) matches width; 2048x1536 (1.33) is the tablet case, where 0.7
    // leans towards height; 1920x1080 (1.78) leaves the canvases alone.
    if (r > 1.8f) {
        for (const auto& scaler : listCanvas) {
            if (engine::CanvasScaler* s = scaler.get()) s->SetMatchWidthOrHeight(0.0f);
        }
    } else if (r < 1.4f && isScaleIpad) {
        for (int index : listScale) {
            // listScale holds positions in listCanvas, so one outside the list is skipped.
            if (index < 0 || index >= static_cast<int>(listCanvas.size())) continue;
            if (engine::CanvasScaler* s = listCanvas[static_cast<size_t>(index)].get()) s->SetMatchWidthOrHeight(0.7f);
        }
    }
    // Only ever raised here, never lowered.
    if (r >= 2.1f) ShellState::isIphoneX = true;
    if (engine::Transform* bg = bgHome.get()) bg->SetLocalScale(r > 1.7f ? scale169 : scale34);
}

void SetUIForIphoneX::Start() {
    const float r = ScreenAspectRatio();
    // The upper bound meets the flag's threshold of 2.1, so a flag raised from this same ratio
    // never adds its 220 to the 158 here.
    if (r > 1.8f && r < 2.1f) {
        for (const auto& rect : rectTrans2) MoveDown(rect, 158.0f);
        for (const auto& rect : rectGridTrans2) LowerBottom(rect, 20.0f);
    }
    // The offsets are relative to the current layout, so running this twice would move everything
    // twice.
    if (ShellState::isIphoneX) {
        for (const auto& rect : rectTrans) MoveDown(rect, 60.0f);
        for (const auto& rect : rectTrans2) MoveDown(rect, 220.0f);
        for (const auto& rect : rectGridTrans) LowerTop(rect, 60.0f);
        for (const auto& rect : rectGridTrans2) LowerBottom(rect, 200.0f);
    }
}
