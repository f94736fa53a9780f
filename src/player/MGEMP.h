#pragma once
// The EMP: when its effect object is shown it knocks out every living enemy's weapons for the
// length of the ship's current evolve skill (bosses are not affected).
#include "engine/Component.h"

class MGEMP : public engine::Component {
public:
    bool activateOnEanble = true;
    void OnEnable() override {
        if (activateOnEanble) Activate();
    }
    void Activate();
    // Every living enemy of the round stops firing for `duration` seconds.
    static void HitAll(float duration);
};
