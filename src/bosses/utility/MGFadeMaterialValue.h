#pragma once
// Moves one float property of a material towards a target. `dur` is the share of the way from
// the value held when the target last changed, not a time: whatever animates the fade (an
// animation of the object, another component) moves `dur` from 0 to 1.
#include <string>

#include "enemies/utility/MGMaterial.h"
#include "engine/Component.h"

class MGFadeMaterialValue : public engine::Component {
public:
    MGMaterialRef mat;
    std::string propName = "_Progress";
    float targetValue = 0.0f;
    float dur = 0.0f;
    float lastTarget = 0.0f;
    float curValue = 0.0f;

    void Update() override;
};
