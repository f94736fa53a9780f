#pragma once
// The random-ship PvP mode's window: closed at the start of a run until the first Init opens it;
// an open window runs a count-down to its end and closes once for the rest of the run. The
// hub's panel listens to the count-down while it is shown.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/time/ClockEvents.h"

class CountDownClock;

class PVPRandomModeController : public TSingleton<PVPRandomModeController> {
public:
    // Acts once per run: stores whether the window is open and, when it is, counts down
    // `remainTime` milliseconds of trusted time to its end.
    void Init(bool isOnline, int64_t remainTime);
    bool IsInitialize() const { return isInit; }
    bool IsRandomShipOpening() const { return isOnline_; }
    bool isOnline() const { return isOnline_; }

    void OnTimeTick(const std::string& data);
    void OnTimeOut();

    // Receivers of each tick (the remaining time as text) and of the window's end; the id
    // removes them.
    int AddListeners(TimeTickEvent onTick, TimeOutEvent onTimeOut);
    void RemoveListeners(int id);

private:
    bool isInit = false;
    bool isOnline_ = false;
    engine::Ref<CountDownClock> clock;
    struct Listener {
        TimeTickEvent tick;
        TimeOutEvent timeout;
    };
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};
