#pragma once
// The offer and suggestion popups the home screen opens. Each keeps the arguments it was opened
// with and has its close button; the purchases go to the store front, which has no store on this
// platform, and the offers' pack panels, prices and count-downs arrive with the shop.
#include <functional>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/Subscriptions.h"
#include "liveops/UIDailyGiftNew.h"

enum class TypeRecommendPlay : int { Multi = 0, Tournament = 1, BossWorld = 2, Event = 3, Clan = 4 };

namespace engine {
class Button;
class Text;
}  // namespace engine

// The try-this-mode suggestion; showing it marks the mode's first-play key.
class UIRecommendPlay : public VASKPlugins::SingletonPopup<UIRecommendPlay> {
public:
    TypeRecommendPlay typeShow = TypeRecommendPlay::Multi;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Button> btnYes, btnNo;
    void Show(TypeRecommendPlay type);
    // Yes closes the suggestion; the tournament's opens the level select's tournament. No closes.
    void ClickYes();
    void ClickNo();
};

class UIRecommendStartpack : public VASKPlugins::SingletonPopup<UIRecommendStartpack> {
public:
    int numPack = 0;
    engine::Ref<engine::Button> btnClose, btnBuy;
    std::function<void()> closeAction;
    void Show(int pack, std::function<void()> callback) {
        numPack = pack;
        closeAction = std::move(callback);
        BasePopup::Show(nullptr, true, nullptr);
    }
    void ClickBuy();
    // Closes the offer; the caller's continuation runs once it has gone.
    void ClickClose();
};

class UIGrateful : public VASKPlugins::SingletonPopup<UIGrateful> {
public:
    engine::Ref<engine::Button> btnLater;
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void ClickLater();
};

class UIBestSale : public VASKPlugins::SingletonPopup<UIBestSale> {
public:
    int pack = 0;
    engine::Ref<engine::Button> btnClose;
    std::function<void()> closeAction;
    void Show(int p, std::function<void()> callback);
    void ClickClose();
};

// The service popup (feedback, fan pages, invitations).
class UIService : public VASKPlugins::SingletonPopup<UIService> {
public:
    engine::Ref<engine::Button> btnDailyGift, btnInvite, btnFanpage, btnRate, btnGift, btnMore, btnShareGame, btnAbout,
        btnYoutube, btnSetting, btnTwitter, btnFeedBack;
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    // The daily-gift calendar for viewing.
    void ClickDailyGift();
};

// The sale-pack offer; ShowRandom settles on a recommended pack and keeps it in
// ItemManager::showedPack.
class DialogSaleItem : public VASKPlugins::SingletonPopup<DialogSaleItem> {
public:
    int item = 0;
    bool sale = false;
    engine::Ref<engine::Button> close;
    std::function<void()> closeAction;
    void Show(int pack, bool onSale, std::function<void()> callback) {
        item = pack;
        sale = onSale;
        closeAction = std::move(callback);
        BasePopup::Show(nullptr, true, nullptr);
    }
    void ShowRandom(std::function<void()> callback, bool isSale);
    void ClickClose();
};

void RegisterHomeOfferTemplates();
