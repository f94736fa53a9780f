/*
 * Turns a tween's time share into its share of the change, using functions that keep no state. The
 * short Evaluate picks default shape parameters and hands over to the long one, which pins both
 * ends and then switches on the curve. The helpers check neither range nor NaN themselves; they
 * rely on the long Evaluate having done so. ToString stands apart and depends on the order of the
 * enum in Ease.h.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine::tween {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi * 0.5f;
constexpr float kTwoPi = kPi * 2.0f;

// Four parabolas of the same steepness, each shifted to its own centre and raised to its own low
// point. Since n is d squared, the first reaches exactly 1 at t = 1/d. For t = 0.5 the second
// applies: 0.5 - 1.5/2.75 is about -0.045, and its square times n plus 0.75 gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Elastic(Ease ease, float t, float a, float p) {
    const bool inOut = ease == Ease::InOutElastic;
    if (p <= 0.0f) p = inOut ? 0.45f : 0.3f;
    float s;
    // asin(1 / a) has no value for a below 1, so such amplitudes become 1, where the formula
    // reduces to a quarter period.
    if (a < 1.0f) {
        a = 1.0f;
        s = p / 4.0f;
    } else {
        // The phase shift makes a * sin(s * 2pi / p) equal 1, so that the wave meets 0 or 1 at its
        // strong end without a jump.
        s = p / kTwoPi * std::asin(1.0f / a);
    }
    auto wave = [&](float u) { return a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * kTwoPi / p); };
    switch (ease) {
        case Ease::InElastic:
            return -wave(t - 1.0f);
        case Ease::OutElastic:
            return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * kTwoPi / p) + 1.0f;
        default: {
            const float u = t * 2.0f - 1.0f;
            // Here u runs from -1 to 1. Both halves give 0.5 at u = 0, so they join there.
            if (u < 0.0f) return -0.5f * wave(u);
            return 0.5f * a * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * kTwoPi / p) + 1.0f;
        }
    }
}

float Power(float t, int n) {
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}

// The factor 2^(n-1) makes the first half end at 0.5, and the second half is its mirror. With n =
// 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t = 0.75 gives 0.9375.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Elastic curves default to amplitude 1, not to the Back overshoot.
    const bool elastic = ease == Ease::InElastic || ease == Ease::OutElastic || ease == Ease::InOutElastic;
    return Evaluate(ease, t, elastic ? 1.0f : kDefaultOvershoot, 0.0f);
}

float Evaluate(Ease ease, float t, float k, float period) {
    // The formulas alone miss some ends: InExpo would give 2^-10 at 0, and OutExpo would stop as
    // far short of 1.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return Power(t, 2);
        case Ease::OutQuad: return 1.0f - Power(1.0f - t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return Power(t, 3);
        case Ease::OutCubic: return 1.0f - Power(1.0f - t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return Power(t, 4);
        case Ease::OutQuart: return 1.0f - Power(1.0f - t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return Power(t, 5);
        case Ease::OutQuint: return 1.0f - Power(1.0f - t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - Power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        // Negative while t is below k / (k + 1), about 0.63 for the default overshoot. OutBack is
        // the same curve mirrored.
        case Ease::InBack: return t * t * ((k + 1.0f) * t - k);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (k + 1.0f) * u * u * u + k * u * u;
        }
        case Ease::InOutBack: {
            // Each half is scaled down by two, which would halve the overshoot too; the larger s
            // brings it back to about 10 % for the default k.
            const float s = k * 1.525f;
            const float u = 2.0f * t;
            if (u < 1.0f) return u * u * ((s + 1.0f) * u - s) / 2.0f;
            const float v = u - 2.0f;
            return (v * v * ((s + 1.0f) * v + s) + 2.0f) / 2.0f;
        }
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic: return Elastic(ease, t, k, period);
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator; it then acts as Linear.
    return t;
}

const char* ToString(Ease ease) {
    // Indexed by the enum's value, so a new curve must be added at the same position in both
    // lists.
    static constexpr const char* kNames[] = {
        "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",    "OutQuad",     "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",  "InOutQuart",  "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",      "OutCirc",
        "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic", "OutElastic",  "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce"};
    const auto i = static_cast<size_t>(ease);
    return i < sizeof(kNames) / sizeof(kNames[0]) ? kNames[i] : "?";
}

}  // namespace engine::tween
