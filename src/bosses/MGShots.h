#pragma once
// The weapons and minion spawners inside boss templates, around the engine's emitters: a fan of
// rows each slower than the last (MGUbhSpreadNwayShot), one emitter fired from shuffled shot
// points (MGShuffleShot), a shot that removes an enemy (MGShotTrigger), minion spawners with a
// live cap and a pause after a death at the cap (MGSimpleSpawner, MGSpawner), a part turning
// toward the ship (MGModuleAim), a gun container kicked back by its emitters
// (MGRecoilController) and the firing effects an emitter plays (MGShotEffects).
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotEffects.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class AudioSource;
class Collider2D;
class ParticleSystem;
}  // namespace engine

class Enemy;
class MGAnimFire;
class MGBossController;
class MGEnemy;
class MGRecoilController;
class MGTweener;

class MGUbhSpreadNwayShot : public engine::bullets::BaseShot {
public:
    bool useLocalAngle = false;
    float angleOffset = 0.0f;
    float _HomingAngleSpeed = 0.0f;
    bool _SetTargetFromTag = true;
    std::string _TargetTagName = "Player";
    engine::Ref<engine::Transform> _TargetTransform;
    int _WayNum = 8;
    float _CenterAngle = 180.0f;
    float _BetweenAngle = 10.0f;
    float _DiffSpeed = 0.5f;
    float randomAngleOffset = 0.0f;

    void Shot() override;
};

class MGShuffleShot : public engine::Component {
public:
    bool skipInactive = true;
    bool isShuffled = true;
    std::vector<engine::Ref<engine::Transform>> shotPoints;
    bool useLocalAngle = false;
    bool hasLinger = false;
    std::map<const engine::Transform*, engine::Ref<engine::ParticleSystem>> psLingers;
    float totalShotDur = 2.0f;
    float fixedGap = 0.0f;
    float fixedGapMult = 1.0f;  // written by the boss; the gap does not read it
    float gap = 0.2f;
    engine::Ref<engine::bullets::BaseShot> shot;
    std::vector<engine::Ref<engine::Transform>> curShotPoints;

    void Awake() override;
    void StartShooting();
    void StopShooting();

private:
    engine::Routine Run();
};

class MGShotTrigger : public engine::Component {
public:
    engine::Ref<engine::bullets::BaseShot> shot;
    engine::Ref<Enemy> desOnFire;
    float desDelay = 0.0f;
    engine::Ref<engine::Collider2D> desCol;
    std::vector<engine::Ref<engine::GameObject>> disableOnFire;
    std::vector<float> randomSpeed;
    engine::Ref<engine::Animator> anim;

    void Awake() override;
    void OnEnable() override;
    void Fire();

private:
    engine::Routine DelayedRemove();
};

class MGSimpleSpawner : public engine::Component {
public:
    std::string acSpawn;
    std::vector<int> spawnPhaseShot;
    int maxShipCount = 10;
    engine::Ref<engine::GameObject> disableOnSpawn;
    std::string prefabShip;  // pooled template
    engine::Ref<engine::ParticleSystem> psSpawn;
    std::vector<engine::Ref<MGEnemy>> spawnedShips;

    MGEnemy* Spawn();
    int GetAliveShipCount();
    void OnDisable() override;
};

class MGSpawner : public MGSimpleSpawner {
public:
    bool spawnOnEnable = true;
    engine::Ref<MGBossController> owner;
    std::vector<engine::Ref<MGTweener>> spawnTweens;
    engine::Ref<engine::ParticleSystem> spawnEffect;
    bool loop = true;
    float spawnDelay = 0.0f;
    float gap = 2.0f;
    bool isFirstSpawn = true;
    float healthMult = 1.0f;
    float deathPenalty = 5.0f;
    float currentDeathPenalty = -1.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void StartSpawning();
    void ApplyDeathPenalty();

private:
    engine::Routine SpawnRoutine();
};

class MGModuleAim : public engine::Component {
public:
    bool aimOnStart = false;
    float minAngle = -15.0f;
    float maxAngle = 60.0f;
    float trackSpeed = 180.0f;
    float recoverTime = 1.0f;
    float offset = 0.0f;
    float trackSpeedMult = 1.0f;
    float toAngle = 0.0f, curAngle = 0.0f, myAngle = 0.0f;
    bool isAiming = false;
    engine::tween::Tween twn;

    void Start() override;
    void Update() override;
    void StartAim();
    void StopAim();
};

class MGRecoilController : public engine::Component {
public:
    float recoilRecoverSpeed = 1.0f;
    engine::Ref<engine::Transform> recoilContainer;
    std::vector<engine::Ref<engine::bullets::BaseShot>> allShots;
    engine::Vector3 recoilDir{};

    void Awake() override;
    void LateUpdate() override;
    void Recoil(const engine::Vector3& direction);
};

// The firing effects of a boss emitter: muzzle flashes, the shot sound, the recoil of its
// controller and the kick of its firing step, and the finish state of its animator.
class MGShotEffects : public engine::bullets::ShotEffects {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> muzzleFlashes;
    std::string shotSound;  // through the sound manager
    engine::Ref<engine::AudioSource> shotSource;
    engine::Ref<MGRecoilController> recoilController;
    engine::Ref<MGAnimFire> animFire;
    engine::Ref<engine::Animator> animator;
    std::string finishState;

    void PlayFiringEffects(engine::bullets::BaseShot& shot) override;
    void OnShotFinished(engine::bullets::BaseShot& shot) override;
};
