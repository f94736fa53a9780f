#pragma once
// The device's date and time. Date-times are tick counts: 100-nanosecond units since
// 0001-01-01 00:00:00 in the proleptic Gregorian calendar (the form the game stores and the
// servers exchange). The clock reads the system by default; tests freeze it and move it.
#include <cstdint>
#include <optional>

namespace engine {

struct DateTimeParts {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday
    int dayOfYear = 1;  // 1-based
};

class Clock {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;      // 9999-12-31 23:59:59.9999999

    static int64_t UtcNowTicks();
    static int64_t LocalNowTicks() { return UtcNowTicks() + LocalOffsetTicks(); }
    // Local time minus UTC (the time zone and daylight saving in force now).
    static int64_t LocalOffsetTicks();

    // Freezes the clock at `utcTicks` (out-of-range values are rejected, keeping the clock).
    static void SetFixed(int64_t utcTicks, int64_t localOffsetTicks = 0);
    // Moves a fixed clock; on the system clock it adds a lasting skew (a developer time-skip)
    // until UseSystem. Non-finite seconds are ignored.
    static void Advance(double seconds);
    static void UseSystem();
    static bool isFixed() { return fixed_; }

    // Seconds outside the representable date range are clamped to it.
    static int64_t TicksFromUnixSeconds(int64_t seconds);
    // Rounds towards earlier times, so a tick inside a second maps to that second.
    static int64_t UnixSecondsFromTicks(int64_t ticks);
    static int64_t TicksFromUnixMilliseconds(int64_t milliseconds);
    static int64_t UnixMillisecondsFromTicks(int64_t ticks);

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);
    // Ticks outside 0..MaxTicks are clamped to that range.
    static DateTimeParts ToParts(int64_t ticks);
    // nullopt unless every field is in range (year 1..9999, a real day of that month, ...).
    static std::optional<int64_t> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                            int second = 0, int millisecond = 0);

private:
    static inline bool fixed_ = false;
    static inline int64_t fixedUtc_ = 0;
    static inline int64_t fixedOffset_ = 0;
    static inline int64_t skew_ = 0;
};

}  // namespace engine
