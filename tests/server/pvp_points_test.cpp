// The stakes of a refereed match, computed from the points the server holds: the waiting room's
// tables for one against one, two against two and one against three, the divisor of a repeated
// opponent, the floor at 0, winners paid only what the losers gave, and only for a match the
// server saw played.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "StoreCase.h"
#include "server/pvp/PvPPoints.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

namespace p = server::pvp;

TEST(PvPStakes, OneOnOneFollowsTheLeaguesTheRangeAndTheMeetings) {
    struct Case {
        const char* what;
        bool coded;
        int range;
        int64_t mine, theirs;
        int meetings;
        int win, lose;
    };
    const Case cases[] = {
        {"both level 0, a new opponent", false, 1, 0, 0, 0, 20, 15},
        {"met once before", false, 1, 0, 0, 1, 10, 7},
        {"met twice before", false, 1, 0, 0, 2, 3, 2},
        {"a room code", true, 6, 5000, 0, 0, 0, 0},
        {"full skill adds 20", false, 6, 0, 0, 0, 40, 35},
        {"the opponent three leagues up", false, 1, 49, 200, 0, 23, 12},
        {"level 15 against level 0", false, 1, 100000, 0, 0, 5, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(p::OneOnOneStake(true, c.coded, c.range, c.mine, c.theirs, c.meetings), c.win);
        EXPECT_EQ(p::OneOnOneStake(false, c.coded, c.range, c.mine, c.theirs, c.meetings), c.lose);
    }
    EXPECT_EQ(p::CombatPowerRange(0), 1);
    EXPECT_EQ(p::CombatPowerRange(99999), 1);
    EXPECT_EQ(p::CombatPowerRange(100000), 2);
    EXPECT_EQ(p::CombatPowerRange(450000), 5);
}

class PvPSettle : public servertest::StoreCase {
protected:
    void Give(const std::string& player, int points) {
        server.store().WithDb([&](server::db::Connection& db) {
            server::db::Statement give(db, "INSERT INTO pvp_scores VALUES (?1, ?1, 'n', ?2, 1, 0)");
            give.Text(1, player);
            give.Int(2, points);
            ASSERT_EQ(give.Step(), server::db::kDone) << db.Error();
        });
    }
    int64_t Points(const std::string& player) {
        return testsupport::QueryInt(server.store(), "SELECT pvp_point FROM pvp_scores WHERE player_id = '" + player + "'");
    }
    static p::MatchPlayer Player(const std::string& id, bool won, int team = 0, bool present = true) {
        return p::MatchPlayer{id, id, id, won, team, 0, present};
    }
    // The match as a room hands it over: every listed player was there at its start and
    // published its table during it, and it lasted.
    static p::RefereedMatch Started(p::RefereedMatch match) {
        match.startedWith.clear();
        match.reported.clear();
        for (const auto& player : match.players) {
            match.startedWith.push_back(player.playerId);
            match.reported.push_back(player.pvpId);
        }
        match.lengthMs = p::kMinStakedMatchMs;
        return match;
    }
    testsupport::VoidrushServer server{ServerOptions()};
};

TEST_P(PvPSettle, OneAgainstThreeTakesTheMeanOfTheThreeOpponents) {
    // Own level 0, opponents at levels 0, 0 and 1 (the last has left): a win is worth
    // (20 + 20 + 21) / 3, a loser at level 0 gives (15 + 15 + 14) / 3; the one who left does not
    // move and gives nothing of its (16 + 16 + 16) / 3, so the winner is paid 28 of the 44 owed.
    Give("THREE00001", 40);
    Give("THREE00002", 40);
    Give("THREE00003", 60);
    p::RefereedMatch match;
    match.maxPlayers = 4;
    match.players = {Player("THREE00000", true), Player("THREE00001", false), Player("THREE00002", false),
                     Player("THREE00003", false, 0, false)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 1));
    EXPECT_EQ(Points("THREE00001"), 40 - 14);
    EXPECT_EQ(Points("THREE00002"), 40 - 14);
    EXPECT_EQ(Points("THREE00003"), 60) << "one who left takes no result";
    EXPECT_EQ(Points("THREE00000"), 20 * 28 / 44);

    // A loser at level 1 against opponents at 0: (16 + 16 + 16) / 3 = 16 (computed before the
    // winner's points moved); the two at 0 stay there and give nothing of their 14 each.
    Give("THREE00010", 50);
    match.players = {Player("THREE00011", true), Player("THREE00010", false), Player("THREE00012", false),
                     Player("THREE00013", false)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 2));
    EXPECT_EQ(Points("THREE00010"), 34);
    EXPECT_EQ(Points("THREE00012"), 0) << "a loss never goes below 0";
    EXPECT_EQ(Points("THREE00011"), 20 * 16 / 44) << "(21 + 20 + 20) / 3, paid 16 of the 44 owed";
}

TEST_P(PvPSettle, TwoAgainstTwoSumsTheFourPairingsAndDividesByFour) {
    Give("TEAM000002", 500);  // level 4
    Give("TEAM000003", 40);   // level 0
    p::RefereedMatch match;
    match.maxPlayers = 4;
    match.teams = true;
    match.players = {Player("TEAM000000", true, 1), Player("TEAM000001", true, 1), Player("TEAM000002", false, 2),
                     Player("TEAM000003", false, 2)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 1));
    // Winners: (24 + 20 + 24 + 20) / 4; each loser (19 + 19 + 15 + 15) / 4, paid in full.
    EXPECT_EQ(Points("TEAM000000"), 22);
    EXPECT_EQ(Points("TEAM000001"), 22);
    EXPECT_EQ(Points("TEAM000002"), 500 - 17);
    EXPECT_EQ(Points("TEAM000003"), 40 - 17);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM pvp_opponents"), 0)
        << "only one-against-one opponents divide later stakes";
}

TEST_P(PvPSettle, TheLastNineOpponentsDivideTheStake) {
    Give("NINE000001", 40);  // enough to pay both its losses
    p::RefereedMatch match;
    match.players = {Player("NINE000000", true), Player("NINE000001", false)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 1));
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 2));
    EXPECT_EQ(Points("NINE000000"), 20 + 10);
    // Nine other opponents push the first out of the remembered list: the full stake again.
    for (int i = 0; i < p::kOpponentsKept; ++i) {
        p::RefereedMatch other;
        other.players = {Player("NINE000000", false), Player("NINEOTHER" + std::to_string(i), true)};
        ASSERT_TRUE(p::SettleMatch(server.store(), Started(other), 3 + i));
    }
    const int64_t before = Points("NINE000000");
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 20));
    EXPECT_EQ(Points("NINE000000") - before, 20);
}

TEST_P(PvPSettle, AWinnerGainsOnlyWhatItsOpponentLosesAndOnlyFromAMatchTheServerSawPlayed) {
    struct Case {
        const char* what;
        int winnerPoints, loserPoints;  // before the match (-1: no record)
        int64_t lengthMs;
        bool loserReported;
        int64_t winnerAfter, loserAfter;  // -1: still no record
    };
    const int64_t enough = p::kMinStakedMatchMs;
    const Case cases[] = {
        {"an opponent who pays its whole stake", -1, 40, enough, true, 20, 25},
        {"a fresh second account with nothing to lose", -1, -1, enough, true, 0, 0},
        {"an opponent who can pay only part of its stake", -1, 10, enough, true, 20 * 10 / 15, 0},
        {"a leader whose win costs the beginner nothing", 100000, -1, enough, true, 100000, 0},
        {"a match over before it could be played", -1, 40, enough - 1, true, -1, 40},
        {"an opponent never heard from during the match", -1, 40, enough, false, -1, 40},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string winner = "GAINW0000" + std::to_string(n), loser = "GAINL0000" + std::to_string(n);
        ++n;
        if (c.winnerPoints >= 0) Give(winner, c.winnerPoints);
        if (c.loserPoints >= 0) Give(loser, c.loserPoints);
        p::RefereedMatch match;
        match.players = {Player(winner, true), Player(loser, false)};
        match = Started(match);
        match.lengthMs = c.lengthMs;
        if (!c.loserReported) match.reported = {winner};
        ASSERT_TRUE(p::SettleMatch(server.store(), match, n));
        EXPECT_EQ(Points(winner), c.winnerAfter);
        EXPECT_EQ(Points(loser), c.loserAfter);
    }
}

VOIDRUSH_ON_EACH_STORE(PvPSettle);

}  // namespace
