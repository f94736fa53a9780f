// The multiplayer rooms through the real server: real sockets, the game's room client, bots.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "pvp/PropTable.h"
#include "server/pvp/PvPPoints.h"
#include "server/rooms/WsGateway.h"
#include "server/http/VoidrushServer.h"
#include "server/rooms/EndTableCheck.h"
#include "support/PvPBot.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

using testsupport::PumpFor;
using testsupport::PumpUntil;
using testsupport::PvPBot;

PropTable Filter(const std::string& key, int value) {
    PropTable t;
    t.Set(key, value);
    return t;
}

// A player table as the sync layer publishes it: code "c" and the record "g".
PropTable Published(int code, const std::string& pvpId, int wave, bool defeated, int team = 0) {
    PropTable g;
    g.Set("q", defeated);
    g.Set("aa", wave);
    g.Set("ad", pvpId);
    g.Set("al", team);
    PropTable t;
    t.Set("c", code);
    t.Set("g", std::move(g));
    return t;
}

// What the rooms' matches are timed by in these cases: it stands still until a case moves it.
std::atomic<int64_t> matchClockMs{0};

class Rooms : public ::testing::Test {
protected:
    void SetUp() override {
        server.server().rooms()->RunOnIoThread(
            [this] { server.server().rooms()->rooms().SetMatchClock([] { return matchClockMs.load(); }); });
    }
    std::unique_ptr<PvPBot> Bot(const std::string& id) {
        auto bot = std::make_unique<PvPBot>(server, id);
        EXPECT_TRUE(PumpUntil([&] { return bot->Ready(); })) << id << " never got its welcome";
        return bot;
    }
    // Random join with fallback to a room of its own, as the game's first matchmaking step does.
    void Matchmake(PvPBot& bot, int filter, int maxPlayers) {
        const std::string key = "a" + std::to_string(maxPlayers);
        bot.client().JoinRandomRoom(Filter(key, filter), maxPlayers);
        ASSERT_TRUE(PumpUntil([&] { return bot.Saw("joined") || bot.Saw("joinRandomFailed"); }));
        if (!bot.client().InRoom()) {
            bot.client().CreateRoom("", maxPlayers, 1000, {key}, Filter(key, filter));
            ASSERT_TRUE(PumpUntil([&] { return bot.client().InRoom(); }));
        }
    }
    testsupport::VoidrushServer server;
};

TEST_F(Rooms, MatchmakingFillsRoomsOfTwoAndFourByFilterAndSize) {
    for (int size : {2, 4}) {
        std::vector<std::unique_ptr<PvPBot>> bots;
        for (int i = 0; i < size; ++i) {
            bots.push_back(Bot("m" + std::to_string(size) + "p" + std::to_string(i)));
            Matchmake(*bots.back(), 7, size);
        }
        // Every bot is in the first bot's room, the first one found it empty and made it.
        EXPECT_TRUE(bots[0]->Saw("joinRandomFailed"));
        for (auto& b : bots) EXPECT_EQ(b->client().roomName(), bots[0]->client().roomName());
        ASSERT_TRUE(PumpUntil([&] { return bots[0]->client().players().size() == static_cast<size_t>(size); }));
        EXPECT_EQ(bots[0]->client().masterActor(), bots[0]->client().localActor());
        // A further player, a different filter or a different size never lands in the full room.
        auto extra = Bot("x" + std::to_string(size));
        extra->client().JoinRandomRoom(Filter("a" + std::to_string(size), 7), size);
        ASSERT_TRUE(PumpUntil([&] { return extra->Saw("joinRandomFailed"); }));
        for (auto& b : bots) b->client().LeaveRoom(false);
        PumpFor(100);
    }
    auto a = Bot("fa");
    Matchmake(*a, 3, 2);
    auto b = Bot("fb");
    b->client().JoinRandomRoom(Filter("a2", 4), 2);
    ASSERT_TRUE(PumpUntil([&] { return b->Saw("joinRandomFailed"); }));
    b->client().JoinRandomRoom(Filter("a2", 3), 4);
    ASSERT_TRUE(PumpUntil([&] { return b->notices.size() >= 3; }));
    EXPECT_FALSE(b->client().InRoom()) << "a room of two is not a room of four";
}

TEST_F(Rooms, EveryMemberSeesPlayerTablesInOneOrderTheSenderIncluded) {
    auto a = Bot("oa");
    auto b = Bot("ob");
    Matchmake(*a, 1, 2);
    Matchmake(*b, 1, 2);
    for (int i = 0; i < 5; ++i) {
        a->client().SetPlayerProperties(Published(3 + i, "oa", i, false));
        b->client().SetPlayerProperties(Published(3 + i, "ob", i, false));
    }
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 10 && b->propsOrder.size() == 10; }));
    EXPECT_EQ(a->propsOrder, b->propsOrder);
    // The table keeps its keys in the order they were set.
    const auto* other = a->client().FindPlayer(b->client().localActor());
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(other->props.entries().size(), 2u);
    EXPECT_EQ(other->props.entries()[0].first, "c");
    EXPECT_EQ(other->props.Table("g")->Text("ad"), "ob");
}

TEST_F(Rooms, EventsGoToTheOthersAndTheLevelOnlyFromTheMaster) {
    auto a = Bot("ea");
    auto b = Bot("eb");
    auto c = Bot("ec");
    for (auto* bot : {a.get(), b.get(), c.get()}) Matchmake(*bot, 2, 4);
    ASSERT_TRUE(a->client().IsMasterClient());
    b->client().RaiseEvent(1, "[{\"L\":1}]");  // not the master: dropped
    a->client().RaiseEvent(1, "[{\"L\":2}]");
    ASSERT_TRUE(PumpUntil([&] { return b->eventContents.size() == 1 && c->eventContents.size() == 1; }));
    PumpFor(100);
    EXPECT_EQ(b->eventContents, std::vector<std::string>{"[{\"L\":2}]"});
    EXPECT_EQ(c->eventContents, std::vector<std::string>{"[{\"L\":2}]"});
    EXPECT_TRUE(a->eventContents.empty()) << "an event goes to the others only";
    EXPECT_TRUE(c->Saw("event:1:" + std::to_string(a->client().localActor())));
}

TEST_F(Rooms, ThePlaceIsKeptForTheTimeToLiveThenTheOthersSeeThePlayerLeave) {
    auto a = Bot("ta");
    auto b = Bot("tb");
    Matchmake(*a, 9, 2);
    Matchmake(*b, 9, 2);
    const int actorB = b->client().localActor();
    const std::string room = a->client().roomName();

    // A drop and a rejoin within the second: the same place, and nobody saw a leave.
    b->client().Disconnect();
    PumpFor(200);
    b->Reconnect();
    ASSERT_TRUE(PumpUntil([&] { return b->Ready(); }));
    b->client().JoinRoom(room);
    ASSERT_TRUE(PumpUntil([&] { return b->client().InRoom(); }));
    EXPECT_EQ(b->client().localActor(), actorB);
    PumpFor(1200);
    EXPECT_FALSE(a->Saw("left:" + std::to_string(actorB)));

    // Leaving with the place kept: the others see the leave once the time-to-live is over.
    b->client().LeaveRoom(true);
    ASSERT_TRUE(PumpUntil([&] { return b->Saw("leftRoom"); }));
    PumpFor(400);
    EXPECT_FALSE(a->Saw("left:" + std::to_string(actorB)));
    ASSERT_TRUE(PumpUntil([&] { return a->Saw("left:" + std::to_string(actorB)); }));
    EXPECT_EQ(a->client().players().size(), 1u);
}

TEST_F(Rooms, TheMasterIsTheEarliestJoinedPlayerStillThere) {
    auto a = Bot("ma");
    auto b = Bot("mb");
    auto c = Bot("mc");
    for (auto* bot : {a.get(), b.get(), c.get()}) Matchmake(*bot, 5, 4);
    a->client().Disconnect();
    const std::string becomes = "master:" + std::to_string(b->client().localActor());
    ASSERT_TRUE(PumpUntil([&] { return c->Saw(becomes); }));
    EXPECT_TRUE(b->client().IsMasterClient());
}

TEST_F(Rooms, ClosedRoomsAndCodesTakeNoStrangers) {
    auto a = Bot("ca");
    auto b = Bot("cb");
    a->client().CreateRoom("500123", 2, 1000, {}, {});
    ASSERT_TRUE(PumpUntil([&] { return a->client().InRoom(); }));
    b->client().CreateRoom("500123", 2, 1000, {}, {});
    ASSERT_TRUE(PumpUntil([&] { return b->Saw("createFailed:nameTaken"); }));
    // Each change of the open flag is waited for as the server echoes it: the two bots talk on
    // separate sockets, so a join sent at once could reach the server before the change.
    a->client().SetOpen(false);
    ASSERT_TRUE(PumpUntil([&] { return !a->client().roomOpen(); }));
    b->client().JoinRoom("500123");
    ASSERT_TRUE(PumpUntil([&] { return b->Saw("joinFailed:closed"); }));
    a->client().SetOpen(true);
    ASSERT_TRUE(PumpUntil([&] { return a->client().roomOpen(); }));
    b->client().JoinRoom("500123");
    ASSERT_TRUE(PumpUntil([&] { return b->client().InRoom(); }));
}

// Members write only the keys they change; each write lands over the room's table as the server
// holds it, so a write made before its sender saw another's cannot undo it.
TEST_F(Rooms, ARoomWriteChangesOnlyItsKeysAndEveryMemberGetsTheWholeTable) {
    auto a = Bot("pa");
    auto b = Bot("pb");
    Matchmake(*a, 31, 2);
    Matchmake(*b, 31, 2);
    ASSERT_TRUE(a->client().IsMasterClient());
    auto keysOf = [](const PropTable& t) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& [k, v] : t.entries()) out.emplace_back(k, v.AsInt(-1));
        return out;
    };
    // The master closes under its key while the other, who has not seen it yet, marks the room.
    a->client().SetRoomProperties(Filter("a2", 48213377), false);
    b->client().SetRoomProperties(Filter("k", 0));
    using Table = std::vector<std::pair<std::string, int>>;
    const Table closed{{"a2", 48213377}, {"k", 0}};
    ASSERT_TRUE(PumpUntil([&] { return keysOf(a->client().roomProperties()) == closed && keysOf(b->client().roomProperties()) == closed; }));
    EXPECT_FALSE(b->client().roomOpen());
    // A key already there changes in place.
    b->client().SetRoomProperties(Filter("k", 1));
    const Table playing{{"a2", 48213377}, {"k", 1}};
    ASSERT_TRUE(PumpUntil([&] { return keysOf(a->client().roomProperties()) == playing; }));

    // Reopened under the filter with one place free: matchmaking finds it by the value written last.
    b->client().LeaveRoom(false);
    ASSERT_TRUE(PumpUntil([&] { return a->client().players().size() == 1; }));
    a->client().SetRoomProperties(Filter("a2", 31), true);
    ASSERT_TRUE(PumpUntil([&] { return keysOf(a->client().roomProperties()) == Table{{"a2", 31}, {"k", 1}}; }));
    auto c = Bot("pc");
    c->client().JoinRandomRoom(Filter("a2", 31), 2);
    ASSERT_TRUE(PumpUntil([&] { return c->client().InRoom(); }));
    EXPECT_EQ(c->client().roomName(), a->client().roomName());
}

TEST_F(Rooms, GuessingRoomCodesIsSlowedDown) {
    auto a = Bot("ga");
    int refused = 0;
    for (int i = 0; i < 12; ++i) {
        a->client().JoinRoom("10000" + std::to_string(i));
        const size_t before = a->notices.size();
        ASSERT_TRUE(PumpUntil([&] { return a->notices.size() > before; }));
        refused += a->notices.back() == "joinFailed:tooManyAttempts";
        PumpFor(60);  // under the frame-rate limit
    }
    EXPECT_EQ(refused, 2) << "ten attempts a minute, the rest refused";
}

TEST_F(Rooms, UnknownTokensFloodsAndOversizedTablesAreRefused) {
    {
        PvPBot stranger(server, "st");
        stranger.client().Connect(server.roomsUrl(), "not-a-token", "1.25");
        ASSERT_TRUE(PumpUntil([&] { return stranger.Saw("disconnected"); }));
        EXPECT_FALSE(stranger.Ready());
    }
    auto a = Bot("la");
    auto b = Bot("lb");
    Matchmake(*a, 6, 2);
    Matchmake(*b, 6, 2);
    // A table over 8 KiB is not relayed.
    PropTable big = Published(3, "lb", 1, false);
    PropTable record;
    for (int i = 0; i < 40; ++i) record.Set("k" + std::to_string(i), std::string(60, 'x'));
    for (const char* key : {"g", "h", "i", "j"}) big.Set(key, record);
    b->client().SetPlayerProperties(big);
    b->client().SetPlayerProperties(Published(4, "lb", 1, false));
    ASSERT_TRUE(PumpUntil([&] { return !a->propsOrder.empty(); }));
    EXPECT_EQ(a->propsOrder.front(), std::to_string(b->client().localActor()) + ":4");
    // More than 20 frames a second ends the connection.
    for (int i = 0; i < 30; ++i) b->client().SetPlayerProperties(Published(3, "lb", 1, false));
    ASSERT_TRUE(PumpUntil([&] { return b->Saw("disconnected"); }));
}

TEST_F(Rooms, AnEndTableIsRelayedOnlyFromItsRightfulSenderAndWhenItAgrees) {
    auto a = Bot("wa");
    auto b = Bot("wb");
    Matchmake(*a, 8, 2);
    Matchmake(*b, 8, 2);
    a->client().SetPlayerProperties(Published(3, "wa", 12, false));
    b->client().SetPlayerProperties(Published(8, "wb", 9, true));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 2 && b->propsOrder.size() == 2; }));

    auto endTable = [](PropTable mine, std::vector<std::pair<std::string, PropTable>> rows) {
        PropTable am;
        for (auto& [k, v] : rows) am.Set(k, std::move(v));
        mine.Set("c", 12);
        mine.Set("am", std::move(am));
        return mine;
    };
    auto row = [](const std::string& id, int wave, bool defeated) { return *Published(0, id, wave, defeated).Table("g"); };
    // The loser names himself the winner, with the true waves, with forged waves, or forges the
    // winner's record: nothing reaches anyone.
    b->client().SetPlayerProperties(endTable(Published(8, "wb", 9, true), {{"win1", row("wb", 9, true)}, {"lose1", row("wa", 12, false)}}));
    b->client().SetPlayerProperties(endTable(Published(8, "wb", 9, true), {{"win1", row("wb", 20, false)}, {"lose1", row("wa", 12, false)}}));
    b->client().SetPlayerProperties(endTable(Published(8, "wb", 9, true), {{"win1", row("wa", 12, false)}, {"lose1", row("wb", 9, true)}}));
    // The winner's own truthful table goes to both.
    a->client().SetPlayerProperties(endTable(Published(3, "wa", 12, false), {{"win1", row("wa", 12, false)}, {"lose1", row("wb", 9, true)}}));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 3 && b->propsOrder.size() == 3; }));
    PumpFor(100);
    const std::string winner = std::to_string(a->client().localActor()) + ":12";
    EXPECT_EQ(a->propsOrder.back(), winner);
    EXPECT_EQ(b->propsOrder.back(), winner);
    EXPECT_EQ(b->propsOrder.size(), 3u) << "no forged table was relayed";
}

std::string LevelOf48Waves() {
    std::string json = "[";
    for (int i = 0; i < 48; ++i) json += std::string(i ? "," : "") + "{\"L\":1}";
    return json + "]";
}

PropTable EndTable(PropTable mine, std::vector<std::pair<std::string, PropTable>> rows) {
    PropTable am;
    for (auto& [k, v] : rows) am.Set(k, std::move(v));
    mine.Set("c", 12);
    mine.Set("am", std::move(am));
    return mine;
}
PropTable Row(const std::string& id, int wave, bool defeated) { return *Published(0, id, wave, defeated).Table("g"); }

bool Has(const std::vector<std::string>& refusals, const std::string& prefix) {
    for (const std::string& r : refusals)
        if (r.rfind(prefix, 0) == 0) return true;
    return false;
}

TEST_F(Rooms, AnEndTableNoWinRuleAllowsOrOneRaisingTheDeadIsRefusedWithItsReasonAndTheTrueOneStillEndsTheMatch) {
    auto a = Bot("ra");
    auto b = Bot("rb");
    Matchmake(*a, 11, 2);
    Matchmake(*b, 11, 2);
    ASSERT_TRUE(a->client().IsMasterClient());
    a->client().RaiseEvent(1, LevelOf48Waves());
    ASSERT_TRUE(PumpUntil([&] { return b->eventContents.size() == 1; }));

    // Both alive on wave 1: no rule lets either claim the match.
    a->client().SetPlayerProperties(Published(3, "ra", 1, false));
    b->client().SetPlayerProperties(Published(3, "rb", 1, false));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 2 && b->propsOrder.size() == 2; }));
    a->client().SetPlayerProperties(EndTable(Published(3, "ra", 1, false), {{"win1", Row("ra", 1, false)}, {"lose1", Row("rb", 1, false)}}));
    ASSERT_TRUE(PumpUntil([&] { return !a->refusals.empty(); }));
    EXPECT_TRUE(Has(a->refusals, "endTable: no win rule allows it")) << a->refusals.front();

    // A death is final: the dead player cannot come back further on, nor claim the win from there.
    a->client().SetPlayerProperties(Published(3, "ra", 12, false));
    b->client().SetPlayerProperties(Published(8, "rb", 9, true));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 4 && b->propsOrder.size() == 4; }));
    b->client().SetPlayerProperties(Published(3, "rb", 40, false));
    b->client().SetPlayerProperties(EndTable(Published(3, "rb", 40, false), {{"win1", Row("rb", 40, false)}, {"lose1", Row("ra", 12, false)}}));
    b->client().SetPlayerProperties(EndTable(Published(8, "rb", 40, true), {{"win1", Row("rb", 40, true)}, {"lose1", Row("ra", 12, false)}}));
    ASSERT_TRUE(PumpUntil([&] { return b->refusals.size() == 3; }));
    EXPECT_TRUE(Has(b->refusals, "table: rb died at wave 9")) << b->refusals[0];
    EXPECT_TRUE(b->refusals[1].find("rb died at wave 9") != std::string::npos) << b->refusals[1];
    EXPECT_TRUE(b->refusals[2].find("rb died at wave 9") != std::string::npos) << b->refusals[2];
    PumpFor(100);
    EXPECT_EQ(a->propsOrder.size(), 4u) << "nothing refused reached the other player";

    // The living player's true table ends the match for both; then a fresh record (a rematch)
    // is relayed again.
    a->client().SetPlayerProperties(EndTable(Published(3, "ra", 12, false), {{"win1", Row("ra", 12, false)}, {"lose1", Row("rb", 9, true)}}));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 5 && b->propsOrder.size() == 5; }));
    const std::string winner = std::to_string(a->client().localActor()) + ":12";
    EXPECT_EQ(b->propsOrder.back(), winner);
    b->client().SetPlayerProperties(Published(11, "rb", 0, false));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 6; }));
    EXPECT_EQ(a->refusals.size(), 1u);
    EXPECT_EQ(b->refusals.size(), 3u);
}

TEST_F(Rooms, ARecordUnderAnotherPlayersIdIsRefusedAndOneUnderTheSendersBoundAccountIsRelayed) {
    auto a = Bot("ia");
    auto b = Bot("ib");
    Matchmake(*a, 12, 2);
    Matchmake(*b, 12, 2);
    a->client().SetPlayerProperties(Published(3, "SOMEONEELS", 5, false));
    PropTable death = Published(8, "ia", 5, true);
    death.Set("h", Row("ib", 5, true));  // the death record is the sender's own too
    a->client().SetPlayerProperties(death);
    ASSERT_TRUE(PumpUntil([&] { return a->refusals.size() == 2; }));
    EXPECT_EQ(a->refusals[0], "record: the record names SOMEONEELS, not the sender");
    EXPECT_EQ(a->refusals[1], "record: the record names ib, not the sender");
    PumpFor(100);
    EXPECT_TRUE(b->propsOrder.empty()) << "nothing under another's id was relayed";

    // A signed-in player plays under its social account's id, once the account is bound to it.
    a->client().SetPlayerProperties(Published(3, "fb-subject-ia", 5, false));
    ASSERT_TRUE(PumpUntil([&] { return a->refusals.size() == 3; }));
    server.store().WithConnection([&](sqlite3* db) {
        const std::string sql = "INSERT INTO social_bindings (provider, subject, player_id, bound_at) VALUES ('fb',"
                                " 'fb-subject-ia', '" + a->playerId() + "', 0)";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
    a->client().SetPlayerProperties(Published(3, "fb-subject-ia", 6, false));
    ASSERT_TRUE(PumpUntil([&] { return b->propsOrder.size() == 1; }));
    EXPECT_EQ(a->refusals.size(), 3u);
}

int64_t PointsOf(testsupport::VoidrushServer& server, const std::string& player) {
    return testsupport::QueryInt(server.store(), "SELECT pvp_point FROM pvp_scores WHERE player_id = '" + player + "'");
}

// The rooms' match clock moves on past the shortest match that puts points at stake.
void LetTheMatchRun() { matchClockMs += server::pvp::kMinStakedMatchMs + 500; }

void SetPoints(testsupport::VoidrushServer& server, const std::string& player, int points) {
    server.store().WithConnection([&](sqlite3* db) {
        const std::string sql = "INSERT INTO pvp_scores (player_id, pvp_id, nickname, pvp_point, badge, at_ms) VALUES ('" + player +
                                "', '" + player + "', 'p', " + std::to_string(points) + ", 1, 0)"
                                " ON CONFLICT (player_id) DO UPDATE SET pvp_point = excluded.pvp_point";
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    });
}

TEST_F(Rooms, AMatchTheRoomsRefereedMovesEachPlayersPointsOnceByItsStake) {
    auto a = Bot("pa");
    auto b = Bot("pb");
    Matchmake(*a, 13, 2);
    Matchmake(*b, 13, 2);
    SetPoints(server, b->playerId(), 600);  // league level 4; a has no record yet (level 0)
    // The server stores a match's points before it relays its end table, so once both have the
    // table the points can be read.
    const auto play = [&](PvPBot& winner, PvPBot& loser, int winnerWave, int loserWave) {
        const size_t levels = b->eventContents.size();
        a->client().RaiseEvent(1, LevelOf48Waves());
        ASSERT_TRUE(PumpUntil([&] { return b->eventContents.size() == levels + 1; }));
        LetTheMatchRun();
        const size_t seen = a->propsOrder.size();
        winner.client().SetPlayerProperties(Published(3, winner.playerId(), winnerWave, false));
        loser.client().SetPlayerProperties(Published(8, loser.playerId(), loserWave, true));
        ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == seen + 2 && b->propsOrder.size() == seen + 2; }));
        winner.client().SetPlayerProperties(EndTable(Published(3, winner.playerId(), winnerWave, false),
                                                     {{"win1", Row(winner.playerId(), winnerWave, false)},
                                                      {"lose1", Row(loser.playerId(), loserWave, true)}}));
        ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == seen + 3 && b->propsOrder.size() == seen + 3; }));
    };

    // A new opponent a league above: a wins 20 + 4 - 0, b loses 15 + 4 - 0.
    play(*a, *b, 7, 5);
    EXPECT_EQ(PointsOf(server, a->playerId()), 24);
    EXPECT_EQ(PointsOf(server, b->playerId()), 581);
    // The same table again (the flows may send a second one): relayed, nothing moves twice.
    a->client().SetPlayerProperties(EndTable(Published(3, a->playerId(), 7, false),
                                             {{"win1", Row(a->playerId(), 7, false)}, {"lose1", Row(b->playerId(), 5, true)}}));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 4 && b->propsOrder.size() == 4; }));
    EXPECT_EQ(PointsOf(server, a->playerId()), 24);
    EXPECT_EQ(PointsOf(server, b->playerId()), 581);

    // The rematch: the second meeting halves both stakes (b: (20 + 0 - 4) / 2, a: (15 + 0 - 4) / 2).
    b->client().SetPlayerProperties(Published(11, b->playerId(), 0, false));
    a->client().SetPlayerProperties(Published(11, a->playerId(), 0, false));
    // Both wait for both tables: the next match counts each one's notices from here.
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 6 && b->propsOrder.size() == 6; }));
    play(*b, *a, 4, 3);
    EXPECT_EQ(PointsOf(server, b->playerId()), 589);
    EXPECT_EQ(PointsOf(server, a->playerId()), 19);
    EXPECT_TRUE(a->refusals.empty() && b->refusals.empty());
}

TEST_F(Rooms, AMatchInARoomJoinedByItsCodeMovesNoPoints) {
    auto a = Bot("ca");
    auto b = Bot("cb");
    SetPoints(server, a->playerId(), 300);
    SetPoints(server, b->playerId(), 40);
    a->client().CreateRoom("200123456", 2, 1000, {}, PropTable{});
    ASSERT_TRUE(PumpUntil([&] { return a->client().InRoom(); }));
    b->client().JoinRoom("200123456");
    ASSERT_TRUE(PumpUntil([&] { return b->client().InRoom() && a->client().players().size() == 2; }));
    a->client().RaiseEvent(1, LevelOf48Waves());
    ASSERT_TRUE(PumpUntil([&] { return b->eventContents.size() == 1; }));
    LetTheMatchRun();
    a->client().SetPlayerProperties(Published(3, a->playerId(), 6, false));
    b->client().SetPlayerProperties(Published(8, b->playerId(), 2, true));
    ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == 2; }));
    a->client().SetPlayerProperties(EndTable(Published(3, a->playerId(), 6, false),
                                             {{"win1", Row(a->playerId(), 6, false)}, {"lose1", Row(b->playerId(), 2, true)}}));
    ASSERT_TRUE(PumpUntil([&] { return b->propsOrder.size() == 3; }));
    EXPECT_EQ(PointsOf(server, a->playerId()), 300);
    EXPECT_EQ(PointsOf(server, b->playerId()), 40);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM pvp_opponents"), 0);
}

TEST_F(Rooms, APlayerAloneInItsRoomMovesNoPointsHoweverOftenItWinsAgainstNobody) {
    // Round after round of a one-wave level, a record at wave 1 and an end table listing only
    // the sender as the winner: a match nobody else was in puts nothing at stake, named or not.
    struct Case {
        const char* what;
        std::string code;  // empty: a room the server names
        int maxPlayers;
    };
    const Case cases[] = {{"an unnamed room of four", "", 4}, {"an unnamed room of two", "", 2},
                          {"a coded room of four", "400123456", 4}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto solo = Bot("solo" + std::to_string(n++));
        solo->client().CreateRoom(c.code, c.maxPlayers, 1000, {}, PropTable{});
        ASSERT_TRUE(PumpUntil([&] { return solo->client().InRoom(); }));
        for (int round = 0; round < 3; ++round) {
            const size_t seen = solo->propsOrder.size();
            solo->client().RaiseEvent(1, "[{\"w\":1}]");
            PumpFor(50);
            LetTheMatchRun();
            solo->client().SetPlayerProperties(Published(3, solo->playerId(), 1, false));
            ASSERT_TRUE(PumpUntil([&] { return solo->propsOrder.size() == seen + 1; }));
            solo->client().SetPlayerProperties(
                EndTable(Published(3, solo->playerId(), 1, false), {{"win1", Row(solo->playerId(), 1, false)}}));
            ASSERT_TRUE(PumpUntil([&] { return solo->propsOrder.size() == seen + 2 || !solo->refusals.empty(); }));
            solo->client().SetPlayerProperties(Published(11, solo->playerId(), 0, false));
            PumpFor(300);  // under the frame limit of a second
        }
        EXPECT_LE(PointsOf(server, solo->playerId()), 0) << "no record, or one at no points";
        EXPECT_TRUE(solo->refusals.empty()) << "the tables themselves are relayed";
    }
}

TEST_F(Rooms, AFourPlayerMatchOneJoinedAfterItsStartMovesNoPoints) {
    // Three start the match; a fourth comes in after the level went out and the end table lists
    // all four: the match did not start with the players its mode needs.
    std::vector<std::unique_ptr<PvPBot>> bots;
    for (int i = 0; i < 4; ++i) bots.push_back(Bot("late" + std::to_string(i)));
    bots[0]->client().CreateRoom("", 4, 1000, {"a4"}, Filter("a4", 77));
    ASSERT_TRUE(PumpUntil([&] { return bots[0]->client().InRoom(); }));
    for (int i = 1; i < 3; ++i) {
        bots[static_cast<size_t>(i)]->client().JoinRandomRoom(Filter("a4", 77), 4);
        ASSERT_TRUE(PumpUntil([&] { return bots[static_cast<size_t>(i)]->client().InRoom(); }));
    }
    for (size_t i = 1; i < 4; ++i) SetPoints(server, bots[i]->playerId(), 40);
    bots[0]->client().RaiseEvent(1, LevelOf48Waves());
    ASSERT_TRUE(PumpUntil([&] { return bots[1]->eventContents.size() == 1; }));
    LetTheMatchRun();
    bots[3]->client().JoinRandomRoom(Filter("a4", 77), 4);
    ASSERT_TRUE(PumpUntil([&] { return bots[3]->client().InRoom(); }));
    for (size_t i = 1; i < 4; ++i) bots[i]->client().SetPlayerProperties(Published(8, bots[i]->playerId(), 2, true));
    bots[0]->client().SetPlayerProperties(Published(3, bots[0]->playerId(), 6, false));
    PumpFor(200);
    std::vector<std::pair<std::string, PropTable>> rows = {{"win1", Row(bots[0]->playerId(), 6, false)}};
    for (size_t i = 1; i < 4; ++i) rows.push_back({"lose" + std::to_string(i), Row(bots[i]->playerId(), 2, true)});
    const size_t seen = bots[1]->propsOrder.size();
    bots[0]->client().SetPlayerProperties(EndTable(Published(3, bots[0]->playerId(), 6, false), rows));
    ASSERT_TRUE(PumpUntil([&] { return bots[1]->propsOrder.size() == seen + 1; })) << "the table itself is relayed";
    EXPECT_LE(PointsOf(server, bots[0]->playerId()), 0);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(PointsOf(server, bots[i]->playerId()), 40) << bots[i]->playerId();
}

TEST_F(Rooms, OnlyAMatchThatLastedAndAnOpponentWithPointsToLoseMoveTheWinnersPoints) {
    // Round after round against a second account: over in a moment, or against an account with
    // nothing to lose, the winner gains nothing; a match that lasted, against one that pays, does.
    auto a = Bot("fa");
    auto b = Bot("fb");
    Matchmake(*a, 17, 2);
    Matchmake(*b, 17, 2);
    const auto round = [&](bool lasts, int64_t loserWave) {
        const size_t levels = b->eventContents.size();
        a->client().RaiseEvent(1, LevelOf48Waves());
        ASSERT_TRUE(PumpUntil([&] { return b->eventContents.size() == levels + 1; }));
        if (lasts) LetTheMatchRun();
        const size_t seen = a->propsOrder.size();
        a->client().SetPlayerProperties(Published(3, a->playerId(), 7, false));
        b->client().SetPlayerProperties(Published(8, b->playerId(), loserWave, true));
        ASSERT_TRUE(PumpUntil([&] { return b->propsOrder.size() == seen + 2; }));
        a->client().SetPlayerProperties(EndTable(Published(3, a->playerId(), 7, false),
                                                 {{"win1", Row(a->playerId(), 7, false)}, {"lose1", Row(b->playerId(), loserWave, true)}}));
        ASSERT_TRUE(PumpUntil([&] { return b->propsOrder.size() == seen + 3; }));
        a->client().SetPlayerProperties(Published(11, a->playerId(), 0, false));
        b->client().SetPlayerProperties(Published(11, b->playerId(), 0, false));
        ASSERT_TRUE(PumpUntil([&] { return a->propsOrder.size() == seen + 5 && b->propsOrder.size() == seen + 5; }));
    };
    round(true, 2);
    EXPECT_LE(PointsOf(server, a->playerId()), 0) << "a fresh account gives nothing";
    SetPoints(server, b->playerId(), 40);
    round(false, 3);
    EXPECT_LE(PointsOf(server, a->playerId()), 0) << "a match over at once moves nothing";
    EXPECT_EQ(PointsOf(server, b->playerId()), 40);
    // Their second settled meeting: both stakes halved (20 / 2 and 15 / 2).
    round(true, 4);
    EXPECT_EQ(PointsOf(server, a->playerId()), 10);
    EXPECT_EQ(PointsOf(server, b->playerId()), 40 - 7);
    EXPECT_TRUE(a->refusals.empty() && b->refusals.empty());
}

}  // namespace

namespace {

// A published table's few bytes may claim a container of four billion entries; the checks once
// reserved room for all of them before reading one (hundreds of gigabytes). Such a table is
// refused like any other unreadable one.
TEST(RoomTables, ATableClaimingMoreEntriesThanItHasBytesIsRefused) {
    const std::string claims[] = {
        std::string("\x81\xa1g\xdf\xff\xff\xff\xff", 8),           // "g" a map of 2^32 - 1 pairs
        std::string("\x82\xa1g\x80\xa2" "am\xdd\xff\xff\xff\xff", 12),  // "am" an array of 2^32 - 1
    };
    for (const std::string& table : claims) {
        EXPECT_FALSE(server::rooms::PlayerRecordOf(table).has_value());
        EXPECT_FALSE(server::rooms::CheckEndTable(table, {table}, {}).empty());
    }
}

}  // namespace
