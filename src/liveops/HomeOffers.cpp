#include "liveops/HomeOffers.h"

#include <string>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/AboutUs.h"
#include "framework/settings/UISetting.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "liveops/InAppManager.h"
#include "liveops/ManagerGift.h"
#include "liveops/UIDailyGiftNew.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace {

// The mode names the suggestion's title is filled with: the text of the key when the language
// file has one, else the plain name (the event's name is the same in every language).
struct ModeNameRow {
    const char* key;
    const char* plain;
};
constexpr ModeNameRow kModeNames[] = {
    {"title_multiplayer", "PvP"}, {"title_tournament", "Tournament"}, {"title_boss_world", "World Boss"},
    {nullptr, "Event"},           {"title_clan", "Clan"},
};

std::string ModeName(TypeRecommendPlay type) {
    const ModeNameRow& row = kModeNames[static_cast<int>(type)];
    auto* lang = Localization::LocalizationManager::Instance();
    if (row.key && lang->localizedText.contains(row.key)) return lang->GetLocalizedValue(std::string_view(row.key));
    return row.plain;
}

}  // namespace

void UIRecommendPlay::Show(TypeRecommendPlay type) {
    typeShow = type;
    switch (type) {
        case TypeRecommendPlay::Multi: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_PVP, 1); break;
        case TypeRecommendPlay::Tournament: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_TOURNAMENT, 1); break;
        case TypeRecommendPlay::BossWorld: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_BOSSWORLD, 1); break;
        case TypeRecommendPlay::Event: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_EVENT, 1); break;
        case TypeRecommendPlay::Clan: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_CLAN, 1); break;
    }
    if (engine::Text* t = txtTitle.get()) {
        t->SetText(Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::msg_lets_try_play,
                                                                                    ModeName(type), ""));
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIRecommendPlay::ClickYes() {
    PlayClickSound();
    const TypeRecommendPlay type = typeShow;
    Hide([type] {
        if (type != TypeRecommendPlay::Tournament) return;
        if (UIChooseLevel* level = UIChooseLevel::instance.get()) level->ClickTournament();
    });
}

void UIRecommendPlay::ClickNo() {
    PlayClickSound();
    Hide();
}

void UIRecommendStartpack::ClickBuy() {
    PlayClickSound();
    InAppManager::Instance()->PurchaseProduct("starterpack" + std::to_string(numPack), numPack, IapStatus::StartPack, nullptr,
                                              true);
}

void UIRecommendStartpack::ClickClose() {
    PlayClickSound();
    Hide(std::move(closeAction));
}

void UIGrateful::ClickLater() {
    PlayClickSound();
    Hide();
}

void UIBestSale::Show(int p, std::function<void()> callback) {
    pack = p;
    closeAction = std::move(callback);
    ItemManager::isBestSaleShowed = true;
    BasePopup::Show(nullptr, true, nullptr);
}

void UIBestSale::ClickClose() {
    PlayClickSound();
    Hide(std::move(closeAction));
}

void UIService::ClickDailyGift() {
    PlayClickSound();
    ItemManager::isHome = true;
    if (auto* gift = UIDailyGiftNew::Instance()) gift->Show(HomeController::dayReturn, true);
}

void DialogSaleItem::ShowRandom(std::function<void()> callback, bool isSale) {
    Show(static_cast<int>(ItemManager::showedPack), isSale, std::move(callback));
}

void DialogSaleItem::ClickClose() {
    PlayClickSound();
    Hide(std::move(closeAction));
}

namespace {
// An offer: its close button at the top right, its buy button at the bottom.
constexpr VASKPlugins::Spot kOfferLayout[] = {{"btnClose", 450, 760, 130, 130}, {"btnBuy", 0, -520, 500, 160}};
}  // namespace

void RegisterHomeOfferTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommendPlay>([](engine::GameObject& root, UIRecommendPlay& p) {
        engine::Ref<UIRecommendPlay> self(&p);
        p.txtTitle = AddText(root, "txtTitle");
        p.btnYes = AddButton(root, "btnYes", [self] { if (self) self->ClickYes(); });
        p.btnNo = AddButton(root, "btnNo", [self] { if (self) self->ClickNo(); });
        static constexpr VASKPlugins::Spot kLayout[] = {
            {"txtTitle", 0, 150, 900, 100}, {"btnYes", 180, -150, 300, 140}, {"btnNo", -180, -150, 300, 140}};
        VASKPlugins::LayOut(root, kLayout);
    });
    RegisterPopupTemplate<UIRecommendStartpack>([](engine::GameObject& root, UIRecommendStartpack& p) {
        engine::Ref<UIRecommendStartpack> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnBuy = AddButton(root, "btnBuy", [self] { if (self) self->ClickBuy(); });
        VASKPlugins::LayOut(root, kOfferLayout);
    });
    RegisterPopupTemplate<UIGrateful>([](engine::GameObject& root, UIGrateful& p) {
        engine::Ref<UIGrateful> self(&p);
        p.btnLater = AddButton(root, "btnLater", [self] { if (self) self->ClickLater(); });
        static constexpr VASKPlugins::Spot kLayout[] = {{"btnLater", 0, -520, 500, 160}};
        VASKPlugins::LayOut(root, kLayout);
    });
    RegisterPopupTemplate<UIBestSale>([](engine::GameObject& root, UIBestSale& p) {
        engine::Ref<UIBestSale> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        VASKPlugins::LayOut(root, std::span(kOfferLayout, 1));
    });
    RegisterPopupTemplate<UIService>([](engine::GameObject& root, UIService& p) {
        engine::Ref<UIService> self(&p);
        auto click = [] { PlayClickSound(); };
        p.btnDailyGift = AddButton(root, "btnDailyGift", [self] { if (self) self->ClickDailyGift(); });
        // The social, store and mail services these open are not on this platform: a click.
        p.btnInvite = AddButton(root, "btnInvite", click);
        p.btnFanpage = AddButton(root, "btnFanpage", click);
        p.btnRate = AddButton(root, "btnRate", click);
        p.btnGift = AddButton(root, "btnGift", [] {
            PlayClickSound();
            if (auto* gift = UIFirstOpenGiftCode::Instance()) gift->Show();
        });
        p.btnMore = AddButton(root, "btnMore", click);
        p.btnShareGame = AddButton(root, "btnShareGame", click);
        p.btnAbout = AddButton(root, "btnAbout", [] {
            PlayClickSound();
            if (auto* about = AboutUs::Instance()) about->Show();
        });
        p.btnYoutube = AddButton(root, "btnYoutube", click);
        p.btnSetting = AddButton(root, "btnSetting", [] {
            PlayClickSound();
            if (auto* settingsPopup = UISetting::Instance()) settingsPopup->Show();
        });
        p.btnTwitter = AddButton(root, "btnTwitter", click);
        p.btnFeedBack = AddButton(root, "btnFeedBack", click);
        // Four rows of three.
        static constexpr VASKPlugins::Spot kLayout[] = {
            {"btnDailyGift", -340, 450, 300, 160}, {"btnInvite", 0, 450, 300, 160}, {"btnFanpage", 340, 450, 300, 160},
            {"btnRate", -340, 250, 300, 160},      {"btnGift", 0, 250, 300, 160},   {"btnMore", 340, 250, 300, 160},
            {"btnShareGame", -340, 50, 300, 160},  {"btnAbout", 0, 50, 300, 160},   {"btnYoutube", 340, 50, 300, 160},
            {"btnSetting", -340, -150, 300, 160},  {"btnTwitter", 0, -150, 300, 160}, {"btnFeedBack", 340, -150, 300, 160},
        };
        VASKPlugins::LayOut(root, kLayout);
    });
    RegisterPopupTemplate<DialogSaleItem>([](engine::GameObject& root, DialogSaleItem& p) {
        engine::Ref<DialogSaleItem> self(&p);
        p.close = AddButton(root, "close", [self] { if (self) self->ClickClose(); });
        static constexpr VASKPlugins::Spot kLayout[] = {{"close", 450, 760, 130, 130}};
        VASKPlugins::LayOut(root, kLayout);
    });
}
