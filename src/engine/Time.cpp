#include "engine/Time.h"

namespace engine {

void Time::BeginFrame() {
    ++frameCount_;
    unscaledDeltaTime_ = step_;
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
