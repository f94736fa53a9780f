// The players' board records: each player's own record (stamped with the caller's id, its weight
// computed here), the global and per-country boards, the friends' board and one player's profile
// card with both ranks.
#include <cmath>
#include <memory>
#include <optional>
#include <algorithm>
#include <string>
#include <unordered_map>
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

// The boards a record counts on.
std::vector<std::string> BoardsOf(const std::string& country) { return {GlobalBoard(), BoardName(country)}; }

// What fills the boards' place index from the rows.
auto FillPlaces(db::Connection& db) {
    return [&db](const auto& set) {
        db::Statement all(db, "SELECT player_id, country, weight FROM leaderboard");
        while (all.Step() == db::kRow) {
            const std::string player = all.ColumnText(0).value_or("");
            for (const std::string& board : BoardsOf(all.ColumnText(1).value_or(""))) set(board, player, all.ColumnInt(2));
        }
    };
}

// Fills the boards' place index from the rows once, under the writer's lock so that no write
// falls between the rows read and the index marked as filled. With other servers writing the same
// boards, a read first waits (a moment at most) for the writes they answered before it.
void LoadPlaces(Store& store, bool catchUp = true) {
    if (catchUp)
        if (BoardFeed* feed = store.boardFeed()) feed->CatchUp();
    if (store.places().Loaded(kBoards)) return;
    store.WithDb([&](db::Connection& db) { store.places().LoadOnce(kBoards, FillPlaces(db)); });
}

// Records some server wrote (this one's own among them): read again by their keys, a few to a
// statement, and each put on the boards it counts on now, O(log n) a record. A record no longer
// stored leaves the boards; one that cannot be read stays as it stands.
void Refresh(Store& store, const std::vector<std::string>& members) {
    constexpr size_t kChunk = 16;
    static const std::string kRead = [] {
        std::string sql = "SELECT player_id, country, weight FROM leaderboard WHERE player_id IN (";
        for (size_t i = 1; i <= kChunk; ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
        return sql + ")";
    }();
    struct Row {
        std::string country;
        int64_t weight = 0;
    };
    std::unordered_map<std::string, Row> found;
    std::vector<bool> read(members.size(), false);
    store.WithDbReader([&](db::Connection& db) {
        for (size_t from = 0; from < members.size(); from += kChunk) {
            db::Statement some(db, kRead.c_str());
            // A short last chunk repeats its last member in the places left.
            for (size_t i = 0; i < kChunk; ++i) some.Text(static_cast<int>(i + 1), members[std::min(from + i, members.size() - 1)]);
            int rc;
            while ((rc = some.Step()) == db::kRow) {
                found[some.ColumnText(0).value_or("")] = Row{some.ColumnText(1).value_or(""), some.ColumnInt(2)};
            }
            if (rc == db::kDone)
                for (size_t i = from; i < std::min(from + kChunk, members.size()); ++i) read[i] = true;
        }
    });
    bool tops = false;
    for (size_t i = 0; i < members.size(); ++i) {
        if (!read[i]) continue;
        if (const auto it = found.find(members[i]); it != found.end()) {
            tops |= store.places().Put(kBoards, members[i], BoardsOf(it->second.country), it->second.weight, kMaxBoardSize);
        } else {
            tops |= store.places().Drop(kBoards, members[i], kMaxBoardSize);
        }
    }
    if (tops) store.boardAnswers().Changed();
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
    LoadPlaces(context.store, false);
    bool written = false;
    const auto write = [&](db::Connection& db) {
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
        // The row has committed (one statement, no transaction open): the kept tops are stale if
        // the record was or now is among a board's first rows any client can ask for.
        if (context.store.places().Put(kBoards, context.playerId, BoardsOf(record.idCountry), record.weight, kMaxBoardSize))
            context.store.boardAnswers().Changed();
        written = true;
    };
    // With other servers, beside this one's other writes: two writes of one record at once may
    // reach the boards in the other order than they committed, but each is told once committed,
    // and the row read again for the later one puts on the boards what the store holds. Alone,
    // one at a time, so the boards follow the commits' order. (The place index is changed inside
    // the work, so it never shares an SQLite writer's commit with other writes: that commit is
    // still to come when the work returns.)
    if (context.store.boardFeed() && context.store.dialect() == db::Dialect::Postgres) context.store.WithDbConcurrent(write);
    else context.store.WithDb(write);
    // ...and every other server's, told once the row is there for them to read.
    if (written)
        if (BoardFeed* feed = context.store.boardFeed()) feed->Tell(kBoards, context.playerId);
    return response;
}

int32_t Size(int32_t size) { return size < 1 ? 1 : (size > kMaxBoardSize ? kMaxBoardSize : size); }

// A board read's answer with its top rows already encoded: every client asks for the same top
// rows, so they are read, decoded and encoded once per change of the board, not once per request.
struct BoardAnswer {
    int32_t status = 0;
    std::shared_ptr<const std::string> records;  // the packed list of records
    std::string rank;
    Nullable<UserScore> mine;
};

// The same bytes as the answer's record written whole (QueryLeaderboardResponse), the kept list
// copied in as it is.
std::string Encode(const BoardAnswer& answer) {
    msgpack::sbuffer buffer(answer.records->size() + 256);
    msgpack::packer<msgpack::sbuffer> out(buffer);
    out.pack_map(4);
    out.pack("status");
    out.pack(answer.status);
    out.pack("records");
    buffer.write(answer.records->data(), answer.records->size());
    out.pack("rank");
    out.pack(answer.rank);
    out.pack("mine");
    out.pack(answer.mine);
    return std::string(buffer.data(), buffer.size());
}

// The top of a board; equal weights keep the order they were reached in.
BoardAnswer Query(const QueryLeaderboardRequest& request, const backend::RequestContext& context) {
    BoardAnswer answer;
    LoadPlaces(context.store);
    AnswerCache& kept = context.store.boardAnswers();
    const std::string key = (request.global ? std::string("*") : "c/" + request.idCountry) + "/" +
                            std::to_string(Size(request.size));
    // Taken before the rows are read: rows read across a change of the board are never kept.
    const uint64_t readFrom = kept.Version();
    context.store.WithDbReader([&](db::Connection& db) {
        answer.records = kept.Find<std::string>(key);
        if (!answer.records) {
            db::Statement top(db, request.global
                                  ? "SELECT record, weight FROM leaderboard ORDER BY weight DESC, at_ms LIMIT ?1"
                                  : "SELECT record, weight FROM leaderboard WHERE country = ?2 ORDER BY weight DESC,"
                                    " at_ms LIMIT ?1");
            top.Int(1, Size(request.size));
            if (!request.global) top.Text(2, request.idCountry);
            auto encoded = std::make_shared<const std::string>(backend::Write(Rows(top)));
            kept.Keep<std::string>(key, readFrom, encoded);
            answer.records = std::move(encoded);
        }
        answer.rank = Rank(context.store, db, context.playerId, request.global);
        answer.mine = Own(db, context.playerId);
    });
    return answer;
}

// The board read's route: the request read as its record, the answer written from the kept bytes.
backend::Route QueryRoute() {
    backend::Route route;
    route.code = static_cast<int32_t>(VaskRequestType::QUERY_LEADERBOARD);
    route.callerFields = {"id"};
    route.refusal = [](int32_t status) {
        QueryLeaderboardResponse response;
        response.status = status;
        return backend::Write(response);
    };
    route.handler = [](const backend::RequestContext& context) -> backend::Answer {
        QueryLeaderboardRequest request;
        std::string error;
        if (!backend::Read(context.body, request, error)) return backend::Answer::Refused(400, error);
        return backend::Answer::Message(Encode(Query(request, context)));
    };
    return route;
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
            // account's id as its own player id before the account was linked. Where two providers'
            // accounts of one id are linked (stored before links refused such a pair), the social
            // network's names it: its ids are the ones the game goes by and lists as friends.
            db::Statement one(db, "SELECT record, weight FROM leaderboard WHERE player_id ="
                              " COALESCE((SELECT player_id FROM social_links WHERE account_id = ?1"
                              " ORDER BY CASE WHEN provider = 'fb' THEN 0 ELSE 1 END, provider LIMIT 1), ?1)");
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
        // A linked account names its player first, the social network's before another provider's,
        // as in the friends' look-up.
        db::Statement who(db, "SELECT COALESCE((SELECT player_id FROM social_links WHERE account_id = ?1"
                          " ORDER BY CASE WHEN provider = 'fb' THEN 0 ELSE 1 END, provider LIMIT 1),"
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

void LoadLeaderboardPlaces(Store& store) {
    // Followed before the rows are first read, so no write falls between the two.
    if (BoardFeed* feed = store.boardFeed()) {
        feed->Follow(
            [&store](const std::string& family, const std::vector<std::string>& members) {
                if (family == kBoards) Refresh(store, members);
            },
            [&store] { ReloadLeaderboardPlaces(store); });
    }
    LoadPlaces(store, false);
}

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
    table.Add(Endpoint::General, QueryRoute());
    table.Add(Endpoint::General, Typed<QueryLeaderboardFriendRequest, QueryLeaderboardResponse>(VaskRequestType::QUERY_LEADERBOARD_FRIEND, {"id"}, Friends));
    table.Add(Endpoint::General, Typed<GetUserScoreRequest, GetUserScoreResponse>(VaskRequestType::GET_USER_SCORE, {}, Profile));
}

void RegisterEventHandlers(backend::DispatchTable& table) {
    RegisterEventBoardHandlers(table);
    RegisterWorldBossHandlers(table);
    RegisterLeaderboardHandlers(table);
}

}  // namespace server::events
