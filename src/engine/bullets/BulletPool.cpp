/*
 * Spawns bullets from one named pool, which is asked for by name on each call, so no pool pointer
 * is kept here that could go stale.
 */
#include "engine/bullets/BulletPool.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"

namespace engine::bullets {

Pool* BulletPool::Get() { return PoolManager::Create(kPoolName); }

Transform* BulletPool::root() { return Get()->transform(); }

Bullet* BulletPool::GetBullet(std::string_view templatePath, const Vector3& position, const Quaternion& rotation) {
    Transform* t = Get()->Spawn(templatePath, position, rotation);
    if (!t) return nullptr;
    GameObject* g = t->gameObject();
    Bullet* b = g->GetComponent<Bullet>();
    // A copy that already carries the component keeps it, so reuse doesn't add a second one.
    return b ? b : g->AddComponent<Bullet>();
}

}  // namespace engine::bullets
