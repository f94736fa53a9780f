#pragma once
// The ship's elemental (fire or ice) shield, switched on by the shield item when the ship's
// shield type is not basic. While it is on the ship's temperature is held at the burned (fire)
// or chilled (ice) mark without their penalties, and the ship's bullets take that state; an ice
// shield also slows every enemy on screen for 10 s as it comes on.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

class MGElementalShield : public engine::Component {
public:
    static constexpr float kIceSlowSeconds = 10.0f;

    // The shield in the scene (the last one created).
    static inline engine::Ref<MGElementalShield> instance;

    bool isActivated = false;
    bool activateOnEnabled = false;
    engine::Ref<engine::ParticleSystem> psShieldFire;
    engine::Ref<engine::ParticleSystem> psShieldIce;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Activate(bool isOn);
};
