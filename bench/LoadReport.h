#pragma once
// What the load benchmarks report from their clients' per-operation latencies (microseconds):
// the rate over the run's wall time and the 50th and 99th percentiles, under `rateName`. False
// (and the benchmark skipped with the first failure) when any operation failed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

inline bool ReportLoad(benchmark::State& state, const std::vector<std::vector<double>>& latencies, double seconds,
                       int failures, const std::string& firstFailure, const char* rateName, const char* countName) {
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    if (all.empty() || failures > 0) {
        const std::string why = std::to_string(failures) + " operations failed, the first: " + firstFailure;
        state.SkipWithError(why.c_str());
        return false;
    }
    state.counters[rateName] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters[countName] = static_cast<double>(all.size());
    return true;
}

namespace benchload {

// The request benchmarks' form: requests per second and the request count.
inline bool Report(benchmark::State& state, const std::vector<std::vector<double>>& latencies, double seconds,
                   int failures, const std::string& firstFailure) {
    return ReportLoad(state, latencies, seconds, failures, firstFailure, "requests_per_s", "requests");
}

}  // namespace benchload

// The load benchmarks' clients: each on its own thread with its own connection, registered as its
// own player, timing every operation it makes.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace benchload {

// One run's measurements: per-client latencies (microseconds), failures and the run's wall time.
struct Load {
    explicit Load(int clients) : latencies(static_cast<size_t>(clients)) {}
    std::vector<std::vector<double>> latencies;
    std::atomic<int> failures{0};
    std::string firstFailure;
    double seconds = 0.0;

    void Fail(const std::string& why) {
        if (failures++ == 0) firstFailure = why;
    }
    // Runs one operation of client `c` and keeps its latency.
    template <class Operation>
    void Time(int c, Operation&& operation) {
        const auto t0 = std::chrono::steady_clock::now();
        operation();
        latencies[static_cast<size_t>(c)].push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    bool Report(benchmark::State& state, const char* rateName, const char* countName) const {
        return ReportLoad(state, latencies, seconds, failures.load(), firstFailure, rateName, countName);
    }
};

// Starts `client(c)` for every client at once, each on its own thread, and times them all.
template <class Client>
void RunClients(Load& load, int clients, Client&& client) {
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) threads.emplace_back([&client, c] { client(c); });
    for (auto& t : threads) t.join();
    load.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

// A bench player registered on the server: its id and its bearer header.
struct Player {
    std::string id;
    httplib::Headers auth;
};
inline std::optional<Player> Register(httplib::Client& http, const std::string& device, const std::string& secret,
                                      const std::string& wanted) {
    auto registered = http.Post(
        "/auth/v1/register",
        nlohmann::json{{"deviceId", device}, {"installSecret", secret}, {"wantedId", wanted}}.dump(), "application/json");
    if (!registered || registered->status != 200) return std::nullopt;
    const auto answer = nlohmann::json::parse(registered->body);
    return Player{answer["playerId"].get<std::string>(),
                  httplib::Headers{{"Authorization", "Bearer " + answer["token"].get<std::string>()}}};
}
// Client `c` of a run: its own device and secret.
inline std::optional<Player> Register(httplib::Client& http, int c, const std::string& wanted) {
    return Register(http, "bench-" + std::to_string(c), std::string(64, static_cast<char>('a' + c % 26)), wanted);
}

}  // namespace benchload
