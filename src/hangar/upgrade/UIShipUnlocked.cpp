/*
 * Fills and shows the popup for a newly available ship, and leads on to the upgrade scene.
 * RegisterTemplate supplies the builder that makes the widgets and stores references to them; Show
 * then picks one of the ten models by number, and the two buttons come back through ClickClose and
 * ClickGetNow. The chosen number also stays in ItemManager::shipRecommend, shared state that
 * nothing here clears.
 */
#include "hangar/upgrade/UIShipUnlocked.h"

#include <string>

#include "engine/Log.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "profile/ItemManager.h"
#include "framework/screenkit/ScreenKit.h"

void UIShipUnlocked::Show(int n) {
    // A number outside 1..10 would open the popup with no model lit, so it returns before the
    // stored recommendation is touched.
    if (n < 1 || n > 10) return;
    ship = n;
    ItemManager::shipRecommend = n;
    engine::Log::Info("----:" + std::to_string(n));
    if (txtName) txtName->SetText(screenkit::Localize("txt_ship" + std::to_string(n) + "_skin0"));
    // The loop sets all ten models, so one left on by an earlier Show goes off: for n = 4,
    // shipObj[3] turns on and the other nine turn off.
    for (int s = 1; s <= 10; ++s) {
        if (auto& obj = shipObj[static_cast<size_t>(s - 1)]) obj->SetActive(s == n);
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIShipUnlocked::ClickClose() {
    PlayClickSound();
    Hide();
}

void UIShipUnlocked::ClickGetNow() {
    PlayClickSound();
    // The callback captures nothing, so the scene change does not depend on this popup still being
    // there when it runs.
    Hide([] {
        ItemManager::isPassCampaign = false;
        WaitScene::Instance()->LoadScene(scene_names::kUpgrade);
    });
}

namespace {

// A ship unlocked: close at the corner, its name over its model, get-now under it.
constexpr screenkit::Spot kShipUnlockedLayout[] = {
    {"BtnClose", 400, 480, 110, 110},
    {"TxtName", 0, 360, 800, 90},
    screenkit::Rows("Ship{}", 0, 60, 600, 460, hangar::ship::kShipCount, 0, 1),
    {"BtnGetNow", 0, -300, 420, 140},
};

}  // namespace

void UIShipUnlocked::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIShipUnlocked>([](engine::GameObject& root, UIShipUnlocked& p) {
        engine::Ref<UIShipUnlocked> self(&p);
        VASKPlugins::AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        VASKPlugins::AddButton(root, "BtnGetNow", [self] { if (self) self->ClickGetNow(); });
        p.txtName = VASKPlugins::AddText(root, "TxtName");
        for (int s = 1; s <= hangar::ship::kShipCount; ++s) {
            engine::GameObject* model = VASKPlugins::AddUiChild(root, "Ship" + std::to_string(s));
            model->SetActive(false);
            // The ship the player can now have, drawn as in the hangar.
            screenkit::AddButtonPicture(*model, "UI/Ships/Ship" + std::to_string(s), 0.4f);
            p.shipObj[static_cast<size_t>(s - 1)] = model;
        }
        screenkit::LayOut(root, kShipUnlockedLayout);
        screenkit::AddLabel("btn_get_now", root, "BtnGetNow");
    });
}
