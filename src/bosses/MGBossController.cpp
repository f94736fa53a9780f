#include "bosses/MGBossController.h"

#include "engine/GameObject.h"
#include "engine/Random.h"

void MGBossController::SetCanTakeDamage(bool value) {
    canTakeDamage_ = value;
    for (MGBaseModule* m : gameObject()->GetComponentsInChildren<MGBaseModule>(true)) m->enableDamage = value;
}

void MGBossController::SetHP_BossWorld(float currentHP, float totalHP) {
    if (totalHP > 0.0f) {
        maxHp = totalHP;
        hp = totalHP;
        DistributeHealth(false);
    }
    if (currentHP > -1.0f) {
        hp = currentHP;
        const float fraction = maxHp > 0.0f ? hp / maxHp : 0.0f;
        for (MGBaseModule* m : gameObject()->GetComponentsInChildren<MGBaseModule>(true)) {
            if (m == this) continue;
            m->hp = m->maxHp * fraction * engine::Random::Range(0.9f, 1.1f);
        }
    }
}

void MGBossController::DistributeHealth(bool forced) {
    for (MGBaseModule* m : gameObject()->GetComponentsInChildren<MGBaseModule>(true)) {
        if (m == this || m->healthShare <= 0.0f) continue;
        if (m->fixedMaxHp && !forced) continue;
        m->hp = m->maxHp = hp * m->healthShare;
    }
}
