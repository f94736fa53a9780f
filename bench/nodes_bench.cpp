// The chat's fan-out across server programs that share one Redis: subscribers spread over every
// node, each message published on one node and read on all of them. The nodes are someone
// else's ($VOIDRUSH_NODES: their HTTP and WebSocket ports, "HTTP:WS,HTTP:WS,..." on loopback, as
// bench/nodes_figures.sh starts them); without them the benchmark is skipped.
//
// BM_ChatFanOutAcrossNodes: 1,000 connections, connection i on node i mod N, over 10 public
// channels (100 subscribers each, on every node). Each connection publishes one message in the
// run's 20 s, at evenly spread moments (the service lets one connection send once per 5 s), so
// each message reaches its channel's 100 subscribers. Reported: deliveries per second and the
// delivery latency from the publish to each arrival (50th and 99th percentile, microseconds),
// over every arrival and over the arrivals on another node than the sender's; and the machine's
// one-minute load before and after.
//
// Figures (clang++ Release, loopback, three nodes on one durable PostgreSQL (fsync=on
// synchronous_commit=on full_page_writes=on, shared_buffers=128MB, max_connections=400) and one
// Redis as bench/nodes_figures.sh starts them, 2026-12-31 01:07 to 02:00 UTC, the store before and
// after it spoke libpq's pipeline mode, by turns): 100,000 deliveries (4,000 a second), none
// refused, every run. Before: p50 3.9 ms, p99 191 ms, across nodes p99 207 ms (load 14 to 17);
// p99 1.98 s (load 27 to 35). After: p50 4.1 ms, p99 10.0 ms, across nodes p99 12.2 ms (load 19 to
// 25); p99 215 ms, across 226 ms (load 23 to 28). The closest pair (01:58, 02:00): after p99
// 5.0 ms, across 5.1 ms (load 14 to 21); before p99 146 ms, across 156 ms (load 24 to 26). Within
// the 100 ms only at the lower loads: the tail is the fan-out threads waiting for a core on a
// machine other builds keep busy.
// Figures (g++ Release, loopback, three nodes on one durable PostgreSQL (fsync, synchronous_commit
// and full_page_writes on) and one Redis as bench/nodes_figures.sh starts them, 2026-12-30 15:07
// UTC, one-minute load 20 to 29 on 15 cores): 100,000 deliveries (4,000 a second), none refused;
// p50 2.9 ms, p99 5.2 ms; across nodes p50 2.9 ms, p99 5.2 ms.
// Figures (g++ Release, loopback, three nodes on one PostgreSQL and one Redis as
// bench/nodes_figures.sh starts them, 2026-12-29 21:47 UTC, one-minute load 34 to 39 on 15 cores):
//   100,000 deliveries (5,000 a second), none refused; p50 3.1 ms, p99 10.3 ms; across nodes
//   p50 3.3 ms, p99 10.7 ms (wanted: p99 <= 100 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebSocket.h"
#include "support/LoopbackHttp.h"

namespace {

using nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

constexpr int kConnections = 1000;
constexpr int kChannels = 10;
constexpr auto kRun = std::chrono::seconds(20);

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = -1;
    in >> one;
    return one;
}

int64_t NowUs() {
    static const auto start = SteadyClock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(SteadyClock::now() - start).count();
}

struct Node {
    int http = 0, ws = 0;
};

std::vector<Node> Nodes() {
    std::vector<Node> nodes;
    const char* text = std::getenv("VOIDRUSH_NODES");
    if (!text) return nodes;
    std::stringstream list(text);
    std::string item;
    while (std::getline(list, item, ',')) {
        const size_t colon = item.find(':');
        if (colon == std::string::npos) continue;
        nodes.push_back({std::atoi(item.substr(0, colon).c_str()), std::atoi(item.substr(colon + 1).c_str())});
    }
    return nodes;
}

std::string Channel(int i) { return "BDIDIDIDA0Bench" + std::to_string(i % kChannels); }

struct Subscriber {
    int node = 0;
    std::string userId;
    std::shared_ptr<engine::net::WebSocket> ws;
    void Send(const json& frame) {
        const auto bytes = json::to_msgpack(frame);
        ws->Send(std::string(bytes.begin(), bytes.end()));
    }
};

// Every frame that arrived on `s` since the last call.
std::vector<json> Drain(Subscriber& s) {
    std::vector<json> frames;
    std::string bytes;
    while (s.ws->Receive(bytes)) {
        json f = json::from_msgpack(bytes, true, false);
        if (!f.is_discarded()) frames.push_back(std::move(f));
    }
    return frames;
}

// Polls until every subscriber has seen `op` (or 60 s pass); false on the time-out.
bool WaitAll(std::vector<Subscriber>& subs, const std::string& op) {
    std::vector<bool> seen(subs.size(), false);
    size_t left = subs.size();
    const auto end = SteadyClock::now() + std::chrono::seconds(60);
    while (left > 0 && SteadyClock::now() < end) {
        engine::net::WebSocket::PollAll();
        for (size_t i = 0; i < subs.size(); ++i) {
            if (seen[i]) continue;
            for (const json& f : Drain(subs[i]))
                if (f.value("op", "") == op && !seen[i]) {
                    seen[i] = true;
                    --left;
                }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return left == 0;
}

double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(static_cast<double>(values.size()) * p))];
}

void BM_ChatFanOutAcrossNodes(benchmark::State& state) {
    const std::vector<Node> nodes = Nodes();
    for (auto _ : state) {
        if (nodes.size() < 2) return state.SkipWithError("no $VOIDRUSH_NODES (two nodes or more)");
        std::vector<Subscriber> subs(kConnections);
        const std::string run = std::to_string(::getpid());
        for (int i = 0; i < kConnections; ++i) {
            Subscriber& s = subs[static_cast<size_t>(i)];
            s.node = i % static_cast<int>(nodes.size());
            loopback::Client http(nodes[static_cast<size_t>(s.node)].http);
            const std::string device = "chatfan-" + run + "-" + std::to_string(i);
            const auto answer = http.Request("POST", "/auth/v1/register",
                                             json{{"deviceId", device}, {"installSecret", "bench-install-secret-" + device + "-0123456789"}}.dump());
            if (!answer || answer->status != 200) return state.SkipWithError("a registration failed");
            const json doc = json::parse(answer->body);
            s.userId = doc["playerId"].get<std::string>() + "Bench";
            s.ws = engine::net::WebSocket::Connect("ws://127.0.0.1:" + std::to_string(nodes[static_cast<size_t>(s.node)].ws) + "/chat/v1",
                                                   std::size_t{1} << 20);
            s.Send({{"op", "hello"}, {"token", doc["token"]}, {"appId", "voidrush-chat"}, {"version", "1.1"}, {"userId", s.userId}});
        }
        if (!WaitAll(subs, "connected")) return state.SkipWithError("not every connection was taken");
        for (int i = 0; i < kConnections; ++i) subs[static_cast<size_t>(i)].Send({{"op", "subscribe"}, {"channels", {Channel(i)}}, {"history", 0}});
        if (!WaitAll(subs, "subscribed")) return state.SkipWithError("not every subscription was taken");

        std::vector<double> all, across;
        all.reserve(static_cast<size_t>(kConnections) * (kConnections / kChannels));
        int refused = 0;
        const double loadBefore = LoadAverage();
        const int64_t begin = NowUs();
        const int64_t runUs = std::chrono::duration_cast<std::chrono::microseconds>(kRun).count();
        int next = 0;
        // Arrivals still come for a moment after the last publish.
        while (NowUs() - begin < runUs + 5'000'000) {
            const int64_t now = NowUs();
            while (next < kConnections && now - begin >= runUs * next / kConnections) {
                Subscriber& from = subs[static_cast<size_t>(next)];
                const json payload{{"cmd", "Chat"}, {"msg", std::to_string(NowUs()) + ":" + std::to_string(from.node)}, {"fbId", nullptr},
                                   {"time", "10:00:00 AM"}};
                from.Send({{"op", "publish"}, {"channel", Channel(next)}, {"payload", payload.dump()}});
                ++next;
            }
            engine::net::WebSocket::PollAll();
            for (Subscriber& s : subs) {
                for (const json& f : Drain(s)) {
                    const std::string op = f.value("op", "");
                    if (op == "refused" || op == "error") ++refused;
                    if (op != "messages" || !f.contains("payloads")) continue;
                    const int64_t at = NowUs();
                    for (const auto& p : f["payloads"]) {
                        const json body = json::parse(p.get<std::string>(), nullptr, false);
                        if (!body.is_object()) continue;
                        const std::string msg = body.value("msg", "");
                        const size_t colon = msg.find(':');
                        if (colon == std::string::npos) continue;
                        const double us = static_cast<double>(at - std::stoll(msg.substr(0, colon)));
                        all.push_back(us);
                        if (std::atoi(msg.c_str() + colon + 1) != s.node) across.push_back(us);
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const double seconds = static_cast<double>(NowUs() - begin) / 1e6;
        state.counters["nodes"] = static_cast<double>(nodes.size());
        state.counters["subscribers"] = kConnections;
        state.counters["deliveries"] = static_cast<double>(all.size());
        state.counters["deliveries_per_s"] = static_cast<double>(all.size()) / seconds;
        state.counters["refused"] = refused;
        state.counters["p50_us"] = Percentile(all, 0.50);
        state.counters["p99_us"] = Percentile(all, 0.99);
        state.counters["across_p50_us"] = Percentile(across, 0.50);
        state.counters["across_p99_us"] = Percentile(across, 0.99);
        state.counters["load1_before"] = loadBefore;
        state.counters["load1_after"] = LoadAverage();
        for (Subscriber& s : subs) s.ws->Close();
    }
}
BENCHMARK(BM_ChatFanOutAcrossNodes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
