#pragma once
// Shared by the trusted-time, clock and flag tests: a fixture with a loopback server standing in
// for the web services and a pump that waits for real sockets without stepping frames.
#include <chrono>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"
#include "framework/time/DateTime.h"
#include "framework/time/WebServiceConfig.h"
#include "support/EngineTest.h"
#include "support/TestHttpServer.h"

namespace timetest {

// The fixture's device clock: 2026-01-15 10:00:00 UTC.
inline DateTime FixtureUtc() { return *DateTime::FromParts(2026, 1, 15, 10, 0, 0, DateTimeKind::Utc); }

class NetTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        testsupport::EngineTest::TearDown();
    }

    // Lets every transfer in flight finish on the real sockets (bounded, so a hang fails the
    // test instead of blocking it), then runs one frame so the waiting routines resume. Frame
    // time moves by exactly one frame however long the sockets take.
    void FinishRequests() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::net::WebRequest::InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            engine::net::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(engine::net::WebRequest::InFlight(), 0u) << "a request never finished";
        StepFrames(1);
    }

    // Steps frame by frame with the device clock running along, as on a device (the fixture's
    // clock otherwise stands still).
    void StepLive(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        const int64_t start = engine::Clock::UtcNowTicks();
        const int64_t offset = engine::Clock::LocalOffsetTicks();
        for (int i = 1; i <= frames; ++i) {
            engine::Clock::SetFixed(start + (engine::Clock::TicksPerSecond * i + 30) / 60, offset);
            StepFrames(1);
        }
    }

    // The web-time server answers with this date header.
    void ServeDate(const std::string& date) {
        server.Respond("/", testsupport::ScriptedResponse::Reply(200, "ok").WithHeader("Date", date));
        WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
    }
    void ServeDropped() {
        server.Respond("/", testsupport::ScriptedResponse::Dropped());
        WebServiceConfig::Override(WebServiceConfig::kWebTimeUrl, server.url("/"));
    }

    testsupport::TestHttpServer server;
};

}  // namespace timetest
