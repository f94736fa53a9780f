/*
 * Holds a pooled effect at its target's position until Detach returns it to its pool, or hides it
 * when the pool does not list it as spawned.
 */
#include "bosses/MGEffects.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/pool/Pool.h"
#include "framework/utils/PoolUtils.h"

void MGEffectAttacher::LateUpdate() {
    if (!target) return;
    if (!target->gameObject()->activeInHierarchy()) {
        Detach();
        return;
    }
    transform()->SetPosition(target->position());
    // Only a positive delay counts down, so one that starts at 0 acts like -1.
    if (detachDelay > 0.0f) {
        detachDelay -= engine::Time::deltaTime();
        if (detachDelay <= 0.0f) Detach();
    }
}

void MGEffectAttacher::Detach() {
    target.Reset();
    if (engine::Pool* pool = engine::PoolManager::Find(PoolUtils::POOL_KEY); pool && pool->IsSpawned(gameObject())) {
        PoolUtils::Despawn(transform());
    } else {
        gameObject()->SetActive(false);
    }
}
