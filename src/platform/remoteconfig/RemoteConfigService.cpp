/*
 * Fetches a flat JSON object over HTTP into one static set of values and serves it only after a
 * separate activation step. FetchAsync stores a single pending callback, then either sends a
 * request or notes the current frame; an outcome that still counts arrives in Finish, which
 * settles the status, saves on success and runs the callback. Activate copies fetched_ over
 * active_, and GetValue looks in active_ before defaults_. Configure belongs before the first
 * fetch, since it supplies the address and restores the kept values and their version tag.
 */
#include "platform/remoteconfig/RemoteConfigService.h"

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/net/WebRequest.h"

namespace remoteconfig {

namespace {

using nlohmann::json;

// The server's answer as value texts; nullopt when it is not an object of plain values.
std::optional<RemoteConfigService::Values> ParseValues(const std::string& body, std::string& error) {
    // The false argument turns exceptions off, so malformed text comes back as a discarded value
    // instead of throwing.
    const json object = json::parse(body, nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    RemoteConfigService::Values out;
    for (auto it = object.begin(); it != object.end(); ++it) {
        const json& v = it.value();
        // Strings lose their JSON quotes and numbers keep their JSON spelling, so "x", true and
        // 1.5 become x, true and 1.5. A null, array or nested object is skipped without rejecting
        // the rest.
        if (v.is_string()) out[it.key()] = v.get<std::string>();
        else if (v.is_boolean()) out[it.key()] = v.get<bool>() ? "true" : "false";
        else if (v.is_number()) out[it.key()] = v.dump();
        else engine::Log::Warning("Remote config: value of " + it.key() + " is not a plain value; ignored");
    }
    return out;
}

}  // namespace

void RemoteConfigService::EnsureHooks() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    // A fetch with nowhere to go fails on the next frame, as a network error would arrive.
    engine::World::AddFrameHook(engine::FramePhase::EarlyUpdate, [] {
        // pendingFrame_ is -1 while a real request is out, so only a fetch without an address ends
        // here: one started in frame 100 fails in frame 101.
        if (pending_ && pendingFrame_ >= 0 && engine::Time::frameCount() > pendingFrame_) {
            Finish(LastFetchStatus::Failure, "no configuration server");
        }
    });
    // A fresh world is a fresh device for tests: no cached fetch survives it.
    engine::World::AddResetHook([] { Reset(); });
}

void RemoteConfigService::Configure(std::string url, std::string storedKey) {
    url_ = std::move(url);
    storedKey_ = std::move(storedKey);
    // Kept state is loaded only into an untouched service; once a fetch time or active values
    // exist, a further call changes just the address and key.
    if (storedKey_.empty() || lastFetchTicks_ != 0 || !active_.empty()) return;
    const json kept = json::parse(engine::Prefs::GetString(storedKey_, ""), nullptr, false);
    if (!kept.is_object()) return;
    try {
        // A missing member or wrong type throws after earlier members were already assigned, so
        // the handler clears all four together.
        fetched_ = kept.at("fetched").get<Values>();
        active_ = kept.at("active").get<Values>();
        tag_ = kept.at("tag").get<std::string>();
        lastFetchTicks_ = kept.at("at").get<int64_t>();
        if (lastFetchTicks_ != 0) status_ = LastFetchStatus::Success;
    } catch (const json::exception&) {
        engine::Log::Warning("Remote config: the kept configuration is unreadable; starting from the defaults");
        fetched_.clear();
        active_.clear();
        tag_.clear();
        lastFetchTicks_ = 0;
    }
}

void RemoteConfigService::Save() {
    if (storedKey_.empty()) return;
    engine::Prefs::SetString(storedKey_,
                             json{{"fetched", fetched_}, {"active", active_}, {"tag", tag_}, {"at", lastFetchTicks_}}.dump());
}

void RemoteConfigService::FetchAsync(std::function<void()> done) {
    EnsureHooks();
    status_ = LastFetchStatus::Pending;
    // A non-empty pending_ is what marks a fetch as under way, so a missing callback is replaced
    // by one that does nothing.
    pending_ = done ? std::move(done) : [] {};
    if (url_.empty()) {
        pendingFrame_ = engine::Time::frameCount();
        return;
    }
    pendingFrame_ = -1;
    engine::net::WebRequest request = engine::net::WebRequest::Get(url_);
    request.timeoutSeconds = kFetchTimeoutSeconds;
    if (!tag_.empty() && lastFetchTicks_ != 0) request.SetRequestHeader("If-None-Match", tag_);
    auto op = request.Send();
    engine::net::WebRequestOperation* raw = op.get();
    // Reset raises the shared counter, so an answer whose captured number no longer matches is
    // ignored.
    const uint64_t generation = generation_;
    op->OnCompleted([raw, generation] {
        if (generation != generation_ || !pending_) return;
        // Tested before the general result because a 304 brings no new values: fetched_ and tag_
        // stay, and only the fetch time moves on.
        if (raw->responseCode() == 304) return Finish(LastFetchStatus::Success, {});
        if (raw->result() != engine::net::WebRequestOperation::Result::Success) {
            return Finish(LastFetchStatus::Failure, raw->error());
        }
        std::string error;
        auto values = ParseValues(raw->downloadHandler().text(), error);
        if (!values) return Finish(LastFetchStatus::Failure, error);
        fetched_ = std::move(*values);
        tag_ = raw->GetResponseHeader("ETag");
        Finish(LastFetchStatus::Success, {});
    });
}

void RemoteConfigService::Finish(LastFetchStatus status, std::string failure) {
    // The callback is taken out and the pending state cleared before it runs, so it can start
    // another fetch without losing it here.
    auto done = std::move(pending_);
    pending_ = nullptr;
    pendingFrame_ = -1;
    status_ = status;
    failure_ = std::move(failure);
    if (status == LastFetchStatus::Success) {
        lastFetchTicks_ = engine::Clock::LocalNowTicks();
        Save();
    } else {
        engine::Log::Warning("Remote config: fetch failed (" + failure_ + ")");
    }
    if (done) done();
}

bool RemoteConfigService::Activate() {
    // A successful fetch of an empty object still counts, because it set the time; activating it
    // empties active_ and the defaults show through.
    if (lastFetchTicks_ == 0 && fetched_.empty()) return false;
    active_ = fetched_;
    Save();
    return true;
}

std::optional<std::string> RemoteConfigService::GetValue(const std::string& key) {
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return std::nullopt;
}

void RemoteConfigService::Reset() {
    // The pending callback is dropped without being run, and defaults_ survives.
    ++generation_;
    fetched_.clear();
    active_.clear();
    tag_.clear();
    url_.clear();
    storedKey_.clear();
    status_ = LastFetchStatus::None;
    failure_.clear();
    lastFetchTicks_ = 0;
    dependencyStatus_ = 0;
    pending_ = nullptr;
    pendingFrame_ = -1;
}

}  // namespace remoteconfig
