#pragma once
// The double-points PvP offer for the player's league. The offer screen arrives with the shop;
// until then Show records that the offer was due and closes at once, so whoever waits on it
// goes on.
#include <functional>

class UIPVPSale {
public:
    // Opens the offer; `callback` runs when it closes.
    static void Show(std::function<void()> callback) {
        ++shown;
        if (callback) callback();
    }
    // How often the offer was opened since the app started.
    static inline int shown = 0;
    static void ResetStatics() { shown = {}; }
};
