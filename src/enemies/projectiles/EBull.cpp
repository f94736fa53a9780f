/*
 * Moves an enemy bullet every frame and ends it when it leaves the area or touches something that
 * stops it. Every ending goes through HitFlore, which ignores an object that is already switched
 * off, so several hits in a row end the bullet once. A floor hit can be put off by a coroutine
 * that calls the same method later.
 */
#include "enemies/projectiles/EBull.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"

void EBull::Awake() { mTransform = transform(); }

void EBull::Update() {
    // The transform straight from the object (the frame has just read it to see it active), not
    // through the handle: a screen of shots would wait on thousands of handle slots every frame.
    engine::Transform* t = transform();
    t->Translate(t->TransformDirection(engine::Vector3::down()) * (speed * engine::Time::deltaTime()));
    const engine::Vector3 p = t->position();
    y = p.y;
    x = p.x;
    // With limitY 14 and an offset of 2 the bullet ends at y 16 or -16; the offset does not widen
    // the x limit.
    const float v = limitY + vertDesOffset;
    if (y <= -v || y >= v) {
        HitFlore();
        return;
    }
    if (x <= -limitX || x >= limitX) HitFlore();
}

void EBull::HitFlore() {
    if (!gameObject()->activeSelf()) return;
    // Cleared here so that a reused bullet can start its floor timer again.
    onFloor_ = false;
    if (speed != 0.0f) PoolUtils::Despawn(mTransform.get());
    else gameObject()->SetActive(false);
}

engine::Routine EBull::DelayFloorDestroy(float delay) {
    co_await engine::WaitForSeconds{delay};
    HitFlore();
}

void EBull::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Player") || other->CompareTag("destroyall")) {
        HitFlore();
    } else if (other->CompareTag("flore")) {
        if (floorDestroyDelay != 0.0f) {
            // Touching a second floor collider must not start a second timer.
            if (!onFloor_) {
                onFloor_ = true;
                StartCoroutine(DelayFloorDestroy(floorDestroyDelay));
            }
        } else {
            HitFlore();
        }
    } else if (other->CompareTag("shield")) {
        // The position is read before HitFlore, which may hand the object back to the pool.
        engine::Vector3 p = mTransform->position();
        p.y += 0.5f;
        HitFlore();
        PoolUtils::Spawn("EffHitBull8", p, engine::Quaternion::identity());
    } else if (other->CompareTag("bull")) {
        const auto* b = other->GetComponent<BulletController>();
        // Without a player the value is -1, which matches neither ship below, so the bullet flies
        // on.
        const int ship = PlayerController::Instance ? PlayerController::Instance->typeBull : -1;
        if (!b) return;
        if (ship == 8 && b->GetTypeBullet() == BulletController::NIGHT_MARE) {
            engine::Vector3 p = mTransform->position();
            p.y += 0.5f;
            HitFlore();
            PoolUtils::Spawn("EffHitBull8", p, engine::Quaternion::identity());
        } else if (ship == 9 && b->GetTypeBullet() == BulletController::BULLET_SKILL10) {
            HitFlore();
        }
    }
}
