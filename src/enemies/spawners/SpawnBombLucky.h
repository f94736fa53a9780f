#pragma once
// Two spawners that sit beside the waves and release single enemies on a random timer.
//   SpawnEnemyBomb: falling bomb enemies at random x on the spawner's height, in special-skin
//                   missions and in the scene of level 144.
//   SpawnLucky:     now and then (5 % after each 50-199 s wait) a lucky enemy in later campaign
//                   levels, endless and tournament rounds, at most MAX_ITEM between two
//                   collections of the daily gift (stored count "Elucy").
// Neither sets up what it releases: the pool templates carry their own behaviour.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class SpawnEnemyBomb : public engine::Component {
public:
    static inline engine::Ref<SpawnEnemyBomb> instance;
    engine::Vector3 posSpawn{};
    engine::Ref<engine::Transform> mTransform;
    float randomTime = 0.0f;
    float randomPosX = 0.0f;

    void Awake() override;
    void Start() override { StartAction(); }
    void StartAction();
    void StopAction();
    bool running() const { return running_; }

private:
    engine::Routine WaitSpawnBomb();
    bool running_ = false;
};

class SpawnLucky : public engine::Component {
public:
    static constexpr int MAX_ITEM = 7;
    int random = 0;
    int randomTime = 0;
    engine::Ref<engine::Transform> mTrans;

    void Start() override;
    bool running() const { return running_; }
    // Whether the current round releases lucky enemies at all.
    static bool RoundAllowsLucky();

private:
    engine::Routine WaitSpawn();
    bool running_ = false;
};
