#pragma once
// Counts the web clock's ticks since it was started and shows them as "HH:MM:SS". It counts
// ticks, not the web clock's difference, so time spent away from the game is not included.
#include <string>

#include "engine/Engine.h"
#include "framework/time/ClockEvents.h"
#include "framework/time/DateTime.h"

class AsynDateTime;

class CountUpClock : public engine::Component {
public:
    static CountUpClock* CreateClockInstance(bool dontDestroy);

    void StartCountUp(TimeTickEvent onTick);
    void StopCount() { enabled_ = false; }
    void OnSyncTick(const DateTime& now);

    static std::string FormatTime(int hours, int minutes, int seconds);
    static std::string FormatHourTime(int hours, int minutes);
    static std::string FormatTime(int minutes, int seconds);

    bool isArmed() const { return enabled_; }
    const std::string& text() const { return text_; }

    TimeTickEvent onTickCallback;
    DateTime countDown{};
    const DateTime zeroCountDown = *DateTime::FromParts(2000, 1, 1);
    const TimeSpan tickSpan = TimeSpan::FromWholeSeconds(1);
    TimeSpan startTime{};

    void OnEnable() override;
    void OnDisable() override;

private:
    bool enabled_ = false;
    std::string text_;
    engine::Ref<AsynDateTime> tickSource_;
    int tickToken_ = 0;
};
