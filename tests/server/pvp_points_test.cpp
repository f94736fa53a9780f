// The stakes of a refereed match, computed from the points the server holds: the waiting room's
// tables for one against one, two against two and one against three, the divisor of a repeated
// opponent, and the floor at 0.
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
    // The match as a room hands it over: every listed player was there at its start.
    static p::RefereedMatch Started(p::RefereedMatch match) {
        match.startedWith.clear();
        for (const auto& player : match.players) match.startedWith.push_back(player.playerId);
        return match;
    }
    testsupport::VoidrushServer server{ServerOptions()};
};

TEST_P(PvPSettle, OneAgainstThreeTakesTheMeanOfTheThreeOpponents) {
    // Own level 0, opponents at levels 0, 0 and 1 (the last has left): win (20 + 20 + 21) / 3,
    // a loser at level 0 (15 + 15 + 14) / 3; the one who left does not move.
    Give("THREE00003", 60);
    p::RefereedMatch match;
    match.maxPlayers = 4;
    match.players = {Player("THREE00000", true), Player("THREE00001", false), Player("THREE00002", false),
                     Player("THREE00003", false, 0, false)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 1));
    EXPECT_EQ(Points("THREE00000"), 20);
    EXPECT_EQ(Points("THREE00001"), 0) << "a loss never goes below 0";
    EXPECT_EQ(Points("THREE00003"), 60) << "one who left takes no result";

    // A loser at level 1 against opponents at 0: (16 + 16 + 16) / 3 = 16 (computed before the
    // winner's points moved).
    Give("THREE00010", 50);
    match.players = {Player("THREE00011", true), Player("THREE00010", false), Player("THREE00012", false),
                     Player("THREE00013", false)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 2));
    EXPECT_EQ(Points("THREE00010"), 34);
    EXPECT_EQ(Points("THREE00011"), 20) << "(21 + 20 + 20) / 3";
}

TEST_P(PvPSettle, TwoAgainstTwoSumsTheFourPairingsAndDividesByFour) {
    Give("TEAM000002", 500);  // level 4
    p::RefereedMatch match;
    match.maxPlayers = 4;
    match.teams = true;
    match.players = {Player("TEAM000000", true, 1), Player("TEAM000001", true, 1), Player("TEAM000002", false, 2),
                     Player("TEAM000003", false, 2)};
    ASSERT_TRUE(p::SettleMatch(server.store(), Started(match), 1));
    // Winners: (24 + 20 + 24 + 20) / 4; losers: TEAM000002 (19 + 19 + 15 + 15) / 4 off 500.
    EXPECT_EQ(Points("TEAM000000"), 22);
    EXPECT_EQ(Points("TEAM000001"), 22);
    EXPECT_EQ(Points("TEAM000002"), 500 - 17);
    EXPECT_EQ(Points("TEAM000003"), 0);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM pvp_opponents"), 0)
        << "only one-against-one opponents divide later stakes";
}

TEST_P(PvPSettle, TheLastNineOpponentsDivideTheStake) {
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

VOIDRUSH_ON_EACH_STORE(PvPSettle);

}  // namespace
