/*
 * Fires a timed series from a coroutine that Shot starts after the base step. Position and target
 * are read again for each bullet, so a moving emitter or target counts between bullets.
 */
#include "engine/bullets/LinearShot.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletMath.h"

namespace engine::bullets {

void LinearShot::Shot() {
    BaseShot::Shot();
    StartCoroutine(ShotRoutine());
}

Routine LinearShot::ShotRoutine() {
    if (bulletNum <= 0 || bulletSpeed <= 0.0f) {
        Log::Warning("LinearShot '" + name() + "': bulletNum or bulletSpeed is not set");
        co_return;
    }
    if (shooting_) co_return;
    shooting_ = true;
    for (int i = 0; i < bulletNum; ++i) {
        // The wait comes before every bullet but the first, so no delay trails the last one.
        if (i > 0 && betweenDelay > 0.0f) co_await WaitShotDelay(betweenDelay);
        const Vector3 position = transform()->position();
        Bullet* bullet = GetBullet(position, transform()->rotation());
        if (!bullet) break;
        Transform* target = (aim || homing) ? ResolveTarget(targetTransform, setTargetFromTag, targetTagName) : nullptr;
        // Without a target, aim falls back to angle and the homing argument below is false.
        const float a = aim && target ? AngleFromTo(position, target->position()) : angle;
        ShotBullet(bullet, bulletSpeed, a, homing && target, target, homingAngleSpeed * homingMult);
        AutoReleaseBullet(bullet);
    }
    FinishedShot();
}

}  // namespace engine::bullets
