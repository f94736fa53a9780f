// The tournament lists' sorts: highest wave or score first with ties in the order given, the
// round's database board cut to its ten best under their ids, and boards that do not read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "competitions/tournament/ListUtils.h"

namespace {

// The time is made from the wave's last digit, so a parsed player can be checked against his wave:
// wave 5 gives "01:05", wave 12 gives "01:02".
PlayerInfo Player(const std::string& id, int wave) {
    PlayerInfo p;
    p.id = id;
    p.nickname = "N" + id;
    p.wave = wave;
    p.maTime = "01:0" + std::to_string(wave % 10);
    return p;
}

// Joins the ids with commas so that a whole order can be compared as one string; an empty list
// gives "".
template <class T>
std::string Ids(const std::vector<T>& list) {
    std::string s;
    for (const T& p : list) s += (s.empty() ? "" : ",") + p.id;
    return s;
}

TEST(ListUtilsTest, SortsHighestFirstAndKeepsTiesInTheirOrder) {
    // Wave 12 leads, then b and e tie at 9 and a and c tie at 3, each pair in input order.
    const std::vector<PlayerInfo> round = {Player("a", 3), Player("b", 9), Player("c", 3), Player("d", 12), Player("e", 9)};
    EXPECT_EQ(Ids(ListUtils::SortTopCurrentUser(round)), "d,b,e,a,c");
    EXPECT_EQ(Ids(ListUtils::SortTopUser(round)), "d,b,e,a,c");
    EXPECT_EQ(Ids(round), "a,b,c,d,e") << "the input is left as it was";

    std::vector<TopPlayerInfo> all(4);
    // The cut to two below falls between p and r, which tie at 50; p stays because it came first.
    const int scores[] = {50, 70, 50, 10};
    for (size_t i = 0; i < all.size(); ++i) {
        all[i].id = std::string(1, static_cast<char>('p' + i));
        all[i].score = scores[i];
    }
    EXPECT_EQ(Ids(ListUtils::SortTopAllUser(all)), "q,p,r,s");
    ListUtils::SortAndCut(all, 2);
    EXPECT_EQ(Ids(all), "q,p");

    // SortAndCut changes the list it is given, unlike the SortTop calls, so it works on a copy.
    std::vector<PlayerInfo> cut = round;
    ListUtils::SortAndCut(cut, 10);
    EXPECT_EQ(Ids(cut), "d,b,e,a,c") << "fewer than the cap: all stay";
    ListUtils::Swap(cut, 0, 4);
    ListUtils::Swap(cut, 0, 99);
    EXPECT_EQ(Ids(cut), "c,b,e,a,d") << "a swap outside the list changes nothing";

    // The second player is a pointer and may be null, which gives 1. A negative result puts the
    // first argument ahead: wave 9 against wave 3.
    EXPECT_EQ(ListUtils::CompareTo(round[0], nullptr), 1);
    EXPECT_LT(ListUtils::CompareTo(round[1], &round[0]), 0);
    EXPECT_EQ(ListUtils::CompareTo(round[0], &round[2]), 0);
}

TEST(ListUtilsTest, TheRoundsBoardIsCutToItsTenBestUnderTheirIds) {
    // The ordered type keeps insertion order. A plain json object sorts its keys, which would put
    // "k11" before "k5" and turn the tie between id5 and id11 around.
    nlohmann::ordered_json board = nlohmann::ordered_json::object();
    // i % 6 deals waves 0 to 5 twice, so players i and i + 6 tie.
    for (int i = 0; i < 12; ++i) board["k" + std::to_string(i)] = ListUtils::ToDictionary(Player("id" + std::to_string(i), i % 6));
    board["broken"] = 7;  // not a player: skipped
    ListUtils::SortAndCutTopUser(board);
    ASSERT_EQ(board.size(), ListUtils::kTopUsersKept);
    // Entries go in under "k" keys and come out under the players' own ids: "k5" returns as "id5".
    std::vector<std::string> keys;
    for (const auto& [key, value] : board.items()) keys.push_back(key);
    // Waves 5,5,4,4,3,3,2,2,1,1 with each pair in the board's order; the two wave-0 players leave.
    const std::vector<std::string> expected = {"id5", "id11", "id4", "id10", "id3", "id9", "id2", "id8", "id1", "id7"};
    EXPECT_EQ(keys, expected);
    const auto first = ListUtils::ParsePlayerInfo(board["id5"]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->nickname, "Nid5");
    EXPECT_EQ(first->wave, 5);
    EXPECT_EQ(first->maTime, "01:05");

    nlohmann::ordered_json notABoard = "text";
    ListUtils::SortAndCutTopUser(notABoard);
    EXPECT_TRUE(notABoard.is_object() && notABoard.empty()) << "a board that does not read is empty";
    EXPECT_FALSE(ListUtils::ParsePlayerInfo(nlohmann::ordered_json::array()));
    // One mistyped field does not reject the record, and the field after it is still read.
    const auto top = ListUtils::ParseTopPlayerInfo({{"id", "z"}, {"score", "high"}, {"totalMatchs", 4}});
    ASSERT_TRUE(top);
    EXPECT_EQ(top->score, 0) << "a mistyped score keeps its default";
    EXPECT_EQ(top->totalMatchs, 4);
}

}  // namespace
