#pragma once
// The falling pickups that enemies drop (completed with subsystem 6): "Bonus" of kind 0..9 (a
// ship of that type), 10 (power-up) or 11 (super item), and the drone pickup "BonusMini".
#include "engine/Component.h"

class BonusController : public engine::Component {
public:
    int typeBonus = 10;

    // Kind 0..9 is also counted in the stored ship-drop count; the pickup keeps inside x -3.6..3.6.
    void SetType(int typeBonus);
    void SuperPower() { SetType(11); }

    // Cooldown per family by real time since start-up; a passing test restarts that family's
    // clock: super 12 s; power (10 and other kinds above 9) 2 s (6 s for stones), in campaign
    // levels below 10 0.5 s (2 s), below 20 1 s (4 s); ships 7 s.
    static bool IsDropBonusTimePass(int type, bool isStone);
    // The kind of the next ship or power drop: 10 in special mode; a random other owned ship (or
    // -1 for none) at the bullet-level cap, in boss campaign or with chance 60 in 100; else 10.
    static int GetRandomType(int typeBullet, int levelBullet);
    static constexpr int kMaxBulletLevel = 10;
};

class BonusMiniController : public engine::Component {
public:
    int type = 0;
    void SetType(int t) { type = t; }
};
