#pragma once
// Easing curves: how a tween's share of its time (0..1) becomes its share of the change.
// The named curves are the usual Penner set. Every curve gives exactly 0 at t <= 0 and exactly 1
// at t >= 1, so a tween always starts and ends on its end values whatever the curve.
#include <cstdint>
#include <functional>

namespace engine::tween {

enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The ease every tween starts with unless SetEase says otherwise: out-quadratic, as the common
// tweening libraries have it (fast start, gentle arrival). Sequences run their own timeline
// linearly; only the tweens inside them ease.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Back curves overshoot by this much unless told otherwise (about 10 %).
inline constexpr float kDefaultOvershoot = 1.70158f;

// A curve of our own: takes the time share in [0, 1]; the ends are still pinned to 0 and 1.
using EaseFunction = std::function<float(float)>;

float Evaluate(Ease ease, float t);
// `overshootOrAmplitude`: the overshoot of Back curves, the amplitude of Elastic curves (below 1
// counts as 1); `period`: the period of Elastic curves as a share of the duration (0 picks 0.3,
// or 0.45 for InOutElastic). Other curves ignore both.
float Evaluate(Ease ease, float t, float overshootOrAmplitude, float period);

const char* ToString(Ease ease);

}  // namespace engine::tween
