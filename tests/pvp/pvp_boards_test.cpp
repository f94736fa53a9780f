// The player's stable PvP id and the backend's board query, against the real server.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

#include "GameWithServer.h"
#include "backend/RequestMananger.h"
#include "backend/identity/BackendIdentity.h"
#include "engine/Prefs.h"
#include "engine/net/WebRequest.h"
#include "framework/startup/GameContext.h"
#include "framework/time/WebServiceConfig.h"
#include "profile/StoredKeys.h"
#include "pvp/PvPBoards.h"
#include "server/store/Store.h"

namespace {

constexpr const char* kMe = "BOARDSME01";

class PvPStableId : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-boards", kMe);
    }
};

TEST_F(PvPStableId, IsKeptUnlessMissingOrAPlaceholder) {
    struct Case {
        const char* stored;
        const char* serverId;
        std::optional<std::string> expected;  // none: 10 random characters
    };
    const std::vector<Case> cases = {
        {"kept-id", "", "kept-id"},
        {"làlndfoasheose", "", std::nullopt},
        {"0000000000", "", std::nullopt},
        {"", "", std::nullopt},
        {"", "SERVERID01", "SERVERID01"},
        {"làlndfoasheose", "SERVERID01", "SERVERID01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, c.stored);
        engine::Prefs::SetString(stored_keys::BACKEND_PLAYER_ID, c.serverId);
        const std::string id = VeVUzUDuvevuRezid::GetOrRandomUserId();
        if (c.expected) {
            EXPECT_EQ(id, *c.expected);
        } else {
            EXPECT_EQ(id.size(), 10u);
            EXPECT_NE(id, c.stored);
        }
        EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), id) << "stored";
        EXPECT_EQ(VeVUzUDuvevuRezid::GetOrRandomUserId(), id) << "and kept";
    }
}

// --- the backend's boards (code 3) ---

class PvPBoardQuery : public pvptest::GameWithServer {
protected:
    void SetUp() override {
        GameWithServer::SetUp();
        StartGame("device-query", kMe);
        // Other players' records, as their own updates left them.
        server->store().WithConnection([](sqlite3* db) {
            sqlite3_exec(db,
                         "INSERT INTO pvp_scores VALUES ('QOTHER0001','q1','Ann',900,3,1),"
                         "('QOTHER0002','q2','Bob',300,1,2),('QOTHER0003','q3','Cy',120,1,3)",
                         nullptr, nullptr, nullptr);
        });
        query = RequestMananger::Instance()->QueryPvPLeaderboardBehaviour;
    }
    struct Answer {
        QueryPvPLeaderboardBehaviour::Records records;
        std::string rank;
    };
    QueryPvPLeaderboardBehaviour::Callback Into(std::optional<Answer>& out) {
        return [&out](const QueryPvPLeaderboardBehaviour::Records& r, const std::string& rank) { out = Answer{r, rank}; };
    }
    static std::vector<std::string> Names(const QueryPvPLeaderboardBehaviour::Records& records) {
        std::vector<std::string> names;
        for (const auto& r : records) names.push_back(r.nickname);
        return names;
    }
    static VaskClientLib::Data::PvPUserScore Me(PvPBadge badge) {
        VaskClientLib::Data::PvPUserScore me;
        me.id = kMe;
        me.userId = kMe;
        me.nickname = "Me";
        me.pvpPoint = 200;
        me.badge = badge;
        return me;
    }
    QueryPvPLeaderboardBehaviour* query = nullptr;
};

TEST_F(PvPBoardQuery, BoardsComeByPointsAndTheNextAskIsAnsweredFromTheRunsCache) {
    std::optional<Answer> global;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(global), false);
    EXPECT_TRUE(GameContext::Instance()->globalPVPBoard);
    ASSERT_TRUE(RunUntil([&] { return global.has_value(); }));
    EXPECT_EQ(Names(global->records), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
    EXPECT_EQ(global->records[0].rank, 1);

    // The global board asks again only when told to reload; the badge board never does.
    server->store().WithConnection([](sqlite3* db) {
        sqlite3_exec(db, "UPDATE pvp_scores SET pvp_point = 50 WHERE nickname = 'Ann'", nullptr, nullptr, nullptr);
    });
    std::optional<Answer> cached, reloaded;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(cached), false);
    ASSERT_TRUE(cached.has_value()) << "answered at once";
    EXPECT_EQ(Names(cached->records), Names(global->records));
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(reloaded), true);
    ASSERT_TRUE(RunUntil([&] { return reloaded.has_value(); }));
    EXPECT_EQ(Names(reloaded->records), (std::vector<std::string>{"Bob", "Cy", "Ann"}));

    std::optional<Answer> bronze, again;
    query->RequestLeaderboard(false, Me(PvPBadge::Bronze), Into(bronze), false);
    EXPECT_FALSE(GameContext::Instance()->globalPVPBoard);
    ASSERT_TRUE(RunUntil([&] { return bronze.has_value(); }));
    EXPECT_EQ(Names(bronze->records), (std::vector<std::string>{"Bob", "Cy"})) << "Ann is on the gold board";
    query->RequestLeaderboard(false, Me(PvPBadge::Gold), Into(again), true);
    ASSERT_TRUE(again.has_value()) << "the badge board's cache, whatever the badge or reload";
    EXPECT_EQ(Names(again->records), Names(bronze->records));
}

TEST_F(PvPBoardQuery, SwitchingBoardsWhileAnAnswerIsOnItsWayGivesTheCallerTheBoardItAskedFor) {
    std::optional<Answer> global, bronze;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), Into(global), false);
    query->RequestLeaderboard(false, Me(PvPBadge::Bronze), Into(bronze), false);
    ASSERT_TRUE(RunUntil([&] { return bronze.has_value(); }));
    Settle();
    EXPECT_FALSE(global.has_value()) << "only the latest caller hears";
    EXPECT_EQ(Names(bronze->records), (std::vector<std::string>{"Bob", "Cy"}));
    EXPECT_EQ(Names(query->Cached(true).records), (std::vector<std::string>{"Ann", "Bob", "Cy"}))
        << "the global answer filled the global cache";
}

TEST_F(PvPBoardQuery, AFailedQueryCallsNobodyAndTheNextAskGoesToTheServerAgain) {
    server.reset();
    bool called = false;
    query->RequestLeaderboard(true, Me(PvPBadge::Bronze), [&](const auto&, const auto&) { called = true; }, false);
    Settle();
    EXPECT_FALSE(called);
    EXPECT_FALSE(query->Cached(true).cached);
}

}  // namespace
