#pragma once
// The limited-time event's clock: turns the server's begin and end times into a phase and the
// seconds left in it, and counts those seconds down each frame. The phase lives in statics so
// that every screen reads it: 0 no event, 1 announced (starts within a day), 2 running, 3 ended
// with rank rewards open.
#include "framework/Singleton.h"
#include "framework/StaticState.h"
#include "framework/time/DateTime.h"

class TimeEvent : public Singleton<TimeEvent> {
public:
    // Recomputes the phase from GAMESTATE::eventInfo against the trusted clock. Within two days
    // after the end the phase moves to 3 only once the award read has answered (its code lands
    // in GAMESTATE::CheckClamGive); until then it keeps its previous value. Far from any event
    // the phase is 0 and the stored event level goes back to 1.
    static void HandleEvent();
    void GetTimeEvent() {}
    // "Jan".."Dec" -> 1..12; anything else 10.
    static int setMonth(const std::string& month);

    // The countdown step: one second off `seconds` per whole second of frame time; below zero
    // an announced event starts (18720 s) and a running one ends (2880 s).
    void Update() override;
    void Step(float deltaTime);

    int TimeRemaning = 0;
    float time = 0.0f;

#define TIME_EVENT_STATICS(X)         \
    X(int, status, 0)                 \
    X(int, seconds, 0)                \
    X(DateTime, UtcNow, )             \
    X(DateTime, TimeStartEvent, )     \
    X(DateTime, TimeEndEvent, )
    TIME_EVENT_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics() { TIME_EVENT_STATICS(VOIDRUSH_STATIC_RESET) }
};
