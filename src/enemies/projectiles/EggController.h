#pragma once
// A falling egg: absorbs every player bullet that touches it and, once its health is spent,
// hatches its enemy template in its place.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {
class Collider2D;
struct Template;
}  // namespace engine

class EggController : public engine::Component {
public:
    const engine::Template* chicken = nullptr;
    float speed = 0.0f;
    float hp = 0.0f;
    int point = 0;
    engine::Ref<engine::Transform> mTransform;

    void Awake() override { mTransform = transform(); }
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};
