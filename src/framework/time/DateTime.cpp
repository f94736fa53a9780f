/*
 * Does the tick arithmetic behind DateTime and reads HTTP dates. Additions and zone shifts go
 * through SaturatingAdd, while range checks on fields are left to engine::Clock::FromParts, whose
 * empty result is passed on. ParseHttpDate checks the separators, reads each field at its fixed
 * position and last compares the weekday with the date it built.
 */
#include "framework/time/DateTime.h"

#include <array>

#include <fmt/format.h>

namespace {

// The limits are tested by subtracting before the sum is made, because signed overflow is
// undefined behaviour. For ticks within 0..MaxTicks, 5 plus -8 gives 0 and MaxTicks - 5 plus 8
// gives MaxTicks.
int64_t SaturatingAdd(int64_t ticks, int64_t delta) {
    if (delta > 0 && ticks > engine::Clock::MaxTicks - delta) return engine::Clock::MaxTicks;
    if (delta < 0 && ticks < -delta) return 0;
    return ticks + delta;
}

// Sunday must stay at index 0, as ParseHttpDate compares the index with dayOfWeek.
constexpr std::array<std::string_view, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Exactly `digits` decimal digits.
std::optional<int> Digits(std::string_view text, size_t at, size_t digits) {
    if (at + digits > text.size()) return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + digits; ++i) {
        const char c = text[i];
        // Signs and blanks fail too, so "+5" is not a two-digit field.
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

template <size_t N>
int IndexOf(const std::array<std::string_view, N>& names, std::string_view text) {
    for (size_t i = 0; i < N; ++i) {
        if (names[i] == text) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            DateTimeKind kind) {
    auto ticks = engine::Clock::FromParts(year, month, day, hour, minute, second, 0);
    if (!ticks) return std::nullopt;
    return DateTime{*ticks, kind};
}

DateTime DateTime::Add(TimeSpan span) const { return DateTime{SaturatingAdd(ticks, span.ticks), kind}; }

DateTime DateTime::ToUniversalTime() const {
    if (kind == DateTimeKind::Utc) return *this;
    // The offset is local minus UTC: two hours ahead, 14:00 becomes 12:00.
    return DateTime{SaturatingAdd(ticks, -engine::Clock::LocalOffsetTicks()), DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (kind == DateTimeKind::Local) return *this;
    return DateTime{SaturatingAdd(ticks, engine::Clock::LocalOffsetTicks()), DateTimeKind::Local};
}

std::string DateTime::ToString() const {
    const auto p = Parts();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::optional<DateTime> ParseHttpDate(std::string_view text) {
    // "ddd, dd MMM yyyy HH:mm:ss GMT" is exactly 29 characters.
    if (text.size() != 29) return std::nullopt;
    // In "Tue, 05 Mar 2024 07:08:09 GMT" the day starts at 5, the month at 8, the year at 12 and
    // the hour at 17. The length check above keeps these indexes in range.
    if (text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' || text[16] != ' ' || text[19] != ':' ||
        text[22] != ':' || text.substr(25) != " GMT") {
        return std::nullopt;
    }
    const int weekday = IndexOf(kDays, text.substr(0, 3));
    const int month = IndexOf(kMonths, text.substr(8, 3));
    const auto day = Digits(text, 5, 2), year = Digits(text, 12, 4);
    const auto hour = Digits(text, 17, 2), minute = Digits(text, 20, 2), second = Digits(text, 23, 2);
    if (weekday < 0 || month < 0 || !day || !year || !hour || !minute || !second) return std::nullopt;
    // The month index counts from zero: "Mar" is 2 and becomes month 3.
    auto parsed = DateTime::FromParts(*year, month + 1, *day, *hour, *minute, *second, DateTimeKind::Utc);
    if (!parsed || parsed->Parts().dayOfWeek != weekday) return std::nullopt;
    return parsed;
}
