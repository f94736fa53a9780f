/*
 * Supplies the current time from a replaceable source of UTC ticks. Without an installed source,
 * the wall clock is read once and a steady counter is added to it, unless the engine clock is
 * fixed.
 */
#include "framework/time/UnbiasedTime.h"

#include <chrono>
#include <utility>

#include "engine/World.h"

namespace {

UnbiasedTime::Source& CustomSource() {
    static UnbiasedTime::Source source;
    return source;
}

void EnsureResetHook() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::World::AddResetHook([] { CustomSource() = nullptr; });
}

}  // namespace

int64_t UnbiasedTime::DefaultUtcTicks() {
    // Tested before the statics below, so a fixed clock is never captured as the starting wall
    // time.
    if (engine::Clock::isFixed()) return engine::Clock::UtcNowTicks();
    // Measured once: later changes of the wall clock leave the steady counter alone.
    static const int64_t wallAtStart = engine::Clock::UtcNowTicks();
    static const auto steadyAtStart = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::steady_clock::now() - steadyAtStart;
    // A tick is 100 ns: one elapsed second is 1,000,000,000 / 100 = 10,000,000 ticks.
    return wallAtStart + std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() / 100;
}

DateTime UnbiasedTime::UtcNow() {
    const auto& source = CustomSource();
    return DateTime{source ? source() : DefaultUtcTicks(), DateTimeKind::Utc};
}

DateTime UnbiasedTime::LocalNow() { return UtcNow().ToLocalTime(); }

void UnbiasedTime::SetSource(Source source) {
    EnsureResetHook();
    CustomSource() = std::move(source);
}
