// The arena board on the real server: each player's latest run under its own id, ranked by wins,
// then hearts left, then the earliest; runs beyond the arena's bounds are refused.
#include <gtest/gtest.h>

#include "GeneralApiServer.h"
#include "backend/messages/PvPMessages.h"
#include "server/pvp/PvPArena.h"

namespace {

using namespace VaskClientLib::Message::Impl::PvPBalance;
using VaskClientLib::Data::PvPArenaRecord;
using servertest::ClanPeer;

class PvPArenaServer : public servertest::GeneralApiServerOnEachStore {
protected:
    static int32_t Push(ClanPeer& who, int win, int hearts) {
        PushPvPArenaRequest request;
        PvPArenaRecord r;
        r.id = "pvp-" + who.id;
        r.nickname = who.id;
        r.win = win;
        r.lose = hearts;
        r.countryCode = "vn";
        request.record = r;
        return who.Send<PushPvPArenaResponse>(request).status;
    }
};

TEST_P(PvPArenaServer, TheBoardRanksRunsByWinsThenHeartsAndKeepsEachPlayersLatest) {
    ClanPeer a = Peer("ARENAAAAAA"), b = Peer("ARENABBBBB"), c = Peer("ARENACCCCC");
    ASSERT_EQ(Push(a, 5, 1), 0);
    ASSERT_EQ(Push(b, 5, 3), 0);
    server.AdvanceClock(5);
    ASSERT_EQ(Push(c, 5, 3), 0);  // the same run as b, later
    ASSERT_EQ(Push(a, 12, 2), 0);  // a's newer run replaces its first

    ReadTopPvPArenaRequest top;
    top.userId = c.id;
    top.size = 40;
    const auto board = c.Send<ReadTopPvPArenaResponse>(top);
    ASSERT_EQ(board.status, 0);
    ASSERT_EQ(board.records->size(), 3u);
    EXPECT_EQ((*board.records)[0].id, "pvp-" + a.id);
    EXPECT_EQ((*board.records)[0].win, 12);
    EXPECT_EQ((*board.records)[1].id, "pvp-" + b.id);
    EXPECT_EQ((*board.records)[2].id, "pvp-" + c.id);
    EXPECT_EQ(board.rank, "3");

    for (const auto& [win, hearts] : {std::pair{13, 1}, {-1, 1}, {3, 4}, {3, -1}}) EXPECT_EQ(Push(b, win, hearts), 400) << win << "/" << hearts;

    PvPArenaMatchingRequest match;
    match.win = 5;
    match.lose = 2;
    EXPECT_EQ(a.Send<PvPArenaMatchingResponse>(match).idx, 52);
}

VOIDRUSH_ON_EACH_STORE(PvPArenaServer);

}  // namespace
