/*
 * Plays the part of a store inside the process, with its state kept in two Prefs strings: one slot
 * for the open purchase and one list of owned subscriptions. InitiatePurchase checks the request,
 * signs a receipt and fills the slot; DeliverOpenPurchase offers it to the listener and empties
 * the slot once the listener answers true. Initialize must come first, since without a listener no
 * purchase starts and none is delivered. It also renews and reports subscriptions before it
 * delivers what an earlier run left in the slot.
 */
#include "liveops/StoreSandbox.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/RandomIds.h"
#include "backend/messages/StoreMessages.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "framework/StoredKeys.h"

using engine::Log;
using engine::Prefs;

std::string StoreProduct::PriceText() const {
    char buf[32];
    // A price of 4.99 reads "$4.99" in USD, and in another currency it is followed by the code, as
    // in "4.99 EUR".
    std::snprintf(buf, sizeof buf, "%s%.2f", currency == "USD" ? "$" : "", static_cast<double>(price));
    return currency == "USD" ? std::string(buf) : std::string(buf) + " " + currency;
}

const char* ToString(StoreFailure reason) {
    switch (reason) {
        case StoreFailure::NotAvailable: return "not available";
        case StoreFailure::UserCancelled: return "user cancelled";
        case StoreFailure::PaymentDeclined: return "payment declined";
        case StoreFailure::ExistingPurchasePending: return "existing purchase pending";
        case StoreFailure::ProductUnavailable: return "product unavailable";
    }
    return "unknown";
}

// The settings are static and so outlive any one StoreSandbox; this puts them back to their
// starting values, in which no purchase is approved.
void StoreSandbox::ResetStatics() {
    approves = false;
    holdPurchases = false;
    signingKey.clear();
    declineWith = StoreFailure::NotAvailable;
}

namespace {

// The open purchase is stored as "productId|transactionId|receipt|payload" (an earlier form has no
// payload); product ids, receipts and payloads hold no '|'.
std::optional<StorePurchase> ReadOpen() {
    const std::string text = Prefs::GetString(stored_keys::STORE_PENDING_PURCHASE);
    if (text.empty()) return std::nullopt;
    const size_t a = text.find('|');
    // Without a first bar, b takes over npos from a, so the single test below catches both a
    // missing first bar and a missing second one.
    const size_t b = a == std::string::npos ? a : text.find('|', a + 1);
    if (b == std::string::npos) {
        Log::Warning("the store's open purchase is unreadable and is dropped: " + text);
        Prefs::DeleteKey(stored_keys::STORE_PENDING_PURCHASE);
        return std::nullopt;
    }
    const size_t c = text.find('|', b + 1);
    // In "p|t|r|note" the receipt ends at the third bar. In the form without a payload c is npos,
    // and passing it on as the length takes the rest of the text.
    StorePurchase p{text.substr(0, a), text.substr(a + 1, b - a - 1), text.substr(b + 1, c == std::string::npos ? c : c - b - 1), {}};
    if (c != std::string::npos) p.payload = text.substr(c + 1);
    return p;
}

// There is one slot, and writing replaces what it holds, so callers must make sure it is empty
// first.
void WriteOpen(const StorePurchase& p) {
    Prefs::SetString(stored_keys::STORE_PENDING_PURCHASE, p.productId + "|" + p.transactionId + "|" + p.receipt + "|" + p.payload);
}

}  // namespace

std::string StoreSandbox::Sign(const std::string& text, const std::string& key) { return store_receipt::Sign(text, key); }

bool StoreSandbox::VerifyReceipt(const std::string& receipt, const std::string& key) {
    return store_receipt::Verify(receipt, key);
}

namespace {

// A transaction id no other install's store gives: the server counts each transaction once,
// whoever sends it.
std::string NewTransactionId(int seq) { return "sandbox-" + std::to_string(seq) + "-" + random_ids::Hex(8); }

}  // namespace

void StoreSandbox::Initialize(std::vector<StoreProduct> products, StoreListener* listener) {
    products_ = std::move(products);
    // Set before the callbacks, so a listener that asks IsInitialized or starts a purchase from
    // OnInitialized finds the store ready.
    listener_ = listener;
    if (!listener_) return;
    listener_->OnInitialized();
    ReportSubscriptions();
    if (OpenPurchase()) {
        Log::Info("the store delivers a purchase left open by an earlier run");
        DeliverOpenPurchase();
    }
}

const StoreProduct* StoreSandbox::Find(const std::string& id) const {
    for (const StoreProduct& p : products_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

std::optional<StorePurchase> StoreSandbox::OpenPurchase() const { return ReadOpen(); }

void StoreSandbox::InitiatePurchase(const std::string& productId, const std::string& payload) {
    if (!listener_) return;
    if (payload.find('|') != std::string::npos) {
        Log::Error("the store takes no purchase whose note holds a '|'");
        listener_->OnPurchaseFailed(productId, StoreFailure::ProductUnavailable);
        return;
    }
    if (!Find(productId)) {
        listener_->OnPurchaseFailed(productId, StoreFailure::ProductUnavailable);
        return;
    }
    // Starting another purchase would overwrite the slot and lose one that has been approved but
    // not yet completed.
    if (ReadOpen()) {
        listener_->OnPurchaseFailed(productId, StoreFailure::ExistingPurchasePending);
        return;
    }
    if (!approves || signingKey.empty()) {
        if (approves) Log::Warning("the store has no signing key set, so it sells nothing");
        // declineWith applies only when approval is off; a store that approves but has no key
        // answers NotAvailable.
        listener_->OnPurchaseFailed(productId, approves ? StoreFailure::NotAvailable : declineWith);
        return;
    }
    const int seq = Prefs::AddInt(stored_keys::STORE_TRANSACTION_SEQ, 1);
    StorePurchase p;
    p.productId = productId;
    p.transactionId = NewTransactionId(seq);
    // The signature covers product, transaction and time in whole seconds, so a change to any of
    // them makes VerifyReceipt fail.
    const std::string body = productId + "." + p.transactionId + "." + std::to_string(engine::Clock::UtcNowTicks() / engine::Clock::TicksPerSecond);
    p.receipt = body + "." + Sign(body, signingKey);
    p.payload = payload;
    // Stored before delivery, so if the run ends before the listener completes it, Initialize
    // finds the purchase and delivers it again.
    WriteOpen(p);
    if (!holdPurchases) DeliverOpenPurchase();
}

void StoreSandbox::DeliverOpenPurchase() {
    const std::optional<StorePurchase> p = ReadOpen();
    if (!p || !listener_) return;
    // An answer of false leaves the slot filled, and with it the refusal of new purchases, until a
    // later delivery is completed or FailOpenPurchase is called.
    if (listener_->ProcessPurchase(*p)) {
        const StoreProduct* product = Find(p->productId);
        if (product && product->subscription) RecordOwned(p->productId);
        // Closed only if it is still the one delivered (the listener may have started another).
        const std::optional<StorePurchase> now = ReadOpen();
        if (now && now->transactionId == p->transactionId) Prefs::DeleteKey(stored_keys::STORE_PENDING_PURCHASE);
    }
}

void StoreSandbox::FailOpenPurchase(StoreFailure reason) {
    const std::optional<StorePurchase> p = ReadOpen();
    if (!p) return;
    // The slot is emptied before the callback, so the listener may start a new purchase from
    // inside it without being told that one is pending.
    Prefs::DeleteKey(stored_keys::STORE_PENDING_PURCHASE);
    if (listener_) listener_->OnPurchaseFailed(p->productId, reason);
}

// Owned store-renewed subscriptions: "id|periodStartSeconds|expirySeconds;..." in the profile.
namespace {

// One subscription with the bounds of its current period, in seconds. ReadOwned and WriteOwned
// turn the list into text and back.
struct Owned {
    std::string id;
    int64_t start = 0, expiry = 0;
};

std::vector<Owned> ReadOwned() {
    std::vector<Owned> out;
    const std::string text = Prefs::GetString(stored_keys::STORE_OWNED_SUBSCRIPTIONS);
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(';', pos);
        if (end == std::string::npos) end = text.size();
        const std::string entry = text.substr(pos, end - pos);
        // Moved on before the entry is checked, so the continue for an unreadable one cannot read
        // it again forever.
        pos = end + 1;
        // Searching from both ends finds the two bars of "id|100|200"; if both searches meet at
        // the same bar, one number is missing.
        const size_t a = entry.find('|'), b = entry.rfind('|');
        if (a == std::string::npos || a == b) {
            Log::Error("StoreSandbox: an owned subscription entry is unreadable and is dropped: " + entry);
            continue;
        }
        try {
            // std::stoll throws on text that is no number and on one out of range. The catch drops
            // that entry alone and the others are still read.
            out.push_back({entry.substr(0, a), std::stoll(entry.substr(a + 1, b - a - 1)), std::stoll(entry.substr(b + 1))});
        } catch (const std::exception&) {
            Log::Error("StoreSandbox: an owned subscription entry is unreadable and is dropped: " + entry);
        }
    }
    return out;
}

void WriteOwned(const std::vector<Owned>& owned) {
    std::string text;
    for (const Owned& o : owned) {
        text += (text.empty() ? "" : ";") + o.id + "|" + std::to_string(o.start) + "|" + std::to_string(o.expiry);
    }
    Prefs::SetString(stored_keys::STORE_OWNED_SUBSCRIPTIONS, text);
}

int64_t NowSeconds() { return HandleSubscriptions::UtcNow().ticks / engine::Clock::TicksPerSecond; }
DateTime FromSeconds(int64_t s) { return DateTime{s * engine::Clock::TicksPerSecond, DateTimeKind::Utc}; }

}  // namespace

void StoreSandbox::RecordOwned(const std::string& productId) {
    std::vector<Owned> owned = ReadOwned();
    // Keeps one entry per product. Buying again starts a full period from now and does not add
    // what was left of the old one.
    std::erase_if(owned, [&](const Owned& o) { return o.id == productId; });
    const int64_t now = NowSeconds();
    owned.push_back({productId, now, now + kRenewalSeconds});
    WriteOwned(owned);
}

void StoreSandbox::ReportSubscriptions() {
    std::vector<Owned> owned = ReadOwned();
    if (owned.empty()) return;
    const int64_t now = NowSeconds();
    // Example in days: with an expiry on day 30 and now on day 95, the loop moves the expiry to
    // 60, 90 and then 120, and the period starts on day 90. A period that ends exactly now is
    // renewed too.
    for (Owned& o : owned) {
        // A renewal is a charge: the store renews only while it approves purchases.
        while (approves && !signingKey.empty() && o.expiry <= now) {
            o.start = o.expiry;
            o.expiry += kRenewalSeconds;
        }
    }
    // Saved before the listener hears of it, so renewals are not worked out again next time.
    // Entries that ReadOwned could not read disappear from the profile here.
    WriteOwned(owned);
    for (const Owned& o : owned) {
        StoreSubscriptionInfo info;
        // Uses the same bound and the same now as the renewal loop, so a subscription just renewed
        // is never reported as expired.
        info.isExpired = o.expiry <= now ? StoreSubscriptionInfo::Expired::True : StoreSubscriptionInfo::Expired::False;
        info.purchaseDate = FromSeconds(o.start);
        info.expireDate = FromSeconds(o.expiry);
        listener_->OnSubscriptionOwned(o.id, info);
    }
}
