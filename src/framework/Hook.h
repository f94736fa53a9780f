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
#include <vector>

#include "engine/Log.h"

namespace hook_detail {

// Every hook alive, so that a check can find one the start-up left unset. The list is never
// destroyed: hooks of static storage live in the game's library and in the programs that use
// it, whose exit tears them down in no order the list could follow.
struct Entry {
    const char* name;
    const void* hook;
    bool (*isSet)(const void* hook);
};

std::vector<Entry>& All();

}  // namespace hook_detail

template <class Signature>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> {
public:
    explicit Hook(const char* name) : name_(name) {
        hook_detail::All().push_back({name, this, [](const void* hook) { return static_cast<const Hook*>(hook)->IsSet(); }});
    }
    ~Hook() {
        auto& all = hook_detail::All();
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (it->hook == this) {
                all.erase(it);
                break;
            }
        }
    }
    Hook(const Hook&) = delete;
    Hook& operator=(const Hook&) = delete;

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
