#pragma once
// The root of a modular boss, itself a module: the modules of its (at most three) phases, the
// boss's hit points as the sum of its modules', the three stat multipliers with the anger ramp,
// the configuration text of the tuning tool, the hit-point operations of shared bosses (multi-
// player, clan boss, world boss), shot selection and phase changes (MGBossShots.cpp), and stun,
// shield and destruction (MGBossLife.cpp). The boss's animator drives what it does: shot
// patterns are animation states whose events reach MGAnimEvent, which calls back in here.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bosses/MGArrays.h"
#include "bosses/MGBaseModule.h"
#include "engine/pool/Pool.h"

namespace engine {
class AudioSource;
class Text;
namespace bullets {
class ShotCtrl;
}
}  // namespace engine

class BossMinimove;
class MGAnimEvent;
class MGBoss_Disc;
class MGBossMovePong;
class MGCloaking;
class MGFadeOutLaser;
class MGLaserMatrix;
class MGAnimFire;
class MGAnimGroup;
class MGBossFlyAway;
class MGBossMove;
class MGShield;
class MGShuffleShot;
class MGSimpleSpawner;
class MGSpawner;
class MGSpin;

class MGBossController : public MGBaseModule {
public:
    // The live boss; set when a controller is created and never cleared.
    static inline engine::Ref<MGBossController> instance;
    static void ResetStatics() { instance.Reset(); }

    // ---- overridden operations ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void ApplyStun(float duration) override;
    void RemoveStun() override;
    void BossDes() override;
    void ObjBossDes(bool disableOnly, float destroyDelay) override;
    void OnChildDie(MGBaseModule* child) override;

    // ---- hit points and multipliers ----
    bool canTakeDamage() const { return enableDamage; }
    // Also sets enableDamage of every module of childModules.
    void SetCanTakeDamage(bool value);
    std::string currentClipName() const;
    void SetAngry(bool isOn);
    void ApplyStatMult();
    void SetHPMult(float mult);
    void SetBulletSpeedMult(float spdMult);
    void SetAnimSpeedMult(float spdMult);
    void DistributeHealth(bool forced);
    // Reads the tuning tool's configuration text; false (logged, nothing changed) when the text
    // is not such a document or names a module the boss does not have.
    bool ApplyConfig(const std::string& config);
    // The same format, written from the boss as it stands.
    std::string ExportConfig() const;
    void Multi_SetBossData(const MGBossData& bData);
    void Multi_SetBossHP(long long totalHP, const std::vector<long long>& currentHP);
    std::vector<long long> Multi_GetDamageTaken() const;
    std::vector<long long> Multi_GetBossHP() const;
    void SetHP_BossWorld(float currentHP, float totalHP);
    void DebugSetHealthShare();
    void OnModuleGetHit(MGBaseModule* module);
    // Sum of the hit points of the phase modules (what the boss's total follows).
    float SumOfModules() const;

    // ---- shots and phases (MGBossShots.cpp) ----
    void InitTmpDisabledShots();
    void InitPhaseShotRandom();
    void FilterTmpDisabledShots();
    int GetNextShotIndex();
    void SwitchShotType(int typeIndex, const std::string& postFix);
    void PlayShotOutAnim();
    void ChangePhase(int toPhase);
    void RefreshPhaseOnlyObjects();
    void RefreshDeadFlashes();
    void KillCurrentPhase(bool to1HP);
    bool isAllPhaseChildrenDead() const;
    bool FlyAway();
    void DisableJumping();
    std::string PhaseTimerText() const;

    // ---- stun, shield and destruction (MGBossLife.cpp) ----
    void EngageShield(bool engaged);
    void PlayDieAnim();
    engine::Vector3 GetCenterOfObject(engine::GameObject* go) const;
    void StopAllWeapons();
    void StopAllMovements();
    void ReleaseAllAnimOverrides();
    void ShakeOnce(float from, float to, float dur);
    bool isStunned() const { return !preStun_animSpeed.empty(); }

    // ---- modules and phases ----
    std::vector<engine::Ref<MGBaseModule>> phase0Objs, phase1Objs, phase2Objs;
    std::vector<engine::Ref<engine::GameObject>> phase0OnlyObjs, phase1OnlyObjs, phase2OnlyObjs;
    std::vector<std::vector<engine::Ref<MGBaseModule>>> phaseObjects;
    std::vector<std::vector<engine::Ref<engine::GameObject>>> phaseOnlyObjects;
    std::map<std::string, engine::Ref<MGBaseModule>> allModules;
    int currentPhase = 0;
    bool modulesCanDie = true;
    bool hideHealthBars = false;
    float hpMult = 1.8f;
    bool isMultiHpSet = false;
    std::vector<float> phaseDuration;
    float curPhaseDur = -1.0f;
    float curPhaseDurTotal = 0.0f;
    engine::Ref<engine::Text> txtPhaseTimer;
    bool disablePrevPhasesFlashes = true;
    bool flyAwayEnabled = true;
    std::vector<bool> flyAwayPhases;
    engine::Ref<MGBossFlyAway> objFlyAway;
    engine::Ref<engine::GameObject> objDialog;

    // ---- shot selection ----
    std::vector<int> phaseShots{1, 1, 1};
    std::vector<std::vector<int>> listPhaseShots;
    std::vector<std::map<int, std::vector<engine::Ref<MGBaseModule>>>> listPhaseShotModules;
    std::vector<std::vector<engine::Ref<MGBaseModule>>> phaseMainShots;
    std::vector<MGArrayInt> phaseShotDelay, phaseShotLimit, phaseShotGap, curPhaseShotGap;
    std::vector<int> phaseShotRandom;
    bool hasShotPool = false;  // phaseShotRandom exists (an empty pool differs from none)
    std::vector<int> expiredPhaseShots;
    std::vector<MGListInt> tmpDisabledShots;
    bool initedTDS = false;
    bool useRandomShot = true;
    bool manualMainShot = false;
    float switchShotChance = 0.25f;
    int mainShotCount = 0;
    float enableShotDelay = 5.0f;
    std::string currentShotTypeName;
    int currentShotTypeIndex = 0;
    engine::Ref<MGSimpleSpawner> mainSpawner;
    bool actionsEnabled = true;
    bool isJumping = false;
    std::vector<float> jumpRate{0.0f, 0.0f, 0.0f};
    std::vector<engine::Ref<MGBaseModule>> jumpers;

    // ---- stat multipliers and anger ----
    float healthMult = 1.0f, bulletSpeedMult = 1.0f, animSpeedMult = 1.0f;
    float angryIncrAnim = 0.01f, angryIncrBullet = 0.01f;
    std::vector<bool> phaseAngry{false, false, false};
    float curAngryRateAnim = 0.0f, curAngryRateBullet = 0.0f;
    float oriAnimSpeed = 0.0f, oriMoveDurMult = 0.0f, oriJumpDur = 0.0f, oriRotSpeed = 0.0f, oriNonLerp = 0.0f;
    std::map<const engine::AudioSource*, float> oriPitch;
    std::vector<engine::Ref<engine::Animator>> anims;
    std::vector<engine::Ref<MGSpin>> mGSpins;
    std::vector<engine::Ref<engine::bullets::ShotCtrl>> shotCtrls;
    std::vector<engine::Ref<MGAnimGroup>> animGrps;
    std::vector<engine::Ref<MGAnimFire>> animFires;
    std::vector<engine::Ref<MGShuffleShot>> shuffleShots;
    // Lasers whose timing follows the animation speed (every laser matrix of the boss, and the
    // fading lasers listed here).
    std::vector<engine::Ref<MGLaserMatrix>> laserMatrices;
    std::vector<engine::Ref<MGFadeOutLaser>> fadeOutLasers;
    // The boss's cloaking, when it has one: its modules show no hit flash while cloaked.
    engine::Ref<MGCloaking> cloak;
    // The disc boss's script (its spin follows the animation speed) and the pong boss's paddle,
    // with the part that shrinks while it plays pong and its scale then.
    engine::Ref<MGBoss_Disc> bossDisc;
    float oriDiscRotDur = -1.0f;
    engine::Ref<MGBossMovePong> mgBossMovePong;
    engine::Ref<engine::Transform> pongScaleT;
    float pongScale = 0.5f;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;
    bool audioCollected = false, animHelpersCollected = false;
    engine::Ref<BossMinimove> miniMove;
    engine::Ref<MGBossMove> mgBossMove;
    engine::Ref<MGAnimEvent> animEvent;
    std::vector<engine::Ref<MGSpawner>> spawners;
    bool isUsingBeam = false;
    engine::Ref<engine::Animator> anim;

    // ---- shield, stun and destruction ----
    engine::Ref<MGShield> shield;
    const engine::Template* shieldPrefab = nullptr;
    engine::Ref<engine::Transform> shieldContainer;
    std::function<void()> onShieldDown;
    std::vector<engine::Ref<MGBaseModule>> shieldGens;
    std::string acStunStart;
    engine::Ref<engine::AudioSource> asStunned;
    std::vector<engine::Ref<engine::GameObject>> activateOnStunned, deactivateOnStunned;
    std::vector<engine::Ref<engine::ParticleSystem>> psStunned, psLife;
    std::map<const engine::Animator*, float> preStun_animSpeed;
    std::vector<engine::Ref<MGSpin>> preStun_mGSpins;
    bool preStun_usingBeam = false;
    float preStun_miniMoveMult = 1.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> preStun_psLifePlaying;
    engine::tween::Tween twnAsStunned;
    std::vector<engine::Ref<engine::GameObject>> deadExpPieces;
    engine::Ref<engine::Transform> explosionCenter;
    engine::Ref<engine::ParticleSystem> effectDeadExplosion;
    const engine::Template* prefabDeadExplosion = nullptr;
    std::vector<engine::Ref<engine::SpriteRenderer>> removeMaskOnDes;
    float expTorque[2] = {2.0f, 3.0f};
    float expForce = 4.0f;
    float expGrav = 0.0f;
    bool hasDieAnim = false;
    bool isPlayingDieAnim = false;
    engine::Ref<engine::Transform> shakeOnceTarget;
    engine::tween::Tween twnShakeOnce;

    // ---- other ----
    engine::Ref<engine::AudioSource> asIntro, asShotSwitch, asShotSwitchBack, asPlayerDieLaugh;
    std::vector<engine::PoolSettings> objsToPool;

private:
    void InitPhaseObjects();
    void CollectAnimHelpers();
    engine::Routine AngerRoutine();
    engine::Routine DelayEnableShot(int shotIndex, int phaseIndex);
    void RefreshPhaseDuration();
    void ObjBossDesSteps();
};
