#pragma once
// The memory the server lets its clients hold of it, over both listeners: the HTTP request bodies
// still being read and the frames queued for WebSocket readers that have not taken them yet. One
// budget covers both, so a crowd of stalled bodies and a crowd of slow readers together hold no
// more than it. Either side may hold at most three quarters of it, so neither can spend it all
// and starve the other: requests keep a quarter whatever the rooms and the chat owe their slow
// readers, and the readers keep a quarter whatever bodies are stalled. Thread-safe.
#include <atomic>
#include <cstddef>

namespace server::web {

class MemoryBudget {
public:
    explicit MemoryBudget(std::size_t bytes) : total_(bytes) {}
    MemoryBudget(const MemoryBudget&) = delete;
    MemoryBudget& operator=(const MemoryBudget&) = delete;

    std::size_t total() const { return total_; }
    std::size_t held() const { return held_.load(); }
    std::size_t queued() const { return queued_.load(); }
    // What either side may hold together.
    std::size_t share() const { return total_ - total_ / 4; }

    // A request body of `bytes`: false when it does not fit.
    bool TakeBody(std::size_t bytes) { return Take(bytes, bodies_); }
    void GiveBody(std::size_t bytes) { Give(bytes, bodies_); }
    // A frame of `bytes` for a WebSocket reader: false when it does not fit (a reader must then
    // make room, or go).
    bool TakeQueued(std::size_t bytes) { return Take(bytes, queued_); }
    void GiveQueued(std::size_t bytes) { Give(bytes, queued_); }

private:
    bool Take(std::size_t bytes, std::atomic<std::size_t>& side) {
        const std::size_t cap = share();
        std::size_t now = side.load();
        do {
            if (bytes > cap || now > cap - bytes) return false;
        } while (!side.compare_exchange_weak(now, now + bytes));
        now = held_.load();
        do {
            if (bytes > total_ || now > total_ - bytes) {
                side.fetch_sub(bytes);
                return false;
            }
        } while (!held_.compare_exchange_weak(now, now + bytes));
        return true;
    }
    void Give(std::size_t bytes, std::atomic<std::size_t>& side) {
        side.fetch_sub(bytes);
        held_.fetch_sub(bytes);
    }

    const std::size_t total_;
    std::atomic<std::size_t> held_{0};
    std::atomic<std::size_t> bodies_{0};
    std::atomic<std::size_t> queued_{0};
};

}  // namespace server::web
