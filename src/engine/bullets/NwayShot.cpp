/*
 * Fires fan rows from a coroutine that Shot starts after the base step. One loop counts bullets
 * while way counts places in the row, so bulletNum 12 with wayNum 5 gives rows of 5, 5 and 2.
 */
#include "engine/bullets/NwayShot.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletMath.h"

namespace engine::bullets {

void NwayShot::Shot() {
    BaseShot::Shot();
    StartCoroutine(ShotRoutine());
}

Routine NwayShot::ShotRoutine() {
    if (bulletNum <= 0 || bulletSpeed <= 0.0f || wayNum <= 0) {
        Log::Warning("NwayShot '" + name() + "': bulletNum, bulletSpeed or wayNum is not set");
        co_return;
    }
    if (shooting_) co_return;
    shooting_ = true;
    int way = 0;
    for (int i = 0; i < bulletNum; ++i) {
        // Checked before firing, so a full last row is not followed by a delay.
        if (way >= wayNum) {
            way = 0;
            if (nextLineDelay > 0.0f) co_await WaitShotDelay(nextLineDelay);
        }
        const Vector3 position = transform()->position();
        Bullet* bullet = GetBullet(position, transform()->rotation());
        if (!bullet) break;
        float center = centerAngle;
        if (aim) {
            if (Transform* target = ResolveTarget(targetTransform, setTargetFromTag, targetTagName))
                center = AngleFromTo(position, target->position());
        }
        // An even row moves its base back half a gap: centre 180 and gap 10 give 175.
        const float base = wayNum % 2 == 0 ? center - betweenAngle / 2.0f : center;
        ShotBullet(bullet, bulletSpeed, ShiftedAngle(way, base, betweenAngle));
        AutoReleaseBullet(bullet);
        ++way;
    }
    FinishedShot();
}

}  // namespace engine::bullets
