#pragma once
// A call the shell (or the profile) makes into a subsystem that stands above it. The subsystem
// hands the call down at start-up (src/scenes/hooks/), so the lower folder never includes it.
//
// A hook left unset is a wiring fault: calling it throws with the hook's name, so a test that
// reaches it fails at once instead of skipping a save or a grant. A hook whose absence means
// "this run has no such feature" (a unit test of the shell alone) is called with CallIfSet,
// which says so in the log and does nothing.
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/Log.h"

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    explicit Hook(const char* name) : name_(name) {}

    void Set(std::function<R(Args...)> call) { call_ = std::move(call); }
    bool IsSet() const { return static_cast<bool>(call_); }
    const char* Name() const { return name_; }

    R operator()(Args... args) const {
        if (!call_) throw std::logic_error(std::string("hook not registered: ") + name_);
        return call_(std::forward<Args>(args)...);
    }

    // For a hook whose absence is a run without that feature: logs, does nothing and answers
    // `fallback`.
    template <class Fallback = R>
    R CallOr(Fallback fallback, Args... args) const {
        if (call_) return call_(std::forward<Args>(args)...);
        engine::Log::Warning(std::string("hook not registered (nothing done): ") + name_);
        return R(std::move(fallback));
    }
    void CallIfSet(Args... args) const {
        if (call_) {
            call_(std::forward<Args>(args)...);
            return;
        }
        engine::Log::Warning(std::string("hook not registered (nothing done): ") + name_);
    }

private:
    const char* name_;
    std::function<R(Args...)> call_;
};
