#pragma once
// Sends the game's analytics events and user properties to the game's server in batches: a batch
// goes when 50 events wait or 30 seconds after the first of them (simulated, unscaled time),
// and at once on Flush. Analytics is lossy by nature: a batch the server does not take is
// dropped and logged, never retried, and nothing waits on it. With no sink configured nothing
// is kept or sent.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace analytics {

inline constexpr std::size_t kBatchEvents = 50;
inline constexpr double kBatchSeconds = 30.0;
// Events waiting beyond this (a sink that is down) drop the oldest.
inline constexpr std::size_t kMaxWaiting = 500;

using Parameters = std::vector<std::pair<std::string, std::string>>;

class AnalyticsUploader {
public:
    // "<base>/analytics/v1/batch", or empty for none; `authorization` gives the bearer token.
    static void Configure(std::string url, std::function<std::string()> authorization = {});
    static bool Configured();

    // Parameters whose text is a whole number go as integers, the rest as text.
    static void Queue(const std::string& name, const Parameters& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    static void Flush();

    static std::size_t waiting();
    static int sentBatches();
    static int droppedBatches();
    static void ResetStatics();
};

}  // namespace analytics
