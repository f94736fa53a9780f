#pragma once
// Turns its object about its own z axis at a steady speed after a start delay. The boss
// controller switches spinners off while the boss is stunned and on again afterwards, which
// draws a new random speed.
#include <vector>

#include "engine/Component.h"

class MGSpin : public engine::Component {
public:
    float startDelay = 0.0f;
    float curDelay = 0.0f;
    float speed = 1.0f;        // degrees per second
    float actualSpeed = 1.0f;  // speed, turned round on the left half when reverseOnNegX is set
    // Exactly two entries: each enable draws speed uniformly between them.
    std::vector<float> randomOnEnable;
    bool reverseOnNegX = false;
    bool zeroOnEnable = false;
    bool zeroOnDisable = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    // Back to no rotation.
    void Restart();
};
