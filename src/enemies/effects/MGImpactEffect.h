#pragma once
// Put on a pooled impact effect so the impact budget counts it while it is alive.
#include "engine/Component.h"
#include "player/ImpactType.h"

class MGImpactEffect : public engine::Component {
public:
    ImpactType iType = ImpactType::BulletImpact;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The budget round this effect was counted in; -1 while not counted.
    int countedIn_ = -1;
};
