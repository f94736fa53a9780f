/*
 * Checks the engine's random numbers and clock, whose shared state is static and outlives a single
 * test. The random tests seed or restore the shared stream before they compare draws, because
 * drawing advances it, and they feed extreme raw values straight into the range mapping. The
 * calendar tests turn dates into ticks and back without touching the clock's source. The source
 * tests switch the clock between a fixed time and the device's time, and their fixture puts the
 * device clock back afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <set>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Random.h"

using engine::Clock;
using engine::DateTimeParts;
using engine::Random;
using engine::RandomState;
using engine::RandomStream;

// ---- Random ----

TEST(Random, SeedPinsTheSequence) {
    // Stored replays depend on these numbers: changing the generator or its seeding breaks them.
    RandomStream stream(42);
    const std::array<uint32_t, 4> expected = {0x5C5EAED8u, 0x0BFF281Bu, 0xDF439EECu, 0x60EF8FE2u};
    for (uint32_t e : expected) EXPECT_EQ(e, stream.NextUInt());

    // Reseeding the shared stream must replay the same mix of int and float draws, in the same
    // order. The floats are compared exactly because equal state has to give equal bits.
    Random::InitState(7);
    const int first = Random::Range(0, 1000);
    const float second = Random::value();
    Random::InitState(7);
    EXPECT_EQ(first, Random::Range(0, 1000));
    EXPECT_EQ(second, Random::value());

    RandomStream a(1), b(2);
    EXPECT_NE(a.NextUInt(), b.NextUInt());
}

TEST(Random, SavedStateReplaysAndOtherStreamsDoNotDisturbIt) {
    Random::InitState(123);
    Random::Range(0, 10);
    // Saved after one draw, so the replay has to resume mid-sequence and not merely from the seed.
    const RandomState saved = Random::state();
    const float x = Random::Range(-5.0f, 5.0f);
    const int y = Random::Range(0, 100);

    Random::SetState(saved);
    // These draws fall between the restore and the replay. If a separate stream shared state with
    // the static one, x and y would no longer match.
    RandomStream effects(99);
    effects.value();
    effects.insideUnitCircle();
    EXPECT_EQ(x, Random::Range(-5.0f, 5.0f));
    EXPECT_EQ(y, Random::Range(0, 100));
}

TEST(Random, AllZeroStateIsRejected) {
    RandomStream stream(5);
    const RandomState before = stream.state();
    // The capture has to exist before SetState runs, or the error it logs would be missed.
    engine::LogCapture log;
    stream.SetState(RandomState{});
    EXPECT_EQ(before, stream.state());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "all-zero"));
}

TEST(Random, IntegerRangeExcludesMax) {
    // The extreme raw draws map to the ends of the range.
    EXPECT_EQ(3, RandomStream::MapRange(0u, 3, 6));
    EXPECT_EQ(5, RandomStream::MapRange(0xFFFFFFFFu, 3, 6));
    // The span here is 2^32 - 1, which does not fit in an int, so the mapping must not compute max
    // - min in signed 32-bit arithmetic.
    EXPECT_EQ(std::numeric_limits<int>::max() - 1,
              RandomStream::MapRange(0xFFFFFFFFu, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    EXPECT_EQ(-2, RandomStream::MapRange(0xFFFFFFFFu, -5, -1));

    // An empty or reversed range gives its min.
    EXPECT_EQ(4, Random::Range(4, 4));
    EXPECT_EQ(4, Random::Range(4, 1));

    Random::InitState(1);
    // 2000 draws over four possible values: the set must end up with all of them, which shows that
    // min is reachable and max, 3, is not. The fixed seed keeps the outcome the same on every run.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-1, 3);
        ASSERT_GE(v, -1);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ((std::set<int>{-1, 0, 1, 2}), seen);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // Unlike the integer range, the unit mapping is closed: the largest raw draw gives exactly 1.
    EXPECT_EQ(0.0f, RandomStream::MapUnit(0u));
    EXPECT_EQ(1.0f, RandomStream::MapUnit(0xFFFFFFFFu));
    // Exact ends even where min + (max - min) * 1 would round away from max.
    EXPECT_EQ(-0.1f, RandomStream::MapRange(0u, -0.1f, 0.3f));
    EXPECT_EQ(0.3f, RandomStream::MapRange(0xFFFFFFFFu, -0.1f, 0.3f));

    Random::InitState(2);
    for (int i = 0; i < 2000; ++i) {
        const float v = Random::Range(2.0f, 2.5f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 2.5f);
        const engine::Vector2 p = Random::insideUnitCircle();
        // The slack covers rounding in the point and in magnitude(), which may land a hair above 1
        // for a point on the rim.
        ASSERT_LE(p.magnitude(), 1.0f + 1e-6f);
    }
}

// ---- Clock: calendar ----

TEST(Clock, CivilDatesRoundTrip) {
    // dayOfWeek counts from Sunday = 0 and dayOfYear from 1. For example, 2024-02-29 is a Thursday
    // (4) and day 31 + 29 = 60, while 2100-03-01 is also day 60, as 2100 has no leap day.
    struct Case {
        int year, month, day, hour, minute, second, ms;
        int dayOfWeek, dayOfYear;
    };
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 4, 1},
        {2024, 2, 29, 12, 34, 56, 789, 4, 60},
        {2000, 12, 31, 23, 59, 59, 999, 0, 366},
        {2100, 3, 1, 6, 0, 0, 0, 1, 60},
        {9999, 12, 31, 23, 59, 59, 999, 5, 365},
    };
    for (const Case& c : cases) {
        const auto ticks = Clock::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms);
        // Stops the test before the optional is dereferenced below.
        ASSERT_TRUE(ticks.has_value()) << c.year << "-" << c.month << "-" << c.day;
        const DateTimeParts p = Clock::ToParts(*ticks);
        EXPECT_EQ(c.year, p.year);
        EXPECT_EQ(c.month, p.month);
        EXPECT_EQ(c.day, p.day);
        EXPECT_EQ(c.hour, p.hour);
        EXPECT_EQ(c.minute, p.minute);
        EXPECT_EQ(c.second, p.second);
        EXPECT_EQ(c.ms, p.millisecond);
        EXPECT_EQ(c.dayOfWeek, p.dayOfWeek) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(c.dayOfYear, p.dayOfYear) << c.year << "-" << c.month << "-" << c.day;
    }
    // Tick 0 is midnight on 1 January of year 1; the omitted time arguments mean midnight.
    EXPECT_EQ(0, *Clock::FromParts(1, 1, 1));
    EXPECT_EQ(Clock::UnixEpochTicks, *Clock::FromParts(1970, 1, 1));
    EXPECT_EQ(Clock::TicksFromUnixSeconds(1709164800), *Clock::FromParts(2024, 2, 29));
}

TEST(Clock, EveryDayOfAFourHundredYearCycleIsContiguous) {
    int64_t ticks = *Clock::FromParts(1600, 1, 1);
    DateTimeParts previous = Clock::ToParts(ticks);
    // 146097 days is 400 * 365 + 97 leap days, which leads from 1600-01-01 to 2000-01-01. The
    // further 365 steps end on 2000-12-31, so the century leap year is walked in full as well.
    for (int64_t day = 1; day < 146097 + 366; ++day) {
        ticks += Clock::TicksPerDay;
        const DateTimeParts p = Clock::ToParts(ticks);
        ASSERT_EQ((previous.dayOfWeek + 1) % 7, p.dayOfWeek);
        if (p.day == 1) {
            // A new month may start only after the previous one has reached its full length.
            ASSERT_EQ(Clock::DaysInMonth(previous.year, previous.month), previous.day);
            ASSERT_EQ(p.month == 1 ? 1 : previous.dayOfYear + 1, p.dayOfYear);
        } else {
            ASSERT_EQ(previous.day + 1, p.day);
            ASSERT_EQ(previous.dayOfYear + 1, p.dayOfYear);
        }
        // The left side is a plain tick count and the right an optional, so an empty result also
        // counts as a mismatch.
        ASSERT_EQ(ticks, Clock::FromParts(p.year, p.month, p.day));
        previous = p;
    }
    EXPECT_EQ(2000, previous.year);
}

TEST(Clock, FromPartsRejectsDatesThatDoNotExist) {
    EXPECT_TRUE(Clock::FromParts(2000, 2, 29).has_value());
    // One field is wrong in each row. 1900 is divisible by 100 but not by 400, so it has no 29
    // February, unlike 2000 above.
    const int bad[][7] = {
        {2023, 2, 29, 0, 0, 0, 0}, {1900, 2, 29, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 4, 31, 0, 0, 0, 0},
        {2024, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0}, {2024, 1, 1, 24, 0, 0, 0},
        {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000}, {2024, 1, 1, 0, 0, 0, -1},
    };
    for (const auto& b : bad)
        EXPECT_FALSE(Clock::FromParts(b[0], b[1], b[2], b[3], b[4], b[5], b[6]).has_value())
            << b[0] << "-" << b[1] << "-" << b[2] << " " << b[3] << ":" << b[4] << ":" << b[5] << "." << b[6];
}

TEST(Clock, UnixConversionsFloorAndClamp) {
    EXPECT_EQ(Clock::UnixEpochTicks, Clock::TicksFromUnixSeconds(0));
    EXPECT_EQ(0, Clock::UnixSecondsFromTicks(Clock::UnixEpochTicks + Clock::TicksPerSecond - 1));
    // One tick before the epoch belongs to second -1. Division that truncates toward zero would
    // give 0 and merge it with the second after the epoch.
    EXPECT_EQ(-1, Clock::UnixSecondsFromTicks(Clock::UnixEpochTicks - 1));
    EXPECT_EQ(1709164800123, Clock::UnixMillisecondsFromTicks(Clock::TicksFromUnixMilliseconds(1709164800123)));
    // Seconds beyond the calendar are clamped, so multiplying them into ticks must not overflow.
    // ToParts clamps in the same way: -5 reads as year 1 and the largest int64 as year 9999.
    EXPECT_EQ(0, Clock::TicksFromUnixSeconds(std::numeric_limits<int64_t>::min()));
    EXPECT_LE(Clock::TicksFromUnixSeconds(std::numeric_limits<int64_t>::max()), Clock::MaxTicks);
    EXPECT_EQ(9999, Clock::ToParts(std::numeric_limits<int64_t>::max()).year);
    EXPECT_EQ(1, Clock::ToParts(-5).year);
}

// ---- Clock: source ----

class ClockSource : public ::testing::Test {
protected:
    // The source is static, so a fixed or shifted clock would otherwise carry over into later
    // tests in the process.
    void TearDown() override { Clock::UseSystem(); }
};

TEST_F(ClockSource, FixedClockMovesOnlyWhenAdvanced) {
    const int64_t start = *Clock::FromParts(2024, 2, 28, 23, 0, 0);
    Clock::SetFixed(start, 2 * Clock::TicksPerHour);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(start, Clock::UtcNowTicks());
    EXPECT_EQ(2 * Clock::TicksPerHour, Clock::LocalOffsetTicks());
    // 23:00 UTC on 28 February plus two hours is 01:00 on the 29th, so the offset has to carry
    // into the leap day.
    const DateTimeParts local = Clock::ToParts(Clock::LocalNowTicks());
    EXPECT_EQ(29, local.day);
    EXPECT_EQ(1, local.hour);

    Clock::Advance(1.5);
    // A second is 10,000,000 ticks, so 1.5 seconds adds 15,000,000.
    EXPECT_EQ(start + 15'000'000, Clock::UtcNowTicks());
    Clock::Advance(-86400.0);
    EXPECT_EQ(start + 15'000'000 - Clock::TicksPerDay, Clock::UtcNowTicks());
    // Far more seconds than an int64 of ticks can hold: the clock stops at MaxTicks and does not
    // wrap.
    Clock::Advance(1e300);
    EXPECT_EQ(Clock::MaxTicks, Clock::UtcNowTicks());

    engine::LogCapture log;
    // Neither NaN nor a negative start time may move the clock, so it still reads MaxTicks after
    // both calls.
    Clock::Advance(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Clock::MaxTicks, Clock::UtcNowTicks());
    Clock::SetFixed(-1);
    EXPECT_EQ(Clock::MaxTicks, Clock::UtcNowTicks());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
}

TEST_F(ClockSource, SystemClockFollowsTheDeviceAndKeepsASkew) {
    Clock::SetFixed(0);
    Clock::UseSystem();
    EXPECT_FALSE(Clock::isFixed());
    const auto unixNow = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
    // Generous bounds: the check is that the source is the device clock, not its precision.
    EXPECT_LE(std::llabs(Clock::UnixSecondsFromTicks(Clock::UtcNowTicks()) - unixNow), 60);
    EXPECT_LE(std::llabs(Clock::LocalOffsetTicks()), 14 * Clock::TicksPerHour);

    // Advance also works on the system source, where it shifts the running clock by three days.
    // UseSystem drops that shift again, which the last check confirms.
    Clock::Advance(86400.0 * 3);
    EXPECT_LE(std::llabs(Clock::UnixSecondsFromTicks(Clock::UtcNowTicks()) - unixNow - 3 * 86400), 60);
    Clock::UseSystem();
    EXPECT_LE(std::llabs(Clock::UnixSecondsFromTicks(Clock::UtcNowTicks()) - unixNow), 60);
}
