#pragma once
// Chain lightning: a pooled player bullet that does not fly but jumps from enemy to enemy, first
// to the enemy nearest to it, then to random enemies it has not hit yet, one jump every 0.05 s.
// Landing on an enemy is the hit (the enemy's trigger takes the carrier's damage); links are
// drawn from the ship through the last enemies hit.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine
class BulletController;
class Enemy;

class MGChainBullet : public engine::Component {
public:
    bool shootOnEnable = true;
    int maxLength = 3;
    int maxJumps = 7;
    int curJumps = -1;
    bool isTeleport = true;
    float gapDur = 0.05f;
    float chainRange = -1.0f;
    engine::Ref<engine::LineRenderer> lrChain;
    engine::AudioClipRef acHit;
    float linkAnimSpeed = 5.0f;
    engine::Ref<BulletController> bulletController;
    engine::Ref<Enemy> currentTarget;
    std::vector<engine::Ref<Enemy>> enemies;
    std::vector<engine::Vector3> points;
    std::vector<engine::Ref<engine::LineRenderer>> lrs;
    float textureLengthScale = 2.0f;
    // Per link: texture repeats along it and its scroll offset (headless: no material).
    std::vector<float> linkTextureScale, linkTextureOffset;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Shoot();
    engine::Routine MainLoop();
    bool Jump();
    void RefreshPoints();

private:
    std::vector<Enemy*> exclude_;
};

// The flash on an enemy the chain hit; it rides on the enemy and goes back to the pool when done.
class MGChainBullet_Hit : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::Transform> target;
    void Update() override;
};
