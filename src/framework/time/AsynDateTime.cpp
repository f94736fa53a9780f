/*
 * Keeps a UTC clock as an offset, diffTime, on top of UnbiasedTime. A coroutine reads a server's
 * date header, stores the difference and sets syncTimeSuccess. Until that happens Update keeps
 * starting attempts, spaced by retryAt_; afterwards it refreshes now and raises ticks.
 * isRequesting keeps attempts from overlapping, and walking_ keeps list positions stable while a
 * tick is being delivered.
 */
#include "framework/time/AsynDateTime.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/net/WebRequest.h"
#include "framework/time/NetworkReachability.h"
#include "framework/time/UnbiasedTime.h"
#include "framework/time/WebServiceConfig.h"

namespace {
constexpr int kRequestTimeoutSeconds = 10;
}

AsynDateTime* AsynDateTime::Instance() {
    if (AsynDateTime* live = mInstance.get()) return live;
    // An instance already in the scene is adopted before a new host is made.
    mInstance = engine::FindObjectOfType<AsynDateTime>();
    if (!mInstance) {
        auto* host = engine::GameObject::Create("[AsynDateTime]");
        engine::DontDestroyOnLoad(host);
        mInstance = host->AddComponent<AsynDateTime>();
    }
    return mInstance.get();
}

DateTime AsynDateTime::Now() { return UnbiasedTime::UtcNow() + Instance()->diffTime; }

void AsynDateTime::AsynInternetTime(std::function<void()> callback) {
    // The callback is dropped on these early returns, not queued for later.
    if (syncTimeSuccess || !NetworkReachability::IsReachable() || isRequesting) return;
    if (WebServiceConfig::Get(WebServiceConfig::kWebTimeUrl).empty()) {
        // No time server configured: the device clock serves, as after a failed attempt, but
        // quietly, and the address is looked at again after the same pause.
        FallBackToDeviceClock();
        return;
    }
    // Set before the coroutine starts, so Update cannot begin a second attempt while this one
    // waits for its answer.
    isRequesting = true;
    if (mISycnWorldDateTime) StopCoroutine(mISycnWorldDateTime);
    mISycnWorldDateTime = StartCoroutine(ISycnWorldDateTime(std::move(callback)));
}

engine::Routine AsynDateTime::ISycnWorldDateTime(std::function<void()> finishCallback) {
    engine::net::WebRequest request =
        engine::net::WebRequest::Get(WebServiceConfig::Get(WebServiceConfig::kWebTimeUrl));
    request.timeoutSeconds = kRequestTimeoutSeconds;
    // Only the Date header is read.
    request.headersOnly = true;
    auto op = request.Send();
    co_await op;

    if (op->isNetworkError() || op->isHttpError()) {
        // Each of the three outcomes clears this flag; left set, it would block every later
        // attempt.
        isRequesting = false;
        engine::Log::Info("Get date time error. " + op->error());
        FallBackToDeviceClock();
    } else if (const auto parsed = ParseHttpDate(op->GetResponseHeader("date"))) {
        now = *parsed;
        syncTimeSuccess = true;
        // Counts the first second from the sync, so the first tick does not come at once.
        lastTickTime = engine::Time::realtimeAsDouble();
        // With a header of 12:00:05 and an unbiased clock at 12:00:02 the offset is +3 s, which
        // Now() adds to each later reading.
        diffTime = now - UnbiasedTime::UtcNow();
        isRequesting = false;
        // Runs last, when the offset and flags are in place, so the callback can already use
        // Now().
        if (finishCallback) finishCallback();
    } else {
        // Never trusted; the attempt ends and a later one is allowed.
        engine::Log::Warning("AsynDateTime: ignoring an unreadable date header \"" + op->GetResponseHeader("date") +
                             "\"");
        isRequesting = false;
        retryAt_ = engine::Time::realtimeAsDouble() + kRetryDelaySeconds;
    }
    co_await engine::NextFrame{};
}

// syncTimeSuccess stays false here, so no ticks are raised and Update tries again after the pause.
void AsynDateTime::FallBackToDeviceClock() {
    now = DateTime::DeviceUtcNow();
    diffTime = TimeSpan{};
    retryAt_ = engine::Time::realtimeAsDouble() + kRetryDelaySeconds;
}

void AsynDateTime::Update() {
    const double realtime = engine::Time::realtimeAsDouble();
    // retryAt_ starts at 0, so the first attempt needs no wait. While the network is unreachable
    // retryAt_ is left alone and the check repeats each frame.
    if (!syncTimeSuccess && !isRequesting && realtime + engine::Time::kWaitSlack >= retryAt_) AsynInternetTime(nullptr);
    if (syncTimeSuccess && realtime - lastTickTime + engine::Time::kWaitSlack >= 1.0) {
        // Takes the current time instead of adding one second, so a long stall is followed by one
        // tick, not by one for each second missed.
        lastTickTime = realtime;
        now = Now();
        RaiseTick();
    }
}

int AsynDateTime::AddOnTick(OnTickHandler handler) {
    const int token = nextToken_++;
    listeners_.push_back(Listener{token, std::move(handler)});
    return token;
}

void AsynDateTime::RemoveOnTick(int token) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->token != token) continue;
        if (walking_ > 0) {
            // Erasing here would shift later listeners down under RaiseTick's index, and one would
            // be skipped.
            it->handler = nullptr;  // compacted after the walk
        } else {
            listeners_.erase(it);
        }
        return;
    }
}

bool AsynDateTime::HasTickListeners() const {
    return std::any_of(listeners_.begin(), listeners_.end(), [](const Listener& l) { return l.handler != nullptr; });
}

void AsynDateTime::RaiseTick() {
    const DateTime tickTime = now;
    ++walking_;
    // By index, over the listeners present when the tick began: the list may grow meanwhile.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (listeners_[i].handler) {
            OnTickHandler handler = listeners_[i].handler;  // the listener may remove itself
            handler(tickTime);
        }
    }
    --walking_;
    // A counter and not a flag: should a listener cause a nested tick, only the outermost walk
    // compacts the list.
    if (walking_ == 0) {
        std::erase_if(listeners_, [](const Listener& l) { return l.handler == nullptr; });
    }
}
