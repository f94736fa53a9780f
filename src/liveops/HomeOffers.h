#pragma once
// The offer and suggestion popups the home screen opens (completed with the live-ops
// subsystem). Each keeps the arguments it was opened with.
#include <functional>

#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

enum class TypeRecommendPlay : int { Multi = 0, Tournament = 1, BossWorld = 2, Event = 3, Clan = 4 };

class ClientSubscriptionManager {
public:
    // The subscription tier on offer.
    static inline int showSubscription = 0;
    static void ResetStatics() { showSubscription = {}; }
};

// The try-this-mode suggestion; showing it marks the mode's first-play key.
class UIRecommendPlay : public VASKPlugins::SingletonPopup<UIRecommendPlay> {
public:
    TypeRecommendPlay typeShow = TypeRecommendPlay::Multi;
    void Show(TypeRecommendPlay type);
};

class UIRecommendStartpack : public VASKPlugins::SingletonPopup<UIRecommendStartpack> {
public:
    int numPack = 0;
    void Show(int pack, std::function<void()> /*callback*/) {
        numPack = pack;
        BasePopup::Show(nullptr, true, nullptr);
    }
};

class UiSubscription : public VASKPlugins::SingletonPopup<UiSubscription> {
public:
    int typeSub = 0;
    void Show(int type, std::function<void()> /*callback*/) {
        typeSub = type;
        BasePopup::Show(nullptr, true, nullptr);
    }
};

// The 28-day gift calendar; while it is up with a claimable day, the home screen holds its
// best-sale check.
class UIDailyGiftNew : public VASKPlugins::SingletonPopup<UIDailyGiftNew> {
public:
    int dayReturn = 0;
    void Show(int day, bool isShowClose);
    void OnDestroy() override;
};

class UIGrateful : public VASKPlugins::SingletonPopup<UIGrateful> {
public:
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
};

class UIBestSale : public VASKPlugins::SingletonPopup<UIBestSale> {
public:
    int pack = 0;
    void Show(int p, std::function<void()> /*callback*/);
};

// The service popup (feedback, fan pages, invitations).
class UIService : public VASKPlugins::SingletonPopup<UIService> {
public:
    void Show() { BasePopup::Show(nullptr, true, nullptr); }
};

// The sale-pack offer; ShowRandom settles on a recommended pack and keeps it in
// ItemManager::showedPack.
class DialogSaleItem : public VASKPlugins::SingletonPopup<DialogSaleItem> {
public:
    int item = 0;
    bool sale = false;
    void Show(int pack, bool onSale, std::function<void()> /*callback*/) {
        item = pack;
        sale = onSale;
        BasePopup::Show(nullptr, true, nullptr);
    }
    void ShowRandom(std::function<void()> callback, bool isSale);
};

void RegisterHomeOfferTemplates();
