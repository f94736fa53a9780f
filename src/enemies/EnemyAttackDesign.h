#pragma once
// The level's dive planner: how many enemies of each wave dive, which of them, along which
// five-point route, when they start and how their dive weapon shoots. One per level scene.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "enemies/EnemyFlyPath.h"
#include "enemies/LevelDesign.h"

class Enemy;

class EnemyAttackDesign : public engine::Component {
public:
    using Route = std::array<engine::Vector3, 5>;

    static inline engine::Ref<EnemyAttackDesign> instance;
    static constexpr std::array<float, 6> percentSpecialPVP{0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f};
    static constexpr std::array<float, 5> percentSpecialTour{0.2f, 0.25f, 0.3f, 0.35f, 0.4f};
    int countEnemy = 0;
    int maxEnemyFly = 0;
    int maxFlyAttack = 0;
    float timeDelayFly = 0.0f;
    float timeFly = 5.0f;
    float timeWaitNextFly = 2.0f;
    float speedFlyBullet = 5.0f;
    float delayFlyBullet = 1.0f;
    int typeFlyPath = -1;
    Route listPosPath{};
    std::vector<engine::Ref<EnemyFlyPath>> path;
    Route listPosPath1{}, listPosPath2{}, listPosPath3{}, listPosPath4{};
    engine::Ref<Enemy> enemy;
    int randomFlyAttack = 0;
    engine::Vector3 posRandom{};
    engine::Vector3 posNextInGroup{1.0f, 0.0f, 0.0f};
    int goGroup = 0;
    int percentRandom = 0;
    LevelDesign levelDesign;

    void Awake() override { instance = this; }
    void Start() override;

    void SetInfoNextWave();
    void CheckActiveFly(engine::Transform* enemyTrans, bool isMiniEnemy);
    void SetPosGroup(bool isRandomPath);

private:
    // A valid index of `path` for typeFlyPath, or -1 (random points) when there is none.
    int AuthoredRoute() const;
};
