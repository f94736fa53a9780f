// League levels and badges, the points a match puts at stake, and the hidden handicap, as tables.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "pvp/PVPDifficultController.h"
#include "enemies/PVPDifficultyHandler.h"
#include "competitions/PVPPointCalculator.h"
#include "support/EngineTest.h"

namespace {

class Points : public testsupport::EngineTest {};

// Badges come in runs of three stars: level 1 is Bronze with 1 star, level 3 Bronze with 3, level
// 4 Silver with 1. For level 8, (8 - 1) / 3 = 2 picks the third badge, Gold, and (8 - 1) % 3 + 1
// gives 2 stars. Level 0 stands outside the pattern as Bronze without stars.
TEST_F(Points, PointTotalsGiveLevelsBadgesAndStars) {
    struct Case {
        int points, level;
        PvPBadge badge;
        int stars;
    };
    // Totals below zero count as level 0, and from 100000 points the level stays at 15. The pair
    // 49 and 50 pins the exact edge of level 1.
    for (const Case& c : std::vector<Case>{{-5, 0, PvPBadge::Bronze, 0},
                                           {49, 0, PvPBadge::Bronze, 0},
                                           {50, 1, PvPBadge::Bronze, 1},
                                           {200, 3, PvPBadge::Bronze, 3},
                                           {500, 4, PvPBadge::Silver, 1},
                                           {9999, 8, PvPBadge::Gold, 2},
                                           {20000, 11, PvPBadge::Platinum, 2},
                                           {99999, 14, PvPBadge::Diamond, 2},
                                           {100000, 15, PvPBadge::Diamond, 3},
                                           {5000000, 15, PvPBadge::Diamond, 3}}) {
        const int level = PVPPointCalculator::GetLevelPvP(c.points);
        EXPECT_EQ(level, c.level) << c.points;
        const PvPBadgeInfo info = PvPBadgeInfo::Parse(level);
        EXPECT_EQ(info.badge, c.badge) << c.points;
        EXPECT_EQ(info.stars, c.stars) << c.points;
    }
    // Names are matched by exact case, so "diamond" does not give Diamond. A name that matches no
    // badge falls back to Bronze instead of failing.
    for (const char* text : {"Copper", "diamond", "", "Bronze"}) EXPECT_EQ(PvPBadgeInfo::ToPvPBadgeEnum(std::string(text)), PvPBadge::Bronze) << text;
    EXPECT_EQ(PvPBadgeInfo::ToPvPBadgeEnum(std::string("Platinum")), PvPBadge::Platinum);
    // A number outside the enum falls back to Bronze as well, just like an unknown name.
    EXPECT_EQ(PvPBadgeInfo::ToPvPBadgeEnum(9), PvPBadge::Bronze);
}

TEST_F(Points, StakesFollowLevelsPowerAndRepeatedOpponents) {
    PVPPointCalculator calc;
    EXPECT_EQ(calc.GetPVP2WinPoint(false, 1, 0, "opp", 0), 20);
    EXPECT_EQ(calc.GetPVP2LosePoint(false, 1, 0, "opp", 0), 15);
    EXPECT_EQ(calc.GetPVP2WinPoint(true, 6, 0, "opp", 100000), 0) << "a coded room puts nothing at stake";
    EXPECT_EQ(calc.GetPVP2LosePoint(true, 6, 0, "opp", 100000), 0);
    EXPECT_EQ(calc.GetPVP2WinPoint(false, 6, 0, "new", 0), 40) << "full skill adds 20";
    // Each earlier meeting shrinks both stakes for the same inputs: a win goes from 20 to 10 to 3,
    // a loss from 15 to 7 to 2. The results are whole numbers, so half of 15 becomes 7.
    calc.AddOpponents("opp");
    EXPECT_EQ(calc.GetPVP2WinPoint(false, 1, 0, "opp", 0), 10);
    EXPECT_EQ(calc.GetPVP2LosePoint(false, 1, 0, "opp", 0), 7);
    calc.AddOpponents("opp");
    EXPECT_EQ(calc.GetPVP2WinPoint(false, 1, 0, "opp", 0), 3);
    EXPECT_EQ(calc.GetPVP2LosePoint(false, 1, 0, "opp", 0), 2);

    // The list survives in the preferences and keeps the nine most recent opponents.
    for (int i = 0; i < 9; ++i) calc.AddOpponents("o" + std::to_string(i));
    // The nine new names have pushed out both "opp" entries, so its count is back to 0. A second
    // calculator shows that the list comes from storage and not from the first object's memory.
    PVPPointCalculator reloaded;
    EXPECT_EQ(reloaded.GetPlayCountThisOpponent("opp"), 0);
    EXPECT_EQ(reloaded.GetPlayCountThisOpponent("o8"), 1);
    EXPECT_EQ(reloaded.lastOpponents().opponents.size(), 9u);
    // This call must leave the stored list alone: a calculator built afterwards still ends with
    // "o8".
    calc.AddOpponents("");
    EXPECT_EQ(PVPPointCalculator().lastOpponents().opponents.back(), "o8");

    DecodeData::Set(stored_keys::PVP_POINT, 0);
    EXPECT_EQ(calc.GetPVP4WinPoint(1, {0, 0, 50}), 20);
    EXPECT_EQ(calc.GetPVP4LosePoint(1, {0, 0, 50}), 14);
    // Two against two: the four pairings averaged.
    EXPECT_EQ(calc.GetPVP2Vs2WinPoint(1, {0, 0}, {"x", "y"}, {0, 0}), 20);
    // Each pairing here repeats the level 1 case from the top of the test, and "x" and "y" are not
    // in the stored list, so no repeat reduction applies. Four times 15 averages to 15.
    EXPECT_EQ(calc.GetPVP2Vs2LosePoint(1, {0, 0}, {"x", "y"}, {0, 0}), 15);
}

TEST_F(Points, AStoredListThatIsNotJsonStartsAfresh) {
    engine::Prefs::SetString(stored_keys::LAST_OPPONENT, "{not json");
    PVPPointCalculator calc;
    EXPECT_TRUE(calc.lastOpponents().opponents.empty());
    // Adding a name replaces the broken text with a readable list, which the next calculator loads
    // with a count of 1.
    calc.AddOpponents("a");
    EXPECT_EQ(PVPPointCalculator().GetPlayCountThisOpponent("a"), 1);
}

TEST_F(Points, TheHandicapGrowsWithWinsAndSetsTheBonuses) {
    auto& h = *PVPDifficultController::Instance();
    EXPECT_EQ(h.winPoint, -50) << "no win yet and nothing stored";
    // Thirty losses are more than enough to reach the lower limit, where the value stops at -100.
    for (int i = 0; i < 30; ++i) h.Lose(true);
    EXPECT_EQ(h.winPoint, -100);
    h.winPoint = 0;
    // The first nine wins add 5 each, 9 x 5 = 45. The running count of wins matters, so the two
    // wins after the loop must follow without a loss between them.
    for (int i = 0; i < 9; ++i) h.Win(true);
    EXPECT_EQ(h.winPoint, 45);
    h.Win(true);
    h.Win(true);
    EXPECT_EQ(h.winPoint, 65) << "the tenth and eleventh wins add 10 each";
    for (int i = 0; i < 10; ++i) h.Win(false);
    EXPECT_EQ(h.winPoint, 100) << "never above 100";

    h.winPoint = 40;
    // The bonus is half the gap between the own value and the opponent's: 40 - (-50) = 90, which
    // gives 45 percent. An opponent with the higher value gives 0, not a negative bonus.
    EXPECT_FLOAT_EQ(h.GetBonusHPPercentage(-50), 45.0f);
    EXPECT_FLOAT_EQ(h.GetBonusCooldownShipDuration(-50), 3.0f);
    EXPECT_FLOAT_EQ(h.GetBonusHPPercentage(60), 0.0f);
    EXPECT_FLOAT_EQ(h.GetBonusHPPercentage(std::vector<int>{0, 10, 50}), 0.0f) << "one opponent above: no handicap";
    // The 15 is half of 40 - 10, and 10 is what 31 / 3 gives in whole numbers. A fractional mean
    // would give about 14.8.
    EXPECT_FLOAT_EQ(h.GetBonusHPPercentage(std::vector<int>{0, 10, 21}), 15.0f);

    // A player who has won before never drops below 0; the values are kept at quit.
    engine::Prefs::SetInt(stored_keys::WIN_MULTI2, 3);
    // Starting at 5 makes the loss run into the floor at 0. Without a stored win, the losses
    // earlier in this test went down to -100.
    h.winPoint = 5;
    h.Lose(true);
    EXPECT_EQ(h.winPoint, 0);
    h.Win(false);
    h.OnApplicationQuit();
    // The default of -1 tells a value that was not written apart from a real one. The 20 comes
    // from the single Win(false) on top of 0.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::IMPACT_WIN_POINT, -1), 20);
}

TEST_F(Points, EnemyGatesOpenWithFinishedMatches) {
    struct Case {
        int matches, wave;
        bool dive, explode, capture;
    };
    // Each gate opens at wave 7 first and from wave 1 after three times as many matches: diving
    // after 1 and 3, exploding after 2 and 6, capturing after 3 and 9. With no finished match even
    // wave 20 opens nothing.
    for (const Case& c : std::vector<Case>{{0, 20, false, false, false},
                                           {1, 6, false, false, false},
                                           {1, 7, true, false, false},
                                           {2, 7, true, true, false},
                                           {3, 1, true, false, false},
                                           {3, 7, true, true, true},
                                           {6, 1, true, true, false},
                                           {9, 1, true, true, true}}) {
        PVPDifficultyHandler gates;
        // The count is set directly on a new handler, so no row depends on stored matches or on
        // the row before it.
        gates.matchCount = c.matches;
        EXPECT_EQ(gates.IsEnemyMoveToPlayerEnable(c.wave), c.dive) << c.matches << "/" << c.wave;
        EXPECT_EQ(gates.IsEnemyExploseEnable(c.wave), c.explode) << c.matches << "/" << c.wave;
        EXPECT_EQ(gates.IsEnemyGalagaEnable(c.wave), c.capture) << c.matches << "/" << c.wave;
    }
}

}  // namespace
