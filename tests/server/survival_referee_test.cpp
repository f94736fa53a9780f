// The survival referee on the real server over a scripted clock: rooms fill and start at their
// begin time, a player whose reports stop or who misses a wave deadline is out, a death counts
// once, and the last player alive is the leader of a finished room.
#include <gtest/gtest.h>

#include <vector>

#include "StoreCase.h"
#include "ClanPeer.h"
#include "backend/messages/SurvivalMessages.h"
#include "server/rooms/SurvivalReferee.h"
#include "support/VoidrushServer.h"

namespace {

using namespace Clan;
using servertest::ClanPeer;
using namespace server::rooms;

class SurvivalReferee : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer server{ServerOptions()};
    static PvPSurvivalRoom Join(ClanPeer& who, int range = 7) {
        JoinPvPSurvivalRequest request;
        request.id = "surv-" + who.id;
        request.name = who.id;
        request.rangeId = range;
        request.dataLevel = "{}";
        const auto answer = who.Send<JoinPvPSurvivalResponse>(request);
        EXPECT_EQ(answer.status, 0);
        EXPECT_EQ(answer.estBeginTime, answer.room ? answer.room->beginTime : -1);
        return answer.room.value_or(PvPSurvivalRoom{});
    }
    static PushDataPvPSurvivalResponse Push(ClanPeer& who, const std::string& room, int wave, bool dead = false) {
        PushDataPvPSurvivalRequest request;
        request.data = PvPSurvivalUser{"surv-" + who.id, who.id, wave, dead};
        request.roomId = room;
        return who.Send<PushDataPvPSurvivalResponse>(request);
    }
    // Moves the clock in report-sized steps, each of `reporting` reporting its wave.
    void Play(int64_t seconds, std::vector<ClanPeer*> reporting, const std::string& room, int wave) {
        for (int64_t t = 0; t < seconds; t += 5) {
            server.AdvanceClock(5);
            for (ClanPeer* p : reporting) Push(*p, room, wave);
        }
    }
    static const PvPSurvivalUser* Find(const PvPSurvivalRoom& room, const ClanPeer& who) {
        for (const auto& u : *room.users)
            if (u.id == "surv-" + who.id) return &u;
        return nullptr;
    }
};

TEST_P(SurvivalReferee, ASilentPlayerIsOutADeathCountsOnceAndTheLastAliveLeads) {
    ClanPeer a(server.url(), "SURVAAAAAA"), b(server.url(), "SURVBBBBBB"), c(server.url(), "SURVCCCCCC");
    const PvPSurvivalRoom first = Join(a);
    EXPECT_EQ(first.roomStatus, RoomStatus::WAITING);
    EXPECT_EQ(first.beginTime, (server.clockUnixSeconds()) * 1000 + kSurvivalWaitMs);
    ASSERT_EQ(Join(b).roomId, first.roomId);
    ASSERT_EQ(Join(c).roomId, first.roomId);

    Play(25, {&a, &b, &c}, first.roomId, 1);
    EXPECT_EQ(Push(a, first.roomId, 1).room->roomStatus, RoomStatus::WAITING);
    Play(10, {&a, &b, &c}, first.roomId, 2);
    auto now = Push(a, first.roomId, 2);
    ASSERT_EQ(now.room->roomStatus, RoomStatus::PLAYING);
    EXPECT_EQ(now.room->alive, 3);

    // c stops reporting: out once its silence passes the time-out.
    Play(15, {&a, &b}, first.roomId, 3);
    now = Push(a, first.roomId, 3);
    EXPECT_EQ(now.room->alive, 2);
    ASSERT_NE(Find(*now.room, c), nullptr);
    EXPECT_TRUE(Find(*now.room, c)->dead);
    // Its late report changes nothing.
    EXPECT_TRUE(Find(*Push(c, first.roomId, 9).room, c)->dead);

    // b dies; the report is sent twice, as a retried report would be.
    Push(b, first.roomId, 3, true);
    const auto end = Push(b, first.roomId, 3, true);
    ASSERT_EQ(end.status, 0);
    EXPECT_EQ(end.room->roomStatus, RoomStatus::FINISHED);
    EXPECT_EQ(end.room->alive, 1);
    EXPECT_EQ((*end.room->users)[0].id, "surv-" + a.id) << "the last alive leads";
    EXPECT_FALSE((*end.room->users)[0].dead);
    // A finished room stays as it ended.
    EXPECT_EQ(Push(a, first.roomId, 20).room->alive, 1);
}

TEST_P(SurvivalReferee, APlayerBehindTheWaveDeadlineIsOutAndALonePlayerKeepsWaiting) {
    ClanPeer a(server.url(), "SURVDEADL1"), b(server.url(), "SURVDEADL2");
    const std::string room = Join(a, 3).roomId;
    ASSERT_EQ(Join(b, 3).roomId, room);
    Play(30, {&a, &b}, room, 2);
    ASSERT_EQ(Push(a, room, 2).room->roomStatus, RoomStatus::PLAYING);
    // Until the first deadline (60 s after the begin) wave 2 is enough.
    Play(55, {&a, &b}, room, 2);
    auto state = Push(a, room, 5);
    EXPECT_EQ(state.room->alive, 2);
    EXPECT_EQ(state.room->restrictWave, kSurvivalFirstRestrictWave);
    Push(b, room, 2);
    server.AdvanceClock(6);
    state = Push(a, room, 5);
    EXPECT_EQ(state.room->roomStatus, RoomStatus::FINISHED);
    EXPECT_TRUE(Find(*state.room, b)->dead) << "wave 2 missed the wave-3 deadline";
    EXPECT_EQ((*state.room->users)[0].id, "surv-" + a.id);

    // Alone in its range, a player's room does not start at the begin time.
    ClanPeer lone(server.url(), "SURVLONE01");
    const std::string own = Join(lone, 99).roomId;
    EXPECT_NE(own, room);
    Play(40, {&lone}, own, 1);
    EXPECT_EQ(Push(lone, own, 1).room->roomStatus, RoomStatus::WAITING);
}

TEST_P(SurvivalReferee, ReportsAreOnlyForTheCallersOwnPlace) {
    ClanPeer a(server.url(), "SURVOWNER1"), stranger(server.url(), "SURVOTHER1");
    const std::string room = Join(a).roomId;
    EXPECT_EQ(Push(stranger, room, 5).status, 404) << "not in that room";
    EXPECT_EQ(Push(a, "no-such-room", 5).status, 404);
    PushDataPvPSurvivalRequest empty;
    empty.roomId = room;
    EXPECT_EQ(a.Send<PushDataPvPSurvivalResponse>(empty).status, 400);
    // Leaving a waiting room frees the place.
    LeavePvPSurvivalRequest leave;
    leave.id = "surv-" + a.id;
    leave.roomId = room;
    EXPECT_EQ(a.Send<LeavePvPSurvivalResponse>(leave).status, 0);
    EXPECT_EQ(Push(a, room, 1).status, 404);
}

VOIDRUSH_ON_EACH_STORE(SurvivalReferee);

}  // namespace
