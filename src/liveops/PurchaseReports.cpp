/*
 * Turns a granted purchase into its reports. The VIP level is read back from DecodeData and
 * compared with the caller's earlier reading, so the purchase's points must be in by then or no
 * change is seen. Price and currency come from the store's product list, looked up by product id.
 */
#include "liveops/PurchaseReports.h"

#include <cstdio>
#include <map>
#include <string>

#include "liveops/InAppManager.h"
#include "liveops/StoreSandbox.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "services/VASKAnalyticManager.h"

namespace purchase_reports {

namespace {

// Always two decimals: 0 gives "0.00" and 4.99 gives "4.99", though a float holds it only
// approximately. snprintf cuts longer text to fit the buffer.
std::string Decimal(float price) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(price));
    return text;
}

}  // namespace

void Completed(const StorePurchase& purchase, int vipBefore) {
    const int vipNow = DecodeData::Get(GAMESTATE::VIP, 0);
    if (vipNow != vipBefore) {
        // A change to a level outside 2 to 4 still refreshes the user property below.
        if (vipNow >= 2 && vipNow <= 4) FBManager::AppsFlyerTrackEvent("Vip_" + std::to_string(vipNow));
        AnalysticManager::Instance()->SetVIPProperties();
    }
    const StoreProduct* product = InAppManager::Store().Find(purchase.productId);
    const float price = product ? product->price : 0.0f;
    const std::string currency = product ? product->currency : "";
    FBManager::AppsFlyerTrackEvent("af_purchase", {{"af_revenue", Decimal(price)},
                                                   {"af_content_id", purchase.productId},
                                                   {"af_currency", currency},
                                                   {"af_quantity", "1"},
                                                   {"af_transaction_id", purchase.transactionId}});
    if (product) VASKAnalyticManager::Instance()->LTVReport(ActivityType::IAP, std::nullopt, price, currency);
}

}  // namespace purchase_reports
