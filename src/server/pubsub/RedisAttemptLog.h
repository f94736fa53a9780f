#pragma once
// The attempts every server counts together, in Redis: one sorted set per key, each attempt a
// member scored by its time. While Redis does not answer, this server counts on its own.
#include <atomic>
#include <random>
#include <string>

#include "server/pubsub/AttemptLog.h"
#include "server/pubsub/Redis.h"

namespace server::pubsub {

class RedisAttemptLog final : public AttemptLog {
public:
    explicit RedisAttemptLog(Redis& redis) : redis_(redis) {
        std::random_device random;
        origin_ = std::to_string(random()) + std::to_string(random());
    }
    int64_t Attempt(const std::string& key, int limit, int64_t windowMs, int64_t nowMs, bool count) override {
        if (const auto wait = redis_.Attempt(kPrefix + key, limit, windowMs, nowMs, count, Member())) return *wait;
        return local_.Attempt(key, limit, windowMs, nowMs, count);
    }
    void Count(const std::string& key, int64_t windowMs, int64_t nowMs) override { Attempt(key, 0, windowMs, nowMs, true); }

private:
    // Two attempts at the same millisecond are two members.
    std::string Member() { return origin_ + "/" + std::to_string(++sequence_); }
    static constexpr const char* kPrefix = "voidrush:attempts:";
    Redis& redis_;
    LocalAttemptLog local_;
    std::string origin_;
    std::atomic<uint64_t> sequence_{0};
};

}  // namespace server::pubsub
