/*
 * Advances the scaled and unscaled clocks by one step per frame, summed in doubles to keep
 * rounding small.
 */
#include "engine/Time.h"

#include <cmath>
#include <fmt/format.h>

#include "engine/Log.h"

namespace engine {

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning(fmt::format("Time: time scale {} refused, keeping {}", scale, timeScale_));
        return;
    }
    timeScale_ = scale;
}

void Time::SetFixedDeltaTime(float step) {
    if (std::isfinite(step) && step > 0.0f) step_ = step;
}

void Time::BeginFrame() {
    ++frameCount_;
    unscaledDeltaTime_ = step_;
    // A scale set mid-frame takes effect here, at the next frame: 0.5 with a 1/60 step adds 1/120
    // to time_, and 0 freezes it.
    deltaTime_ = step_ * timeScale_;
    unscaledTime_ += step_;
    realtime_ += step_;
    time_ += deltaTime_;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0.0;
    timeScale_ = 1.0;
    time_ = unscaledTime_ = realtime_ = 0.0;
    step_ = 1.0 / 60.0;
    frameCount_ = 0;
}

}  // namespace engine
