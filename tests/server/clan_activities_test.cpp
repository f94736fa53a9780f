// The clan tournament, clan duels, the clan market and the clan shop's clan gold on the real
// in-process server, on its scripted clock (Thursday 2026-01-15 10:00 UTC at the start).
#include <gtest/gtest.h>


#include <atomic>
#include <memory>
#include <thread>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/ClanMarketMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanPvPMessages.h"
#include "backend/messages/ClanStatus.h"
#include "backend/messages/ClanTourMessages.h"
#include "server/clans/ClanMarket.h"
#include "server/clans/ClanPvP.h"
#include "server/clans/ClanTour.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

using namespace Clan;
using servertest::ClanPeer;
namespace clans = server::clans;
using testsupport::QueryInt;

int32_t S(ClanStt s) { return static_cast<int32_t>(s); }

void Exec(server::Store& store, const std::string& sql) {
    store.WithDb([&](server::db::Connection& db) {
        std::string error;
        ASSERT_TRUE(db.Exec(sql.c_str(), error)) << error;
    });
}

// Two clans of two players each: Red (leader redLead, member redMember) and Blue (blueLead,
// blueMember), and one player in no clan.
class ClanActivitiesTest : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer server{ServerOptions()};
    std::unique_ptr<ClanPeer> redLead, redMember, blueLead, blueMember, loner;
    int32_t red = 0, blue = 0;

    std::unique_ptr<ClanPeer> Peer(const std::string& id) {
        auto peer = std::make_unique<ClanPeer>(server.url(), id);
        EXPECT_EQ(peer->id, id);
        return peer;
    }
    int32_t Found(ClanPeer& leader, const std::string& name, ClanPeer& member) {
        CreateClanRequest create;
        create.name = leader.id;
        ClanInfo clan;
        clan.name = name;
        create.clan = clan;
        EXPECT_EQ(leader.Send<CreateClanResponse>(create).status, 0);
        const int32_t id = leader.Send<ReadClanInfoResponse>(ReadClanInfoRequest{}).clan->clanId;
        AskJoinClanRequest ask;
        ask.name = member.id;
        ask.clanId = id;
        EXPECT_EQ(member.Send<AskJoinClanResponse>(ask).status, 0);
        FetchJoinClanRequest fetch;
        fetch.limit = 50;
        ApproveJoinClanRequest approve;
        approve.reqId = leader.Send<FetchJoinClanResponse>(fetch).records->front().reqId;
        approve.accept = true;
        EXPECT_EQ(leader.Send<ApproveJoinClanResponse>(approve).status, 0);
        return id;
    }
    void SetUp() override {
        StoreCase::SetUp();
        if (IsSkipped()) return;
        redLead = Peer("REDLEAD001");
        redMember = Peer("REDMEMB001");
        blueLead = Peer("BLUELEAD01");
        blueMember = Peer("BLUEMEMB01");
        loner = Peer("LONER00001");
        red = Found(*redLead, "Red", *redMember);
        blue = Found(*blueLead, "Blue", *blueMember);
    }
    // Moves the scripted clock forward to `weekday` (0 Monday) `hour`:00 UTC of the start's week.
    void At(int weekday, int hour) {
        const int64_t start = clans::TourSeasonStart(clans::TourSeason(testsupport::VoidrushServer::StartUnixSeconds()));
        server.AdvanceClock(start + weekday * 86400 + hour * 3600 - server.clockUnixSeconds());
    }
    int64_t ClanPoints(int32_t clan) { return QueryInt(server.store(), "SELECT clan_point FROM clans WHERE id = " + std::to_string(clan)); }
};

// --- the tournament ---

int32_t Key(ClanPeer& who) { return who.Send<BeginMatchClanTourResponse>(BeginMatchClanTourRequest{}).key; }
int32_t Push(ClanPeer& who, int32_t key, bool win) {
    PushClanTourResultRequest push;
    push.key = key;
    push.win = win;
    return who.Send<PushClanTourResultResponse>(push).status;
}
ReadTopClanTourResponse Boards(ClanPeer& who) { return who.Send<ReadTopClanTourResponse>(ReadTopClanTourRequest{}); }

TEST_P(ClanActivitiesTest, TheTournamentRunsMondayToSaturdayAndEachMatchKeyCountsOnce) {
    const ReadClanTourConfigResponse running = loner->Send<ReadClanTourConfigResponse>(ReadClanTourConfigRequest{});
    ASSERT_EQ(running.status, 0);
    const int64_t weekStart = clans::TourSeasonStart(clans::TourSeason(server.clockUnixSeconds()));
    EXPECT_TRUE(running.enable);
    EXPECT_TRUE(running.ontime);
    EXPECT_EQ(running.tillEndMs, (weekStart + 6 * 86400) * 1000) << "Sunday 00:00";
    EXPECT_EQ(running.tillNextMs, (weekStart + 7 * 86400) * 1000) << "next Monday";
    EXPECT_EQ(running.goldCost, clans::kTourGoldCost);

    EXPECT_EQ(loner->Send<BeginMatchClanTourResponse>(BeginMatchClanTourRequest{}).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    const int32_t key = Key(*redMember);
    ASSERT_GT(key, 0);
    const int32_t other = Key(*blueMember);
    EXPECT_NE(key, other);
    EXPECT_EQ(Push(*redMember, other, true), S(ClanStt::INVALID_PARAM)) << "another player's key";
    EXPECT_EQ(Push(*redMember, 0, true), S(ClanStt::INVALID_PARAM)) << "no key";
    EXPECT_EQ(Push(*redMember, key, true), 0);
    EXPECT_EQ(Push(*redMember, key, true), S(ClanStt::DONE_BEFORE)) << "the same key again";
    EXPECT_EQ(Push(*redMember, key, false), S(ClanStt::DONE_BEFORE));
    EXPECT_EQ(Boards(*redMember).mine.winCount, 1);

    // Saturday late: a key given before the end still counts a little after it, not later.
    At(5, 23);
    const int32_t late = Key(*redMember);
    const int32_t tooLate = Key(*redMember);
    At(6, 0);
    const ReadClanTourConfigResponse resting = loner->Send<ReadClanTourConfigResponse>(ReadClanTourConfigRequest{});
    EXPECT_FALSE(resting.ontime);
    EXPECT_EQ(resting.tillNextMs, (weekStart + 7 * 86400) * 1000);
    EXPECT_EQ(redMember->Send<BeginMatchClanTourResponse>(BeginMatchClanTourRequest{}).status, S(ClanStt::CLAN_TOUR_WRONG_TIME));
    EXPECT_EQ(Push(*redMember, late, true), 0);
    server.AdvanceClock(clans::kTourResultGraceSeconds + 1);
    EXPECT_EQ(Push(*redMember, tooLate, true), S(ClanStt::CLAN_TOUR_WRONG_TIME));
    EXPECT_EQ(Boards(*redMember).mine.winCount, 2);
}

TEST_P(ClanActivitiesTest, TheTournamentBoardsRankWinsStreaksAndTheOwnClanAndTheFinishedSeasonPaysItsPrizes) {
    // Results in order; a loss ends a streak.
    struct Result {
        ClanPeer* who;
        bool win;
    };
    for (const Result& r : {Result{redMember.get(), true}, Result{redMember.get(), true}, Result{redMember.get(), true},
                            Result{redMember.get(), false}, Result{blueLead.get(), true}, Result{blueLead.get(), true},
                            Result{blueMember.get(), true}, Result{blueMember.get(), true}, Result{blueMember.get(), false},
                            Result{redLead.get(), false}}) {
        ASSERT_EQ(Push(*r.who, Key(*r.who), r.win), 0);
    }
    const ReadTopClanTourResponse boards = Boards(*redLead);
    ASSERT_EQ(boards.status, 0);
    // Blue has 4 wins, Red 3.
    ASSERT_EQ(boards.topClan.size(), 2u);
    EXPECT_EQ(boards.topClan[0].clanId, blue);
    EXPECT_EQ(boards.topClan[0].winCount, 4);
    EXPECT_EQ(boards.topClan[1].clanId, red);
    EXPECT_EQ(boards.topClan[1].winCount, 3);
    struct Row {
        const char* board;
        const std::vector<ClanTourRecordUser>* rows;
        std::vector<std::string> ids;
        std::vector<int> wins;
        std::vector<int> streaks;  // the current streaks
        std::vector<int> best;     // the best ones
    };
    for (const Row& row : {Row{"players", &boards.topUser, {redMember->id, blueLead->id, blueMember->id, redLead->id}, {3, 2, 2, 0},
                               {0, 2, 0, 0}, {3, 2, 2, 0}},
                           Row{"streaks", &boards.topWinStreak, {redMember->id, blueLead->id, blueMember->id, redLead->id}, {3, 2, 2, 0},
                               {0, 2, 0, 0}, {3, 2, 2, 0}},
                           Row{"own clan", &boards.topMember, {redMember->id, redLead->id}, {3, 0}, {0, 0}, {3, 0}}}) {
        ASSERT_EQ(row.rows->size(), row.ids.size()) << row.board;
        for (size_t i = 0; i < row.ids.size(); ++i) {
            EXPECT_EQ((*row.rows)[i].userId.value_or(""), row.ids[i]) << row.board << " " << i;
            EXPECT_EQ((*row.rows)[i].winCount, row.wins[i]) << row.board << " " << i;
            EXPECT_EQ((*row.rows)[i].winStreak, row.streaks[i]) << row.board << " " << i;
            EXPECT_EQ((*row.rows)[i].maxWinStreak, row.best[i]) << row.board << " " << i;
        }
    }
    EXPECT_EQ(boards.myClan.clanId, red);
    EXPECT_EQ(boards.myClan.winCount, 3);
    EXPECT_EQ(boards.mine.userId.value_or(""), redLead->id);
    ReadTopClanTourRequest foreign;
    foreign.clanId = blue;
    EXPECT_EQ(redLead->Send<ReadTopClanTourResponse>(foreign).status, S(ClanStt::DIFFERENT_CLAN));

    ReadClanTourHistoryRequest history;
    history.clanId = red;
    EXPECT_TRUE(redMember->Send<ReadClanTourHistoryResponse>(history).userRecs.empty()) << "no prize while the season runs";

    At(6, 1);
    const ReadClanTourHistoryResponse prizes = redMember->Send<ReadClanTourHistoryResponse>(history);
    ASSERT_EQ(prizes.status, 0);
    // Red is the second clan, redMember the first player and the longest streak.
    ASSERT_EQ(prizes.clanRecs.size(), 1u);
    EXPECT_EQ(prizes.clanRecs[0].rank, 2);
    EXPECT_EQ(prizes.clanRecs[0].gold, clans::kTourClanPrize[1]);
    int64_t gold = 0;
    for (const ClanTourHistoryUser& p : prizes.userRecs) gold += p.gold;
    EXPECT_EQ(prizes.userRecs.size(), 3u);
    EXPECT_EQ(gold, clans::kTourClanPrize[1] + clans::kTourUserPrize[0] + clans::kTourStreakPrize[0]);
    EXPECT_EQ(redMember->Send<ReadClanTourHistoryResponse>(history).userRecs.size(), 3u) << "a season is paid once";
    history.clanId = red;
    EXPECT_TRUE(redLead->Send<ReadClanTourHistoryResponse>(history).userRecs.empty()) << "no win, no share of the clan's prize";
}

// --- duels ---

TEST_P(ClanActivitiesTest, AnAcceptedChallengeBecomesBothClansMatchOnlyLeadersChallengeAndAnswer) {
    SendClanPvPRequest send;
    send.opClanId = blue;
    EXPECT_EQ(redMember->Send<SendClanPvPResponse>(send).status, S(ClanStt::FORBIDDEN_ACCESS));
    SendClanPvPRequest self;
    self.opClanId = red;
    EXPECT_EQ(redLead->Send<SendClanPvPResponse>(self).status, S(ClanStt::INVALID_PARAM));
    SendClanPvPRequest none;
    none.opClanId = 999999;
    EXPECT_EQ(redLead->Send<SendClanPvPResponse>(none).status, S(ClanStt::CLAN_NOT_EXIST));
    ASSERT_EQ(redLead->Send<SendClanPvPResponse>(send).status, 0);
    EXPECT_EQ(redLead->Send<SendClanPvPResponse>(send).status, S(ClanStt::REQUEST_HAD_SENT_RECENTLY));

    const FetchSentClanPvPResponse sent = redLead->Send<FetchSentClanPvPResponse>(FetchSentClanPvPRequest{});
    ASSERT_EQ(sent.records.size(), 1u);
    EXPECT_EQ(sent.records[0].toClanName.value_or(""), "Blue");
    const FetchReceivedClanPvPResponse received = blueLead->Send<FetchReceivedClanPvPResponse>(FetchReceivedClanPvPRequest{});
    ASSERT_EQ(received.records.size(), 1u);
    EXPECT_EQ(received.records[0].clanName.value_or(""), "Red");
    EXPECT_EQ(received.records[0].status, JoinClanReqStatus::PENDING);

    ApproveClanPvPRequest approve;
    approve.reqId = received.records[0].reqId;
    approve.accept = true;
    EXPECT_EQ(blueMember->Send<ApproveClanPvPResponse>(approve).status, S(ClanStt::FORBIDDEN_ACCESS));
    EXPECT_EQ(redLead->Send<ApproveClanPvPResponse>(approve).status, S(ClanStt::INVALID_PARAM)) << "the challenger cannot accept";
    const ApproveClanPvPResponse accepted = blueLead->Send<ApproveClanPvPResponse>(approve);
    ASSERT_EQ(accepted.status, 0);
    ASSERT_TRUE(accepted.match);
    EXPECT_EQ(blueLead->Send<ApproveClanPvPResponse>(approve).status, S(ClanStt::INVALID_PARAM)) << "answered once";

    // Both clans' reads carry the match, each with the other clan as the opponent.
    const ReadClanInfoResponse redInfo = redMember->Send<ReadClanInfoResponse>(ReadClanInfoRequest{});
    const ReadClanInfoResponse blueInfo = blueMember->Send<ReadClanInfoResponse>(ReadClanInfoRequest{});
    ASSERT_TRUE(redInfo.clanPvPMatch && blueInfo.clanPvPMatch);
    EXPECT_EQ(redInfo.clanPvPMatch->matchId, blueInfo.clanPvPMatch->matchId);
    EXPECT_EQ(redInfo.clanPvPMatch->opClanId, blue);
    EXPECT_EQ(blueInfo.clanPvPMatch->opClanId, red);
    EXPECT_EQ(redInfo.clanPvPMatch->opClanName.value_or(""), "Blue");
    EXPECT_EQ(redInfo.clanPvPMatch->endTime - redInfo.clanPvPMatch->beginTime, clans::kDuelMatchSeconds * 1000);
    const ReadClanPvPInfoResponse info = redMember->Send<ReadClanPvPInfoResponse>(ReadClanPvPInfoRequest{});
    EXPECT_EQ(info.remain, clans::kDuelTurns);
    EXPECT_EQ(blueLead->Send<SendClanPvPResponse>(self).status, S(ClanStt::CLAN_HAD_OTHER_PVP_MATCH)) << "one match at a time";

    // A rejected challenge stays in the sender's list as rejected until cancelled.
    SendClanPvPRequest later;
    later.opClanId = red;
    server.AdvanceClock(clans::kDuelMatchSeconds + 1);
    EXPECT_FALSE(redMember->Send<ReadClanInfoResponse>(ReadClanInfoRequest{}).clanPvPMatch) << "the match is over";
    ASSERT_EQ(blueLead->Send<SendClanPvPResponse>(later).status, 0);
    ApproveClanPvPRequest reject;
    reject.reqId = redLead->Send<FetchReceivedClanPvPResponse>(FetchReceivedClanPvPRequest{}).records.at(0).reqId;
    reject.accept = false;
    ASSERT_EQ(redLead->Send<ApproveClanPvPResponse>(reject).status, 0);
    const FetchSentClanPvPResponse rejected = blueLead->Send<FetchSentClanPvPResponse>(FetchSentClanPvPRequest{});
    ASSERT_EQ(rejected.records.size(), 1u);
    EXPECT_EQ(rejected.records[0].status, JoinClanReqStatus::REJECTED);
    CancelSentClanPvPRequest cancel;
    cancel.reqId = rejected.records[0].reqId;
    EXPECT_EQ(redLead->Send<CancelSentClanPvPResponse>(cancel).status, S(ClanStt::INVALID_PARAM)) << "not Red's challenge";
    EXPECT_EQ(blueLead->Send<CancelSentClanPvPResponse>(cancel).status, 0);
    EXPECT_TRUE(blueLead->Send<FetchSentClanPvPResponse>(FetchSentClanPvPRequest{}).records.empty());
}

class ClanDuelTest : public ClanActivitiesTest {
protected:
    std::string matchId;
    void SetUp() override {
        ClanActivitiesTest::SetUp();
        if (IsSkipped()) return;
        SendClanPvPRequest send;
        send.opClanId = blue;
        ASSERT_EQ(redLead->Send<SendClanPvPResponse>(send).status, 0);
        ApproveClanPvPRequest approve;
        approve.reqId = blueLead->Send<FetchReceivedClanPvPResponse>(FetchReceivedClanPvPRequest{}).records.at(0).reqId;
        approve.accept = true;
        matchId = blueLead->Send<ApproveClanPvPResponse>(approve).match->matchId.value_or("");
        ASSERT_FALSE(matchId.empty());
    }
    int32_t Report(ClanPeer& who, ClanPeer& against, bool win) {
        StoreClanPvPHistoryRequest store;
        ClanPvPHistory h;
        h.matchId = matchId;
        h.userId = who.id;
        h.opUserId = against.id;
        h.win = win;
        store.data = h;
        return who.Send<StoreClanPvPHistoryResponse>(store).status;
    }
    std::vector<ClanPvPHistory> History(ClanPeer& who) {
        ReadClanPvPHistoryRequest read;
        read.matchId = matchId;
        return who.Send<ReadClanPvPHistoryResponse>(read).records;
    }
};

TEST_P(ClanDuelTest, ReportsFromBothSidesSettleADuelOnceAndDisagreementPaysNobody) {
    const int64_t redBefore = ClanPoints(red), blueBefore = ClanPoints(blue);
    struct Case {
        const char* what;
        bool redSays, blueSays;
        int redPoints, bluePoints;  // what the clans earn, in wins
        bool redWinShown;          // Red's row in the history
    };
    const Case cases[] = {
        {"agreeing: Red won", true, false, 1, 0, true},
        {"agreeing: Blue won", false, true, 0, 1, false},
        {"both claim the win", true, true, 0, 0, false},
    };
    int redWins = 0, blueWins = 0;
    for (const Case& c : cases) {
        ASSERT_EQ(Report(*redMember, *blueMember, c.redSays), 0) << c.what;
        ASSERT_EQ(Report(*blueMember, *redMember, c.blueSays), 0) << c.what;
        redWins += c.redPoints;
        blueWins += c.bluePoints;
        EXPECT_EQ(ClanPoints(red) - redBefore, redWins * clans::kDuelWinPoints) << c.what;
        EXPECT_EQ(ClanPoints(blue) - blueBefore, blueWins * clans::kDuelWinPoints) << c.what;
        EXPECT_EQ(History(*redLead).front().win, c.redWinShown) << c.what;
    }
    EXPECT_EQ(Report(*redMember, *blueMember, true), S(ClanStt::REACHED_LIMIT)) << "three duels each";
    EXPECT_EQ(redMember->Send<ReadClanPvPInfoResponse>(ReadClanPvPInfoRequest{}).remain, 0);
    EXPECT_EQ(History(*redLead).size(), 3u);
    EXPECT_EQ(History(*blueLead).size(), 3u);
}

TEST_P(ClanDuelTest, ALoneReportStandsAfterTheWaitAndALateOtherSideNeverPaysTwice) {
    const int64_t redBefore = ClanPoints(red), blueBefore = ClanPoints(blue);
    // The opponent never finished loading: the one who waited reports the win alone.
    ASSERT_EQ(Report(*redLead, *blueLead, true), 0);
    EXPECT_EQ(ClanPoints(red), redBefore) << "the other side may still report";
    server.AdvanceClock(clans::kDuelReportWaitSeconds + 1);
    EXPECT_EQ(redLead->Send<ReadClanPvPInfoResponse>(ReadClanPvPInfoRequest{}).remain, clans::kDuelTurns - 1);
    EXPECT_EQ(ClanPoints(red) - redBefore, clans::kDuelWinPoints);
    // Blue's late report claims that duel too: the settlement stands.
    ASSERT_EQ(Report(*blueLead, *redLead, true), 0);
    server.AdvanceClock(clans::kDuelReportWaitSeconds + 1);
    (void)History(*blueLead);
    EXPECT_EQ(ClanPoints(red) - redBefore, clans::kDuelWinPoints);
    EXPECT_EQ(ClanPoints(blue), blueBefore);
    EXPECT_FALSE(History(*blueLead).front().win);

    // Reports that are not the caller's, of another match or against a player outside the other
    // clan are refused.
    StoreClanPvPHistoryRequest forged;
    ClanPvPHistory h;
    h.matchId = matchId;
    h.userId = blueMember->id;
    h.opUserId = redMember->id;
    h.win = true;
    forged.data = h;
    EXPECT_EQ(redLead->Send<StoreClanPvPHistoryResponse>(forged).status, S(ClanStt::FORBIDDEN_ACCESS));
    EXPECT_EQ(Report(*redMember, *redLead, true), S(ClanStt::INVALID_PARAM)) << "a player of the own clan";
    EXPECT_EQ(Report(*redMember, *loner, true), S(ClanStt::INVALID_PARAM));
    const std::string real = matchId;
    matchId = "CPVP999";
    EXPECT_EQ(Report(*redMember, *blueMember, true), S(ClanStt::TIME_INVALID));
    matchId = real;
    server.AdvanceClock(clans::kDuelMatchSeconds + clans::kDuelResultGraceSeconds);
    EXPECT_EQ(Report(*redMember, *blueMember, true), S(ClanStt::TIME_INVALID)) << "after the match";
}

// --- market and shop ---

TEST_P(ClanActivitiesTest, MarketRedrawsAndClanGoldPacksAreCountedADayAndTheShopNeverSpendsPastTheBalance) {
    EXPECT_EQ(loner->Send<GetClanMarketInfoResponse>(GetClanMarketInfoRequest{}).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    EXPECT_EQ(redMember->Send<GetClanMarketInfoResponse>(GetClanMarketInfoRequest{}).rerollRemain, clans::kMarketRerollsPerDay);
    for (int left = clans::kMarketRerollsPerDay - 1; left >= 0; --left) {
        const RerollClanMarketResponse r = redMember->Send<RerollClanMarketResponse>(RerollClanMarketRequest{});
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.rerollRemain, left);
    }
    EXPECT_EQ(redMember->Send<RerollClanMarketResponse>(RerollClanMarketRequest{}).status, S(ClanStt::REACHED_LIMIT));

    // Clan-gold packs go to the clan: one per draw of the day and per paid re-draw.
    const int64_t clanGold = QueryInt(server.store(), "SELECT clan_gold FROM clans WHERE id = " + std::to_string(red));
    BuyGoldClanMarketRequest odd;
    odd.amount = 7;
    EXPECT_EQ(redMember->Send<BuyGoldClanMarketResponse>(odd).status, S(ClanStt::INVALID_PARAM));
    int64_t credited = 0;
    for (int i = 0; i < clans::kMarketDrawsPerDay + clans::kMarketRerollsPerDay; ++i) {
        BuyGoldClanMarketRequest buy;
        buy.amount = clans::kMarketClanGoldPacks[static_cast<size_t>(i) % 3];
        const BuyGoldClanMarketResponse bought = redMember->Send<BuyGoldClanMarketResponse>(buy);
        ASSERT_EQ(bought.status, 0) << i;
        EXPECT_EQ(bought.successAmount, buy.amount);
        credited += buy.amount;
    }
    BuyGoldClanMarketRequest more;
    more.amount = 5;
    EXPECT_EQ(redMember->Send<BuyGoldClanMarketResponse>(more).status, S(ClanStt::REACHED_LIMIT));
    EXPECT_EQ(QueryInt(server.store(), "SELECT clan_gold FROM clans WHERE id = " + std::to_string(red)), clanGold + credited);
    server.AdvanceClock(86400);
    EXPECT_EQ(redMember->Send<GetClanMarketInfoResponse>(GetClanMarketInfoRequest{}).rerollRemain, clans::kMarketRerollsPerDay);

    // The shop spends the member's own clan gold: a price beyond it is refused and changes nothing.
    Exec(server.store(), "UPDATE clan_members SET gold = 300 WHERE player_id = '" + redMember->id + "'");
    const auto gold = [&] { return QueryInt(server.store(), "SELECT gold FROM clan_members WHERE player_id = '" + redMember->id + "'"); };
    struct Spend {
        int32_t price;
        int32_t status;
        int64_t left;
    };
    for (const Spend& s : {Spend{301, S(ClanStt::NOT_ENOUGH_GOLD), 300}, Spend{0, S(ClanStt::INVALID_PARAM), 300},
                           Spend{-50, S(ClanStt::INVALID_PARAM), 300}, Spend{100, 0, 200}, Spend{200, 0, 0},
                           Spend{1, S(ClanStt::NOT_ENOUGH_GOLD), 0}}) {
        ConsumeClanGoldRequest consume;
        consume.price = s.price;
        EXPECT_EQ(redMember->Send<ConsumeClanGoldResponse>(consume).status, s.status) << s.price;
        EXPECT_EQ(gold(), s.left) << s.price;
    }
    // Two purchases of the whole balance at once: one is paid.
    Exec(server.store(), "UPDATE clan_members SET gold = 100 WHERE player_id = '" + redMember->id + "'");
    ClanPeer second(server.url(), "TWIN000001");  // a second connection, speaking as redMember
    second.id = redMember->id;
    second.token = redMember->token;
    std::atomic<int> paid{0};
    std::thread a([&] {
        ConsumeClanGoldRequest c;
        c.price = 100;
        if (redMember->Send<ConsumeClanGoldResponse>(c).status == 0) ++paid;
    });
    ConsumeClanGoldRequest c;
    c.price = 100;
    if (second.Send<ConsumeClanGoldResponse>(c).status == 0) ++paid;
    a.join();
    EXPECT_EQ(paid.load(), 1);
    EXPECT_EQ(gold(), 0);
}

VOIDRUSH_ON_EACH_STORE(ClanActivitiesTest);
VOIDRUSH_ON_EACH_STORE(ClanDuelTest);

}  // namespace
