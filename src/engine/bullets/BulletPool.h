#pragma once
// The pool every emitter takes its bullets from: one per scene, made on first use, named
// "BulletPool". Bullets fly as children of its object; effects that must outlive a bullet
// (a burst's explosion) can be parked under it too.
#include <string_view>

#include "engine/Math.h"

namespace engine {
class Pool;
class Transform;
}  // namespace engine

namespace engine::bullets {

class Bullet;

class BulletPool {
public:
    static constexpr std::string_view kPoolName = "BulletPool";

    static Pool* Get();
    static Transform* root();
    // A copy of the template at a world pose, carrying a Bullet (added on its first use).
    static Bullet* GetBullet(std::string_view templatePath, const Vector3& position, const Quaternion& rotation);
};

}  // namespace engine::bullets
