#pragma once
// Small components that place, turn or mirror their object: a screen-space follower, a fixed
// world rotation, a mirror on the left half, preset local positions and the mirror marker.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

// Keeps a screen-space object (a label, a marker) over a world object, seen by the main camera.
class MGStickGUItoWorld : public engine::Component {
public:
    engine::Ref<engine::Transform> targetWorldObject;
    engine::Vector3 offset{};

    void Update() override;
};

// Holds the object's world rotation at `_oriRot` whatever its parents and animations do.
class MGKeepRotation : public engine::Component {
public:
    engine::Quaternion _oriRot = engine::Quaternion::identity();

    void Start() override { KeepOri(); }
    // After the frame's animations and per-frame steps.
    void LateUpdate() override { KeepOri(); }
    void KeepOri();
};

// Mirrors the object horizontally when it is enabled on the left half of the world.
class MGFlipOnNegX : public engine::Component {
public:
    void OnEnable() override;
};

struct MGPair_Transform_Position {
    engine::Ref<engine::Transform> t;
    engine::Vector3 p{};  // local position for t
};

// Puts transforms back on preset local positions each time it is enabled.
class MGSetPositions : public engine::Component {
public:
    std::vector<MGPair_Transform_Position> transPos;

    void OnEnable() override;
};

// Marks a container whose children are mirrored wing parts, for the boss that collects them.
class MGMirrorContainer : public engine::Component {};
