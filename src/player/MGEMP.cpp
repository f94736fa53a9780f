#include "player/MGEMP.h"

#include "enemies/Enemy.h"
#include "player/Player.h"
#include "round/GameManager.h"

void MGEMP::Activate() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    const float dur = Player::Instance ? Player::Instance->evolve_totalActiveTime : 0.0f;
    // A hit enemy may leave the list (its shield drops, it may die): walk a copy of the handles.
    const auto alive = gm->aliveEnemies;
    for (const auto& e : alive) {
        if (Enemy* enemy = e.get()) enemy->GotHitByEMP(dur);
    }
}
