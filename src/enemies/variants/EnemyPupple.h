#pragma once
// An enemy that wanders in straight legs inside the play field, turns between them and now and
// then locks on the player for a laser or a volley (ended by its animation's events).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Animator;
namespace bullets {
class LinearShot;
}
}  // namespace engine

class EnemyFly;

class EnemyPupple : public engine::Component {
public:
    engine::Ref<EnemyFly> eneFly;
    float bonusAngleRotate = 0.0f;
    engine::Ref<engine::Animator> anim;
    int rateLookAtChar = 50;
    int rateLaser = 10;
    bool isBulletFire = false;
    engine::Ref<engine::bullets::LinearShot> gunShot;
    engine::Quaternion rote = engine::Quaternion::identity();
    bool isLookAtCharacter = false;

    void Awake() override;
    void Start() override { RotateRandomMove(); }
    void Update() override;

    void RotateRandomMove();
    void MoveRandom();
    engine::Vector3 CheckInsideCamera(engine::Vector3 newPoint);
    void StopLookChar();
    void EndFireLaser();
    void FireBullet();
    void EndFireBullet();

private:
    void SetStep(int step);
};

// Relays the pupple's animation events to it.
class PupbleEneAnimCtr : public engine::Component {
public:
    engine::Ref<EnemyPupple> pupple;
    void Awake() override;
};
