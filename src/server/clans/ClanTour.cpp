// The clan tournament: members of clans play one-against-one matches for a gold bet; every match
// gets a key from the server, and its result counts once, for the player who holds the key, while
// the season runs. Wins, streaks and the boards are the server's count; a finished season's
// prizes are recorded once.
#include "server/clans/ClanTour.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "backend/messages/ClanStatus.h"
#include "backend/messages/ClanTourMessages.h"
#include "server/backend/Dispatch.h"
#include "server/clans/ClanRoute.h"
#include "server/clans/Clans.h"
#include "server/clans/ClanStore.h"
#include "server/clock/ServerClock.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::clans {

// Counts whole season lengths since the epoch, so the season number changes at the exact boundary
// second: one second before `kTourSeasonSeconds` have passed is still season 0, and the boundary
// itself is season 1. A time before the epoch is tested apart because integer division rounds
// toward zero: five seconds early would otherwise give -5 / length = 0 and pass for season 0.
int64_t TourSeason(int64_t unixSeconds) {
    const int64_t since = unixSeconds - kTourEpochMonday;
    return since >= 0 ? since / kTourSeasonSeconds : -1;
}
// The inverse of TourSeason for a season's first second: season 0 starts at the epoch, season 2
// two season lengths later. The answer is in Unix seconds; callers that send it to a client
// multiply by 1000.
int64_t TourSeasonStart(int64_t season) { return kTourEpochMonday + season * kTourSeasonSeconds; }

namespace {

using namespace Clan;
using backend::RequestContext;

constexpr int32_t Ok = 0;
// Brings a status to the same type as `Ok`. The handler lambdas declare no return type, so every
// return in one of them must have the same type for it to compile.
int32_t S(ClanStt status) { return static_cast<int32_t>(status); }

// A season is a run, in which matches may start, followed by a break until the next season starts.
// This is the first second of the break.
int64_t RunEnd(int64_t season) { return TourSeasonStart(season) + kTourRunSeconds; }
// The end is exclusive: at the second RunEnd answers, no new match can begin. During the break
// TourSeason still gives the season whose run has just ended, so this is false until the next
// season starts.
bool Running(int64_t now) { return now < RunEnd(TourSeason(now)); }

// Answers from the clock and the constants alone, with no database read and no need for the caller
// to be in a clan. The three times are points in Unix milliseconds, not durations; during the
// break `tillEndMs` therefore lies in the past.
ReadClanTourConfigResponse Config(const ReadClanTourConfigRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    const int64_t season = TourSeason(now);
    ReadClanTourConfigResponse config;
    config.enable = true;
    config.ontime = Running(now);
    config.tillEndMs = RunEnd(season) * 1000;
    config.tillNextMs = TourSeasonStart(season + 1) * 1000;
    // The end of the last completed run. While season 5 runs, that is the end of season 4; once
    // season 5's run is over, it is the end of season 5.
    config.latestTime = (config.ontime ? RunEnd(season - 1) : RunEnd(season)) * 1000;
    config.goldCost = kTourGoldCost;
    return config;
}

// Issues the key that Push later redeems. The clan and season are stored with the key, so the
// result is credited to them even if the player changes clan or the run ends during the match.
// Membership is checked before the time, so a player without a clan is told so even during the
// break.
BeginMatchClanTourResponse Begin(const BeginMatchClanTourRequest&, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    return AnswerMember<BeginMatchClanTourResponse>(context.store, context.playerId, [&](db::Connection& db, BeginMatchClanTourResponse& response,
                                                                                         const Member& m) {
        if (!Running(now)) return S(ClanStt::CLAN_TOUR_WRONG_TIME);
        Stmt s(db, "INSERT INTO clan_tour_keys (player_id, clan_id, season, issued_at, used) VALUES (?1, ?2, ?3, ?4, 0)"
                   " RETURNING key");
        s.Text(1, m.player);
        s.Int(2, m.clan);
        s.Int(3, TourSeason(now));
        s.Int(4, now);
        const int64_t key = InsertedId(db, s);
        // The response carries the key as 32 bits while the row id has 64. A larger id is refused,
        // not cut down to another number, and the refusal makes Transaction undo the inserted row.
        if (key > INT32_MAX) return S(ClanStt::ERROR);
        response.key = static_cast<int32_t>(key);
        return Ok;
    });
}

// One result per key: the key's holder only, once, inside the season it was given in.
PushClanTourResultResponse Push(const PushClanTourResultRequest& request, const RequestContext& context) {
    // Uses Answer and not AnswerMember: the key proves the match was begun as a member, so a
    // player who has left the clan since can still report it.
    const int64_t now = context.clock.NowUnixSeconds();
    return Answer<PushClanTourResultResponse>(context.store, [&](db::Connection& db, PushClanTourResultResponse&) {
        // The player is part of the lookup, so a key issued to someone else gives the same answer
        // as a key that does not exist.
        Stmt key(db, "SELECT clan_id, season, used FROM clan_tour_keys WHERE key = ?1 AND player_id = ?2");
        key.Int(1, request.key);
        key.Text(2, context.playerId);
        if (request.key <= 0 || key.Step() != db::kRow) return S(ClanStt::INVALID_PARAM);
        const int64_t clan = key.ColumnInt(0);
        const int64_t season = key.ColumnInt(1);
        // Tested before the time limit, so repeating a result that was already counted is answered
        // DONE_BEFORE however late it comes.
        if (key.ColumnInt(2) != 0) return S(ClanStt::DONE_BEFORE);
        // A match begun near the end of the run may finish after it, so results are taken up to
        // and including `kTourResultGraceSeconds` past the end of the key's own season, not of the
        // current one.
        if (now > RunEnd(season) + kTourResultGraceSeconds) return S(ClanStt::CLAN_TOUR_WRONG_TIME);
        // The key is spent in the same transaction as the counts below. If a later statement
        // throws, the mark is undone with them and the key can be sent again; a refusal above
        // leaves it unspent.
        Stmt used(db, "UPDATE clan_tour_keys SET used = 1 WHERE key = ?1");
        used.Int(1, request.key);
        Done(db, used);

        // Read only for the player's name, and may be empty. The clan that gets the win comes from
        // the key.
        const std::optional<Member> m = MemberOf(db, context.playerId);
        // Makes sure the player's row for the season exists, since the win and loss updates below
        // change only an existing row. A first result starts from zeros; a later one keeps the
        // counts and refreshes the name and clan, so the row names the clan of the last result
        // reported.
        Stmt player(db,
                    "INSERT INTO clan_tour_players (season, player_id, name, clan_id, wins, streak, max_streak, win_ms, max_ms)"
                    " VALUES (?1, ?2, ?3, ?4, 0, 0, 0, 0, 0) ON CONFLICT (season, player_id) DO UPDATE SET name = ?3, clan_id = ?4");
        player.Int(1, season);
        player.Text(2, context.playerId);
        player.Text(3, m ? m->name : std::string());
        player.Int(4, clan);
        Done(db, player);
        const int64_t ms = now * 1000;
        if (request.win) {
            // The right-hand sides see the row as it was before the update, so `streak + 1` is the
            // new streak throughout. With streak 2 and best 2, the new 3 is a record: `max_ms`
            // becomes now and `max_streak` 3. With streak 0 and best 3, the new 1 is not, and both
            // stay. The two texts differ only in MAX and GREATEST, the name of the larger-of-two
            // function in each SQL dialect.
            Stmt win(db, db::Sql{"UPDATE clan_tour_players SET wins = wins + 1, streak = streak + 1, win_ms = ?3,"
                                 " max_ms = CASE WHEN streak + 1 > max_streak THEN ?3 ELSE max_ms END,"
                                 " max_streak = MAX(max_streak, streak + 1) WHERE season = ?1 AND player_id = ?2",
                                 "UPDATE clan_tour_players SET wins = wins + 1, streak = streak + 1, win_ms = ?3,"
                                 " max_ms = CASE WHEN streak + 1 > max_streak THEN ?3 ELSE max_ms END,"
                                 " max_streak = GREATEST(max_streak, streak + 1) WHERE season = ?1 AND player_id = ?2"});
            win.Int(1, season);
            win.Text(2, context.playerId);
            win.Int(3, ms);
            Done(db, win);
            // The clan's row is created by its first win, so a clan that has only lost has no row
            // here; Top allows for that. Clan wins are counted apart from player wins, so they
            // stay with the clan when a player moves on.
            Stmt clanWin(db,
                         "INSERT INTO clan_tour_clans (season, clan_id, wins, win_ms) VALUES (?1, ?2, 1, ?3)"
                         " ON CONFLICT (season, clan_id) DO UPDATE SET wins = clan_tour_clans.wins + 1, win_ms = ?3");
            clanWin.Int(1, season);
            clanWin.Int(2, clan);
            clanWin.Int(3, ms);
            Done(db, clanWin);
        } else {
            // A loss ends only the current streak. The wins, the best streak and the times that
            // break ties are kept.
            Stmt loss(db, "UPDATE clan_tour_players SET streak = 0 WHERE season = ?1 AND player_id = ?2");
            loss.Int(1, season);
            loss.Text(2, context.playerId);
            Done(db, loss);
        }
        return Ok;
    });
}

// Ends inside the WHERE clause, so each tail that Users appends has to begin with AND. The LEFT
// JOIN and COALESCE keep players whose clan has been deleted, with an empty clan name and zero
// avatars.
constexpr const char* kUserColumns =
    "SELECT p.player_id, p.name, p.clan_id, COALESCE(c.name, ''), p.wins, p.streak, p.max_streak, p.win_ms, p.max_ms,"
    " COALESCE(c.avatar, 0), COALESCE(c.avatar_vip, 0) FROM clan_tour_players p LEFT JOIN clans c ON c.id = p.clan_id"
    " WHERE p.season = ?1";

// Reads by position: the indexes follow the column order of `kUserColumns`, and the two must
// change together.
ClanTourRecordUser ReadUser(const db::Statement& s) {
    ClanTourRecordUser u;
    u.userId = s.ColumnText(0);
    u.name = s.ColumnText(1);
    u.clanId = static_cast<int32_t>(s.ColumnInt(2));
    u.clanName = s.ColumnText(3);
    u.winCount = static_cast<int32_t>(s.ColumnInt(4));
    u.winStreak = static_cast<int32_t>(s.ColumnInt(5));
    u.maxWinStreak = static_cast<int32_t>(s.ColumnInt(6));
    u.time = s.ColumnInt(7);
    u.timeMaxWin = s.ColumnInt(8);
    u.clanAvatar = static_cast<int32_t>(s.ColumnInt(9));
    u.clanAvatarVip = static_cast<int32_t>(s.ColumnInt(10));
    return u;
}

// Runs the shared player query with a caller's conditions and order. It binds four values whatever
// the tail is, so a tail that has no use for the clan or the player still names it in a test such
// as `?2 = ?2`, which is true for any bound value. The tail becomes part of the SQL text, so
// callers pass fixed strings and hand over values through the parameters.
std::vector<ClanTourRecordUser> Users(db::Connection& db, int64_t season, const char* tail, int64_t clan, const std::string& player,
                                      int limit) {
    Stmt s(db, (std::string(kUserColumns) + tail + " LIMIT ?4").c_str());
    s.Int(1, season);
    s.Int(2, clan);
    s.Text(3, player);
    s.Int(4, limit);
    std::vector<ClanTourRecordUser> users;
    while (s.Step() == db::kRow) users.push_back(ReadUser(s));
    return users;
}

// An inner join, unlike the player query: a deleted clan drops off the board and out of the
// prizes, and the clans below it move up.
constexpr const char* kClanColumns =
    "SELECT t.clan_id, c.name, c.avatar, c.flag, c.avatar_vip, c.avatar_border, t.wins, t.win_ms"
    " FROM clan_tour_clans t JOIN clans c ON c.id = t.clan_id WHERE t.season = ?1";

// The clan counterpart of Users, with one parameter fewer, so here the limit is ?3. The column
// indexes follow `kClanColumns`.
std::vector<ClanTourRecord> Clans(db::Connection& db, int64_t season, const char* tail, int64_t clan, int limit) {
    Stmt s(db, (std::string(kClanColumns) + tail + " LIMIT ?3").c_str());
    s.Int(1, season);
    s.Int(2, clan);
    s.Int(3, limit);
    std::vector<ClanTourRecord> clans;
    while (s.Step() == db::kRow) {
        ClanTourRecord r;
        r.clanId = static_cast<int32_t>(s.ColumnInt(0));
        r.name = s.ColumnText(1);
        r.avatar = static_cast<int32_t>(s.ColumnInt(2));
        r.flag = static_cast<int32_t>(s.ColumnInt(3));
        r.avatarVip = static_cast<int32_t>(s.ColumnInt(4));
        r.avatarBorder = static_cast<int32_t>(s.ColumnInt(5));
        r.winCount = static_cast<int32_t>(s.ColumnInt(6));
        r.time = s.ColumnInt(7);
        clans.push_back(r);
    }
    return clans;
}

// Equal wins are ordered by the time of the last win, which is when the count was reached: of two
// players with 5 wins, the one who got there first is ahead. The id settles a full tie, so the
// order is the same on every read.
constexpr const char* kByWins = " AND ?2 = ?2 AND ?3 = ?3 ORDER BY p.wins DESC, p.win_ms, p.player_id";
// `max_ms` moves only when the best streak is beaten, so among equal streaks the one reached first
// leads.
constexpr const char* kByStreak = " AND ?2 = ?2 AND ?3 = ?3 ORDER BY p.max_streak DESC, p.max_ms, p.player_id";

// The boards of the season now (between seasons, of the one just finished).
ReadTopClanTourResponse Top(const ReadTopClanTourRequest& request, const RequestContext& context) {
    const int64_t season = TourSeason(context.clock.NowUnixSeconds());
    return AnswerMemberRead<ReadTopClanTourResponse>(context.store, context.playerId, [&](db::Connection& db, ReadTopClanTourResponse& boards,
                                                                                        const Member& member) {
        const Member* m = &member;
        // A clan id of 0 means the caller's own clan; any other id has to match it.
        if (request.clanId != 0 && request.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        boards.topClan = Clans(db, season, " AND ?2 = ?2 ORDER BY t.wins DESC, t.win_ms, t.clan_id", 0, kTourBoardSize);
        boards.topUser = Users(db, season, kByWins, 0, "", kTourBoardSize);
        boards.topWinStreak = Users(db, season, kByStreak, 0, "", kTourBoardSize);
        // Picks players by present membership, not by the clan in their tournament row, so a
        // member who played earlier in the season for another clan is listed with those wins.
        // Members with no result this season have no row and are left out.
        boards.topMember = Users(db, season,
                                 " AND p.player_id IN (SELECT player_id FROM clan_members WHERE clan_id = ?2) AND ?3 = ?3"
                                 " ORDER BY p.wins DESC, p.win_ms, p.player_id",
                                 m->clan, "", kMaxPage);
        // Fetched separately because the caller's clan may be below the board's cut. With no win
        // this season it has no row, and the clan table supplies its identity instead.
        const std::vector<ClanTourRecord> mine = Clans(db, season, " AND t.clan_id = ?2", m->clan, 1);
        if (!mine.empty()) boards.myClan = mine.front();
        else if (const std::optional<ClanInfo> clan = ClanById(db, m->clan)) {
            boards.myClan.clanId = clan->clanId;
            boards.myClan.name = clan->name;
            boards.myClan.avatar = clan->avatar;
            boards.myClan.avatarVip = clan->avatarVip;
        }
        // The same for the caller: before a first reported result there is no row, so the
        // membership supplies id, name and clan.
        const std::vector<ClanTourRecordUser> me = Users(db, season, " AND ?2 = ?2 AND p.player_id = ?3", 0, m->player, 1);
        if (!me.empty()) boards.mine = me.front();
        else {
            boards.mine.userId = m->player;
            boards.mine.name = m->name;
            boards.mine.clanId = static_cast<int32_t>(m->clan);
        }
        return Ok;
    });
}

// Writes one prize row. An empty `player` marks the row of the clan itself, which is how History
// tells it from its members' rows. `point` is what earned the rank: wins, or the best streak for
// the streak prize. The gold is recorded here, not added to any balance.
void InsertPrize(db::Connection& db, int64_t season, ClanTourPrizeType kind, int rank, const std::string& player, int64_t clan,
                 const std::string& name, int point, int32_t gold, int64_t atMs) {
    Stmt s(db,
           "INSERT INTO clan_tour_prizes (season, kind, rank, player_id, clan_id, name, point, gold, at_ms)"
           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    s.Int(1, season);
    s.Int(2, static_cast<int>(kind));
    s.Int(3, rank);
    s.Text(4, player);
    s.Int(5, clan);
    s.Text(6, name);
    s.Int(7, point);
    s.Int(8, gold);
    s.Int(9, atMs);
    Done(db, s);
}

// Records the prizes of every finished season not yet settled, once each.
void SettleSeasons(db::Connection& db, int64_t now) {
    const int64_t current = TourSeason(now);
    // With season 7 current, the last finished season is 6 while 7 is running, and 7 as soon as
    // its run ends.
    const int64_t lastFinished = Running(now) ? current - 1 : current;
    std::vector<int64_t> seasons;
    {
        // Collects all the seasons before any is settled, because the loop below inserts into the
        // table this query reads. Several seasons can be waiting, as settling happens only when a
        // member reads the history. A season without any player result is not listed.
        Stmt s(db,
               "SELECT DISTINCT season FROM clan_tour_players WHERE season <= ?1"
               " AND season NOT IN (SELECT season FROM clan_tour_settled)");
        s.Int(1, lastFinished);
        while (s.Step() == db::kRow) seasons.push_back(s.ColumnInt(0));
    }
    for (const int64_t season : seasons) {
        // Marks the season first; the prizes follow in the caller's transaction, so either both
        // are kept or a failure undoes both and the next history read settles it again.
        Stmt settled(db, "INSERT INTO clan_tour_settled (season) VALUES (?1)");
        settled.Int(1, season);
        Done(db, settled);
        const int64_t atMs = RunEnd(season) * 1000;
        // Same order as the clan board, so the prizes match the ranks shown there. The limit of 3
        // also keeps `i` within 0 to 2 for the prize table.
        const std::vector<ClanTourRecord> clans = Clans(db, season, " AND ?2 = ?2 ORDER BY t.wins DESC, t.win_ms, t.clan_id", 0, 3);
        for (size_t i = 0; i < clans.size(); ++i) {
            const int rank = static_cast<int>(i) + 1;
            InsertPrize(db, season, ClanTourPrizeType::TOP_CLAN, rank, "", clans[i].clanId, clans[i].name.value_or(""),
                        clans[i].winCount, kTourClanPrize[i], atMs);
            // Each player whose row names this clan and has at least one win gets the clan's prize
            // amount in full; it is not divided among them.
            for (const ClanTourRecordUser& u : Users(db, season, " AND p.clan_id = ?2 AND p.wins > 0 AND ?3 = ?3", clans[i].clanId,
                                                     "", kMaxPage)) {
                InsertPrize(db, season, ClanTourPrizeType::TOP_CLAN, rank, u.userId.value_or(""), u.clanId,
                            u.name.value_or(""), u.winCount, kTourClanPrize[i], atMs);
            }
        }
        // The zero-win filter matters because a loss also creates a player row; without it a
        // season with few winners would give a prize to someone who never won.
        const std::vector<ClanTourRecordUser> users =
            Users(db, season, " AND p.wins > 0 AND ?2 = ?2 AND ?3 = ?3 ORDER BY p.wins DESC, p.win_ms, p.player_id", 0, "", 3);
        for (size_t i = 0; i < users.size(); ++i) {
            InsertPrize(db, season, ClanTourPrizeType::TOP_USER, static_cast<int>(i) + 1, users[i].userId.value_or(""),
                        users[i].clanId, users[i].name.value_or(""), users[i].winCount, kTourUserPrize[i], atMs);
        }
        const std::vector<ClanTourRecordUser> streaks = Users(
            db, season, " AND p.max_streak > 0 AND ?2 = ?2 AND ?3 = ?3 ORDER BY p.max_streak DESC, p.max_ms, p.player_id", 0, "", 3);
        for (size_t i = 0; i < streaks.size(); ++i) {
            InsertPrize(db, season, ClanTourPrizeType::TOP_WIN_STREAK, static_cast<int>(i) + 1, streaks[i].userId.value_or(""),
                        streaks[i].clanId, streaks[i].name.value_or(""), streaks[i].maxWinStreak, kTourStreakPrize[i], atMs);
        }
    }
}

// The prizes of the caller's clan and of the caller, newest season first.
ReadClanTourHistoryResponse History(const ReadClanTourHistoryRequest& request, const RequestContext& context) {
    const int64_t now = context.clock.NowUnixSeconds();
    // Uses the transaction form although it answers a read, because SettleSeasons may insert rows.
    // The first member to ask after a run has ended causes the prizes to be recorded, and sees
    // them in the same answer.
    return AnswerMember<ReadClanTourHistoryResponse>(context.store, context.playerId, [&](db::Connection& db, ReadClanTourHistoryResponse& history,
                                                                                        const Member& member) {
        const Member* m = &member;
        if (request.clanId != 0 && request.clanId != m->clan) return S(ClanStt::DIFFERENT_CLAN);
        SettleSeasons(db, now);
        const int limit = PageLimit(request.limit);
        const int skip = std::max(0, request.skip);
        {
            // Only the clan's own rows, those with an empty player. The name is the one recorded
            // with the prize, while the avatar, flag and border are the clan's present ones.
            Stmt s(db,
                   "SELECT p.clan_id, p.name, COALESCE(c.avatar, 0), COALESCE(c.flag, 0), COALESCE(c.avatar_vip, 0),"
                   " COALESCE(c.avatar_border, 0), p.rank, p.gold, p.at_ms FROM clan_tour_prizes p LEFT JOIN clans c ON c.id = p.clan_id"
                   " WHERE p.kind = 1 AND p.player_id = '' AND p.clan_id = ?1 ORDER BY p.season DESC LIMIT ?2 OFFSET ?3");
            s.Int(1, m->clan);
            s.Int(2, limit);
            s.Int(3, skip);
            while (s.Step() == db::kRow) {
                ClanTourHistory h;
                h.clanId = static_cast<int32_t>(s.ColumnInt(0));
                h.name = s.ColumnText(1);
                h.avatar = static_cast<int32_t>(s.ColumnInt(2));
                h.flag = static_cast<int32_t>(s.ColumnInt(3));
                h.avatarVip = static_cast<int32_t>(s.ColumnInt(4));
                h.avatarBorder = static_cast<int32_t>(s.ColumnInt(5));
                h.rank = static_cast<int32_t>(s.ColumnInt(6));
                h.gold = static_cast<int32_t>(s.ColumnInt(7));
                h.time = s.ColumnInt(8);
                history.clanRecs.push_back(h);
            }
        }
        // Selected by player alone, so prizes won with an earlier clan are included. One season
        // can give a player up to three rows, one per kind. The same skip and limit page this list
        // and the clan list independently.
        Stmt s(db,
               "SELECT player_id, name, rank, point, gold, kind, at_ms FROM clan_tour_prizes WHERE player_id = ?1"
               " ORDER BY season DESC, kind LIMIT ?2 OFFSET ?3");
        s.Text(1, m->player);
        s.Int(2, limit);
        s.Int(3, skip);
        while (s.Step() == db::kRow) {
            ClanTourHistoryUser h;
            h.userId = s.ColumnText(0);
            h.name = s.ColumnText(1);
            h.rank = static_cast<int32_t>(s.ColumnInt(2));
            h.point = static_cast<int32_t>(s.ColumnInt(3));
            h.gold = static_cast<int32_t>(s.ColumnInt(4));
            h.prizeType = static_cast<ClanTourPrizeType>(s.ColumnInt(5));
            h.time = s.ColumnInt(6);
            history.userRecs.push_back(h);
        }
        return Ok;
    });
}

}  // namespace

// The handlers have internal linkage, so this registration is how requests reach them. Each entry
// ties a request type to its message pair and handler.
void RegisterClanTourHandlers(backend::DispatchTable& table) {
    using backend::Endpoint;
    table.Add(Endpoint::Clan, Op<ReadClanTourConfigRequest, ReadClanTourConfigResponse>(ClanRequestType::READ_CLAN_TOUR_CONFIG, Config));
    table.Add(Endpoint::Clan, Op<BeginMatchClanTourRequest, BeginMatchClanTourResponse>(ClanRequestType::BEGIN_MATCH_CLAN_TOUR, Begin));
    table.Add(Endpoint::Clan, Op<PushClanTourResultRequest, PushClanTourResultResponse>(ClanRequestType::PUSH_CLAN_TOUR_RESULT, Push));
    table.Add(Endpoint::Clan, Op<ReadTopClanTourRequest, ReadTopClanTourResponse>(ClanRequestType::READ_TOP_CLAN_TOUR, Top));
    table.Add(Endpoint::Clan, Op<ReadClanTourHistoryRequest, ReadClanTourHistoryResponse>(ClanRequestType::READ_CLAN_TOUR_HISTORY, History));
}

}  // namespace server::clans
