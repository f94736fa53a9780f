#pragma once
// A bar drawn by the fill amount of an image, with an optional percentage text. Enemy health
// bars, the ship's evolve and shield-pulse gauges and download bars drive it.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MGProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> imgFill;
    engine::Ref<engine::Text> txtPercentage;
    engine::tween::Tween twnProg;

    // The fill amount of the bar (the last value set when the bar has no image).
    float progress() const;
    // Clamped to 0..1; the text reads the rounded-up percentage, "100%" when full.
    void SetProgress(float value);
    // Sets `from` and runs the bar linearly to `to` in `duration` seconds, replacing a running run.
    void TweenProgress(float from, float to, float duration);

    // A bar without an assigned image fills the image on its own object.
    void Awake() override;

private:
    float progress_ = 0.0f;
};
