#pragma once
// The skin of the ship flown, as the ship's controller drives it (the skins themselves arrive
// with the skin code): lasers on while the guns may fire, an animation speed that follows the
// temperature, and the evolve transformation.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

class MGShipSkin : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    bool lasersOn = false;
    float speed = 1.0f;

    void ActivateLasers(bool on) { lasersOn = on; }
    void SetSpeed(float s) {
        speed = s;
        if (auto* a = anim.get()) a->SetSpeed(s);
    }
    // Plays the "Evolve" transformation.
    void ActivateEvolve() {
        if (auto* a = anim.get(); a && a->HasState(0, "Evolve")) a->Play("Evolve", -1, 0.0f);
    }
};
