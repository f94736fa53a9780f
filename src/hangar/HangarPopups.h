#pragma once
// Hangar screens and popups that the back key, start-up and the upgrade buttons touch. The
// upgrade scene's ship picker and screen keep only what the upgrade buttons call.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

class UIChestController : public engine::Component {
public:
    static inline engine::Ref<UIChestController> instance;
    bool isClose = false;
    void Awake() override { instance = this; }
    void ClickClose() { isClose = false; }
};

class UIUpgradeShip : public engine::Component {
public:
    static inline engine::Ref<UIUpgradeShip> instance;
    int shownUnlocked = -1;  // index (ship - 1) of the owned-ship panel shown last
    void Awake() override { instance = this; }
    void HideUiMainSkin() {}
    // Shows the owned-ship panel of ship index + 1.
    void ShowMainUnlock(int index) { shownUnlocked = index; }
};

class IconPickUpgrade : public Singleton<IconPickUpgrade> {
public:
    static constexpr float kUpgradeEffectSeconds = 2.0f;

    engine::Ref<engine::GameObject> skin1, skin2, skin3, skin4, skin5, skin6, skin7, skin8, skin9, skin10;
    engine::Ref<UIUpgradeShip> uiUpgrade;
    // The piece counter of the upgrade screen.
    engine::Ref<engine::Text> txtPieceUnlock;
    // True while the upgrade effect plays; a second step waits for it.
    bool isUpgrade = false;
    bool skinPanelOpen = false;
    int layoutRefreshes = 0;

    void CheckNameShip(int /*indexShip*/) {}
    bool CheckSkinShow() const { return skinPanelOpen; }
    void UpdateCP();
    void SetLayoutUpgrade(int /*index*/) { ++layoutRefreshes; }
    void ShowFxUnlock() {}
    void ShowFxUpgrade();

private:
    engine::Routine EndUpgradeEffect();
};

// Popups the back key closes; each close plays the click sound and hides the popup.
class UIPopupSpecialDrone : public VASKPlugins::SingletonPopup<UIPopupSpecialDrone> {
public:
    void HidePopup();
};

class UILevelSpecial : public VASKPlugins::SingletonPopup<UILevelSpecial> {
public:
    void ClickClose();
};

#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
