#pragma once
// Small effect helpers the enemies, the ship and the bosses share (the impact budget is
// effects/MGEffectManager.h, element trails effects/MGElementalTrail.h): a pooled effect that
// follows a target, its kind for the burned and chilled look of the ship's bullets, a pooled
// one-shot effect with a sound, and a flame thrower whose particles heat (or cool) the ship they
// touch.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"

// Follows its target each frame until the target is hidden, its detach delay has run out (-1:
// never) or Detach is called; then it goes back to the pool. Without a target, a positive delay
// sends it back at once.
class MGEffectAttacher : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float detachDelay = -1.0f;

    void LateUpdate() override;
    virtual void Detach();
};

// The burned and chilled look of the ship's bullets while its elemental shield is on.
class MGElementalBullet : public MGEffectAttacher {};

// Plays its effect and sound; after `duration` (0: it stays) it goes back to the pool.
class MGEffectOneShot : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;
    std::string ac;  // sound clip name; empty: silent
    float duration = 0.0f;
    bool despawnOnFinish = true;

    void Play();

private:
    engine::Routine ReturnLater(float seconds);
};

// A flame thrower's particle system: each particle that reaches the ship changes its temperature
// by `tempPerHit` (negative cools), halved against the matching elemental shield. The ship adds
// up a frame's changes and caps them itself.
class MGFlameParticle : public engine::Component {
public:
    bool isEnemy = true;
    engine::Ref<engine::ParticleSystem> ps;  // empty: the object's own
    float tempPerHit = 3.0f;
    float perHit = 0.0f;  // the value applied at the last contact

    void Start() override;
    void OnParticleTrigger() override;

private:
    std::vector<engine::Particle> enter;
};
