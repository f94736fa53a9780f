#pragma once
// The one door through which spawned objects are taken from and returned to the object pool,
// always the pool registered under "Pools" unless a caller names another.
#include <string>
#include <string_view>

#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"

class PoolUtils {
public:
    static inline const std::string POOL_KEY = "Pools";

    static bool AddToPool(const engine::PoolSettings& settings);
    // nullptr (logged by the pool) when the pool or the template is unknown.
    static engine::Transform* Spawn(std::string_view prefapName, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    static engine::Transform* Spawn(const engine::Template& prefab, const engine::Vector3& position,
                                    const engine::Quaternion& rotation);
    template <class T>
    static T* Spawn(std::string_view prefapName, const engine::Vector3& position, const engine::Quaternion& rotation,
                    const char* poolkey = nullptr) {
        engine::Pool* pool = engine::PoolManager::Get(poolkey ? std::string_view(poolkey) : std::string_view(POOL_KEY));
        return pool ? pool->Spawn<T>(prefapName, position, rotation) : nullptr;
    }
    template <class T>
    static T* Spawn(const engine::Template& prefab, const engine::Vector3& position, const engine::Quaternion& rotation) {
        engine::Transform* t = Spawn(prefab, position, rotation);
        return t ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    // An inactive object is left alone; resetParent parks it under the pool's object first.
    static void Despawn(engine::Transform* t, bool resetParent = false);
    static void Despawn(engine::Transform* t, float time);
};
