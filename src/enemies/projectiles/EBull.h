#pragma once
// The enemies' straight bullet (pool "BullEnemy"): falls along its own down axis and ends when
// it leaves the play area or touches the player, the player's shield or the floor.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

namespace engine {
class Collider2D;
}

class EBull : public engine::Component {
public:
    engine::Ref<engine::Transform> visualContainer;
    // Half-height and half-width of the area enemy bullets live in (also read by the auto-pilot).
    static inline float limitY = 14.0f;
    static inline float limitX = 8.0f;
    float vertDesOffset = 0.0f;
    float floorDestroyDelay = 0.0f;
    float speed = 0.0f;  // 0 marks a bullet that is not pooled
    engine::Ref<engine::Transform> mTransform;
    float x = 0.0f, y = 0.0f;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // Every tag OnTriggerEnter2D looks at.
    using TriggerTagsOwner = EBull;
    static constexpr std::string_view kTriggerTags[] = {"Player", "destroyall", "flore", "shield", "bull"};

    void HitFlore();
    void Des() {}

private:
    engine::Routine DelayFloorDestroy(float delay);
    bool onFloor_ = false;
};
