#pragma once
// The shop popup (completed with the shop screens): Show opens it at a tab.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "profile/ItemManager.h"

class DialogInapp : public engine::Component {
public:
    int indexShow = 0;
    bool overlay = false;

    void Show(int tab, bool withOverlay) {
        indexShow = tab;
        overlay = withOverlay;
        gameObject()->SetActive(true);
        ItemManager::isDialogInappShow = true;
    }
    void Hide() {
        gameObject()->SetActive(false);
        ItemManager::isDialogInappShow = false;
    }
};
