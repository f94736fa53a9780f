#pragma once
// The store front: every real-money purchase goes through here. A screen asks for a product id
// with the purpose of the purchase (IapStatus) and a pack number, which together pick what the
// purchase grants. That context travels with the purchase: it is handed to the store with the
// request and kept with the open transaction before any payment, and the store gives it back with
// the purchase it completes, in this run or the next, so each purchase grants what was bought
// whatever else was tapped meanwhile. While one purchase is going through a second one is not
// started: the player is told so and nothing changes. Each completed purchase becomes its goods,
// the first-purchase flag, VIP points and level, the offer popup closing and its own caller's
// answer. The store is the sandbox of StoreSandbox.h; a purchase the store delivers twice (again
// after a restart, or during a restore) is granted once, by its transaction id. Each granted
// purchase's receipt then goes to the game's server (StoreReceipts.h), which counts what it keeps
// of the purchase once.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/StoreCatalogue.h"
#include "framework/Singleton.h"
#include "liveops/StoreSandbox.h"

enum class IapStatus : int {
    Sale = 0, StartPack = 1, Card = 2, UnLock = 3, BuyItem = 4, Event = 5, Subscription = 6, BestSale = 7, PVPSale = 8,
};

// What one purchase grants and for which screen.
struct PurchaseContext {
    IapStatus status = IapStatus::Sale;
    int pack = 0;           // the row of the status's grant table
    bool sale = false;      // bought at the sale or doubled price
    std::string card;       // a card purchase: the card's key stem ("CardPower"): letters and digits
    int level = 0;          // a card purchase: the level bought; an event pack: its coins
    bool answered = false;  // a screen waits for the answer: the purchase earns VIP points
    std::string ticket;     // the ask of its run the purchase answers

    // A text of letters, digits, '-' and ','; nothing for a context that cannot be kept.
    std::optional<std::string> Encode() const;
    static std::optional<PurchaseContext> Decode(const std::string& text);
};

struct PurchaseCallBack {
    bool success = false;
    bool cancel = false;
    int vipPoint = 0;
};

class InAppManager : public Singleton<InAppManager>, public StoreListener {
public:
    static constexpr int kCatalogueSlots = static_cast<int>(store_catalogue::kCatalogueSlots);
    static const std::array<int, kCatalogueSlots> valueVip;
    static constexpr std::array<int, 12> _pointVipMax{1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 1500, 2000};
    static constexpr const char* SubClientGold = store_catalogue::kSubClientGold;
    static constexpr const char* SubClientCrystal = store_catalogue::kSubClientCrystal;
    static constexpr const char* SubClientLegendary = store_catalogue::kSubClientLegendary;
    static constexpr const char* SubGold = store_catalogue::kSubGold;
    static constexpr const char* SubCrystal = store_catalogue::kSubCrystal;
    static constexpr const char* SubLengendary = store_catalogue::kSubLegendary;

    // The consumable catalogue in slot order (slot k earns valueVip[k]).
    static const std::vector<std::string>& skuListAndroid();
    // The whole catalogue with prices: the consumables, then the three subscriptions.
    static std::vector<StoreProduct> Catalogue();

    std::function<void(PurchaseCallBack)> inAppCallback;
    int coin = 0;
    IapStatus iapStatus = IapStatus::Sale;
    bool packSale = false;
    bool isClickRestore = false;
    std::string lastSku;  // the product of the last PurchaseProduct
    // The message a second purchase hears while one is going through.
    static constexpr const char* kStillGoingThrough = "msg_purchase_going_through";

    void Start() override { ReadyStore(); }
    // Keeps the manager across scenes and readies the store once.
    void ReadyStore();
    // The store answers nobody once its listener is gone.
    void OnDestroy() override;
    // Starts a purchase of `sku` granting by `context` (its status, pack and sale flag; a card's
    // key and level; an event pack's coins); `callback` hears this purchase's answer only. False
    // when nothing was started: the store is not ready, or another purchase is going through (the
    // player is told so, the callback is never answered and nothing changes).
    bool PurchaseProduct(const std::string& sku, PurchaseContext context, std::function<void(PurchaseCallBack)> callback);
    bool PurchaseProduct(const std::string& sku, int mCoin, IapStatus miapStatus,
                         std::function<void(PurchaseCallBack)> callback, bool isSale);
    // A purchase is going through: the store holds an open one, or has not answered the last ask.
    bool PurchaseOpen() const;
    // The store's price text, or nothing while the store is not ready or has no such product.
    static std::optional<std::string> GetPrice(const std::string& sku);
    static float GetPriceValue(const std::string& sku);
    static std::string GetDescription(const std::string& sku);
    static std::string GetCurrencyCode(const std::string& sku);
    void RestorePurchases();
    static bool IsInitialized();
    // The store every purchase goes to (one per process, as a platform store is).
    static StoreSandbox& Store();
    static void ResetStatics();

    // The goods of a completed purchase by the status, pack number and sale flag (and card or
    // coins) of the purchase being granted.
    void AddItem(int coin);
    // The context of the purchase being granted (AddItem reads its card and level).
    PurchaseContext granting;
    // VIP points of a product: the subscriptions' fixed points, else every catalogue slot with
    // that id (an id listed twice earns twice).
    static int VipPointsOf(const std::string& productId);

    // StoreListener
    void OnInitialized() override;
    bool ProcessPurchase(const StorePurchase& purchase) override;
    void OnPurchaseFailed(const std::string& productId, StoreFailure reason) override;
    void OnSubscriptionOwned(const std::string& productId, const StoreSubscriptionInfo& info) override;

    // The failure reason of the last failed purchase ("" after a success).
    std::string lastFailure;

private:
    static bool AlreadyGranted(const std::string& transactionId);
    // Sends the receipts the server has not answered for yet.
    void SendReceipts();
    static void MarkGranted(const std::string& transactionId);
    void ClosePopupAndShowVip(int points);
    static void ShowVip(int points);
    // The callbacks of this run's asks by ticket, until each purchase answers.
    std::map<std::string, std::function<void(PurchaseCallBack)>> callbacks_;
    // The ticket of the ask the store has not answered yet.
    std::string asking_;
    int tickets_ = 0;
    std::string run_;
};
