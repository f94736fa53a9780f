/*
 * Adds one second to startTime for each AsynDateTime tick that arrives while armed, then sends the
 * formatted total. startTime holds the elapsed span, not a moment, and the time carried by the
 * tick is not read. As no ticks are raised before the web clock has synced, the count stands still
 * until then.
 */
#include "framework/time/CountUpClock.h"

#include <utility>

#include "framework/time/AsynDateTime.h"
#include "framework/time/DateTimeUtils.h"

CountUpClock* CountUpClock::CreateClockInstance(bool dontDestroy) {
    auto* host = engine::GameObject::Create("[CountUpClock]");
    if (dontDestroy) engine::DontDestroyOnLoad(host);
    return host->AddComponent<CountUpClock>();
}

void CountUpClock::OnEnable() {
    tickSource_ = AsynDateTime::Instance();
    tickToken_ = tickSource_->AddOnTick([this](const DateTime& now) { OnSyncTick(now); });
}

void CountUpClock::OnDisable() {
    // The stored reference is used because Instance() would create a new host if the web clock
    // were gone.
    if (AsynDateTime* source = tickSource_.get()) source->RemoveOnTick(tickToken_);
    tickSource_ = nullptr;
    tickToken_ = 0;
}

void CountUpClock::StartCountUp(TimeTickEvent onTick) {
    onTickCallback = std::move(onTick);
    startTime = TimeSpan{};
    enabled_ = true;
}

void CountUpClock::OnSyncTick(const DateTime& /*now*/) {
    if (!enabled_) return;
    startTime = startTime + tickSpan;
    text_ = FormatTime(startTime.Hours(), startTime.Minutes(), startTime.Seconds());
    // Calls a copy, since the listener may start a new count and replace onTickCallback.
    if (auto tick = onTickCallback) tick(text_);
}

std::string CountUpClock::FormatTime(int hours, int minutes, int seconds) {
    return DateTimeUtils::FormatTime(hours, minutes, seconds);
}
std::string CountUpClock::FormatHourTime(int hours, int minutes) {
    return DateTimeUtils::FormatHourTime(hours, minutes);
}
std::string CountUpClock::FormatTime(int minutes, int seconds) {
    return DateTimeUtils::FormatMinuteTime(minutes, seconds);
}
