/*
 * Checks the time texts and the clocks that show them, on three kinds of time. The text cases call
 * the formatting and parsing functions directly. The web clock cases first sync AsynDateTime from
 * a loopback server, then move the device clock along with the frames through StepLive or without
 * any through Background, and compare the texts their listener collected. The remaining cases need
 * no server and note the frame of most calls, since they check when a clock ticks: CountDownClock
 * follows scaled game time there, CountDownNumber real time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TimeTestSupport.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/CountDownClock.h"
#include "framework/time/CountDownNumber.h"
#include "framework/time/CountUpClock.h"
#include "framework/time/DateTimeUtils.h"

namespace {

// FromParts is dereferenced unchecked, here and in At, so the parts given must form a real date.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}
// A time on the fixture's day, for functions that look only at the clock face.
DateTime At(int h, int mi, int s) { return *DateTime::FromParts(2026, 1, 15, h, mi, s); }

// --- Texts ----------------------------------------------------------------------------------

TEST(ClockTextTest, Formatting) {
    struct Case {
        std::string got, want;
    };
    // The last sums are plain clock arithmetic: 10:59:50 plus 1:00:15 carries over to 12:00:05,
    // while 23:30 plus 2:10 gives 25:40, because the hours do not wrap at 24.
    const Case cases[] = {
        {CountDownClock::FormatTime(5, 7, 9), "05:07:09"},
        {CountDownClock::FormatTime(10, 0, 0), "10:00:00"},
        {CountUpClock::FormatTime(123, 4, 5), "123:04:05"},
        {CountDownClock::FormatHourTime(5, 7), "05:07"},
        {CountDownClock::FormatTime(7, 9), "07:09"},
        {DateTimeUtils::CheckAddZero(7), "07"},
        {DateTimeUtils::CheckAddZero(12), "12"},
        {DateTimeUtils::ConvertOnlyDateString(At(0, 0, 0)), "2026/01/15"},
        {DateTimeUtils::ConvertOnlyTimeToString(At(9, 5, 3)), "09:05:03"},
        {DateTimeUtils::ConvertOnlyTimeToStringAfter(At(10, 59, 50), 1, 0, 15), "12:00:05"},
        {DateTimeUtils::ConvertOnlyTimeToStringAfter(At(23, 30, 0), 2, 10, 0), "25:40:00"},
        {DataTimeUtils::Format(Utc(2019, 3, 7, 8, 9, 10)), "20190307080910"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ClockTextTest, RemainingTimeOnTheClockFace) {
    using R = std::array<int, 3>;
    // Borrows twice: 20 - 40 seconds takes a minute and leaves 40, then 9 - 50 minutes takes an
    // hour and leaves 19, so 1 hour remains.
    EXPECT_EQ(DateTimeUtils::CalculateRemainTime(At(10, 50, 40), At(12, 10, 20)), (R{1, 19, 40}));
    EXPECT_EQ(DateTimeUtils::CalculateRemainTime(At(12, 0, 0), At(11, 0, 0)), (R{0, 0, 0}));
    EXPECT_EQ(DateTimeUtils::CalculateRemainTime(At(12, 30, 0), At(11, 0, 0)), (R{0, 0, 0})) << "passed: nothing left";
    EXPECT_EQ(DateTimeUtils::CalculateRemainTime(At(11, 0, 0), At(11, 0, 0)), (R{0, 0, 0}));
}

TEST(ClockTextTest, NextMidnight) {
    const auto late = DateTimeUtils::Next24hHourDateTimeFromNow(Utc(2019, 12, 31, 15, 0, 0));
    // The first entry is the time passed in, the second the midnight worked out from it.
    EXPECT_EQ(late[0], Utc(2019, 12, 31, 15, 0, 0));
    // The day after 31 December carries over into the next month and year.
    EXPECT_EQ(late[1], Utc(2020, 1, 1, 0, 0, 0));
    // Equality compares the time and not the kind, as the line above matched a Utc value, so the
    // kind needs a check of its own.
    EXPECT_EQ(late[1].kind, DateTimeKind::Unspecified);
    EXPECT_EQ(DateTimeUtils::Next24hHourDateTimeFromNow(Utc(2019, 12, 31, 0, 30, 0))[1], Utc(2019, 12, 31, 0, 0, 0));
    // 2024 is a leap year, so 28 February is followed by the 29th.
    EXPECT_EQ(DateTimeUtils::Next24hHourDateTimeFromNow(Utc(2024, 2, 28, 1, 0, 0))[1], Utc(2024, 2, 29, 0, 0, 0));
}

TEST(ClockTextTest, ParsingRejectsWhatIsNotANumberOrADate) {
    // Read as hours and minutes, not minutes and seconds: 3600 + 1800 = 5400 seconds.
    EXPECT_EQ(DateTimeUtils::ConvertTimeDuration("1:30"), 5400.0f);
    EXPECT_EQ(DateTimeUtils::ConvertTimeDuration("1:30:15"), 5415.0f);
    // A wrong number of parts gives a result that holds 0, whereas a part that is no number, or is
    // empty, gives no result at all. Callers can tell the two apart.
    EXPECT_EQ(DateTimeUtils::ConvertTimeDuration("90"), 0.0f);
    EXPECT_EQ(DateTimeUtils::ConvertTimeDuration("1:2:3:4"), 0.0f);
    EXPECT_FALSE(DateTimeUtils::ConvertTimeDuration("1:x"));
    EXPECT_FALSE(DateTimeUtils::ConvertTimeDuration("1::3"));

    const auto full = DateTimeUtils::ConvertToFullDateTime("2019/3/7", "8:09:10");
    ASSERT_TRUE(full);
    EXPECT_EQ(*full, Utc(2019, 3, 7, 8, 9, 10));
    EXPECT_EQ(full->kind, DateTimeKind::Utc);
    EXPECT_FALSE(DateTimeUtils::ConvertToFullDateTime("2019/3", "8:09:10"));
    // All parts are numbers here, but 30 February does not exist, so the date itself is checked
    // too.
    EXPECT_FALSE(DateTimeUtils::ConvertToFullDateTime("2019/2/30", "8:09:10"));
    EXPECT_FALSE(DateTimeUtils::ConvertToFullDateTime("2019/3/7", "8:x:10"));
}

TEST(StoredDateTest, RoundTripAndBadText) {
    // A plain TEST has no fixture to prepare the engine, and this case needs the store and the
    // device clock.
    testsupport::ResetEngine();
    DataTimeUtils::SetDate("chest", Utc(2019, 3, 7, 8, 9, 10));
    // The key is the given name with "date" added, which is why the loop below writes "baddate"
    // and reads "bad".
    EXPECT_EQ(engine::Prefs::GetString("chestdate"), "20190307080910");
    EXPECT_EQ(DataTimeUtils::GetDate("chest"), *DateTime::FromParts(2019, 3, 7, 8, 9, 10));
    EXPECT_EQ(DataTimeUtils::GetDate("absent"), timetest::FixtureUtc()) << "the device's local time now";
    // In turn: one digit short, with separators, month 13, and the right length but ending in a
    // letter. None of them may pass for "now", which is the answer for a missing key.
    for (const char* bad : {"2019030708091", "2019-03-07 08:09", "20191307080910", "2019030708091x"}) {
        engine::Prefs::SetString("baddate", bad);
        EXPECT_FALSE(DataTimeUtils::GetDate("bad")) << bad;
    }
}

// --- Clocks on the web clock ----------------------------------------------------------------

class WebClockCountTest : public timetest::NetTest {
protected:
    void SetUp() override {
        timetest::NetTest::SetUp();
        // An hour behind the device clock, so web time and device time cannot be mistaken for each
        // other.
        ServeDate("Thu, 15 Jan 2026 09:00:00 GMT");
        AsynDateTime::Instance()->AsynInternetTime(nullptr);
        FinishRequests();
        // The clocks below do not tick before the sync, so a failed one ends the case here instead
        // of showing up as missing texts.
        ASSERT_TRUE(AsynDateTime::Instance()->syncTimeSuccess);
    }
    // The app goes to the background: no frames, the clocks of the device run on.
    void Background(double seconds) { engine::Clock::Advance(seconds); }

    std::vector<std::string> texts;
    int timeOuts = 0;
    // Both listeners write to the members above through this, so the fixture must outlive any
    // clock that holds them.
    TimeTickEvent onTick = [this](const std::string& t) { texts.push_back(t); };
    TimeOutEvent onTimeOut = [this] { ++timeOuts; };
};

TEST_F(WebClockCountTest, DaysAreDroppedFromTheText) {
    CountDownClock* clock = CountDownClock::CreateClockInstance(false);
    EXPECT_EQ(clock->gameObject()->name(), "[CountDownClock]");
    // After one second 26:03:04 is left, which is one day and 02:03:04; the text shows only the
    // second part.
    clock->StartCountDown(AsynDateTime::Now() + TimeSpan::FromHMS(26, 3, 5), onTick, onTimeOut);
    StepLive(1.0f);
    ASSERT_EQ(texts, std::vector<std::string>{"02:03:04"});
    EXPECT_EQ(clock->text(), "02:03:04");
}

TEST_F(WebClockCountTest, CountsDownToTheEndAndAcrossABackgroundStay) {
    CountDownClock* clock = CountDownClock::CreateClockInstance(false);
    clock->StartCountDown(AsynDateTime::Now() + TimeSpan::FromWholeSeconds(10), onTick, onTimeOut);
    StepLive(3.0f);
    EXPECT_EQ(texts, (std::vector<std::string>{"00:00:09", "00:00:08", "00:00:07"}));

    Background(4.0);
    StepLive(1.0f);
    // Seven seconds were left, four went by in the background and one in the step: the text comes
    // from the end time, not from counting ticks.
    EXPECT_EQ(texts.back(), "00:00:02") << "the first tick back shows the true remaining time";

    Background(60.0);
    texts.clear();
    StepLive(1.0f);
    EXPECT_TRUE(texts.empty()) << "the end passed while away: no text";
    EXPECT_EQ(timeOuts, 1);
    EXPECT_FALSE(clock->isArmed());
    StepLive(3.0f);
    EXPECT_EQ(timeOuts, 1) << "ends once";
}

TEST_F(WebClockCountTest, ATickOnTheEndShowsZeroThenEnds) {
    CountDownClock* clock = CountDownClock::CreateClockInstance(false);
    clock->StartCountDown(AsynDateTime::Now() + TimeSpan::FromWholeSeconds(2), onTick, onTimeOut);
    StepLive(2.0f);
    // The second tick falls exactly on the end and still gives a text; only a tick beyond the end
    // skips it.
    EXPECT_EQ(texts, (std::vector<std::string>{"00:00:01", "00:00:00"}));
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(WebClockCountTest, WithoutAnEndListenerItRunsOnSilently) {
    CountDownClock* clock = CountDownClock::CreateClockInstance(false);
    // The end already lies a second back. With no one to tell, the clock stays armed and gives no
    // texts.
    clock->StartCountDown(AsynDateTime::Now() - TimeSpan::FromWholeSeconds(1), onTick, nullptr);
    StepLive(3.0f);
    EXPECT_TRUE(texts.empty());
    EXPECT_TRUE(clock->isArmed());
}

TEST_F(WebClockCountTest, StoppedOrDestroyedClocksHearNothing) {
    CountDownClock* stopped = CountDownClock::CreateClockInstance(false);
    stopped->StartCountDown(AsynDateTime::Now() + TimeSpan::FromWholeSeconds(30), onTick, onTimeOut);
    stopped->StopCount();
    CountUpClock* doomed = CountUpClock::CreateClockInstance(false);
    doomed->StartCountUp(onTick);
    // The clock is destroyed while still counting, so its tick must not reach the listener
    // afterwards.
    engine::Destroy(doomed->gameObject());
    StepLive(2.0f);
    EXPECT_TRUE(texts.empty());
}

TEST_F(WebClockCountTest, CountUpCountsTicksSoItFallsBehindAfterABackgroundStay) {
    CountUpClock* clock = CountUpClock::CreateClockInstance(true);
    EXPECT_EQ(clock->gameObject()->name(), "[CountUpClock]");
    clock->StartCountUp(onTick);
    StepLive(2.0f);
    Background(600.0);
    StepLive(1.0f);
    // Each tick adds one second, so the 600 seconds away are lost: the third tick shows 3, not
    // 603.
    EXPECT_EQ(texts, (std::vector<std::string>{"00:00:01", "00:00:02", "00:00:03"}));
}

TEST_F(WebClockCountTest, ClocksDoNotTickBeforeTheWebClockSyncs) {
    // Throws away the sync done in SetUp. The device clock is then set anew and the server told to
    // drop the connection, so the next sync fails.
    engine::World::Reset();
    engine::Clock::SetFixed(timetest::FixtureUtc().ticks, 0);
    ServeDropped();
    CountDownClock* down = CountDownClock::CreateClockInstance(false);
    down->StartCountDown(AsynDateTime::Now() + TimeSpan::FromWholeSeconds(5), onTick, onTimeOut);
    CountUpClock* up = CountUpClock::CreateClockInstance(false);
    up->StartCountUp(onTick);
    StepFrames(1);
    // Waits until the request has failed, so the silence below comes from the missing sync and not
    // from an answer still on its way.
    FinishRequests();
    StepLive(3.0f);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(timeOuts, 0);
}

// --- Clocks on game time and real time ------------------------------------------------------

class LocalCountTest : public testsupport::EngineTest {
protected:
    std::vector<std::pair<int, std::string>> texts;  // frame, text
    int timeOutFrame = -1;
};

TEST_F(LocalCountTest, LocalCountDownRunsOnGameTimeAndStopsAtZero) {
    CountDownClock* clock = CountDownClock::CreateClockInstance(false);
    const int start = engine::Time::frameCount();
    // The variant that takes hours, minutes and seconds counts by itself, with no end time and no
    // web clock. It gives the starting text within the call.
    clock->StartCountdown(
        0, 0, 3, [&](const std::string& t) { texts.emplace_back(engine::Time::frameCount(), t); },
        [&] { timeOutFrame = engine::Time::frameCount(); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], std::make_pair(start, std::string("00:00:03"))) << "at once";

    StepFrames(1);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], std::make_pair(start + 1, std::string("00:00:02"))) << "at the end of that frame";

    engine::Time::SetTimeScale(0.0f);  // the pause menu: game time stands still
    StepSeconds(5.0f);
    EXPECT_EQ(texts.size(), 2u);
    engine::Time::SetTimeScale(1.0f);
    const int resumed = engine::Time::frameCount();
    // 150 frames, enough for the ticks 60 and 120 frames after resuming. The zero text and the end
    // come in the same frame.
    StepSeconds(2.5f);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[2], std::make_pair(resumed + 60, std::string("00:00:01")));
    EXPECT_EQ(texts[3], std::make_pair(resumed + 120, std::string("00:00:00")));
    EXPECT_EQ(timeOutFrame, resumed + 120);
    EXPECT_FALSE(clock->isArmed());
}

TEST_F(LocalCountTest, RestartWhileArmedDecrementsAtOnce) {
    CountDownClock* clock = CountDownClock::CreateClockInstance(false);
    auto onTick = [&](const std::string& t) { texts.emplace_back(engine::Time::frameCount(), t); };
    clock->StartCountdown(0, 1, 0, onTick, nullptr);
    StepFrames(2);
    texts.clear();
    // The clock is still armed from the first count, so this call shows the new start and takes
    // off its first second right away; a fresh clock shows only the start.
    clock->StartCountdown(1, 0, 0, onTick, nullptr);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].second, "01:00:00");
    EXPECT_EQ(texts[1].second, "00:59:59");
}

TEST_F(LocalCountTest, NumberCountDownFollowsRealTimeOncePerInterval) {
    CountDownNumber* number = CountDownNumber::CreateClockInstance(false);
    EXPECT_EQ(number->gameObject()->name(), "[CountDownNumber]");
    std::vector<std::pair<int, int>> calls;  // frame, value
    number->StartCount(1.0f, 3, [&](int v) { calls.emplace_back(engine::Time::frameCount(), v); });
    EXPECT_TRUE(number->IsCounting());
    // Set before the first frame, so the whole count runs with game time standing still.
    engine::Time::SetTimeScale(0.0f);  // real time runs on regardless
    const int start = engine::Time::frameCount();
    StepSeconds(5.0f);
    // A count from 3 makes four calls, as zero is reported too. They lie 60 frames apart, one
    // second each, and the first comes on the next frame instead of within StartCount.
    const std::vector<std::pair<int, int>> want{{start + 1, 3}, {start + 61, 2}, {start + 121, 1}, {start + 181, 0}};
    EXPECT_EQ(calls, want);
    EXPECT_FALSE(number->IsCounting());
}

TEST_F(LocalCountTest, NumberCountDownPausesAndResumesFromTheCurrentNumber) {
    CountDownNumber* number = CountDownNumber::CreateClockInstance(false);
    std::vector<int> values;
    number->StartCount(0.5f, 5, [&](int v) { values.push_back(v); });
    // 0.6 seconds cover the first call and one interval of half a second, so 5 and 4 have been
    // given when the pause begins.
    StepSeconds(0.6f);
    number->PauseCount();
    StepSeconds(3.0f);
    EXPECT_EQ(values, (std::vector<int>{5, 4}));
    number->ResumeCount();
    StepFrames(1);
    // Six intervals passed during the pause, yet the count goes on from where it stood.
    EXPECT_EQ(values, (std::vector<int>{5, 4, 3})) << "one call, no catching up";
}

}  // namespace
