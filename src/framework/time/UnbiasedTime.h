#pragma once
// The unbiased device clock: local time that changes the player makes to the device clock do
// not move. On a device it is the boot-time counter plus the wall-clock offset measured when the
// game started; here the steady clock plays the boot-time counter. While engine::Clock is fixed
// (tests), the clock follows engine::Clock, so Clock::Advance stands for time passing.
// A platform layer (or a test that must tell a moved device clock from passing time) installs
// its own source of UTC ticks.
#include <cstdint>
#include <functional>

#include "framework/time/DateTime.h"

class UnbiasedTime {
public:
    using Source = std::function<int64_t()>;  // UTC ticks

    static DateTime UtcNow();
    // UTC plus the device's current time-zone offset (time zones are the player's to change).
    static DateTime LocalNow();

    // An empty source restores the default one.
    static void SetSource(Source source);

private:
    static int64_t DefaultUtcTicks();
};
