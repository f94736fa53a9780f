#pragma once
// Boss shields: a particle shield switched on and off with a colour fade (MGShield), one that
// bodies bounce off with a knock-back of its graphic (MGBounceShield), and one that answers
// every enemy-pattern bullet touching it with a shot back at its source (MGReflectShield).
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
class ParticleSystem;
namespace bullets {
class BaseShot;
class Bullet;
}  // namespace bullets
}  // namespace engine

class MGShield : public engine::Component {
public:
    float fadeDur = 0.0f;
    bool isEngaged = false;
    engine::Ref<engine::ParticleSystem> psShield;
    engine::Ref<engine::Collider2D> col;
    engine::Ref<engine::ParticleSystem> psImpact;
    engine::tween::Tween twnFade;
    engine::Color cOn = engine::Color::white();
    engine::Color cOff{1.0f, 1.0f, 1.0f, 0.0f};

    void Awake() override;
    virtual void OnCollide(engine::Collider2D* other);
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnCollide(other); }
    void Engage(bool engaged);
};

class MGBounceShield : public MGShield {
public:
    float pierceSpeedLimit = 0.0f;
    std::string nameFilter;
    engine::LayerMask bounceLayer;
    float shieldKnockDistance = 0.3f;
    engine::Vector3 oriShieldPos{};
    std::string acBounce;
    engine::tween::Tween twnBounce;

    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void Bounce(engine::Transform*) {}
    void PlayBounceAnim() {}
};

class MGReflectShield : public engine::Component {
public:
    float reflectOffset = 0.0f;
    engine::Ref<engine::bullets::BaseShot> reflectShot;
    engine::Ref<engine::bullets::Bullet> _bullet;

    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void Reflect(engine::bullets::Bullet* bullet);
};
