// Enemy: the attacks that leave the formation (fast dive, teleport, fly swoop) and the aimed shot.
#include <span>

#include "enemies/Enemy.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/flight/FlightMath.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/tween/Tweening.h"
#include "framework/sound/SoundManager.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/PlayerController.h"
#include "profile/GAMESTATE.h"

namespace tw = engine::tween;


// Starts one fast dive cycle. WaitFastAttack calls this again at its end, so every cycle waits
// waitStartFastAttack and then loopFastAttack.
void Enemy::StartFastAttack() {
    if (!isFast || !gameObject()->activeInHierarchy()) return;
    waitFastAttackCouroutine = StartCoroutine(WaitStartFastAttack());
}

engine::Routine Enemy::WaitStartFastAttack() {
    co_await engine::WaitForSeconds{waitStartFastAttack};
    // From here until WaitFastAttack has brought the enemy back, isCheckReturn marks it as out of
    // its slot. It is not cleared during the first wait.
    isCheckReturn = false;
    co_await WaitFastAttack();
}

// Runs one dive: swell and change colour as a warning, raise the shield, dive at the player or
// straight down, jump to posReFastAttack, glide to the slot, drop the shield and start over.
engine::Routine Enemy::WaitFastAttack() {
    co_await engine::WaitForSeconds{loopFastAttack};
    tw::DOScale(mTransform.get(), 1.2f, 1.0f);
    const int roll = engine::Random::Range(0, 101);
    // A rate of 40 targets the player on rolls of 0 to 40. The colour below shows the result in
    // advance: red for an aimed dive, yellow for a straight one.
    isTargetPlayer = rateTargetPlayer >= static_cast<float>(roll);
    TweenSpriteColors(isTargetPlayer ? red : engine::Color(1.0f, 0.9215686f, 0.0156863f, 1.0f), 1.0f);
    co_await engine::WaitForSeconds{waitFastAttack};

    TweenSpriteColors(white, 0.2f);
    tw::DOScale(mTransform.get(), 1.0f, 0.2f);
    // Both parts are needed: protectByShield stops bullets in OnTriggerEnter2D, while
    // TakeDamageByLazer looks at whether objShield is active.
    if (objShield) objShield->SetActive(true);
    protectByShield = true;

    moveArrived_ = false;
    PlayerController* pc = PlayerController::Instance.get();
    if (isTargetPlayer && pc && pc->TransformPref) {
        posPlayer = pc->TransformPref;
        const engine::Vector3 P = posPlayer->position();
        const engine::Vector3 E = mTransform->position();
        // The target lies a third of the distance beyond the player, so the dive passes through:
        // from (0, 6) to a player at (3, 0) it ends at (4, -2).
        targetPlayer = {P.x + (P.x - E.x) / 3.0f, P.y + (P.y - E.y) / 3.0f, 0.0f};
        const engine::Vector3 lp = posPlayer->localPosition();
        rotToPlayer = flight::LookUpAlong({E.x - lp.x, E.y - lp.y, 0.0f});
        tw::DORotateQuaternion(mTransform.get(), rotToPlayer, 0.5f);
        co_await engine::WaitForSeconds{0.5f};
        TrackMove(tw::DOMove(mTransform.get(), targetPlayer, 1.5f).SetEase(tw::Ease::Linear))
            .OnComplete([this] { moveArrived_ = true; });
        // The second test covers a tween that ends without completing. OnComplete would then not
        // set moveArrived_, and the routine would wait forever with the shield up.
        co_await engine::WaitUntil{[this] { return moveArrived_ || !twnMove.IsActive(); }};
        mTransform->SetLocalPosition(posReFastAttack);
        mTransform->SetRotation(engine::Quaternion::identity());
    } else {
        TrackMove(tw::DOMoveY(mTransform.get(), -8.0f, 1.0f).SetEase(tw::Ease::InQuad))
            .OnComplete([this] { moveArrived_ = true; });
        co_await engine::WaitUntil{[this] { return moveArrived_ || !twnMove.IsActive(); }};
        mTransform->SetLocalPosition(posReFastAttack);
    }
    // Still true from the dive, so without this reset the wait for the flight home would end at
    // once.
    moveArrived_ = false;
    if (posReturn) {
        // The slot's position is read once, when the tween starts; a slot that moves later is not
        // followed.
        TrackMove(tw::DOMove(mTransform.get(), posReturn->position(), 1.5f).SetEase(tw::Ease::Linear))
            .OnComplete([this] { moveArrived_ = true; });
        co_await engine::WaitUntil{[this] { return moveArrived_ || !twnMove.IsActive(); }};
    }
    isCheckReturn = true;
    protectByShield = false;
    if (objShield) objShield->SetActive(false);
    // An enemy whose slot lies beyond 4 units to either side is removed instead of diving again;
    // at x = 4.5 it goes. With no slot the value is 0, so it stays.
    const float slotX = posReturn ? posReturn->position().x : 0.0f;
    if (slotX < -4.0f || slotX > 4.0f) {
        Des();
        co_return;
    }
    StartFastAttack();
}

void Enemy::StartTeleAttack() {
    if (!isTeleAttack || !gameObject()->activeInHierarchy()) return;
    waitTeleCouroutine = StartCoroutine(WaitAttackTele());
}

// The routine starts a fresh copy of itself for the next cycle and ends; clang reads that as
// endless recursion, but each call only makes a new routine and returns.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Winfinite-recursion"
#endif
// One cycle hides the enemy, moves it to a random point in the lower field, shows it again and
// flies it back. The waits before the flight back add up to 8.7 s.
engine::Routine Enemy::WaitAttackTele() {
    co_await engine::WaitForSeconds{3.0f};
    isCheckReturn = false;
    if (mAnimatior) {
        mAnimatior->SetInteger("state", 2);
        mAnimatior->SetBool("isHide", true);
    }
    co_await engine::WaitForSeconds{1.0f};
    SoundManager::Instance()->PlaySoundFx(GAMESTATE::SOUND_TELEPORT);
    BulletController::SpawnImpact("FxEnemyTele", mTransform->position(), engine::Quaternion::identity(),
                                  ImpactType::BulletImpact);
    // Off until the enemy reappears 3.1 s later, so the hidden enemy neither hits nor is hit
    // through this collider.
    if (boxCollider) boxCollider->SetEnabled(false);
    const float nx = engine::Random::Range(-3.0f, 3.0f);
    const float ny = engine::Random::Range(-6.0f, -2.0f);
    newPosTele = {nx, ny, 0.0f};
    if (isFrozenAttack && fxFrozenAtt) fxFrozenAtt->SetActive(false);
    co_await engine::WaitForSeconds{0.6f};
    mTransform->SetPosition(newPosTele);
    co_await engine::WaitForSeconds{1.5f};
    // Marks the landing point 1 s before the collider comes back on. newPosTele was drawn earlier
    // so that this warning and the arrival share one place.
    PoolUtils::Spawn("FxNotiTele", newPosTele, engine::Quaternion::identity());
    co_await engine::WaitForSeconds{1.0f};
    if (boxCollider) boxCollider->SetEnabled(true);
    SoundManager::Instance()->PlaySoundFx(GAMESTATE::SOUND_TELEPORT);
    BulletController::SpawnImpact("FxEnemyTele", newPosTele, engine::Quaternion::identity(), ImpactType::BulletImpact);
    mTransform->SetPosition(newPosTele);
    if (mAnimatior) mAnimatior->SetBool("isShow", true);
    if (isFrozenAttack && fxFrozenAtt) fxFrozenAtt->SetActive(true);
    co_await engine::WaitForSeconds{0.6f};
    if (mAnimatior) {
        mAnimatior->SetInteger("state", 1);
        mAnimatior->SetBool("isHide", false);
        mAnimatior->SetBool("isShow", false);
    }
    co_await engine::WaitForSeconds{1.0f};
    if (posReturn) {
        // The flight takes 1 s and the next cycle clears isCheckReturn only after its 3 s wait, so
        // there is normally a span in which the enemy counts as back in its slot.
        TrackMove(tw::DOMove(mTransform.get(), posReturn->position(), 1.0f).SetEase(tw::Ease::Linear))
            .OnComplete([this] { isCheckReturn = true; });
    }
    // The next cycle's first wait overlaps the flight back.
    waitTeleCouroutine = StartCoroutine(WaitAttackTele());
}
#if defined(__clang__)
#pragma clang diagnostic pop
#endif

void Enemy::StartFlyAttack() {
    if (!gameObject()->activeInHierarchy() || IsGalagaDisable()) return;
    waitFlyAttCouroutine = StartCoroutine(WaitFlyAttack());
}

// Repeats the swoop for as long as the routine lives. posRandomFly has to point at five live
// points before the first pass; it is read again each time, so new points take effect on the next
// swoop.
engine::Routine Enemy::WaitFlyAttack() {
    for (;;) {
        isCheckReturn = false;
        co_await engine::WaitForSeconds{delayFly};
        EnemyAttackDesign* planner = EnemyAttackDesign::instance.get();
        // Read on each pass so that changes by the planner reach a running enemy. The fallbacks
        // equal the planner's own defaults.
        const float timeFly = planner ? planner->timeFly : 5.0f;
        const float timeWait = planner ? planner->timeWaitNextFly : 2.0f;
        if (flyWeapon) {
            flyWeapon->gameObject()->SetActive(true);
            flyWeapon->StartShotRoutine();
        }
        const std::array<engine::Vector3, 5>& pts = *posRandomFly;
        // The curve passes through the points, and timeFly covers the whole path, not one leg of
        // it.
        TrackMove(tw::DOPath(mTransform.get(), std::span<const engine::Vector3>(pts.data(), pts.size()), timeFly,
                             tw::PathType::CatmullRom, 10)
                      .SetEase(tw::Ease::Linear))
            .OnComplete([this] {
                // With no slot there is nowhere to return to: isCheckReturn stays false and the
                // wait at the end of the loop keeps another swoop from starting.
                if (!posReturn) return;
                TrackMove(tw::DOMove(mTransform.get(), posReturn->position(), 1.5f).SetEase(tw::Ease::Linear))
                    .OnComplete([this] {
                        isCheckReturn = true;
                        if (flyWeapon) flyWeapon->gameObject()->SetActive(false);
                    });
            });
        // With 5 s of flight and a 2 s pause this waits 7 s, enough for the 1.5 s return that ends
        // at 6.5 s. A flight slowed by SetMoveSpeedMult takes longer, so the polling that follows
        // holds the next pass until the enemy is home.
        co_await engine::WaitForSeconds{timeFly + timeWait};
        while (!isCheckReturn) co_await engine::WaitForSeconds{0.01f};
    }
}

void Enemy::FireAimAttack() {
    if (!gameObject()->activeInHierarchy()) return;
    if (aimFire) aimFire->StartShotRoutine();
}
