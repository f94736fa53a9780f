#include "platform/remoteconfig/RemoteConfigService.h"

#include "engine/Clock.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace remoteconfig {

void RemoteConfigService::EnsureHooks() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    engine::World::AddFrameHook(engine::FramePhase::EarlyUpdate, [] {
        if (pending_ && engine::Time::frameCount() > pendingFrame_) CompletePending();
    });
    // A fresh world is a fresh device for tests: no cached fetch survives it.
    engine::World::AddResetHook([] { Reset(); });
}

void RemoteConfigService::FetchAsync(std::function<void()> done) {
    EnsureHooks();
    status_ = LastFetchStatus::Pending;
    pending_ = done ? std::move(done) : [] {};
    pendingFrame_ = engine::Time::frameCount();
}

RemoteConfigService::Values RemoteConfigService::PublishedNow() {
    Values out;
    if (auto text = engine::Resources::TryLoadText("RemoteConfig")) {
        auto json = engine::ParseJson(*text);
        if (!json || !json->is_object()) {
            engine::Log::Error("Remote config: resources/RemoteConfig is not a JSON object; ignored");
        } else {
            for (auto it = json->begin(); it != json->end(); ++it) {
                const auto& v = it.value();
                if (v.is_string()) out[it.key()] = v.get<std::string>();
                else if (v.is_boolean()) out[it.key()] = v.get<bool>() ? "true" : "false";
                else if (v.is_number() || v.is_null()) out[it.key()] = v.dump();
                else engine::Log::Warning("Remote config: value of " + it.key() + " is not a plain value; ignored");
            }
        }
    }
    for (const auto& [k, v] : published_) out[k] = v;
    return out;
}

void RemoteConfigService::CompletePending() {
    auto done = std::move(pending_);
    pending_ = nullptr;
    if (fetchFails_) {
        status_ = LastFetchStatus::Failure;
    } else {
        fetched_ = PublishedNow();
        status_ = LastFetchStatus::Success;
        lastFetchTicks_ = engine::Clock::LocalNowTicks();
    }
    if (done) done();
}

bool RemoteConfigService::Activate() {
    if (lastFetchTicks_ == 0 && fetched_.empty()) return false;
    active_ = fetched_;
    return true;
}

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

void RemoteConfigService::Reset() {
    fetched_.clear();
    active_.clear();
    published_.clear();
    fetchFails_ = false;
    status_ = LastFetchStatus::None;
    lastFetchTicks_ = 0;
    dependencyStatus_ = 0;
    pending_ = nullptr;
}

}  // namespace remoteconfig
