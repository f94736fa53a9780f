/*
 * Every change made here passes through SetProgress, which clamps the value, stores it and writes
 * it to the image and the text where they are set; TweenProgress calls it at once and then from
 * its tween.
 */
#include "enemies/utility/MGProgressBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MGProgressBar::Awake() {
    if (!imgFill) imgFill = GetComponent<engine::Image>();
}

float MGProgressBar::progress() const {
    if (const engine::Image* img = imgFill.get()) return img->fillAmount();
    return progress_;
}

void MGProgressBar::SetProgress(float value) {
    // NaN would poison the fill and the text alike; an unknown value shows an empty bar.
    const float fill = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    progress_ = fill;
    if (engine::Image* img = imgFill.get()) img->SetFillAmount(fill);
    if (engine::Text* txt = txtPercentage.get()) {
        // Rounding up keeps a nearly empty bar from reading 0%: 0.001 gives 1%, 0.421 gives 43%.
        txt->SetText(std::to_string(static_cast<int>(std::ceil(fill * 100.0f))) + "%");
    }
}

void MGProgressBar::TweenProgress(float from, float to, float duration) {
    // Two live runs would overwrite each other's fill.
    if (twnProg.IsActive()) twnProg.Kill();
    SetProgress(from);
    twnProg = engine::tween::Float(from, to, duration, [this](float v) { SetProgress(v); })
                  .SetEase(engine::tween::Ease::Linear)
                  .SetTarget(this);
}
