// What a pack bought in the shop reports once it is granted: its attribution event with the
// price, product, currency and transaction; its value report on the server's sink; and, when
// the purchase moves the player's VIP level, that level's attribution event and "Vip" property.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "backend/messages/ReportMessages.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Device.h"
#include "engine/net/WebRequest.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/NetworkReachability.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/StoreSandbox.h"
#include "platform/analytics/AnalyticsUploader.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "engine/Prefs.h"
#include "scenes/GameRegistry.h"
#include "server/analytics/AnalyticsSink.h"
#include "server/store/Store.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "liveops/PurchaseReports.h"
#include "ShopFromHome.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

using VASKPlugins::PopupManager;

class PurchaseReports : public testsupport::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        server.UseForGame();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        NetworkReachability::SetReachable(true);
        StoreSandbox::approves = true;
        StoreSandbox::signingKey = "test-key";
    }
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        HomeScreenTest::TearDown();
    }

public:
    // What the shop's way in asks of the fixture.
    void OpenHomeScreen() { OpenHome(); }
    void Wait(float seconds) { StepSeconds(seconds); }

protected:
    // Buys a coins-tab pack through the shop opened from the home screen's top bar.
    void BuyFromTheShop(const std::string& card) {
        DialogInapp* shop = servicestest::OpenShopFromHome(*this);
        ASSERT_NE(shop, nullptr);
        ASSERT_TRUE(testsupport::Click(testsupport::FindUi<engine::Button>(shop->gameObject(), "Coins/" + card + "/BtnBuy")));
        StepSeconds(0.5f);
        for (int i = 0; i < 100 && engine::net::WebRequest::InFlight() > 0; ++i) StepFrames(1);
        analytics::AnalyticsUploader::Flush();
        StepFrames(5);
    }
    testsupport::VoidrushServer server;
};

TEST_F(PurchaseReports, APackReportsItsPriceAndTheVipLevelItReaches) {
    DecodeData::Set(GAMESTATE::VIP_POINT, 1);
    ItemManager::SetVip(1, 12);
    const int vipAfter = ItemManager::VipLevelForPoints(1 + InAppManager::VipPointsOf("gold4000"));
    ASSERT_NO_FATAL_FAILURE(BuyFromTheShop("Gold4000"));

    ASSERT_EQ(FBManager::attributionEvents["af_purchase"], 1);
    const auto& values = FBManager::attributionValues["af_purchase"];
    EXPECT_EQ(values.at("af_revenue"), "1.99");
    EXPECT_EQ(values.at("af_content_id"), "gold4000");
    EXPECT_EQ(values.at("af_currency"), "USD");
    EXPECT_EQ(values.at("af_quantity"), "1");
    EXPECT_FALSE(values.at("af_transaction_id").empty());

    const auto rows = server.store().Reports();
    const auto ltv = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
        return r.type == static_cast<int>(ARRequestType::USER_ACTIVITY);
    });
    ASSERT_NE(ltv, rows.end()) << "the value report reached the server";
    EXPECT_EQ(ltv->actType, static_cast<int>(ActivityType::IAP));
    ASSERT_TRUE(ltv->amount.has_value());
    EXPECT_NEAR(*ltv->amount, 1.99, 0.001);
    EXPECT_EQ(ltv->currency, "USD");

    ASSERT_GT(vipAfter, 1) << "the pack moves the player up";
    EXPECT_EQ(AnalysticManager::Instance()->UserProperty("Vip"), std::to_string(vipAfter));
    analytics::AnalyticsUploader::Flush();
    for (int i = 0; i < 100 && engine::net::WebRequest::InFlight() > 0; ++i) StepFrames(1);
    // Under the signed-in player the events came with.
    std::string player;
    for (const auto& e : server::analytics::Events(server.store())) {
        if (e.name == "InappGame" && e.player) player = *e.player;
    }
    const auto stored = server::analytics::UserProperty(server.store(), player, "Vip");
    ASSERT_TRUE(stored.has_value()) << "the property reached the server";
    EXPECT_EQ(*stored, std::to_string(vipAfter));
}

// The VIP levels with an attribution event of their own are 2, 3 and 4; any change of level
// sets the "Vip" property, and a level that stays sends neither.
TEST_F(PurchaseReports, EachVipLevelReachedSendsItsOwnEventOnce) {
    const struct {
        int before, after;
        const char* event;  // nullptr: none
        bool property;
    } cases[] = {{0, 2, "Vip_2", true}, {2, 3, "Vip_3", true}, {1, 4, "Vip_4", true}, {4, 5, nullptr, true},
                 {0, 1, nullptr, true}, {3, 3, nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        FBManager::ResetStatics();
        DecodeData::Set(GAMESTATE::VIP, c.after);
        AnalysticManager::Instance()->SetUserProperty("Vip", "unset");
        StorePurchase purchase{"gold4000", "t-" + std::to_string(c.after), "", ""};
        purchase_reports::Completed(purchase, c.before);
        for (const char* vip : {"Vip_2", "Vip_3", "Vip_4"}) {
            EXPECT_EQ(FBManager::attributionEvents.count(vip), c.event && std::string(vip) == c.event ? 1u : 0u) << vip;
        }
        EXPECT_EQ(AnalysticManager::Instance()->UserProperty("Vip"), c.property ? std::to_string(c.after) : "unset");
        EXPECT_EQ(FBManager::attributionEvents["af_purchase"], 1);
    }
}

TEST_F(PurchaseReports, APackThatLeavesTheVipLevelAsItWasSendsNoVipEvent) {
    // VIP 12 is the top: no purchase moves it.
    DecodeData::Set(GAMESTATE::VIP_POINT, 5000);
    ItemManager::SetVip(12, 12);
    ASSERT_NO_FATAL_FAILURE(BuyFromTheShop("Gold4000"));
    EXPECT_EQ(FBManager::attributionEvents["af_purchase"], 1);
    for (const char* vip : {"Vip_2", "Vip_3", "Vip_4"}) EXPECT_EQ(FBManager::attributionEvents.count(vip), 0u) << vip;
    EXPECT_EQ(AnalysticManager::Instance()->UserProperty("Vip"), "");
}

// A pack paid for while the game stopped before the store answered is completed at the next
// start, and reported then as any purchase is: once, with its own transaction, whether or not
// the store gave back what it was for.
TEST_F(PurchaseReports, APackCompletedAtTheNextStartReportsOnce) {
    const struct {
        const char* name;
        bool keepsItsNote;
    } cases[] = {{"what it grants kept with it", true}, {"what it grants lost", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FBManager::ResetStatics();
        StoreSandbox::holdPurchases = true;
        ASSERT_NO_FATAL_FAILURE(BuyFromTheShop("Gold4000"));
        const std::optional<StorePurchase> open = InAppManager::Store().OpenPurchase();
        ASSERT_TRUE(open);
        EXPECT_EQ(FBManager::attributionEvents.count("af_purchase"), 0u) << "nothing completed yet";
        const size_t reportsBefore = server.store().Reports().size();
        if (!c.keepsItsNote) {
            engine::Prefs::SetString(stored_keys::STORE_PENDING_PURCHASE,
                                     open->productId + "|" + open->transactionId + "|" + open->receipt + "|");
        }
        // The game stops; at its next start the store hands the purchase over.
        engine::DestroyImmediate(InAppManager::Instance()->gameObject());
        StepFrames(1);
        StoreSandbox::holdPurchases = false;
        InAppManager::Instance();
        StepSeconds(0.5f);
        for (int i = 0; i < 100 && engine::net::WebRequest::InFlight() > 0; ++i) StepFrames(1);
        analytics::AnalyticsUploader::Flush();
        StepFrames(5);
        EXPECT_FALSE(InAppManager::Store().OpenPurchase());
        EXPECT_EQ(FBManager::attributionEvents["af_purchase"], 1);
        EXPECT_EQ(FBManager::attributionValues["af_purchase"]["af_transaction_id"], open->transactionId);
        EXPECT_EQ(FBManager::attributionValues["af_purchase"]["af_content_id"], "gold4000");
        const auto rows = server.store().Reports();
        const auto ltv = std::count_if(rows.begin() + static_cast<std::ptrdiff_t>(reportsBefore), rows.end(),
                                       [](const auto& r) { return r.type == static_cast<int>(ARRequestType::USER_ACTIVITY); });
        EXPECT_EQ(ltv, 1) << "its value report reached the server";
        // A third start completes nothing and reports nothing more.
        engine::DestroyImmediate(InAppManager::Instance()->gameObject());
        StepFrames(1);
        InAppManager::Instance();
        StepSeconds(0.5f);
        EXPECT_EQ(FBManager::attributionEvents["af_purchase"], 1);
        if (auto* shop = DialogInapp::Current()) shop->Hide();
        StepSeconds(0.5f);
    }
}

}  // namespace
