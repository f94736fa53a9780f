#pragma once
// Tween components configured in boss and effect templates: the base that modules and spawners
// start (MGTweener), a local-position tween with delay, repeats and ping-pong (MGTweenPosition),
// a local-rotation tween drawing its end points from a bag (MGTweenRotation), a line width tween
// (MGTweenLineWidth), and random fly-bys along segments from a list (MGRandomFlyBy).
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class LineRenderer;
}  // namespace engine

class MGAutoClearEffect;

class MGTweener : public engine::Component {
public:
    float duration = 1.0f;
    virtual void PlayForward(bool /*reset*/) {}
    virtual void Stop() {}
};

class MGTweenPosition : public MGTweener {
public:
    bool playOnAwake = false;
    int repeats = 0;
    engine::tween::Ease ease = engine::tween::Ease::Linear;
    bool isPingPong = false;
    engine::Vector3 from{}, to{};
    float delay = 0.0f;
    engine::tween::Tween twn;
    bool isFromSet = false;

    void OnEnable() override;
    void PlayForward(bool reset) override;
    void Stop() override;

private:
    engine::Routine DelayedTween();
};

struct MGRotationPair {
    engine::Vector3 from{}, to{};
};
struct MGVectorPair {
    engine::Vector3 from{}, to{};
};

class MGTweenRotation : public engine::Component {
public:
    bool autoRandomize = true;
    std::vector<MGRotationPair> randomPairs;
    bool procRandom = true;
    engine::Vector3 from{}, to{};
    float duration = 1.0f;
    engine::tween::RotateMode rotateMode = engine::tween::RotateMode::Fast;
    bool playOnEnable = true;
    bool fromStart = true;
    engine::Ref<engine::Animator> relativeAnimSpeed;
    float curDuration = 0.0f;
    engine::tween::Tween twn;
    std::vector<MGRotationPair> currentPairs;
    bool hasCurrentPairs = false;

    void Awake() override;
    void OnEnable() override;
    void Play();
    void Randomize();
};

class MGTweenLineWidth : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> lr;
    float duration = 0.2f;
    float from = 1.0f;  // declared by the tools; a play starts from the current width
    float to = 0.0f;
    std::function<void()> onComplete;
    engine::tween::Tween twn;

    void Awake() override;
    void Play();
};

class MGRandomFlyBy : public engine::Component {
public:
    float delay = 0.5f;
    float gap = 2.0f;
    float flyDur = 1.0f;
    bool pseudoRandom = true;
    bool runOnEnabled = false;
    bool resetOnDisabled = true;
    float colScaleTo = 3.0f;
    std::vector<engine::Ref<engine::Transform>> cols;
    engine::Ref<MGTweenPosition> twn;
    std::vector<MGVectorPair> pairs;
    std::vector<engine::Ref<MGAutoClearEffect>> effectClears;
    std::vector<engine::tween::Tween> twnScale;
    std::vector<MGVectorPair> curPairs;
    MGVectorPair curPair;
    engine::Vector3 oriPos{};
    engine::Quaternion oriRot = engine::Quaternion::identity();
    engine::Quaternion rotTarg = engine::Quaternion::identity();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StartFlyBy();
    void StopFlyBy();
    void RollNewPair();

private:
    engine::Routine FirstFlight();
    engine::Routine Flight();
    engine::Transform* Flyer() const;
};
