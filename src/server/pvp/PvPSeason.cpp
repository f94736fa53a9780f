/*
 * Runs the league board and its rewards: it takes a player's name for the board, lists and ranks
 * totals, tells the season's times, and pays reward stages. Totals come from pvp_scores, where
 * this code writes points only as the 0 of a new row. Claims are counted per season in
 * pvp_season_claims, and kept one row per stage in pvp_reward_claims for the other kinds. SeasonAt
 * derives the season from the clock alone, so nothing has to be started or ended; claims and score
 * reads both rely on it.
 */
#include "server/pvp/PvPSeason.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/PvPMessages.h"
#include "backend/messages/PvPRewards.h"
#include "server/backend/Dispatch.h"
#include "server/clock/ServerClock.h"
#include "server/pvp/PvPPoints.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::pvp {

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::PvPUserScore;
using backend::RequestContext;

constexpr int32_t kStatusBadRecord = 400;
constexpr int32_t kStatusStoreFailed = 500;
constexpr int64_t kDaySeconds = 86400;

int32_t LevelOf(int64_t points) { return LeagueLevel(points); }
int32_t BadgeOf(int32_t level) { return LeagueBadge(level); }

// Expects the columns player_id, pvp_id, nickname and pvp_point in that order, so each query
// passed here must select them so. The badge is worked out from the points, not read from its
// column. The rank is left to the caller, as one row cannot tell it.
PvPUserScore ScoreFrom(db::Statement& row) {
    PvPUserScore score;
    score.userId = row.ColumnText(0).value_or("");
    score.id = row.ColumnText(1).value_or("");
    score.nickname = row.ColumnText(2).value_or("");
    score.pvpPoint = static_cast<int32_t>(row.ColumnInt(3));
    const int32_t level = LevelOf(score.pvpPoint);
    score.badge = static_cast<PvPBadge>(BadgeOf(level));
    // Stars run 1 to 3 within a badge: level 3 has 3, level 4 starts again at 1, level 5 has 2.
    // For level 0 the remainder of -1 is -1 in C++, which gives 0.
    score.stars = (level - 1) % 3 + 1;  // level 0 has none
    return score;
}

// The player's place on a board: one more than the records with more points (0 without one).
// Badges are 1 to 5; 0 is the board of every badge (a plain number: GCC at -O3 takes an optional
// passed here for uninitialised).
int32_t RankOn(db::Connection& db, const std::string& player, int32_t badge) {
    db::Statement mine(db, "SELECT pvp_point, badge FROM pvp_scores WHERE player_id = ?1");
    mine.Text(1, player);
    if (mine.Step() != db::kRow) return 0;
    const int64_t points = mine.ColumnInt(0);
    // A player whose badge is another one has no place on this board, which is not an error.
    if (badge != 0 && badge != mine.ColumnInt(1)) return 0;
    // Only strictly higher totals count, so equals share a place: among 900, 700 and 700, both
    // players with 700 are second.
    db::Statement above(db, badge != 0 ? "SELECT COUNT(*) FROM pvp_scores WHERE pvp_point > ?1 AND badge = ?2"
                              : "SELECT COUNT(*) FROM pvp_scores WHERE pvp_point > ?1");
    above.Int(1, points);
    if (badge != 0) above.Int(2, badge);
    return above.Step() == db::kRow ? static_cast<int32_t>(above.ColumnInt(0)) + 1 : 0;
}

// The number of stages claimed in that season, 0 when there is no row yet.
int32_t ClaimedIn(db::Connection& db, const std::string& player, int64_t season) {
    db::Statement claimed(db, "SELECT claimed FROM pvp_season_claims WHERE player_id = ?1 AND season = ?2");
    claimed.Text(1, player);
    claimed.Int(2, season);
    return claimed.Step() == db::kRow ? static_cast<int32_t>(claimed.ColumnInt(0)) : 0;
}

int64_t PointsOf(db::Connection& db, const std::string& player) {
    db::Statement points(db, "SELECT pvp_point FROM pvp_scores WHERE player_id = ?1");
    points.Text(1, player);
    return points.Step() == db::kRow ? points.ColumnInt(0) : 0;
}

// A player's board record: its id and name are the player's to post, its points are not. They
// move only by the stakes of matches the rooms refereed (PvPPoints), so a posted total is never
// stored: a record new to the board starts at 0.
UpdatePvPLeaderboardResponse Update(const UpdatePvPLeaderboardRequest& request, const RequestContext& context) {
    UpdatePvPLeaderboardResponse response;
    // The posted total is range-checked although it is not stored: a record with an impossible one
    // is refused whole, its new name included.
    if (!request.score || request.score->pvpPoint < 0 || request.score->pvpPoint > kMaxPvPPoint ||
        request.score->nickname.size() > kMaxNicknameBytes || request.score->id.size() > kMaxNicknameBytes) {
        response.status = kStatusBadRecord;
        return response;
    }
    const PvPUserScore& score = *request.score;
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        // On conflict only the id and the nickname change. Points and badge stay with the settled
        // matches, and at_ms stays too, so renaming does not cost a player its place among equal
        // totals. The last two values serve new rows only.
        db::Statement put(db, "INSERT INTO pvp_scores (player_id, pvp_id, nickname, pvp_point, badge, at_ms)"
                          " VALUES (?1, ?2, ?3, 0, ?4, ?5) ON CONFLICT (player_id) DO UPDATE SET"
                          " pvp_id = ?2, nickname = ?3");
        put.Text(1, context.playerId);
        put.Text(2, score.id);
        put.Text(3, score.nickname);
        // The stored badge must fit the stored points, here 0, which gives badge 1; the new record
        // therefore shows on that badge's board at once.
        put.Int(4, BadgeOf(LevelOf(0)));
        put.Int(5, context.clock.NowUnixSeconds() * 1000);
        return put.Step() == db::kDone;
    });
    if (!ok) response.status = kStatusStoreFailed;
    return response;
}

QueryPvPLeaderboardResponse Query(const QueryPvPLeaderboardRequest& request, const RequestContext& context) {
    QueryPvPLeaderboardResponse response;
    const int32_t size = request.size <= 0 ? kBoardSize : std::min(request.size, kBoardSize);
    // 0 stands for the board of every badge, so a badge asked for is clamped to 1 to 5: a request
    // for badge 0 without `global` gets badge 1, not the global board.
    const int32_t badge = request.global ? 0 : std::clamp(static_cast<int32_t>(request.badge), 1, 5);
    std::vector<PvPUserScore> records;
    context.store.WithDb([&](db::Connection& db) {
        db::Statement rows(db, badge != 0 ? "SELECT player_id, pvp_id, nickname, pvp_point FROM pvp_scores WHERE badge = ?2"
                                   " ORDER BY pvp_point DESC, at_ms LIMIT ?1"
                                 : "SELECT player_id, pvp_id, nickname, pvp_point FROM pvp_scores"
                                   " ORDER BY pvp_point DESC, at_ms LIMIT ?1");
        rows.Int(1, size);
        // The second parameter exists only in the query with a badge, so it is bound only then.
        if (badge != 0) rows.Int(2, badge);
        while (rows.Step() == db::kRow) {
            records.push_back(ScoreFrom(rows));
            // Taken after the push, so the first row gets rank 1.
            records.back().rank = static_cast<int32_t>(records.size());
        }
        // An empty userId asks for the caller's own place. A rank of 0, no place on this board, is
        // answered as empty text.
        const int32_t rank = RankOn(db, request.userId.empty() ? context.playerId : request.userId, badge);
        response.rank = rank > 0 ? std::to_string(rank) : "";
        return true;
    });
    response.records = std::move(records);
    return response;
}

ReadPvPUserScoreResponse ReadScore(const ReadPvPUserScoreRequest&, const RequestContext& context) {
    ReadPvPUserScoreResponse response;
    // The clock is read once, so the season and the instants computed from it belong to the same
    // moment.
    const int64_t now = context.clock.NowUnixSeconds();
    const SeasonTime season = SeasonAt(now);
    response.enable = true;
    response.ontime = season.running;
    // The game reads both as instants (milliseconds since 1970, UTC), not as spans.
    response.tillEndMs = season.running ? now * 1000 + season.tillEndMs : 0;
    response.tillNextMs = now * 1000 + season.tillNextMs;
    std::vector<PvPRewardSeasonal> stages;
    // Stage k needs kPvPLeaguePoints[k]; entry 0 is skipped because level 0 is no stage.
    for (int32_t k = 1; k <= kPvPSeasonStages; ++k) stages.push_back(PvPRewardSeasonal{kPvPLeaguePoints[k], {}});
    response.rewardCfg = std::move(stages);
    context.store.WithDb([&](db::Connection& db) {
        db::Statement mine(db, "SELECT player_id, pvp_id, nickname, pvp_point FROM pvp_scores WHERE player_id = ?1");
        mine.Text(1, context.playerId);
        // Without a board row `mine` stays unset. With one, its rank is that on the board of every
        // badge.
        if (mine.Step() == db::kRow) {
            PvPUserScore score = ScoreFrom(mine);
            score.rank = RankOn(db, context.playerId, 0);
            response.mine = score;
        }
        // SeasonAt keeps a season's number through the break after it, so the count of the season
        // just ended is still shown then.
        response.claimed = ClaimedIn(db, context.playerId, season.season);
        return true;
    });
    return response;
}

// The next stage is paid when a season runs, fewer than all stages are claimed and the points
// on this server reach that stage. The count moves by one in a single statement, so two claims
// at once never pay the same stage twice.
// A rank or progress reward: paid once per player, when the points on this server reach its
// stage. A stage claimed before answers with what it pays and `before`, so a claim whose answer
// was lost is settled by the next.
ClaimPvPRewardResponse ClaimStage(const ClaimPvPRewardRequest& request, const RequestContext& context) {
    ClaimPvPRewardResponse response;
    if (!pvp_rewards::ValidStage(request.kind, request.stage)) {
        response.status = kStatusBadRecord;
        return response;
    }
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        // Only a new claim needs the points. The lookup below runs either way, so a player whose
        // total has since dropped still learns of a stage it claimed earlier.
        if (pvp_rewards::Reached(request.kind, request.stage, PointsOf(db, context.playerId))) {
            db::Statement claim(db, "INSERT INTO pvp_reward_claims (player_id, kind, stage, at_ms) VALUES (?1, ?2, ?3, ?4)"
                                " ON CONFLICT (player_id, kind, stage) DO NOTHING");
            claim.Text(1, context.playerId);
            claim.Int(2, request.kind);
            claim.Int(3, request.stage);
            claim.Int(4, context.clock.NowUnixSeconds() * 1000);
            if (claim.Step() != db::kDone) return false;
            // A new row counts as one change, a conflict as none, so of two identical claims only
            // one is accepted.
            response.accept = db.Changes() > 0;
        }
        db::Statement held(db, "SELECT 1 FROM pvp_reward_claims WHERE player_id = ?1 AND kind = ?2 AND stage = ?3");
        held.Text(1, context.playerId);
        held.Int(2, request.kind);
        held.Int(3, request.stage);
        if (held.Step() == db::kRow) {
            response.stage = request.stage;
            // The row exists at this point, so if this call did not write it, an earlier one did.
            response.before = !response.accept;
            response.amount = pvp_rewards::Amount(request.kind, request.stage);
        }
        return true;
    });
    if (!ok) {
        // Starts from an empty answer, so that a failed store never reports an accepted stage or
        // an amount beside its error status.
        response = ClaimPvPRewardResponse{};
        response.status = kStatusStoreFailed;
    }
    return response;
}

// The one entry for all reward kinds: anything but the season reward goes to ClaimStage. A season
// claim names no stage; the request's stage is not read, and the next unclaimed one is taken.
ClaimPvPRewardResponse Claim(const ClaimPvPRewardRequest& request, const RequestContext& context) {
    if (request.kind != pvp_rewards::kSeason) return ClaimStage(request, context);
    ClaimPvPRewardResponse response;
    const SeasonTime season = SeasonAt(context.clock.NowUnixSeconds());
    const bool ok = context.store.WithDb([&](db::Connection& db) {
        if (season.running) {
            // The league level doubles as the number of stages reached, so it is the upper limit
            // for the claimed count.
            const int32_t reach = LevelOf(PointsOf(db, context.playerId));
            // The first claim inserts 1, unless the level is 0. Later ones add 1 while the count
            // is below the level: at level 4 with 2 claimed, two more calls give 3 and 4, and a
            // third changes nothing and is not accepted. Checking and counting must stay in this
            // one statement; a separate read before it would let two claims see the same count.
            db::Statement claim(db, "INSERT INTO pvp_season_claims (player_id, season, claimed) SELECT ?1, ?2, 1 WHERE ?3 >= 1"
                                " ON CONFLICT (player_id, season) DO UPDATE SET claimed = pvp_season_claims.claimed + 1 WHERE pvp_season_claims.claimed < ?3");
            claim.Text(1, context.playerId);
            claim.Int(2, season.season);
            claim.Int(3, reach);
            if (claim.Step() != db::kDone) return false;
            response.accept = db.Changes() > 0;
        }
        // Read after the statement, so the answer carries the current count whether the claim was
        // accepted, refused or made during a break.
        response.claimed = ClaimedIn(db, context.playerId, season.season);
        return true;
    });
    if (!ok) {
        response.status = kStatusStoreFailed;
        response.accept = false;
    }
    return response;
}

}  // namespace

// A cycle is the running season followed by its break, counted from kSeasonEpoch. The two times
// returned are spans in milliseconds, which ReadScore turns into instants. Times before the epoch
// are handled apart, because integer division rounds toward zero and would put them in season 0.
SeasonTime SeasonAt(int64_t unixSeconds) {
    constexpr int64_t cycle = kSeasonDays * kDaySeconds;
    constexpr int64_t length = (kSeasonDays - kSeasonBreakDays) * kDaySeconds;
    const int64_t since = unixSeconds - kSeasonEpoch;
    SeasonTime t;
    // Before the first season: its break, waiting for season 0.
    t.season = since < 0 ? -1 : since / cycle;
    const int64_t into = since < 0 ? cycle + since : since % cycle;
    // The end is exclusive: the second at which `into` equals `length` already belongs to the
    // break.
    t.running = since >= 0 && into < length;
    t.tillEndMs = t.running ? (length - into) * 1000 : 0;
    // Ten seconds before the epoch this gives 10000. Later `into` is always below `cycle`, so the
    // span is never 0: at the very start of a season it points a full cycle ahead, to the next
    // one.
    t.tillNextMs = (since < 0 ? -since : cycle - into) * 1000;
    return t;
}

void RegisterPvPSeasonHandlers(backend::DispatchTable& table) {
    table.Add(backend::Endpoint::General, backend::Typed<UpdatePvPLeaderboardRequest, UpdatePvPLeaderboardResponse>(
                                              VaskRequestType::UPDATE_PVP_LEADERBOARD, {"score.userId"}, Update));
    table.Add(backend::Endpoint::General, backend::Typed<QueryPvPLeaderboardRequest, QueryPvPLeaderboardResponse>(
                                              VaskRequestType::QUERY_PVP_LEADERBOARD, {}, Query));
    table.Add(backend::Endpoint::General, backend::Typed<ReadPvPUserScoreRequest, ReadPvPUserScoreResponse>(
                                              VaskRequestType::READ_PVP_USER_SCORE, {"id"}, ReadScore));
    // ClaimStage is not registered itself; it is reached only through Claim.
    table.Add(backend::Endpoint::General, backend::Typed<ClaimPvPRewardRequest, ClaimPvPRewardResponse>(
                                              VaskRequestType::CLAIM_PVP_REWARD, {"id"}, Claim));
}

}  // namespace server::pvp
