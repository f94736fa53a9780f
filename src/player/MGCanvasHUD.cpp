/*
 * Shows the ship's temperature as a label, a coloured bar and a screen tint. SetTemperature
 * refreshes the gauge on every call, while SetScreenColorTemp acts only when the state changes.
 * The two tweens are kept in fields so that a later call can stop them.
 */
#include "player/MGCanvasHUD.h"

#include <cmath>
#include <string>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MGCanvasHUD::SetTemperature(float t) {
    engine::CanvasGroup* cg = cgTemperature.get();
    if (cg) {
        if (t == 50.0f && cg->alpha() > 0.0f && !twnFadeTemp.IsActive()) {
            twnFadeTemp = engine::tween::To([cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, 0.0f, 0.3f)
                              .SetDelay(3.0f)
                              .SetTarget(cg);
        } else {
            // A fade still waiting or running is stopped first; otherwise it would take the alpha
            // set below down to 0.
            if (twnFadeTemp.IsActive()) twnFadeTemp.Kill();
            if (cg->alpha() != 1.0f) cg->SetAlpha(0.9f);
        }
    }
    // "º" (the ordinal indicator) is what the label has always shown.
    if (auto* txt = txtTemperature.get()) txt->SetText(std::to_string(static_cast<int>(std::lround(t))) + "\xC2\xBA" "C");
    // Both limits are inclusive and use the unrounded value: 69.6 is labelled 70 but keeps the
    // normal colour.
    const engine::Color c = t >= 70.0f ? colorTempBurn : (t <= 30.0f ? colorTempCold : colorTempNorm);
    if (auto* fill = imgTemperatureFill.get()) {
        fill->SetFillAmount(t / 100.0f);
        fill->SetColor(c);
    }
    if (auto* end = imgTemperatureFillEnd.get()) end->SetColor(c);
}

void MGCanvasHUD::SetScreenColorTemp(TemperatureState state) {
    // Repeated calls with the same state return here, so they do not restart the colour change.
    if (state == curTempState) return;
    curTempState = state;
    switch (state) {
        case TemperatureState::burned: SetScreenColor(screenColorBurned); break;
        case TemperatureState::chilled: SetScreenColor(screenColorChilled); break;
        case TemperatureState::frozen: SetScreenColor(screenColorFrozen); break;
        default: SetScreenColor(screenColorNormal); break;
    }
}

void MGCanvasHUD::SetScreenColor(engine::Color c) {
    // The old tween is stopped so that two of them never write to the same image.
    if (twnScreenColor.IsActive()) twnScreenColor.Kill();
    engine::Image* img = imgScreenColor.get();
    if (!img) return;
    // The change starts from the colour shown at that moment, so an interrupted one carries on
    // without a jump.
    twnScreenColor = engine::tween::ToColor([img] { return img->color(); }, [img](const engine::Color& v) { img->SetColor(v); },
                                            c, 0.4f)
                         .SetEase(engine::tween::Ease::Linear)
                         .SetTarget(img);
}
