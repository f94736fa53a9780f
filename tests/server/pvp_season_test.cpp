// The PvP board and its seasons on the real server: each stage of a season is paid once, only as
// far as the player's league on the server reaches, and a new season starts the count again.
#include <gtest/gtest.h>
#include <string>

#include "GeneralApiServer.h"
#include "backend/messages/PvPMessages.h"
#include "backend/messages/PvPRewards.h"
#include "server/pvp/PvPPoints.h"
#include "server/pvp/PvPSeason.h"
#include "support/StoreQuery.h"

namespace {

using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::PvPUserScore;
using servertest::ClanPeer;

class PvPSeasonServer : public servertest::GeneralApiServerOnEachStore {
protected:
    static int32_t PostPoints(ClanPeer& who, int32_t points) {
        UpdatePvPLeaderboardRequest request;
        PvPUserScore score;
        score.id = "pvp-" + who.id;
        score.userId = who.id;
        score.nickname = who.id;
        score.pvpPoint = points;
        request.score = score;
        return who.Send<UpdatePvPLeaderboardResponse>(request).status;
    }
    // The player's record on the board, with the points its refereed matches left it.
    void GivePoints(ClanPeer& who, int32_t points) {
        ASSERT_EQ(PostPoints(who, 0), 0) << who.id;
        server.store().WithDb([&](server::db::Connection& db) {
            server::db::Statement set(db, "UPDATE pvp_scores SET pvp_point = ?1, badge = ?2 WHERE player_id = ?3");
            set.Int(1, points);
            set.Int(2, server::pvp::LeagueBadge(server::pvp::LeagueLevel(points)));
            set.Text(3, who.id);
            ASSERT_EQ(set.Step(), server::db::kDone) << db.Error();
        });
    }
    static ClaimPvPRewardResponse Claim(ClanPeer& who) {
        ClaimPvPRewardRequest request;
        request.id = who.id;
        return who.Send<ClaimPvPRewardResponse>(request);
    }
    static ReadPvPUserScoreResponse Read(ClanPeer& who) {
        ReadPvPUserScoreRequest request;
        request.id = who.id;
        return who.Send<ReadPvPUserScoreResponse>(request);
    }
};

TEST_P(PvPSeasonServer, EachLeaguePaysItsStagesOnceAndNoFurther) {
    struct Case {
        const char* id;
        int32_t points;
        int32_t stages;  // what that league reaches
    };
    const Case cases[] = {
        {"SEASONP000", 0, 0},   {"SEASONP049", 49, 0},  {"SEASONP050", 50, 1},
        {"SEASONP120", 120, 2}, {"SEASONP7K0", 7000, 8}, {"SEASONPMAX", 250000, 15},
    };
    for (const auto& c : cases) {
        ClanPeer player = Peer(c.id);
        GivePoints(player, c.points);
        for (int32_t k = 1; k <= c.stages; ++k) {
            const auto answer = Claim(player);
            ASSERT_EQ(answer.status, 0) << c.id;
            EXPECT_TRUE(answer.accept) << c.id << " stage " << k;
            EXPECT_EQ(answer.claimed, k) << c.id;
        }
        // Claimed again once the league's stages are paid: refused, the count stays.
        for (int twice = 0; twice < 2; ++twice) {
            const auto again = Claim(player);
            EXPECT_FALSE(again.accept) << c.id;
            EXPECT_EQ(again.claimed, c.stages) << c.id;
        }
        const auto read = Read(player);
        ASSERT_EQ(read.status, 0);
        EXPECT_EQ(read.claimed, c.stages) << c.id;
        ASSERT_TRUE(read.mine.has_value());
        EXPECT_EQ(read.mine->pvpPoint, c.points);
    }
}

// The rank and progress rewards: each stage is paid once per player, in or out of a season, and
// only once the points on this server reach its league; a stage taken before answers with its
// amount and "before", so a claim whose answer was lost can be settled.
TEST_P(PvPSeasonServer, RankAndProgressRewardsArePaidOncePerStageAsFarAsThePointsReach) {
    ClanPeer alice = Peer("SEASONALIC");
    GivePoints(alice, kPvPLeaguePoints[3]);  // league level 3
    const auto claim = [&](int32_t kind, int32_t stage) {
        ClaimPvPRewardRequest request;
        request.id = alice.id;
        request.kind = kind;
        request.stage = stage;
        return alice.Send<ClaimPvPRewardResponse>(request);
    };
    struct Case {
        const char* what;
        int32_t kind, stage;
        int32_t status;
        bool accept, before;
        int32_t stageHeld, amount;
    };
    const Case cases[] = {
        {"rank stage 2 (level 3)", pvp_rewards::kRank, 2, 0, true, false, 2, 2000},
        {"rank stage 2 again", pvp_rewards::kRank, 2, 0, false, true, 2, 2000},
        {"rank stage 3 not reached", pvp_rewards::kRank, 3, 0, false, false, -1, 0},
        {"rank stage 0 pays nothing", pvp_rewards::kRank, 0, 400, false, false, -1, 0},
        {"progress stage 0", pvp_rewards::kProgress, 0, 0, true, false, 0, 1000},
        {"progress stage 2", pvp_rewards::kProgress, 2, 0, true, false, 2, 4000},
        {"progress stage 2 again", pvp_rewards::kProgress, 2, 0, false, true, 2, 4000},
        {"progress stage 3 not reached", pvp_rewards::kProgress, 3, 0, false, false, -1, 0},
        {"progress stage 15", pvp_rewards::kProgress, 15, 400, false, false, -1, 0},
        {"an unknown kind", 7, 1, 400, false, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClaimPvPRewardResponse answer = claim(c.kind, c.stage);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.accept, c.accept);
        EXPECT_EQ(answer.before, c.before);
        EXPECT_EQ(answer.stage, c.stageHeld);
        EXPECT_EQ(answer.amount, c.amount);
    }
    EXPECT_EQ(Read(alice).claimed, 0) << "the season's stages are counted apart";
}

TEST_P(PvPSeasonServer, TheBreakPaysNothingAndTheNextSeasonCountsAgain) {
    ClanPeer player = Peer("SEASONNEXT");
    GivePoints(player, 120);
    auto read = Read(player);
    ASSERT_EQ(read.status, 0);
    EXPECT_TRUE(read.enable);
    ASSERT_TRUE(read.ontime);
    // Instants: the season ends 27 days after it began (2026-01-05), the next one begins a day later.
    EXPECT_EQ(read.tillEndMs, (server::pvp::kSeasonEpoch + 27 * 86400) * 1000);
    EXPECT_EQ(read.tillNextMs - read.tillEndMs, server::pvp::kSeasonBreakDays * 86400 * 1000);
    ASSERT_TRUE(read.rewardCfg.has_value());
    ASSERT_EQ(read.rewardCfg->size(), 15u);
    EXPECT_EQ((*read.rewardCfg)[0].point, 50);
    EXPECT_TRUE(Claim(player).accept);

    // Into the break: no season runs, nothing is paid, the time to the next season is told.
    const int64_t nextAt = read.tillNextMs / 1000;
    server.AdvanceClock(read.tillEndMs / 1000 - server.clockUnixSeconds() + 60);
    read = Read(player);
    EXPECT_FALSE(read.ontime);
    EXPECT_EQ(read.tillNextMs / 1000, nextAt);
    EXPECT_FALSE(Claim(player).accept);

    // The next season starts from no stage claimed.
    server.AdvanceClock(nextAt - server.clockUnixSeconds());
    read = Read(player);
    EXPECT_TRUE(read.ontime);
    EXPECT_EQ(read.claimed, 0);
    const auto first = Claim(player);
    EXPECT_TRUE(first.accept);
    EXPECT_EQ(first.claimed, 1);
}

TEST_P(PvPSeasonServer, ClaimsAndScoresForOthersOrOutOfRangeAreRefused) {
    ClanPeer alice = Peer("SEASONALIC"), mallory = Peer("SEASONMALL");
    GivePoints(alice, 100000);
    ClaimPvPRewardRequest forged;
    forged.id = alice.id;
    mallory.Send<ClaimPvPRewardResponse>(forged);
    EXPECT_EQ(mallory.httpStatus, 403);
    EXPECT_EQ(Read(alice).claimed, 0) << "nothing was paid to alice's name";

    UpdatePvPLeaderboardRequest other;
    PvPUserScore score;
    score.userId = alice.id;
    score.pvpPoint = 5;
    other.score = score;
    mallory.Send<UpdatePvPLeaderboardResponse>(other);
    EXPECT_EQ(mallory.httpStatus, 403);
    EXPECT_EQ(PostPoints(mallory, -1), 400);
    EXPECT_EQ(PostPoints(mallory, server::pvp::kMaxPvPPoint + 1), 400);
    EXPECT_FALSE(Claim(mallory).accept) << "no record: no league";
}

TEST_P(PvPSeasonServer, APostedTotalIsNeverStoredSoItPaysNoStage) {
    // A fresh install that never played posts the top league's points.
    ClanPeer fresh = Peer("SEASONFRES");
    ASSERT_EQ(PostPoints(fresh, 100000), 0);
    auto read = Read(fresh);
    ASSERT_TRUE(read.mine.has_value());
    EXPECT_EQ(read.mine->pvpPoint, 0);
    EXPECT_EQ(read.mine->nickname, fresh.id) << "the name and id are the player's to post";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Claim(fresh).accept);
    EXPECT_EQ(Read(fresh).claimed, 0);

    // A player with points from its matches keeps them whatever it posts.
    ClanPeer played = Peer("SEASONPLAY");
    GivePoints(played, 120);
    ASSERT_EQ(PostPoints(played, 100000), 0);
    ASSERT_EQ(PostPoints(played, 0), 0);
    EXPECT_EQ(Read(played).mine->pvpPoint, 120);
    EXPECT_TRUE(Claim(played).accept);
    EXPECT_TRUE(Claim(played).accept);
    EXPECT_FALSE(Claim(played).accept) << "120 points reach two stages";
}

TEST_P(PvPSeasonServer, BoardsListByPointsOverallAndByBadge) {
    ClanPeer a = Peer("BOARDAAAAA"), b = Peer("BOARDBBBBB"), c = Peer("BOARDCCCCC");
    GivePoints(a, 60);     // level 1: bronze
    GivePoints(b, 15000);  // level 10: platinum
    GivePoints(c, 300);    // level 3: bronze
    QueryPvPLeaderboardRequest global;
    global.userId = c.id;
    global.global = true;
    global.size = 100;
    const auto all = c.Send<QueryPvPLeaderboardResponse>(global);
    ASSERT_EQ(all.status, 0);
    ASSERT_EQ(all.records->size(), 3u);
    EXPECT_EQ((*all.records)[0].userId, b.id);
    EXPECT_EQ((*all.records)[0].badge, PvPBadge::Platinum);
    EXPECT_EQ((*all.records)[0].stars, 1);
    EXPECT_EQ(all.rank, "2");

    QueryPvPLeaderboardRequest bronze = global;
    bronze.global = false;
    bronze.badge = PvPBadge::Bronze;
    const auto board = c.Send<QueryPvPLeaderboardResponse>(bronze);
    ASSERT_EQ(board.records->size(), 2u);
    EXPECT_EQ((*board.records)[0].userId, c.id);
    EXPECT_EQ((*board.records)[1].userId, a.id);
    EXPECT_EQ(board.rank, "1");
}

VOIDRUSH_ON_EACH_STORE(PvPSeasonServer);

}  // namespace
