/*
 * Runs the bomb enemy from enable to despawn. OnEnable resets the step counter and starts the
 * shield loop; Update then moves to posYStart, drops to posYEnd and starts WaitDestroy, which
 * blasts and removes the object. Without isDestroyAtt just the shield loop runs.
 */
#include "enemies/variants/BombingEnemy.h"

#include "enemies/Enemy.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"

namespace tw = engine::tween;

void EnemySpecial::Awake() {
    mTrans = transform();
    waitDelayShield = timeDelayShield;
    waitDelayDestroy = timeDelayDestroy;
    waitHide = 0.1f;
    if (!enemy) enemy = GetComponent<Enemy>();
}

void EnemySpecial::OnEnable() {
    if (body) body->SetActive(true);
    if (animBomb) animBomb->SetEnabled(false);
    if (isShield) StartCoroutine(WaitDelayShield());
    posYEnd = engine::Random::Range(-2.5f, 1.5f);
    time = 0.0f;
    moveStep = 0;
}

engine::Routine EnemySpecial::WaitDelayShield() {
    for (;;) {
        co_await engine::WaitForSeconds{waitDelayShield};
        // Read once per cycle: an EMP active now skips the whole lit half, while one that lands
        // later leaves a lit shield on.
        const bool emp = enemy && enemy->curEmpDur > 0.0f;
        if (objShield && !emp) objShield->SetActive(true);
        co_await engine::WaitForSeconds{waitDelayShield};
        if (objShield) objShield->SetActive(false);
    }
}

void EnemySpecial::Update() {
    if (!isDestroyAtt) return;
    time += engine::Time::deltaTime();
    if (moveStep == 0 && time >= timeDelayStartMove) {
        tw::DOMoveY(mTrans.get(), posYStart, 1.0f);
        time = 0.0f;
        moveStep = 1;
    } else if (moveStep == 1 && time >= timeStartMove) {
        if (animBomb) animBomb->SetEnabled(true);
        // The drop lasts timeDelayDestroy and WaitDestroy waits the copy made in Awake, so the
        // blast meets the landing as long as the two are equal.
        tw::DOMoveY(mTrans.get(), posYEnd, timeDelayDestroy);
        StartCoroutine(WaitDestroy());
        moveStep = 2;
    }
}

engine::Routine EnemySpecial::WaitDestroy() {
    co_await engine::WaitForSeconds{waitDelayDestroy};
    if (body) body->SetActive(false);
    PoolUtils::Spawn("EffHitBull8", mTrans->position(), engine::Quaternion::identity());
    if (gunAttack) gunAttack->StartShotRoutine();
    co_await engine::WaitForSeconds{waitHide};
    if (enemy) {
        enemy->SetHealth(0.0f);
        if (enemy->enemyOld) {
            // An enemyOld object is destroyed, and the early return keeps it from going to the
            // pool as well.
            engine::Destroy(gameObject());
            co_return;
        }
    }
    PoolUtils::Despawn(mTrans.get(), true);
}
