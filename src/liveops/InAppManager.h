#pragma once
// The store front: every real-money purchase goes through here. A screen asks for a product id
// with the purpose of the purchase (IapStatus) and a pack number, which together pick what the
// purchase grants; the manager keeps one pending purchase context (a new purchase replaces it),
// and turns each purchase the store completes into its goods, the first-purchase flag, VIP points
// and level, the offer popup closing and the caller's answer. The store is the sandbox of
// StoreSandbox.h; a purchase the store delivers twice (again after a restart, or during a
// restore) is granted once, by its transaction id. Each granted purchase's receipt then goes to
// the game's server (StoreReceipts.h), which counts what it keeps of the purchase once.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/StoreCatalogue.h"
#include "framework/Singleton.h"
#include "liveops/StoreSandbox.h"

enum class IapStatus : int {
    Sale = 0, StartPack = 1, Card = 2, UnLock = 3, BuyItem = 4, Event = 5, Subscription = 6, BestSale = 7, PVPSale = 8,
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

    void Start() override { ReadyStore(); }
    // Keeps the manager across scenes and readies the store once.
    void ReadyStore();
    // The store answers nobody once its listener is gone.
    void OnDestroy() override;
    void PurchaseProduct(const std::string& sku, int mCoin, IapStatus miapStatus,
                         std::function<void(PurchaseCallBack)> callback, bool isSale);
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

    // The goods of a completed purchase by the stored status, pack number and sale flag.
    void AddItem(int coin);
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
};
