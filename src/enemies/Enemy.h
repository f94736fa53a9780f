#pragma once
// Every shootable enemy of a round: pooled wave enemies, classic bosses, the lucky enemy, mini
// enemies and the modular bosses (which derive from it). Set up per spawn by SetInfo then
// StartNew; counts down its status, shot and EMP timers each frame; takes damage from player
// bullets, beams and lasers; dies with score, drops, quests and its death effects.
//
// The source is split by concern: Enemy.cpp (set-up, timers, fire, shield), EnemyDamage.cpp
// (hits and status effects), EnemyDeath.cpp (death, drops, rewards), EnemyAttacks.cpp (fast,
// teleport, fly and aimed attacks).
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "enemies/EnemyRecords.h"
#include "player/TemperatureState.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Collider2D;
class ParticleSystem;
class SpriteRenderer;
struct Template;
namespace bullets {
class BaseShot;
class ShotCtrl;
}  // namespace bullets
}  // namespace engine

class BonusController;
class BossMove;
class EnemyFly;
class EnemySpecial;
class ImageChange;
class MGBaseModule;
class MGBossController;
class MGEffectAttacher;
class MGElementalTrail;
class MGProgressBar;
class PlayerController;
class SpaceShip;
class SpawnEnemy;

class Enemy : public engine::Component {
public:
    // ---- virtual operations (subclasses of the modular bosses override some) ----
    virtual float OnHpChanged(float delta) { return hp + delta; }
    virtual void AddHealth(float delta);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    // Run on a pooled copy while it waits at load: gathers its shot lists (and readies its
    // flight), so that its first spawn in a round allocates nothing.
    void PrepareParked(size_t pathPoints, size_t pathPointsV2, size_t swapPoints);
    virtual float TakeDame(int _dame);
    void Update() override;
    virtual void DoCollideWithBullet(engine::Collider2D* collider);
    virtual void ApplyStun(float duration);
    virtual void ApplySlowed(float duration, float spdMult);
    virtual void ApplyBurned(float duration, float dot);
    virtual void ApplyInjectedExplosion();
    virtual void RemoveStun();
    virtual void RemoveSlowed();
    virtual void RemoveBurned();
    virtual void SpaceshipExplode();
    virtual void CheckDie();
    virtual void BossDes();
    virtual void ObjBossDes(bool disableOnly, float destroyDelay);
    virtual void Des();
    virtual void TakeDmg();

    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    // Every tag the two callbacks above look at: enemy shots flying over an enemy never pair.
    using TriggerTagsOwner = Enemy;
    static constexpr std::string_view kTriggerTags[] = {"bull", "protect10", "destroyall", "enemydestroyall",
                                                        "bullDrone8"};

    // ---- health ----
    float health() const { return hp; }
    void SetHealth(float value);
    void UpdateHealthBar();
    void SetHealthMult(float healthMult);
    void UpHp(int lvl);

    // ---- per-spawn set-up ----
    void SetInfo(int hp, int percentDrop, int dropType, int point, float delayFireStart, float speedBullet, bool isFire,
                 bool isFireBomb, bool isLoop, float timeLoop, bool isShield, float timeDelayShield,
                 bool isFrozenAttack, int typeEnemy, float randomTimeShot, DropBonusEnemy dropBonusEnemy);
    void StartNew(float timeFlyEnd, int color);

    bool shootingAllowed() const { return !checkFrozen && curEmpDur <= 0.0f && isFire; }
    void ActiveFire();
    void Fire();
    void FireLoop();
    void StartAnim();
    void StopAnim();
    void ShowFrozen();
    void DisruptShield();
    void MoveBossOut();
    void InstantDestroy();
    void ClearElemTrail();
    void EnableDropShipTutorial() { dropShipTutorial = true; }
    void EnableHitDamageTutorial();
    void StartTutorialShoot();

    // ---- damage and status effects ----
    void TakeDamageByLazer(float dmg, float dmgPercentatePerBoss);
    void EndTake() { checkTake = false; }
    void ApplyDebuffs(float stunDuration, TemperatureState tempState);
    void GotHitByEMP(float empDur);
    void WearOffEMP();
    void PauseAllShotCtrls(bool isPaused);
    void SetMoveSpeedMult(float spdMult);
    void SetFireRateMult(float mult);
    void AttachEffect(const std::string& effectName, float detachDelay);
    void RemoveAttachedEffect(const std::string& effectName);
    void RemoveAllAttachedEffects();

    // ---- death, drops and rewards ----
    void DelayDestroy(float delay);
    BonusController* Drop(int index);
    void Drop();
    bool DropBonusTryShip();
    void CheckDropBonus();
    void DropPowerOrSuperBonus(bool superItem);
    void CheckDropItem();
    void CheckDropShip();
    void DropPowerItem();
    void CheckDropBonusForBoss();
    void SpawnQuest();
    void SpawnLucky();
    void SpawnMiniship();
    void SpawnMiniByBoss();
    void HideLuckyEnemy();
    bool IsExplosionDisable() const;
    bool IsGalagaDisable() const;

    // ---- special attacks ----
    void StartFastAttack();
    void StartTeleAttack();
    void StartFlyAttack();
    void FireAimAttack();

    // ---- fields, in declaration order ----
    bool bull6_injExp = false;
    std::vector<const engine::Template*> psPlayOnDesPrefabs;
    std::vector<engine::Ref<engine::ParticleSystem>> psPlayOnDes;
    bool useDefaultExplosion = true;
    bool enableDamage = true;
    bool squid = false;
    bool addedToAliveEnemies = false;
    float stunDuration = -1.0f;
    float slowedDuration = -1.0f;
    float burnedDuration = -1.0f;
    bool canDie = true;
    bool dontDestroy = false;
    engine::Ref<MGProgressBar> healthBar;
    bool isLucky = false;
    bool isMiniEnemy = false;
    bool dropShipTutorial = false;
    engine::Ref<engine::GameObject> parentDes;
    engine::Ref<engine::SpriteRenderer> sprBody, sprLeft, sprRight;
    bool isForceDropBonus = false;
    engine::Ref<MGBaseModule> mMGBaseModule;
    engine::Ref<MGBossController> mMGBossController;
    engine::tween::Tween twnMove;
    float hp = 0.0f;
    float oriMaxHP = 0.0f;
    bool isMaxHPInitted = false;
    float maxHp = 0.0f;
    engine::Ref<SpaceShip> spaceShip;
    bool dropBonus = false;
    int percentBonus = 0;
    int dropType = 0;
    DropBonusEnemy dropBonusEnemy = DropBonusEnemy::normal;
    bool checkTake = false;
    bool checkStayDmg = false;
    int pointForDie = 0;
    bool boss = false;
    bool BossWorld = false;
    bool ClanWorld = false;
    bool enemy18 = false;
    float timeDelayAnim = 0.0f;
    engine::Ref<engine::GameObject> hpBoss;
    float speedBullet = 0.0f;
    float delayStartFire = 0.0f;
    bool isFire = false;
    bool isFireBomb = false;
    bool isLoop = false;
    float timeLoop = 0.0f;
    float timeLoopMult = 1.0f;
    bool isShield = false;
    float delayTimeShield = 0.0f;
    engine::Ref<engine::GameObject> objShield;
    bool protectByShield = false;
    bool enemyOld = false;
    int typeEnemy = 0;
    float randomTimeShot = 0.0f;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<PlayerController> mPlayerController;
    engine::Ref<engine::Animator> mAnimatior;
    engine::Ref<EnemyFly> eFly;
    static inline int checkTypeDuration = 0;
    engine::Ref<engine::Transform> hpTransform;
    engine::Coroutine ICheckUpdateHP;
    engine::Ref<EnemySpecial> enemySpecial;
    engine::Ref<BossMove> bossMove;
    float speedSlowPer = 0.0f;
    bool isFast = false;
    float delayFastAttack = 1.0f;
    float loopFastAttack = 3.0f;
    engine::Vector3 posReFastAttack{0.0f, 8.0f, 0.0f};
    engine::Color red = engine::Color::red();
    engine::Color white = engine::Color::white();
    engine::Ref<engine::Transform> posReturn;
    float rateTargetPlayer = 0.0f;
    bool isTargetPlayer = false;
    engine::Ref<engine::Transform> posPlayer;
    engine::Vector3 targetPlayer{};
    engine::Quaternion rotToPlayer = engine::Quaternion::identity();
    bool isCheckReturn = false;
    engine::Ref<engine::GameObject> frozenObj;
    engine::Ref<engine::SpriteRenderer> frozenSpr;
    std::array<engine::SpriteRef, 3> sprFrozen{};
    int randomFrozen = 0;
    bool checkFrozen = false;
    bool isFrozenAttack = false;
    engine::Ref<engine::GameObject> fxFrozenAtt;
    bool isTeleAttack = false;
    engine::Coroutine waitTeleCouroutine;
    engine::Ref<engine::Transform> childrenTrans;
    engine::Vector3 newPosTele{};
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::bullets::ShotCtrl> shotCtrl;
    engine::Ref<engine::bullets::ShotCtrl> aimFire;
    engine::Ref<engine::bullets::ShotCtrl> flyWeapon;
    engine::Ref<engine::bullets::BaseShot> shotFly;
    bool isFlyAttack = false;
    float delayFly = 0.0f;
    // The dive points. Mini enemies get their own array from their mini-boss; a group diver
    // shares one of the planner's arrays, so the pointer is what the dive reads.
    std::array<engine::Vector3, 5> ownPosRandomFly{};
    std::array<engine::Vector3, 5>* posRandomFly = &ownPosRandomFly;
    engine::Coroutine waitFlyAttCouroutine;
    engine::Ref<MGElementalTrail> elemTrail;
    ElementType elemDBombType = ElementType::None;
    engine::Ref<engine::GameObject> fxFire;
    engine::Ref<engine::bullets::ShotCtrl> fireSpecial;
    static constexpr std::array<float, 6> percentSpecialPVP{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    static constexpr std::array<float, 5> percentSpecialTour{0.2f, 0.25f, 0.3f, 0.35f, 0.4f};
    float randomFireSpecial = -1.0f;
    float randomFastAttack = -1.0f;
    float randomTeleAttack = -1.0f;
    float randomFrozenAttack = -1.0f;
    float randomFlyAttack = -1.0f;
    float maxRandomFire = 0.0f;
    float randomFireEndless = -1.0f;
    float maxFastAttack = 0.0f;
    float maxTeleAttack = 0.0f;
    float maxFlyAttack = 0.0f;
    int typeAttack = 0;
    int waveIndex = 0;
    float randomSpawnQuest = 0.0f;
    float randomSpawnLucky = 0.0f;
    int randomQuestBoss = 0;
    int randomMini = 0;
    int bonusMini = 0;
    bool isAllowSpawn = false;
    float dropQuestEnemy = 0.0f;
    float dropQuestBoss = 0.0f;
    engine::Coroutine waitFastAttackCouroutine;
    float distanceToPlayer = 0.0f;
    int maxRandomMiniByBoss = 40;
    std::vector<engine::Ref<engine::bullets::ShotCtrl>> allShotCtrls;
    std::vector<engine::Ref<engine::bullets::BaseShot>> allShots;
    bool shotsGathered = false;  // the lists above were filled while parked
    float curTimeTillNextShot = -1.0f;
    float timeTillNextShot = 0.0f;
    float currentSpeedMult = 1.0f;
    std::map<std::string, engine::Ref<MGEffectAttacher>> attachedEffects;
    float curEmpDur = -1.0f;
    // The enemy wave this enemy counts for, until it leaves play; empty for outsiders.
    engine::Ref<SpawnEnemy> ownerWave;

    // Seconds of the waits the shield cycle and the attacks use; fixed at first run or spawn.
    float waitDelayShield = 0.0f;
    float waitFastAttack = 1.0f;
    float waitStartFastAttack = 0.4f;

    // Health of a new world boss (written by the world-boss round before the boss wakes).
    static inline float bossWorldCurrHp = 0.0f;
    static inline float bossWorldStartHp = 0.0f;
    // Puts the class's statics back to a fresh start (all value-initialised).
    static void ResetStatics() {
        checkTypeDuration = {};
        bossWorldCurrHp = {};
        bossWorldStartHp = {};
    }

private:
    void GatherShots();
    engine::Routine CheckUpdateHP();
    engine::Routine WaitDelayShield();
    engine::Routine WaitReStayDmg();
    engine::Routine WaitStartFastAttack();
    engine::Routine WaitFastAttack();
    engine::Routine WaitAttackTele();
    engine::Routine WaitFlyAttack();
    engine::Routine WaitSpawnMiniBossQuano();
    engine::Routine AllowMiniShipByBoss();
    void StartShieldCycle();
    void StopShieldCycle();
    void CommonKillSteps(bool laser);
    void LaserKill();
    // Counts a kill in the wave's death count and makes the drop that count earns.
    void CountKill();
    void DeathBurst();
    void ReturnSlotHome();
    void SetSpriteColors(const engine::Color& c);
    void TweenSpriteColors(const engine::Color& to, float duration);
    engine::tween::Tween TrackMove(engine::tween::Tween t);
    void RemoveFromAlive();
    // Switches the picture of the look (the first child of the first child) to typeEnemy.
    void ShowTypeLook();

    engine::Coroutine shieldRoutine_;
    engine::Coroutine allowMiniRoutine_;
    bool moveArrived_ = false;
    engine::Ref<ImageChange> look_;
};
