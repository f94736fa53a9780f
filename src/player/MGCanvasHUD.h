#pragma once
// The round's temperature display: a gauge with a degree label that fades out 3 s after the
// temperature settles at 50, and a full-screen tint that follows the temperature state.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"
#include "player/TemperatureState.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class MGCanvasHUD : public engine::Component {
public:
    engine::Ref<engine::Image> imgScreenColor;
    engine::Color screenColorBurned{1.0f, 0.3f, 0.0f, 0.25f};
    engine::Color screenColorChilled{0.3f, 0.6f, 1.0f, 0.25f};
    engine::Color screenColorFrozen{0.6f, 0.9f, 1.0f, 0.4f};
    engine::Color screenColorNormal{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::CanvasGroup> cgTemperature;
    engine::Ref<engine::Text> txtTemperature;
    engine::Ref<engine::Image> imgTemperatureFill, imgTemperatureFillEnd;
    engine::Color colorTempNorm = engine::Color::gray();
    engine::Color colorTempBurn = engine::Color::red();
    engine::Color colorTempCold = engine::Color::blue();
    engine::tween::Tween twnFadeTemp;
    TemperatureState curTempState = TemperatureState::normal;
    engine::tween::Tween twnScreenColor;

    void SetTemperature(float t);
    void SetScreenColorTemp(TemperatureState state);
    void SetScreenColor(engine::Color c);
};
