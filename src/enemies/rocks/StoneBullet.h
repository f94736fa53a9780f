#pragma once
// A rock shard thrown by the stone-throwing mini-boss: it glides to a landing point near the
// mini-boss (StartMove), waits there until 2 s after it was enabled, then falls toward a random
// point below the screen, closing on it by a share of the remaining distance every frame. On its
// way it swallows the player's bullets and breaks on the player's shield; the floor and a screen
// sweep send it back to the pool. It deals no damage itself: the ship's contact test does.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {
class Collider2D;
}

class StoneBullet : public engine::Component {
public:
    static constexpr float kGlideSeconds = 0.5f;
    static constexpr float kWaitSeconds = 2.0f;
    static constexpr float kFallTweenSeconds = 1.6f;

    engine::Ref<engine::Transform> mTrans;
    engine::Ref<engine::Transform> playerTrans;
    float timeWait = 0.0f;
    bool isFire = false;
    engine::Vector3 target{};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void StartMove(const engine::Vector3& pos);
};
