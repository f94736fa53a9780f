#pragma once
// The round camera and the life icons: CameraFollow shakes the camera (and, apart, a container
// around it) and brings it back to rest; Camera189 widens the view on tall screens; GroupLife
// shows endless lives.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

namespace engine {
class Camera;
}

class CameraFollow : public engine::Component {
public:
    static constexpr float kReturnSeconds = 0.3f;
    engine::Ref<engine::Transform> container;
    engine::Ref<engine::Transform> mTransform;
    bool allowShake = true;
    engine::Vector3 oriPos{};
    engine::Vector3 oriPosC{};
    engine::tween::Tween twnShake;
    engine::tween::Tween twnShakeC;

    void Awake() override;
    void Start() override;
    void ShakeCamera(bool invulnerable, float duration, float strength, int vibrato, float randomness, bool snapping);
    void ShakeContainer(float duration, float strength, int vibrato, float randomness, bool snapping);
    void StopShakeContainer();
};

class Camera189 : public engine::Component {
public:
    engine::Ref<engine::Camera> cameraGameplay;
    void Awake() override;
    // The orthographic size for a screen, or `current` up to the ratio 1.8.
    static float SizeFor(int width, int height, float current);
};

class GroupLife : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> lifes;
    void UpdateLife(int life);
};
