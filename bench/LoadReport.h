#pragma once
// What a load benchmark reports once its clients are done: requests per second and the 50th and
// 99th percentile latency, or the first failure when any request failed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace benchload {

// `latencies` in microseconds, one list per client; false when the run is to stop.
inline bool Report(benchmark::State& state, const std::vector<std::vector<double>>& latencies, double seconds,
                   int failures, const std::string& firstFailure) {
    std::vector<double> all;
    for (const auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
    std::sort(all.begin(), all.end());
    if (all.empty() || failures > 0) {
        const std::string why = std::to_string(failures) + " requests failed, the first: " + firstFailure;
        state.SkipWithError(why.c_str());
        return false;
    }
    state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
    state.counters["p50_us"] = all[all.size() / 2];
    state.counters["p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["requests"] = static_cast<double>(all.size());
    return true;
}

}  // namespace benchload
