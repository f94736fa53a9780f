#pragma once
// A call the round makes into a screen or a mode that stands above it (the quests, the reward
// popup, a PvP match, the developer panel). The screen hands the call down at start-up
// (src/scenes/hooks/), so the gameplay folders never include it.
//
// A hook left unset is a wiring fault: calling it throws with the hook's name, so a test that
// reaches it fails at once instead of skipping a quest's progress or a grant.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

template <class Signature>
class RoundHook;

template <class R, class... Args>
class RoundHook<R(Args...)> {
public:
    explicit RoundHook(const char* name) : name_(name) {}

    void Set(std::function<R(Args...)> call) { call_ = std::move(call); }
    bool IsSet() const { return static_cast<bool>(call_); }
    const char* Name() const { return name_; }

    R operator()(Args... args) const {
        if (!call_) throw std::logic_error(std::string("round hook not registered: ") + name_);
        return call_(std::forward<Args>(args)...);
    }

private:
    const char* name_;
    std::function<R(Args...)> call_;
};
