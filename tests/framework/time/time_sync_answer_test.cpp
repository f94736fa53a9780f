// Both web-time clients read only the answer's headers, so a page of any size behind the Date
// header is never held.
#include <gtest/gtest.h>

#include "TimeTestSupport.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/TimeFromToGoogle.h"
#include "framework/time/WebServiceConfig.h"

namespace {

class TimeSyncAnswer : public timetest::NetTest {
protected:
    void SetUp() override {
        timetest::NetTest::SetUp();
        engine::Clock::SetFixed(timetest::FixtureUtc().ticks, 0);
        // Past every body limit: only a client that stops at the headers syncs on it cleanly.
        server.Respond("/", testsupport::ScriptedResponse::Reply(200, std::string(3 << 20, 'p'))
                                .WithHeader("Date", "Thu, 15 Jan 2026 09:00:00 GMT"));
        WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
    }
};

TEST_F(TimeSyncAnswer, BothClientsSyncOnTheHeadersOfAHugePage) {
    const DateTime web = *DateTime::FromParts(2026, 1, 15, 9, 0, 0, DateTimeKind::Utc);
    TimeFromToGoogle* google = TimeFromToGoogle::Instance();
    NetworkReachability::SetReachable(true);
    AsynDateTime* clock = AsynDateTime::Instance();
    clock->AsynInternetTime(nullptr);
    FinishRequests();
    EXPECT_TRUE(google->hasTimeGoogle);
    EXPECT_EQ(google->TimeGoogle(), web);
    EXPECT_TRUE(clock->syncTimeSuccess);
    EXPECT_EQ(clock->now, web);
    EXPECT_FALSE(log.Contains("larger than")) << "no client asked for the body";
}

}  // namespace
