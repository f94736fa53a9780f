/*
 * Settles refereed matches: it decides whether a match counts, works out what each player wins or
 * loses, and writes the new totals. SettleMatch asks Stakes first, then reads each total before
 * changing any, computes stakes through pvpstake, cuts the winners' gains when the losers could
 * not pay in full, and writes everything in one transaction. It works on two tables, pvp_scores
 * for totals with their badge and pvp_opponents for recent one-against-one meetings. The level,
 * badge and range functions hold no state and can be called on their own.
 */
#include "server/pvp/PvPPoints.h"

#include <algorithm>
#include <map>
#include <set>

#include "backend/messages/PvPStake.h"

#include "backend/messages/records/PvPRecords.h"
#include "server/pvp/PvPSeason.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::pvp {

namespace {

// A player without a row counts as having 0 points, just like a new record on the board.
int64_t PointsOf(db::Connection& db, const std::string& player) {
    db::Statement points(db, "SELECT pvp_point FROM pvp_scores WHERE player_id = ?1");
    points.Text(1, player);
    return points.Step() == db::kRow ? points.ColumnInt(0) : 0;
}

// How often `opponent` is among `player`'s remembered opponents.
int MeetingsOf(db::Connection& db, const std::string& player, const std::string& opponent) {
    db::Statement count(db, "SELECT COUNT(*) FROM pvp_opponents WHERE player_id = ?1 AND opponent_id = ?2");
    count.Text(1, player);
    count.Text(2, opponent);
    return count.Step() == db::kRow ? static_cast<int>(count.ColumnInt(0)) : 0;
}

// The most recent opponents count: the oldest gives way beyond kOpponentsKept.
bool Remember(db::Connection& db, const std::string& player, const std::string& opponent, int64_t nowMs) {
    // Having no opponent id to remember counts as success; returning false would make SettleMatch
    // roll the whole match back.
    if (opponent.empty()) return true;
    db::Statement add(db, "INSERT INTO pvp_opponents (player_id, opponent_id, at_ms) VALUES (?1, ?2, ?3)");
    add.Text(1, player);
    add.Text(2, opponent);
    add.Int(3, nowMs);
    if (add.Step() != db::kDone) return false;
    // Ordered by id, so the order of insertion decides and not the clock. One opponent may fill
    // several of the 9 rows, and that number is what MeetingsOf returns. A tenth row pushes out
    // the oldest.
    db::Statement prune(db, "DELETE FROM pvp_opponents WHERE player_id = ?1 AND id NOT IN"
                        " (SELECT id FROM pvp_opponents WHERE player_id = ?1 ORDER BY id DESC LIMIT ?2)");
    prune.Text(1, player);
    prune.Int(2, kOpponentsKept);
    return prune.Step() == db::kDone;
}

// Points and badge are written together because the badge boards filter on the stored column;
// changing one alone would leave a player on the wrong board. A row that already exists keeps its
// id and nickname.
bool Move(db::Connection& db, const MatchPlayer& p, int64_t points, int64_t nowMs) {
    // A player without a board record gets one under the id and name it played under.
    db::Statement put(db, "INSERT INTO pvp_scores (player_id, pvp_id, nickname, pvp_point, badge, at_ms)"
                      " VALUES (?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT (player_id) DO UPDATE SET"
                      " pvp_point = ?4, badge = ?5, at_ms = ?6");
    put.Text(1, p.playerId);
    put.Text(2, p.pvpId);
    put.Text(3, p.name);
    put.Int(4, points);
    put.Int(5, LeagueBadge(LeagueLevel(points)));
    put.Int(6, nowMs);
    return put.Step() == db::kDone;
}

}  // namespace

int LeagueLevel(int64_t points) { return pvpstake::LeagueLevel(points); }

// Levels 1 to 3 give badge 1, 4 to 6 give 2, and 15 gives (15 - 1) / 3 + 1 = 5. Level 0 is raised
// to 1 first.
int LeagueBadge(int level) { return (std::max(level, 1) - 1) / 3 + 1; }

// Each bound belongs to the range above it: 99999 is range 1, 100000 is range 2, and 450000 or
// more is range 5. The bounds must stay in ascending order, since the first one above the value
// decides.
int CombatPowerRange(int64_t combatPower) {
    for (std::size_t i = 0; i < kCombatPowerRanges.size(); ++i)
        if (combatPower < kCombatPowerRanges[i]) return static_cast<int>(i) + 1;
    return static_cast<int>(kCombatPowerRanges.size()) + 1;
}

int RangeBonus(int range) { return pvpstake::RangeBonus(range); }

int OneOnOneStake(bool win, bool coded, int range, int64_t myPoints, int64_t opponentPoints, int meetings) {
    return pvpstake::OneOnOne(win, coded, range, myPoints, opponentPoints, meetings);
}

bool Stakes(const RefereedMatch& match) {
    if (match.coded || match.maxPlayers < 2) return false;
    // A length of -1, meaning no level event, also falls below the minimum, so it needs no test of
    // its own.
    if (match.lengthMs < kMinStakedMatchMs) return false;
    if (static_cast<int>(match.players.size()) != match.maxPlayers) return false;
    std::set<std::string> seen;
    for (const MatchPlayer& p : match.players) {
        // The insert fails for an id already seen, so one player listed twice cannot fill two
        // places.
        if (p.playerId.empty() || !seen.insert(p.playerId).second) return false;
        // The two lists hold different ids: startedWith is searched by the session's player id,
        // reported by the PvP id.
        if (std::find(match.startedWith.begin(), match.startedWith.end(), p.playerId) == match.startedWith.end()) return false;
        if (std::find(match.reported.begin(), match.reported.end(), p.pvpId) == match.reported.end()) return false;
    }
    return true;
}

bool SettleMatch(Store& store, const RefereedMatch& match, int64_t nowMs) {
    // A match short of players, or one a player was missing from at its start, moves nothing: a
    // player alone in a room would otherwise farm the points of a match nobody played against.
    if (!Stakes(match)) return true;
    return store.WithDb([&](db::Connection& db) {
        if (!db.Begin()) return false;
        // Every failure past Begin must leave through this, so that no player's points move
        // without the others'.
        const auto fail = [&] {
            db.Rollback();
            return false;
        };
        std::map<std::string, int64_t> before;
        // All stakes are computed from this snapshot, so the order in which players are listed
        // does not change the result.
        for (const MatchPlayer& p : match.players) before[p.playerId] = PointsOf(db, p.playerId);
        const bool oneOnOne = match.maxPlayers == 2 && match.players.size() == 2;
        std::vector<int64_t> stakes, after;
        for (const MatchPlayer& me : match.players) {
            const int range = CombatPowerRange(me.combatPower);
            const int64_t mine = before[me.playerId];
            int stake = 0;
            if (oneOnOne) {
                // The other player is found by comparing addresses, so `me` must stay a reference
                // into match.players; with a copy the comparison would never match.
                const MatchPlayer& other = match.players[&me == &match.players[0] ? 1 : 0];
                // Meetings are read before Remember runs below, so the match being settled is not
                // counted among them.
                stake = pvpstake::OneOnOne(me.won, match.coded, range, mine, before[other.playerId],
                                           MeetingsOf(db, me.playerId, other.pvpId));
            } else if (match.teams) {
                std::vector<int64_t> ours, theirs;
                std::vector<int> meetings;
                // `ours` includes the player itself. `theirs` and `meetings` are filled in step,
                // so the same index means the same opponent in both.
                for (const MatchPlayer& p : match.players) {
                    if (p.team == me.team) {
                        ours.push_back(before[p.playerId]);
                    } else {
                        theirs.push_back(before[p.playerId]);
                        meetings.push_back(MeetingsOf(db, me.playerId, p.pvpId));
                    }
                }
                stake = pvpstake::TwoAgainstTwo(me.won, match.coded, range, ours, theirs, meetings);
            } else {
                // One against three: every opponent listed, a departed one too.
                std::vector<int64_t> opponents;
                for (const MatchPlayer& other : match.players)
                    if (&other != &me) opponents.push_back(before[other.playerId]);
                stake = pvpstake::OneAgainstThree(me.won, match.coded, range, mine, opponents);
            }
            stakes.push_back(stake);
            // A loss stops at 0: 5 points with a stake of 15 leave 0, so only 5 are paid. A player
            // who left keeps its total, but its entries are still pushed, because both lists are
            // read by the player's index below.
            after.push_back(me.present ? std::max<int64_t>(0, mine + (me.won ? stake : -stake)) : mine);
        }
        // Points change hands: the winners' stakes are paid in the proportion the losers' were
        // taken. A loser who left gives nothing, nor one whose total stops at 0 (a fresh account),
        // nor one whose stake is nothing: then the winners gain nothing either.
        int64_t owed = 0, paid = 0;
        // `owed` is what the losers' stakes ask for, `paid` what really left their totals; a loser
        // who left adds to the first only.
        for (std::size_t i = 0; i < match.players.size(); ++i) {
            const MatchPlayer& p = match.players[i];
            if (p.won) continue;
            owed += stakes[i];
            paid += before[p.playerId] - after[i];
        }
        for (std::size_t i = 0; i < match.players.size(); ++i) {
            const MatchPlayer& p = match.players[i];
            // Winners keep their full stake when the losers paid in full. Otherwise the stake is
            // scaled: a loser owing 15 who paid 5 leaves a winner's stake of 20 at 20 * 5 / 15 =
            // 6, rounded down. Multiplying first keeps the fraction from becoming 0, and the test
            // of `owed` avoids a division by zero.
            if (!p.present || !p.won || (paid >= owed && paid > 0)) continue;
            after[i] = before[p.playerId] + (owed > 0 ? stakes[i] * paid / owed : 0);
        }
        // The cap is applied only when writing, after the sharing out. Players who left are not
        // written at all, so no board row is made for them.
        for (std::size_t i = 0; i < match.players.size(); ++i)
            if (match.players[i].present && !Move(db, match.players[i], std::min<int64_t>(after[i], kMaxPvPPoint), nowMs)) return fail();
        // Still inside the transaction: if an opponent cannot be remembered, the points are undone
        // as well.
        if (oneOnOne && !match.coded) {
            for (int i = 0; i < 2; ++i)
                if (match.players[i].present && !Remember(db, match.players[i].playerId, match.players[1 - i].pvpId, nowMs))
                    return fail();
        }
        return db.Commit() || fail();
    });
}

}  // namespace server::pvp
