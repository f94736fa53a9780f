#pragma once
// Where a quick-play match looks for its opponents (code 23), the random-ship window (code 73)
// and the ship the server hands out inside it (code 74).
//
// The window is a daily span in UTC set by the operators in the remote configuration:
// "pvp_random_enable" (0 switches the mode off), "pvp_random_open_utc" and "pvp_random_close_utc"
// ("HH:MM"; a close before the open runs over midnight). Without those keys the mode is on from
// 12:00 to 14:00 UTC.
#include <cstdint>

namespace server {
class Store;
}

namespace server::backend {
class DispatchTable;
}

namespace server::pvp {

struct RandomShipWindow {
    bool enable = false;
    bool ontime = false;
    int64_t tillEndMs = 0;   // to the end of the open window; 0 while closed
    int64_t tillNextMs = 0;  // to the next opening; 0 when switched off
};

// The window as seen at `nowUnixSeconds`, from the operators' settings in `store`.
RandomShipWindow ReadRandomShipWindow(Store& store, int64_t nowUnixSeconds);

void RegisterPvPTrafficHandlers(backend::DispatchTable& table);

}  // namespace server::pvp
