/*
 * Collects analytics events and user properties in one shared state and posts them together as a
 * JSON batch. Queue sends as soon as enough events wait; otherwise a per-frame hook, registered on
 * the first use of S(), sends once the oldest entry has waited long enough. Flush empties the
 * waiting data before the request goes out, and the answer only moves the sent or dropped count.
 */
#include "platform/analytics/AnalyticsUploader.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"

namespace analytics {

namespace {

using nlohmann::json;

struct State {
    std::string url;
    std::function<std::string()> authorization;
    json events = json::array();
    json properties = json::object();
    double firstAt = -1.0;  // unscaled time of the oldest waiting event
    int sent = 0;
    int dropped = 0;
};

State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        engine::World::AddFrameHook(engine::FramePhase::EarlyUpdate, [] {
            State& s = S();
            // A negative firstAt means nothing is waiting. With the first event at 12.0 s, the
            // batch goes on the first frame at or after 42.0 s, unless a flush comes sooner.
            if (s.firstAt >= 0.0 && engine::Time::unscaledTimeAsDouble() - s.firstAt >= kBatchSeconds) AnalyticsUploader::Flush();
        });
        // A fresh world is a fresh device for tests.
        engine::World::AddResetHook([] { AnalyticsUploader::ResetStatics(); });
    }
    return state;
}

// Only text that parses to its very end becomes a number: "42" gives 42, while "4.5", "12a" and
// "+5" stay text. Digits too large for int64_t also stay text, because from_chars then reports an
// error.
json ParameterValue(const std::string& text) {
    int64_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (!text.empty() && ec == std::errc{} && ptr == end) return number;
    return text;
}

}  // namespace

void AnalyticsUploader::Configure(std::string url, std::function<std::string()> authorization) {
    State& s = S();
    s.url = std::move(url);
    s.authorization = std::move(authorization);
}

bool AnalyticsUploader::Configured() { return !S().url.empty(); }

void AnalyticsUploader::Queue(const std::string& name, const Parameters& parameters) {
    State& s = S();
    if (s.url.empty()) return;
    json params = json::object();
    for (const auto& [key, value] : parameters) params[key] = ParameterValue(value);
    if (s.events.size() >= kMaxWaiting) s.events.erase(s.events.begin());
    s.events.push_back({{"name", name}, {"params", std::move(params)}});
    if (s.firstAt < 0.0) s.firstAt = engine::Time::unscaledTimeAsDouble();
    if (s.events.size() >= kBatchEvents) Flush();
}

void AnalyticsUploader::SetUserProperty(const std::string& name, const std::string& value) {
    State& s = S();
    if (s.url.empty()) return;
    s.properties[name] = value;
    // A property can start the wait by itself but does not count towards kBatchEvents, so alone it
    // goes out on time or on an explicit Flush.
    if (s.firstAt < 0.0) s.firstAt = engine::Time::unscaledTimeAsDouble();
}

void AnalyticsUploader::Flush() {
    State& s = S();
    // Cleared before the early return as well, so the frame hook does not call again on every
    // frame when there is nothing to send.
    s.firstAt = -1.0;
    if (s.url.empty() || (s.events.empty() && s.properties.empty())) return;
    const std::string body = json{{"events", std::move(s.events)}, {"properties", std::move(s.properties)}}.dump();
    // The move took the contents, so both members need their array and object types back before
    // the next Queue.
    s.events = json::array();
    s.properties = json::object();
    engine::net::WebRequest request = engine::net::WebRequest::Post(s.url, std::vector<uint8_t>(body.begin(), body.end()));
    request.SetRequestHeader("Content-Type", "application/json");
    request.timeoutSeconds = 10;
    if (s.authorization) {
        // The token is asked for at each flush, so a renewed one is picked up. An empty token
        // sends the batch without the header.
        if (std::string token = s.authorization(); !token.empty()) request.SetRequestHeader("Authorization", "Bearer " + token);
    }
    auto op = request.Send();
    engine::net::WebRequestOperation* raw = op.get();
    op->OnCompleted([raw] {
        State& state = S();
        if (raw->result() == engine::net::WebRequestOperation::Result::Success) {
            ++state.sent;
        } else {
            ++state.dropped;
            engine::Log::Warning("Analytics: a batch was not taken (" + raw->error() + "); dropped");
        }
    });
}

std::size_t AnalyticsUploader::waiting() { return S().events.size(); }
int AnalyticsUploader::sentBatches() { return S().sent; }
int AnalyticsUploader::droppedBatches() { return S().dropped; }

void AnalyticsUploader::ResetStatics() {
    State& s = S();
    s.url.clear();
    s.authorization = nullptr;
    s.events = json::array();
    s.properties = json::object();
    s.firstAt = -1.0;
    s.sent = 0;
    s.dropped = 0;
}

}  // namespace analytics
