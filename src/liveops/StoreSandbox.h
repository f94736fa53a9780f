#pragma once
// The store the game buys from on this platform: an in-process sandbox with real state, as a
// store's own test mode is. It holds a catalogue with prices, at most one open purchase (kept in
// the profile, so a purchase interrupted by a restart is delivered again at the next start),
// completes or fails purchases, and signs each completed purchase's receipt with a key given as a
// setting. It refuses every purchase ("not available") unless it is told to approve (a developer
// setting, and the tests), so nobody is granted what nobody paid for.
#include <optional>
#include <string>
#include <vector>

#include "liveops/Subscriptions.h"

struct StoreProduct {
    std::string id;
    bool subscription = false;
    float price = 0.0f;           // in `currency`
    std::string currency = "USD";
    std::string PriceText() const;  // "$4.99"
};

enum class StoreFailure { NotAvailable, UserCancelled, PaymentDeclined, ExistingPurchasePending, ProductUnavailable };
const char* ToString(StoreFailure reason);

// A purchase the store has taken payment for and not yet been told is complete.
struct StorePurchase {
    std::string productId;
    std::string transactionId;
    std::string receipt;  // "productId.transactionId.issuedSeconds.signature" (signature: hex HMAC-SHA256)
    // The buyer's note handed over with the purchase request and given back with the purchase,
    // in this run or the next (what the purchase is for); it holds no '|'.
    std::string payload;
};

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    // The store reports a purchased product. The listener answers whether the purchase is
    // complete; one not completed stays open and is delivered again at the next start.
    virtual bool ProcessPurchase(const StorePurchase& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, StoreFailure reason) = 0;
    // When the store becomes ready: an owned store-renewed subscription, with whether it has
    // expired and its current period's purchase and expiry dates.
    virtual void OnSubscriptionOwned(const std::string& productId, const StoreSubscriptionInfo& info) {
        (void)productId;
        (void)info;
    }
};

class StoreSandbox {
public:
    // Settings, read when a purchase starts.
    static inline bool approves = false;       // otherwise every purchase fails "not available"
    static inline bool holdPurchases = false;  // approved purchases wait for DeliverOpenPurchase
    static inline std::string signingKey;      // empty: nothing can be signed, so nothing is sold
    static inline StoreFailure declineWith = StoreFailure::NotAvailable;  // the refusal's reason
    static void ResetStatics();

    // Takes the catalogue and the listener, reports ready, reports each owned store-renewed
    // subscription (renewed for as many periods as have passed while the store approves, else
    // reported expired once its period is over), then hands over a purchase left open by an
    // earlier run.
    void Initialize(std::vector<StoreProduct> products, StoreListener* listener);
    bool IsInitialized() const { return listener_ != nullptr; }
    const StoreListener* Listener() const { return listener_; }
    const StoreProduct* Find(const std::string& id) const;
    const std::vector<StoreProduct>& Products() const { return products_; }

    // Takes `payload` (no '|') with the purchase: it is kept with the open transaction from before
    // the payment on, and given back with the purchase.
    void InitiatePurchase(const std::string& productId, const std::string& payload = {});
    // The open purchase, when there is one.
    std::optional<StorePurchase> OpenPurchase() const;
    // Delivers the open purchase (again) to the listener; closes it when the listener completes it.
    void DeliverOpenPurchase();
    // The open purchase ends without payment (the player cancelled, the payment was declined).
    void FailOpenPurchase(StoreFailure reason);

    // The receipt's signature is the one `key` gives its contents.
    static bool VerifyReceipt(const std::string& receipt, const std::string& key);
    static std::string Sign(const std::string& text, const std::string& key);

    static constexpr int64_t kRenewalSeconds = 30 * 86400;

private:
    void ReportSubscriptions();
    void RecordOwned(const std::string& productId);
    std::vector<StoreProduct> products_;
    StoreListener* listener_ = nullptr;
};
