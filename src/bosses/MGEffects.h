#pragma once
// Small effect helpers of the modular bosses (the impact budget is effects/MGEffectManager.h).
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class MGEffectOneShot : public engine::Component {
public:
    void Play() {}
};

// A pooled effect that follows its target each frame until the target is hidden, its detach
// delay runs out (-1: never) or Detach is called; then it goes back to the pool.
class MGEffectAttacher : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float detachDelay = -1.0f;

    void LateUpdate() override;
    virtual void Detach();
};
