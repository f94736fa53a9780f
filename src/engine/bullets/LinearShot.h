#pragma once
// Bullets one after another along one angle, `betweenDelay` seconds apart. With `aim` each
// bullet is fired straight at the target (one bullet with `aim` is the single aimed shot); with
// `homing` the bullets keep turning towards it.
#include <string>

#include "engine/Object.h"
#include "engine/bullets/BaseShot.h"

namespace engine::bullets {

class LinearShot : public BaseShot {
public:
    float angle = 180.0f;
    float betweenDelay = 0.1f;
    bool aim = false;
    bool homing = false;
    float homingAngleSpeed = 20.0f;  // degrees per second, times homingMult
    Ref<Transform> targetTransform;
    bool setTargetFromTag = true;
    std::string targetTagName = "Player";

    void Shot() override;

private:
    Routine ShotRoutine();
};

}  // namespace engine::bullets
