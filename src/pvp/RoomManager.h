#pragma once
// The multiplayer room manager's statics read outside PvP. Only these exist: there are no rooms,
// no matchmaking and no room events yet.
#include <optional>
#include <vector>

#include "framework/StaticState.h"

class RoomManager {
public:
    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
#define ROOM_MANAGER_STATICS(X)                                                                  \
    X(bool, isCanLeaveRoom, true)                                                                \
    X(float, impactHPOnWinPercentage, 0.0f)                                                      \
    /* Extra seconds of ship-drop cooldown in PvP. */                                            \
    X(float, impactAdditionShipCooldown, 0.0f)                                                   \
    /* The bracket bounds of the downloaded cross-promotion configuration, once it is loaded. */ \
    X(std::optional<std::vector<float>>, configCPRanges, )
    ROOM_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics();

    // The player's combat-power bracket: 6 in full-skill PvP, else by the total combat power.
    static int CalcCPRange();
    static std::vector<int> CalcDevideCPRange(bool isTwoPlayer, int range);
    // The skill a ship brings to a match: the selected skin of ship kind 0..9; 0 for any other.
    static int GetSkillSpaceShip(int typeBullIndex);
};
