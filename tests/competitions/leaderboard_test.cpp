// The boards on the device against the real server: the player's own record goes up, the global
// and country reads append to the lists the board scene shows, a busy read ignores a second one,
// the friends' read drops the emblem set and weight, and a profile card is read by id.
#include <gtest/gtest.h>

#include "../server/ClanPeer.h"
#include "CompetitionsTest.h"
#include "backend/messages/LeaderboardMessages.h"
#include "services/LeaderboardQueries.h"
#include "server/http/VoidrushServer.h"
#include "services/FirebaseManager.h"

namespace {

using competitionstest::CompetitionsTest;
using VaskClientLib::Data::UserScore;
namespace wire = VaskClientLib::Message::Impl;

// Builds the score both sides send. k, the player's id, stays unset here, yet the boards come back
// with each sender's id in it. clanAvatarVip is set to 1 so that the friends' read, which must
// return 0, has something to drop.
UserScore Record(int level, int stars, const std::string& country) {
    UserScore score;
    score.n = "Ace";
    score.c = level;
    score.d = stars;
    score.idCountry = country;
    score.clanAvatarVip = 1;
    return score;
}

class BoardTest : public CompetitionsTest {
protected:
    void SetUp() override {
        CompetitionsTest::SetUp();
        // The stored code matches the "vn" of the player's own record, so the country board can
        // hold him and not the other player, who is "us".
        engine::Prefs::SetString(stored_keys::COUNTRY_CODE, "vn");
        auto* host = engine::GameObject::Create("boards");
        global = host->AddComponent<TestQueryLeaderboard>();
        country = host->AddComponent<TestQueryLeaderboardCountry>();
        update = host->AddComponent<UpdateLeaderboardBehaviour>();
        friends = host->AddComponent<QueryLeaderBoardFriendBehaviour>();
    }
    TestQueryLeaderboard* global = nullptr;
    TestQueryLeaderboardCountry* country = nullptr;
    UpdateLeaderboardBehaviour* update = nullptr;
    QueryLeaderBoardFriendBehaviour* friends = nullptr;
};

TEST_F(BoardTest, TheOwnRecordAndAnotherPlayersFillTheGlobalAndCountryBoards) {
    servertest::ClanPeer other(server.url(), "OTHERPLAYR");
    wire::UpdateLeaderboardRequest theirs;
    theirs.score = Record(30, 60, "us");
    // The other player's record goes straight to the server and has to be accepted before the
    // device reads, or the board would hold one entry and the player's rank would be 1.
    ASSERT_EQ(other.Send<wire::UpdateLeaderboardResponse>(theirs, "/api1/as/pack").status, 0);
    update->RequestLeaderBoardGlobal(Record(20, 40, "vn"));
    Settle();

    // Optionals tell "never called" from "called with false". Both reads start before Settle, so
    // the second meets the first in flight; the check below expects its callback not to have run
    // at all.
    std::optional<bool> first, second;
    global->RequestLeaderBoardGlobal([&](bool ok) { first = ok; }, nullptr);
    global->RequestLeaderBoardGlobal([&](bool ok) { second = ok; }, nullptr);  // ignored while busy
    Settle();
    EXPECT_EQ(first, true);
    EXPECT_FALSE(second);
    ASSERT_EQ(GAMESTATE::USall.size(), 2u);
    EXPECT_EQ(GAMESTATE::USall[0].k, "OTHERPLAYR");
    EXPECT_EQ(GAMESTATE::USall[1].k, kPlayer);
    EXPECT_EQ(GAMESTATE::rankGlobal, "2");
    // Level weighs far more than stars: 20 * 10000000 + 40 * 10000 = 200400000, so one level is
    // worth 1000 stars. That puts the other player's level 30 ahead of this level 20.
    EXPECT_EQ(GAMESTATE::myScoreRank, 20 * 10000000 + 40 * 10000);

    global->RequestLeaderBoardGlobal(nullptr, nullptr);
    Settle();
    EXPECT_EQ(GAMESTATE::USall.size(), 4u) << "a second read appends again";

    // The flag is still set after two global reads; the country read is the one that clears it.
    ASSERT_TRUE(FirebaseManager::GEttop30);
    std::optional<bool> countryRead;
    country->RequestLeaderBoardCountry([&](bool ok) { countryRead = ok; }, nullptr);
    Settle();
    EXPECT_EQ(countryRead, true);
    // Of the two records on the server, only the "vn" one is listed, so the player is first here
    // while second globally.
    ASSERT_EQ(GAMESTATE::UScontry.size(), 1u);
    EXPECT_EQ(GAMESTATE::rankCountry, "1");
    EXPECT_FALSE(FirebaseManager::GEttop30);

    // The friends' read takes its ids from this list, so it must be filled before the call.
    GAMESTATE::ListIdFriend = {"OTHERPLAYR"};
    friends->QueryLeaderBoardFriendFacebook();
    Settle();
    ASSERT_EQ(GAMESTATE::friend_.size(), 1u);
    EXPECT_EQ(GAMESTATE::friend_[0].c, 30);
    EXPECT_EQ(GAMESTATE::friend_[0].weight, 0);
    EXPECT_EQ(GAMESTATE::friend_[0].clanAvatarVip, 0);

    std::optional<wire::GetUserScoreResponse> card;
    PeyroRequestBehaviour::mProfileBehaviour->RequestData(
        "OTHERPLAYR", [&](const wire::GetUserScoreResponse& r) { card = r; }, nullptr);
    Settle();
    ASSERT_TRUE(card);
    EXPECT_EQ(PeyroRequestBehaviour::ConvertToUser(*card->user).c, 30);
    EXPECT_EQ(card->rankGlobal, "1");
}

TEST_F(BoardTest, AFailedReadReportsTheErrorThenFalse) {
    server.server().Stop();
    // Both callbacks write to one list, which checks their order as well as that each runs exactly
    // once.
    std::vector<std::string> heard;
    global->RequestLeaderBoardGlobal([&](bool ok) { heard.push_back(ok ? "true" : "false"); },
                                     [&](const std::string&) { heard.push_back("error"); });
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"error", "false"}));
    EXPECT_TRUE(GAMESTATE::USall.empty());
}

}  // namespace
