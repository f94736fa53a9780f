/*
 * Wanders by two methods that start each other through tween completions: RotateRandomMove turns,
 * MoveRandom flies a leg clamped to the field. A laser or volley draw leaves that loop without
 * starting a tween, and it resumes when an animation event, relayed by PupbleEneAnimCtr, reaches
 * EndFireLaser or EndFireBullet. bonusAngleRotate carries an edge hit from one leg to the next
 * turn.
 */
#include "enemies/variants/EnemyPupple.h"

#include "enemies/MathfVector.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/flight/FlightMath.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/LinearShot.h"
#include "engine/tween/Tweening.h"
#include "player/PlayerController.h"

namespace tw = engine::tween;

namespace {

engine::Transform* PlayerShip() {
    PlayerController* pc = PlayerController::Instance.get();
    return pc ? pc->TransformPref.get() : nullptr;
}

}  // namespace

void EnemyPupple::Awake() {
    if (!eneFly) eneFly = GetComponent<EnemyFly>();
}

void EnemyPupple::SetStep(int step) {
    if (anim) anim->SetInteger("NextStep", step);
}

void EnemyPupple::RotateRandomMove() {
    if (engine::Random::Range(0, 100) < rateLaser) {
        isLookAtCharacter = true;
        SetStep(isBulletFire ? 2 : 1);
        return;
    }
    const float z = transform()->eulerAngles().z;
    float angle = 0.0f;
    engine::Transform* player = PlayerShip();
    if (engine::Random::Range(0, 100) < rateLookAtChar && player) {
        const engine::Vector3 d = transform()->position() - player->position();
        // Measured clockwise from up and negated for a z rotation, so local down faces the ship.
        // Enemy at (3,0), ship at (0,0): d is (3,0), a is 90, angle is -90, and down points left.
        float a = engine::Mathf::Atan2(d.x, d.y) * engine::Mathf::Rad2Deg;
        if (a < 0.0f) a += 360.0f;
        angle = -a;
    } else if (bonusAngleRotate != 0.0f) {
        // The last leg was cut at an edge, so turn roughly about instead of drawing a small angle.
        angle = z + bonusAngleRotate;
    } else {
        angle = z + static_cast<float>(engine::Random::Range(-40, 40));
    }
    tw::DORotate(transform(), {0.0f, 0.0f, angle}, 400.0f).SetSpeedBased().OnComplete([this] { MoveRandom(); });
}

void EnemyPupple::MoveRandom() {
    if (!eneFly || !eneFly->vectorDown) return;
    const float r = engine::Random::Range(2.5f, 3.5f);
    const engine::Vector3 down = eneFly->vectorDown->position();
    const engine::Vector3 own = transform()->position();
    engine::Vector3 target = down * (r + 1.0f) - own * r;
    target.z = 0.0f;
    target = CheckInsideCamera(target);
    tw::DOMove(transform(), target, 3.0f).SetSpeedBased().OnComplete([this] { RotateRandomMove(); });
}

// Moves an outside point to the edge along the line through own and down, and sets
// bonusAngleRotate on the way: 0 for a leg that stays inside, otherwise a near reversal for the
// next turn. If both blocks run, the second draw replaces the first. The equality tests skip the
// intersection for a line parallel to the edge.
engine::Vector3 EnemyPupple::CheckInsideCamera(engine::Vector3 p) {
    bonusAngleRotate = 0.0f;
    const engine::Vector3 own = transform()->position();
    const engine::Vector3 down = eneFly && eneFly->vectorDown ? eneFly->vectorDown->position() : own;
    const MathfVector line(own, down);
    if (p.x < -3.6f || p.x > 3.6f) {
        p.x = p.x < -3.6f ? -3.6f : 3.6f;
        if (own.x != down.x) p.y = line.PointIntersectionByX(p.x);
        p.z = 0.0f;
        bonusAngleRotate = static_cast<float>(engine::Random::Range(160, 200));
    }
    if (p.y < -6.4f || p.y > 6.4f) {
        p.y = p.y < -6.4f ? -6.4f : 6.4f;
        if (own.y != down.y) p.x = line.PointIntersectionByY(p.y);
        p.z = 0.0f;
        bonusAngleRotate = static_cast<float>(engine::Random::Range(140, 220));
    }
    return p;
}

void EnemyPupple::Update() {
    if (!isLookAtCharacter) return;
    engine::Transform* player = PlayerShip();
    if (!player) return;
    const engine::Vector3 d = transform()->position() - player->position();
    rote = flight::LookUpAlong({d.x, d.y, 0.0f});
    transform()->SetRotation(
        engine::Quaternion::RotateTowards(transform()->rotation(), rote, 720.0f * engine::Time::deltaTime()));
}

// EndFireLaser does not clear the lock, so this event must come before it, or Update would work
// against the next turn.
void EnemyPupple::StopLookChar() {
    isLookAtCharacter = false;
    SetStep(0);
}

void EnemyPupple::EndFireLaser() {
    bonusAngleRotate = 0.0f;
    RotateRandomMove();
}

void EnemyPupple::FireBullet() {
    // The lock stays on through the volley; EndFireBullet releases it.
    SetStep(0);
    if (gunShot) gunShot->Shot();
}

void EnemyPupple::EndFireBullet() {
    isLookAtCharacter = false;
    bonusAngleRotate = 0.0f;
    RotateRandomMove();
}

void PupbleEneAnimCtr::Awake() {
    if (!pupple) pupple = GetComponent<EnemyPupple>();
    // These names must match the animation's event names; pupple is tested when an event arrives.
    RegisterHandler("StopLookAtChar", [this] { if (pupple) pupple->StopLookChar(); });
    RegisterHandler("EndLaser", [this] { if (pupple) pupple->EndFireLaser(); });
    RegisterHandler("StartShotBullet", [this] { if (pupple) pupple->FireBullet(); });
    RegisterHandler("EndShootBullet", [this] { if (pupple) pupple->EndFireBullet(); });
}
