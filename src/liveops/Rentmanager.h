#pragma once
// Rentals; its object is activated at start-up in "LoadStart".
#include <optional>

#include "backend/messages/records/ContentRecords.h"
#include "engine/Component.h"
#include "engine/Prefs.h"
#include "framework/time/DateTime.h"
#include "profile/GAMESTATE.h"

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
    // What is left of the running rent.
    static inline TimeSpan time_remaing{};
    // The offers the realtime database published this run (none until read).
    static inline std::optional<LiveOps> current_liveops;
    static inline std::optional<Mini_RentPack> current_rentpack;
    // A live-ops offer shows while its ship preference is set and its own preference is not 1
    // (bought).
    static void HandleLiveOps(const LiveOps& liveops) {
        if (liveops.referenceShip.empty() || liveops.reference.empty()) return;
        if (engine::Prefs::GetInt(liveops.referenceShip, 0) != 0 && engine::Prefs::GetInt(liveops.reference, 0) != 1) {
            GAMESTATE::hasLiveOps = 1;
            current_liveops = liveops;
        }
    }
    // A rent offer shows unless it names no preference or that preference is 1 (taken).
    static void Handle_MiniRentPack(const Mini_RentPack& pack) {
        if (pack._reference.empty() || engine::Prefs::GetInt(pack._reference, 0) == 1) return;
        GAMESTATE::has_rentpack = 1;
        current_rentpack = pack;
    }
    // Puts the rental state back to a fresh start (all value-initialised).
    static void ResetStatics() {
        is_count_time = {};
        current_minirent = {};
        time_remaing = {};
        current_liveops = {};
        current_rentpack = {};
    }
};
