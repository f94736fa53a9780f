#pragma once
// A drone beside the ship, as the ship's set-up and level rules reach it (its flight and
// weapons arrive with the drone code).
#include "engine/Component.h"

class MiniShipController : public engine::Component {
public:
    int levelPower = 0;  // 0..10
    int posOrder = 0;    // 1 left slot, 2 right slot
    float timeLife = 0.0f;
    int stateChecks = 0;
    // Re-applies the power state of levelPower.
    void CheckState() { ++stateChecks; }
    // Full lifetime: the base lifetime plus 2 s per drone-time card level (no card in
    // full-skill PvP).
    float baseLifeTime = 20.0f;
    void CalculatorDroneTime();
    bool wingsShown = false;
    void ShowWings() { wingsShown = true; }
};
