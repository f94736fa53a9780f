#pragma once
// The one-time move of ship and skin data whose slots changed between versions of the game:
// ships 4 and 5 trade places, and a few skins move up one slot. Runs once per store
// ("FirstSwipShip"), just before the game quits after a confirmed restore.
#include "engine/Component.h"

class SwipPrefShip : public engine::Component {
public:
    void CheckSwipShip();

    static bool IsOwnedShip(int ship);
    static int PowerShip(int ship);
    static int LimitPowerShip(int ship);
    static void SetShip(int ship, int owned, int power, int limitPower);
    static bool IsOwnedShin(int ship, int skin);
    static void SetOwnedSkin(int ship, int skin, int owned);
};
