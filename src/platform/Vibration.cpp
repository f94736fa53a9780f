/*
 * Keeps a record of vibration requests in one shared state, reached through S(), whose first use
 * also registers its return to defaults on a world reset. No timer runs: a request stores an end
 * time, and isVibrating compares the caller's time with it.
 */
#include "platform/Vibration.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/World.h"

namespace platform {

namespace {

struct State {
    bool enabled = true;
    int requests = 0;
    int cancels = 0;
    int64_t lastMs = 0;
    int lastAmplitude = 0;
    double endsAt = 0.0;  // unscaled game time at which the current vibration stops
};

State& S() {
    static State s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::World::AddResetHook([] { s = State{}; });
    }
    return s;
}

}  // namespace

void Vibration::Vibrate(int64_t milliseconds, int amplitude) {
    State& s = S();
    if (!s.enabled || milliseconds <= 0) return;
    ++s.requests;
    s.lastMs = milliseconds;
    s.lastAmplitude = std::clamp(amplitude, kMinAmplitude, kMaxAmplitude);
    // The newest request replaces the end time, even with an earlier one. With 5000 ms asked at
    // 10.0 s and 500 ms at 11.0 s, the end moves from 15.0 back to 11.5.
    s.endsAt = engine::Time::unscaledTimeAsDouble() + static_cast<double>(milliseconds) / 1000.0;
}

void Vibration::Cancel() {
    State& s = S();
    ++s.cancels;
    s.endsAt = 0.0;
}

bool Vibration::enabled() { return S().enabled; }

void Vibration::SetEnabled(bool enabled) {
    State& s = S();
    s.enabled = enabled;
    if (!enabled) s.endsAt = 0.0;
}

int Vibration::requestCount() { return S().requests; }
int Vibration::cancelCount() { return S().cancels; }
int64_t Vibration::lastMilliseconds() { return S().lastMs; }
int Vibration::lastAmplitude() { return S().lastAmplitude; }
bool Vibration::isVibrating(double nowSeconds) { return nowSeconds < S().endsAt; }

void Vibration::Reset() { S() = State{}; }

}  // namespace platform
