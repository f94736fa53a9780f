#pragma once
// Drone 7's wings: a barrier raised at a random x in front of the ship that sweeps from side to
// side across the lower screen for a few whole seconds, then folds (1.2 s) and disappears. Its
// trigger area is tagged "shield", which enemy bullets and bombs end on.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class BoxCollider2D;
class Transform;
}  // namespace engine

class DroneWings : public engine::Component {
public:
    static constexpr float kEdge = 2.2f;
    static constexpr float kCrossing = 3.0f;

    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::Animator> anim;
    float randomX = 0.0f;
    engine::Ref<engine::Transform> mTrans;
    engine::Vector3 newPos{};
    float timeCooldown = 0.0f;
    float sec = 1.0f;
    float waitHide = 1.2f;
    bool firstMove = false;

    // Raises the wings for `time` seconds (whole-second ticks).
    void SetInfo(float time);
    engine::Routine HideWings();
    void Update() override;

private:
    void SweepTo(float x);
    int heading_ = 0;  // the edge the running sweep heads for: -1, +1, 0 none
};
