#pragma once
// Cloaking: a boss (or a part of one) fades to a low visibility through its shared material,
// its modules stop taking hits and hide their health bars, a set of objects shows and a sound
// plays; uncloaking fades back, restores the hit boxes and bars and plays the sound backwards.
// It can be driven by the boss animation, end by itself after a time and come back by itself.
#include <vector>

#include "enemies/utility/MGMaterial.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
class GameObject;
class Renderer;
}  // namespace engine
class MGBaseModule;
class MGBossController;

class MGCloaking : public engine::Component {
public:
    engine::Ref<MGBossController> boss;
    std::vector<engine::Ref<engine::GameObject>> enableOnCloak;
    bool isCloaked = false;
    bool getHitCloaked = false;
    MGMaterialRef mat;
    float duration = 1.0f;
    float autoDisengage = 5.0f;
    float minAlpha = 0.0f;
    engine::Ref<engine::AudioSource> aSrc;
    bool visibleOnEnable = true;
    bool visibleOnDisable = true;
    std::vector<float> randomAutoCloak;
    bool disengageOnEnable = false;
    engine::tween::Tween twn;
    std::vector<engine::Ref<MGBaseModule>> mods;
    float _alpha = 1.0f;

    float alpha();
    void SetAlpha(float value);

    void Awake() override { Create(); }
    void OnEnable() override;
    void OnDisable() override;

    void Engage();
    void Disengage();
    void Fade(float to, float dur, float from);
    engine::Routine AutoCloak(float dur);
    engine::Routine DelayDisengage();

protected:
    virtual void Create();

private:
    void StartRandomAutoCloak();
};

// Cloaking of one renderer: fades its own copy of the material.
class MGCloakingInstance : public MGCloaking {
public:
    engine::Ref<engine::Renderer> targetRenderer;

protected:
    void Create() override;
};
