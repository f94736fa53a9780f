#include "liveops/InAppManager.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/VipController.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "backend/RandomIds.h"
#include "backend/messages/StoreCatalogue.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/HomeController.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/StoreReceipts.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "liveops/PurchaseReports.h"

using engine::Log;
using engine::Prefs;

const std::array<int, InAppManager::kCatalogueSlots> InAppManager::valueVip = store_catalogue::kVipPoints;

namespace {

// A product without a list price is priced by its VIP points (a point per dollar spent).
float PriceOfPoints(int points) { return std::max(0.99f, static_cast<float>(points) - 0.01f); }

}  // namespace

const std::vector<std::string>& InAppManager::skuListAndroid() { return store_catalogue::SkuList(); }

std::vector<StoreProduct> InAppManager::Catalogue() {
    std::vector<StoreProduct> products;
    const auto& ids = skuListAndroid();
    for (size_t k = 0; k < ids.size(); ++k) {
        const float price = store_catalogue::ListPriceOf(ids[k]).value_or(PriceOfPoints(valueVip[k]));
        products.push_back({ids[k], false, price, "USD"});
    }
    // The client subscriptions, bought once from the subscription offer.
    products.push_back({SubClientGold, false, 4.99f, "USD"});
    products.push_back({SubClientCrystal, false, 9.99f, "USD"});
    products.push_back({SubClientLegendary, false, 29.99f, "USD"});
    products.push_back({SubGold, true, 4.99f, "USD"});
    products.push_back({SubCrystal, true, 9.99f, "USD"});
    products.push_back({SubLengendary, true, 29.99f, "USD"});
    return products;
}

StoreSandbox& InAppManager::Store() {
    static StoreSandbox store;
    return store;
}

void InAppManager::ResetStatics() {
    StoreSandbox::ResetStatics();
    Store() = StoreSandbox{};
}

bool InAppManager::IsInitialized() { return Store().IsInitialized(); }

void InAppManager::ReadyStore() {
    engine::DontDestroyOnLoad(gameObject());
    // The notice a store-renewed subscription's daily award shows travels with the store front,
    // so it exists in every scene the store can become ready in.
    if (!UIRewardSub::Instance()) UIRewardSub::Create(*gameObject());
    if (!gameObject()->GetComponent<VerifyStoreReceipt>()) gameObject()->AddComponent<VerifyStoreReceipt>();
    if (!Store().IsInitialized()) Store().Initialize(Catalogue(), this);
    SendReceipts();
}

void InAppManager::SendReceipts() {
    if (auto* sender = gameObject()->GetComponent<VerifyStoreReceipt>()) sender->SendNext();
}

void InAppManager::OnDestroy() {
    if (Store().Listener() == this) Store() = StoreSandbox{};
}

void InAppManager::OnInitialized() { Log::Info("the store is ready"); }

void InAppManager::OnSubscriptionOwned(const std::string& productId, const StoreSubscriptionInfo& info) {
    HandleSubscriptions::ReceiveSubscriptionProduct(info, productId, false);
}

std::optional<std::string> InAppManager::GetPrice(const std::string& sku) {
    const StoreProduct* p = IsInitialized() ? Store().Find(sku) : nullptr;
    if (!p) return std::nullopt;
    return p->PriceText();
}

float InAppManager::GetPriceValue(const std::string& sku) {
    const StoreProduct* p = IsInitialized() ? Store().Find(sku) : nullptr;
    return p ? p->price : 0.0f;
}

std::string InAppManager::GetDescription(const std::string& sku) {
    const StoreProduct* p = IsInitialized() ? Store().Find(sku) : nullptr;
    return p ? p->id : "UnKnow";
}

std::string InAppManager::GetCurrencyCode(const std::string& sku) {
    const StoreProduct* p = IsInitialized() ? Store().Find(sku) : nullptr;
    return p ? p->currency : "USD";
}

namespace {

bool Plain(const std::string& text) {
    for (char ch : text) {
        const bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-';
        if (!ok) return false;
    }
    return true;
}

std::optional<int> Whole(const std::string& text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    size_t at = text[0] == '-' ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    // One way to write each number: no leading zeros, no "-0".
    if (text[at] == '0' && (text.size() > at + 1 || at == 1)) return std::nullopt;
    for (size_t k = at; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    }
    return std::stoi(text);
}

constexpr const char* kContextVersion = "p1";

// Tells this run's asks from an earlier run's: a purchase left open then has no answer waiting.
std::string RunId() { return random_ids::Hex(6); }

}  // namespace

// "p1,status,pack,sale,level,answered,ticket,card"
std::optional<std::string> PurchaseContext::Encode() const {
    if (!Plain(card) || !Plain(ticket)) return std::nullopt;
    return std::string(kContextVersion) + "," + std::to_string(static_cast<int>(status)) + "," + std::to_string(pack) + "," +
           (sale ? "1" : "0") + "," + std::to_string(level) + "," + (answered ? "1" : "0") + "," + ticket + "," + card;
}

std::optional<PurchaseContext> PurchaseContext::Decode(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(',', start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (parts.size() != 8 || parts[0] != kContextVersion) return std::nullopt;
    const auto status = Whole(parts[1]);
    const auto pack = Whole(parts[2]);
    const auto level = Whole(parts[4]);
    if (!status || *status < 0 || *status > static_cast<int>(IapStatus::PVPSale) || !pack || !level) return std::nullopt;
    if ((parts[3] != "0" && parts[3] != "1") || (parts[5] != "0" && parts[5] != "1")) return std::nullopt;
    if (!Plain(parts[6]) || !Plain(parts[7])) return std::nullopt;
    PurchaseContext c;
    c.status = static_cast<IapStatus>(*status);
    c.pack = *pack;
    c.sale = parts[3] == "1";
    c.level = *level;
    c.answered = parts[5] == "1";
    c.ticket = parts[6];
    c.card = parts[7];
    return c;
}

bool InAppManager::PurchaseOpen() const { return !asking_.empty() || (IsInitialized() && Store().OpenPurchase()); }

bool InAppManager::PurchaseProduct(const std::string& sku, int mCoin, IapStatus miapStatus,
                                   std::function<void(PurchaseCallBack)> callback, bool isSale) {
    PurchaseContext context;
    context.status = miapStatus;
    context.pack = mCoin;
    context.sale = isSale;
    return PurchaseProduct(sku, std::move(context), std::move(callback));
}

bool InAppManager::PurchaseProduct(const std::string& sku, PurchaseContext context,
                                   std::function<void(PurchaseCallBack)> callback) {
    if (PurchaseOpen()) {
        // The first purchase keeps its context and its answer; this one starts nothing.
        Log::Info("a purchase is still going through; '" + sku + "' is not started");
        if (auto* d = DialogConfirm::Instance()) d->Show(screenkit::Localize(kStillGoingThrough));
        return false;
    }
    coin = context.pack;
    iapStatus = context.status;
    packSale = context.sale;
    inAppCallback = callback;
    lastSku = sku;
    if (!IsInitialized()) {
        Log::Warning("BuyProductID FAIL. Not initialized.");
        // Nobody answers a purchase the store never saw; the screen's waiting ends on its own.
        return false;
    }
    if (run_.empty()) run_ = RunId();
    context.ticket = run_ + "-" + std::to_string(++tickets_);
    context.answered = static_cast<bool>(callback);
    const std::optional<std::string> payload = context.Encode();
    if (!payload) {
        Log::Error("a purchase of '" + sku + "' names a card the store cannot keep: it is not started");
        return false;
    }
    if (callback) callbacks_[context.ticket] = std::move(callback);
    asking_ = context.ticket;
    Log::Info("Purchasing product asychronously: '" + sku + "'");
    Store().InitiatePurchase(sku, *payload);
    return true;
}

void InAppManager::OnPurchaseFailed(const std::string& productId, StoreFailure reason) {
    const std::string ticket = std::exchange(asking_, {});
    auto found = callbacks_.find(ticket);
    std::function<void(PurchaseCallBack)> cb;
    if (found != callbacks_.end()) {
        cb = std::move(found->second);
        callbacks_.erase(found);
    }
    if (reason == StoreFailure::ExistingPurchasePending) {
        // The store holds a purchase this run did not start: this ask took nothing and waits
        // for nothing.
        Log::Warning("OnPurchaseFailed: '" + productId + "' waits behind a purchase still going through");
        if (auto* d = DialogConfirm::Instance()) d->Show(screenkit::Localize(kStillGoingThrough));
        return;
    }
    lastFailure = ToString(reason);
    Log::Warning("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + lastFailure);
    if (!cb) return;
    PurchaseCallBack r;
    r.cancel = reason == StoreFailure::UserCancelled;
    cb(r);
}

bool InAppManager::AlreadyGranted(const std::string& transactionId) {
    const std::string list = Prefs::GetString(stored_keys::STORE_GRANTED_TRANSACTIONS);
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (list.compare(start, end - start, transactionId) == 0) return true;
        start = end + 1;
    }
    return false;
}

void InAppManager::MarkGranted(const std::string& transactionId) {
    // The recent ids are enough: the store delivers again only its one open purchase.
    constexpr size_t kKeep = 64;
    std::vector<std::string> ids;
    const std::string list = Prefs::GetString(stored_keys::STORE_GRANTED_TRANSACTIONS);
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) ids.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    ids.push_back(transactionId);
    if (ids.size() > kKeep) ids.erase(ids.begin(), ids.end() - kKeep);
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : ",") + id;
    Prefs::SetString(stored_keys::STORE_GRANTED_TRANSACTIONS, out);
}

int InAppManager::VipPointsOf(const std::string& productId) { return store_catalogue::VipPointsOf(productId); }

bool InAppManager::ProcessPurchase(const StorePurchase& purchase) {
    const std::string& id = purchase.productId;
    const std::optional<PurchaseContext> context = PurchaseContext::Decode(purchase.payload);
    // The answer goes to the ask this purchase came from, when it is of this run.
    std::function<void(PurchaseCallBack)> cb;
    if (context) {
        if (context->ticket == asking_) asking_.clear();
        if (auto found = callbacks_.find(context->ticket); found != callbacks_.end()) {
            cb = std::move(found->second);
            callbacks_.erase(found);
        }
    }
    if (AlreadyGranted(purchase.transactionId)) {
        Log::Info("purchase " + purchase.transactionId + " was granted before; completing it again only");
        return true;
    }
    lastFailure.clear();
    const int vipBefore = DecodeData::Get(GAMESTATE::VIP, 0);
    if (DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) == 0) DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
    AnalysticManager::Instance()->LogEvent("InappGame", {{"SKU", id}});
    DailyQuestManager::UpdateData(1, TypeDailyQuest::PVP, 27);
    if (context) {
        granting = *context;
        coin = context->pack;
        iapStatus = context->status;
        packSale = context->sale;
        AddItem(coin);
    } else {
        // Without the note the purchase was asked with, nothing says which screen's pack it is:
        // rather than grant another pack's goods it grants none here (the server still counts
        // its receipt).
        Log::Error("purchase " + purchase.transactionId + " of '" + id + "' came without what it is for; no goods granted");
    }
    // Granted from here on: a second delivery of this transaction only completes it.
    MarkGranted(purchase.transactionId);
    // What the server keeps of the purchase counts once it has checked the receipt.
    VerifyStoreReceipt::Keep(purchase.receipt);
    SendReceipts();
    if (!context || !context->answered) {
        // Paid all the same: its attribution and value are reported as every purchase's are.
        purchase_reports::Completed(purchase, vipBefore);
        return true;
    }

    const int times = Prefs::GetInt(stored_keys::TIMES_PURCHASE, 0);
    if (vipBefore != 0 && times != 0) {
        Prefs::SetInt(stored_keys::TIMES_PURCHASE, times + 1);
        AnalysticManager::Instance()->LogEvent("InappGameTimes", {{"Times", std::to_string(times + 1)}});
    } else if (vipBefore == 0) {
        Prefs::SetInt(stored_keys::TIMES_PURCHASE, 1);
        AnalysticManager::Instance()->LogEvent("InappGameTimes", {{"Times", "1"}});
        AnalysticManager::Instance()->LogEvent("FirstIAP", {{"SKU", id}});
        if (HomeController::dayReturn <= 1 && Prefs::GetInt(stored_keys::PASS3_DAYS, 0) == 0)
            AnalysticManager::Instance()->LogEvent("Day1InAppGame", {{"SKU", id}});
    }

    int earned = 0;
    if (isClickRestore) {
        isClickRestore = false;
    } else {
        earned = VipPointsOf(id);
        const int points = DecodeData::Add(GAMESTATE::VIP_POINT, earned, 0);
        ItemManager::SetVip(ItemManager::VipLevelForPoints(points), 12);
        const int vipNow = DecodeData::Get(GAMESTATE::VIP, 0);
        if (vipNow != vipBefore) AnalysticManager::Instance()->LogEvent("VIP-" + std::to_string(vipNow), {{"", "1"}});
    }

    PurchaseCallBack r{true, false, earned};
    if (cb) {
        ClosePopupAndShowVip(earned);
        cb(r);
    } else {
        // Completed in a later run (or after its screen went): no offer of its own is open.
        ShowVip(earned);
    }
    purchase_reports::Completed(purchase, vipBefore);
    AnalysticManager::Instance()->LogEvent("Inapp", {{id, "1"}});
    return true;
}

void InAppManager::ShowVip(int points) {
    if (DialogGetVipPoint* popup = DialogGetVipPoint::Instance()) popup->Show(points);
    else Log::Warning("VIP points earned: " + std::to_string(points) + " (no VIP-point popup in this scene)");
}

void InAppManager::ClosePopupAndShowVip(int points) {
    // The offer popup that sold the purchase closes, then the VIP-point popup tells what the
    // purchase earned.
    auto showVip = [points] { ShowVip(points); };
    if (ItemManager::isStarterPackShow) {
        if (auto* p = UIRecommendStartpack::Current()) p->Hide(showVip);
        ItemManager::isStarterPackShow = false;
    } else if (ItemManager::isPVPInappShow) {
        // The PvP offer closes itself when its purchase answers.
        ItemManager::isPVPInappShow = false;
        showVip();
    } else if (ItemManager::isSaleInappShow) {
        if (auto* p = DialogSaleItem::Current()) p->Hide(showVip);
        ItemManager::isSaleInappShow = false;
    } else if (ItemManager::isSubcriptionShow) {
        // The subscription screen stays and shows its own state.
    } else if (ItemManager::isBestSaleShow) {
        if (auto* p = UIBestSale::Current()) p->Hide(showVip);
        ItemManager::isBestSaleShow = false;
    } else {
        showVip();
    }
}

void InAppManager::RestorePurchases() {
    isClickRestore = true;
    Log::Info("RestorePurchases Click ...");
    if (!IsInitialized()) {
        Log::Warning("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // The sandbox keeps no earlier non-consumable purchases to hand back: as on every store but
    // Apple's, the player is told the restore is not supported.
    if (auto* d = DialogConfirm::Instance()) d->Show(screenkit::Localize(std::string_view("txt_restore_purchase_failded")));
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = sandbox");
}
