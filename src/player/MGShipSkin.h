#pragma once
// A ship model's skins in play. The skin is the ship's animated body: the animators of the body
// and its side parts, the glow objects lit while the ship fires, the muzzle flash the ship's fire
// plays, the pieces thrown when the ship explodes and the evolve animation. Ship 10's skins also
// hand their laser lines, laser effects and skill ring to the ship. The same components serve
// the hangar's ship preview (isUI).
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine
class Player;
class PlayerController;
class Ship10Controller;

class MGShipSkin : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> laserContainers;
    bool isUI = false;
    engine::Ref<engine::ParticleSystem> muzzle;
    engine::Ref<engine::Animator> anim;
    std::vector<engine::Ref<engine::GameObject>> deadExpPieces;
    std::array<float, 2> expTorque{2.0f, 3.0f};
    float expForce = 4.0f;
    float expGrav = 1.0f;
    std::vector<engine::Ref<engine::Animator>> anims;
    bool isLasersActivated = true;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void SetSpeed(float spd);
    void PlayIntro();
    void ActivateLasers(bool isOn);
    void Explode();
    void ActivateEvolve();

private:
    engine::Routine IntroDelay();
    bool started_ = false;
};

class MGShipSkin10 : public MGShipSkin {
public:
    engine::Ref<Player> player;
    engine::Ref<Ship10Controller> ship10ctrl;
    engine::Ref<engine::GameObject> skillShip10;
    engine::Ref<engine::Animator> animShip10;
    std::vector<engine::Ref<engine::GameObject>> ballShip10;
    engine::Ref<engine::LineRenderer> lazeMainLeft10, lazeMainRight10;
    std::vector<engine::Ref<engine::ParticleSystem>> psLaserMuzzle10, psLaserImpact10;

    void Awake() override;
};

class MGShipSkinController : public engine::Component {
public:
    engine::Ref<PlayerController> playerCtrl;
    bool isUI = false;
    std::vector<engine::Ref<MGShipSkin>> skins;  // index = skin number, 0 the default
    int skinIndex = 0;
    bool isInited = false;

    void Awake() override { Init(); }
    void Init();
    void ChangeSkin(int index);
    void PlayIntro();
    void Explode();
    MGShipSkin* Shown() const;
};

// Relay of the skin animations' events: side animations, the evolve overlay and the evolve
// phases the ship waits for.
class MGSpaceshipAnimEvent : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> sides;
    engine::Ref<engine::Animator> evolveAnim;

    void PlaySideAnim(std::string_view state);
    void PlayEvolveAnim(std::string_view state);
    void Evolve_OnFinishAnim_Intro();
    void Evolve_OnFinishAnim_Outro();
    void Evolve_OnStartAnim_Outro();
};
