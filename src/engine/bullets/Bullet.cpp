/*
 * Moves a launched bullet each frame on the shared bullet clock until its time runs out or it
 * leaves the play area. Shot() resets the flight state and must come before a turn speed or
 * release time is set. Release() hands the object to its pool, and being disabled drops the
 * references to emitter and target.
 */
#include "engine/bullets/Bullet.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/BulletMath.h"
#include "engine/bullets/BulletTimer.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PooledObject.h"

namespace engine::bullets {

void Bullet::Awake() { BulletTimer::EnsureHooked(); }

void Bullet::Shot(BaseShot* parentShot, float speed, float angle, float accelerationSpeed, bool homing,
                  Transform* homingTarget, float homingAngleSpeed) {
    parentShot_ = parentShot;
    speed_ = speed;
    acceleration_ = accelerationSpeed;
    // Homing without a target becomes plain straight flight.
    homing_ = homing && homingTarget != nullptr;
    homingTarget_ = homing_ ? homingTarget : nullptr;
    homingAngleSpeed_ = homingAngleSpeed;
    turnSpeed_ = 0.0f;
    age_ = 0.0f;
    releaseAt_ = -1.0f;
    transform()->SetRotation(Quaternion::Euler(0.0f, 0.0f, angle));
    shooting_ = true;
}

// Stored as an age: 10 seconds asked for at age 1.5 means release at 11.5. Zero or less cancels
// the release.
void Bullet::SetAutoRelease(float seconds) { releaseAt_ = seconds > 0.0f ? age_ + seconds : -1.0f; }

void Bullet::Release() {
    shooting_ = false;
    GameObject* g = gameObject();
    if (auto* item = g->GetComponent<PooledObject>(); item && item->pool()) {
        item->pool()->Despawn(g);
    } else {
        g->SetActive(false);
    }
}

void Bullet::OnDisable() {
    shooting_ = false;
    homingTarget_ = nullptr;
    parentShot_ = nullptr;
}

void Bullet::Update() {
    if (!shooting_) return;
    const float dt = BulletTimer::deltaTime();
    // While the clock is paused, age and position both stand still.
    if (dt <= 0.0f) return;
    Transform* t = transform();
    Vector3 position = t->position();
    if (homing_) {
        // If the target is gone the bullet keeps its last heading; the steady turn stays unused
        // while homing is set.
        if (Transform* target = homingTarget_.get()) {
            const float current = t->eulerAngles().z;
            const float wanted = AngleFromTo(position, target->position());
            // At 90 degrees per second and a 0.02 s frame, it turns by 1.8 degrees at most.
            t->SetRotation(Quaternion::Euler(0.0f, 0.0f, Mathf::MoveTowardsAngle(current, wanted, homingAngleSpeed_ * dt)));
        }
    } else if (turnSpeed_ != 0.0f) {
        t->SetRotation(Quaternion::Euler(0.0f, 0.0f, t->eulerAngles().z + turnSpeed_ * dt));
    }
    speed_ += acceleration_ * dt;
    // The up axis is read after the turn, so this frame's move already follows the new heading.
    position += t->up() * (speed_ * dt);
    t->SetPosition(position);
    age_ += dt;
    if (releaseAt_ >= 0.0f && age_ + static_cast<float>(Time::kWaitSlack) >= releaseAt_) {
        Release();
        // Without this return, a bullet that is also outside the area would be released twice.
        return;
    }
    if (releaseOutside_ && !playArea_.Contains(Vector2(position))) Release();
}

}  // namespace engine::bullets
