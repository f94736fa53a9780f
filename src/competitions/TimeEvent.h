#pragma once
// The limited-time event's clock: turns the server's begin and end times into a phase and the
// seconds left in it, and counts those seconds down each frame. The phase lives in statics so
// that every screen reads it: 0 no event, 1 announced (starts within a day), 2 running, 3 ended
// with rank rewards open.
#include <optional>
#include <string_view>

#include "engine/Routine.h"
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
    // Asks the game's time server for its clock (the Date header of its answer) and sets the
    // phase from it; the event screen starts it when it opens. Without a configured server or a
    // readable header nothing changes.
    void OnAwake();
    engine::Routine WebClock();
    // The phase from `now` alone: the event read last when there is one, else an event of the
    // usual 20 days from TimeStartEvent.
    static void PhaseAt(const DateTime& now);
    // The header's date as the event clock reads it: day, month name, year, hour and minute at
    // their fixed places of an RFC 1123 date, seconds 0. nullopt when they are not there.
    static std::optional<DateTime> ReadDateHeader(std::string_view header);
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
