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
