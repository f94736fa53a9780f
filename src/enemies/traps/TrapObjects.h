#pragma once
// The hazard objects the trap launchers spawn or switch on. Each runs a timed life from the
// moment its object is enabled (a reused pooled copy starts over) and ends by going back to the
// pool or switching itself off. None of them applies damage: their colliders and tags do, through
// the ship's own contact handling.
//   BlackHole       3 s, mirrored on the right half of the field
//   TrapTotemItem   4 s harmless (collider off), 15 s harmful, a closing effect
//   TrapWallItem    three 3-s thunder phases, each followed by a 3-s pause with a move to a new
//                   height, then its end posts explode
//   TrapLaserItem   1.5 s of warning markers, 1.5 s of beams, then it switches itself off and
//                   puts its markers and beams back at their start
//   TrapGhostItem   spirals out to 6 units and back over 20 s; the third ghost of a wave to finish
//                   closes the ghost portal
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class BoxCollider2D;
class LineRenderer;
}  // namespace engine

class BlackHole : public engine::Component {
public:
    engine::Ref<engine::Transform> trap;
    float waitHide = 3.0f;
    engine::Ref<engine::Transform> mTrans;
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Life();
};

class TrapTotemItem : public engine::Component {
public:
    engine::Ref<engine::BoxCollider2D> boxCollider;
    engine::Ref<engine::Transform> wing;
    engine::Vector3 rot{};
    engine::Ref<engine::Transform> mTrans;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Life();
};

class TrapWallItem : public engine::Component {
public:
    engine::Ref<engine::Transform> posDie1, posDie2;
    engine::Ref<engine::GameObject> thunderLine;
    engine::Ref<engine::LineRenderer> lrThunder;
    float waitHide = 3.0f;
    float posNewY = 0.0f;
    engine::Ref<engine::Transform> mTrans;
    int countActive = 0;
    static constexpr int kPhases = 3;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Routine Life();
};

class TrapLaserItem : public engine::Component {
public:
    engine::Ref<engine::Transform> noti1, noti2;
    engine::Ref<engine::Transform> laser1, laser2;
    int typeLaser = 1;
    engine::Vector3 target{}, target1{}, target2{};
    float waitNoti = 1.5f;
    engine::Vector3 savePos1{}, savePos2{};
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetTargets();
    engine::Routine Life();
};

class TrapGhostItem : public engine::Component {
public:
    engine::Ref<engine::Transform> parent;
    engine::Ref<engine::Transform> child;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void FlyBack();
    void Finish();
};
