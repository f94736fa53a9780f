// The match history on the real server: both players of a match keep their own rows, each under
// the player its token names, once per match, bounded and newest first.
#include <gtest/gtest.h>

#include "GeneralApiServer.h"
#include "backend/messages/PvPMessages.h"
#include "server/pvp/PvPHistory.h"

namespace {

using namespace VaskClientLib::Message::Impl;
using VaskClientLib::Data::PvPUserHistory;
using servertest::ClanPeer;

// Builds a valid one-against-one row with Row, posts it as a given peer through Store, and reads a
// player's rows back with History, often through the other peer. The tests share no rows by name:
// each registers its own players. A refusal shows either as a status in the answer, which Store
// returns, or as the peer's httpStatus, which Store does not pass on.
class PvPHistoryServer : public servertest::GeneralApiServerOnEachStore {
protected:
    static PvPUserHistory Row(const ClanPeer& me, const ClanPeer& other, const std::string& match, bool win) {
        PvPUserHistory r;
        r.id = me.id;
        r.name = me.id;
        r.pvpId = match;
        r.win = win;
        r.bet = 100;
        r.pvpType = PVPType::PvP1vs1;
        r.opIds = {other.id};
        r.opNames = {other.id};
        r.opCp = {500};
        return r;
    }
    static int32_t Store(ClanPeer& who, const PvPUserHistory& row) {
        StorePvPUserHistoryRequest request;
        request.record = row;
        return who.Send<StorePvPUserHistoryResponse>(request).status;
    }
    // An answer without records becomes an empty list, so the status check is what keeps a failed
    // read from passing as an empty history. The limit of 50 must not fall below kHistoryKept, or
    // the size check in the trimming test cannot hold.
    static std::vector<PvPUserHistory> History(ClanPeer& reader, const std::string& of) {
        ReadPvPUserHistoryRequest request;
        request.id = of;
        request.limit = 50;
        const auto answer = reader.Send<ReadPvPUserHistoryResponse>(request);
        EXPECT_EQ(answer.status, 0);
        return answer.records.value_or(std::vector<PvPUserHistory>{});
    }
};

TEST_P(PvPHistoryServer, BothPlayersOfAMatchKeepTheirOwnRowOnce) {
    ClanPeer alice = Peer("HISTALICE1"), bob = Peer("HISTBOB001");
    ASSERT_EQ(Store(alice, Row(alice, bob, "4242", true)), 0);
    ASSERT_EQ(Store(bob, Row(bob, alice, "4242", false)), 0);
    // A second record of the same match changes nothing.
    ASSERT_EQ(Store(alice, Row(alice, bob, "4242", false)), 0);

    // Each player reads the other's history: reading is open to other players, while storing is
    // tied to the sender.
    const auto a = History(bob, alice.id), b = History(alice, bob.id);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].pvpId, b[0].pvpId);
    // The repeated record said false, so true here shows that the first row stayed.
    EXPECT_TRUE(a[0].win);
    EXPECT_FALSE(b[0].win);
    EXPECT_EQ(a[0].opIds, std::vector<std::string>{bob.id});
    EXPECT_GT(a[0].timestamp, 0) << "the server dates the row";
}

TEST_P(PvPHistoryServer, RowsForOthersAndOversizedRowsAreRefused) {
    ClanPeer alice = Peer("HISTALICE2"), mallory = Peer("HISTMALLO1");
    // A row in another player's name.
    StorePvPUserHistoryRequest forged;
    // The row carries alice's id but goes out under mallory's token. It is sent directly because
    // the refusal is read from httpStatus.
    forged.record = Row(alice, mallory, "77", false);
    mallory.Send<StorePvPUserHistoryResponse>(forged);
    EXPECT_EQ(mallory.httpStatus, 403);

    struct Case {
        const char* what;
        std::function<void(PvPUserHistory&)> spoil;
    };
    // The first case sets ids and names together so that those two lists still agree in length;
    // the long name is one byte over the limit.
    const Case cases[] = {
        {"four opponents", [](PvPUserHistory& r) { r.opIds = r.opNames = {"a", "b", "c", "d"}; }},
        {"names and ids disagree", [](PvPUserHistory& r) { r.opNames.clear(); }},
        {"a long name", [](PvPUserHistory& r) { r.name = std::string(server::pvp::kMaxTextBytes + 1, 'n'); }},
        {"no match key", [](PvPUserHistory& r) { r.pvpId.clear(); }},
    };
    for (const auto& c : cases) {
        // A fresh row for each case keeps one case's damage out of the next.
        PvPUserHistory row = Row(mallory, alice, "78", true);
        c.spoil(row);
        EXPECT_EQ(Store(mallory, row), 400) << c.what;
    }
    // Alice's list would show the forged row, mallory's the malformed ones.
    EXPECT_TRUE(History(alice, alice.id).empty());
    EXPECT_TRUE(History(alice, mallory.id).empty());
}

TEST_P(PvPHistoryServer, KeepsTheNewestFiftyNewestFirst) {
    ClanPeer alice = Peer("HISTALICE3"), bob = Peer("HISTBOB003");
    // Two matches more than are kept push out keys 1 and 2, which leaves "3" as the oldest. The
    // clock is not advanced between stores, so rows may share a timestamp and must still come back
    // in order.
    for (int match = 1; match <= server::pvp::kHistoryKept + 2; ++match)
        ASSERT_EQ(Store(alice, Row(alice, bob, std::to_string(match), match % 2 == 0)), 0);
    const auto rows = History(bob, alice.id);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(server::pvp::kHistoryKept));
    EXPECT_EQ(rows.front().pvpId, std::to_string(server::pvp::kHistoryKept + 2));
    EXPECT_EQ(rows.back().pvpId, "3");
}

VOIDRUSH_ON_EACH_STORE(PvPHistoryServer);

}  // namespace
