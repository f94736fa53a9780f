#pragma once
// The gun of the teleporting enemy. Its attack animation raises StartShot and then Next, which
// starts the enemy's next teleport leg; a gun with no attack animation shoots and moves on by
// itself, the enemy's time between moves after each leg.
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
    static constexpr float kShotAt = 0.3f;        // into an attack, without an animation
    static constexpr float kAttackSeconds = 1.5f;  // an attack's length when the enemy names none

    void Awake() override;
    void SetAnim(int index);
    void StartShot();
    void Next();
};
