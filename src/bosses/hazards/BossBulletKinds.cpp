/*
 * Adds behaviour to bullets in flight: bursting into a separate explosion object, bouncing off
 * walls found by a ray ahead, and growing over time. A burst goes from OnEnable through a random
 * wait to Explode, which places the explosion, lets it fire and then deactivates the bullet.
 * Bullets and explosions are switched off rather than destroyed here, so what must start afresh is
 * reset when they are enabled. A bounce goes from the ray to a distance check and only then to the
 * turn.
 */
#include "bosses/hazards/BossBulletKinds.h"

#include "enemies/projectiles/EBull.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"

using engine::Vector2;
using engine::Vector3;

// ---------------------------------------------------------------- bursting bullet

void MGEBull::OnEnable() {
    // The timed burst needs exactly two positive bounds and an explosion prefab; otherwise the
    // bullet starts no timer.
    if (explodeDelayRange.size() != 2 || explodeDelayRange[0] <= 0.0f || explodeDelayRange[1] <= 0.0f ||
        prefabExplosion.empty()) {
        return;
    }
    StartCoroutine(DelayedBurst(engine::Random::Range(explodeDelayRange[0], explodeDelayRange[1])));
}

engine::Routine MGEBull::DelayedBurst(float delay) {
    co_await engine::WaitForSeconds{delay};
    Explode();
}

void MGEBull::Explode() {
    const Vector3 at = transform()->position();
    // With reuseExp on, the explosion from an earlier burst is kept and only moved; a new one is
    // spawned when none is held.
    if ((!reuseExp || !explosion) && !prefabExplosion.empty()) {
        if (auto* e = PoolUtils::Spawn<MGEBullExplosion>(prefabExplosion, at, engine::Quaternion::identity())) {
            explosion = e;
            // Under the emitters' shared object, so it outlives the bullet.
            e->transform()->SetParent(engine::bullets::BulletPool::root(), true);
        }
    }
    if (MGEBullExplosion* e = explosion.get()) {
        e->owner = this;
        e->transform()->SetPosition(at);
        e->transform()->SetRotation(useDefRotation ? engine::Quaternion::identity() : transform()->rotation());
        // Switching off and on restarts a reused explosion that may still be active from its last
        // burst.
        e->gameObject()->SetActive(false);
        e->gameObject()->SetActive(true);
        e->Explode();
    }
    Destroy();
}

// Only deactivates, so enabling the bullet again draws a new delay.
void MGEBull::Destroy() { gameObject()->SetActive(false); }

void MGEBullExplosion::Explode() {
    if (explosionRotateStep != 0.0f && !explosionId.empty()) {
        auto it = currentRotation.find(explosionId);
        // The first explosion of an id stands at 0 and each later one turns a step further: a step
        // of 15 gives 0, 15, 30.
        const float turn = it == currentRotation.end() ? 0.0f : it->second + explosionRotateStep;
        currentRotation[explosionId] = turn;
        transform()->SetEulerAngles({0.0f, 0.0f, turn});
    }
    if (ctrl) {
        ctrl->StartShotRoutine();
    } else if (shot) {
        // The unscaled speed is stored once, because a reused explosion would otherwise multiply
        // its own result: 4 at 1.5 would give 6, then 9.
        if (shotOriSpeed == 0.0f) shotOriSpeed = shot->bulletSpeed;
        shot->bulletSpeed = shotOriSpeed * (owner ? owner->speedMult : 1.0f);
        shot->Shot();
    }
    if (aSrc) aSrc->Play();
    if (ps) ps->Play(true);
    if (disableDelay > 0.0f) {
        StartCoroutine(HideLater());
    } else {
        gameObject()->SetActive(false);
    }
}

engine::Routine MGEBullExplosion::HideLater() {
    co_await engine::WaitForSeconds{disableDelay};
    gameObject()->SetActive(false);
}

// ---------------------------------------------------------------- bouncing bullet

void MGBouncingBullet::OnEnable() {
    // Reset here and not in Init, which also runs after each bounce and would undo the count.
    curBounces = 0;
    Init();
}

void MGBouncingBullet::Init() {
    lastHitPoint = {};
    lastResult = {};
    lastDistance = 0.0f;
    curBounceCooldown = -1.0f;
}

void MGBouncingBullet::Update() {
    if (curBounceCooldown > 0.0f) curBounceCooldown -= engine::Time::deltaTime();
    // No ray is cast until the cooldown ends, which gives the bullet time to leave the wall it
    // just hit.
    if (curBounceCooldown > 0.0f) return;
    CastRay();
}

void MGBouncingBullet::CastRay() {
    const Vector3 p = transform()->position();
    const Vector3 up = transform()->up();
    // The probe only looks for walls, which stand still: the simulation is brought up to date
    // once a frame, not once per bullet (each sync visits every body of the scene, and a busy
    // fight has hundreds of bouncing bullets among hundreds of bodies).
    if (engine::Time::frameCount() != wallsSyncedFrame) {
        engine::Physics2D::SyncTransforms();
        wallsSyncedFrame = engine::Time::frameCount();
    }
    const bool autoSync = engine::Physics2D::autoSyncTransforms();
    engine::Physics2D::SetAutoSyncTransforms(false);
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {up.x, up.y}, rayLength, layer);
    engine::Physics2D::SetAutoSyncTransforms(autoSync);
    if (hit && (nameFilter.empty() || hit.collider->gameObject()->name() == nameFilter)) {
        lastHitPoint = hit.point;
        // The wall's right axis serves as its normal, and either sign reflects alike: heading
        // (0.6, 0.8) against (-1, 0) becomes (-0.6, 0.8).
        const Vector3 n = hit.collider->transform()->right();
        lastResult = Vector2::Reflect({up.x, up.y}, Vector2{n.x, n.y}.normalized());
    }
    // Runs without a new hit too, so a remembered point still counts once the ray no longer meets
    // the wall.
    CheckBounce(lastHitPoint);
}

void MGBouncingBullet::CheckBounce(const Vector2& hitPoint) {
    // A hit point at the origin stands for none.
    if (hitPoint == Vector2{}) return;
    const Vector3 p = transform()->position();
    const float d = Vector2::Distance({p.x, p.y}, hitPoint);
    // The second test catches a bullet that passed the point between frames: distances of 0.5, 0.3
    // and then 0.4 bounce on the last.
    if (d <= bounceDistance || (lastDistance > 0.0f && d > lastDistance)) {
        Bounce(lastResult);
        return;
    }
    lastDistance = d;
}

void MGBouncingBullet::Bounce(const Vector2& direction) {
    if (ebull && !ebull->activeSelf()) return;
    // A limit below 1 means no limit. Once the limit is reached the bullet keeps its heading.
    if (maxBounces >= 1 && curBounces >= maxBounces) return;
    ++curBounces;
    if (psBounce && !IsOffscreen()) psBounce->Play(true);
    if (acBounce && SoundManager::instance) SoundManager::instance->PlaySoundFx(acBounce);
    transform()->SetUp({direction.x, direction.y, 0.0f});
    Init();
    // Must follow Init, which sets the cooldown to -1 and clears the hit point that would trigger
    // another bounce.
    curBounceCooldown = bounceCooldown;
}

bool MGBouncingBullet::IsOffscreen() const {
    const Vector3 p = transform()->localPosition();
    return p.y <= -EBull::limitY || p.y >= EBull::limitY || p.x <= -EBull::limitX || p.x >= EBull::limitX;
}

// ---------------------------------------------------------------- growing bullet

void MGBulletGrow::OnEnable() {
    curGrow = 1.0f;
    if (target) target->SetLocalScale(oriScale);
}

void MGBulletGrow::Update() {
    // Growth is linear and applied to oriScale, not to the current scale: a rate of 0.5 doubles
    // the size after 2 seconds.
    curGrow += growRate * engine::Time::deltaTime();
    if (target) target->SetLocalScale(oriScale * curGrow);
}
