/*
 * Keeps the pending notifications in a map by id, in a shared state cleared on a world reset.
 * Nothing here shows a notification or removes it when its delay passes: an entry stays until it
 * is cancelled, replaced or cleared.
 */
#include "platform/notifications/LocalNotifications.h"

#include "engine/Clock.h"
#include "engine/World.h"

namespace notifications {

namespace {

struct State {
    std::map<int, LocalNotification> pending;
    int scheduled = 0;
};

State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // A fresh world is a fresh device for tests.
        engine::World::AddResetHook([] { LocalNotifications::ResetStatics(); });
    }
    return state;
}

}  // namespace

void LocalNotifications::Schedule(LocalNotification notification) {
    // Overwrites whatever time the caller filled in, so the delay counts from this call.
    notification.scheduledAtTicks = engine::Clock::LocalNowTicks();
    ++S().scheduled;
    S().pending[notification.id] = std::move(notification);
}

void LocalNotifications::Cancel(int id) { S().pending.erase(id); }
void LocalNotifications::CancelAll() { S().pending.clear(); }
const std::map<int, LocalNotification>& LocalNotifications::Pending() { return S().pending; }
int LocalNotifications::scheduledCount() { return S().scheduled; }

void LocalNotifications::ResetStatics() {
    S().pending.clear();
    S().scheduled = 0;
}

}  // namespace notifications
