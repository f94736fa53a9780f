#pragma once
// Small actors of the modular-boss family: a mini-boss brain that plays random skills while the
// ship is in front of it (MGMiniBoss), an enemy spawned by a boss spawner that can drift and
// reports its death to the spawner (MGEnemy), and a healer that beams hit points into the most
// damaged module of a boss (MGHealer).
#include <map>
#include <string>
#include <vector>

#include "enemies/Enemy.h"

namespace engine {
class ParticleSystem;
}

class MGBaseModule;
class MGBossController;
class MGSpawner;

class MGMiniBoss : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    int skills = 0;
    std::vector<engine::Ref<engine::bullets::BaseShot>> shots;
    std::vector<engine::Ref<engine::bullets::ShotCtrl>> ctrls;
    float viewAngle = 45.0f;
    float actionGap = 5.0f;
    float curActionGap = 0.0f;
    std::map<std::string, engine::Ref<engine::GameObject>> objectCache;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    bool IsTargetInRange() const;
    std::string currentClipName() const;
    void UseSkill(int id);
    void OnFire(const std::string& id);
    void OnStopFire(const std::string& id);
    void OnEnableObject(const std::string& objPath);
    void OnDisableObject(const std::string& objPath);
    engine::GameObject* GetObject(const std::string& path);
};

class MGEnemy : public Enemy {
public:
    engine::Vector3 autoMoveSpeed{};
    engine::Ref<MGSpawner> parentSpawner;

    void Awake() override;
    void Update() override;
    void Des() override;
};

class MGHealer : public MGEnemy {
public:
    engine::Ref<MGBossController> targetShip;
    engine::Ref<engine::Transform> healingToolContainer;
    engine::Ref<engine::ParticleSystem> healingTool;
    engine::Ref<MGBaseModule> targetModule;
    float healingRate = 0.01f;
    float acTarcDelay = 2.0f;
    float curAcTarcdelay = -1.0f;

    void Start() override;
    void Update() override;
    MGBaseModule* AcquireTarget() const;
    void StartHealing();
    void StopHealing();
};
