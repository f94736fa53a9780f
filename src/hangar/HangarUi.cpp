#include "hangar/HangarUi.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/SpinController.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace hangar {

std::string Localize(std::string_view key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(key); }
std::string Localize(std::string_view key, std::string_view value) {
    return Localization::LocalizationManager::Instance()->GetLocalizedValue(key, value, "");
}

void ShowMessage(const std::string& text) {
    if (auto* d = DialogConfirm::Instance()) d->Show(text, nullptr, nullptr, "");
}

std::string N0(long long value) {
    bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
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

void ShowCrystalShortfall(int price) {
    if (auto* d = UIDialogBuyItem::Instance()) d->ShowEnough(TypeEnough::CRYSTAL, price - GoldInapp::crystal, 0, [] { OpenShop(3); });
}

void ShowPieceShortfall(int price) {
    if (auto* d = UIDialogBuyItem::Instance()) {
        d->ShowEnough(TypeEnough::PIECE, price - ItemManager::GetPiece(), 0, [] {
            DailyQuestManager::isGoChest = true;
            if (auto* spin = SpinController::Instance()) spin->Show();
        });
    }
}

}  // namespace hangar
