#pragma once
// Answers read from the store and kept until the next write that could change them, so a read
// many clients repeat (a board's top rows) is decoded once per write instead of once per request.
// A writer calls Changed() after its write has committed; a reader takes Version() before it
// begins to read and keeps its answer only if no write came in between, so a read that began
// before a write is never kept as the answer after it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class AnswerCache {
public:
    // At most this many answers are kept; one more drops them all (a board per country and a
    // few sizes stay well under it).
    static constexpr size_t kMaxAnswers = 512;

    uint64_t Version() const { return version_.load(std::memory_order_acquire); }

    void Changed() {
        std::lock_guard lock(mutex_);
        version_.fetch_add(1, std::memory_order_acq_rel);
        answers_.clear();
    }

    template <class T>
    std::shared_ptr<const T> Find(const std::string& key) {
        std::lock_guard lock(mutex_);
        auto it = answers_.find(key);
        return it == answers_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
    }

    // Keeps `answer` under `key` when no write has come since `readFrom` was taken.
    template <class T>
    void Keep(const std::string& key, uint64_t readFrom, std::shared_ptr<const T> answer) {
        std::lock_guard lock(mutex_);
        if (version_.load(std::memory_order_acquire) != readFrom) return;
        if (answers_.size() >= kMaxAnswers) answers_.clear();
        answers_[key] = std::move(answer);
    }

private:
    std::mutex mutex_;
    std::atomic<uint64_t> version_{0};
    std::unordered_map<std::string, std::shared_ptr<const void>> answers_;
};

}  // namespace server
