/*
 * Turns an arena run into a matching range, stores each player's latest run, and lists the best
 * runs along with the caller's own place. Push writes one pvp_arena row per player, and Top sorts
 * and counts those rows on each call, so no rank is stored that could go stale. What the messages
 * call `lose` is kept in the `hearts` column, where more is better. The handlers share nothing but
 * the store, and requests reach them through the table that RegisterPvPArenaHandlers fills.
 */
#include "server/pvp/PvPArena.h"

#include <algorithm>
#include <string>
#include <vector>

#include "backend/messages/PvPMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/pvp/PvPSeason.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::pvp {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl::PvPBalance;
using VaskClientLib::Data::PvPArenaRecord;
using backend::RequestContext;

constexpr int32_t kStatusBadRecord = 400;
constexpr int32_t kStatusStoreFailed = 500;
constexpr std::size_t kMaxCountryBytes = 8;

// Players meet others of the same wins and hearts: the range is the pair, so a run of 5 wins
// with 2 hearts left plays in range 52.
PvPArenaMatchingResponse Matching(const PvPArenaMatchingRequest& request, const RequestContext&) {
    PvPArenaMatchingResponse response;
    // Values out of bounds are pulled in rather than refused: 15 wins with -1 hearts become 12 and
    // 0, range 120. Hearts stay below 10, so two different pairs never share a range; the highest
    // is 123.
    const int32_t wins = std::clamp(request.win, 0, kArenaMaxWins);
    const int32_t hearts = std::clamp(request.lose, 0, kArenaHearts);
    response.idx = wins * 10 + hearts;
    return response;
}

PushPvPArenaResponse Push(const PushPvPArenaRequest& request, const RequestContext& context) {
    PushPvPArenaResponse response;
    const auto& r = request.record;
    // Here an out-of-range run is refused, not clamped as in Matching, because the stored values
    // order the board everyone sees. The null test must stay first, since the other tests read
    // through `r`. Text sizes count bytes, not characters.
    if (!r || r->win < 0 || r->win > kArenaMaxWins || r->lose < 0 || r->lose > kArenaHearts || r->nickname.size() > kMaxNicknameBytes ||
        r->id.size() > kMaxNicknameBytes || r->userId.size() > kMaxNicknameBytes || r->countryCode.size() > kMaxCountryBytes) {
        response.status = kStatusBadRecord;
        return response;
    }
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        // The row is keyed by the session's player, so the posted userId is only data. The newest
        // run replaces the old one even when it is worse, and at_ms is renewed each time, so
        // pushing an equal run again moves it behind others tied with it.
        db::Statement put(db, "INSERT INTO pvp_arena (player_id, pvp_id, nickname, user_id, win, hearts, country, at_ms)"
                          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT (player_id) DO UPDATE SET pvp_id = ?2,"
                          " nickname = ?3, user_id = ?4, win = ?5, hearts = ?6, country = ?7, at_ms = ?8");
        put.Text(1, context.playerId);
        put.Text(2, r->id);
        put.Text(3, r->nickname);
        put.Text(4, r->userId);
        put.Int(5, r->win);
        put.Int(6, r->lose);
        put.Text(7, r->countryCode);
        put.Int(8, context.clock.NowUnixSeconds() * 1000);
        return put.Step() == db::kDone;
    });
    if (!ok) response.status = kStatusStoreFailed;
    return response;
}

ReadTopPvPArenaResponse Top(const ReadTopPvPArenaRequest& request, const RequestContext& context) {
    ReadTopPvPArenaResponse response;
    // Zero or less asks for the full board: 0 gives 40, 10 stays 10, and 100 is cut to 40.
    const int32_t size = request.size <= 0 ? kArenaBoardSize : std::min(request.size, kArenaBoardSize);
    std::vector<PvPArenaRecord> records;
    context.store.WithDb([&](db::Connection& db) {
        db::Statement rows(db, "SELECT pvp_id, nickname, user_id, win, hearts, at_ms, country FROM pvp_arena"
                           " ORDER BY win DESC, hearts DESC, at_ms LIMIT ?1");
        rows.Int(1, size);
        while (rows.Step() == db::kRow) {
            PvPArenaRecord r;
            r.id = rows.ColumnText(0).value_or("");
            r.nickname = rows.ColumnText(1).value_or("");
            r.userId = rows.ColumnText(2).value_or("");
            r.win = static_cast<int32_t>(rows.ColumnInt(3));
            r.lose = static_cast<int32_t>(rows.ColumnInt(4));
            r.timestamp = rows.ColumnInt(5);
            r.countryCode = rows.ColumnText(6).value_or("");
            records.push_back(std::move(r));
        }
        db::Statement mine(db, "SELECT win, hearts, at_ms FROM pvp_arena WHERE player_id = ?1");
        mine.Text(1, context.playerId);
        if (mine.Step() == db::kRow) {
            // Counts the rows strictly ahead under the same order as the list above, so the two
            // must change together. For 5 wins and 2 hearts, a run with 6 wins, one with 5 and 3,
            // and an earlier one with 5 and 2 are ahead: the rank is 4. Runs equal in all three
            // values share a rank. The player may stand below the end of the list and still get
            // one; without a row the rank is left unset.
            db::Statement above(db, "SELECT COUNT(*) FROM pvp_arena WHERE win > ?1 OR (win = ?1 AND hearts > ?2)"
                                " OR (win = ?1 AND hearts = ?2 AND at_ms < ?3)");
            above.Int(1, mine.ColumnInt(0));
            above.Int(2, mine.ColumnInt(1));
            above.Int(3, mine.ColumnInt(2));
            if (above.Step() == db::kRow) response.rank = std::to_string(above.ColumnInt(0) + 1);
        }
        return true;
    });
    response.records = std::move(records);
    return response;
}

}  // namespace

void RegisterPvPArenaHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General, backend::Typed<PvPArenaMatchingRequest, PvPArenaMatchingResponse>(
                                              VaskRequestType::PVP_ARENA_MATCHING, {}, Matching));
    table.Add(backend::Endpoint::General,
              backend::Typed<PushPvPArenaRequest, PushPvPArenaResponse>(VaskRequestType::PUSH_PVP_ARENA, {}, Push));
    table.Add(backend::Endpoint::General, backend::Typed<ReadTopPvPArenaRequest, ReadTopPvPArenaResponse>(
                                              VaskRequestType::READ_TOP_PVP_ARENA, {}, Top));
}

}  // namespace server::pvp
