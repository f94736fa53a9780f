#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "enemies/effects/MGEffectManager.h"
#include "enemies/BossMove.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/SpaceShip.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/TrapManager.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/projectiles/EBull.h"
#include "enemies/projectiles/Ebomb.h"
#include "enemies/variants/BombingEnemy.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/ImageChange.h"
#include "framework/debug/MGDebug.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "player/PlayerController.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "engine/GameObject.h"
#include "round/hooks/ModularBoss.h"
#include "round/hooks/PvPMatch.h"
#include "services/AnalysticManager.h"
#include "enemies/effects/MGElementalTrail.h"
#include "enemies/utility/MGProgressBar.h"

namespace tw = engine::tween;

namespace {

GameManager* Round() { return GameManager::Instance.get(); }

float CardSlowPercent(int level) {
    switch (level) {
        case 1: return 0.10f;
        case 2: return 0.15f;
        case 3: return 0.20f;
        case 4: return 0.25f;
        default: return -1.0f;
    }
}

// Campaign levels late in the map give enemies a chance (percent) of special fire and
// teleport attacks; earlier levels have none. Bands are inclusive; the last one has no end.
struct LevelBand {
    int first;
    int last;
    float value;
};
constexpr LevelBand kCampaignAttackChance[] = {
    {121, 128, 10.0f},
    {129, 132, 11.0f},
    {133, std::numeric_limits<int>::max(), 12.0f},
};
// The first late band also toughens enemies that are new to the round.
constexpr LevelBand kCampaignToughLevels{121, 128, 1.5f};

template <size_t N>
float BandValue(const LevelBand (&bands)[N], int level, float none) {
    for (const LevelBand& b : bands) {
        if (level >= b.first && level <= b.last) return b.value;
    }
    return none;
}

// Extra health factor of a special drone mission by drone level; any other level takes the
// strongest.
constexpr LevelBand kDroneMissionHealth[] = {{1, 1, 1.3f}, {2, 3, 1.8f}, {4, 5, 2.0f}};
constexpr float kDroneMissionHealthOther = 2.5f;

}  // namespace

// ---------------------------------------------------------------- health

void Enemy::SetHealth(float value) {
    hp = OnHpChanged(value - hp);
    if (healthBar && healthBar->gameObject()->activeInHierarchy()) {
        UpdateHealthBar();
        if (hp <= 0.0f) healthBar->gameObject()->SetActive(false);
    }
}

void Enemy::UpdateHealthBar() {
    if (healthBar) healthBar->SetProgress(maxHp != 0.0f ? hp / maxHp : 0.0f);
}

void Enemy::SetHealthMult(float healthMult) {
    if (oriMaxHP == 0.0f) oriMaxHP = std::max(maxHp, hp);
    const float oldMax = maxHp;
    const float oldHp = hp;
    maxHp = oriMaxHP * healthMult;
    const float f = (oldMax >= oldHp && oldMax != 0.0f) ? oldHp / oldMax : 1.0f;
    hp = maxHp * f;
}

void Enemy::UpHp(int lvl) {
    AddHealth(static_cast<float>(3 * (lvl / 10) - lvl % 10 + 7));
    maxHp = hp;
}

// ---------------------------------------------------------------- lifecycle

void Enemy::GatherShots() {
    allShotCtrls.clear();
    for (auto* s : gameObject()->GetComponentsInChildren<engine::bullets::ShotCtrl>(true)) allShotCtrls.emplace_back(s);
    allShots.clear();
    for (auto* s : gameObject()->GetComponentsInChildren<engine::bullets::BaseShot>(true)) allShots.emplace_back(s);
    shotsGathered = true;
}

void Enemy::PrepareParked(size_t pathPoints, size_t pathPointsV2, size_t swapPoints) {
    GatherShots();
    if (EnemyFly* fly = GetComponent<EnemyFly>()) fly->PrepareParked(pathPoints, pathPointsV2, swapPoints);
}

void Enemy::Awake() {
    if (!psPlayOnDesPrefabs.empty() && psPlayOnDes.empty()) {
        psPlayOnDes.resize(psPlayOnDesPrefabs.size());
        for (size_t i = 0; i < psPlayOnDesPrefabs.size(); ++i) {
            if (!psPlayOnDesPrefabs[i]) continue;
            engine::GameObject* fx = engine::Instantiate(*psPlayOnDesPrefabs[i], transform());
            fx->transform()->SetLocalPosition(engine::Vector3::zero());
            psPlayOnDes[i] = fx->GetComponent<engine::ParticleSystem>();
        }
    }
    // A parked copy's hierarchy does not change before it first comes out, so lists gathered
    // then still hold.
    if (!shotsGathered) GatherShots();

    isForceDropBonus = false;
    mTransform = transform();
    mPlayerController = PlayerController::Instance;
    mAnimatior = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (mAnimatior) childrenTrans = mAnimatior->transform();
    eFly = GetComponent<EnemyFly>();
    if (mTransform->childCount() > 0) {
        engine::Transform* body = mTransform->GetChild(0);
        if (body->childCount() > 0) look_ = body->GetChild(0)->gameObject()->GetComponent<ImageChange>();
    }

    if (boss) {
        mMGBaseModule = modular_boss::moduleOn(*gameObject());
        mMGBossController = modular_boss::controllerOn(*gameObject());
        if (hpBoss) hpTransform = hpBoss->transform();
        if (BossWorld && !mMGBossController) {
            SetHealth(bossWorldCurrHp);
            maxHp = bossWorldStartHp;
        }
    }
    if (!boss && !enemy18 && !enemyOld) boxCollider = GetComponent<engine::BoxCollider2D>();

    loopFastAttack = engine::Random::Range(3.0f, 6.0f);

    const float slow = CardSlowPercent(DecodeData::Get(GAMESTATE::CARD_SLOW_BULLET, 0));
    if (slow >= 0.0f) speedSlowPer = slow;

    if (!isMiniEnemy) ownPosRandomFly.fill(engine::Vector3::zero());
}

void Enemy::OnEnable() {
    bull6_injExp = false;
    if (boss) {
        ICheckUpdateHP = StartCoroutine(CheckUpdateHP());
        if (mMGBossController || !mMGBaseModule) {
            InvokeRepeating("CheckDropBonusForBoss", 0.0f, 10.0f, [this] { CheckDropBonusForBoss(); });
        }
    }
    if (isLucky) {
        const int ship = mPlayerController ? mPlayerController->typeBull
                                           : (PlayerController::Instance ? PlayerController::Instance->typeBull : 0);
        hp = maxHp = 100.0f * static_cast<float>(ship) + 250.0f;
        Invoke("HideLuckyEnemy", 10.0f, [this] { HideLuckyEnemy(); });
    }
    if (sprBody && !(sprBody->color == white)) SetSpriteColors(white);
    if (frozenObj && frozenObj->activeSelf()) frozenObj->SetActive(false);
    if (!enemy18 && !boss) transform()->SetLocalScale(engine::Vector3::one());
    // A pooled enemy never keeps pointing at a group route of an earlier wave or scene.
    posRandomFly = &ownPosRandomFly;
    if (EnemyAttackDesign::instance && !enemyOld && !boss && !enemy18 && !isMiniEnemy) {
        EnemyAttackDesign::instance->CheckActiveFly(transform(), false);
    }
    if (dontDestroy && enemyOld && hp < maxHp) hp = maxHp;
    if (!addedToAliveEnemies) {
        GameManager::aliveEnemies.emplace_back(this);
        addedToAliveEnemies = true;
    }
    stunDuration = 0.0f;
    slowedDuration = 0.0f;
}

void Enemy::OnDisable() {
    if (boss) CancelInvoke("CheckDropBonusForBoss");
    if (mAnimatior) mAnimatior->SetSpeed(1.0f);
    checkFrozen = false;
    WearOffEMP();
    if (waitFastAttackCouroutine) StopCoroutine(waitFastAttackCouroutine);
    if (waitTeleCouroutine) StopCoroutine(waitTeleCouroutine);
    waitFastAttackCouroutine = {};
    waitTeleCouroutine = {};
    if (boss && ICheckUpdateHP) StopCoroutine(ICheckUpdateHP);
    RemoveFromAlive();
    RemoveAllAttachedEffects();
    // Every way out of play (death, pool return, destruction) passes here exactly once.
    if (SpawnEnemy* w = ownerWave.get()) w->Leave(this);
}

void Enemy::RemoveFromAlive() {
    if (!addedToAliveEnemies) return;
    auto& list = GameManager::aliveEnemies;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    addedToAliveEnemies = false;
}

void Enemy::Start() {
    GameManager* gm = Round();
    GameContext* ctx = GameContext::Instance();
    if (boss) {
        if (BossWorld && mMGBossController) {
            modular_boss::setWorldBossHp(*mMGBossController, bossWorldCurrHp, bossWorldStartHp);
        }
        if (ctx->isTutorial && !ctx->enableDropShipTutorial && GetComponent<engine::Collider2D>()) {
            ctx->enableDropShipTutorial = true;
            Invoke("EnableDropShipTutorial", 0.5f, [this] { EnableDropShipTutorial(); });
        }
        if (ctx->isTutorial) {
            if (mMGBossController) modular_boss::setCanTakeDamage(*mMGBossController, false);
            Invoke("EnableHitDamageTutorial", 4.0f, [this] { EnableHitDamageTutorial(); });
            AnalysticManager::Instance()->SetGameStateProperties(6);
            if (mMGBossController) Invoke("StartTutorialShoot", 10.0f, [this] { StartTutorialShoot(); });
        }
    }
    if (gm && (gm->multiPlayer || gm->fourPvP) && !gm->pvpTeam) {
        const int delta = static_cast<int>(std::ceil(hp * pvp_match::enemyHealthBonusPercent() / 100.0f));
        if (!mMGBaseModule) {
            AddHealth(static_cast<float>(delta));
            maxHp += static_cast<float>(delta);
        } else if (mMGBossController) {
            modular_boss::enemyOf(*mMGBossController).hp += static_cast<float>(delta);
            modular_boss::distributeHealth(*mMGBossController, true);
        }
    }
    waitStartFastAttack = 0.4f;
    waitFastAttack = delayFastAttack;
    dropQuestEnemy = static_cast<float>(ItemManager::dropRateQuest) * 0.3f + 2.0f;
    dropQuestBoss = static_cast<float>(ItemManager::dropRateQuest) * 7.5000005f + 50.0f;
    maxRandomMiniByBoss = 40;
    bossMove = GetComponent<BossMove>();
    if (bossMove && !isLucky) {
        SpawnEnemy::count += 1;
        // A boss placed inside an enemy wave keeps that wave open until it dies.
        if (SpawnEnemy* w = GetComponentInParent<SpawnEnemy>()) w->Join(this);
    }
    enemySpecial = GetComponent<EnemySpecial>();
    checkTake = false;
    if (boss) {
        waitDelayShield = delayTimeShield;
        if (isShield) StartShieldCycle();
        spaceShip = GetComponent<SpaceShip>();
        if (!BossWorld && !isMaxHPInitted) {
            maxHp = hp;
            isMaxHPInitted = true;
        }
        if (mMGBossController) {
            StartCoroutine(WaitSpawnMiniBossQuano());
        } else {
            randomMini = engine::Random::Range(1, 40);
            allowMiniRoutine_ = StartCoroutine(AllowMiniShipByBoss());
        }
    } else if (enemyOld) {
        spaceShip = GetComponent<SpaceShip>();
    }
    if (timeDelayAnim == 0.0f) {
        Invoke("StartAnim", engine::Random::Range(0.7f, 2.0f), [this] { StartAnim(); });
    } else if (timeDelayAnim != -1.0f) {
        Invoke("StartAnim", engine::Random::Range(0.7f, timeDelayAnim), [this] { StartAnim(); });
    }
    if (isMiniEnemy) {
        ShowTypeLook();
        if (EnemyAttackDesign::instance) EnemyAttackDesign::instance->CheckActiveFly(transform(), true);
        StartFlyAttack();
    }
}

void Enemy::ShowTypeLook() {
    if (ImageChange* look = look_.get()) look->ChangeAll(typeEnemy, false);
}

// ---------------------------------------------------------------- per-spawn set-up

void Enemy::SetInfo(int hp_, int percentDrop, int dropType_, int point, float delayFireStart, float speedBullet_,
                    bool isFire_, bool isFireBomb_, bool isLoop_, float timeLoop_, bool isShield_,
                    float timeDelayShield, bool isFrozenAttack_, int typeEnemy_, float randomTimeShot_,
                    DropBonusEnemy dropBonusEnemy_) {
    SetHealth(static_cast<float>(hp_));
    percentBonus = percentDrop;
    dropType = dropType_;
    pointForDie = point;
    speedBullet = speedBullet_;
    delayStartFire = delayFireStart;
    timeLoop = timeLoop_;
    delayTimeShield = timeDelayShield;
    typeEnemy = typeEnemy_;
    dropBonusEnemy = dropBonusEnemy_;
    isFire = isFire_;
    isFireBomb = isFireBomb_;
    isLoop = isLoop_;
    isShield = isShield_;
    isFrozenAttack = isFrozenAttack_;
    checkTake = false;
    dropBonus = true;
    if (randomTimeShot_ != 0.0f) randomTimeShot = engine::Random::Range(-randomTimeShot_, randomTimeShot_);
}

void Enemy::StartNew(float timeFlyEnd, int /*color*/) {
    GameManager* gm = Round();
    if (typeEnemy == 12) isFire = false;
    if (!squid) {
        ShowTypeLook();
        const float u = timeDelayAnim == 0.0f ? 2.0f : timeDelayAnim;
        Invoke("StartAnim", engine::Random::Range(0.7f, u), [this] { StartAnim(); });
    }
    if (gm && gm->isEvent && shootingAllowed()) {
        if (engine::Random::Range(0, 2) == 1) isFire = false;
    }
    if (shootingAllowed()) {
        if (timeFlyEnd >= 0.0f) timeTillNextShot = delayStartFire + timeFlyEnd;
        curTimeTillNextShot = timeTillNextShot;
    }
    if (objShield && objShield->activeSelf()) {
        objShield->SetActive(false);
        protectByShield = false;
    }
    waitDelayShield = delayTimeShield;
    if (isShield) StartShieldCycle();

    isCheckReturn = checkStayDmg = isFast = isTeleAttack = false;
    maxRandomFire = maxFastAttack = maxTeleAttack = maxFlyAttack = 0.0f;
    randomFireSpecial = randomFastAttack = randomTeleAttack = randomFrozenAttack = -1.0f;

    waveIndex = LevelManager::Instance()->GetWave();

    // Attack chances by mode; the first matching branch applies.
    const int cp = std::clamp(static_cast<int>(ItemManager::activeTourCP), 1, 6);
    if (gm && gm->isCampaign) {
        const int L = GameManager::levelScene;
        maxTeleAttack = maxRandomFire = BandValue(kCampaignAttackChance, L, 0.0f);
        const int d = GameManager::difficultLevelCampaign;
        if (d == 1) {
            maxRandomFire += 5.0f;
        } else if (d == 2) {
            maxRandomFire += 5.0f;
            typeAttack = engine::Random::Range(0, 2);
            if (typeAttack == 0) {
                maxFastAttack = 14.0f;
                rateTargetPlayer = 20.0f;
            }
        }
    } else if (gm && (gm->fourPvP || gm->multiPlayer)) {
        const float p = percentSpecialPVP[static_cast<size_t>(cp - 1)] * static_cast<float>(waveIndex);
        rateTargetPlayer = maxFastAttack = maxRandomFire = p;
    } else if (gm && gm->isTournament) {
        // Range 6 has no tournament entry; it takes the strongest one.
        const float f = percentSpecialTour[static_cast<size_t>(std::min(cp, 5) - 1)];
        maxRandomFire = std::min(f * static_cast<float>(waveIndex), 30.0f);
    } else if (gm && gm->endless) {
        rateTargetPlayer = maxFastAttack = maxRandomFire = std::min(0.2f * static_cast<float>(waveIndex), 20.0f);
    }

    if (ItemManager::isSpecialMode && ItemManager::isSpecialDrone) {
        if (ItemManager::droneSpecialMode != 0) {
            const int v = ItemManager::droneSpecialMode * (ItemManager::levelDroneSpecial - 1) + 10;
            maxFastAttack = maxTeleAttack = static_cast<float>(v);
            maxFastAttack = std::min(maxFastAttack, 20.0f);
        }
        rateTargetPlayer = maxFastAttack;
    }

    if (!ItemManager::isSpecialMode && maxRandomFire != 0.0f) {
        randomFireSpecial = engine::Random::Range(0.0f, 101.0f);
        if (randomFireSpecial <= maxRandomFire && fxFire) fxFire->SetActive(true);
    }
    if (maxFastAttack != 0.0f && typeEnemy != 12) {
        randomFastAttack = engine::Random::Range(0.0f, 101.0f);
        isFast = randomFastAttack <= maxFastAttack;
    }
    if (maxTeleAttack != 0.0f && typeEnemy != 12 && !isFast) {
        randomTeleAttack = engine::Random::Range(0.0f, 101.0f);
        isTeleAttack = randomTeleAttack <= maxTeleAttack;
    }

    // Health scaling by mode, each step on the maximum.
    maxHp = hp;
    const int L = GameManager::levelScene;
    if (L >= kCampaignToughLevels.first && L <= kCampaignToughLevels.last && !enemyOld) {
        maxHp *= kCampaignToughLevels.value;
    }
    maxHp *= 1.0f + 0.5f * static_cast<float>(GameManager::difficultLevelCampaign);
    if (isFrozenAttack) {
        maxHp *= 1.5f;
        if (fxFrozenAtt) fxFrozenAtt->SetActive(true);
    }
    if (ItemManager::isSpecialSkin) maxHp *= 1.15f;
    if (ItemManager::isSpecialDrone) {
        const int lv = ItemManager::levelDroneSpecial;
        const float c = BandValue(kDroneMissionHealth, lv, kDroneMissionHealthOther);
        maxHp *= 1.0f + 0.5f * static_cast<float>(ItemManager::droneSpecialMode) + c;
    }
    if (gm && gm->isEvent) {
        maxHp *= 2.0f;
        if (L > 10) speedBullet *= 0.7f;
    }
    hp = maxHp;
}

// ---------------------------------------------------------------- per frame

void Enemy::Update() {
    const float dt = engine::Time::deltaTime();
    if (isCheckReturn && posReturn && std::fabs(mTransform->localPosition().x - posReturn->position().x) > 1e-4f) {
        TrackMove(tw::DOMove(mTransform.get(), posReturn->position(), 0.2f).SetEase(tw::Ease::Linear));
    }
    if (isFlyAttack && !posReturn) {
        Des();
        return;
    }
    if (TrapManager* trap = TrapManager::instance.get()) {
        if (!boss && !isFrozenAttack && trap->isFrozen && trap->countEnemyFrozen <= 2 &&
            engine::Random::Range(0, 100) <= 19) {
            maxHp *= 2.0f;
            if (fxFrozenAtt) fxFrozenAtt->SetActive(true);
            hp = maxHp;
            MGDebug::Log(DevId::Lumis, "Enemy Be Frozen");
            isFrozenAttack = true;
            trap->countEnemyFrozen += 1;
        }
        if (!boss && !isShield && trap->isShield && trap->countEnemyShield <= 4 &&
            engine::Random::Range(0, 100) <= 19) {
            MGDebug::Log(DevId::Lumis, "Enemy Be Shield");
            isShield = true;
            waitDelayShield = 3.0f;
            StartShieldCycle();
            trap->countEnemyShield += 1;
        }
    }
    if (stunDuration > 0.0f) stunDuration -= dt;
    else if (stunDuration > -1.0f) RemoveStun();
    if (slowedDuration > 0.0f) slowedDuration -= dt;
    else if (slowedDuration > -1.0f) RemoveSlowed();
    if (burnedDuration > 0.0f) burnedDuration -= dt;
    else if (burnedDuration > -1.0f) RemoveBurned();

    if (curTimeTillNextShot > 0.0f) {
        if (shootingAllowed()) curTimeTillNextShot -= dt;
    } else if (curTimeTillNextShot > -1.0f) {
        curTimeTillNextShot = -1.0f;
        if (isLoop) FireLoop();
        else Fire();
    }

    if (curEmpDur > 0.0f) curEmpDur -= dt;
    else if (curEmpDur > -1.0f) WearOffEMP();
}

engine::tween::Tween Enemy::TrackMove(engine::tween::Tween t) {
    if (twnMove.IsActive()) twnMove.Kill(false);
    twnMove = t;
    twnMove.SetTimeScale(currentSpeedMult);
    return twnMove;
}

// ---------------------------------------------------------------- fire

void Enemy::ActiveFire() { timeTillNextShot = curTimeTillNextShot = delayStartFire; }

void Enemy::Fire() {
    if (checkFrozen || curEmpDur > 0.0f) return;
    if (!isFire || squid) return;
    if (isFireBomb && speedBullet > 6.0f) speedBullet = 6.0f;
    const float s = speedBullet;
    const float d = static_cast<float>(GameManager::difficultLevelCampaign);
    const float speed = s + s * (2.0f * d + 1.0f) / 10.0f - s * speedSlowPer;
    const engine::Vector3 pos = mTransform->position();
    if (isFireBomb) {
        if (Ebomb* bomb = PoolUtils::Spawn<Ebomb>("BombEnemy", pos, engine::Quaternion::identity())) {
            bomb->speed = speed;
            bomb->SetNew();
        }
    } else if (EBull* bull = PoolUtils::Spawn<EBull>("BullEnemy", pos, engine::Quaternion::identity())) {
        bull->speed = speed;
    }
}

void Enemy::FireLoop() {
    const float interval = std::max((timeLoop + randomTimeShot) * timeLoopMult, 0.1f);
    InvokeRepeating("Fire", 0.0f, interval, [this] { Fire(); });
}

void Enemy::StartAnim() {
    if (!mAnimatior) return;
    mAnimatior->SetInteger("state", 1);
    mAnimatior->SetSpeed(1.0f);
}

void Enemy::StopAnim() {
    if (mAnimatior) mAnimatior->SetSpeed(0.0f);
}

void Enemy::ShowFrozen() {
    randomFrozen = engine::Random::Range(0, 3);
    if (frozenSpr) frozenSpr->sprite = sprFrozen[static_cast<size_t>(randomFrozen)];
    if (frozenObj) frozenObj->SetActive(true);
    StopAnim();
}

// ---------------------------------------------------------------- shield

void Enemy::StartShieldCycle() {
    // One cycle at a time: a new start (trap window, next spawn) replaces the running one.
    if (shieldRoutine_) StopCoroutine(shieldRoutine_);
    shieldRoutine_ = StartCoroutine(WaitDelayShield());
}

engine::Routine Enemy::WaitDelayShield() {
    for (;;) {
        co_await engine::WaitForSeconds{waitDelayShield};
        if (curEmpDur <= 0.0f) {
            if (objShield) objShield->SetActive(true);
            protectByShield = true;
        }
        co_await engine::WaitForSeconds{waitDelayShield};
        if (objShield) objShield->SetActive(false);
        protectByShield = false;
        if (!isShield) break;
    }
    shieldRoutine_ = {};
}

void Enemy::DisruptShield() {
    if (enemySpecial && enemySpecial->isShield && enemySpecial->objShield) enemySpecial->objShield->SetActive(false);
    if (isShield) {
        if (objShield) objShield->SetActive(false);
        protectByShield = false;
        MGEffectManager::PlayShieldDisruptEffect(mTransform->position());
    }
}

// ---------------------------------------------------------------- boss bits

engine::Routine Enemy::CheckUpdateHP() {
    for (;;) {
        if (hp < 0.0f) SetHealth(0.0f);
        if (hp > maxHp) engine::Log::Error("Can kiem tra lai health bi sai: " + std::to_string(hp));
        if (hpTransform && maxHp != 0.0f) hpTransform->SetLocalScale({hp / maxHp, 1.0f, 1.0f});
        co_await engine::NextFrame{};
    }
}

void Enemy::MoveBossOut() {
    const engine::Vector3 p = mTransform->position();
    TrackMove(tw::DOMove(mTransform.get(), {p.x, p.y + 12.0f, p.z}, 4.0f)
                  .SetEase(tw::Ease::InQuint)
                  .OnComplete([this] { InstantDestroy(); }));
}

void Enemy::InstantDestroy() {
    engine::Transform* parent = transform()->parent();
    engine::Destroy(parent ? static_cast<engine::Object*>(parent->gameObject()) : gameObject());
}

void Enemy::ClearElemTrail() {
    if (elemTrail) elemTrail->Clear();
}

void Enemy::EnableHitDamageTutorial() {
    if (mMGBossController) modular_boss::setCanTakeDamage(*mMGBossController, true);
}

void Enemy::StartTutorialShoot() {
    if (mMGBossController) modular_boss::enableActions(*mMGBossController);
}

void Enemy::SetSpriteColors(const engine::Color& c) {
    if (sprBody) sprBody->color = c;
    if (sprLeft) sprLeft->color = c;
    if (sprRight) sprRight->color = c;
}

void Enemy::TweenSpriteColors(const engine::Color& to, float duration) {
    for (engine::SpriteRenderer* s : {sprBody.get(), sprLeft.get(), sprRight.get()}) {
        if (!s) continue;
        engine::Ref<engine::SpriteRenderer> ref(s);
        tw::ToColor([ref] { return ref ? ref->color : engine::Color::white(); },
                    [ref](const engine::Color& c) {
                        if (ref) ref->color = c;
                    },
                    to, duration)
            .SetTarget(s);
    }
}
