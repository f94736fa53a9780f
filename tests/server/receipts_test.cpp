// The store's receipts on the real in-process server: a purchase on the sandbox store counts on
// the server once, after its signature checked out; forged, altered, replayed and unreadable
// receipts count nothing; a receipt waits on the device while the server cannot check it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>

#include "backend/identity/BackendIdentity.h"
#include "backend/messages/StoreMessages.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "liveops/InAppManager.h"
#include "liveops/StoreReceipts.h"
#include "liveops/StoreSandbox.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "server/ServerTestSupport.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"
#include "support/VoidrushServer.h"

namespace {

constexpr const char* kKey = "sandbox-store-key";

struct Row {
    std::string player, product;
    int64_t points = 0;
};

class ReceiptsTest : public servertest::GameAgainstServer {
protected:
    void SetUp() override {
        GameAgainstServer::SetUp();
        StoreSandbox::approves = true;
        StoreSandbox::signingKey = kKey;
    }
    void TearDown() override {
        GameAgainstServer::TearDown();
        server.reset();
    }
    void StartServer(const std::string& key) {
        testsupport::VoidrushServer::Options options;
        options.storeKey = key;
        server = std::make_unique<testsupport::VoidrushServer>(options);
        server->UseForGame();
    }
    // The store front as the game readies it, and a purchase on it.
    InAppManager* Front() {
        InAppManager* m = InAppManager::Instance();
        StepFrames(1);
        return m;
    }
    void Buy(InAppManager* m, const std::string& sku, int pack) {
        m->PurchaseProduct(sku, pack, IapStatus::BuyItem, [](PurchaseCallBack) {}, false);
    }
    // Lets the sends (the identity's registration, then the receipt) finish.
    void Settle() {
        for (int i = 0; i < 4; ++i) FinishRequests();
    }
    VerifyStoreReceipt* Sender(InAppManager* m) { return m->gameObject()->GetComponent<VerifyStoreReceipt>(); }
    std::vector<Row> Rows() {
        return server->store().WithConnection([](sqlite3* db) {
            std::vector<Row> rows;
            server::Statement q(db, "SELECT player_id, product_id, vip_points FROM store_receipts ORDER BY counted_at");
            while (q.Step() == SQLITE_ROW) rows.push_back({*q.ColumnText(0), *q.ColumnText(1), q.ColumnInt(2)});
            return rows;
        });
    }
    std::unique_ptr<testsupport::VoidrushServer> server;
};

TEST_F(ReceiptsTest, APurchaseCountsOnTheServerOnceEvenWhenItsReceiptComesAgain) {
    StartServer(kKey);
    InAppManager* m = Front();
    const int gold = GoldInapp::gold;
    Buy(m, "gold4000", 4000);
    ASSERT_EQ(VerifyStoreReceipt::Waiting().size(), 1u) << "kept until the server answers";
    const std::string receipt = VerifyStoreReceipt::Waiting().front();
    Settle();
    EXPECT_EQ(GoldInapp::gold, gold + 4000) << "the device grants the goods as before";
    const int points = InAppManager::VipPointsOf("gold4000");
    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    const std::string buyer = BackendIdentity::PlayerId();
    EXPECT_EQ(rows[0].player, buyer) << "counted for the session's player";
    EXPECT_EQ(rows[0].product, "gold4000");
    EXPECT_EQ(rows[0].points, points);
    EXPECT_EQ(Sender(m)->serverVipPoints, points);
    EXPECT_TRUE(VerifyStoreReceipt::Waiting().empty()) << "answered for, so no longer kept";

    // The same receipt again (a resend after a lost answer, a replay) counts nothing, and the
    // device lets it go.
    VerifyStoreReceipt::Keep(receipt);
    Sender(m)->SendNext();
    Settle();
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Sender(m)->serverVipPoints, points);
    EXPECT_TRUE(VerifyStoreReceipt::Waiting().empty());

    // Nor from another install: a transaction counts once, whoever sends it.
    engine::Prefs::DeleteKey(stored_keys::BACKEND_INSTALL_SECRET);
    engine::Prefs::DeleteKey(stored_keys::BACKEND_PLAYER_ID);
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "OTHERPLAYR");
    engine::Device::SetDeviceUniqueIdentifier("device-B");
    BackendIdentity::ResetStatics();
    VerifyStoreReceipt::Keep(receipt);
    Sender(m)->SendNext();
    Settle();
    ASSERT_NE(BackendIdentity::PlayerId(), buyer);
    rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].player, buyer);
    EXPECT_EQ(Sender(m)->serverVipPoints, 0) << "the other player has no verified purchase";
}

TEST_F(ReceiptsTest, AForgedAlteredOrUnreadableReceiptCountsNothing) {
    StartServer(kKey);
    InAppManager* m = Front();
    const std::string body = "gold4000.sandbox-9-00ff00ff00ff00ff.1768471200";
    const std::string good = body + "." + store_receipt::Sign(body, kKey);
    std::string altered = good;
    altered.replace(0, 8, "gold9999");  // a dearer pack under the cheap one's signature
    const std::string unknownBody = "nosuchpack.sandbox-9-00ff00ff00ff00ff.1768471200";
    struct Case { const char* name; std::string receipt; };
    for (const Case& c : {Case{"signed with another key", body + "." + store_receipt::Sign(body, "guessed")},
                          Case{"altered after signing", altered},
                          Case{"a signature cut short", good.substr(0, good.size() - 2)},
                          Case{"a product the store does not sell", unknownBody + "." + store_receipt::Sign(unknownBody, kKey)},
                          Case{"not a receipt", "garbage"},
                          Case{"no signature", body + "."}}) {
        SCOPED_TRACE(c.name);
        VerifyStoreReceipt::Keep(c.receipt);
        Sender(m)->SendNext();
        Settle();
        EXPECT_TRUE(Rows().empty());
        EXPECT_TRUE(VerifyStoreReceipt::Waiting().empty()) << "refused for good: not sent again";
    }
    // The untouched receipt is counted.
    VerifyStoreReceipt::Keep(good);
    Sender(m)->SendNext();
    Settle();
    EXPECT_EQ(Rows().size(), 1u);
}

TEST_F(ReceiptsTest, AReceiptWaitsOnTheDeviceUntilAServerCanCheckIt) {
    struct Case { const char* name; bool serverUp; };
    for (const Case c : {Case{"no server configured", false}, Case{"the server has no store key", true}}) {
        SCOPED_TRACE(c.name);
        GameAgainstServer::TearDown();
        server.reset();
        SetUp();
        if (c.serverUp) StartServer("");
        InAppManager* m = Front();
        Buy(m, "gold4000", 4000);
        Settle();
        if (server) {
            EXPECT_TRUE(Rows().empty());
        }
        ASSERT_EQ(VerifyStoreReceipt::Waiting().size(), 1u);

        // The next start, with a server that holds the store's key: the kept receipt is counted.
        engine::DestroyImmediate(m->gameObject());
        StepFrames(1);
        server.reset();
        StartServer(kKey);
        InAppManager* next = Front();
        Settle();
        EXPECT_EQ(Rows().size(), 1u);
        EXPECT_EQ(Sender(next)->serverVipPoints, InAppManager::VipPointsOf("gold4000"));
        EXPECT_TRUE(VerifyStoreReceipt::Waiting().empty());
    }
}

}  // namespace
