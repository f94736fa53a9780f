#pragma once
// Shared by the backend tests: a game fixture that runs frames until the backend's sends have
// ended (the sockets are real, so frames are paced by a little wall time), and a behaviour that
// records what its base hands it.
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/RequestBehaviour.h"
#include "backend/messages/VersionMessages.h"
#include "engine/Engine.h"
#include "engine/net/WebRequest.h"
#include "support/EngineTest.h"

namespace backendtest {

using VaskClientLib::Message::Impl::CheckVersionRequest;
using VaskClientLib::Message::Impl::CheckVersionResponse;

// Posts a version check with the time-out and attempts a test chooses, and records the outcome.
class RecordingBehaviour : public RequestBehaviour<CheckVersionRequest, CheckVersionResponse> {
public:
    struct Outcome {
        bool processed = false;
        bool hadResponse = false;
        CheckVersionResponse response;
        std::optional<std::string> error;
    };
    std::vector<Outcome> outcomes;

    void Post(int timeoutSeconds, int attempts, int appVersion = 17) {
        CheckVersionRequest sent;
        sent.appVersion = appVersion;
        PostRequest(sent, timeoutSeconds, attempts);
    }
    void Process(const CheckVersionResponse* data) override {
        Outcome o;
        o.processed = true;
        o.hadResponse = data != nullptr;
        if (data) o.response = *data;
        outcomes.push_back(o);
    }
    void OnError(const std::string& error) override {
        RequestBehaviour::OnError(error);
        Outcome o;
        o.error = error;
        outcomes.push_back(o);
    }
};

class BackendTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        testsupport::EngineTest::TearDown();
    }
    // Runs frames (each after a millisecond of wall time) until `done` holds, for at most
    // `wallSeconds`; true when it held.
    bool RunUntil(const std::function<bool()>& done, double wallSeconds = 30.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrames(1);
        }
        return true;
    }
    // Runs frames until no send is in flight and a few frames more (so that routines waiting on
    // finished exchanges resume and a retry has been started).
    void Settle() {
        for (int quiet = 0; quiet < 5;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            StepFrames(1);
            quiet = engine::net::WebRequest::InFlight() == 0 ? quiet + 1 : 0;
        }
    }
    template <class T>
    T* Make(const std::string& name = "backend") {
        auto* host = engine::GameObject::Create(name);
        return host->AddComponent<T>();
    }
};

}  // namespace backendtest
