#include "engine/bullets/BulletTimer.h"

#include "engine/Time.h"
#include "engine/World.h"

namespace engine::bullets {

void BulletTimer::EnsureHooked() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // Early in the frame, so that every Update and routine of the frame sees the same total.
    World::AddFrameHook(FramePhase::EarlyUpdate, [] {
        if (!paused_) total_ += Time::deltaTime();
    });
    World::AddResetHook([] {
        paused_ = false;
        total_ = 0.0;
    });
}

void BulletTimer::Pause() {
    EnsureHooked();
    paused_ = true;
}

void BulletTimer::Resume() {
    EnsureHooked();
    paused_ = false;
}

float BulletTimer::deltaTime() { return paused_ ? 0.0f : Time::deltaTime(); }

WaitUntil BulletTimer::Wait(float seconds) {
    EnsureHooked();
    const double until = total_ + static_cast<double>(seconds);
    return WaitUntil{[until] { return total_ + Time::kWaitSlack >= until; }};
}

}  // namespace engine::bullets
