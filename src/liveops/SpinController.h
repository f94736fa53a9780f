#pragma once
// The lucky-spin screen (completed with the live-ops subsystem).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "framework/Singleton.h"
#include "hangar/HomeController.h"
#include "liveops/DailyQuestManager.h"
#include "framework/popups/SingletonPopup.h"

class SpinController : public VASKPlugins::SingletonPopup<SpinController> {
public:
    engine::Ref<engine::GameObject> aboutPanel;
    // The chest tab is shown (the chest screen, where pieces are won).
    bool chestTab = false;

    // Opens the wheel, on its chest tab when a go-to-chest button sent the player here.
    void Show() {
        if (DailyQuestManager::isGoChest) {
            DailyQuestManager::isGoChest = false;
            chestTab = true;
        }
        BasePopup::Show(nullptr, true, nullptr);
    }

    // Closes the information panel and leaves the home screen's spin view.
    void CloseAbout() {
        if (auto* panel = aboutPanel.get()) panel->SetActive(false);
        if (auto* home = HomeController::Existing()) home->isStaySpin = false;
    }
};
