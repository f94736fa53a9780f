#pragma once
// The survival arena's moments: the server sends milliseconds since 1970 (UTC); the screens count
// to them on the web clock and show "HH:MM:SS".
#include <cstdint>
#include <string>

#include "framework/time/DateTime.h"

namespace survival {

struct Hms {
    int hours = 0, minutes = 0, seconds = 0;
};

inline DateTime ToDate(int64_t unixMs) { return DateTime{engine::Clock::TicksFromUnixMilliseconds(unixMs), DateTimeKind::Utc}; }

// What is left from `now` until `unixMs`, in whole seconds; nothing once it has passed.
inline Hms Until(int64_t unixMs, const DateTime& now) {
    const int64_t left = static_cast<int64_t>((ToDate(unixMs) - now).TotalSeconds());
    if (left <= 0) return {};
    return {static_cast<int>(left / 3600), static_cast<int>(left / 60 % 60), static_cast<int>(left % 60)};
}

inline std::string TwoDigits(int v) { return (v < 10 && v >= 0 ? "0" : "") + std::to_string(v); }

inline std::string FormatHms(int hours, int minutes, int seconds) {
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace survival
