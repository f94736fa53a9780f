#pragma once
// The event timer of "LoadStart", enabled at start-up (completed with the event screens).
#include "framework/Singleton.h"

class TimeEvent : public Singleton<TimeEvent> {
public:
    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;
};
