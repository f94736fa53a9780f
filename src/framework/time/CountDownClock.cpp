/*
 * Runs two kinds of count-down that share enabled_ and text_. StartCountDown stores a target
 * moment and is driven by OnSyncTick; StartCountdown fills countDown and is driven by the
 * ITimeTick coroutine. Each has its own pair of callbacks, and enabled_ gates both drivers. Ticks
 * are heard only between OnEnable and OnDisable.
 */
#include "framework/time/CountDownClock.h"

#include <utility>

#include "framework/time/AsynDateTime.h"
#include "framework/time/DateTimeUtils.h"

CountDownClock* CountDownClock::CreateClockInstance(bool dontDestroy) {
    auto* host = engine::GameObject::Create("[CountDownClock]");
    if (dontDestroy) engine::DontDestroyOnLoad(host);
    return host->AddComponent<CountDownClock>();
}

void CountDownClock::OnEnable() {
    tickSource_ = AsynDateTime::Instance();
    tickToken_ = tickSource_->AddOnTick([this](const DateTime& now) { OnSyncTick(now); });
}

void CountDownClock::OnDisable() {
    // Uses the stored reference, since Instance() would create a new host if the web clock were
    // already gone.
    if (AsynDateTime* source = tickSource_.get()) source->RemoveOnTick(tickToken_);
    tickSource_ = nullptr;
    tickToken_ = 0;
}

void CountDownClock::StartCountDown(const DateTime& ToTime, TimeTickEvent onTick, TimeOutEvent onTimeOut) {
    toTime = ToTime;
    onTickCallback = std::move(onTick);
    onTimeOutCallback = std::move(onTimeOut);
    enabled_ = true;
}

void CountDownClock::OnSyncTick(const DateTime& now) {
    if (!enabled_) return;
    // For a target of 10:00:00, a tick at 09:59:58 shows 00:00:02 and returns. One at exactly
    // 10:00:00 shows 00:00:00 and goes on to the time-out, while one at 10:00:03 sends no text.
    if (now <= toTime) {
        const TimeSpan left = toTime - now;
        text_ = FormatTime(left.Hours(), left.Minutes(), left.Seconds());
        // Copies: a listener may start another count-down on this clock.
        if (auto tick = onTickCallback) tick(text_);
        if (auto tick = onTickCallbackOld) tick(text_);
        if (now < toTime) return;
    }
    if (onTimeOutCallback) {
        // Disarmed before the call, so a count-down started by the listener stays armed.
        enabled_ = false;
        auto timeOut = onTimeOutCallback;
        timeOut();
    }
}

void CountDownClock::StartCountdown(int hour, int minute, int second, TimeTickEvent onTick, TimeOutEvent onTimeOut) {
    // The remaining time is held as a moment on the zero day: 0:01:30 becomes 00:01:30 on that
    // day, and its clock fields give the text.
    countDown = zeroCountDown + TimeSpan::FromHMS(hour, minute, second);
    onTickCallbackOld = std::move(onTick);
    onTimeOutCallbackOld = std::move(onTimeOut);
    SendLocalText();
    // Two loops running together would each take seconds off countDown.
    if (mITimeTick) StopCoroutine(mITimeTick);
    mITimeTick = StartCoroutine(ITimeTick());
    enabled_ = true;
}

void CountDownClock::SendLocalText() {
    text_ = FormatTime(countDown.Hour(), countDown.Minute(), countDown.Second());
    if (auto tick = onTickCallbackOld) tick(text_);
}

engine::Routine CountDownClock::ITimeTick() {
    for (;;) {
        if (!enabled_) {
            // A stopped clock keeps its loop idling, so it can be armed again without a new
            // coroutine.
            co_await engine::EndOfFrame{};
            continue;
        }
        countDown = countDown - tickSpan;
        SendLocalText();
        if (countDown <= zeroCountDown) {
            enabled_ = false;
            if (auto timeOut = onTimeOutCallbackOld) timeOut();
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

std::string CountDownClock::FormatTime(int hours, int minutes, int seconds) {
    return DateTimeUtils::FormatTime(hours, minutes, seconds);
}
std::string CountDownClock::FormatHourTime(int hours, int minutes) {
    return DateTimeUtils::FormatHourTime(hours, minutes);
}
std::string CountDownClock::FormatTime(int minutes, int seconds) {
    return DateTimeUtils::FormatMinuteTime(minutes, seconds);
}
