/*
 * Forwards spawning and despawning to the shared pool, which is looked up by key on each call and
 * not kept. If the lookup finds no pool, adding returns false, spawning returns null and
 * despawning does nothing.
 */
#include "framework/utils/PoolUtils.h"

#include "engine/GameObject.h"

bool PoolUtils::AddToPool(const engine::PoolSettings& settings) {
    engine::Pool* pool = engine::PoolManager::Get(POOL_KEY);
    return pool && pool->AddToPool(settings);
}

engine::Transform* PoolUtils::Spawn(std::string_view prefapName, const engine::Vector3& position,
                                    const engine::Quaternion& rotation) {
    engine::Pool* pool = engine::PoolManager::Get(POOL_KEY);
    return pool ? pool->Spawn(prefapName, position, rotation) : nullptr;
}

engine::Transform* PoolUtils::Spawn(const engine::Template& prefab, const engine::Vector3& position,
                                    const engine::Quaternion& rotation) {
    engine::Pool* pool = engine::PoolManager::Get(POOL_KEY);
    return pool ? pool->Spawn(prefab, position, rotation) : nullptr;
}

void PoolUtils::Despawn(engine::Transform* t, bool resetParent) {
    // An inactive object counts as already returned, so a second Despawn does not hand it to the
    // pool twice.
    if (!t || !t->gameObject()->activeSelf()) return;
    engine::Pool* pool = engine::PoolManager::Get(POOL_KEY);
    if (!pool) return;
    if (resetParent) t->SetParent(pool->transform(), true);
    pool->Despawn(t);
}

void PoolUtils::Despawn(engine::Transform* t, float time) {
    // Activity is checked when the call is made, not when the time has run out.
    if (!t || !t->gameObject()->activeSelf()) return;
    if (engine::Pool* pool = engine::PoolManager::Get(POOL_KEY)) pool->Despawn(t, time);
}
