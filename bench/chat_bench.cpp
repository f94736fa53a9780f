// Chat fan-out on one server: the real WebSocket listener and chat service on loopback, with the
// game's chat client for every connection.
//
// BM_ChatFanOut/C: C connections (all in one process, polled from one loop as the game polls its
// socket once a frame) spread over 10 public channels. Each iteration every connection publishes
// one message to its channel, which reaches the channel's C/10 subscribers (the sender's own echo
// included). Reported: messages delivered per second, and the delivery latency from the publish to
// each arrival, 50th and 99th percentile, in microseconds. The publish limits are lifted for the
// run (they would pace it at one message per 5 s and client); the store is in memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "chat/ChatClient.h"
#include "engine/net/WebSocket.h"
#include "server/chat/ChatService.h"
#include "server/rooms/WsGateway.h"
#include "server/store/Store.h"

namespace {

constexpr int kChannels = 10;

int64_t NowUs() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

struct Member : ChatClient::Listener {
    ChatClient client;
    std::vector<int64_t>* samples = nullptr;
    bool subscribed = false;
    int64_t received = 0;
    int refused = 0;
    void OnSubscribed(const std::vector<std::string>&) override { subscribed = true; }
    void OnGetMessages(const std::string&, const std::vector<std::string>&, const std::vector<std::string>& payloads) override {
        const int64_t now = NowUs();
        for (const auto& p : payloads) {
            ++received;
            // The send time rides in the message text: {"cmd":"Chat","msg":"<t0>",...}.
            const auto at = p.find("\"msg\":\"");
            if (samples && at != std::string::npos) samples->push_back(now - std::stoll(p.substr(at + 7)));
        }
    }
    void OnRefused(const std::string&, const std::string&, int64_t) override { ++refused; }
};

template <class F>
bool Pump(F&& done, int timeoutMs, std::vector<std::unique_ptr<Member>>& members) {
    const int64_t end = NowUs() + int64_t{timeoutMs} * 1000;
    while (!done()) {
        engine::net::WebSocket::PollAll();
        for (auto& m : members) m->client.Poll();
        if (NowUs() > end) return false;
    }
    return true;
}

void BM_ChatFanOut(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    auto opened = server::Store::Open(":memory:");
    if (!opened) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    server::chat::ChatLimits limits;
    limits.minGapMs = 0;
    limits.gapSlackMs = 0;
    limits.perMinute = 1 << 30;
    limits.perTenMinutes = 1 << 30;
    limits.maxFramesPerSecond = 1 << 20;
    auto started = server::rooms::WsGateway::Start(
        "127.0.0.1", 0, {}, [](std::string_view token) { return std::optional<std::string>(std::string(token)); },
        [](std::string_view) {}, opened.store.get(), limits);
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    const std::string url = "ws://127.0.0.1:" + std::to_string(started.gateway->Port()) + "/chat/v1";
    std::vector<std::unique_ptr<Member>> members;
    std::vector<int64_t> samples;
    for (int i = 0; i < connections; ++i) {
        auto m = std::make_unique<Member>();
        m->client.SetListener(m.get());
        const std::string id = std::to_string(1000000000 + i);  // 10 characters
        m->client.Connect(url, "player" + id, "bench", "1.1", id + "Pilot");
        m->client.Subscribe({"bench" + std::to_string(i % kChannels) + "World"}, 0);
        members.push_back(std::move(m));
    }
    if (!Pump([&] { return std::all_of(members.begin(), members.end(), [](auto& m) { return m->subscribed; }); }, 60000, members)) {
        state.SkipWithError("not every connection got its subscription");
        return;
    }
    for (auto& m : members) m->samples = &samples;
    const int64_t perRound = static_cast<int64_t>(connections) * (connections / kChannels);
    int64_t delivered = 0;
    double seconds = 0;
    for (auto _ : state) {
        int64_t expected = 0;
        for (auto& m : members) expected += m->received;
        expected += perRound;
        const int64_t begin = NowUs();
        for (int i = 0; i < connections; ++i) {
            const std::string payload = R"({"cmd":"Chat","msg":")" + std::to_string(NowUs()) + R"(","fbId":null,"time":"10:00:00 AM"})";
            members[static_cast<std::size_t>(i)]->client.PublishMessage("bench" + std::to_string(i % kChannels) + "World", payload);
        }
        const bool all = Pump(
            [&] {
                int64_t got = 0;
                for (auto& m : members) got += m->received;
                return got >= expected;
            },
            30000, members);
        seconds += static_cast<double>(NowUs() - begin) / 1e6;
        delivered += perRound;
        if (!all) {
            state.SkipWithError("messages were lost");
            break;
        }
    }
    int refused = 0;
    for (auto& m : members) refused += m->refused;
    std::sort(samples.begin(), samples.end());
    auto pct = [&](double p) { return samples.empty() ? 0.0 : static_cast<double>(samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))]); };
    state.counters["delivered_per_s"] = seconds > 0 ? static_cast<double>(delivered) / seconds : 0.0;
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
    state.counters["refused"] = refused;
    members.clear();
    started.gateway->Stop();
}
BENCHMARK(BM_ChatFanOut)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
