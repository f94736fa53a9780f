#include "server/pubsub/NodeName.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

namespace server::pubsub {

std::unique_ptr<NodeName> NodeName::Take(Redis& redis, const std::string& name, std::string& error) {
    std::random_device random;
    const std::string mine = std::to_string(::getpid()) + "/" + std::to_string(random()) + std::to_string(random());
    const std::string key = "voidrush:node:" + name;
    // A node that was killed holds its name until its lease runs out: one started again in its
    // place waits that long for it; a node still running renews its lease and keeps its name.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kLeaseSeconds + 1);
    for (;;) {
        const std::optional<bool> taken = redis.Claim(key, mine, kLeaseSeconds);
        if (!taken) {
            error = "--node " + name + ": the pub/sub's Redis did not answer when this node took its name";
            return nullptr;
        }
        if (*taken) break;
        if (std::chrono::steady_clock::now() >= deadline) {
            error = "--node " + name + ": another node named '" + name +
                    "' is running on this Redis (it kept renewing its name for " + std::to_string(kLeaseSeconds + 1) +
                    " s); give each node its own name";
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    return std::unique_ptr<NodeName>(new NodeName(redis, key, mine));
}

NodeName::NodeName(Redis& redis, std::string key, std::string mine)
    : redis_(redis), key_(std::move(key)), mine_(std::move(mine)) {
    refresher_ = std::thread([this] { Refresh(); });
}

NodeName::~NodeName() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    refresher_.join();
    redis_.DelIfEquals(key_, mine_);
}

void NodeName::Refresh() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::seconds(1), [&] { return stopping_; })) {
        lock.unlock();
        // Held again, or taken back after Redis lost it (a restart without persistence). Another
        // node that took it meanwhile keeps it; this one goes on under its name, and says so.
        if (redis_.Claim(key_, mine_, kLeaseSeconds) == std::optional<bool>(false)) {
            std::fprintf(stderr, "voidrush-server: another node took this node's name (%s) while Redis did not answer\n",
                         key_.c_str());
        }
        lock.lock();
    }
}

}  // namespace server::pubsub
