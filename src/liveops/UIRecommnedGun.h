#pragma once
// The gun recommendation popup (completed with the live-ops subsystem).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/Singleton.h"

class UIRecommnedGun : public VASKPlugins::SingletonPopup<UIRecommnedGun> {
public:
    // Plays the click sound and hides the popup.
    void ClickClose();
};
