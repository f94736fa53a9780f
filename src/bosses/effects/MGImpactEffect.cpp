#include "bosses/effects/MGImpactEffect.h"

#include "bosses/effects/MGEffectManager.h"

void MGImpactEffect::OnEnable() {
    MGEffectManager::AddImpact(iType);
    countedIn_ = MGEffectManager::generation();
}

void MGImpactEffect::OnDisable() {
    // An effect still alive when a new round zeroed the counts was never counted in that round.
    if (countedIn_ == MGEffectManager::generation()) MGEffectManager::RemoveImpact(iType);
    countedIn_ = -1;
}
