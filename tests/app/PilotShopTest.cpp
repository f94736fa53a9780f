// The executable's pilot buys from the shop on the approving sandbox store, against the real
// in-process server: the goods reach the stored profile and the server counts the purchase once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "GameLoop.h"
#include "RunHelpers.h"
#include "engine/SceneManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"
#include "support/VoidrushServer.h"

namespace {

TEST(PilotShop, BuysAGoldPackFromTheShopAndTheServerCountsItOnce) {
    testsupport::VoidrushServer::Options serverOptions;
    serverOptions.storeKey = "pilot-store-key";
    testsupport::VoidrushServer server(serverOptions);
    RunOptions o;
    o.prefsPath = TempProfile("pilot_shop");
    o.seed = 5;
    o.seedGiven = true;
    o.seconds = 1500;
    o.server = server.url();
    o.storeSigningKey = "pilot-store-key";
    o.pilotOptions.quiet = true;
    o.pilotOptions.buy = "gold4000";
    int goldAtHome = -1;
    int goldAfter = -1;
    o.beforeStep = [&] {
        if (engine::SceneManager::GetActiveScene().name != "Home") return;
        const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
        if (goldAtHome < 0) goldAtHome = gold;
        goldAfter = gold;
    };
    EXPECT_EQ(RunGame(o), 0);
    EXPECT_GE(goldAfter - goldAtHome, 4000) << "the pack's gold reached the profile";
    const int64_t rows = server.store().WithConnection([](sqlite3* db) {
        server::Statement q(db, "SELECT count(*) FROM store_receipts WHERE product_id = 'gold4000'");
        return q.Step() == SQLITE_ROW ? q.ColumnInt(0) : -1;
    });
    EXPECT_EQ(rows, 1);
}

}  // namespace
