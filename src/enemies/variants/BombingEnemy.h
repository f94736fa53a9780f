/*
 * Update counts moveStep forward on a timer while two coroutines, waiting on times that Awake
 * copies, run the shield and the blast.
 */
#pragma once
// EnemySpecial, the bomb enemy: its shield blinks, and with isDestroyAtt it drops into the field and explodes.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class Animator;
namespace bullets {
class ShotCtrl;
}
}  // namespace engine

class Enemy;

class EnemySpecial : public engine::Component {
public:
    engine::Ref<Enemy> enemy;
    engine::Ref<engine::GameObject> body;
    bool isShield = false;
    float timeDelayShield = 1.0f;
    engine::Ref<engine::Animator> animBomb;
    float posYStart = 3.0f;
    // Redrawn between -2.5 and 1.5 on each enable, so a value set beforehand does not last.
    float posYEnd = 0.0f;
    bool isDestroyAtt = false;
    float timeDelayDestroy = 1.0f;
    float timeDelayStartMove = 1.0f;
    float timeStartMove = 1.0f;
    engine::Ref<engine::GameObject> objShield;
    engine::Ref<engine::bullets::ShotCtrl> gunAttack;
    // Awake sets these; changing the timeDelay fields later does not alter the coroutines' waits.
    float waitDelayShield = 0.0f, waitDelayDestroy = 0.0f, waitHide = 0.1f;
    engine::Ref<engine::Transform> mTrans;
    float time = 0.0f;
    // 0 waits to start, 1 heads for posYStart, 2 has begun the drop and ignores further updates.
    int moveStep = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine WaitDelayShield();
    engine::Routine WaitDestroy();
};
