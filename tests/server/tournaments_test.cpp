// The daily tournament on the real in-process server, seeded from resources/server, spoken to by
// several players over their own connections: the schedule of this week and the next, entries,
// results checked against the server's tables, ranks with ties and the rank scores paid once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/TournamentMessages.h"
#include "server/backend/WireCodec.h"
#include "server/store/Store.h"
#include "server/tournaments/Tournaments.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using namespace VaskClientLib::Message::Impl::Tournament;
using servertest::ClanPeer;
namespace t = server::tournaments;

// Drives the tournament service through its messages and checks both the answers and the rows left
// in the store. The fixture starts a seeded server, and the tests move its clock by hand because
// the order matters: a player enters during play, time passes, the result is sent, and a claim
// pays once play is over. Peers also send values the server must not adopt, such as a fee or a
// score. Two plain tests stand apart, on decoding a claim's body and on loading schedules.
constexpr const char* kApi = "/api1/as/pack";
// The fixture's clock starts at 2026-01-15 10:00:00 UTC: the seeded round "10:00:00" is in play
// for 45 minutes, then pays for 10.
constexpr const char* kToday = "2026/01/15";
constexpr const char* kRound = "10:00:00";
constexpr int kLeague = 3;

class Tournaments : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer::Options Seeded() const {
        testsupport::VoidrushServer::Options options = ServerOptions();
        options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
        return options;
    }
    testsupport::VoidrushServer server{Seeded()};

    ClanPeer Peer(const std::string& id) { return ClanPeer(server.url(), id); }

    // Buys one entry in the 10:00 round. The gold is just what the client names: tests pass 1 and
    // 999999 and still expect a fee of 500. An accepted result uses up its entry, so a further run
    // needs another call.
    PlayTournamentResponse Enter(ClanPeer& peer, int gold = 1000) {
        PlayTournamentRequest play;
        play.date = kToday;
        play.start = kRound;
        play.gold = gold;
        play.league = kLeague;
        return peer.Send<PlayTournamentResponse>(play, kApi);
    }
    // Sends a result with its run time as minutes and seconds. An empty id means the peer's own;
    // another id makes the body name a player who is not the sender, which must end in a 403.
    UpdateTopTournamentResponse Submit(ClanPeer& peer, int wave, const std::string& time, const std::string& id = "") {
        UpdateTopTournamentRequest sent;
        sent.date = kToday;
        sent.start = kRound;
        sent.size = 10;
        sent.league = kLeague;
        sent.score = VaskClientLib::Data::TournamentUserScore{id.empty() ? peer.id : id, "pilot " + peer.id, wave, time};
        return peer.Send<UpdateTopTournamentResponse>(sent, kApi);
    }
    // Claims without date, start or league, so the answer tells of no prize although a finished
    // round is still paid. The claimed score must be ignored: 999999 leaves the tier's points on
    // the board.
    UpdateTopAllTournamentResponse Claim(ClanPeer& peer, int claimedScore = 0) {
        UpdateTopAllTournamentRequest sent;
        sent.score = VaskClientLib::Data::TournamentAllScore{peer.id, "pilot " + peer.id, claimedScore, "", "vn"};
        return peer.Send<UpdateTopAllTournamentResponse>(sent, kApi);
    }
    // Names an id that is not the caller's, so a correct rank in the answer has to come from who
    // is sending and not from the body.
    ReadTopAllTournamentResponse AllTime(ClanPeer& peer) {
        ReadTopAllTournamentRequest read;
        read.userId = "SOMEONEELS";
        read.size = 100;
        return peer.Send<ReadTopAllTournamentResponse>(read, kApi);
    }
};

// Walks dates over two schedules that follow each other: the first covers 15 to 21 January and
// pays Gold, the second starts on the 22nd and pays Crystal. 5 February is three weeks after the
// start, past both.
TEST_P(Tournaments, TheSeedRunsATournamentThisWeekAndAnotherNextWeek) {
    ClanPeer peer = Peer("PLAYERAAAA");
    struct Case {
        std::string date;
        int league;
        int32_t status;
        bool hasConfig;
        std::string bonusType;
    };
    // A valid date without a schedule is no error: status 0 and no config. Dashes for slashes, a
    // 30 February or a league above 5 answer kStatusBadRequest instead.
    const Case cases[] = {
        {kToday, kLeague, 0, true, "Gold"},
        {"2026/01/21", 1, 0, true, "Gold"},     // the last day of this week's
        {"2026/01/22", 5, 0, true, "Crystal"},  // next week's
        {"2026/02/05", kLeague, 0, false, ""},  // nothing scheduled yet
        {"2026-01-15", kLeague, t::kStatusBadRequest, false, ""},
        {"2026/02/30", kLeague, t::kStatusBadRequest, false, ""},
        {kToday, 6, t::kStatusBadRequest, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date + " league " + std::to_string(c.league));
        ReadTournamentConfigRequest read;
        read.date = c.date;
        read.league = c.league;
        read.version = 1;
        const auto answer = peer.Send<ReadTournamentConfigResponse>(read, kApi);
        EXPECT_EQ(answer.status, c.status);
        ASSERT_EQ(answer.config.has_value(), c.hasConfig);
        if (!c.hasConfig) continue;
        EXPECT_EQ(answer.config->date, c.date);
        EXPECT_EQ(answer.config->bonusType, c.bonusType);
        EXPECT_GE(answer.config->numTour, 1);
        ASSERT_TRUE(answer.rankRewards);
        EXPECT_EQ(answer.rankRewards->size(), 10u);
    }
}

// Two pairs tie on waves, and the equal run time of 04:00 cannot separate them either. The earlier
// sender, here also the smaller id, is expected first: B 70, C 70, A 50, E 50, D 30.
TEST_P(Tournaments, TiedWavesRankByTheirPlaceInTheListAndEachRoundPaysItsRankScoreOnce) {
    // Waves of five players; the seeded tiers pay 100, 80, 60, 50, 40 rank points to ranks 1-5.
    const std::vector<std::pair<std::string, int>> waves{
        {"PLAYERAAAA", 50}, {"PLAYERBBBB", 70}, {"PLAYERCCCC", 70}, {"PLAYERDDDD", 30}, {"PLAYEREEEE", 50}};
    std::map<std::string, ClanPeer> peers;
    for (const auto& [id, wave] : waves) {
        ClanPeer& peer = peers.try_emplace(id, server.url(), id).first->second;
        ASSERT_EQ(peer.id, id);
        ASSERT_EQ(Enter(peer, 999999).status, 0);
    }
    // Moves to 10:04, because a 04:00 run sent sooner could be longer than its entry is old, which
    // the server refuses.
    server.AdvanceClock(4 * 60);
    for (const auto& [id, wave] : waves) ASSERT_EQ(Submit(peers.at(id), wave, "04:00").status, 0);
    ReadTournamentDetailRequest read;
    read.date = kToday;
    read.start = kRound;
    read.size = 10;
    read.league = kLeague;
    const auto detail = peers.at("PLAYERAAAA").Send<ReadTournamentDetailResponse>(read, kApi);
    ASSERT_TRUE(detail.detail);
    EXPECT_EQ(detail.detail->players, 5);
    EXPECT_EQ(detail.detail->rewards, 5 * 500) << "the schedule's fee, not the one a client names";
    std::vector<std::string> order;
    for (const auto& r : detail.detail->records) order.push_back(r.id);
    EXPECT_EQ(order, (std::vector<std::string>{"PLAYERBBBB", "PLAYERCCCC", "PLAYERAAAA", "PLAYEREEEE", "PLAYERDDDD"}));

    // A claim during play pays nothing yet; the round pays once play is over.
    ASSERT_EQ(Claim(peers.at("PLAYERBBBB"), 999999).status, 0);
    // Still 10:04: the claim is answered with status 0 but must leave no row, or the real payment
    // could later count as already made.
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM tournament_claims"), 0);
    server.AdvanceClock(45 * 60);
    for (auto& [id, peer] : peers) {
        ASSERT_EQ(Claim(peer, 999999).status, 0);
        ASSERT_EQ(Claim(peer, 999999).status, 0) << "a second claim adds nothing";
    }
    // Ten claims were sent since play ended at 10:45. Had the second of a pair paid too, the
    // scores below would be doubled.
    const auto board = AllTime(peers.at("PLAYERAAAA"));
    ASSERT_TRUE(board.records);
    std::map<std::string, int> scores;
    for (const auto& r : *board.records) scores[r.id] = r.score;
    // Each player is paid the tier of its place in the list above, as its device counts it: the
    // second of two tied on wave 70 is rank 2 (80), not a shared rank 1.
    EXPECT_EQ(scores, (std::map<std::string, int>{
                          {"PLAYERAAAA", 60}, {"PLAYERBBBB", 100}, {"PLAYERCCCC", 80}, {"PLAYERDDDD", 40}, {"PLAYEREEEE", 50}}));
    EXPECT_EQ(board.rank, "3") << "the caller's own rank, whatever id the body names";
    EXPECT_EQ(AllTime(peers.at("PLAYERCCCC")).rank, "2");
    EXPECT_EQ(AllTime(peers.at("PLAYERDDDD")).rank, "5");
}

// A claim naming its round hears the prize the server pays for the caller's place: its share of
// the fees the entries paid, the tier's chests, paid by this claim or before; a claim naming no
// round (as an older device sends it) hears nothing of a prize, and one during play nothing yet.
TEST_P(Tournaments, AClaimNamingItsRoundHearsThePrizeTheServerRecorded) {
    const std::vector<std::pair<std::string, int>> waves{{"PLAYERAAAA", 50}, {"PLAYERBBBB", 70}, {"PLAYERCCCC", 60},
                                                         {"PLAYERDDDD", 30}, {"PLAYEREEEE", 20}};
    std::map<std::string, ClanPeer> peers;
    for (const auto& [id, wave] : waves) {
        ClanPeer& peer = peers.try_emplace(id, server.url(), id).first->second;
        const auto entered = Enter(peer, 1);
        ASSERT_EQ(entered.status, 0);
        EXPECT_EQ(entered.fee, 500) << "the schedule's fee is recorded, not the client's";
    }
    server.AdvanceClock(4 * 60);
    for (const auto& [id, wave] : waves) ASSERT_EQ(Submit(peers.at(id), wave, "04:00").status, 0);
    // Differs from Claim by naming the round, which is what makes the answer report the prize.
    const auto claimRound = [&](ClanPeer& peer) {
        UpdateTopAllTournamentRequest sent;
        sent.score = VaskClientLib::Data::TournamentAllScore{peer.id, "pilot", 0, "", "vn"};
        sent.date = kToday;
        sent.start = kRound;
        sent.league = kLeague;
        return peer.Send<UpdateTopAllTournamentResponse>(sent, kApi);
    };
    EXPECT_EQ(claimRound(peers.at("PLAYERBBBB")).prizeState, kPrizeNone) << "during play";
    server.AdvanceClock(45 * 60);
    // This claim pays D's place without saying so; the last check of the test relies on it having
    // run first.
    EXPECT_EQ(Claim(peers.at("PLAYERDDDD")).prizeState, kPrizeNone) << "no round named";
    struct Case {
        const char* player;
        int rank, prize, chestType, chests;
    };
    // The pool is 5 x 500; the seeded tiers pay 30, 20 and 12 % with 2 epic, 1 epic, 2 normal chests.
    const Case cases[] = {{"PLAYERBBBB", 1, 700, 1, 2}, {"PLAYERCCCC", 2, 500, 1, 1}, {"PLAYERAAAA", 3, 300, 0, 2}};
    // Of the 2500 pool, 30 % is 750 but the expected prize is 700, while 20 % and 12 % give
    // exactly 500 and 300. The chest type is 1 for epic and 0 for normal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.player);
        // The same claim goes out twice and just the state changes. Rank, prize and chests are
        // repeated in full, so a device that lost the first answer can still learn what it won.
        for (const int32_t state : {kPrizePaidNow, kPrizePaidBefore}) {
            const auto answer = claimRound(peers.at(c.player));
            EXPECT_EQ(answer.status, 0);
            EXPECT_EQ(answer.prizeState, state);
            EXPECT_EQ(answer.rank, c.rank);
            EXPECT_EQ(answer.prize, c.prize);
            EXPECT_EQ(answer.bonusType, "Gold");
            EXPECT_EQ(answer.chestType, c.chestType);
            EXPECT_EQ(answer.chests, c.chests);
        }
    }
    // The round D's first claim (naming none) already paid: naming it now hears "before".
    EXPECT_EQ(claimRound(peers.at("PLAYERDDDD")).prizeState, kPrizePaidBefore);
}

// A claim as an older device sends it: its type and score only.
struct OlderClaim {
    int32_t type = static_cast<int32_t>(VaskClientLib::Message::VaskRequestType::UPDATE_TOP_ALL_TOURNAMENT);
    VaskClientLib::Message::Nullable<VaskClientLib::Data::TournamentAllScore> score =
        VaskClientLib::Data::TournamentAllScore{"t1", "Ann", 0, "", "vn"};
    // Packs the two members as a map keyed by their names, so the round's fields are absent keys
    // and not empty values.
    MSGPACK_DEFINE_MAP(type, score);
};

// A claim without the round's fields (no date, start or league) still reads, and asks for no
// prize.
TEST(TournamentClaimBody, AClaimWithoutTheRoundsFieldsStillReads) {
    msgpack::sbuffer bytes;
    msgpack::pack(bytes, OlderClaim{});
    const auto body = server::backend::ParseBody(std::string_view(bytes.data(), bytes.size()));
    ASSERT_TRUE(body) << body.error;
    // The keys missing from the body leave this request's date empty and its league 0, which
    // together stand for no round named.
    UpdateTopAllTournamentRequest read;
    std::string error;
    ASSERT_TRUE(server::backend::Read(body.root(), read, error)) << error;
    ASSERT_TRUE(read.score);
    EXPECT_EQ(read.score->nickname, "Ann");
    EXPECT_TRUE(read.date.empty());
    EXPECT_EQ(read.league, 0);
}

// One player with three entries: 40 waves at 10:02, 35 at 10:07 and 45 at 10:09:30. The list keeps
// the best run, while the pool grows with the entries and not the players: 3 x 500 = 1500.
TEST_P(Tournaments, AResultSentTwiceCountsOnce) {
    ClanPeer peer = Peer("PLAYERAAAA");
    ASSERT_EQ(Enter(peer).status, 0);
    server.AdvanceClock(2 * 60);
    const auto first = Submit(peer, 40, "02:00");
    // The same wave and time again. It has to be recognised as already counted, because the single
    // entry is used by now and a new result would answer kStatusNotEntered.
    const auto again = Submit(peer, 40, "02:00");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(again.status, 0) << "a resent result is answered, so the device can let it go";
    ASSERT_TRUE(again.detail);
    ASSERT_EQ(again.detail->records.size(), 1u);
    EXPECT_EQ(again.detail->records[0].wave, 40);
    EXPECT_EQ(again.detail->players, 1);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM tournament_entries WHERE used = 1"), 1);
    EXPECT_EQ(Submit(peer, 41, "02:10").status, t::kStatusNotEntered) << "another result needs another entry";

    // A second run of the round: only the better result stays.
    ASSERT_EQ(Enter(peer).status, 0);
    server.AdvanceClock(5 * 60);
    ASSERT_EQ(Submit(peer, 35, "05:00").status, 0);
    ASSERT_EQ(Enter(peer).status, 0);
    server.AdvanceClock(150);
    const auto better = Submit(peer, 45, "02:30");
    ASSERT_TRUE(better.detail);
    ASSERT_EQ(better.detail->records.size(), 1u);
    EXPECT_EQ(better.detail->records[0].wave, 45);
    EXPECT_EQ(better.detail->rewards, 1500);
}

// Refusals by content come first, then the round's time limits, with the clock at 10:00, 10:27,
// 10:45:01 and 10:55:01. The peer's one entry must survive the refusals, as the full run at 10:27
// uses it.
TEST_P(Tournaments, ClaimsBeyondTheTablesOrOutsideTheRoundAreRefused) {
    ClanPeer peer = Peer("PLAYERAAAA");
    ClanPeer other = Peer("PLAYERBBBB");
    ASSERT_EQ(Enter(peer).status, 0);
    struct Case {
        const char* what;
        int wave;
        std::string time;
        std::string id;
        int32_t status;
        int httpStatus;
    };
    // Bad values are answered within the protocol, by HTTP 200 and a status, while a result under
    // another player's id is refused by HTTP itself with 403.
    const Case cases[] = {
        {"a wave beyond the run", t::kMaxWave + 1, "10:00", "", t::kStatusBadRequest, 200},
        {"a negative wave", -1, "10:00", "", t::kStatusBadRequest, 200},
        {"a malformed run time", 20, "1:2", "", t::kStatusBadRequest, 200},
        {"seconds past 59", 20, "01:75", "", t::kStatusBadRequest, 200},
        {"another player's name", 20, "01:00", "PLAYERBBBB", -1, 403},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Submit(peer, c.wave, c.time, c.id).status, c.status);
        EXPECT_EQ(peer.httpStatus, c.httpStatus);
    }
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM tournament_results"), 0);
    EXPECT_EQ(Submit(other, 20, "01:00").status, t::kStatusNotEntered) << "no entry of its own";
    // 10:27 leaves a minute more than the 26:00 run needs. 1560 seconds for 500 waves is 3.12
    // seconds each, a pace the server accepts.
    server.AdvanceClock(27 * 60);
    EXPECT_EQ(Submit(peer, t::kMaxWave, "26:00").status, 0) << "the whole run is a valid result";

    server.AdvanceClock(18 * 60 + 1);
    EXPECT_EQ(Enter(other).status, t::kStatusNoRound) << "play is over";
    // 10:55:01, a second past the paying time. The peer's entry was spent at 10:27, so
    // kStatusNoRound also shows that the round is judged before the entry.
    server.AdvanceClock(10 * 60);
    EXPECT_EQ(Submit(peer, 1, "00:10").status, t::kStatusNoRound) << "the round is over";
    PlayTournamentRequest unknown;
    unknown.date = kToday;
    unknown.start = "10:30:00";
    unknown.league = kLeague;
    EXPECT_EQ(peer.Send<PlayTournamentResponse>(unknown, kApi).status, t::kStatusNoRound) << "no round starts then";
}

// Covers two separate limits: a run may not last longer than its entry has existed, and its waves
// may not pass too quickly. The refused runs share one entry with the accepted run after them, so
// the order of the cases matters.
TEST_P(Tournaments, ARunLongerThanItsEntryOrFasterThanTheWavesAllowIsRefusedAndLeavesTheEntryForTheRealRun) {
    ClanPeer cheat = Peer("PLAYERAAAA");
    ClanPeer rival = Peer("PLAYERBBBB");
    ASSERT_EQ(Enter(cheat).status, 0);
    ASSERT_EQ(Enter(rival).status, 0);
    server.AdvanceClock(1);
    struct Case {
        const char* what;
        int wave;
        std::string time;
        int advance;  // seconds the clock moves before the result is sent
        int32_t status;
    };
    // 500 waves in 44:00 is 5.28 seconds each and 20 in 02:00 is 6, so those two fail by the
    // entry's age. At 10:10:01 a 05:00 run fits, yet 300 waves at 1 second each are refused, while
    // 100 at 3 seconds each pass.
    const Case cases[] = {
        {"wave 500 in 44 minutes, a second after entering", t::kMaxWave, "44:00", 0, t::kStatusImplausibleRun},
        {"a run time a minute past the entry", 20, "02:00", 0, t::kStatusImplausibleRun},
        {"300 waves in five minutes, ten minutes after entering", 300, "05:00", 10 * 60, t::kStatusImplausibleRun},
        {"100 waves in five minutes", 100, "05:00", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.AdvanceClock(c.advance);
        const auto answer = Submit(cheat, c.wave, c.time);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.detail.has_value(), c.status == 0);
    }
    ASSERT_EQ(Submit(rival, 60, "09:00").status, 0);
    ReadTournamentDetailRequest read;
    read.date = kToday;
    read.start = kRound;
    read.size = 10;
    read.league = kLeague;
    const auto detail = rival.Send<ReadTournamentDetailResponse>(read, kApi);
    ASSERT_TRUE(detail.detail);
    std::vector<std::pair<std::string, int>> listed;
    for (const auto& r : detail.detail->records) listed.emplace_back(r.id, r.wave);
    EXPECT_EQ(listed, (std::vector<std::pair<std::string, int>>{{"PLAYERAAAA", 100}, {"PLAYERBBBB", 60}}))
        << "only the honest runs are listed; the refused ones did not use up the entry";
}

TEST(TournamentSeeds, ASeedThatBreaksTheRulesLoadsNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tour_seed_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // A round takes 60 + 15 + 105 = 180 minutes, so these two start at 01:00 and 04:00. The
    // midnight case uses the same length from 20:00: its second round starts at 23:00 and would
    // pay until 00:15.
    const std::string good =
        R"({"startsInDays":0,"days":7,"req":5,"bonusType":"Crystal","numTour":2,"startTime":"01:00:00","playDur":60,)"
        R"("rewardDur":15,"waitDur":105,"rankRewards":[[{"rewardType":5,"amount":25}]]})";
    struct Case {
        const char* what;
        std::string schedule;
        bool loads;
    };
    const Case cases[] = {
        {"a sound schedule", good, true},
        {"rounds past midnight", R"({"startsInDays":0,"days":7,"req":5,"bonusType":"Gold","numTour":10,"startTime":"20:00:00","playDur":60,"rewardDur":15,"waitDur":105,"rankRewards":[[]]})", false},
        {"an unknown currency", R"({"startsInDays":0,"days":7,"req":5,"bonusType":"Gems","numTour":1,"startTime":"01:00:00","playDur":60,"rewardDur":15,"waitDur":0,"rankRewards":[[]]})", false},
        {"a reward kind beyond the table", R"({"startsInDays":0,"days":7,"req":5,"bonusType":"Gold","numTour":1,"startTime":"01:00:00","playDur":60,"rewardDur":15,"waitDur":0,"rankRewards":[[{"rewardType":9,"amount":1}]]})", false},
        {"a start that is no time of day", R"({"startsInDays":0,"days":7,"req":5,"bonusType":"Gold","numTour":1,"startTime":"25:00:00","playDur":60,"rewardDur":15,"waitDur":0,"rankRewards":[[]]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::VoidrushServer server;
        const std::string file = (dir / "tournaments.json").string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is read. The sound schedule stands first, so a faulty one is met after it.
        std::ofstream(file) << R"({"schedules":[)" << good << "," << c.schedule << "]}";
        std::string error;
        EXPECT_EQ(t::SeedTournaments(server.store(), file, testsupport::VoidrushServer::StartUnixSeconds(), error), c.loads);
        EXPECT_EQ(error.empty(), c.loads) << error;
        // Loading is all or nothing: 0 shows that the sound schedule was not kept either. 2 comes
        // from the first case, which loads the same schedule twice, so equal days are accepted.
        EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM tournament_schedules"), c.loads ? 2 : 0);
    }
    std::filesystem::remove_all(dir);
}

// Supplies the stores as parameters; googletest runs no TEST_P body without such an instantiation.
VOIDRUSH_ON_EACH_STORE(Tournaments);

}  // namespace
