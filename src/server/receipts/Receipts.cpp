/*
 * Answers a request that presents a store receipt, and counts the purchase the first time its
 * transaction is seen. RegisterReceiptHandlers binds the store key into the handler; Verify runs
 * every check on the receipt before it touches the store, then inserts a row and reads the
 * player's total under one hold of the store. The rows of store_receipts are the only state: a row
 * that is already there is what marks a transaction as counted.
 */
#include "server/receipts/Receipts.h"

#include <cstdio>
#include <optional>
#include <string>

#include "backend/messages/StoreCatalogue.h"
#include "backend/messages/StoreMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::receipts {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using backend::RequestContext;

constexpr int32_t kStatusStoreFailed = 500;

// The total is summed from the rows on each call, so there is no separate counter to keep in step.
// A sum over no rows is NULL in SQL, which coalesce turns into 0 for a player without receipts.
int32_t TotalOf(db::Connection& db, const std::string& player) {
    db::Statement sum(db, "SELECT coalesce(sum(vip_points), 0) FROM store_receipts WHERE player_id = ?1");
    sum.Text(1, player);
    return sum.Step() == db::kRow ? static_cast<int32_t>(sum.ColumnInt(0)) : 0;
}

VerifyStoreReceiptResponse Verify(const VerifyStoreReceiptRequest& request, const std::string& key,
                                  const RequestContext& context) {
    VerifyStoreReceiptResponse response;
    if (key.empty()) {
        response.status = kStatusNotAvailable;
        return response;
    }
    const std::string receipt = request.receipt.value_or("");
    const std::optional<store_receipt::Parsed> parsed = store_receipt::Parse(receipt);
    // The order matters: parsed is tested first because the product lookup dereferences it. A
    // receipt that is genuine but names a product the catalogue does not sell is refused with the
    // same status as a bad signature.
    if (!parsed || !store_receipt::Verify(receipt, key) || !store_catalogue::Sells(parsed->productId)) {
        // The receipt's text is the sender's: only its length reaches the log.
        std::fprintf(stderr, "voidrush-server: a store receipt from %s was refused (%zu bytes, %s)\n",
                     context.playerId.c_str(), receipt.size(), parsed ? "not signed by the store" : "unreadable");
        response.status = kReceiptRefused;
        return response;
    }
    response.transactionId = parsed->transactionId;
    const int32_t points = store_catalogue::VipPointsOf(parsed->productId);
    // One statement counts the transaction or finds it counted; the store's lock keeps the total
    // read with it.
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        db::Statement insert(db, db::Sql{"INSERT OR IGNORE INTO store_receipts (transaction_id, player_id, product_id,"
                                         " vip_points, issued_at, counted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                                         "INSERT INTO store_receipts (transaction_id, player_id, product_id,"
                                         " vip_points, issued_at, counted_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"
                                         " ON CONFLICT DO NOTHING"});
        insert.Text(1, parsed->transactionId);
        insert.Text(2, context.playerId);
        insert.Text(3, parsed->productId);
        insert.Int(4, points);
        insert.Int(5, parsed->issuedSeconds);
        insert.Int(6, context.clock.NowUnixSeconds());
        // A conflicting row is not an error here: the statement still finishes and simply changes
        // nothing. Only a statement that fails leaves with false.
        if (insert.Step() != db::kDone) return false;
        // For a product worth 50 points, the first request answers vipPoints 50; a repeat answers
        // kReceiptCountedBefore, leaves vipPoints at its default and adds nothing to the total.
        // The total is the caller's own, even when another player's row holds the transaction.
        if (db.Changes() == 0) response.status = kReceiptCountedBefore;
        else response.vipPoints = points;
        response.totalVipPoints = TotalOf(db, context.playerId);
        return true;
    });
    // The answer is rebuilt from scratch, so the transaction id filled in before the write does
    // not go out with a failure.
    if (!ok) {
        response = VerifyStoreReceiptResponse{};
        response.status = kStatusStoreFailed;
    }
    return response;
}

}  // namespace

// The key is captured by value, so the handler does not depend on the caller's string staying
// alive.
void RegisterReceiptHandlers(backend::DispatchTable& table, const std::string& storeKey) {
    table.Add(backend::Endpoint::General,
              backend::Typed<VerifyStoreReceiptRequest, VerifyStoreReceiptResponse>(
                  VaskRequestType::VERIFY_STORE_RECEIPT, {},
                  [storeKey](const VerifyStoreReceiptRequest& request, const RequestContext& context) {
                      return Verify(request, storeKey, context);
                  }));
}

}  // namespace server::receipts
