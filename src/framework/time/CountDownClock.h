#pragma once
// A count-down shown as "HH:MM:SS": either to a moment on the web clock (it follows
// AsynDateTime's ticks, so after a pause or a stay in the background its first tick shows the
// true remaining time) or locally from hours, minutes and seconds of game time.
#include <string>

#include "engine/Engine.h"
#include "framework/time/ClockEvents.h"
#include "framework/time/DateTime.h"

class AsynDateTime;

class CountDownClock : public engine::Component {
public:
    // A new host "[CountDownClock]" carrying a fresh clock; kept across scene changes when asked.
    static CountDownClock* CreateClockInstance(bool dontDestroy);

    // Web-clock count-down to `ToTime` (UTC, on the web clock's time line).
    void StartCountDown(const DateTime& ToTime, TimeTickEvent onTick, TimeOutEvent onTimeOut);
    // Local count-down over game time.
    void StartCountdown(int hour, int minute, int second, TimeTickEvent onTick, TimeOutEvent onTimeOut);
    void StopCount() { enabled_ = false; }
    void ResetCountDown() { countDown = zeroCountDown; }
    void OnSyncTick(const DateTime& now);

    static std::string FormatTime(int hours, int minutes, int seconds);
    static std::string FormatHourTime(int hours, int minutes);
    static std::string FormatTime(int minutes, int seconds);

    bool isArmed() const { return enabled_; }
    // The last text sent to a listener, for a screen's Text to show.
    const std::string& text() const { return text_; }

    TimeTickEvent onTickCallback;
    TimeOutEvent onTimeOutCallback;
    TimeTickEvent onTickCallbackOld;
    TimeOutEvent onTimeOutCallbackOld;
    DateTime countDown{};
    const DateTime zeroCountDown = *DateTime::FromParts(2000, 1, 1);
    const TimeSpan tickSpan = TimeSpan::FromWholeSeconds(1);
    DateTime toTime{};
    engine::Coroutine mITimeTick{};

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ITimeTick();
    void SendLocalText();

    bool enabled_ = false;  // armed; the component itself stays enabled
    std::string text_;
    engine::Ref<AsynDateTime> tickSource_;
    int tickToken_ = 0;
};
