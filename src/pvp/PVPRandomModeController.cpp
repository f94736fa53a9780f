/*
 * Opens the window at most once, passes each tick of its count-down to the registered receivers,
 * and at the end flips the open flag before telling them, so a receiver that asks sees the new
 * state.
 */
#include "pvp/PVPRandomModeController.h"

#include <vector>

#include "framework/time/AsynDateTime.h"
#include "framework/time/CountDownClock.h"

void PVPRandomModeController::Init(bool isOnline, int64_t remainTime) {
    // Later calls stop here: a new remaining time neither restarts the clock nor reopens a window
    // that has ended.
    if (isInit) return;
    isInit = true;
    isOnline_ = isOnline;
    if (!isOnline) return;
    if (!clock) clock = CountDownClock::CreateClockInstance(true);
    engine::Ref<PVPRandomModeController> self(this);
    clock->StartCountDown(
        AsynDateTime::Now().Add(TimeSpan{remainTime * engine::Clock::TicksPerMillisecond}),
        [self](const std::string& data) { if (self) self->OnTimeTick(data); },
        [self] { if (self) self->OnTimeOut(); });
}

void PVPRandomModeController::OnTimeTick(const std::string& data) {
    // A copy: a receiver may remove itself while it is told.
    const auto receivers = listeners_;
    for (const auto& [id, l] : receivers)
        if (l.tick) l.tick(data);
}

void PVPRandomModeController::OnTimeOut() {
    isOnline_ = !isOnline_;
    // Copied for the same reason as in OnTimeTick: erasing from the map while walking it would
    // break the loop.
    const auto receivers = listeners_;
    for (const auto& [id, l] : receivers)
        if (l.timeout) l.timeout();
}

int PVPRandomModeController::AddListeners(TimeTickEvent onTick, TimeOutEvent onTimeOut) {
    const int id = nextListener_++;
    listeners_[id] = Listener{std::move(onTick), std::move(onTimeOut)};
    return id;
}

void PVPRandomModeController::RemoveListeners(int id) { listeners_.erase(id); }
