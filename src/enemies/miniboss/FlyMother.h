#pragma once
// The mother ship: it flies between fixed points and, after each flight, releases a group of
// small diving enemies from its hatch until it has released `timeSpawnMini` groups. Each small
// enemy counts in the wave until it dies, and its return point rides under the hatch so that it
// comes back to the mother after a dive. The mother counts in the wave once, like a mini-boss.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class Enemy;

class FlyMother : public engine::Component {
public:
    engine::Ref<engine::Transform> posSpawn;
    std::vector<engine::Ref<engine::Transform>> posMove;
    float timeStartMove = 1.0f;
    int timeSpawnMini = 3;
    int miniEnemy = 4;
    int miniEnemyHp = 20;
    float timeWaitMove = 2.0f;
    float timeMove = 2.0f;
    engine::Ref<engine::Transform> mTrans;
    std::vector<engine::Vector3> savePosMove;
    float wait1 = 0.0f;
    int countTimeSpawn = 0;
    int totalMiniSpawned = 0;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    // One group: small enemies from the hatch, the dive planner told how they dive.
    void SpawnGroup();

private:
    engine::Routine Fly();
};
