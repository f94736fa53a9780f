/*
 * Update waits until tick seconds of real time have passed since lastTimeTick, then sends the
 * current number and lowers it, so a count of 3 gives four calls: 3, 2, 1, 0.
 */
#include "framework/time/CountDownNumber.h"

#include <utility>

CountDownNumber* CountDownNumber::CreateClockInstance(bool dontDestroy) {
    auto* host = engine::GameObject::Create("[CountDownNumber]");
    if (dontDestroy) engine::DontDestroyOnLoad(host);
    return host->AddComponent<CountDownNumber>();
}

void CountDownNumber::StartCount(float tickSeconds, int count, CountDownEvent callback) {
    tick = tickSeconds;
    callbackEvent = std::move(callback);
    seconds = count;
    isStarted = true;
}

void CountDownNumber::Update() {
    if (!isStarted) return;
    const double realtime = engine::Time::realtimeAsDouble();
    if (realtime - lastTimeTick + engine::Time::kWaitSlack < tick) return;
    lastTimeTick = realtime;
    // Calls a copy, which stays alive if the listener replaces callbackEvent.
    if (auto call = callbackEvent) call(seconds);
    if (--seconds < 0) isStarted = false;
}
