#pragma once
// `bulletNum` bullets one after another at random: each at an angle drawn within
// `randomRangeSize` degrees around `randomCenterAngle`, a speed drawn between
// `randomSpeedMin` and `randomSpeedMax`, a wait drawn between `randomDelayMin` and
// `randomDelayMax` before the next, and, when `randomAccelTurn` holds two values, a steady
// turn drawn between them (degrees per second) so that the bullets curve.
#include <vector>

#include "engine/bullets/BaseShot.h"

namespace engine::bullets {

class RandomShot : public BaseShot {
public:
    float randomCenterAngle = 180.0f;
    float randomRangeSize = 60.0f;
    float randomSpeedMin = 1.0f;
    float randomSpeedMax = 3.0f;
    float randomDelayMin = 0.01f;
    float randomDelayMax = 0.1f;
    std::vector<float> randomAccelTurn;

    void Shot() override;

private:
    Routine ShotRoutine();
};

}  // namespace engine::bullets
