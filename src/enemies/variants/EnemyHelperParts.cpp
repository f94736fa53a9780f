/*
 * Drives five independent behaviours from component callbacks. The teleporting shooter is a ring
 * of delayed calls and tween completions: StartMove schedules Shooting and Moving, Moving fades
 * out and turns, MoveRandom slides and fades in, and that leads to StartMove again. Its
 * isLookAtCharacter flag decides whether Update or the tweens own the rotation. The swaying drift
 * chains its steps in the same way, while the spinner and the gun swap work per frame and the boss
 * starter once per enable.
 */
#include "enemies/variants/EnemyHelperParts.h"

#include <cmath>

#include "enemies/Enemy.h"
#include "enemies/flight/EnemyFly.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweening.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;
using engine::Vector3;

// ---------------------------------------------------------------- teleporting shooter

float TeleShootingEnemy::alpha() const { return alpha_; }

void TeleShootingEnemy::SetAlpha(float value) {
    alpha_ = value;
    if (mat) mat->SetFloat("_Progress", value);
}

void TeleShootingEnemy::Awake() {
    // A private copy: fading one enemy leaves the others of its template alone.
    mat = std::make_shared<MGMaterial>(mat ? *mat : MGMaterial{});
    if (!eneFly) eneFly = GetComponent<EnemyFly>();
}

void TeleShootingEnemy::Start() { player = engine::GameObject::FindWithTag("Player"); }

void TeleShootingEnemy::OnEnable() {
    engine::Ref<TeleShootingEnemy> self(this);
    Fade(1.0f, 0.3f, [self](bool) {
        if (!self) return;
        self->isLookAtCharacter = true;
        self->StartMove();
    });
}

// Leaves alpha at 0, so the fade in OnEnable starts from invisible when the object is enabled
// again.
void TeleShootingEnemy::OnDisable() {
    if (twn.IsActive()) twn.Kill(false);
    SetAlpha(0.0f);
}

// Runs one fade at a time with a single callback slot, so a new fade replaces both. A `from` below
// -1, such as the default -2, means the current alpha. `done` must not call Fade directly, as that
// would overwrite the function while it runs; the callbacks here go through an Invoke or another
// tween first.
void TeleShootingEnemy::Fade(float to, float dur, std::function<void(bool)> done, float from) {
    onComplete = std::move(done);
    if (from < -1.0f) from = alpha();
    if (twn.IsActive()) twn.Kill(false);
    SetAlpha(from);
    engine::Ref<TeleShootingEnemy> self(this);
    twn = tw::To([self] { return self ? self->alpha() : 0.0f; },
                 [self](float v) {
                     if (self) self->SetAlpha(v);
                 },
                 to, dur)
              .SetTarget(this)
              .OnComplete([self] {
                  if (self && self->onComplete) self->onComplete(true);
              });
}

void TeleShootingEnemy::StartMove() {
    if (colider) colider->SetEnabled(true);
    Invoke("Shooting", 0.5f, [this] { Shooting(); });
    Invoke("Moving", 2.0f, [this] { Moving(); });
}

void TeleShootingEnemy::Shooting() {
    if (gunEnemy) gunEnemy->Shot();
}

void TeleShootingEnemy::Moving() {
    // Cleared before the turn, or Update would pull the rotation back toward the ship.
    isLookAtCharacter = false;
    const float z = transform()->eulerAngles().z + static_cast<float>(engine::Random::Range(-60, 60));
    engine::Ref<TeleShootingEnemy> self(this);
    Fade(0.0f, 1.0f, [self, z](bool) {
        if (!self) return;
        tw::DORotate(self->transform(), {0.0f, 0.0f, z}, 400.0f).SetSpeedBased().OnComplete([self] {
            if (self) self->MoveRandom();
        });
    });
}

// `d` keeps the original slope, so both cuts stay on one line. From (0,0) toward (7.2,16) the side
// cut gives (3.6,8), and the top cut then gives (2.88,6.4). Where the direction runs nearly
// parallel to the edge, the division is skipped and the other coordinate is kept.
Vector3 TeleShootingEnemy::CheckInsideCamera(const Vector3& from, Vector3 t) {
    bonusAngleRotate = 0.0f;
    const Vector3 d = t - from;
    if (t.x < -kHalfWidth || t.x > kHalfWidth) {
        const float edge = t.x < -kHalfWidth ? -kHalfWidth : kHalfWidth;
        const float y = std::fabs(d.x) > 1e-6f ? from.y + d.y * (edge - from.x) / d.x : t.y;
        t = {edge, y, 0.0f};
    }
    if (t.y < -kHalfHeight || t.y > kHalfHeight) {
        const float edge = t.y < -kHalfHeight ? -kHalfHeight : kHalfHeight;
        const float x = std::fabs(d.y) > 1e-6f ? from.x + d.x * (edge - from.y) / d.y : t.x;
        t = {x, edge, 0.0f};
    }
    return t;
}

void TeleShootingEnemy::MoveRandom() {
    const float k = engine::Random::Range(2.5f, 3.5f);
    const Vector3 p = transform()->position();
    const Vector3 m = eneFly && eneFly->vectorDown ? eneFly->vectorDown->position() : p + transform()->up() * -1.0f;
    // Equals m + k * (m - p): with p at (0,0), m at (0,-1) and k = 3 the slide ends at (0,-4).
    Vector3 target = m * (k + 1.0f) - p * k;
    target.z = 0.0f;
    target = CheckInsideCamera(p, target);
    engine::Ref<TeleShootingEnemy> self(this);
    tw::DOMove(transform(), target, 6.0f).SetSpeedBased().SetEase(tw::Ease::Linear).OnComplete([self] {
        if (!self) return;
        // Set while still invisible, so the enemy already turns to the ship during the fade.
        self->isLookAtCharacter = true;
        self->Fade(1.0f, 0.5f, [self](bool) {
            if (!self) return;
            engine::Log::Info("Callback");
            self->isLookAtCharacter = true;
            self->StartMove();
        });
    });
}

void TeleShootingEnemy::Update() {
    if (!isLookAtCharacter || !PlayerController::Instance) return;
    engine::Transform* t = transform();
    const Vector3 toShip = PlayerController::Instance->transform()->position() - t->position();
    // The rotation whose local down points at the ship.
    rote = engine::Quaternion::LookRotation2D({-toShip.x, -toShip.y});
    t->SetRotation(engine::Quaternion::RotateTowards(t->rotation(), rote, speedRotate * engine::Time::deltaTime()));
}

// ---------------------------------------------------------------- spinner

void tazo_rotate::Update() {
    const float dt = engine::Time::deltaTime();
    transform()->Rotate({rotate_x * dt, rotate_y * dt, rotate_z * dt});
}

// ---------------------------------------------------------------- swaying drift

void ChickenHair::Start() {
    mTransform = transform();
    // AutoMove draws `time`, which EndRot uses as its swing length, so it runs first.
    AutoMove();
    EndRot();
}

void ChickenHair::AutoMove() {
    time = engine::Random::Range(2.0f, 2.5f);
    x2 = engine::Random::Range(0, 2);
    const float px = mTransform->position().x;
    // Looks two steps of 1 ahead, this one and the next: from px = 2.0 they could reach 4.0, past
    // the 3.6 edge, so the next step goes left.
    if (px + 2.0f > 3.6f) x2 = 0;
    if (px - 2.0f < -3.6f) x2 = 1;
    // Eased by the turns around this step: slow out of a turn, slow into the next.
    const bool fromSame = x == x1;
    const bool toSame = x1 == x2;
    const tw::Ease ease = fromSame ? (toSame ? tw::Ease::Linear : tw::Ease::OutQuad)
                                   : (toSame ? tw::Ease::InQuad : tw::Ease::InOutQuad);
    engine::Ref<ChickenHair> self(this);
    tw::DOMoveX(mTransform.get(), px + (x1 == 1 ? 1.0f : -1.0f), time).SetEase(ease).OnComplete([self] {
        if (self) self->EndMove();
    });
    const float dy = engine::Random::Range(-2.0f, 0.1f);
    tw::DOMoveY(mTransform.get(), mTransform->position().y + dy, time).SetEase(tw::Ease::Linear);
}

void ChickenHair::EndMove() {
    // x, x1 and x2 hold the last, current and next direction (1 is right); x must take x1 before
    // x1 is replaced.
    x = x1;
    x1 = x2;
    AutoMove();
}

void ChickenHair::EndRot() {
    tw::DORotate(mTransform.get(), {0.0f, 0.0f, -90.0f}, time)
        .SetEase(tw::Ease::Linear)
        .SetLoops(1000, tw::LoopType::Yoyo);
}

// ---------------------------------------------------------------- gun swap

void ctrl_gun::Start() {
    // Taken once as the full value, so the boss must have its starting health by now.
    if (currentBoss) maxhp = currentBoss->health();
}

void ctrl_gun::Update() {
    if (!currentBoss) return;
    hp = currentBoss->health();
    // Exactly half counts as the second half: with maxhp 1000, 501 shows Gun100 and 500 shows
    // Gun50.
    const bool firstHalf = 2.0f * hp > maxhp;
    for (auto& g : Gun100) {
        if (g) g->SetActive(firstHalf);
    }
    for (auto& g : Gun50) {
        if (g) g->SetActive(!firstHalf);
    }
}

// ---------------------------------------------------------------- boss animation start

void StartAnimBoss::OnEnable() {
    if (!mAnimatior) return;
    mAnimatior->SetInteger("state", 1);
    mAnimatior->SetSpeed(1.0f);
}
