/*
 * Stores players' own accounts of their matches and reads them back page by page, newest first.
 * Store checks the record, stamps it with the server's time, packs it with msgpack into one row,
 * and then trims that player's rows to the newest kHistoryKept. Read unpacks the rows in the same
 * order as the trimming uses, so what it can page through is what Store kept. The columns beside
 * the blob exist for finding, ordering and deduplicating rows; the answer itself comes from the
 * blob.
 */
#include "server/pvp/PvPHistory.h"

#include <algorithm>
#include <msgpack.hpp>
#include <string>
#include <vector>

#include "backend/messages/PvPMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::pvp {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::PvPUserHistory;
using backend::RequestContext;

// The record is missing, names too many opponents, has lists that disagree in length, or a
// text beyond its bound. Nothing is stored.
constexpr int32_t kStatusBadRecord = 400;
constexpr int32_t kStatusStoreFailed = 500;

// The bound is in bytes and inclusive: 64 bytes pass, 65 do not, so a name in a multi-byte script
// reaches it with fewer characters.
bool TextOk(const std::string& s) { return s.size() <= kMaxTextBytes; }

// opIds sets the number of opponents n. opNames must match it, while the power, ship and country
// lists may be shorter but not longer. winIds may hold one id more than the opponent limit, so up
// to 4. pvpId must not be empty, because it is the match key under which repeats are recognised.
bool RecordOk(const PvPUserHistory& r) {
    const std::size_t n = r.opIds.size();
    if (n > kMaxOpponents || r.opNames.size() != n || r.opCp.size() > n || r.opBestSpaceShip.size() > n || r.opCountryCode.size() > n ||
        r.winIds.size() > kMaxOpponents + 1)
        return false;
    if (!TextOk(r.id) || !TextOk(r.name) || !TextOk(r.pvpId) || !TextOk(r.countryCode) || r.pvpId.empty()) return false;
    // Runs after the length tests, so at most a handful of strings are walked.
    const auto allOk = [](const std::vector<std::string>& v) { return std::all_of(v.begin(), v.end(), TextOk); };
    return allOk(r.opIds) && allOk(r.opNames) && allOk(r.opCountryCode) && allOk(r.winIds);
}

StorePvPUserHistoryResponse Store(const StorePvPUserHistoryRequest& request, const RequestContext& context) {
    StorePvPUserHistoryResponse response;
    if (!request.record || !RecordOk(*request.record)) {
        response.status = kStatusBadRecord;
        return response;
    }
    // The request is const, so the time is set on a copy. It must be set before packing: the blob
    // and the played_at column then carry the same time, whatever the client sent.
    PvPUserHistory record = *request.record;
    record.timestamp = context.clock.NowUnixSeconds() * 1000;
    msgpack::sbuffer packed;
    msgpack::pack(packed, record);
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        // A second record of the same match from the same player changes nothing.
        db::Statement insert(db, db::Sql{"INSERT OR IGNORE INTO pvp_history (player_id, pvp_id, played_at, record) VALUES (?1, ?2, ?3, ?4)",
                                         "INSERT INTO pvp_history (player_id, pvp_id, played_at, record) VALUES (?1, ?2, ?3, ?4)"
                                         " ON CONFLICT DO NOTHING"});
        insert.Text(1, context.playerId);
        insert.Text(2, record.pvpId);
        insert.Int(3, record.timestamp);
        insert.Blob(4, packed.data(), packed.size());
        // An ignored repeat also ends in kDone, so the player gets a success and the first record
        // stays as it was. Only a real store error leaves here.
        if (insert.Step() != db::kDone) return false;
        // Keeps the newest 50 rows of this player, so a 51st record pushes out the oldest. Times
        // are whole seconds, hence the id as tie-breaker; Read uses the same order, and a
        // different one there would page differently from what is trimmed here.
        db::Statement prune(db, "DELETE FROM pvp_history WHERE player_id = ?1 AND id NOT IN"
                            " (SELECT id FROM pvp_history WHERE player_id = ?1 ORDER BY played_at DESC, id DESC LIMIT ?2)");
        prune.Text(1, context.playerId);
        prune.Int(2, kHistoryKept);
        return prune.Step() == db::kDone;
    });
    if (!ok) response.status = kStatusStoreFailed;
    return response;
}

ReadPvPUserHistoryResponse Read(const ReadPvPUserHistoryRequest& request, const RequestContext& context) {
    ReadPvPUserHistoryResponse response;
    // A negative skip starts at the newest record. A limit of 0 or less, or above 50, becomes 50;
    // 20 stays 20.
    const int64_t skip = std::max<int64_t>(0, request.skip);
    const int64_t limit = request.limit <= 0 ? kHistoryKept : std::min<int64_t>(request.limit, kHistoryKept);
    std::vector<PvPUserHistory> records;
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        db::Statement rows(db, "SELECT record FROM pvp_history WHERE player_id = ?1 ORDER BY played_at DESC, id DESC LIMIT ?2 OFFSET ?3");
        // The history read is that of the player named in the request, not the caller's. The id
        // has to be the one Store took from the session, since player_id holds nothing else.
        rows.Text(1, request.id);
        rows.Int(2, limit);
        rows.Int(3, skip);
        while (rows.Step() == db::kRow) {
            // The try sits inside the loop, so one unreadable row costs only itself and the rows
            // after it are still returned.
            try {
                const auto handle = msgpack::unpack(static_cast<const char*>(rows.ColumnBlob(0)), rows.ColumnBytes(0));
                records.push_back(handle.get().as<PvPUserHistory>());
            } catch (const std::exception&) {
                // A row this server wrote always reads back; one that does not is left out.
            }
        }
        // Counts all of the player's rows regardless of skip and limit, so a client can tell
        // whether more pages follow. Rows left out above are counted too.
        db::Statement count(db, "SELECT COUNT(*) FROM pvp_history WHERE player_id = ?1");
        count.Text(1, request.id);
        if (count.Step() == db::kRow) response.total = static_cast<int32_t>(count.ColumnInt(0));
        return true;
    });
    if (!ok) {
        response.status = kStatusStoreFailed;
        return response;
    }
    response.records = std::move(records);
    return response;
}

}  // namespace

void RegisterPvPHistoryHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General, backend::Typed<StorePvPUserHistoryRequest, StorePvPUserHistoryResponse>(
                                              VaskRequestType::STORE_PVP_USER_HISTORY, {"record.id"}, Store));
    table.Add(backend::Endpoint::General, backend::Typed<ReadPvPUserHistoryRequest, ReadPvPUserHistoryResponse>(
                                              VaskRequestType::READ_PVP_USER_HISTORY, {}, Read));
}

}  // namespace server::pvp
