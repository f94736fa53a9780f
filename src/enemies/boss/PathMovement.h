#pragma once
// A template-configured mover for the small ships a modular boss releases: it flies a short list
// of points laid out from where the object first stood, in straight steps at `speed` or along
// one path tween (cuverPath), and at the end of the list starts over, stops, leaps at the ship,
// chases it, or waits for a bullet hit to leap. The enemy waves fly with EnemyFly instead; this
// mover knows nothing of level data.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
class Collider2D;
}

class PathMovement : public engine::Component {
public:
    // Orientation handed to the path tween and the path's shape.
    enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };
    enum class PathType { Linear = 0, CatmullRom = 1 };

    float speedMult = 1.0f;
    bool cuverLoopFromCurrent = false;
    bool useOriPosWithCuver = true;
    bool dynamicStartPoint = false;
    bool cuverPath = false;
    bool LoopPath = true;
    std::vector<engine::Vector3> paths;
    std::vector<engine::Vector3> pathCuvers;
    PathMode pm = PathMode::Ignore;
    PathType pt = PathType::Linear;
    float durationMove = 1.0f;
    float speed = 1.0f;
    engine::Vector3 originalPosition{};
    bool originalPositionSet = false;
    bool _active = false;
    int i = 0;
    bool stopEnd = false;
    bool dontMove = false;
    float delayTimeStart = 0.0f;
    bool jumpToChar = false;
    float delayJump = 0.0f;
    bool loopJump = false;
    float jumpDuration = 3.0f;
    bool hitToFly = false;
    bool checkHit = false;
    bool moveToChar = false;
    float timeMoveToChar = 1.0f;
    bool newType = false;
    bool homing = false;
    engine::Vector3 localPos{};
    engine::Ref<engine::Transform> mTransform;
    std::array<engine::tween::Tween, 5> twns{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void ReinitStartPoint();
    // Where a newType chase aims for a ship at `ship`, with the random x offset `dx`.
    static engine::Vector3 NearChaseTarget(const engine::Vector3& ship, float dx);

private:
    void CurveFlight();
    void PathEnd();
    void Leap();
    void Return();
    void Chase();
    engine::Transform* Ship() const;
};
