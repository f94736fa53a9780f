#pragma once
// The gun of the teleporting enemy. Its attack animation raises StartShot and then Next, which
// starts the enemy's next teleport leg.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Animator;
namespace bullets {
class LinearShot;
}
}  // namespace engine

class EnemyFly;

class EnemyGunCtr : public engine::Component {
public:
    engine::Ref<engine::bullets::LinearShot> shot;
    engine::Ref<engine::Animator> anim;
    engine::Ref<EnemyFly> enemFly;
    int attackState = 0;  // the last "Attack" value set

    void Awake() override;
    void SetAnim(int index);
    void StartShot();
    void Next();
};
