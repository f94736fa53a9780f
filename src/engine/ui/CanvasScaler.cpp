/*
 * Turns a screen size in pixels into a scale factor, either a fixed one or one from the ratios to
 * the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    constexpr float kMin = 1e-5f;
    // Non-finite components also become the minimum, since ComputeScaleFactor divides by both.
    referenceResolution_ = {std::isfinite(resolution.x) ? Mathf::Max(resolution.x, kMin) : kMin,
                            std::isfinite(resolution.y) ? Mathf::Max(resolution.y, kMin) : kMin};
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Error("Canvas scaler factor must be positive; kept " + std::to_string(scaleFactor_));
        return;
    }
    scaleFactor_ = factor;
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (scaleMode_ != ScaleMode::ScaleWithScreenSize) return scaleFactor_;
    const float w = screen.x / referenceResolution_.x;
    const float h = screen.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return Mathf::Min(w, h);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(w, h);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending logarithms treats doubling and halving as equal and opposite. A 1600 by 300 screen
    // against 800 by 600 gives ratios 2 and 0.5; at match 0.5 the logs 1 and -1 average to 0, so
    // the factor is 1, not 1.25.
    const float logW = std::log2(w);
    const float logH = std::log2(h);
    return std::exp2(Mathf::LerpUnclamped(logW, logH, match_));
}

}  // namespace engine
