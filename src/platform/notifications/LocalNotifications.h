#pragma once
// The device's local-notification service as the game uses it: one pending notification per id
// (scheduling under a pending id replaces it), cancelled by id or all at once, and readable, so
// the settings screen and tests see exactly what would appear and when. Delays count from the
// moment of scheduling on the device clock.
#include <cstdint>
#include <map>
#include <string>

namespace notifications {

struct LocalNotification {
    int id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string message;
    int64_t scheduledAtTicks = 0;  // device clock, when it was scheduled
    uint32_t accentRgba = 0;
    std::string largeIcon;
    std::string channel;
    bool sound = false, vibration = false, lights = false, repeating = false;
};

class LocalNotifications {
public:
    static void Schedule(LocalNotification notification);
    static void Cancel(int id);
    static void CancelAll();
    static const std::map<int, LocalNotification>& Pending();
    // Notifications scheduled since the start (replacements included).
    static int scheduledCount();
    static void ResetStatics();
};

}  // namespace notifications
