#pragma once
// A module of a modular boss (its own attacks are not built yet). Enemies only test for its presence;
// `healthShare` > 0 gives it that share of the boss's health.
#include "enemies/Enemy.h"

class MGBaseModule : public Enemy {
public:
    float healthShare = 0.0f;
    bool fixedMaxHp = false;
};
