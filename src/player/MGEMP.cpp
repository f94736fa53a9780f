#include "player/MGEMP.h"

#include "enemies/Enemy.h"
#include "player/Player.h"
#include "round/GameManager.h"

void MGEMP::Activate() { HitAll(Player::Instance ? Player::Instance->evolve_totalActiveTime : 0.0f); }

void MGEMP::HitAll(float duration) {
    if (!GameManager::Instance) return;
    // A hit enemy may leave the list (its shield drops, it may die): walk a copy of the handles.
    const auto alive = GameManager::aliveEnemies;
    for (const auto& e : alive) {
        if (Enemy* enemy = e.get()) enemy->GotHitByEMP(duration);
    }
}
