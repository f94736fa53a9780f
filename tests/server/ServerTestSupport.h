#pragma once
// Shared by the server tests: a game fixture whose web requests are finished on the real
// sockets, and a reader for small files.
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/net/WebRequest.h"
#include "support/EngineTest.h"

namespace servertest {

class GameAgainstServer : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        testsupport::EngineTest::TearDown();
    }
    // Lets every transfer in flight finish (bounded), then runs one frame so that the waiting
    // routines resume.
    void FinishRequests() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::net::WebRequest::InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            engine::net::WebRequest::PollAll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(engine::net::WebRequest::InFlight(), 0u) << "a request never finished";
        StepFrames(1);
    }
    // One GET through the game's HTTP client.
    engine::net::WebRequestOperationPtr Fetch(const std::string& url) {
        auto op = engine::net::WebRequest::Get(url).Send();
        FinishRequests();
        return op;
    }
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace servertest
