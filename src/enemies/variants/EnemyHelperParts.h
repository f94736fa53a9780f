#pragma once
// Small components that enemy and boss templates put on their objects for a behaviour of their
// own; each runs from its object's callbacks and nothing calls it.
//   TeleShootingEnemy  fades in facing the ship, fires one volley, fades out, turns by a random
//                      angle, slides unseen along its new heading (kept inside the screen box)
//                      and fades in again
//   tazo_rotate        spins at a constant rate
//   ChickenHair        sways from side to side while it sinks and rocks
//   ctrl_gun           swaps a boss's gun sets at half of its hit points
//   StartAnimBoss      starts a boss's animation when the boss is enabled
#include <functional>
#include <vector>

#include "enemies/utility/MGMaterial.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class BoxCollider2D;
namespace bullets {
class BaseShot;
}
}  // namespace engine

class Enemy;
class EnemyFly;

class TeleShootingEnemy : public engine::Component {
public:
    // The screen box a slide stays inside.
    static constexpr float kHalfWidth = 3.6f;
    static constexpr float kHalfHeight = 6.4f;

    engine::Ref<engine::Animator> enemyAnim;
    engine::Ref<EnemyFly> eneFly;
    engine::Ref<engine::bullets::BaseShot> gunEnemy;
    engine::Ref<engine::BoxCollider2D> colider;
    MGMaterialRef mat;
    engine::Vector3 startPoint{};
    float timeTele = 2.0f;
    float speedRotate = 4.0f;
    int numBullet = 3;
    int speedBullet = 5;
    bool isLookAtCharacter = false;
    float bonusAngleRotate = 0.0f;
    engine::Ref<engine::GameObject> player;
    engine::Quaternion rote = engine::Quaternion::identity();
    engine::tween::Tween twn;
    std::function<void(bool)> onComplete;

    float alpha() const;
    void SetAlpha(float value);
    void Fade(float to, float dur, std::function<void(bool)> done, float from = -2.0f);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // The end of a slide from `from` toward `target`, pulled back onto the line of flight at the
    // edge of the screen box when it would leave it.
    engine::Vector3 CheckInsideCamera(const engine::Vector3& from, engine::Vector3 target);

private:
    void StartMove();
    void Shooting();
    void Moving();
    void MoveRandom();
    float alpha_ = 1.0f;
};

class tazo_rotate : public engine::Component {
public:
    float rotate_x = 0.0f, rotate_y = 0.0f, rotate_z = 0.0f;
    void Update() override;
};

class ChickenHair : public engine::Component {
public:
    float timeChangeTrend = 0.0f, angleTrend = 0.0f, speedMove = 0.0f;
    float time = 0.0f;
    int x = 0, x1 = 0, x2 = 0;
    engine::Ref<engine::Transform> mTransform;
    void Start() override;
    void AutoMove();
    void EndRot();
    void EndMove();
};

class ctrl_gun : public engine::Component {
public:
    engine::Ref<Enemy> currentBoss;
    std::vector<engine::Ref<engine::GameObject>> Gun50, Gun100;
    float hp = 0.0f;
    float maxhp = 0.0f;
    void Start() override;
    void Update() override;
};

class StartAnimBoss : public engine::Component {
public:
    engine::Ref<engine::Animator> mAnimatior;
    void OnEnable() override;
};
