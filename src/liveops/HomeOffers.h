#pragma once
// The offer and suggestion popups the home screen opens. Each keeps the arguments it was opened
// with and has its close button; the purchases go to the store front.
#include <array>
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"
#include "liveops/OfferPopups.h"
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

// The service popup (feedback, fan pages, invitations).
class UIService : public VASKPlugins::SingletonPopup<UIService> {
public:
    engine::Ref<engine::Button> btnDailyGift, btnInvite, btnFanpage, btnRate, btnGift, btnMore, btnShareGame, btnAbout,
        btnYoutube, btnSetting, btnTwitter, btnFeedBack;
    // The social login's and the friend milestones' rewards (UILoginFBReward).
    engine::Ref<engine::Button> btnInviteReward;
    // The way out on a device without a back key: closes the popup as the back key does.
    engine::Ref<engine::Button> btnClose;
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
    void ClickClose();
    // The daily-gift calendar for viewing.
    void ClickDailyGift();
    // Signed in: the invite dialog; else the login prompt.
    void ClickInvite();
    // The login and invite rewards, signed in or not: the popup offers the login itself.
    void ClickInviteReward();
    // Signed in: the share-link dialog with the game's page and the sharing quest's step; else
    // the popup closes for the login prompt.
    void ClickShareGame();
    // The maker's video channel, the game's microblog account and where feedback mail goes.
    static constexpr const char* kVideoChannelPage = "https://video.voidrush.example/channel";
    static constexpr const char* kMicroblogPage = "https://microblog.voidrush.example/voidrush";
    static constexpr const char* kFeedbackAddress = "feedback@voidrush.example";
    // "mailto:" the feedback address with the subject naming the game, the platform and `version`.
    static std::string FeedbackMailLink(const std::string& version);
};

// The star rating asked after early campaign wins: any rating is asked once, and five stars
// lead to the game's store page. The caller's continuation runs once, however the popup goes.
class DialogRateGame : public VASKPlugins::SingletonPopup<DialogRateGame> {
public:
    std::array<engine::Ref<engine::GameObject>, 5> imgStar;  // the lit stars
    engine::Ref<engine::Button> btnClose;
    int starRate = 0;
    std::function<void()> RateAction;

    void Show(std::function<void()> onRateAction);
    void ClickStar(int star);
    // Not now: no rating is kept, so a later win asks again.
    void ClickClose();
    void OnDestroy() override;

private:
    engine::Routine HideAfterRating();
    void RunRateAction();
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
    // "Ends in" over the count-down, shown while the sale's count-down runs.
    engine::Ref<engine::GameObject> endsIn;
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
