#pragma once
// PvP enumerations, constants and the records the profile and rounds read.
#include <cstdint>
#include <string>
#include <vector>

enum class PVPType : int {
    PvP1vs1 = 1,
    PvP1vs1Super = 2,
    PvP1vs3 = 3,
    PvP1vs3Super = 4,
    PvP2vs2 = 5,
    PvP2vs2Super = 6,
    PVPArena = 7,
    PvP1vs1Chat = 8,
    PvP1vs1Clan = 9,
    PVP1vs1Random = 10,
    PVP1vs3Random = 11,
    PVP1vs1ClanTour = 12,
};

enum class BetType : int { Gold = 0, Crystal = 1 };

enum class PvPBadge : int { None = 0, Bronze = 1, Silver = 2, Gold = 3, Platinum = 4, Diamond = 5 };

struct PvPConst {
    static constexpr int32_t intVersion = 25;
};

struct UserShip {
    std::string userId;
    int32_t ships = 0;
    std::vector<int32_t> skins;
    std::vector<int32_t> power;
};

// The configuration of a PvP match flow.
struct PvPGameConfig {
    int pvpType = 0;
};

// The survival join answer kept in the context (its members arrive with the survival arena).
struct JoinPvPSurvivalResponse {
    int32_t status = 0;
};
