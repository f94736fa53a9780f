#pragma once
// The completion callback that the start-up loaders raise: a parameterless multicast event.
#include <functional>
#include <utility>
#include <vector>

class LoadDoneEvent {
public:
    void operator+=(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    bool empty() const { return handlers_.empty(); }
    // Runs every handler in subscription order. A copy is walked so that a handler may subscribe
    // or clear without disturbing the walk.
    void Invoke() const {
        auto copy = handlers_;
        for (auto& h : copy) {
            if (h) h();
        }
    }

private:
    std::vector<std::function<void()>> handlers_;
};
