#pragma once
// Where the game's analytics events and user properties end up: POST /analytics/v1/batch takes
// {"events":[{"name":N,"params":{...}}],"properties":{K:V}} and keeps every event as one row
// (with the player its token names, when it has a valid one), so a developer can query exactly
// what was logged. A malformed batch is refused whole with its reason; nothing of it is kept.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace server::web {
class Router;
}

namespace server {
class Store;
namespace auth {
class Identity;
}
}  // namespace server

namespace server::analytics {

inline constexpr std::size_t kMaxEventsPerBatch = 500;
inline constexpr std::size_t kMaxBatchBytes = 256 * 1024;

struct StoredEvent {
    int64_t receivedAt = 0;
    std::optional<std::string> player;
    std::string name;
    std::string params;  // JSON object text
};

// Keeps one batch body; answers the number of events kept, or the reason it was refused.
struct Kept {
    int count = -1;
    std::string error;
    bool storeFailed = false;  // the batch was fine; the store could not keep it
};
Kept KeepBatch(Store& store, const std::string& body, const std::optional<std::string>& player, int64_t now);

std::vector<StoredEvent> Events(Store& store);
// The last value of a user property for `player` ("" for the anonymous one).
std::optional<std::string> UserProperty(Store& store, const std::string& player, const std::string& name);

void AddRoutes(web::Router& http, Store& store, auth::Identity& identity, std::function<int64_t()> now);

}  // namespace server::analytics
