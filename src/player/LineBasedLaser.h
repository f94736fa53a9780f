#pragma once
// A continuous beam drawn from its origin to the first enemy in its path, with a scrolling
// texture, a spark where it meets the target, an optional wavy arc and up to four sub-beams that
// appear with the weapon level. Drawing only: the damage of the beams that use it (ship 5, ship
// 10, the laser drones) comes from their own ray tests.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/physics/Physics2D.h"

namespace engine {
class LineRenderer;
class ParticleSystem;
}  // namespace engine

class LineBasedLaser : public engine::Component {
public:
    using LaserHitTriggerHandler = std::function<void(const engine::RaycastHit2D&)>;

    float laserStartScale = 1.0f, laserEndScale = 1.0f;
    bool keepImpactX = false;
    engine::Ref<engine::LineRenderer> laserLineRendererArc;
    engine::Ref<engine::LineRenderer> laserLineRenderer;
    int laserArcSegments = 13;
    bool laserActive = true;
    bool ignoreCollisions = false;
    float laserTexOffsetSpeed = 10.0f;
    float laserTexScale = 1.0f, maxLaserTexScale = 1.0f, minLaserTexScale = 0.0f;
    engine::Ref<engine::ParticleSystem> hitSparkParticleSystem;
    engine::Ref<engine::GameObject> sub1, sub2, sub3, sub4;
    float laserArcMaxYDown = -0.15f, laserArcMaxYUp = 0.15f;
    float maxLaserRaycastDistance = 13.0f;
    float collisionTriggerInterval = 0.25f;
    bool useArc = false;
    engine::Ref<engine::GameObject> gameObjectCached;
    float laserTextureOffset = 0.0f;
    float laserTextureXScale = 1.0f;
    float startLaserTextureXScale = 1.0f;  // the material's tiling at start
    int startLaserSegmentLength = 13;
    bool waitingForTriggerTime = false;
    // The spark stands where the beam ends (headless: no material, so its on state is kept here).
    bool sparkEmitting = false;

    void Start() override;
    void OnEnable() override;
    void Update() override;

    void SetLaserState(bool enabledStatus);
    void SetArcY(float maxYdown, float maxYup) {
        laserArcMaxYDown = maxYdown;
        laserArcMaxYUp = maxYup;
    }
    // Sub-beams for a weapon level: none up to 2, two for 3-6, four for 7-11, unchanged above.
    void ActiveSubList(int level);
    void SetLaserEndToTargetLocation(const engine::RaycastHit2D& hit);
    void SetLaserToDefaultLength();
    void SetLaserArcVertices(float distancePoint, bool useHitPoint);
    engine::Routine HitTrigger(float triggerInterval, engine::RaycastHit2D hit);

    // Subscribers to hit events; returns a key for removal.
    int AddOnLaserHitTriggered(LaserHitTriggerHandler handler);
    void RemoveOnLaserHitTriggered(int key);

private:
    std::vector<std::pair<int, LaserHitTriggerHandler>> handlers_;
    int nextKey_ = 1;
};
