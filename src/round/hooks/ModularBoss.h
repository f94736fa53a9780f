#pragma once
// What the enemies and the round ask of a modular boss (its root controller and its modules):
// finding it in a wave or on an enemy's object, its hit points, whether it takes damage and acts,
// and the shared hit points of the bosses many players fight. The bosses stand above the round
// and hand these down at start-up, so the floors below name the boss's classes but never
// include them.
#include <vector>

#include "engine/Object.h"
#include "framework/Hook.h"

class Enemy;
class MGBaseModule;
class MGBossController;
namespace engine {
class GameObject;
}

namespace modular_boss {

// The boss's root controller among `object`'s own components, and its module (a root is one
// too); empty when it has none.
inline Hook<engine::Ref<MGBossController>(const engine::GameObject& object)> controllerOn{"modular_boss::controllerOn"};
inline Hook<engine::Ref<MGBaseModule>(const engine::GameObject& object)> moduleOn{"modular_boss::moduleOn"};
// Every root controller in `object` and below it, hidden ones too, in the order of the tree.
inline Hook<std::vector<MGBossController*>(const engine::GameObject& object)> controllersIn{
    "modular_boss::controllersIn"};
// The live boss: the last root controller made (none before the first).
inline Hook<MGBossController*()> live{"modular_boss::live"};

// The root as the enemy it is: its hit points, its object.
inline Hook<Enemy&(MGBossController& boss)> enemyOf{"modular_boss::enemyOf"};
// Whether the boss and every one of its modules take damage.
inline Hook<void(MGBossController& boss, bool canTakeDamage)> setCanTakeDamage{"modular_boss::setCanTakeDamage"};
// The boss starts firing and moving (a tutorial boss holds still until then).
inline Hook<void(MGBossController& boss)> enableActions{"modular_boss::enableActions"};
// Shares the root's hit points out over its modules again (`forced`: even those already shared).
inline Hook<void(MGBossController& boss, bool forced)> distributeHealth{"modular_boss::distributeHealth"};
// The world boss's hit points as every player's damage has left them, of `total`.
inline Hook<void(MGBossController& boss, float current, float total)> setWorldBossHp{"modular_boss::setWorldBossHp"};
// A shared boss's parts: each part's share of the whole, in the order of the root's parts (a
// share past the last part is left out), then the whole and each part's hit points left.
inline Hook<void(MGBossController& boss, const std::vector<float>& shares)> setPartShares{
    "modular_boss::setPartShares"};
inline Hook<void(MGBossController& boss, long long total, const std::vector<long long>& current)> setSharedHp{
    "modular_boss::setSharedHp"};

}  // namespace modular_boss
