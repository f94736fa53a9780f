#pragma once
// The shop popup: Show opens it at a tab. The shop's pages arrive with the shop screens; until
// then it records the tab it opened at and offers its close button (and the back key) as the
// way out.
#include <functional>
#include <utility>

#include "engine/Object.h"
#include "framework/popups/SingletonPopup.h"
#include "profile/ItemManager.h"

namespace engine {
class Button;
}  // namespace engine

class DialogInapp : public VASKPlugins::SingletonPopup<DialogInapp> {
public:
    int indexShow = 0;
    engine::Ref<engine::Button> btnClose;

    // `onClosed` runs once the shop has closed again.
    void Show(int tab, bool withOverlay, std::function<void()> onClosed = nullptr) {
        indexShow = tab;
        ItemManager::isDialogInappShow = true;
        BasePopup::Show(nullptr, withOverlay, std::move(onClosed));
    }
    using BasePopup::Hide;
    void Hide() override {
        ItemManager::isDialogInappShow = false;
        BasePopup::Hide();
    }
    // Plays the click sound and hides the shop.
    void ClickClose();

protected:
    // A shop destroyed without closing (a scene change) no longer counts as open.
    void OnDestroy() override { ItemManager::isDialogInappShow = false; }
};

void RegisterShopTemplate();
