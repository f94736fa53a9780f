/*
 * Shot runs the base step, then starts a coroutine that launches the whole ring without suspending
 * and ends with FinishedShot, also when GetBullet yields nothing.
 */
#include "engine/bullets/CircleShot.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"

namespace engine::bullets {

void CircleShot::Shot() {
    BaseShot::Shot();
    StartCoroutine(ShotRoutine());
}

Routine CircleShot::ShotRoutine() {
    if (bulletNum <= 0 || bulletSpeed <= 0.0f) {
        Log::Warning("CircleShot '" + name() + "': bulletNum or bulletSpeed is not set");
        co_return;
    }
    if (shooting_) co_return;
    shooting_ = true;
    // With bulletNum 8 the step is 45, so offsets run 0, 45 up to 315; 360 is left out because it
    // would repeat the first direction.
    const float step = 360.0f / static_cast<float>(bulletNum);
    for (int i = 0; i < bulletNum; ++i) {
        Bullet* bullet = GetBullet(transform()->position(), transform()->rotation());
        if (!bullet) break;
        ShotBullet(bullet, bulletSpeed, startAngle + step * static_cast<float>(i));
        AutoReleaseBullet(bullet);
    }
    FinishedShot();
}

}  // namespace engine::bullets
