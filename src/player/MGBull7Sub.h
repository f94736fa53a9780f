#pragma once
// Ship 7's bullet effects take the colours of the ship's current skin: the glowing ball of each
// effect, and the trail material they share (written once, by the first effect created).
#include <vector>

#include "enemies/utility/MGMaterial.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class ParticleSystem;
}

class MGBull7Sub : public engine::Component {
public:
    // The first one created; it also writes the shared trail material.
    static inline engine::Ref<MGBull7Sub> instance;
    static void ResetStatics() { instance.Reset(); }

    MGMaterialRef trailMat;
    engine::Ref<engine::ParticleSystem> ball;
    std::vector<engine::Color> mainColors, trailColors;  // one per skin index
    int skinIndex = -1;
    // Kept on `instance`: the other live effects, listed only while the developer panel is up
    // (it recolours them all after changing ship 7's skin).
    std::vector<engine::Ref<MGBull7Sub>> b7subs;

    void Awake() override;
    void SetSkin(int index, bool forced);
    static void RefreshAll();
};
