/*
 * Connects the hangar screens to the shared dialogs for messages, the shop and purchases the
 * player can't afford. Each function looks its dialog up first and opens nothing when the lookup
 * gives null; the shop also logs that case.
 */
#include "hangar/HangarUi.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/SpinController.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace hangar {

void ShowMessage(const std::string& text) {
    if (auto* d = DialogConfirm::Instance()) d->Show(text, nullptr, nullptr, "");
}

void OpenShop(int tab) {
    if (auto* shop = DialogInapp::Instance()) {
        shop->Show(tab, true);
    } else {
        engine::Log::Warning("Hangar: no shop in this scene (tab " + std::to_string(tab) + ")");
    }
}

void ShowGoldShortfall(int price) {
    if (auto* d = UIDialogBuyItem::Instance()) d->CallShowGoldEnough(price);
}

// The dialog gets the missing amount: a price of 500 with 420 crystals held passes 80. Its action
// leads to the shop's crystal tab.
void ShowCrystalShortfall(int price) {
    if (auto* d = UIDialogBuyItem::Instance()) d->ShowEnough(TypeEnough::CRYSTAL, price - GoldInapp::crystal, 0, [] { OpenShop(3); });
}

void ShowPieceShortfall(int price) {
    if (auto* d = UIDialogBuyItem::Instance()) {
        d->ShowEnough(TypeEnough::PIECE, price - ItemManager::GetPiece(), 0, [] {
            // HomeController::GoPopup reads this flag and answers it with the spin screen when
            // Home next opens.
            DailyQuestManager::isGoChest = true;
            if (auto* spin = SpinController::Instance()) spin->Show();
        });
    }
}

}  // namespace hangar
