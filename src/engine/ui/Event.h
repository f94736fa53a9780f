#pragma once
// A multicast callback list for UI events (a button's onClick, a slider's onValueChanged).
//
// Listeners run in the order they were added. Invoke is safe against the list changing under
// it: a listener added during Invoke first runs on the next Invoke, and a listener removed
// during Invoke (by itself or another) is not called again, not even later in the same Invoke.
// A listener's callable is never destroyed while it runs; removed entries are dropped once the
// outermost Invoke returns.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Returns an id for RemoveListener; an empty function is ignored and gets id 0.
    ListenerId AddListener(Listener fn) {
        if (!fn) return 0;
        const ListenerId id = ++lastId_;
        entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(fn), false}));
        return id;
    }

    // Returns whether a listener with that id was present.
    bool RemoveListener(ListenerId id) {
        for (auto& e : entries_) {
            if (e->id == id && !e->removed) {
                e->removed = true;
                Compact();
                return true;
            }
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& e : entries_) e->removed = true;
        Compact();
    }

    int listenerCount() const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                              [](const auto& e) { return !e->removed; }));
    }

    void Invoke(Args... args) {
        const size_t count = entries_.size();  // later additions wait for the next Invoke
        ++invokeDepth_;
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            Entry* e = entries_[i].get();
            if (!e->removed) e->fn(args...);
        }
        --invokeDepth_;
        Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed;
    };

    void Compact() {
        if (invokeDepth_ > 0) return;
        entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->removed; }),
                       entries_.end());
    }

    // Entries live behind pointers so that growing the list never moves a running callable.
    std::vector<std::unique_ptr<Entry>> entries_;
    ListenerId lastId_ = 0;
    int invokeDepth_ = 0;
};

}  // namespace engine
