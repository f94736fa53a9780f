#pragma once
// What the lucky, quest and evolve pickups share: they pop up out of a destroyed enemy and fall
// under gravity; once the ship touches one it is pulled to the ship (a fresh 0.5 s out-quint
// move every frame, each aiming at where the ship is now) and collected after a short wait;
// one that falls below y = -10 untouched goes back to the pool.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class Transform;
}  // namespace engine

class PickupItem : public engine::Component {
public:
    static constexpr float kPullSeconds = 0.5f;
    static constexpr float kFallOutY = -10.0f;
    static constexpr float kEdgeX = 2.7f;
    static constexpr float kSideways = 0.2f;

    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::Rigidbody2D> rBody;
    engine::Ref<engine::GameObject> playerObj;
    float speed = 5.0f;
    engine::Vector3 posJump{};
    bool isMoveToPlayer = false;
    bool isDone = false;
    float waitCollect = 0.01f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // The pop's direction for a pickup standing at x: away from a screen edge, up and forward.
    static engine::Vector3 PopDirection(float x);

protected:
    // Pushes the body up and a little sideways.
    void Pop();
    // Lucky pickups start collecting as soon as they are pulled; the others when a move ends.
    virtual bool CollectWhenPulled() const { return false; }
    // Hands over the reward; runs once per spawn, after waitCollect.
    virtual void Collect() = 0;
    void ReturnToPool();

private:
    engine::Routine CollectRoutine();
    void StartCollect();
    engine::GameObject* Ship();
};
