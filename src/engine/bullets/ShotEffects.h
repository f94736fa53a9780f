#pragma once
// What an emitter plays around a shot, supplied by the game: muzzle flashes, the shot sound,
// a recoil kick, a finish animation. Put a component derived from this on the emitter's object;
// the emitter calls every one it carries.
#include "engine/Component.h"

namespace engine::bullets {

class BaseShot;

class ShotEffects : public Component {
public:
    // At the start of a shot, or for every bullet when the emitter gives each bullet its own
    // effects.
    virtual void PlayFiringEffects(BaseShot& /*shot*/) {}
    // After the shot's finish step (the completion message is already sent).
    virtual void OnShotFinished(BaseShot& /*shot*/) {}
};

}  // namespace engine::bullets
