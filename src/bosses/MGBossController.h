#pragma once
// The controller of a modular boss, itself a module: shared health and damage switching. The
// bosses' attack patterns and phases are not built yet.
#include "bosses/MGBaseModule.h"

class MGBossController : public MGBaseModule {
public:
    bool actionsEnabled = false;

    bool canTakeDamage() const { return canTakeDamage_; }
    // Also sets enableDamage of every module of the boss.
    void SetCanTakeDamage(bool value);
    // totalHP > 0: the boss's maximum and health, shared over the modules without a fixed
    // maximum; currentHP > -1: the health.
    void SetHP_BossWorld(float currentHP, float totalHP);
    // Each module with a positive share gets health and maximum = boss health x its share
    // (modules with a fixed maximum only when forced).
    void DistributeHealth(bool forced);

private:
    bool canTakeDamage_ = true;
};
