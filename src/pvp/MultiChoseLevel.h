#pragma once
// Keeps the player's entry on the backend's PvP boards fresh: when the PvP hub opens, the
// player's record (pvp_rank::OwnerRank) is sent at most once an hour (only for a player with a
// user id).
#include "framework/Singleton.h"

class MultiChoseLevel : public Singleton<MultiChoseLevel> {
public:
    static constexpr const char* kSyncKey = "pvpSyncUser";

    void Start() override;
    // True once an hour: when more than an hour has passed since the stored time (or none is
    // stored yet), the time now is stored.
    static bool IsSendTimePassed();
};
