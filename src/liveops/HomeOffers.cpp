#include "liveops/HomeOffers.h"

#include "engine/Prefs.h"
#include "framework/popups/PopupTemplates.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

void UIRecommendPlay::Show(TypeRecommendPlay type) {
    typeShow = type;
    switch (type) {
        case TypeRecommendPlay::Multi: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_PVP, 1); break;
        case TypeRecommendPlay::Tournament: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_TOURNAMENT, 1); break;
        case TypeRecommendPlay::BossWorld: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_BOSSWORLD, 1); break;
        case TypeRecommendPlay::Event: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_EVENT, 1); break;
        case TypeRecommendPlay::Clan: engine::Prefs::SetInt(GAMESTATE::FIRST_PLAY_CLAN, 1); break;
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDailyGiftNew::Show(int day, bool isShowClose) {
    dayReturn = day;
    if (!isShowClose) ItemManager::isShowDailyGift = true;
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDailyGiftNew::OnDestroy() { ItemManager::isShowDailyGift = false; }

void UIBestSale::Show(int p, std::function<void()> /*callback*/) {
    pack = p;
    ItemManager::isBestSaleShowed = true;
    BasePopup::Show(nullptr, true, nullptr);
}

void DialogSaleItem::ShowRandom(std::function<void()> callback, bool isSale) {
    Show(static_cast<int>(ItemManager::showedPack), isSale, std::move(callback));
}

void RegisterHomeOfferTemplates() {
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIRecommendPlay>(nullptr);
    RegisterPopupTemplate<UIRecommendStartpack>(nullptr);
    RegisterPopupTemplate<UiSubscription>(nullptr);
    RegisterPopupTemplate<UIDailyGiftNew>(nullptr);
    RegisterPopupTemplate<UIGrateful>(nullptr);
    RegisterPopupTemplate<UIBestSale>(nullptr);
    RegisterPopupTemplate<UIService>(nullptr);
    RegisterPopupTemplate<DialogSaleItem>(nullptr);
}
