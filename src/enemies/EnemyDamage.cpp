// Enemy: hits by bullets, beams, lasers, balls and screen-clearing items, and the status effects.
#include <algorithm>

#include "enemies/effects/MGEffects.h"
#include "enemies/BossMove.h"
#include "enemies/Enemy.h"
#include "enemies/flight/EnemyFly.h"
#include "engine/GameObject.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/PoolUtils.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

namespace tw = engine::tween;

namespace {

// Falls back to 0 when there is no player, so callers can compare the type without a null check.
int ShipType() { return PlayerController::Instance ? PlayerController::Instance->typeBull : 0; }

}  // namespace

// Takes a signed change: damage is negative and is dropped while enableDamage is false. While the
// enemy burns the change grows by a quarter, so -100 becomes -125. It does not check for death;
// callers do that afterwards.
void Enemy::AddHealth(float delta) {
    if (delta < 0.0f && !enableDamage) return;
    const float d = burnedDuration > 0.0f ? delta * 1.25f : delta;
    SetHealth(hp + d);
}

// Takes a positive amount and goes straight to SetHealth, so neither enableDamage nor the burn
// bonus applies. Health is set to exactly 0 before CheckDie, and the remaining health is returned.
float Enemy::TakeDame(int _dame) {
    SetHealth(hp - static_cast<float>(_dame));
    if (hp <= 0.0f) {
        SetHealth(0.0f);
        CheckDie();
    }
    return hp;
}

// Sorts a contact by the other collider's tag. Branches that call Des return at once, so no later
// branch works on an enemy that has just been removed.
void Enemy::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    GameManager* gm = GameManager::Instance.get();
    if (other->CompareTag("bull")) {
        // An enemy that cannot die still takes hits at zero health; others stop reacting once
        // their health is gone.
        if (GameManager::state == GameManager::State::Playing && (hp > 0.0f || !canDie) && !protectByShield) {
            DoCollideWithBullet(other);
        }
    }
    if (other->CompareTag("protect10")) {
        if (useDefaultExplosion) {
            BulletController::SpawnImpact("Explosion", mTransform->position(), engine::Quaternion::identity(),
                                          ImpactType::DeadExplosion);
        }
        // The damage is read first, then the ball is used up and the ship's ball count lowered,
        // whatever happens to this enemy.
        const auto* ball = other->GetComponent<BallProtectShip10>();
        const float ballDmg = ball ? ball->dmg : 0.0f;
        other->gameObject()->SetActive(false);
        if (Player::Instance && Player::Instance->ship10Controller) {
            Player::Instance->ship10Controller->countBall -= 1;
            Player::Instance->ship10Controller->CheckBallState();
        }
        // Only enemies with a bossMove weigh the ball's damage; the others are removed outright.
        if (bossMove) {
            AddHealth(-ballDmg);
            if (!checkTake) TakeDmg();
            CheckDie();
        } else {
            Des();
            return;
        }
    }
    if (other->CompareTag("destroyall") && !bossMove) {
        if (useDefaultExplosion) {
            if (ItemManager::isSpecialMode) {
                PoolUtils::Spawn("ExplosionSpecial", mTransform->position(), engine::Quaternion::identity());
            } else {
                BulletController::SpawnImpact("Explosion", mTransform->position(), engine::Quaternion::identity(),
                                              ImpactType::DeadExplosion);
            }
        }
        Des();
        return;
    }
    if (other->CompareTag("enemydestroyall") && !bossMove && !(gm && (gm->isBossWorld || gm->isClanBoss))) {
        // Takes a share of the current health: from 200 the first case leaves 80 and the last
        // leaves 140, if the enemy is not burning. Shares alone would never reach zero, so in the
        // ordinary case 10 or less is simply set to 0.
        if (ItemManager::isSpecialMode && ItemManager::isSpecialDrone) {
            AddHealth(-0.6f * hp);
        } else if (hp <= 10.0f) {
            SetHealth(0.0f);
        } else {
            AddHealth(-0.3f * hp);
        }
        CheckDie();
    }
}

// Works out the damage of one bullet, applies it, shows the hit, may release minis, and last
// decides whether the bullet flies on. Colliders without a BulletController are ignored.
void Enemy::DoCollideWithBullet(engine::Collider2D* collider) {
    BulletController* b = collider->GetComponent<BulletController>();
    if (!b) return;
    const int t = ShipType();
    // Done before the damage so that the flag is already set if this hit kills and CheckDie runs.
    if (b->bull6_injExp) ApplyInjectedExplosion();

    float amount = 0.0f;
    bool tally = true;
    if (t == 8 && (b->dmgPercentagePerEnemy != 0.0f || b->dmgPercentagePerBoss != 0.0f)) {
        // A percentage of full health, not of what is left: 5 percent of 2000 is 100 on every hit,
        // before the card adjustment.
        amount = (boss ? b->dmgPercentagePerBoss : b->dmgPercentagePerEnemy) * maxHp / 100.0f;
        BulletController::CalculateCardDamage(amount);
    } else if (t == 8 && !boss && b->dmgPerEnemy != 0.0f) {
        amount = b->dmgPerEnemy;
        // Flat per-enemy damage is kept out of the turn's total.
        tally = false;
    } else {
        amount = b->dmg;
    }
    AddHealth(-amount);
    if (BossWorld && tally && enableDamage) ItemManager::totalDameInTurn += amount;

    if (boss || enemy18 || enemyOld) {
        engine::Vector3 p = collider->transform()->position();
        p.y += 1.0f / 3.0f;
        const bool bull8 = t == 8 || (t == 6 && ItemManager::indexSkinSpaceship7 == 2);
        BulletController::SpawnImpact(bull8 ? "EffHitBull8" : "EffBossHit", p, engine::Quaternion::identity(),
                                      ImpactType::BulletImpact);
    }
    if (!checkTake) TakeDmg();
    CheckDie();
    // The flag is cleared at once so that the next hit does not release minis too. Stopping the
    // old routine first leaves just one of them running.
    if (isAllowSpawn) {
        SpawnMiniByBoss();
        randomMini = engine::Random::Range(1, 40);
        isAllowSpawn = false;
        if (allowMiniRoutine_) StopCoroutine(allowMiniRoutine_);
        allowMiniRoutine_ = StartCoroutine(AllowMiniShipByBoss());
    }
    const int kind = b->GetTypeBullet();
    // Two kinds of bullet fly on through ordinary enemies with reduced damage, and the miniship
    // one applies no debuffs. Against a boss both tests fail, so each bullet takes the last branch
    // and is destroyed unless it is NIGHT_MARE or skill 10.
    if (!boss && b->InvisibleBullet) {
        b->DecreaseDamageAfterHitEnemy(30.0f);
        ApplyDebuffs(b->stunDuration, b->tempState);
    } else if (!boss && kind == BulletController::BULLET_MINISHIP7) {
        b->ReduceDmgMini7();
        BulletController::SpawnImpact("EffHitBull8Skin1", mTransform->position(), engine::Quaternion::identity(),
                                      ImpactType::BulletImpact);
    } else {
        if (kind != BulletController::NIGHT_MARE && !b->isSkill10) b->Destroy();
        ApplyDebuffs(b->stunDuration, b->tempState);
    }
}

// Damage from a beam that stays on the enemy. Contact is reported again and again, so checkStayDmg
// limits it to one hit per half second; the flinch above that test is not limited by it.
void Enemy::OnTriggerStay2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag("bullDrone8")) return;
    if (GameManager::state != GameManager::State::Playing || hp <= 0.0f) return;
    if (!checkTake) TakeDmg();
    if (checkStayDmg) return;
    BulletController::SpawnImpact("EffHitBull7", mTransform->position(), engine::Quaternion::identity(),
                                  ImpactType::BulletImpact);
    StartCoroutine(WaitReStayDmg());
    float damage = 0.0f;
    if (const auto* beam = other->GetComponent<BulletDrone8>()) {
        damage = beam->damage;
        if (beam->multWithBullLvl && PlayerController::Instance) {
            // The level counts from 0, so level 0 keeps the base damage and level 4 multiplies it
            // by 5.
            damage *= static_cast<float>(PlayerController::Instance->levelBull + 1);
        }
    }
    AddHealth(-damage);
    CheckDie();
    // Can be set after the routine was started, because WaitReStayDmg clears it only after its
    // half second.
    checkStayDmg = true;
}

engine::Routine Enemy::WaitReStayDmg() {
    co_await engine::WaitForSeconds{0.5f};
    checkStayDmg = false;
}

// Laser damage arrives by direct call, not through a trigger, so it repeats the shield, active and
// health tests. Bosses can take a percentage of full health instead of the flat amount.
void Enemy::TakeDamageByLazer(float dmg, float dmgPercentatePerBoss) {
    if (objShield && objShield->activeSelf()) return;
    if (!gameObject()->activeInHierarchy()) return;
    if (hp <= 0.0f && canDie) return;
    if (eFly) eFly->TakeDmg();
    float amount = (boss && dmgPercentatePerBoss != 0.0f) ? maxHp * dmgPercentatePerBoss / 100.0f : dmg;
    const TemperatureState temp = Player::Instance ? Player::Instance->tempState : TemperatureState::normal;
    // Triple damage needs the burned state, the elemental shield switched on and that shield being
    // of the Fire type, all together.
    if (temp == TemperatureState::burned && Player::isElementalShieldOn && PlayerController::Instance &&
        PlayerController::Instance->shieldType == ShieldType::Fire) {
        amount *= 3.0f;
    }
    // Placed before AddHealth, so a burn started here already counts: on an ordinary enemy 10
    // damage, tripled to 30, removes 37.5. Bullets apply debuffs after their damage, so the one
    // that ignites gets no bonus.
    ApplyDebuffs(0.0f, temp);
    AddHealth(-amount);
    // A part that ignores damage took none: the turn's tally counts only what was dealt.
    if (BossWorld && enableDamage) ItemManager::totalDameInTurn += amount;
    if (!checkTake) TakeDmg();
    if (isAllowSpawn) {
        SpawnMiniByBoss();
        randomMini = engine::Random::Range(1, 40);
        isAllowSpawn = false;
        if (allowMiniRoutine_) StopCoroutine(allowMiniRoutine_);
        allowMiniRoutine_ = StartCoroutine(AllowMiniShipByBoss());
    }
    if (hp <= 0.0f) LaserKill();
}

// Plays the flinch, a short hop of the first child that lands where it began. Callers test
// checkTake first, so that a new hop does not start on top of a running one.
void Enemy::TakeDmg() {
    checkTake = true;
    if (boss) return;
    if (mTransform->childCount() > 0) {
        engine::Transform* child = mTransform->GetChild(0);
        const engine::Vector3 lp = child->localPosition();
        tw::DOLocalJump(child, lp, lp.y + 0.1f, 1, 0.2f).OnComplete([this] { EndTake(); });
    } else {
        // With no child there is no tween whose end could call EndTake, so the flag is released
        // here.
        checkTake = false;
    }
    if (ShipType() == 8) {
        engine::Vector3 p = mTransform->position();
        p.y += 0.5f;
        BulletController::SpawnImpact("EffHitBull8", p, engine::Quaternion::identity(), ImpactType::BulletImpact);
    }
}

// Stun is applied to bosses as well, but burn and chill are not. Dead enemies take none of them.
void Enemy::ApplyDebuffs(float stun, TemperatureState tempState) {
    if (hp <= 0.0f) return;
    if (stun > 0.0f) ApplyStun(stun);
    if (boss) return;
    if (tempState == TemperatureState::burned) {
        float dot = 0.0f;
        if (PlayerController::Instance) {
            const auto& v = PlayerController::Instance->valueShip;
            // A negative type would turn into a huge index in the cast, so it is raised to 0
            // first; an index past the table leaves the value at 0.
            const size_t i = static_cast<size_t>(std::max(PlayerController::Instance->typeBull, 0));
            if (i < v.size()) dot = v[i];
        }
        ApplyBurned(5.0f, dot);
    } else if (tempState == TemperatureState::chilled) {
        ApplySlowed(5.0f, 0.5f);
    }
}

// Stuns do not add up, the longer one wins: 2 s left and a new 3 s give 3 s.
void Enemy::ApplyStun(float duration) { stunDuration = std::max(stunDuration, duration); }

// A new slow replaces the old one only if it lasts longer, is at least as strong, and the enemy is
// not frozen. Fire suffers more than movement: a multiplier of 0.5 gives 0.375 for the fire rate.
void Enemy::ApplySlowed(float duration, float spdMult) {
    if (duration > slowedDuration && !checkFrozen && spdMult <= currentSpeedMult) {
        slowedDuration = duration;
        SetMoveSpeedMult(spdMult);
        SetFireRateMult(spdMult * 0.75f);
        AttachEffect("EnemyChilledEffect", duration);
    }
}

// Remembers the multiplier, which ApplySlowed compares against, and passes it to whatever moves
// the enemy now: the running tween, eFly or bossMove.
void Enemy::SetMoveSpeedMult(float m) {
    currentSpeedMult = m;
    if (twnMove.IsActive()) twnMove.SetTimeScale(m);
    if (eFly) eFly->SetMoveSpeedMult(m);
    if (bossMove) bossMove->SetMoveSpeedMult(m);
}

// Shots are controlled by delay, so the rate is inverted: 0.375 makes delays about 2.67 times as
// long. The rate must not be 0.
void Enemy::SetFireRateMult(float mult) {
    const float k = 1.0f / mult;
    timeLoopMult = k;
    for (auto& s : allShots) {
        if (s) s->delayMult = k;
    }
    // A boss with an mMGBaseModule gets the factor in bossShotDelayMult, and only if it has an
    // mMGBossController; its shotDelayMult is left alone.
    if (!boss || !mMGBaseModule) {
        for (auto& c : allShotCtrls) {
            if (c) c->shotDelayMult = k;
        }
    } else if (mMGBossController) {
        for (auto& c : allShotCtrls) {
            if (c) c->bossShotDelayMult = k;
        }
    }
}

// Only a burn longer than the time left takes over. While burnedDuration is above 0, AddHealth
// enlarges the damage.
void Enemy::ApplyBurned(float duration, float /*dot*/) {
    if (duration > burnedDuration) {
        burnedDuration = duration;
        AttachEffect("EnemyBurnedEffect", duration);
    }
}

void Enemy::ApplyInjectedExplosion() {
    bull6_injExp = true;
    AttachEffect("EnemyInjExpEffect", -1.0f);
}

void Enemy::RemoveStun() { stunDuration = -1.0f; }

// The multiplier has to go back to 1 along with the duration; otherwise a milder slow would later
// be refused by ApplySlowed as weaker than the current one.
void Enemy::RemoveSlowed() {
    slowedDuration = -1.0f;
    SetMoveSpeedMult(1.0f);
    SetFireRateMult(1.0f);
    RemoveAttachedEffect("EnemyChilledEffect");
}

void Enemy::RemoveBurned() {
    burnedDuration = -1.0f;
    RemoveAttachedEffect("EnemyBurnedEffect");
}

// Stops an ordinary enemy's shooting and disrupts its shield; bosses are immune. Repeated hits
// keep the longer duration, and WearOffEMP undoes the pause and the effect.
void Enemy::GotHitByEMP(float empDur) {
    if (boss) return;
    curEmpDur = std::max(curEmpDur, empDur);
    AttachEffect("EnemyEmpEffect", -1.0f);
    DisruptShield();
    PauseAllShotCtrls(true);
}

void Enemy::WearOffEMP() {
    if (curEmpDur > -1.0f) {
        curEmpDur = -1.0f;
        RemoveAttachedEffect("EnemyEmpEffect");
    }
    // Runs even when no EMP was active, so calling this also releases a pause set for another
    // reason.
    PauseAllShotCtrls(false);
}

void Enemy::PauseAllShotCtrls(bool isPaused) {
    for (auto& c : allShotCtrls) {
        if (c) c->pauseShot = isPaused;
    }
}

// Keeps one effect per name. A running one is reused and only its delay renewed, so repeated hits
// do not stack copies.
void Enemy::AttachEffect(const std::string& effectName, float detachDelay) {
    engine::Ref<MGEffectAttacher>& slot = attachedEffects[effectName];
    MGEffectAttacher* a = slot.get();
    // Effects come from a pool, so a remembered one may have ended or now follow another enemy. It
    // is reused only if it is active and still targets this one.
    if (!a || a->target.get() != mTransform.get() || !a->gameObject()->activeInHierarchy()) {
        a = PoolUtils::Spawn<MGEffectAttacher>(effectName, mTransform->position(), engine::Quaternion::identity());
        slot = a;
    }
    if (!a) return;
    a->target = mTransform;
    a->detachDelay = detachDelay;
}

void Enemy::RemoveAttachedEffect(const std::string& effectName) {
    auto it = attachedEffects.find(effectName);
    if (it == attachedEffects.end()) return;
    // An effect that now follows another enemy must not be detached here. Its entry stays in the
    // map, and AttachEffect replaces it on the next use.
    if (MGEffectAttacher* a = it->second.get(); a && a->target.get() == mTransform.get()) {
        a->Detach();
        attachedEffects.erase(it);
    }
}

void Enemy::RemoveAllAttachedEffects() {
    for (auto& [name, ref] : attachedEffects) {
        // Detaches directly instead of calling RemoveAttachedEffect, which would erase from the
        // map while this loop walks it. The map is emptied afterwards in one step.
        if (MGEffectAttacher* a = ref.get(); a && a->target.get() == mTransform.get() && a->gameObject()->activeInHierarchy()) {
            a->Detach();
        }
    }
    attachedEffects.clear();
}
