/*
 * Gives the server its current time in Unix seconds from one of three interchangeable sources: the
 * system clock, a reading kept in the store, or a function passed in. The store-backed clock must
 * have a reading before it is built, which its factory sees to. The rest converts between such
 * seconds and calendar dates in UTC, with integer arithmetic alone, so time zone and locale play
 * no part.
 */
#include "server/clock/ServerClock.h"

#include <atomic>
#include <chrono>
#include <cstdio>

#include "server/store/Store.h"

namespace server {

namespace {

class WallClock final : public ServerClock {
public:
    int64_t NowUnixSeconds() override {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
};

// Reads the store at every call, so that an admin command of another process moves a running
// server's clock at once. A module may read "now" while it holds the store's writer (inside its
// own transaction), where a blocking read would wait for ever: then the last reading answers.
class ManualClock final : public ServerClock {
public:
    // This first read is the blocking one, so the clock must be built outside a transaction on the
    // store. The store must outlive the clock, which keeps a reference.
    explicit ManualClock(Store& store) : store_(store), last_(store.ManualClockReading().value_or(0)) {}
    int64_t NowUnixSeconds() override {
        if (const auto now = store_.TryManualClockReading()) last_.store(*now);
        return last_.load();
    }

private:
    Store& store_;
    // Atomic so that threads can ask for the time at once without a lock.
    std::atomic<int64_t> last_;
};

class FunctionClock final : public ServerClock {
public:
    explicit FunctionClock(std::function<int64_t()> now) : now_(std::move(now)) {}
    int64_t NowUnixSeconds() override { return now_(); }

private:
    std::function<int64_t()> now_;
};

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end, so January and February
    // belong to the year before. For 2024-03-01: era 5, yoe 24, doy 0, doe 8766, giving 730485 +
    // 8766 - 719468 = 19783 days.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
}

// Rounds down where plain division rounds towards zero: -1 by 86400 gives -1, so a second before
// 1970 falls on the previous day at 23:59:59.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

std::unique_ptr<ServerClock> MakeWallClock() { return std::make_unique<WallClock>(); }

std::unique_ptr<ServerClock> MakeManualClock(Store& store, std::optional<int64_t> startAt) {
    // A given start replaces the stored reading; without one, a stored reading is kept across
    // restarts, and the system time is used only when there is none.
    if (startAt) {
        store.SetManualClockReading(*startAt);
    } else if (!store.ManualClockReading()) {
        store.SetManualClockReading(WallClock().NowUnixSeconds());
    }
    return std::make_unique<ManualClock>(store);
}

std::unique_ptr<ServerClock> MakeFunctionClock(std::function<int64_t()> now) {
    return std::make_unique<FunctionClock>(std::move(now));
}

std::string FormatHttpDate(int64_t unixSeconds) {
    // Starts with Thursday to match day 0. For 1709251200, days is 19783 and 19783 % 7 is 1, so
    // the text begins "Fri, 01 Mar 2024".
    static constexpr const char* kDays[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int64_t days = FloorDiv(unixSeconds, 86400);
    const int64_t secondOfDay = unixSeconds - days * 86400;
    int64_t y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    const int64_t weekday = ((days % 7) + 7) % 7;  // 1970-01-01 was a Thursday
    char text[96];
    std::snprintf(text, sizeof text, "%s, %02u %s %04lld %02lld:%02lld:%02lld GMT", kDays[weekday], d, kMonths[m - 1],
                  static_cast<long long>(y), static_cast<long long>(secondOfDay / 3600),
                  static_cast<long long>(secondOfDay / 60 % 60), static_cast<long long>(secondOfDay % 60));
    return text;
}

std::optional<int64_t> ParseTimeArgument(std::string_view text) {
    if (text.empty()) return std::nullopt;
    bool digits = true;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits) {
        if (text.size() > 12) return std::nullopt;  // past the year 33000: a typing slip
        int64_t n = 0;
        for (char c : text) n = n * 10 + (c - '0');
        return n;
    }
    unsigned y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    int used = 0;
    // sscanf needs a terminated string, which a string_view doesn't promise. The length check
    // below turns away short fields, as in 2024-3-1T0:0:0Z.
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4u-%2u-%2uT%2u:%2u:%2u%c%n", &y, &mo, &d, &h, &mi, &s, &z, &used) != 7 ||
        used != static_cast<int>(copy.size()) || copy.size() != 20 || z != 'Z') {
        return std::nullopt;
    }
    static constexpr unsigned kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes the table. February has 29 there, so other years are
    // caught by the leap test: 2100 divides by 100 but not by 400 and is refused.
    if (y < 1970 || mo < 1 || mo > 12 || d < 1 || d > kMonthDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 ||
        mi > 59 || s > 59) {
        return std::nullopt;
    }
    return DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

}  // namespace server
