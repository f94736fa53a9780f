#pragma once
// Effect helpers of the modular bosses read by the start-up and enemy code (completed with
// subsystem 7).
#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

class MGEffectManager {
public:
    // Clears the impact counters (fills the maxima from the game configuration when that lands).
    static void Init() {
        bulletImpacts = 0;
        deadExplosions = 0;
    }
    static void PlayShieldDisruptEffect(engine::Vector3 /*position*/) {}
    // True when the live impacts of that kind (0 bullet impacts, 1 death explosions) have reached
    // their configured maximum ("BulletImpact", "DeadExplosion"); no maximum means no cap.
    static bool isMaxImpactCount(int iType) {
        const char* name = iType == 0 ? "BulletImpact" : "DeadExplosion";
        auto it = maxImpactCount.find(name);
        if (it == maxImpactCount.end()) return false;
        return (iType == 0 ? bulletImpacts : deadExplosions) >= it->second;
    }
    static inline int bulletImpacts = 0;
    static inline int deadExplosions = 0;
    static inline std::map<std::string, int> maxImpactCount;
};

class MGEffectOneShot : public engine::Component {
public:
    void Play() {}
};

class MGElementalTrail : public engine::Component {
public:
    int elemType = 0;
    void Clear() {}
};

class MGProgressBar : public engine::Component {
public:
    float progress() const { return progress_; }
    void SetProgress(float value) { progress_ = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value); }

private:
    float progress_ = 0.0f;
};

// A pooled effect that follows its target each frame until the target is hidden, its detach
// delay runs out (-1: never) or Detach is called; then it goes back to the pool.
class MGEffectAttacher : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    float detachDelay = -1.0f;

    void LateUpdate() override;
    virtual void Detach();
};
