#pragma once
// Milliseconds since 1970-01-01 00:00:00 of a date's clock reading, as the backend's messages carry
// them: the reading is taken unchanged (a local date is not turned into UTC) and the fraction of
// a millisecond is dropped.
#include <cstdint>

#include "framework/time/DateTime.h"

namespace VaskClientLib::DateTimeExtensions {

inline int64_t ToUnixTimestamp(const DateTime& date) {
    constexpr int64_t kEpochTicks = 621355968000000000;  // 1970-01-01 in ticks since year 1
    constexpr int64_t kTicksPerMillisecond = 10000;
    return (date.ticks - kEpochTicks) / kTicksPerMillisecond;
}

// The device's current local time.
inline int64_t CurrentUnixTimestamp() { return ToUnixTimestamp(DateTime::DeviceNow()); }

}  // namespace VaskClientLib::DateTimeExtensions
