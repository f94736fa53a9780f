/*
 * Fires a scattered series from a coroutine that Shot starts after the base step. Each bullet
 * takes fresh random draws, and the loop ends early, still through FinishedShot, when GetBullet
 * yields nothing.
 */
#include "engine/bullets/RandomShot.h"

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/bullets/Bullet.h"

namespace engine::bullets {

void RandomShot::Shot() {
    BaseShot::Shot();
    StartCoroutine(ShotRoutine());
}

Routine RandomShot::ShotRoutine() {
    if (bulletNum <= 0 || randomSpeedMax <= 0.0f) {
        Log::Warning("RandomShot '" + name() + "': bulletNum or the speed range is not set");
        co_return;
    }
    if (shooting_) co_return;
    shooting_ = true;
    for (int i = 0; i < bulletNum; ++i) {
        if (i > 0) {
            // Drawn even when the result is not positive; the next bullet then leaves in the same
            // frame.
            const float wait = Random::Range(randomDelayMin, randomDelayMax);
            if (wait > 0.0f) co_await WaitShotDelay(wait);
        }
        Bullet* bullet = GetBullet(transform()->position(), transform()->rotation());
        if (!bullet) break;
        // Draws in a fixed order: angle, speed, turn.
        const float half = randomRangeSize / 2.0f;
        // With centre 180 and size 60 the draw spans 150 to 210.
        const float angle = Random::Range(randomCenterAngle - half, randomCenterAngle + half);
        const float speed = Random::Range(randomSpeedMin, randomSpeedMax);
        ShotBullet(bullet, speed, angle);
        if (randomAccelTurn.size() == 2) bullet->SetTurnSpeed(Random::Range(randomAccelTurn[0], randomAccelTurn[1]));
        AutoReleaseBullet(bullet);
    }
    FinishedShot();
}

}  // namespace engine::bullets
