#include "hangar/HangarUi.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/dialogs/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/popups/PopupTemplates.h"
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

engine::Image* AddPicture(engine::GameObject& button, const std::string& sprite, float share) {
    engine::Image* img = VASKPlugins::AddImage(button, "Icon");
    // The art table draws a ship or drone larger than its box (room for its glow): the box is kept
    // to the middle of the button so that the drawing stays on it.
    auto* rect = engine::RectTransform::Of(img->gameObject());
    rect->SetAnchors({0.5f - share * 0.5f, 0.5f - share * 0.5f}, {0.5f + share * 0.5f, 0.5f + share * 0.5f});
    rect->SetSizeDelta({0, 0});
    img->SetSprite(sprite);
    img->SetPreserveAspect(true);
    img->SetRaycastTarget(false);
    return img;
}

engine::Text* AddCaption(engine::GameObject& parent, const std::string& name, std::string_view key) {
    engine::Text* text = VASKPlugins::AddText(parent, name);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    auto* localized = text->gameObject()->AddComponent<Localization::LocalizedText>();
    localized->text = text;
    localized->key = std::string(key);
    return text;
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
