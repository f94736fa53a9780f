#pragma once
// One ring of `bulletNum` bullets evenly around the emitter, the first at `startAngle`, all in
// the same frame.
#include "engine/bullets/BaseShot.h"

namespace engine::bullets {

class CircleShot : public BaseShot {
public:
    float startAngle = 0.0f;

    void Shot() override;

private:
    Routine ShotRoutine();
};

}  // namespace engine::bullets
