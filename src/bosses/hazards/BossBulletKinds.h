#pragma once
// Components added to boss bullet templates: a bullet that bursts into a second pattern after a
// random delay (MGEBull with its explosion), one that bounces off walls found by a short ray
// probe ahead of it, and one whose body grows while it flies.
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;
namespace bullets {
class BaseShot;
class ShotCtrl;
}  // namespace bullets
}  // namespace engine

class MGEBull;

class MGEBullExplosion : public engine::Component {
public:
    float explosionRotateStep = 0.0f;
    std::string explosionId;
    // The last turn per id, shared by every explosion for the life of the program.
    static inline std::map<std::string, float> currentRotation;
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::AudioSource> aSrc;
    engine::Ref<engine::bullets::ShotCtrl> ctrl;
    engine::Ref<engine::bullets::BaseShot> shot;
    float disableDelay = 0.0f;
    engine::Ref<MGEBull> owner;
    float shotOriSpeed = 0.0f;

    void Explode();

private:
    engine::Routine HideLater();
};

class MGEBull : public engine::Component {
public:
    std::vector<float> explodeDelayRange{0.0f, 0.0f};
    std::string prefabExplosion;
    engine::Ref<MGEBullExplosion> explosion;
    bool useDefRotation = false;
    float speedMult = 1.0f;
    bool reuseExp = false;

    void OnEnable() override;
    void Explode();
    void Destroy();

private:
    engine::Routine DelayedBurst(float delay);
};

class MGBouncingBullet : public engine::Component {
public:
    // The frame the walls were last brought up to date in the simulation (one sync a frame).
    static inline int wallsSyncedFrame = -1;
    static void ResetStatics() { wallsSyncedFrame = -1; }
    engine::AudioClipRef acBounce;
    engine::Ref<engine::ParticleSystem> psBounce;
    int maxBounces = 0;
    std::string nameFilter = "BoxReflect";
    int layer = 0;
    float bounceDistance = 0.1f;
    float rayLength = 1.0f;
    float lastDistance = 0.0f;
    engine::Ref<engine::GameObject> ebull;
    int curBounces = 0;
    float bounceCooldown = 0.1f;
    float curBounceCooldown = -1.0f;
    engine::Vector2 lastHitPoint{};
    engine::Vector2 lastResult{};

    void OnEnable() override;
    void Update() override;
    void Init();
    void CastRay();
    void CheckBounce(const engine::Vector2& hitPoint);
    void Bounce(const engine::Vector2& direction);
    bool IsOffscreen() const;
};

class MGBulletGrow : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Vector3 oriScale{1.0f, 1.0f, 1.0f};
    float growRate = 1.0f;
    float curGrow = 1.0f;

    void OnEnable() override;
    void Update() override;
};
