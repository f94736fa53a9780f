#pragma once
// The popup after a won campaign level that makes a new ship available: the ship's name and
// model, a close button and a button that leads to the upgrade scene on that ship.
#include <array>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "framework/popups/SingletonPopup.h"

class UIShipUnlocked : public VASKPlugins::SingletonPopup<UIShipUnlocked> {
public:
    std::array<engine::Ref<engine::GameObject>, 10> shipObj;
    engine::Ref<engine::Text> txtName;
    int ship = 0;

    void Show(int ship);
    void ClickClose();
    void ClickGetNow();
    static void RegisterTemplate();
};
