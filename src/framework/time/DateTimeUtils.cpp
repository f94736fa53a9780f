/*
 * Turns dates and times into text and back. The readers cut the text into pieces, parse each one
 * strictly and leave it to DateTime::FromParts to reject impossible dates. The DataTimeUtils part
 * has a 14-digit form of its own, written by Format and read by Parse, in which SetDate and
 * GetDate keep dates in engine::Prefs. The formatters print the fields as held, without any shift
 * between time zones.
 */
#include "framework/time/DateTimeUtils.h"

#include <fmt/format.h>

#include <charconv>
#include <vector>

#include "engine/Prefs.h"
#include "framework/StoredKeys.h"

namespace {

// The pieces are views into the text and must not outlive it. Empty pieces are kept: "5::7" gives
// "5", "" and "7", and an empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    // std::from_chars takes a minus sign but no plus, so a leading plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole piece must be used up: "12x" stops at the x and fails, as does a number too large
    // for T.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Pads but never cuts: 7 gives "07" and 123 stays "123".
std::string TwoDigits(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }

}  // namespace

std::string DateTimeUtils::FormatTime(int hours, int minutes, int seconds) {
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string DateTimeUtils::FormatHourTime(int hours, int minutes) {
    return TwoDigits(hours) + ":" + TwoDigits(minutes);
}

std::string DateTimeUtils::FormatMinuteTime(int minutes, int seconds) {
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

std::string DateTimeUtils::CheckAddZero(int number) { return TwoDigits(number); }

std::string DateTimeUtils::ConvertOnlyDateString(const DateTime& dateTime) {
    const auto p = dateTime.Parts();
    return fmt::format("{0}/{1}/{2}", p.year, CheckAddZero(p.month), CheckAddZero(p.day));
}

std::string DateTimeUtils::ConvertOnlyTimeToString(const DateTime& dateTime) {
    const auto p = dateTime.Parts();
    return fmt::format("{0}:{1}:{2}", CheckAddZero(p.hour), CheckAddZero(p.minute), CheckAddZero(p.second));
}

std::string DateTimeUtils::ConvertOnlyTimeToStringAfter(const DateTime& dateTime, int afterHours, int afterMinutes,
                                                        int afterSeconds) {
    const auto p = dateTime.Parts();
    // Each field carries at most one into the next, so the added minutes and seconds are expected
    // to be below 60. 10:59:50 plus 20 seconds gives 70 seconds, 60 minutes and 11 hours, shown as
    // 11:00:10. Hours do not wrap: 23:30:00 plus one hour shows 24:30:00.
    int seconds = p.second + afterSeconds;
    int minutes = p.minute + afterMinutes + (seconds > 59 ? 1 : 0);
    const int hours = p.hour + afterHours + (minutes > 59 ? 1 : 0);
    // Reduced only now, because the carries above are read from the unreduced sums.
    if (seconds >= 60) seconds -= 60;
    if (minutes >= 60) minutes -= 60;
    return fmt::format("{0}:{1}:{2}", CheckAddZero(hours), CheckAddZero(minutes), CheckAddZero(seconds));
}

std::optional<DateTime> DateTimeUtils::ConvertToFullDateTime(std::string_view dateStr, std::string_view timeStr) {
    const auto date = Split(dateStr, '/');
    const auto time = Split(timeStr, ':');
    // Pieces after the third are ignored.
    if (date.size() < 3 || time.size() < 3) return std::nullopt;
    const auto y = ParseNumber<int>(date[0]), mo = ParseNumber<int>(date[1]), d = ParseNumber<int>(date[2]);
    const auto h = ParseNumber<int>(time[0]), mi = ParseNumber<int>(time[1]), s = ParseNumber<int>(time[2]);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    // The text names no zone; the result is marked as UTC.
    return DateTime::FromParts(*y, *mo, *d, *h, *mi, *s, DateTimeKind::Utc);
}

std::optional<float> DateTimeUtils::ConvertTimeDuration(std::string_view time) {
    const auto parts = Split(time, ':');
    // Any other number of pieces counts as a zero duration, whereas a piece that is not a number
    // gives an empty result.
    if (parts.size() != 2 && parts.size() != 3) return 0.0f;
    std::array<double, 3> v{};
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto n = ParseNumber<double>(parts[i]);
        if (!n) return std::nullopt;
        v[i] = *n;
    }
    if (parts.size() == 3) return static_cast<float>(v[0] * 3600 + v[1] * 60 + v[2]);
    // Two pieces are hours and minutes, not minutes and seconds: "1:30" gives 5400, while
    // "0:01:30" gives 90.
    return static_cast<float>(v[0] * 3600 + v[1] * 60);
}

// Subtracts the clock fields from right to left, borrowing 60 where one goes negative; the dates
// play no part. From 10:45:50 to 12:30:20 the seconds are -30, so 30 with a borrow, the minutes
// -16, so 44 with a borrow, and the hours 1, giving 1:44:30.
std::array<int, 3> DateTimeUtils::CalculateRemainTime(const DateTime& now, const DateTime& nextTime) {
    const auto a = now.Parts(), b = nextTime.Parts();
    int seconds = b.second - a.second;
    const bool borrowMinute = seconds < 0;
    if (borrowMinute) seconds += 60;
    int minutes = b.minute - a.minute - (borrowMinute ? 1 : 0);
    const bool borrowHour = minutes < 0;
    if (borrowHour) minutes += 60;
    const int hours = b.hour - a.hour - (borrowHour ? 1 : 0);
    // A negative hour means the next time has passed today: nothing remains.
    if (hours < 0) return {0, 0, 0};
    return {hours, minutes, seconds};
}

std::array<DateTime, 2> DateTimeUtils::Next24hHourDateTimeFromNow(const DateTime& now) {
    // Tick 0 is a midnight, so the remainder of a whole day is the time of day.
    const int64_t startOfDay = now.ticks - now.ticks % engine::Clock::TicksPerDay;
    const int64_t midnight = now.Hour() >= 1 ? startOfDay + engine::Clock::TicksPerDay : startOfDay;
    return {now, DateTime{midnight, DateTimeKind::Unspecified}};
}

// Every field has a fixed width, so Parse can cut by position: 2024-03-05 07:08:09 becomes
// "20240305070809". The kind and fractions of a second are not kept.
std::string DataTimeUtils::Format(const DateTime& dateTime) {
    const auto p = dateTime.Parts();
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", p.year, p.month, p.day, p.hour, p.minute, p.second);
}

std::optional<DateTime> DataTimeUtils::Parse(std::string_view text) {
    if (text.size() != 14) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // The dereference cannot fail: the text is known to be 14 digits, and two or four digits
    // always fit an int.
    const auto num = [&](size_t at, size_t n) { return *ParseNumber<int>(text.substr(at, n)); };
    return DateTime::FromParts(num(0, 4), num(4, 2), num(6, 2), num(8, 2), num(10, 2), num(12, 2));
}

void DataTimeUtils::SetDate(std::string_view key, const DateTime& utcDate) {
    engine::Prefs::SetString(std::string(key) + stored_keys::DATE_SUFFIX, Format(utcDate));
}

std::optional<DateTime> DataTimeUtils::GetDate(std::string_view key) {
    // The key must get the same suffix as in SetDate. With nothing stored, the current device time
    // in the same form is parsed instead, so an empty result points to stored text that Parse
    // cannot read.
    return Parse(engine::Prefs::GetString(std::string(key) + stored_keys::DATE_SUFFIX, Format(DateTime::DeviceNow())));
}
