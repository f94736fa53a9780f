#pragma once
// Calls back with a whole number that falls by one every `tick` seconds of real time (the time
// scale does not slow it): seconds, seconds-1, ..., 0, then stops. At most one call per frame;
// missed intervals are not caught up.
#include "engine/Engine.h"
#include "framework/time/ClockEvents.h"

class CountDownNumber : public engine::Component {
public:
    static CountDownNumber* CreateClockInstance(bool dontDestroy);

    void StartCount(float tick, int seconds, CountDownEvent callback);
    void PauseCount() { isStarted = false; }
    void StopCount() { isStarted = false; }
    void ResumeCount() { isStarted = true; }
    bool IsCounting() const { return isStarted; }

    float tick = 1.0f;
    // Real time of the last call; none yet on a new component, so its first call comes at once.
    double lastTimeTick = -1e300;
    bool isStarted = false;
    int seconds = 0;
    CountDownEvent callbackEvent;

    void Update() override;
};
