#pragma once
// A node's name among the servers that share one Redis, held while the node runs on a lease it
// renews every second: a second node started with a name already running is refused once the
// lease has outlived its wait, and a node started again after its namesake was killed waits the
// few seconds the lease runs on, then takes the name.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/pubsub/Redis.h"

namespace server::pubsub {

class NodeName {
public:
    static constexpr int64_t kLeaseSeconds = 4;

    // Takes `name` for this process (waiting out a lease that is not renewed); nullptr with the
    // reason when another running node holds it or Redis did not answer.
    static std::unique_ptr<NodeName> Take(Redis& redis, const std::string& name, std::string& error);
    // Lets the name go (a node stopped in order frees it at once).
    ~NodeName();
    NodeName(const NodeName&) = delete;
    NodeName& operator=(const NodeName&) = delete;

private:
    NodeName(Redis& redis, std::string key, std::string mine);
    void Refresh();

    Redis& redis_;
    std::string key_;
    std::string mine_;  // what this process holds the name with
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread refresher_;
};

}  // namespace server::pubsub
