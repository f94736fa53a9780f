// The server in-process: its answers as the game reads them, the listen address rules and the
// clock's date form.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "ServerTestSupport.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/flags/FlagManager.h"
#include "framework/time/AsynDateTime.h"
#include "framework/time/DateTime.h"
#include "framework/time/TimeFromToGoogle.h"
#include "framework/time/WebServiceConfig.h"
#include "server/clock/ServerClock.h"
#include "server/http/VoidrushServer.h"
#include "support/VoidrushServer.h"

namespace {

// The first tests call the date, time and address functions directly; the later ones fetch from a
// running server through the game's own request and clock classes. That server starts at 10:00:00
// UTC on 15 January 2026 and AdvanceClock moves it on, so times are compared to the second.
// UseForGame has to come before a game class sends its request, and FinishRequests before the
// result is read. Utc dereferences its result unchecked, so pass it real dates only.
DateTime Utc(int y, int mo, int d, int h, int mi, int s) {
    return *DateTime::FromParts(y, mo, d, h, mi, s, DateTimeKind::Utc);
}

TEST(ServerClockTest, DateHeaderIsTheFormTheGameReads) {
    struct Case {
        int64_t unix;
        const char* text;
    };
    // The edges of the calendar: the epoch, the leap day of a century year divisible by 400, the
    // last second of another leap day, and the last second that fits a four-digit year.
    const Case cases[] = {
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {1768471200, "Thu, 15 Jan 2026 10:00:00 GMT"},
        {951782400, "Tue, 29 Feb 2000 00:00:00 GMT"},
        {1709251199, "Thu, 29 Feb 2024 23:59:59 GMT"},
        {253402300799, "Fri, 31 Dec 9999 23:59:59 GMT"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(server::FormatHttpDate(c.unix), c.text);
        // Reads the text back with the game's own parser, so the two sides cannot drift apart
        // unnoticed.
        const auto read = ParseHttpDate(server::FormatHttpDate(c.unix));
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(read->ticks, engine::Clock::TicksFromUnixSeconds(c.unix)) << c.text;
    }
}

TEST(ServerClockTest, StartTimeArgument) {
    EXPECT_EQ(server::ParseTimeArgument("1768471200"), 1768471200);
    EXPECT_EQ(server::ParseTimeArgument("2026-01-15T10:00:00Z"), 1768471200);
    EXPECT_EQ(server::ParseTimeArgument("2024-02-29T23:59:59Z"), 1709251199);
    // Only plain digits or a full UTC time ending in Z will do. 2025 has no 29 February, hour 24
    // is not taken as the next midnight, and 9999999999999 lies beyond the year 9999.
    for (const char* bad : {"", "-5", "2026-01-15", "2026-01-15T10:00:00", "2026-01-15T10:00:00+01:00",
                            "2025-02-29T00:00:00Z", "2026-13-01T00:00:00Z", "2026-01-15T24:00:00Z",
                            "2026-01-15T10:00:00Zx", "1e9", "9999999999999"}) {
        EXPECT_FALSE(server::ParseTimeArgument(bad)) << '"' << bad << '"';
    }
}

TEST(ServerListenTest, OnlyLoopbackAddressesAreAccepted) {
    struct Case {
        const char* text;
        const char* host;  // nullptr: refused
        int port;
    };
    // All of 127.x.x.x is loopback, not just 127.0.0.1. The name localhost comes back as a numeric
    // address and IPv6 loses its brackets, which are required because "::1:80" does not show where
    // the port begins. Port 0 lets the system pick a free one, but leaving the port out is
    // refused.
    const Case cases[] = {
        {"127.0.0.1:0", "127.0.0.1", 0},
        {"127.1.2.3:8080", "127.1.2.3", 8080},
        {"localhost:65535", "127.0.0.1", 65535},
        {"[::1]:0", "::1", 0},
        {"0.0.0.0:0", nullptr, 0},
        {"192.168.1.20:80", nullptr, 0},
        {"[::]:0", nullptr, 0},
        {"example.com:80", nullptr, 0},
        {"127.0.0.1", nullptr, 0},
        {"127.0.0.1:65536", nullptr, 0},
        {"127.0.0.1:-1", nullptr, 0},
        {"127.0.0.1:", nullptr, 0},
        {"::1:80", nullptr, 0},
        {"[::1]80", nullptr, 0},
    };
    for (const Case& c : cases) {
        const server::ListenAddress got = server::ParseListenAddress(c.text);
        if (c.host) {
            EXPECT_EQ(got.error, "") << c.text;
            EXPECT_EQ(got.host, c.host) << c.text;
            EXPECT_EQ(got.port, c.port) << c.text;
        } else {
            EXPECT_NE(got.error, "") << c.text;
        }
    }
    server::ServerOptions options;
    options.listen = "0.0.0.0:0";
    // Start applies the same rule and hands the reason back in error, without a server.
    const auto started = server::VoidrushServer::Start(options);
    EXPECT_FALSE(started);
    EXPECT_NE(started.error.find("not a loopback address"), std::string::npos) << started.error;
}

TEST(ServerListenTest, CountryMustBeACode) {
    // Capitals are refused and not converted. The empty string is missing here because a server
    // does start with it, as a later test shows.
    for (const char* bad : {"US", "u", "usaa", "u1", "<s>"}) {
        server::ServerOptions options;
        options.country = bad;
        EXPECT_FALSE(server::VoidrushServer::Start(options)) << bad;
    }
}

class ServerAnswersTest : public servertest::GameAgainstServer {
protected:
    // Built anew for each test, so a clock moved in one does not carry over into the next.
    testsupport::VoidrushServer server;
};

TEST_F(ServerAnswersTest, EveryAnswerCarriesTheServersDate) {
    server.AdvanceClock(90);
    // The last path has no route: even a 404 must bring the date.
    for (const char* path : {"/", "/geo/v1", "/v1/discovery", "/no/such/route"}) {
        const auto op = Fetch(server.url(path));
        EXPECT_EQ(op->GetResponseHeader("date"), "Thu, 15 Jan 2026 10:01:30 GMT") << path;
    }
    EXPECT_EQ(Fetch(server.url("/no/such/route"))->responseCode(), 404);
}

TEST_F(ServerAnswersTest, DiscoveryNamesTheBaseAndRoomsAddresses) {
    const auto op = Fetch(server.url("/v1/discovery"));
    ASSERT_EQ(op->responseCode(), 200);
    const auto parsed = engine::TryParseJson(op->downloadHandler().text());
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed.value, nlohmann::json({{"http", server.url()}, {"ws", server.server().WsUrl()}}));
    // rfind with position 0 matches only at the start of the text. The port is left out of the
    // comparison because it is not known beforehand.
    EXPECT_EQ(server.server().WsUrl().rfind("ws://127.0.0.1:", 0), 0u) << server.server().WsUrl();
    EXPECT_EQ(server.url().rfind("http://127.0.0.1:", 0), 0u) << server.url();
}

TEST_F(ServerAnswersTest, GameClocksSyncFromTheServer) {
    // The device clock is an hour off; the server's time wins.
    engine::Clock::SetFixed(engine::Clock::TicksFromUnixSeconds(testsupport::VoidrushServer::StartUnixSeconds() - 3600));
    server.AdvanceClock(15);
    server.UseForGame();
    AsynDateTime* clock = AsynDateTime::Instance();
    clock->AsynInternetTime(nullptr);
    FinishRequests();
    ASSERT_TRUE(clock->syncTimeSuccess);
    EXPECT_EQ(AsynDateTime::Now(), Utc(2026, 1, 15, 10, 0, 15));

    // Nothing asks this component to sync: adding it is enough to send its request.
    auto* web = engine::GameObject::Create("web")->AddComponent<TimeFromToGoogle>();
    FinishRequests();
    EXPECT_TRUE(web->hasTimeGoogle);
    EXPECT_EQ(TimeFromToGoogle::GoogleTimeGMT, Utc(2026, 1, 15, 10, 0, 15));
}

TEST_F(ServerAnswersTest, CountryComesFromTheServer) {
    server.UseForGame();
    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    FinishRequests();
    EXPECT_TRUE(flags->GetIsReady());
    EXPECT_EQ(flags->GetMyContryCode(), "vn");
    // The answer is also written to the preferences, not just held in memory.
    EXPECT_EQ(engine::Prefs::GetString("countryCode"), "vn");
}

TEST_F(ServerAnswersTest, AnUnknownCountryIsAnsweredAsNotKnown) {
    testsupport::VoidrushServer::Options options;
    options.country = "";
    // Runs beside the fixture's server; UseForGame on this one is what points the game here.
    testsupport::VoidrushServer unknown(options);
    unknown.UseForGame();
    FlagManager* flags = FlagManager::Instance();
    flags->LoadData();
    FinishRequests();
    EXPECT_EQ(flags->GetMyContryCode(), "unknown");
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "FlagManager")) << "a readable answer, not an error";
}

TEST_F(ServerAnswersTest, ReadyFileAgreesWithDiscoveryAndGoesOnStop) {
    // The process id in the name keeps test runs going on at the same time from sharing a file.
    const std::string ready =
        (std::filesystem::temp_directory_path() / ("voidrush-ready-" + std::to_string(::getpid()) + ".json")).string();
    server::ServerOptions options;
    options.readyFile = ready;
    auto started = server::VoidrushServer::Start(options);
    ASSERT_TRUE(started) << started.error;
    const auto op = Fetch(started.server->BaseUrl() + "/v1/discovery");
    EXPECT_EQ(nlohmann::json::parse(servertest::ReadFile(ready)), nlohmann::json::parse(op->downloadHandler().text()));
    EXPECT_FALSE(std::filesystem::exists(ready + ".tmp." + std::to_string(::getpid()))) << "no temporary left";
    started.server->Stop();
    EXPECT_FALSE(std::filesystem::exists(ready));
    // Stop ends the listening but not the object, so its address can still be asked for.
    EXPECT_TRUE(Fetch(started.server->BaseUrl() + "/")->isNetworkError()) << "nobody answers after Stop";
}

}  // namespace
