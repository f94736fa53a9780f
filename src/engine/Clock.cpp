/*
 * Produces the current time as a tick count and converts ticks to and from Unix time and calendar
 * fields. The time comes from one of two modes held in static state: a fixed time with its own
 * offset, or the system clock plus skew_. SetFixed and UseSystem choose the mode and clear the
 * skew, while Advance moves whichever mode is in force. The conversions are plain arithmetic on
 * their arguments and ignore the mode.
 */
#include "engine/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <string>

#include "engine/Log.h"

namespace engine {

namespace {
int64_t ClampTicks(int64_t t) { return t < 0 ? 0 : (t > Clock::MaxTicks ? Clock::MaxTicks : t); }

// C++ division drops the fraction towards zero, so one is taken off when there is a remainder and
// the signs differ: -1 / 10'000'000 gives -1 here, which puts the tick just before 1970 in second
// -1, not second 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 0001-01-01 to January 1 of the given year. For 1970, y is 1969 and the sum is 718685 +
// 492 - 19 + 4 = 719162, which times TicksPerDay is UnixEpochTicks.
int64_t DaysBeforeYear(int64_t year) {
    const int64_t y = year - 1;
    return 365 * y + y / 4 - y / 100 + y / 400;
}

// Counts for a common year; callers add the leap day themselves. The 13th entry lets DaysInMonth
// subtract neighbours for December too: 365 - 334 = 31.
constexpr int kDaysBeforeMonth[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
}  // namespace

int64_t Clock::UtcNowTicks() {
    if (fixed_) return fixedUtc_;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    return ClampTicks(UnixEpochTicks + ns / 100 + skew_);
}

int64_t Clock::LocalOffsetTicks() {
    if (fixed_) return fixedOffset_;
    // The zone is looked up at the clock's own time, skew included, so a skip across a daylight
    // saving change yields the offset in force there.
    const std::time_t now = static_cast<std::time_t>(UnixSecondsFromTicks(UtcNowTicks()));
    std::tm local{};
    if (!localtime_r(&now, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * TicksPerSecond;
}

void Clock::SetFixed(int64_t utcTicks, int64_t localOffsetTicks) {
    if (utcTicks < 0 || utcTicks > MaxTicks) {
        Log::Error("Clock: fixed time out of range: " + std::to_string(utcTicks));
        return;
    }
    fixed_ = true;
    fixedUtc_ = utcTicks;
    fixedOffset_ = localOffsetTicks;
    skew_ = 0;
}

void Clock::Advance(double seconds) {
    if (!std::isfinite(seconds)) {
        Log::Warning("Clock: ignoring a non-finite advance");
        return;
    }
    // Clamp the step while still in double, then add in integers: 6e17 ticks is past double's
    // exact range, so adding in double would blur the result by dozens of ticks.
    const double limit = static_cast<double>(MaxTicks);
    const double step = seconds * static_cast<double>(TicksPerSecond);
    const int64_t delta = step <= -limit ? -MaxTicks : (step >= limit ? MaxTicks : std::llround(step));
    if (fixed_) {
        fixedUtc_ = ClampTicks(fixedUtc_ + delta);
    } else {
        // Both terms lie within MaxTicks of zero, about 3.2e18, so their sum stays below the
        // int64_t limit of about 9.2e18 and can be clamped afterwards.
        const int64_t skew = skew_ + delta;
        skew_ = skew < -MaxTicks ? -MaxTicks : (skew > MaxTicks ? MaxTicks : skew);
    }
}

void Clock::UseSystem() {
    fixed_ = false;
    fixedUtc_ = 0;
    fixedOffset_ = 0;
    skew_ = 0;
}

int64_t Clock::TicksFromUnixSeconds(int64_t seconds) {
    constexpr int64_t minSeconds = -UnixEpochTicks / TicksPerSecond;
    constexpr int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TicksPerSecond;
    // Clamping has to come before the multiplication, which could overflow for a large input.
    if (seconds < minSeconds) seconds = minSeconds;
    if (seconds > maxSeconds) seconds = maxSeconds;
    return UnixEpochTicks + seconds * TicksPerSecond;
}

int64_t Clock::UnixSecondsFromTicks(int64_t ticks) { return FloorDiv(ticks - UnixEpochTicks, TicksPerSecond); }

int64_t Clock::TicksFromUnixMilliseconds(int64_t milliseconds) {
    constexpr int64_t minMs = -UnixEpochTicks / TicksPerMillisecond;
    constexpr int64_t maxMs = (MaxTicks - UnixEpochTicks) / TicksPerMillisecond;
    if (milliseconds < minMs) milliseconds = minMs;
    if (milliseconds > maxMs) milliseconds = maxMs;
    return UnixEpochTicks + milliseconds * TicksPerMillisecond;
}

int64_t Clock::UnixMillisecondsFromTicks(int64_t ticks) {
    return FloorDiv(ticks - UnixEpochTicks, TicksPerMillisecond);
}

bool Clock::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int Clock::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kDaysBeforeMonth[month] - kDaysBeforeMonth[month - 1];
}

DateTimeParts Clock::ToParts(int64_t ticks) {
    ticks = ClampTicks(ticks);
    const int64_t days = ticks / TicksPerDay;  // since 0001-01-01, which was a Monday
    int64_t rest = ticks % TicksPerDay;

    DateTimeParts p;
    p.hour = static_cast<int>(rest / TicksPerHour);
    rest %= TicksPerHour;
    p.minute = static_cast<int>(rest / TicksPerMinute);
    rest %= TicksPerMinute;
    p.second = static_cast<int>(rest / TicksPerSecond);
    rest %= TicksPerSecond;
    p.millisecond = static_cast<int>(rest / TicksPerMillisecond);
    // Day 0 was a Monday and Sunday is 0, hence the shift by one: (0 + 1) % 7 = 1.
    p.dayOfWeek = static_cast<int>((days + 1) % 7);

    // 400-year cycles of 146097 days, then centuries, 4-year cycles and years; the last year
    // of a cycle is the leap one, so a 4th year (or 4th century) index is capped at 3.
    int64_t d = days;
    const int64_t n400 = d / 146097;
    d %= 146097;
    int64_t n100 = d / 36524;
    // On the last day of a 400-year cycle d is 146096 and the division gives 4. Capped at 3, it
    // leaves 36524, then n4 = 24 and 1460 days, n1 capped at 3 and d = 365: day 366 of year 400.
    if (n100 == 4) n100 = 3;
    d -= n100 * 36524;
    const int64_t n4 = d / 1461;
    d %= 1461;
    int64_t n1 = d / 365;
    if (n1 == 4) n1 = 3;
    d -= n1 * 365;  // day of the year, 0-based

    p.year = static_cast<int>(n400 * 400 + n100 * 100 + n4 * 4 + n1 + 1);
    p.dayOfYear = static_cast<int>(d + 1);
    const int leap = IsLeapYear(p.year) ? 1 : 0;
    // Entry `month` of the table is the day index where the next month starts, one later from
    // March on in a leap year. With d = 59 in a leap year the loop stops at month 2, since 59 <
    // 60, and the day is 59 - 31 + 1 = 29.
    int month = 1;
    while (month < 12 && d >= kDaysBeforeMonth[month] + (month >= 2 ? leap : 0)) ++month;
    p.month = month;
    p.day = static_cast<int>(d - kDaysBeforeMonth[month - 1] - (month > 2 ? leap : 0) + 1);
    return p;
}

// Inverse of ToParts down to the millisecond; ToParts drops finer ticks, so a round trip can lose
// up to 9,999 of them.
std::optional<int64_t> Clock::FromParts(int year, int month, int day, int hour, int minute, int second,
                                        int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return std::nullopt;
    }
    const int64_t days = DaysBeforeYear(year) + kDaysBeforeMonth[month - 1] +
                         ((month > 2 && IsLeapYear(year)) ? 1 : 0) + (day - 1);
    return days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond +
           millisecond * TicksPerMillisecond;
}

}  // namespace engine
