#pragma once
// The offer and suggestion popups the home screen opens. Each keeps the arguments it was opened
// with and has its close button; the purchases go to the store front, which has no store on this
// platform, and the offers' pack panels, prices and count-downs arrive with the shop.
#include <array>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/Subscriptions.h"
#include "liveops/UIDailyGiftNew.h"

enum class TypeRecommendPlay : int { Multi = 0, Tournament = 1, BossWorld = 2, Event = 3, Clan = 4 };

namespace engine {
class Button;
class GameObject;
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

// The sale-pack offer: one pack panel of the 29 at a time, at its normal price with its title,
// or on sale with a count-down to the end of the device's day; ShowRandom settles on a pack fit
// to offer (ItemManager::showedPack) and records the sale of the day.
class DialogSaleItem : public VASKPlugins::SingletonPopup<DialogSaleItem> {
public:
    static constexpr int kPackCount = 29;
    engine::Ref<engine::GameObject> removeAds;
    std::array<engine::Ref<engine::GameObject>, kPackCount> pack;
    engine::Ref<engine::Button> close;
    std::function<void()> closeAction;
    engine::Ref<engine::Text> txtCountdown, txtSale;
    int currentPack = 0;
    bool startCD = false;
    std::string time;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Opens on pack `item` (0 to 28; another number is refused and logged); a non-empty
    // `callback` replaces the close action.
    void Show(int item, bool sale, std::function<void()> callback);
    void ShowRandom(std::function<void()> callBack, bool isSale);
    void ClickClose();
    // The count-down text at a local time of day: the time left until midnight.
    static std::string Countdown(int hour, int minute, int second);
    // The pack's product id and its title at normal price ("" when the panel carries its own).
    static const char* SkuOf(int item);

private:
    void RunCloseAction();
};

void RegisterHomeOfferTemplates();
