#include "liveops/InAppManager.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/VipController.h"

#include <cmath>

#include "backend/messages/StoreCatalogue.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "framework/dialogs/DialogConfirm.h"
#include "hangar/HomeController.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/StoreReceipts.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/PurchaseReports.h"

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

void InAppManager::PurchaseProduct(const std::string& sku, int mCoin, IapStatus miapStatus,
                                   std::function<void(PurchaseCallBack)> callback, bool isSale) {
    coin = mCoin;
    iapStatus = miapStatus;
    packSale = isSale;
    inAppCallback = std::move(callback);
    lastSku = sku;
    if (!IsInitialized()) {
        Log::Warning("BuyProductID FAIL. Not initialized.");
        // Nobody answers a purchase the store never saw; the screen's waiting ends on its own.
        return;
    }
    Log::Info("Purchasing product asychronously: '" + sku + "'");
    Store().InitiatePurchase(sku);
}

void InAppManager::OnPurchaseFailed(const std::string& productId, StoreFailure reason) {
    lastFailure = ToString(reason);
    Log::Warning("OnPurchaseFailed: FAIL. Product: '" + productId + "', PurchaseFailureReason: " + lastFailure);
    if (!inAppCallback) return;
    PurchaseCallBack r;
    r.cancel = reason == StoreFailure::UserCancelled;
    // The caller may start another purchase from its answer.
    auto cb = inAppCallback;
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
    if (AlreadyGranted(purchase.transactionId)) {
        Log::Info("purchase " + purchase.transactionId + " was granted before; completing it again only");
        return true;
    }
    lastFailure.clear();
    if (DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) == 0) DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
    AnalysticManager::Instance()->LogEvent("InappGame", {{"SKU", id}});
    DailyQuestManager::UpdateData(1, TypeDailyQuest::PVP, 27);
    AddItem(coin);
    // Granted from here on: a second delivery of this transaction only completes it.
    MarkGranted(purchase.transactionId);
    // What the server keeps of the purchase counts once it has checked the receipt.
    VerifyStoreReceipt::Keep(purchase.receipt);
    SendReceipts();
    if (!inAppCallback) return true;

    const int vipBefore = DecodeData::Get(GAMESTATE::VIP, 0);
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
    ClosePopupAndShowVip(earned);
    auto cb = inAppCallback;
    cb(r);
    purchase_reports::Completed(purchase, vipBefore);
    AnalysticManager::Instance()->LogEvent("Inapp", {{id, "1"}});
    return true;
}

void InAppManager::ClosePopupAndShowVip(int points) {
    // The offer popup that sold the purchase closes, then the VIP-point popup tells what the
    // purchase earned.
    auto showVip = [points] {
        if (DialogGetVipPoint* popup = DialogGetVipPoint::Instance()) popup->Show(points);
        else Log::Warning("VIP points earned: " + std::to_string(points) + " (no VIP-point popup in this scene)");
    };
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
    if (auto* d = DialogConfirm::Instance()) d->Show("txt_restore_purchase_failded");
    Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = sandbox");
}
