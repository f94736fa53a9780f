#pragma once
// A count every server moves on in Redis (the boards' writes): one INCRBY to read it, one to move
// it, so the very next read on any server after a write sees that the count moved.
#include <string>

#include "server/pubsub/Redis.h"
#include "server/store/Store.h"

namespace server::pubsub {

class RedisCounter final : public SharedCounter {
public:
    RedisCounter(Redis& redis, std::string key) : redis_(redis), key_(std::move(key)) {}
    std::optional<int64_t> Read() override { return redis_.Add(key_, 0); }
    std::optional<int64_t> Bump() override { return redis_.Add(key_, 1); }

private:
    Redis& redis_;
    std::string key_;
};

}  // namespace server::pubsub
