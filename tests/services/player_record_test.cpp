// The player's board record built from the stored profile and posted through the real start of
// the database client, the best-score date behind its tie-break, and the event board read from
// the real tree.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "../competitions/CompetitionsTest.h"
#include "../server/ClanPeer.h"
#include "backend/messages/LeaderboardMessages.h"
#include "engine/Clock.h"
#include "engine/net/WebRequest.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "services/FirebaseManager.h"
#include "support/EngineTest.h"

namespace {

namespace wire = VaskClientLib::Message::Impl;
std::string N(int n) { return std::to_string(n); }

// Dereferences the result of FromParts, so callers must pass a real calendar date. The hour
// matters for the day count in the best-score test.
int64_t Ticks(int y, int mo, int d, int h = 0) {
    return DateTime::FromParts(y, mo, d, h, 0, 0, DateTimeKind::Utc)->ticks;
}

// Level 20 with 45 stars (levels 1-12 at three stars, 13-20 at one, one special level passed),
// 1234 endless points, ships 1 to 5 owned with skin 2 on ship 5.
void MidGameProfile() {
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    // Twelve levels at 3 stars and eight at 1 make 36 + 8 = 44; the special level below adds the
    // 45th.
    for (int i = 1; i <= 20; ++i) DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + N(i), i <= 12 ? 3 : 1);
    ItemManager::SetPassLevelSpecial(4);
    engine::Prefs::SetInt(stored_keys::HIGHEST_ENDLESS_WAVE, 1234);
    for (int ship = 1; ship <= 5; ++ship) DecodeData::Set(GAMESTATE::SPACE_SHIP + N(ship), 1);
    // Ship and skin are joined as digits in the key: "52" is ship 5, skin 2.
    DecodeData::Set(GAMESTATE::SKIN + "52", 1);
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "5", 7);
    DecodeData::Set(GAMESTATE::LIMIT_POWER + "5", 2);
    DecodeData::Set(GAMESTATE::MINI_SHIP + "1", 3);
    DecodeData::Set(GAMESTATE::MINI_SHIP + "8", 2);
    DecodeData::Set(GAMESTATE::CARD_DAMAGE, 4);
    DecodeData::Set(GAMESTATE::CARD_DRONE_DAMAGE, 9);
    engine::Prefs::SetInt(stored_keys::COMBAT_POWER, 5150);
    engine::Prefs::SetString(stored_keys::NAME_USER, "Ace");
}

class PlayerRecord : public testsupport::EngineTest {};

TEST_F(PlayerRecord, TheRecordReadsTheProfileDigitByDigit) {
    MidGameProfile();
    const User user = FirebaseManager::BuildPlayerRecord();
    EXPECT_EQ(user.d, 45);
    EXPECT_EQ(user.b, 1234);
    // The parts sit in separate decimal places: 200,000,000 + 450,000 + 1,234 = 200,451,234. A
    // higher level therefore outweighs any difference in stars, as long as stars stay below 1000
    // and points below 10000.
    EXPECT_EQ(user.a, 20 * 10000000 + 45 * 10000 + 1234) << "level, then stars, then points";
    // One digit per ship, ship 1 leftmost of ten. Ships 1 to 4 are owned and read 1, ship 5 with
    // skin 2 reads 3, and the rest read 0.
    EXPECT_EQ(user.listSpaceShip, 1111300000);
    // The index counts from zero, so ship 5 is 4; f and g below are that same ship's power-up and
    // limit values.
    EXPECT_EQ(user.h, 4) << "ship 5 is the best owned";
    EXPECT_EQ(user.f, 7);
    EXPECT_EQ(user.g, 2);
    // Eight digits, one per mini ship: the 3 of number 1 comes first and the 2 of number 8 last.
    EXPECT_EQ(user.listMiniShip, 30000002);
    // Eleven digits: super time's 1 leads, the damage card's 4 follows, and the drone damage
    // card's 9 is last.
    EXPECT_EQ(user.listCard, 14000000009) << "level 20: super time reads its default 1";
    EXPECT_EQ(user.e, 5150);
    EXPECT_EQ(user.n, "Ace");
    EXPECT_EQ(user.idCountry, "unknown");

    // Nothing above ship 3; a level below 8 hides the super-time card.
    testsupport::ResetEngine();
    DecodeData::Set(GAMESTATE::LEVEL, 7);
    DecodeData::Set(GAMESTATE::CARD_SUPER_TIME, 5);
    // Only ship 1 is stored as owned, yet h is expected as 2 and f is read from ship 3's power-up;
    // the digit list still shows ship 1 alone.
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + "3", 6);
    DecodeData::Set(GAMESTATE::SPACE_SHIP + "1", 1);
    engine::Prefs::SetString(stored_keys::NAME_USER, "");
    GAMESTATE::name = "Pilot";
    const User early = FirebaseManager::BuildPlayerRecord();
    EXPECT_EQ(early.h, 2);
    EXPECT_EQ(early.f, 6);
    EXPECT_EQ(early.listCard, 0);
    EXPECT_EQ(early.listSpaceShip, 1000000000);
    EXPECT_EQ(early.n, "Pilot") << "an empty stored name gives the session's";

    // A stored level far beyond the campaign counts no further than its last level.
    DecodeData::Set(GAMESTATE::LEVEL, 2'000'000'000);
    // The reset removed the stored stars, yet the count is 160. The bound also keeps the huge
    // level from deciding how far the count runs.
    EXPECT_EQ(FirebaseManager::countstar(), 160);
}

TEST_F(PlayerRecord, TheBestScoreKeepsTheDayItWasFirstReached) {
    // The value is the number of whole days from the score's date to 2020-01-01: two years of 365
    // days give 730. It shrinks as the date gets later, so the player who reached a score earlier
    // has the larger number.
    EXPECT_EQ(FirebaseManager::ReturnTimeSpan(), 730) << "no date yet reads as 2018-01-01";
    FirebaseManager::CheckHighestScore(500);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::HIGHEST_SCORE, 0), 500);
    EXPECT_EQ(FirebaseManager::ReturnTimeSpan(), 730) << "a first score is dated 2018-01-01";

    // Moves the clock before repeating the same score, so a wrongly renewed date would show up as
    // a smaller number.
    engine::Clock::SetFixed(Ticks(2019, 7, 1, 12));
    FirebaseManager::CheckHighestScore(500);
    EXPECT_EQ(FirebaseManager::ReturnTimeSpan(), 730) << "an equal score keeps the earlier date";
    FirebaseManager::CheckHighestScore(900);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::HIGHEST_SCORE, 0), 900);
    // From noon on 2019-07-01 to 2020-01-01 is 183.5 days, and the half day is dropped.
    EXPECT_EQ(FirebaseManager::ReturnTimeSpan(), 183);
    FirebaseManager::CheckHighestScore(100);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::HIGHEST_SCORE, 0), 900) << "only grows";
}

TEST_F(PlayerRecord, TheEventBoardParseStopsAtTheFirstEntryWithoutAScore) {
    // The null score of p3 ends the reading, so p4 is left out although its 90 is valid. Because
    // of that stop the order of entries counts, and ordered_json keeps them as written.
    const auto board = nlohmann::ordered_json::parse(
        R"({"p1":{"a":"12","b":"Ann","c":"p1","d":3,"e":"x"},"p2":{"a":40,"b":7},"p3":{"a":null},"p4":{"a":90}})");
    const auto entries = FirebaseManager::ParseEventBoard(board);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].a, 12) << "a number stored as its text";
    EXPECT_EQ(entries[0].e, 0) << "text that is not a number reads 0";
    EXPECT_EQ(entries[0].b, "Ann");
    EXPECT_EQ(entries[1].a, 40);
    // A value that is not an object gives an empty board rather than an error.
    EXPECT_TRUE(FirebaseManager::ParseEventBoard(nlohmann::ordered_json("no board")).empty());
}

// Posting is checked from outside: a second client with its own id asks the server for the board,
// so a record is found only if it really arrived.
class PlayerRecordServer : public competitionstest::CompetitionsTest {
protected:
    void TearDown() override {
        // Open requests are dropped before the base class takes down what they depend on.
        engine::net::WebRequest::AbortAll();
        CompetitionsTest::TearDown();
    }
    // The board's entry of a mid-game profile (the server files it under the player's own id).
    std::optional<VaskClientLib::Data::UserScore> MidGameEntry() {
        // Made on first use and then kept, because StepUntil calls this function again and again.
        if (!reader) reader = std::make_unique<servertest::ClanPeer>(server.url(), "BOARDREADER1");
        wire::QueryLeaderboardRequest query;
        query.global = true;
        query.size = 50;
        const auto board = reader->Send<wire::QueryLeaderboardResponse>(query, "/api1/as/pack");
        if (!board.records) return std::nullopt;
        for (const auto& entry : *board.records) {
            // The entry is recognised by level 20 and 45 stars, not by id, so the tests must set
            // up MidGameProfile first. No records and no match both give nullopt, which lets a
            // caller simply keep polling.
            if (entry.c == 20 && entry.d == 45) return entry;
        }
        return std::nullopt;
    }
    std::unique_ptr<servertest::ClanPeer> reader;
};

TEST_F(PlayerRecordServer, StartingTheDatabaseClientPostsTheRecordOfAPlayerWithAnAccount) {
    MidGameProfile();
    // This id has 11 characters, unlike the 10-character made-up one in the next test, so it
    // counts as an account.
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "PILOT000001");
    // Asking for the instance is the whole trigger; nothing else in the test tells the client to
    // post.
    FirebaseManager::Instance();
    ASSERT_TRUE(StepUntil([&] { return MidGameEntry().has_value(); }, 60));
    const auto entry = *MidGameEntry();
    EXPECT_EQ(entry.c, 20);
    EXPECT_EQ(entry.d, 45);
    EXPECT_EQ(entry.listSpaceShip, 1111300000);
    // No best score has been stored, so the posted date is the default one, 730 days.
    EXPECT_EQ(entry.timeSpan, 730);
    EXPECT_EQ(GAMESTATE::Us.a, 20 * 10000000 + 45 * 10000 + 1234);
}

TEST_F(PlayerRecordServer, APlayerWithoutAnAccountIsNotPosted) {
    MidGameProfile();
    ASSERT_EQ(std::string(kPlayer).size(), 10u);  // the made-up id of a player without an account
    FirebaseManager::Instance();
    StepFrames(30);
    // Shows that the start did run, so the missing board entry below is not just a client that
    // never got going.
    EXPECT_EQ(GAMESTATE::Us.d, 45) << "the record is still built";
    EXPECT_FALSE(MidGameEntry());
}

TEST_F(PlayerRecordServer, TheTreesEventBoardIsItsTopTwentyHighestFirstAndLeavesTheShownBoardAlone) {
    nlohmann::json board = nlohmann::json::object();
    // Scores run from 10 to 250. Keys sort as text, "player10" before "player2", so the tree's own
    // order is not the score order and the result must be sorted.
    for (int i = 1; i <= 25; ++i) {
        board["player" + N(i)] = {{"a", i * 10}, {"b", "P" + N(i)}, {"c", "player" + N(i)}, {"d", i % 20}, {"e", i}};
    }
    server.PutNode("EventGame_code", board.dump());
    // One recognisable entry is placed in the shown board, so any write to it by GetTopEvent would
    // be noticed.
    GAMESTATE::EV = {EventGame{1, "kept", "old", 0, 0}};
    FirebaseManager::Instance()->GetTopEvent();
    // Held by reference, so the wait below and the later checks see each change to the manager's
    // copy.
    const auto& copy = FirebaseManager::treeEventBoard();
    ASSERT_TRUE(StepUntil([&] { return !copy.empty(); }, 60));
    ASSERT_EQ(copy.size(), 20u);
    EXPECT_EQ(copy.front().a, 250) << "highest first";
    EXPECT_EQ(copy.back().a, 60) << "the five lowest are not read";
    ASSERT_EQ(GAMESTATE::EV.size(), 1u) << "the event server's board is the one shown";
    EXPECT_EQ(GAMESTATE::EV.front().b, "kept");

    // A second read replaces the copy instead of piling the same entries up.
    FirebaseManager::Instance()->GetTopEvent();
    // Appending would give 40 entries here instead of 20.
    StepFrames(30);
    EXPECT_EQ(copy.size(), 20u);

    // A failed read (nothing listens there) leaves the copy as it was.
    realtimedb::FirebaseDatabase::Configure("http://127.0.0.1:1/rtdb/v1/");
    // The address was changed just before, so this read fails; clearing the copy ahead of the
    // answer would lose the board.
    FirebaseManager::Instance()->GetTopEvent();
    StepFrames(30);
    EXPECT_EQ(copy.size(), 20u);
    EXPECT_EQ(copy.front().a, 250);
}

}  // namespace
