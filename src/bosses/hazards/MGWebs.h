#pragma once
// Boss hazards that act on the ship or its bullets other than by killing it: a web that catches
// the ship and drags it in for a while on a strand (one web pulls at a time), the pull itself,
// a debuff given on touch, an obstructor that swallows the ship's bullets, a trail whose
// segments are swept for colliders each physics step, and the mine thrower that scatters
// attracting mines over a grid of cells clear of the ship.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "player/PlayerTypes.h"

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
class TrailRenderer;
class Transform;
}  // namespace engine
class MGAttractMine;

class MGPullPlayer : public engine::Component {
public:
    enum class PullType : int { linear = 0, additive = 1, elastic = 2 };
    float speed = 1.0f;
    float minSpeed = 0.1f;
    float maxSpeed = 12.0f;
    float standardDistance = 4.0f;
    float spd = 0.0f;
    PullType pullType = PullType::linear;

    void Update() override;
};

class MGSpiderWeb : public engine::Component {
public:
    static inline engine::Ref<MGSpiderWeb> pullingWeb;
    engine::Ref<engine::GameObject> objLink;
    float breakDistance = 4.0f;
    float stickDuration = 3.0f;
    float pullForce = 30.0f;
    float curDur = -1.0f;
    engine::Ref<MGPullPlayer> puller;
    float lifeTime = 4.6f;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void StartPulling();
    void StopPulling();
    engine::Routine DelayHide();
    bool isPulling() const { return curDur > -1.0f; }
};

class MGSpiderWebLink : public engine::Component {
public:
    std::vector<engine::Ref<engine::LineRenderer>> lrs;
    void Update() override;
};

class MGSetPlayerDebuff : public engine::Component {
public:
    PlayerDebuff debuffType = PlayerDebuff::NONE;
    float duration = 9.0f;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

class MGObstructor : public engine::Component {
public:
    bool boss = true;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
};

// Lays objects out on a grid of cells, each on a free cell clear of the ship.
class MGRandomPlacer {
public:
    std::vector<engine::Ref<engine::Transform>> objects;
    float minDistanceToPlayer = 3.0f;
    engine::Vector2 screenSize{6.0f, 12.0f};
    float cellWidth = 3.0f;
    int rows = 0, cols = 0;
    std::vector<std::pair<engine::Vector2, engine::Ref<engine::Transform>>> cells;
    std::vector<std::pair<engine::Transform*, engine::Vector2>> positions;

    void Place(bool calcOnly);
};

class MGMineThrower : public engine::Component {
public:
    int mineCount = 4;
    MGRandomPlacer* placer() { return placer_.get(); }
    std::string prefabMine;
    std::vector<engine::Ref<MGAttractMine>> mines;

    void Awake() override;
    void ThrowMines();

private:
    std::unique_ptr<MGRandomPlacer> placer_;
};

class MGTrailCollider : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> tr;  // the own one when unset
    std::function<void(const std::vector<engine::RaycastHit2D>&)> onCollide;
    int maxPoints = 100;
    std::vector<engine::Vector3> points;
    std::vector<engine::RaycastHit2D> hits;
    engine::Vector2 size{1.0f, 1.0f};
    int count = 0;
    engine::LayerMask layer;
    float width = 1.0f;
    engine::Ref<engine::ParticleSystem> psHit;

    void OnEnable() override { Init(); }
    void FixedUpdate() override { Test(); }
    void Init();
    void Test();
    void OnCollide(const std::vector<engine::RaycastHit2D>& found);

private:
    std::vector<engine::RaycastHit2D> segment_, distinct_;
};
