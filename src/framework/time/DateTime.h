#pragma once
// Date-times as the game stores and exchanges them: a tick count (100-nanosecond units since
// 0001-01-01 00:00:00) with a kind. Comparisons and differences look at the ticks only, never
// at the kind, as the stored forms and the servers expect.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Clock.h"

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct TimeSpan {
    int64_t ticks = 0;

    static constexpr TimeSpan FromSeconds(double s) {
        return TimeSpan{static_cast<int64_t>(s * static_cast<double>(engine::Clock::TicksPerSecond))};
    }
    static constexpr TimeSpan FromWholeSeconds(int64_t s) { return TimeSpan{s * engine::Clock::TicksPerSecond}; }
    static constexpr TimeSpan FromHMS(int64_t h, int64_t m, int64_t s) {
        return FromWholeSeconds(h * 3600 + m * 60 + s);
    }

    double TotalSeconds() const {
        return static_cast<double>(ticks) / static_cast<double>(engine::Clock::TicksPerSecond);
    }
    // Components of a span, truncated towards zero (as a clock face shows them).
    int64_t Days() const { return ticks / engine::Clock::TicksPerDay; }
    int Hours() const { return static_cast<int>((ticks / engine::Clock::TicksPerHour) % 24); }
    int Minutes() const { return static_cast<int>((ticks / engine::Clock::TicksPerMinute) % 60); }
    int Seconds() const { return static_cast<int>((ticks / engine::Clock::TicksPerSecond) % 60); }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan{ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan{ticks - o.ticks}; }
    constexpr TimeSpan operator-() const { return TimeSpan{-ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

struct DateTime {
    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The device's clock (engine::Clock), local and UTC.
    static DateTime DeviceNow() { return DateTime{engine::Clock::LocalNowTicks(), DateTimeKind::Local}; }
    static DateTime DeviceUtcNow() { return DateTime{engine::Clock::UtcNowTicks(), DateTimeKind::Utc}; }
    // nullopt when a field is out of range or the day does not exist.
    static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                                             DateTimeKind kind = DateTimeKind::Unspecified);

    engine::DateTimeParts Parts() const { return engine::Clock::ToParts(ticks); }
    int Year() const { return Parts().year; }
    int Month() const { return Parts().month; }
    int Day() const { return Parts().day; }
    int Hour() const { return Parts().hour; }
    int Minute() const { return Parts().minute; }
    int Second() const { return Parts().second; }

    // Additions saturate at the ends of the representable range instead of wrapping.
    DateTime Add(TimeSpan span) const;
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    // Local and unspecified times move by the device's current offset; UTC stays.
    DateTime ToUniversalTime() const;
    // UTC and unspecified times move by the device's current offset; local stays.
    DateTime ToLocalTime() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(const DateTime& o) const { return TimeSpan{ticks - o.ticks}; }
    bool operator==(const DateTime& o) const { return ticks == o.ticks; }
    std::strong_ordering operator<=>(const DateTime& o) const { return ticks <=> o.ticks; }

    // "yyyy-MM-dd HH:mm:ss" for logs and test messages.
    std::string ToString() const;
};

// The HTTP date header form "ddd, dd MMM yyyy HH:mm:ss GMT", read exactly (English names, two-
// digit day, the literal GMT) into a UTC time. nullopt for anything else, including a weekday
// that does not match the date.
std::optional<DateTime> ParseHttpDate(std::string_view text);
