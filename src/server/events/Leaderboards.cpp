// The players' board records: each player's own record (stamped with the caller's id, its weight
// computed here), the global and per-country boards, the friends' board and one player's profile
// card with both ranks.
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/LeaderboardMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/events/EventQueries.h"
#include "server/events/EventRegistration.h"
#include "server/events/Events.h"
#include "server/store/Store.h"

namespace server::events {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::UserScore;

constexpr int32_t kInvalid = -1;
constexpr int32_t kNotFound = 404;
constexpr size_t kMaxText = 64;
constexpr size_t kMaxCountry = 8;

// Ten decimal digits, one per ship type, each 0 (not owned) to 4 (owned with skin 3).
bool IsShipList(int64_t list) {
    if (list < 0 || list > 9999999999) return false;
    for (; list > 0; list /= 10)
        if (list % 10 > 4) return false;
    return true;
}

// Others see every field of a record on the boards, so each number is in its own range: the win
// rate a finite percentage (NaN would compare false with every bound and so pass unseen), the
// ship list one digit of 0-4 per ship type.
bool Valid(const UserScore& score) {
    return std::isfinite(score.winRate) && score.winRate >= 0.0f && score.winRate <= 100.0f &&
           IsShipList(score.listSpaceShip) && score.listCard >= 0 &&
           score.c >= 0 && score.c <= kMaxCampaignLevel && score.d >= 0 && score.d <= score.c * kStarsPerLevel &&
           score.b >= 0 && score.e >= 0 && score.vip >= 0 && score.vip <= 12 && score.pvpPoint >= 0 &&
           score.n.size() <= kMaxText && score.clanName.size() <= kMaxText && score.idCountry.size() <= kMaxCountry;
}

std::optional<UserScore> Decode(const db::Statement& statement, int column) {
    const auto* bytes = static_cast<const char*>(statement.ColumnBlob(column));
    if (!bytes) return std::nullopt;
    try {
        const auto handle = msgpack::unpack(bytes, statement.ColumnBytes(column));
        return handle.get().as<UserScore>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The rows of `statement` (record, weight), in order.
std::vector<UserScore> Rows(db::Statement& statement) {
    std::vector<UserScore> records;
    while (statement.Step() == db::kRow) {
        if (auto record = Decode(statement, 0)) {
            record->weight = static_cast<int32_t>(statement.ColumnInt(1));
            records.push_back(std::move(*record));
        }
    }
    return records;
}

constexpr const char* kBoards = "leaderboard";

// The board a record counts on: the whole board, or its country's.
std::string BoardName(const std::string& country) { return std::string(kBoards) + "/" + country; }
std::string GlobalBoard() { return kBoards; }

// Fills the boards' place index from the rows once, under the writer's lock so that no write
// falls between the rows read and the index marked as filled.
// What fills the boards' place index from the rows.
auto FillPlaces(db::Connection& db) {
    return [&db](const auto& set) {
        db::Statement all(db, "SELECT player_id, country, weight FROM leaderboard");
        while (all.Step() == db::kRow) {
            const std::string player = all.ColumnText(0).value_or("");
            set(GlobalBoard(), player, all.ColumnInt(2));
            set(BoardName(all.ColumnText(1).value_or("")), player, all.ColumnInt(2));
        }
    };
}

void LoadPlaces(Store& store) {
    // Another server that shares the store wrote a board since this one last looked: its places
    // and kept answers are read again from the rows. The new places replace the old at once, so a
    // request of this server reading a place meanwhile still finds one; of the threads that see
    // the change together, the first reads the rows and the rest find it done.
    if (SharedCounter* shared = store.sharedBoards()) {
        const std::optional<int64_t> now = shared->Read();
        if (!now || *now != store.boardsSeen().load()) {
            store.WithDb([&](db::Connection& db) {
                if (now && *now == store.boardsSeen().load() && store.places().Loaded(kBoards)) return;
                store.places().Reload(kBoards, FillPlaces(db));
                store.boardAnswers().Changed();
                if (now) store.boardsSeen() = *now;
            });
            return;
        }
    }
    if (store.places().Loaded(kBoards)) return;
    store.WithDb([&](db::Connection& db) { store.places().LoadOnce(kBoards, FillPlaces(db)); });
}

// The player's place on the whole board or the player's country (ties share a place: one more
// than the records weighing more); empty when the player has no record.
// The index must be filled first (LoadPlaces, outside any connection's scope).
std::string Rank(Store& store, db::Connection& db, const std::string& playerId, bool global) {
    std::string board = GlobalBoard();
    if (!global) {
        db::Statement country(db, "SELECT country FROM leaderboard WHERE player_id = ?1");
        country.Text(1, playerId);
        if (country.Step() != db::kRow) return {};
        board = BoardName(country.ColumnText(0).value_or(""));
    }
    const auto place = store.places().Place(board, playerId);
    return place ? std::to_string(*place) : std::string();
}

std::optional<UserScore> Own(db::Connection& db, const std::string& playerId) {
    db::Statement own(db, "SELECT record, weight FROM leaderboard WHERE player_id = ?1");
    own.Text(1, playerId);
    auto rows = Rows(own);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

UpdateLeaderboardResponse Update(const UpdateLeaderboardRequest& request, const backend::RequestContext& context) {
    UpdateLeaderboardResponse response;
    if (!request.score || !Valid(*request.score)) {
        response.status = kInvalid;
        return response;
    }
    UserScore record = *request.score;
    record.k = context.playerId;
    record.weight = BoardWeight(record.c, record.d, record.b);
    const std::string bytes = backend::Write(record);
    LoadPlaces(context.store);
    context.store.WithDb([&](db::Connection& db) {
        db::Statement before(db, "SELECT country FROM leaderboard WHERE player_id = ?1");
        before.Text(1, context.playerId);
        const std::optional<std::string> oldCountry =
            before.Step() == db::kRow ? before.ColumnText(0) : std::optional<std::string>();
        db::Statement upsert(db, "INSERT INTO leaderboard (player_id, country, weight, record, at_ms) VALUES"
                             " (?1, ?2, ?3, ?4, ?5) ON CONFLICT (player_id) DO UPDATE SET country = excluded.country,"
                             " record = excluded.record, at_ms = CASE WHEN excluded.weight = leaderboard.weight THEN leaderboard.at_ms"
                             " ELSE excluded.at_ms END, weight = excluded.weight");
        upsert.Text(1, context.playerId);
        upsert.Text(2, record.idCountry);
        upsert.Int(3, record.weight);
        upsert.Blob(4, bytes.data(), bytes.size());
        upsert.Int(5, context.clock.NowUnixSeconds() * 1000);
        if (upsert.Step() != db::kDone) {
            response.status = kInvalid;
            return;
        }
        // In step with the row, under the same lock.
        PlaceBoards& places = context.store.places();
        if (oldCountry && *oldCountry != record.idCountry) places.Remove(BoardName(*oldCountry), context.playerId);
        places.Set(GlobalBoard(), context.playerId, record.weight);
        places.Set(BoardName(record.idCountry), context.playerId, record.weight);
        // The row has committed (one statement, no transaction open): the kept tops are stale.
        context.store.boardAnswers().Changed();
        // ...and every other server's. This server's own places are in step already unless
        // another server wrote in between.
        if (SharedCounter* shared = context.store.sharedBoards()) {
            const int64_t seen = context.store.boardsSeen().load();
            const std::optional<int64_t> after = shared->Bump();
            if (after && *after == seen + 1) context.store.boardsSeen() = *after;
        }
    });
    return response;
}

int32_t Size(int32_t size) { return size < 1 ? 1 : (size > kMaxBoardSize ? kMaxBoardSize : size); }

// The top of a board; equal weights keep the order they were reached in.
QueryLeaderboardResponse Query(const QueryLeaderboardRequest& request, const backend::RequestContext& context) {
    QueryLeaderboardResponse response;
    LoadPlaces(context.store);
    // Every client asks for the same top rows: they are decoded once per write, not per request.
    AnswerCache& kept = context.store.boardAnswers();
    const std::string key = (request.global ? std::string("*") : "c/" + request.idCountry) + "/" +
                            std::to_string(Size(request.size));
    const uint64_t readFrom = kept.Version();
    context.store.WithDbReader([&](db::Connection& db) {
        if (auto rows = kept.Find<std::vector<UserScore>>(key)) {
            response.records = *rows;  // Rows() always gives a list, so a kept answer is one too
        } else {
            db::Statement top(db, request.global
                                  ? "SELECT record, weight FROM leaderboard ORDER BY weight DESC, at_ms LIMIT ?1"
                                  : "SELECT record, weight FROM leaderboard WHERE country = ?2 ORDER BY weight DESC,"
                                    " at_ms LIMIT ?1");
            top.Int(1, Size(request.size));
            if (!request.global) top.Text(2, request.idCountry);
            response.records = Rows(top);
            kept.Keep<std::vector<UserScore>>(key, readFrom, std::make_shared<std::vector<UserScore>>(*response.records));
        }
        response.rank = Rank(context.store, db, context.playerId, request.global);
        response.mine = Own(db, context.playerId);
    });
    return response;
}

// The friends named by their social-network ids (or their player ids), best first.
QueryLeaderboardResponse Friends(const QueryLeaderboardFriendRequest& request, const backend::RequestContext& context) {
    QueryLeaderboardResponse response;
    const std::vector<std::string> ids = request.fId.value_or(std::vector<std::string>{});
    if (ids.size() > static_cast<size_t>(kMaxFriendIds)) {
        response.status = kInvalid;
        return response;
    }
    LoadPlaces(context.store);
    context.store.WithDbReader([&](db::Connection& db) {
        std::vector<UserScore> records;
        for (const std::string& id : ids) {
            // An account linked to a player names that player, even where another player took the
            // account's id as its own player id before the account was linked.
            db::Statement one(db, "SELECT record, weight FROM leaderboard WHERE player_id ="
                              " COALESCE((SELECT player_id FROM social_links WHERE account_id = ?1 LIMIT 1), ?1) LIMIT 1");
            one.Text(1, id);
            for (UserScore& record : Rows(one)) records.push_back(std::move(record));
        }
        std::stable_sort(records.begin(), records.end(),
                         [](const UserScore& x, const UserScore& y) { return x.weight > y.weight; });
        response.records = std::move(records);
        response.rank = Rank(context.store, db, context.playerId, true);
    });
    return response;
}

// Any player's card: `id` names the player looked at, not the caller.
GetUserScoreResponse Profile(const GetUserScoreRequest& request, const backend::RequestContext& context) {
    GetUserScoreResponse response;
    LoadPlaces(context.store);
    context.store.WithDbReader([&](db::Connection& db) {
        // A linked account names its player first, as in the friends' look-up.
        db::Statement who(db, "SELECT COALESCE((SELECT player_id FROM social_links WHERE account_id = ?1 LIMIT 1),"
                          " (SELECT player_id FROM leaderboard WHERE player_id = ?1))");
        who.Text(1, request.id);
        const std::string playerId = who.Step() == db::kRow ? who.ColumnText(0).value_or("") : "";
        response.user = playerId.empty() ? std::nullopt : Own(db, playerId);
        if (!response.user) {
            response.status = kNotFound;
            return;
        }
        response.rankGlobal = Rank(context.store, db, playerId, true);
        response.rankCountry = Rank(context.store, db, playerId, false);
    });
    return response;
}

}  // namespace

void LoadLeaderboardPlaces(Store& store) { LoadPlaces(store); }

void ReloadLeaderboardPlaces(Store& store) {
    store.WithDb([&](db::Connection& db) { store.places().Reload(kBoards, FillPlaces(db)); });
    store.boardAnswers().Changed();
}

int32_t BoardWeight(int32_t level, int32_t stars, int32_t endless) {
    return level * 10000000 + stars * 10000 + (endless > 9999 ? 9999 : endless);
}

void RegisterLeaderboardHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    using backend::Typed;
    table.Add(Endpoint::General, Typed<UpdateLeaderboardRequest, UpdateLeaderboardResponse>(VaskRequestType::UPDATE_LEADERBOARD, {"score.k"}, Update));
    table.Add(Endpoint::General, Typed<QueryLeaderboardRequest, QueryLeaderboardResponse>(VaskRequestType::QUERY_LEADERBOARD, {"id"}, Query));
    table.Add(Endpoint::General, Typed<QueryLeaderboardFriendRequest, QueryLeaderboardResponse>(VaskRequestType::QUERY_LEADERBOARD_FRIEND, {"id"}, Friends));
    table.Add(Endpoint::General, Typed<GetUserScoreRequest, GetUserScoreResponse>(VaskRequestType::GET_USER_SCORE, {}, Profile));
}

void RegisterEventHandlers(backend::DispatchTable& table) {
    RegisterEventBoardHandlers(table);
    RegisterWorldBossHandlers(table);
    RegisterLeaderboardHandlers(table);
}

}  // namespace server::events
