#pragma once
// Attempts counted over a sliding window, per key: what slows down guessing (failed sign-ins,
// joins by room code). Alone, a server keeps them in memory; several servers in front of the same
// players count them together (RedisAttemptLog), or a guesser would get a fresh allowance from
// every server the balancer sends it to.
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace server::pubsub {

class AttemptLog {
public:
    virtual ~AttemptLog() = default;
    // Milliseconds until another attempt under `key` may go: 0 when fewer than `limit` attempts
    // fell in the last `windowMs`. With `count`, an attempt that may go is counted at `nowMs`.
    virtual int64_t Attempt(const std::string& key, int limit, int64_t windowMs, int64_t nowMs, bool count) = 0;
    // Counts one attempt under `key` at `nowMs`, whatever the count so far.
    virtual void Count(const std::string& key, int64_t windowMs, int64_t nowMs) = 0;
};

// One server's own count; safe from any thread.
class LocalAttemptLog final : public AttemptLog {
public:
    int64_t Attempt(const std::string& key, int limit, int64_t windowMs, int64_t nowMs, bool count) override {
        std::lock_guard lock(mutex_);
        auto& times = times_[key];
        while (!times.empty() && nowMs - times.front() >= windowMs) times.pop_front();
        if (limit > 0 && static_cast<int64_t>(times.size()) >= limit) {
            const int64_t wait = windowMs - (nowMs - times.front());
            return wait < 1 ? 1 : wait;
        }
        if (count) times.push_back(nowMs);
        Forget(windowMs, nowMs);
        return 0;
    }
    void Count(const std::string& key, int64_t windowMs, int64_t nowMs) override { Attempt(key, 0, windowMs, nowMs, true); }

private:
    // Keys whose attempts all fell out of the window go now and then, so the map holds only
    // recent ones.
    void Forget(int64_t windowMs, int64_t nowMs) {
        if (++calls_ % 256 != 0) return;
        for (auto it = times_.begin(); it != times_.end();)
            it = it->second.empty() || nowMs - it->second.back() >= windowMs ? times_.erase(it) : std::next(it);
    }
    std::mutex mutex_;
    std::map<std::string, std::deque<int64_t>> times_;
    uint64_t calls_ = 0;
};

}  // namespace server::pubsub
