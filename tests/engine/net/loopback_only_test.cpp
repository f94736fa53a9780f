// The engine's HTTP client only ever asks this machine: addresses elsewhere, redirects elsewhere
// and proxies from the environment are all refused before a name look-up or a connection.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/TestHttpServer.h"

using engine::net::WebRequest;
using engine::net::WebRequestOperation;
using Result = engine::net::WebRequestOperation::Result;
using testsupport::PumpUntilDone;
using testsupport::ScriptedResponse;

namespace {

TEST(LoopbackAddressTest, OnlyHostsOnThisMachineCount) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8080/time", true},
        {"http://127.255.3.4/", true},
        {"https://localhost/json", true},
        {"HTTP://LocalHost:9/", true},
        {"http://[::1]:4000/pack", true},
        {"https://www.example.com/", false},
        {"https://ipinfo.io/json", false},
        {"http://128.0.0.1/", false},
        {"http://10.0.0.1/", false},
        {"http://[::2]/", false},
        // Names that only look local, and credentials or fragments that disguise the host.
        {"http://127.0.0.1.example.com/", false},
        {"http://localhost.example.com/", false},
        {"http://127.0.0.1@example.com/", false},
        {"http://example.com#@127.0.0.1/", false},
        // Not a web address at all.
        {"ftp://127.0.0.1/file", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"not an address", false},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRequest::IsLoopbackUrl(c.url), c.loopback) << c.url;
}

class LoopbackOnlyTest : public ::testing::Test {
protected:
    void TearDown() override { WebRequest::AbortAll(); }
    testsupport::TestHttpServer server;
};

TEST_F(LoopbackOnlyTest, AnAddressElsewhereIsRefusedAtOnceWithoutAsking) {
    for (const char* url : {"https://www.example.com/", "http://203.0.113.9/json"}) {
        auto op = WebRequest::Get(url).Send();
        EXPECT_TRUE(op->isDone()) << "refused before anything is queued: " << url;
        EXPECT_EQ(WebRequest::InFlight(), 0u) << url;
        EXPECT_EQ(op->result(), Result::ConnectionError) << url;
        EXPECT_NE(op->error().find("loopback"), std::string::npos) << op->error();
    }
    // A loopback address still goes out as before.
    server.Respond("/ok", ScriptedResponse::Reply(200, "fine"));
    auto op = WebRequest::Get(server.url("/ok")).Send();
    ASSERT_TRUE(PumpUntilDone(op));
    EXPECT_EQ(op->result(), Result::Success);
    EXPECT_EQ(op->downloadHandler().text(), "fine");
}

TEST_F(LoopbackOnlyTest, RedirectsAreFollowedOnlyOnThisMachine) {
    server.Respond("/here", ScriptedResponse::Reply(302).WithHeader("Location", "/there"));
    server.Respond("/there", ScriptedResponse::Reply(200, "arrived"));
    auto local = WebRequest::Get(server.url("/here")).Send();
    ASSERT_TRUE(PumpUntilDone(local));
    EXPECT_EQ(local->result(), Result::Success);
    EXPECT_EQ(local->downloadHandler().text(), "arrived");

    // Away by name (stopped before the look-up) and by address (stopped before the connection).
    for (const char* away : {"http://redirect-target.example.com/", "http://192.0.2.1:9/"}) {
        server.Respond("/away", ScriptedResponse::Reply(302).WithHeader("Location", away));
        auto op = WebRequest::Get(server.url("/away")).Send();
        ASSERT_TRUE(PumpUntilDone(op)) << away;
        EXPECT_EQ(op->result(), Result::ConnectionError) << away;
        EXPECT_NE(op->error().find("loopback"), std::string::npos) << away << ": " << op->error();
    }
}

TEST_F(LoopbackOnlyTest, ProxiesFromTheEnvironmentAreNotUsed) {
    // A proxy that nobody serves: going through it would fail the request.
    const char* names[] = {"http_proxy", "HTTPS_PROXY", "ALL_PROXY", "all_proxy"};
    for (const char* name : names) setenv(name, "http://127.0.0.1:9/", 1);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    server.Respond("/direct", ScriptedResponse::Reply(200, "direct"));
    auto op = WebRequest::Get(server.url("/direct")).Send();
    const bool done = PumpUntilDone(op);
    for (const char* name : names) unsetenv(name);
    ASSERT_TRUE(done);
    EXPECT_EQ(op->result(), Result::Success) << op->error();
    EXPECT_EQ(op->downloadHandler().text(), "direct");
}

}  // namespace
