#include "enemies/effects/MGImpactEffect.h"

#include "enemies/effects/MGEffectManager.h"

void MGImpactEffect::OnEnable() {
    MGEffectManager::AddImpact(iType);
    countedIn_ = MGEffectManager::generation();
}

void MGImpactEffect::OnDisable() {
    // An effect still alive when a new round zeroed the counts was never counted in that round.
    if (countedIn_ == MGEffectManager::generation()) MGEffectManager::RemoveImpact(iType);
    countedIn_ = -1;
}
