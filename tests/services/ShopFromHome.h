#pragma once
// The shop as a player reaches it: the home screen with its opening popups closed, then the
// gold button of the top bar.
#include "engine/GameObject.h"
#include "framework/popups/PopupManager.h"
#include "liveops/DialogInapp.h"
#include "profile/GoldInapp.h"
#include "support/UiDriver.h"

namespace servicestest {

// The shop the top bar's gold button opened, or nullptr. `step` runs simulated seconds.
template <class Fixture>
DialogInapp* OpenShopFromHome(Fixture& test) {
    test.OpenHomeScreen();
    GoldInapp* bar = nullptr;
    for (GoldInapp* b : engine::FindObjectsOfType<GoldInapp>()) {
        if (b->isActiveAndEnabled()) bar = b;
    }
    if (!bar || !testsupport::Click(bar->btnGold.get())) return nullptr;
    test.Wait(0.5f);
    VASKPlugins::PopupManager* m = VASKPlugins::PopupManager::Instance();
    return m ? dynamic_cast<DialogInapp*>(m->TopPopup()) : nullptr;
}

}  // namespace servicestest
