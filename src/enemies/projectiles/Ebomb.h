#pragma once
// The enemies' bomb (pool "BombEnemy"): falls, arms near the player or low on the screen, then
// explodes (its trigger grows to 1.5) and goes back to the pool 0.75 s later.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class Animator;
class CircleCollider2D;
class Collider2D;
class SpriteRenderer;
}  // namespace engine

class Ebomb : public engine::Component {
public:
    engine::Ref<engine::Animator> animBomb;
    engine::Ref<engine::SpriteRenderer> bomb1, bomb2;
    engine::Ref<engine::CircleCollider2D> collider;
    engine::Ref<engine::GameObject> effect;
    engine::AudioClipRef bomdExplo;
    float speed = 3.0f;
    engine::Ref<engine::Transform> mTransform;
    engine::Ref<engine::Transform> mTransformChar;
    bool isActiveBomd = false;
    // Template: seconds from arming to the explosion when no activation animation raises
    // "Explosive" itself; a negative value leaves it to the animation.
    float explodeDelay = 0.6f;
    bool exploded = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void SetNew();
    void ActiveBomb();
    void Explosive();
    void HitFlore();
};
