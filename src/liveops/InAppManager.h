#pragma once
// The purchase front (completed with the shop).
#include <functional>
#include <optional>
#include <string>

#include "framework/Singleton.h"

enum class IapStatus : int {
    Sale = 0, StartPack = 1, Card = 2, UnLock = 3, BuyItem = 4, Event = 5, Subscription = 6, BestSale = 7, PVPSale = 8,
};

struct PurchaseCallBack {
    bool success = false;
    bool cancel = false;
    int vipPoint = 0;
};

class InAppManager : public Singleton<InAppManager> {
public:
    // No store is reachable on this platform: a purchase finds no product and does nothing (the
    // attempt is counted), and no price is known.
    void PurchaseProduct(const std::string& sku, int /*mCoin*/, IapStatus /*status*/,
                         std::function<void(PurchaseCallBack)> callback, bool /*isSale*/) {
        lastSku = sku;
        ++purchaseAttempts;
        pendingCallback = std::move(callback);
    }
    // The result handler of the last attempt; a store would call it when the purchase ends.
    std::function<void(PurchaseCallBack)> pendingCallback;
    static std::optional<std::string> GetPrice(const std::string& /*sku*/) { return std::nullopt; }
    std::string lastSku;
    int purchaseAttempts = 0;

    // Store purchases cannot be restored on this platform; the shop shows the failure text.
    void RestorePurchases() { ++restoreAttempts; }
    int restoreAttempts = 0;
};
