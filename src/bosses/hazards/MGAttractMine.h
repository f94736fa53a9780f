#pragma once
// Mines a boss throws into the field: after a short intro each drifts toward the ship, is pulled
// faster on a tether when close, arms on contact and explodes a second later. Mines also drift
// toward each other and merge into bigger, stronger mines; an untouched one expires.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine
class BulletController;

class MGAttractMine : public engine::Component {
public:
    engine::AudioClipRef acSpawn, acMerge, acTrigger;
    engine::Ref<engine::Transform> spriteContainer;
    engine::Ref<engine::Transform> scaleContainer;
    bool targetPlayer = true;
    float lifeTime = 10.0f;
    engine::AudioClipRef acExplosion;
    engine::Ref<BulletController> playerBC;
    float bcDmgLevelBonus = 1.0f;
    float baseBcDmg = 0.0f, baseBcStunDur = 0.0f;
    engine::Ref<engine::GameObject> colExplosion;
    engine::Ref<engine::ParticleSystem> psExplosion;
    float disableDelay = 2.0f;
    engine::Ref<engine::Transform> target;
    float attractSpeed = 1.0f;
    float tetherSpeed = 2.0f;
    float attractRange = 4.0f;
    float tetherRange = 2.0f;
    float contactRange = 0.4f;
    engine::Color cNormal{0.0f, 0.0f, 1.0f, 1.0f};
    engine::Color cFollow{1.0f, 0.92f, 0.016f, 1.0f};
    engine::Color cTether{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Color cTriggered{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Ref<engine::LineRenderer> tetherLine;
    engine::Ref<engine::ParticleSystem> psCore, psGlow;
    engine::Ref<engine::ParticleSystem> psTrigger;
    engine::Vector3 newPos{};
    float born = 0.0f;
    engine::tween::Tween twnScaleFade;
    float dist = 0.0f;
    bool addedToAliveMines = false;
    bool isIntro = true;
    float introTime = 1.0f;
    float textureLengthScale = 2.0f;
    float linkAnimSpeed = 2.0f;
    bool triggered = false;
    float explosionDelay = 1.0f;
    bool exploded = false, expired = false;
    int level = 1;
    float levelRate = 0.5f;
    float levelRateSprite = 0.2f;
    // The tether texture's repeat and scroll (the line's material parameters).
    engine::Vector2 tetherTexScale{1.0f, 1.0f};
    engine::Vector2 tetherTexOffset{};
    // The current intro length, drawn on each spawn.
    float introLength = 0.0f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Init() {}
    void Merge(MGAttractMine* other);
    void ApplyLevel(bool instant, float tweenDur);
    void ActualExpire();
    // Takes part in the manager's attraction and merging.
    bool TakesPart() const;

private:
    void SetColors(const engine::Color& c);
    void ShowTether(bool show);
    void Trigger();
    void Explode();
    engine::Routine Expiry();
    engine::Routine Intro();
    engine::Routine ExplodeLater();
    engine::Routine Disposal();
};

// The one coordinator that moves the mines toward each other and merges them.
class MGAttractMine_Manager : public engine::Component {
public:
    static inline engine::Ref<MGAttractMine_Manager> instance;
    // Every mine ever enabled, in order of first enabling (never removed; inactive ones skipped).
    std::vector<engine::Ref<MGAttractMine>> aliveAtoms;
    engine::Ref<engine::Transform> target;

    // The live manager, made on its own object when there is none.
    static MGAttractMine_Manager* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Update() override { CalculateAttraction(); }
    void CalculateAttraction();
};
