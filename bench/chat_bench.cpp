// Chat fan-out on one server: the real WebSocket listener and chat service on loopback, with the
// game's chat client for every connection.
//
// BM_ChatFanOut/C: C connections (all in one process, polled from one loop as the game polls its
// socket once a frame) spread over 10 public channels. Each iteration every connection publishes
// one message to its channel, which reaches the channel's C/10 subscribers (the sender's own echo
// included). Reported: messages delivered per second, and the delivery latency from the publish to
// each arrival, 50th and 99th percentile, in microseconds. The publish limits are lifted for the
// run (they would pace it at one message per 5 s and client); the store is in memory. The latency
// here is mostly the burst's own queue: C messages published at once.
//
// BM_ChatSteady/C: the same connections publishing at the fastest pace the service allows each
// of them (one message every 5 s, spread evenly over the clients) for 20 s, under the real
// limits: the delivery latency under a steady load, and how many sends were refused (none should).
// The chat among 1,000 connections with readers that never read, timed from outside the server
// program with raw sockets: bench/front_bench.cpp (BM_FrontChatFanOutCrowd).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>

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

// Every client of the benchmark comes from 127.0.0.1: no cap per address or over the gateway.
server::rooms::UpgradeLimits EveryClientOnOneAddress() {
    server::rooms::UpgradeLimits upgrade;
    upgrade.maxConnectionsPerAddress = 1 << 20;
    upgrade.maxConnections = 1 << 20;
    return upgrade;
}

// The server's listener with its chat and `connections` clients, each subscribed to one of the
// channels; `error` says what went wrong.
struct Fleet {
    std::unique_ptr<server::Store> store;
    std::unique_ptr<server::rooms::WsGateway> gateway;
    std::vector<std::unique_ptr<Member>> members;
    std::string error;

    int channels = kChannels;

    Fleet(int connections, server::chat::ChatLimits limits, int channelCount = kChannels) : channels(channelCount) {
        auto opened = server::Store::Open(":memory:");
        if (!opened) {
            error = opened.error;
            return;
        }
        store = std::move(opened.store);
        auto started = server::rooms::WsGateway::Start(
            "127.0.0.1", 0, {}, [](std::string_view token) { return std::optional<std::string>(std::string(token)); },
            [](std::string_view) {}, store.get(), limits, nullptr,
            EveryClientOnOneAddress());
        if (!started) {
            error = started.error;
            return;
        }
        gateway = std::move(started.gateway);
        const std::string url = "ws://127.0.0.1:" + std::to_string(gateway->Port()) + "/chat/v1";
        for (int i = 0; i < connections; ++i) {
            auto m = std::make_unique<Member>();
            m->client.SetListener(m.get());
            const std::string id = std::to_string(1000000000 + i);  // 10 characters
            m->client.Connect(url, "player" + id, "bench", "1.1", id + "Pilot");
            m->client.Subscribe({Channel(i)}, 0);
            members.push_back(std::move(m));
        }
        if (!Pump([&] { return std::all_of(members.begin(), members.end(), [](auto& m) { return m->subscribed; }); }, 60000, members))
            error = "not every connection got its subscription";
    }
    ~Fleet() {
        members.clear();
        if (gateway) gateway->Stop();
    }
    std::string Channel(int i) const { return "bench" + std::to_string(i % channels) + "World"; }
    static std::string Payload() { return R"({"cmd":"Chat","msg":")" + std::to_string(NowUs()) + R"(","fbId":null,"time":"10:00:00 AM"})"; }
    void Publish(int i) { members[static_cast<std::size_t>(i)]->client.PublishMessage(Channel(i), Payload()); }
    int Refused() const {
        int n = 0;
        for (const auto& m : members) n += m->refused;
        return n;
    }
};

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = -1;
    in >> one;
    return one;
}

// The run's own sockets, both ends in this process: more than the usual soft limit.
void RaiseDescriptorLimit() {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}
const bool kRaised = (RaiseDescriptorLimit(), true);

void Percentiles(benchmark::State& state, std::vector<int64_t>& samples) {
    std::sort(samples.begin(), samples.end());
    auto pct = [&](double p) { return samples.empty() ? 0.0 : static_cast<double>(samples[static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1))]); };
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
}

void BM_ChatFanOut(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    server::chat::ChatLimits limits;
    limits.minGapMs = 0;
    limits.gapSlackMs = 0;
    limits.perMinute = 1 << 30;
    limits.perTenMinutes = 1 << 30;
    limits.maxFramesPerSecond = 1 << 20;
    Fleet fleet(connections, limits);
    if (!fleet.error.empty()) {
        state.SkipWithError(fleet.error.c_str());
        return;
    }
    auto& members = fleet.members;
    std::vector<int64_t> samples;
    for (auto& m : members) m->samples = &samples;
    const int64_t perRound = static_cast<int64_t>(connections) * (connections / kChannels);
    int64_t delivered = 0;
    double seconds = 0;
    for (auto _ : state) {
        int64_t expected = perRound;
        for (auto& m : members) expected += m->received;
        const int64_t begin = NowUs();
        for (int i = 0; i < connections; ++i) fleet.Publish(i);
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
    state.counters["delivered_per_s"] = seconds > 0 ? static_cast<double>(delivered) / seconds : 0.0;
    Percentiles(state, samples);
    state.counters["refused"] = fleet.Refused();
}
BENCHMARK(BM_ChatFanOut)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ChatSteady(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    constexpr int64_t kPaceUs = 5'100'000;  // a little over the gap each client must keep
    constexpr int64_t kRunUs = 20'000'000;
    Fleet fleet(connections, server::chat::ChatLimits{});
    if (!fleet.error.empty()) {
        state.SkipWithError(fleet.error.c_str());
        return;
    }
    auto& members = fleet.members;
    std::vector<int64_t> samples;
    for (auto& m : members) m->samples = &samples;
    int64_t published = 0;
    double seconds = 0;
    for (auto _ : state) {
        const int64_t begin = NowUs();
        std::vector<int64_t> due(static_cast<std::size_t>(connections));
        for (int i = 0; i < connections; ++i) due[static_cast<std::size_t>(i)] = begin + kPaceUs * i / connections;
        while (NowUs() - begin < kRunUs) {
            const int64_t now = NowUs();
            for (int i = 0; i < connections; ++i) {
                auto& at = due[static_cast<std::size_t>(i)];
                if (now < at) continue;
                at += kPaceUs;
                ++published;
                fleet.Publish(i);
            }
            engine::net::WebSocket::PollAll();
            for (auto& m : members) m->client.Poll();
        }
        // Let the last sends arrive.
        Pump([] { return false; }, 500, members);
        seconds += static_cast<double>(NowUs() - begin) / 1e6;
    }
    state.counters["published_per_s"] = static_cast<double>(published) / seconds;
    state.counters["delivered_per_s"] = static_cast<double>(samples.size()) / seconds;
    Percentiles(state, samples);
    state.counters["refused"] = fleet.Refused();
}
BENCHMARK(BM_ChatSteady)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

// BM_ChatOneChannel: 1,000 subscribers of one channel, 50 of them publishing at the fastest pace
// the real limits allow (one message every 5 s each, spread evenly) for 20 s: every message
// reaches all 1,000. Reported: the delivery latency, 50th and 99th percentile, and the machine's
// one-minute load average at the end.
// Figures (g++ Release, loopback, this shared machine, 2026-12-29, one-minute load 34 on 15 cores):
// 197 messages published, 197,000 delivered, none refused, p50 20.8 ms, p99 42.5 ms (the 1,000
// clients are polled from this one thread, whose turn around them is most of it).
void BM_ChatOneChannel(benchmark::State& state) {
    constexpr int kConnections = 1000;
    constexpr int kPublishers = 50;
    constexpr int64_t kPaceUs = 5'100'000;
    constexpr int64_t kRunUs = 20'000'000;
    Fleet fleet(kConnections, server::chat::ChatLimits{}, 1);
    if (!fleet.error.empty()) {
        state.SkipWithError(fleet.error.c_str());
        return;
    }
    auto& members = fleet.members;
    std::vector<int64_t> samples;
    for (auto& m : members) m->samples = &samples;
    int64_t published = 0;
    for (auto _ : state) {
        const int64_t begin = NowUs();
        std::vector<int64_t> due(kPublishers);
        for (int i = 0; i < kPublishers; ++i) due[static_cast<std::size_t>(i)] = begin + kPaceUs * i / kPublishers;
        while (NowUs() - begin < kRunUs) {
            const int64_t now = NowUs();
            for (int i = 0; i < kPublishers; ++i) {
                auto& at = due[static_cast<std::size_t>(i)];
                if (now < at) continue;
                at += kPaceUs;
                ++published;
                fleet.Publish(i * (kConnections / kPublishers));
            }
            engine::net::WebSocket::PollAll();
            for (auto& m : members) m->client.Poll();
        }
        Pump([] { return false; }, 500, members);
    }
    state.counters["published"] = static_cast<double>(published);
    state.counters["delivered"] = static_cast<double>(samples.size());
    Percentiles(state, samples);
    state.counters["refused"] = fleet.Refused();
    state.counters["load1"] = LoadAverage();
}
BENCHMARK(BM_ChatOneChannel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
