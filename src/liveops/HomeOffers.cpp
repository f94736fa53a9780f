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

// What one day of the 28-day calendar gives (days 1 to 27; day 28 and the chests of days 22 and
// 27 arrive with the reward popup's chest view, and pay nothing yet).
enum class GiftKind { Gold, Crystal, Power, Super, Shield, Boom, Life, Ship, Chest };
struct DayGift {
    GiftKind kind;
    int amount;
    int ship = 0;  // the start ship of a token gift
};
constexpr DayGift kDayGifts[27] = {
    {GiftKind::Gold, 1000},   {GiftKind::Power, 3},     {GiftKind::Super, 2},     {GiftKind::Crystal, 1},
    {GiftKind::Ship, 2, 4},   {GiftKind::Shield, 1},    {GiftKind::Crystal, 2},   {GiftKind::Ship, 2, 5},
    {GiftKind::Gold, 2000},   {GiftKind::Boom, 1},      {GiftKind::Life, 1},      {GiftKind::Ship, 2, 6},
    {GiftKind::Super, 3},     {GiftKind::Crystal, 2},   {GiftKind::Shield, 2},    {GiftKind::Gold, 3000},
    {GiftKind::Ship, 2, 7},   {GiftKind::Boom, 2},      {GiftKind::Life, 2},      {GiftKind::Ship, 2, 8},
    {GiftKind::Crystal, 3},   {GiftKind::Chest, 2},     {GiftKind::Ship, 2, 9},   {GiftKind::Gold, 5000},
    {GiftKind::Crystal, 4},   {GiftKind::Ship, 2, 10},  {GiftKind::Chest, 2},
};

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
    InAppManager::Instance()->PurchaseProduct("starterpack" + std::to_string(numPack), 0, IapStatus::StartPack, nullptr,
                                              false);
}

void UIRecommendStartpack::ClickClose() {
    PlayClickSound();
    Hide(std::move(closeAction));
}

void UiSubscription::ClickBuy() {
    PlayClickSound();
    constexpr const char* kSkus[] = {"subgold", "subcrystal", "sublegendary30"};
    if (typeSub < 1 || typeSub > 3) return;
    ItemManager::idPackSub = typeSub;
    InAppManager::Instance()->PurchaseProduct(kSkus[typeSub - 1], 0, IapStatus::Subscription, nullptr, false);
}

void UiSubscription::ClickClose() {
    PlayClickSound();
    Hide(std::move(closeAction));
}

void UIDailyGiftNew::Show(int day, bool isShowClose) {
    dayReturn = day;
    claiming = !isShowClose;
    if (claiming) ItemManager::isShowDailyGift = true;
    // Tiles before today read as claimed; today's is the only one to tap while claiming (viewing
    // shows every tile up to today as claimed).
    const int today = claiming ? day - 1 : day;
    for (int i = 0; i < 28; ++i) {
        if (engine::Button* b = listDayBg[static_cast<size_t>(i)].get()) b->SetInteractable(claiming && i == today);
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDailyGiftNew::ClickGetDailyGift(int index) {
    if (!claiming || isGot || index + 1 != HomeController::dayReturn) return;
    isGot = true;
    ItemManager::SetDayTotalPlay();
    ShowReward(index);
    ItemManager::isShowDailyGift = false;
    Hide();
}

void UIDailyGiftNew::ShowReward(int day) {
    if (day < 0 || day >= 27) return;
    const DayGift& gift = kDayGifts[day];
    const int m = ItemManager::vip >= 9 ? 2 : 1;
    const int n = gift.amount * m;
    switch (gift.kind) {
        case GiftKind::Gold: GoldInapp::UpdateGold(n, CollectGold::DailyGift); break;
        case GiftKind::Crystal: GoldInapp::UpdateCrystal(n, CollectCrystal::DailyGift); break;
        case GiftKind::Power: ItemManager::numPower += n; ItemManager::UpdateNumPower(false); break;
        case GiftKind::Super: ItemManager::numSuper += n; ItemManager::UpdateNumSuper(false); break;
        case GiftKind::Shield: ItemManager::numShield += n; ItemManager::UpdateNumShield(false); break;
        case GiftKind::Boom: ItemManager::numBoom += n; ItemManager::UpdateNumBoom(false); break;
        case GiftKind::Life: ItemManager::numLife += n; ItemManager::UpdateNumLife(false); break;
        case GiftKind::Ship: ItemManager::AddNumSpaceShip(gift.ship, n); break;
        case GiftKind::Chest: engine::Log::Warning("UIDailyGiftNew: the chest gift waits for the chest screens"); break;
    }
}

void UIDailyGiftNew::OnDestroy() { ItemManager::isShowDailyGift = false; }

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

void RegisterHomeOfferTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommendPlay>([](engine::GameObject& root, UIRecommendPlay& p) {
        engine::Ref<UIRecommendPlay> self(&p);
        p.txtTitle = AddText(root, "txtTitle");
        p.btnYes = AddButton(root, "btnYes", [self] { if (self) self->ClickYes(); });
        p.btnNo = AddButton(root, "btnNo", [self] { if (self) self->ClickNo(); });
    });
    RegisterPopupTemplate<UIRecommendStartpack>([](engine::GameObject& root, UIRecommendStartpack& p) {
        engine::Ref<UIRecommendStartpack> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnBuy = AddButton(root, "btnBuy", [self] { if (self) self->ClickBuy(); });
    });
    RegisterPopupTemplate<UiSubscription>([](engine::GameObject& root, UiSubscription& p) {
        engine::Ref<UiSubscription> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnBuy = AddButton(root, "btnBuy", [self] { if (self) self->ClickBuy(); });
    });
    RegisterPopupTemplate<UIDailyGiftNew>([](engine::GameObject& root, UIDailyGiftNew& p) {
        engine::Ref<UIDailyGiftNew> self(&p);
        for (int i = 0; i < 28; ++i) {
            p.listDayBg[static_cast<size_t>(i)] =
                AddButton(root, "Day" + std::to_string(i + 1), [self, i] { if (self) self->ClickGetDailyGift(i); });
        }
    });
    RegisterPopupTemplate<UIGrateful>([](engine::GameObject& root, UIGrateful& p) {
        engine::Ref<UIGrateful> self(&p);
        p.btnLater = AddButton(root, "btnLater", [self] { if (self) self->ClickLater(); });
    });
    RegisterPopupTemplate<UIBestSale>([](engine::GameObject& root, UIBestSale& p) {
        engine::Ref<UIBestSale> self(&p);
        p.btnClose = AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
    });
    RegisterPopupTemplate<UIService>([](engine::GameObject& root, UIService& p) {
        engine::Ref<UIService> self(&p);
        auto click = [] { PlayClickSound(); };
        p.btnDailyGift = AddButton(root, "btnDailyGift", [self] { if (self) self->ClickDailyGift(); });
        // The social, store and mail services these open are not on this platform: a click.
        p.btnInvite = AddButton(root, "btnInvite", click);
        p.btnFanpage = AddButton(root, "btnFanpage", click);
        p.btnRate = AddButton(root, "btnRate", click);
        p.btnGift = AddButton(root, "btnGift", click);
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
    });
    RegisterPopupTemplate<DialogSaleItem>([](engine::GameObject& root, DialogSaleItem& p) {
        engine::Ref<DialogSaleItem> self(&p);
        p.close = AddButton(root, "close", [self] { if (self) self->ClickClose(); });
    });
}
