#pragma once
// Ties objects together inside boss templates and effects: one object follows another's pose
// (MGAttachTransform), objects are shown, hidden and destroyed with this one
// (MGAttachExistance, MGAttachExistanceGrp), a sprite copies another's colour (MGAttachColor),
// and particles and trails restart clean with their object (MGAutoClearEffect,
// MGAutoClearTrail, MGAutoPlayParticle). The wing mirror of the authoring tools is not part of
// the game.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
}  // namespace engine

class MGAttachTransform : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> attacher;
    float lerpSpeedPos = 0.0f, lerpSpeedRot = 0.0f, lerpSpeedScale = 0.0f;
    engine::Vector3 offsetPos{};
    bool useLocal = false;
    bool position = false;
    bool posXonly = false, posYonly = false;
    bool rotation = false;
    bool scale = false;

    void LateUpdate() override;
};

class MGAttachExistance : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    bool enable = true, disable = true, destroy = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class MGAttachExistanceGrp : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> targets;
    bool enable = true, disable = true, destroy = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

class MGAttachColor : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> target;
    engine::Ref<engine::SpriteRenderer> mine;

    void Awake() override;
    void Update() override;
};

class MGAutoClearEffect : public engine::Component {
public:
    bool resetOnEnable = false;
    engine::Ref<engine::ParticleSystem> ps;
    std::vector<engine::Ref<engine::TrailRenderer>> trs;

    void OnEnable() override;
    void OnDisable() override;
    void Clear();
};

class MGAutoClearTrail : public engine::Component {
public:
    engine::Ref<engine::TrailRenderer> tr;
    void OnEnable() override;
};

class MGAutoPlayParticle : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;
    void OnEnable() override;
    void OnDisable() override;
};
