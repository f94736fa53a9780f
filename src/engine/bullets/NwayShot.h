#pragma once
// Rows of bullets spread in a fan: `wayNum` bullets per row, `betweenAngle` apart, centred on
// `centerAngle` (or on the target, with `aim`), a row every `nextLineDelay` seconds until
// `bulletNum` bullets are out. With an even row the centre falls between the two middle ways.
#include <string>

#include "engine/Object.h"
#include "engine/bullets/BaseShot.h"

namespace engine::bullets {

class NwayShot : public BaseShot {
public:
    int wayNum = 5;
    float centerAngle = 180.0f;
    float betweenAngle = 10.0f;
    float nextLineDelay = 0.1f;
    bool aim = false;
    Ref<Transform> targetTransform;
    bool setTargetFromTag = true;
    std::string targetTagName = "Player";

    void Shot() override;

private:
    Routine ShotRoutine();
};

}  // namespace engine::bullets
