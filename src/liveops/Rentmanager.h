#pragma once
// Rentals; its object is activated at start-up in "LoadStart".
#include "engine/Component.h"

class Rentmanager : public engine::Component {
public:
    void OnEnable() override { ++enabledCount; }
    int enabledCount = 0;
    // A ship rental's time is running, for the rented ship number current_minirent.index_.
    struct MiniRent {
        int index_;
    };
    static inline bool is_count_time = false;
    static inline MiniRent current_minirent{0};
    // Puts the rental state back to a fresh start (both value-initialised).
    static void ResetStatics() {
        is_count_time = {};
        current_minirent = {};
    }
};
