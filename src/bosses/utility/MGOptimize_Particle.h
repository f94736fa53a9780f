#pragma once
// Thins a particle effect while the game runs below `minFrameRate` frames per second and
// restores it above, one step per particle lifetime. Every instance shares the threshold and
// one frame-rate meter, created on demand.
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class ParticleSystem;
}

class MGOptimize_Particle : public engine::Component {
public:
    static inline int minFrameRate = 55;

    float loopInterval = 1.0f;  // replaced by the system's particle lifetime at creation
    float step = 0.0f;          // 0: a tenth of the range
    int stepI = 0;              // 0: a tenth of the range, rounded up
    engine::Ref<engine::ParticleSystem> ps;
    std::array<float, 2> range{0.1f, 1.0f};
    std::array<int, 2> rangeI{};
    // True: thin the emission; false: cap the particle count instead.
    bool useEmission = true;

    // The emission multiplier the effect runs at, within range.
    float emissionMultiplier() const { return multiplier_; }

    void Awake() override;
    void OnEnable() override;
    // One step towards thinner or fuller, by the meter's current frame rate.
    void Optimize();
    engine::Routine LoopOptimize();

private:
    float multiplier_ = 1.0f;
    // The emission rate the template gave, which the multiplier scales.
    float baseRate_ = 0.0f;
};
