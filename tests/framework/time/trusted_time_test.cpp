/*
 * Checks how device time, the web's Date header and the unbiased clock combine into a time the
 * game can trust. The stamp tests cover the packed text kept in Prefs, the header tests the strict
 * parser, and the last two groups the two clients, TimeFromToGoogle and AsynDateTime. The client
 * tests script an answer first, then create or ask the client, let the request finish and read the
 * time. The expected values rest on a device clock fixed at 10:00 UTC and a web answer of 09:00,
 * so a result taken from the wrong clock is an hour or more off.
 */
#include <gtest/gtest.h>

#include "TimeTestSupport.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "framework/time/UnbiasedTime.h"
#include "framework/time/WebServiceConfig.h"

using timetest::FixtureUtc;

namespace {

constexpr int64_t kHour = engine::Clock::TicksPerHour;
constexpr int64_t kSecond = engine::Clock::TicksPerSecond;

// The result is dereferenced unchecked, so pass only dates and times that exist.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

// --- Stored timestamps ----------------------------------------------------------------------

class TimeStampTest : public testsupport::EngineTest {};

TEST_F(TimeStampTest, PackedFormMatchesTheStoredFormOfOtherClients) {
    // The decimal forms another client of the same backend writes for these dates.
    EXPECT_EQ(TimeFromToGoogle::ToTimeStamp(Utc(2019, 3, 7, 0, 0, 0)), "5248561154427387904");
    EXPECT_EQ(TimeFromToGoogle::ToTimeStamp(*DateTime::FromParts(2019, 3, 7)), "636875136000000000");
    // A local stamp depends on the zone, so the offset is fixed before the date is packed.
    engine::Clock::SetFixed(FixtureUtc().ticks, 7 * kHour);
    // A local time is stored as UTC ticks with the top bit set. Seven hours are 252000000000
    // ticks, which leaves 636874884000000000, and with bit 63 set that reads as a negative signed
    // number.
    EXPECT_EQ(TimeFromToGoogle::ToTimeStamp(*DateTime::FromParts(2019, 3, 7, 0, 0, 0, DateTimeKind::Local)),
              "-8586497152854775808");
}

TEST_F(TimeStampTest, RoundTripKeepsTimeAndKind) {
    engine::Clock::SetFixed(FixtureUtc().ticks, 7 * kHour);
    // Covers UTC, local and unspecified kinds and the largest tick count. The local 17:30:05 is
    // packed as 10:30:05 UTC and has to come back as 17:30:05 local.
    const DateTime cases[] = {
        Utc(2026, 1, 15, 10, 0, 0),
        *DateTime::FromParts(2026, 1, 15, 17, 30, 5, DateTimeKind::Local),
        *DateTime::FromParts(1999, 12, 31, 23, 59, 59),
        DateTime{engine::Clock::MaxTicks, DateTimeKind::Utc},
    };
    for (const DateTime& t : cases) {
        TimeFromToGoogle::WriteTimeStamp("stamp", t);
        // The default is an empty DateTime, so a read that fell back to it could not match any of
        // the cases.
        const DateTime back = TimeFromToGoogle::ReadTimeStamp("stamp", DateTime{});
        EXPECT_EQ(back.ticks, t.ticks) << t.ToString();
        EXPECT_EQ(back.kind, t.kind) << t.ToString();
    }
}

TEST_F(TimeStampTest, AbsentZeroAndUnreadableTextGiveTheDefault) {
    const DateTime fallback = Utc(2020, 2, 2, 2, 2, 2);
    EXPECT_EQ(TimeFromToGoogle::ReadTimeStamp("absent", fallback), fallback);
    // "0" counts as never stored. The others are not whole numbers, have stray characters, or do
    // not fit: the twenty nines exceed 64 bits, and 4611686018427387903 is 62 one-bits of ticks,
    // later than the last possible date.
    const char* unreadable[] = {"0", "", "abc", "12x", " 12", "99999999999999999999", "4611686018427387903"};
    for (const char* text : unreadable) {
        engine::Prefs::SetString("stamp", text);
        EXPECT_EQ(TimeFromToGoogle::ReadTimeStamp("stamp", fallback), fallback) << '"' << text << '"';
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unreadable")) << "a bad stored value is reported";
    // The loop's last text is still there, which shows that falling back does not overwrite the
    // stored value.
    EXPECT_EQ(engine::Prefs::GetString("stamp"), "4611686018427387903") << "and left as it was";
}

// --- The date header ------------------------------------------------------------------------

TEST(HttpDateTest, ReadsOnlyTheExactForm) {
    EXPECT_EQ(ParseHttpDate("Thu, 15 Jan 2026 09:00:00 GMT"), Utc(2026, 1, 15, 9, 0, 0));
    EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT")->kind, DateTimeKind::Utc);
    const char* rejected[] = {
        "",
        "garbage",
        "Fri, 15 Jan 2026 09:00:00 GMT",   // wrong weekday for the date
        "Thu, 15 Jan 2026 09:00:00 UTC",   // not the literal GMT
        "Thu, 5 Jan 2026 09:00:00 GMT",    // one-digit day
        "Thu, 15 jan 2026 09:00:00 GMT",   // month case
        "Thu, 30 Feb 2026 09:00:00 GMT",   // no such day
        "Thu, 15 Jan 2026 24:00:00 GMT",   // no such hour
        "Thu, 15 Jan 2026 09:00:00 GMT ",  // trailing text
        "Thursday, 15-Jan-26 09:00:00 GMT",
    };
    for (const char* text : rejected) EXPECT_FALSE(ParseHttpDate(text)) << '"' << text << '"';
}

TEST(UnbiasedAgreementTest, SixtySecondsIsTheLimit) {
    const DateTime web = Utc(2026, 1, 15, 10, 0, 0);
    EXPECT_TRUE(TimeFromToGoogle::isUsingUbbiasedTime(web, web + TimeSpan{60 * kSecond}));
    EXPECT_TRUE(TimeFromToGoogle::isUsingUbbiasedTime(web, web - TimeSpan{60 * kSecond}));
    // The limit is inclusive in both directions. 10'000 ticks are one millisecond, so 60.001
    // seconds is already too far apart.
    EXPECT_FALSE(TimeFromToGoogle::isUsingUbbiasedTime(web, web + TimeSpan{60 * kSecond + 10'000}));
}

// --- TimeFromToGoogle -----------------------------------------------------------------------

class TrustedTimeTest : public timetest::NetTest {
protected:
    void SetUp() override {
        timetest::NetTest::SetUp();
        // Device clock: 10:00 UTC, seven hours ahead locally; the web says 09:00 (the player moved
        // the device clock an hour ahead).
        engine::Clock::SetFixed(FixtureUtc().ticks, 7 * kHour);
    }
    // The answer is scripted before Instance(), because creating the object is what leads to the
    // request. Success is not checked here; a test that depends on it asserts hasTimeGoogle
    // itself.
    TimeFromToGoogle* SyncedInstance(const std::string& date = "Thu, 15 Jan 2026 09:00:00 GMT") {
        ServeDate(date);
        TimeFromToGoogle* t = TimeFromToGoogle::Instance();
        FinishRequests();
        return t;
    }
};

TEST_F(TrustedTimeTest, WithoutAnAnswerFollowsTheDeviceClock) {
    ServeDropped();
    TimeFromToGoogle* t = TimeFromToGoogle::Instance();
    FinishRequests();
    EXPECT_FALSE(t->hasTimeGoogle);
    EXPECT_EQ(t->Now(), DateTime::DeviceNow());
    EXPECT_EQ(t->Now().kind, DateTimeKind::Local);
    EXPECT_EQ(t->TimeGoogle(), DateTime::DeviceUtcNow());
    EXPECT_EQ(t->UtcNow(), DateTime::DeviceUtcNow());
    // The stored difference belongs to a successful sync, so a dropped request must not leave one
    // behind.
    EXPECT_FALSE(engine::Prefs::HasKey("DefferTimeGoogleVsUnbiasedTime"));
}

TEST_F(TrustedTimeTest, UnreadableOrMissingDateIsNeverTrusted) {
    // The first header names a valid moment but ends in +0000 instead of GMT. The empty one is
    // treated as a missing header, which is why it is the one case without a warning.
    const char* headers[] = {"Thu, 15 Jan 2026 09:00:00 +0000", "yesterday", ""};
    for (const char* header : headers) {
        server.Respond("/", testsupport::ScriptedResponse::Reply(200).WithHeader("Date", header));
        WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
        // Cleared on each round, or the warning for an earlier header would satisfy the check for
        // the next one.
        log.Clear();
        TimeFromToGoogle* t = TimeFromToGoogle::Instance();
        FinishRequests();
        EXPECT_FALSE(t->hasTimeGoogle) << header;
        EXPECT_EQ(t->TimeGoogle(), DateTime::DeviceUtcNow()) << header;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "date header"), std::string(header) != "") << header;
        // The old instance has to be gone before the next round, so that Instance() builds a new
        // one which asks again and meets the next header.
        engine::DestroyImmediate(t->gameObject());
        StepFrames(1);
    }
}

TEST_F(TrustedTimeTest, SyncedTimeRunsOnRealTimeNotOnTheDeviceClockOrTimeScale) {
    TimeFromToGoogle* t = SyncedInstance();
    ASSERT_TRUE(t->hasTimeGoogle);
    const DateTime web = Utc(2026, 1, 15, 9, 0, 0);
    EXPECT_EQ(t->TimeGoogle(), web) << "the frame that read the answer counts from it";
    // Both sides are minus seven hours: Now() is the web time moved into the device's zone, 16:00
    // local for 09:00 UTC.
    EXPECT_EQ(t->TimeGoogle() - t->Now(), DateTime::DeviceUtcNow() - DateTime::DeviceNow());
    EXPECT_EQ(t->UtcNow(), t->TimeGoogle());

    StepSeconds(30.0f);
    EXPECT_NEAR((t->TimeGoogle() - web).TotalSeconds(), 30.0, 1e-3);

    engine::Clock::Advance(86'400.0);  // the player moves the device clock a day on
    EXPECT_NEAR((t->TimeGoogle() - web).TotalSeconds(), 30.0, 1e-3);

    // A pause menu or slow motion does not stop the trusted clock.
    engine::Time::SetTimeScale(0.0f);
    StepSeconds(10.0f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR((t->TimeGoogle() - web).TotalSeconds(), 40.0, 1e-3);

    // Unbiased local time minus web UTC: the clock's hour ahead, the seven-hour zone and the day.
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("DefferTimeGoogleVsUnbiasedTime"), 3600.0f + 7 * 3600.0f);
    EXPECT_FALSE(t->isUsingUnbiasedTime) << "the device clock is an hour off the web";
}

TEST_F(TrustedTimeTest, ResyncInALaterSceneDoesNotAddThePlayTimeAgain) {
    SyncedInstance();
    // Ten minutes pass in frames and on the device clock alike, so 09:00 has become 09:10 when the
    // scene ends. That is also what the server says next.
    StepSeconds(600.0f);
    engine::Clock::Advance(600.0);
    engine::DestroyImmediate(TimeFromToGoogle::Instance()->gameObject());
    StepFrames(1);

    // The next scene's instance: until its own answer the last web time carries on.
    ServeDate("Thu, 15 Jan 2026 09:10:00 GMT");
    TimeFromToGoogle* next = TimeFromToGoogle::Instance();
    EXPECT_FALSE(next->hasTimeGoogle);
    // The new instance has no answer yet, but the last web time outlives the destroyed object. The
    // 1/60 second is the single frame stepped after the destruction.
    EXPECT_NEAR((next->TimeGoogle() - Utc(2026, 1, 15, 9, 10, 0)).TotalSeconds(), 1.0 / 60, 1e-3);
    FinishRequests();
    ASSERT_TRUE(next->hasTimeGoogle);
    // Compared exactly: adding the ten minutes of play to the fresh answer would give 09:20.
    EXPECT_EQ(next->TimeGoogle(), Utc(2026, 1, 15, 9, 10, 0)) << "the web time, not web time plus play time";
}

TEST_F(TrustedTimeTest, FailedResyncKeepsTheEarlierWebTime) {
    SyncedInstance();
    StepSeconds(5.0f);
    engine::DestroyImmediate(TimeFromToGoogle::Instance()->gameObject());
    StepFrames(1);
    ServeDropped();
    TimeFromToGoogle* next = TimeFromToGoogle::Instance();
    FinishRequests();
    EXPECT_FALSE(next->hasTimeGoogle);
    // Five seconds of play, one frame after the destruction and one more while the dropped request
    // is waited for.
    EXPECT_NEAR((next->TimeGoogle() - Utc(2026, 1, 15, 9, 0, 0)).TotalSeconds(), 5.0 + 2.0 / 60, 1e-3);
}

TEST_F(TrustedTimeTest, PauseGapAddsWholeSecondsMeasuredOnTheUnbiasedClock) {
    struct Case {
        double unbiasedAway;  // what really passed
        double deviceAway;    // what the device clock shows (the player may move it meanwhile)
        int64_t addedSeconds;
    };
    // The added time follows the first column, cut to whole seconds: 0.6 adds nothing and 90.9
    // adds 90. The last two cases move the device clock a day ahead or an hour back without
    // changing the result.
    const Case cases[] = {{0.6, 0.6, 0}, {90.9, 90.9, 90}, {90.9, 86'400.0, 90}, {5.0, -3'600.0, 5}};
    int64_t unbiased = 0;
    for (const Case& c : cases) {
        engine::World::Reset();
        engine::Clock::SetFixed(FixtureUtc().ticks, 7 * kHour);
        unbiased = FixtureUtc().ticks;
        // The source holds a reference to the counter, which is therefore declared outside the
        // loop. It is set after the reset and before the sync, so the sync already reads from it.
        UnbiasedTime::SetSource([&unbiased] { return unbiased; });
        TimeFromToGoogle* t = SyncedInstance();
        const DateTime before = t->TimeGoogle();

        t->OnApplicationPause(true);
        EXPECT_EQ(TimeFromToGoogle::ReadTimeStamp("SessionEnd", DateTime{}), DateTime::DeviceNow());
        unbiased += static_cast<int64_t>(c.unbiasedAway * kSecond);
        engine::Clock::Advance(c.deviceAway);
        t->OnApplicationPause(false);

        // No frame is stepped between the two readings, so the whole difference comes from the
        // resume and can be compared to the tick.
        EXPECT_EQ((t->TimeGoogle() - before).ticks, c.addedSeconds * kSecond) << c.unbiasedAway << " s away";
        t->OnApplicationPause(false);
        // The first resume uses up the recorded pause, so a repeated call finds no gap to add.
        EXPECT_EQ((t->TimeGoogle() - before).ticks, c.addedSeconds * kSecond) << "a second resume adds nothing";
    }
}

TEST_F(TrustedTimeTest, PauseWithoutWebTimeStoresNothing) {
    ServeDropped();
    TimeFromToGoogle* t = TimeFromToGoogle::Instance();
    FinishRequests();
    t->OnApplicationPause(true);
    engine::Clock::Advance(100.0);
    t->OnApplicationPause(false);
    EXPECT_FALSE(engine::Prefs::HasKey("SessionEnd"));
    // The reading has moved by the 100 seconds because it is the device clock itself, not because
    // a gap was added.
    EXPECT_EQ(t->TimeGoogle(), DateTime::DeviceUtcNow());
}

// --- AsynDateTime ---------------------------------------------------------------------------

class WebClockTest : public timetest::NetTest {};

TEST_F(WebClockTest, TicksOnlyAfterSyncAtMostOncePerFrameAndASecondApart) {
    ServeDate("Thu, 15 Jan 2026 09:00:00 GMT");
    // Set before the clock exists, because its first frame would otherwise start an attempt by
    // itself.
    NetworkReachability::SetReachable(false);
    AsynDateTime* clock = AsynDateTime::Instance();
    EXPECT_EQ(clock->gameObject()->name(), "[AsynDateTime]");
    std::vector<std::pair<int, DateTime>> ticks;
    clock->AddOnTick([&](const DateTime& now) { ticks.emplace_back(engine::Time::frameCount(), now); });
    StepLive(2.0f);
    EXPECT_TRUE(ticks.empty()) << "no sync, no tick";
    EXPECT_FALSE(clock->isRequesting) << "no attempt while unreachable";

    NetworkReachability::SetReachable(true);
    int callbacks = 0;
    clock->AsynInternetTime([&] { ++callbacks; });
    // The callback of an ignored call is dropped, not queued, so the counter ends at 1 and not at
    // 2.
    clock->AsynInternetTime([&] { ++callbacks; });  // under way: ignored
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 1u);
    FinishRequests();
    ASSERT_TRUE(clock->syncTimeSuccess);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(clock->now, Utc(2026, 1, 15, 9, 0, 0));

    const int syncFrame = engine::Time::frameCount();
    // 3.05 seconds are 183 frames. The ticks fall 60, 120 and 180 frames after the sync, and the
    // fourth would need frame 240.
    StepLive(3.05f);
    ASSERT_EQ(ticks.size(), 3u);
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].first, syncFrame + 60 * static_cast<int>(i + 1));
        EXPECT_EQ(ticks[i].second, Utc(2026, 1, 15, 9, 0, 1 + static_cast<int>(i)));
    }
    EXPECT_EQ(AsynDateTime::Now().kind, DateTimeKind::Utc);

    // A call on a synced clock neither sends a request nor runs its callback, so a caller must not
    // wait for that callback.
    clock->AsynInternetTime([&] { ++callbacks; });  // synced: nothing more
    StepFrames(5);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(server.requestCount(), 1u);
}

TEST_F(WebClockTest, FailedAttemptFallsBackToDeviceUtcAndRetriesAfterAPause) {
    engine::Clock::SetFixed(FixtureUtc().ticks, 7 * kHour);
    ServeDropped();
    AsynDateTime* clock = AsynDateTime::Instance();
    StepFrames(1);  // the first frame starts an attempt by itself
    FinishRequests();
    EXPECT_TRUE(log.Contains("Get date time error. "));
    EXPECT_FALSE(clock->syncTimeSuccess);
    EXPECT_FALSE(clock->isRequesting);
    EXPECT_EQ(clock->now, DateTime::DeviceUtcNow()) << "UTC, like a synced reading";
    EXPECT_EQ(AsynDateTime::Now(), DateTime::DeviceUtcNow());

    // Stops half a second short of the retry. The one-second step below then crosses it, by which
    // time the server answers properly.
    StepSeconds(static_cast<float>(AsynDateTime::kRetryDelaySeconds) - 0.5f);
    EXPECT_FALSE(clock->isRequesting) << "no retry straight away";
    ServeDate("Thu, 15 Jan 2026 09:00:00 GMT");
    StepSeconds(1.0f);
    // Either state proves the retry, since the answer may or may not have arrived within these
    // frames.
    EXPECT_TRUE(clock->isRequesting || clock->syncTimeSuccess) << "retried after the pause";
    FinishRequests();
    EXPECT_TRUE(clock->syncTimeSuccess);
    EXPECT_EQ(AsynDateTime::Now(), Utc(2026, 1, 15, 9, 0, 0));
}

TEST_F(WebClockTest, UnreadableDateEndsTheAttemptWithoutTrustingIt) {
    server.Respond("/", testsupport::ScriptedResponse::Reply(200).WithHeader("Date", "Thu, 15 Jan 2026"));
    WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
    AsynDateTime* clock = AsynDateTime::Instance();
    clock->AsynInternetTime(nullptr);
    FinishRequests();
    EXPECT_FALSE(clock->syncTimeSuccess);
    EXPECT_FALSE(clock->isRequesting) << "a later attempt stays possible";
    // The warning quotes the header as received, which here is a date without its time.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Thu, 15 Jan 2026"));
    EXPECT_EQ(AsynDateTime::Now(), DateTime::DeviceUtcNow());
}

TEST_F(WebClockTest, DeviceClockChangesAfterSyncDoNotMoveTheWebClock) {
    int64_t unbiased = FixtureUtc().ticks;
    UnbiasedTime::SetSource([&unbiased] { return unbiased; });
    ServeDate("Thu, 15 Jan 2026 09:00:00 GMT");
    AsynDateTime::Instance()->AsynInternetTime(nullptr);
    FinishRequests();
    engine::Clock::Advance(7200.0);
    unbiased += 10 * kSecond;
    // No frame runs in between, so Now() itself measures from the sync on the unbiased clock: ten
    // seconds on, whatever the two hours on the device clock say.
    EXPECT_EQ(AsynDateTime::Now(), Utc(2026, 1, 15, 9, 0, 10));
}

}  // namespace
