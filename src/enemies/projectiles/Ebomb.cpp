/*
 * Takes a bomb from its fall to its explosion: OnEnable resets it, ActiveBomb arms it, Explosive
 * starts the blast and HitFlore returns it to the pool. The flags isActiveBomd and exploded let
 * arming and explosion happen once per reset, however many triggers ask for them. The explosion
 * comes from the animation's handler or from the timer, whichever is first. Touching the player
 * skips these steps and despawns the bomb at once.
 */
#include "enemies/projectiles/Ebomb.h"

#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;

void Ebomb::Awake() {
    mTransform = transform();
    RegisterHandler("Explosive", [this] { Explosive(); });
}

void Ebomb::OnEnable() { SetNew(); }

void Ebomb::SetNew() {
    if (collider) collider->SetRadius(0.2f);
    if (bomb1) bomb1->gameObject()->SetActive(true);
    if (bomb2) {
        bomb2->gameObject()->SetActive(true);
        bomb2->color = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    }
    if (effect) effect->SetActive(false);
    isActiveBomd = false;
    exploded = false;
    // Timers and the radius tween from the previous use must end here, or they could explode or
    // despawn the reused bomb or widen its trigger.
    CancelInvoke();
    if (collider) tw::Kill(collider.get());
}

void Ebomb::Update() {
    // An armed bomb keeps falling; Explosive stops it by setting speed to 0.
    mTransform->Translate(mTransform->TransformDirection(engine::Vector3::down()) * (speed * engine::Time::deltaTime()));
    if (isActiveBomd) return;
    // Looked up until a player exists, then kept. With no player this method does not arm the
    // bomb, not even below y -4.
    if (!mTransformChar && PlayerController::Instance) mTransformChar = PlayerController::Instance->TransformPref;
    if (!mTransformChar) return;
    const engine::Vector3 p = mTransform->position();
    if (engine::Vector3::Distance(p, mTransformChar->position()) < 3.0f || p.y < -4.0f) ActiveBomb();
}

void Ebomb::ActiveBomb() {
    if (isActiveBomd) return;
    isActiveBomd = true;
    if (animBomb) animBomb->SetInteger("ActiveBoob", 1);
    if (explodeDelay >= 0.0f) Invoke("Explosive", explodeDelay, [this] { Explosive(); });
}

void Ebomb::Explosive() {
    if (exploded) return;
    exploded = true;
    SoundManager::Instance()->PlaySoundFx(bomdExplo);
    speed = 0.0f;
    if (bomb1) bomb1->gameObject()->SetActive(false);
    if (bomb2) bomb2->gameObject()->SetActive(false);
    if (effect) effect->SetActive(true);
    if (engine::CircleCollider2D* c = collider.get()) {
        // The tween holds a Ref instead of the raw pointer, so both lambdas can test whether the
        // collider still exists. SetTarget(c) is what lets SetNew find and kill this tween.
        engine::Ref<engine::CircleCollider2D> ref(c);
        tw::To([ref] { return ref ? ref->radius() : 0.0f; },
               [ref](float r) {
                   if (ref) ref->SetRadius(r);
               },
               1.5f, 0.25f)
            .SetTarget(c);
    }
    Invoke("HitFlore", 0.75f, [this] { HitFlore(); });
}

void Ebomb::HitFlore() {
    // Drops a pending explosion so that it cannot fire on a bomb already back in the pool.
    CancelInvoke();
    if (gameObject()->activeSelf()) PoolUtils::Despawn(mTransform.get());
}

void Ebomb::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    if (other->CompareTag("Player")) {
        HitFlore();
    } else if (other->CompareTag("destroyall") || other->CompareTag("flore")) {
        ActiveBomb();
    } else if (other->CompareTag("shield")) {
        ActiveBomb();
        engine::Vector3 p = mTransform->position();
        p.y += 0.5f;
        PoolUtils::Spawn("EffHitBull8", p, engine::Quaternion::identity());
    } else if (other->CompareTag("bull")) {
        const auto* b = other->GetComponent<BulletController>();
        const int ship = PlayerController::Instance ? PlayerController::Instance->typeBull : -1;
        if (!b) return;
        if (ship == 8 && b->GetTypeBullet() == BulletController::NIGHT_MARE) {
            ActiveBomb();
            engine::Vector3 p = mTransform->position();
            p.y += 0.5f;
            PoolUtils::Spawn("EffHitBull8", p, engine::Quaternion::identity());
        } else if (ship == 9 && b->GetTypeBullet() == BulletController::BULLET_SKILL10) {
            ActiveBomb();
        }
    }
}
