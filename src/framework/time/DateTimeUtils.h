#pragma once
// Date and time texts of the backend, the screens and the stored values.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "framework/time/DateTime.h"

class DateTimeUtils {
public:
    // "05:07:09", "123:04:05": each part at least two digits.
    static std::string FormatTime(int hours, int minutes, int seconds);
    // "05:07".
    static std::string FormatHourTime(int hours, int minutes);
    // "07:09" (minutes and seconds).
    static std::string FormatMinuteTime(int minutes, int seconds);

    // "07" for 7, "12" for 12.
    static std::string CheckAddZero(int number);
    // "2019/03/07".
    static std::string ConvertOnlyDateString(const DateTime& dateTime);
    // "HH:MM:SS" of the time of day.
    static std::string ConvertOnlyTimeToString(const DateTime& dateTime);
    // The time of day moved by the given amounts with one carry per unit; hours are not wrapped.
    static std::string ConvertOnlyTimeToStringAfter(const DateTime& dateTime, int afterHours, int afterMinutes,
                                                    int afterSeconds);
    // "yyyy/M/d" and "H:m:s" into a UTC date-time; nullopt when a part is missing, is not a
    // decimal integer, or the date does not exist.
    static std::optional<DateTime> ConvertToFullDateTime(std::string_view dateStr, std::string_view timeStr);
    // "h:m:s" or "h:m" into seconds; 0 for any other number of parts; nullopt when a part is
    // not a number.
    static std::optional<float> ConvertTimeDuration(std::string_view time);
    // Clock-face difference of the times of day, dates ignored: [hours, minutes, seconds], the
    // hours never negative.
    static std::array<int, 3> CalculateRemainTime(const DateTime& now, const DateTime& nextTime);
    // [now, the next midnight]: the start of the next day, or of the same day during hour 0.
    static std::array<DateTime, 2> Next24hHourDateTimeFromNow(const DateTime& now);
};

// The "yyyyMMddHHmmss" dates stored under key + "date".
class DataTimeUtils {
public:
    static void SetDate(std::string_view key, const DateTime& utcDate);
    // The stored date (the device's local time now when absent), of unspecified kind; nullopt
    // when the stored text is not in the form.
    static std::optional<DateTime> GetDate(std::string_view key);

    static std::string Format(const DateTime& dateTime);
    static std::optional<DateTime> Parse(std::string_view text);
};
