// The limited-time event on the device against the real server: the event read sets the phase,
// the player's entry goes on the server's top list, rank rewards are read and claimed once, and
// the phase follows the server's times and the countdown.
#include <gtest/gtest.h>

#include "CompetitionsTest.h"
#include "competitions/TimeEvent.h"
#include "backend/EventRequests.h"
#include "framework/time/TimeFromToGoogle.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"
#include "services/FBManager.h"
#include "services/FirebaseManager.h"
#include "support/StoreQuery.h"

namespace {

using competitionstest::CompetitionsTest;

class EventTest : public CompetitionsTest {
protected:
    bool ReadEvent() {
        std::optional<bool> read;
        PeyroRequestBehaviour::mGetInforEvent->RequestEventInfoRequest([&](bool ok) { read = ok; });
        Settle();
        return read.value_or(false);
    }
};

TEST_F(EventTest, TheRunningEventIsReadAndThePlayersEntryReachesTheTopList) {
    PeyroRequestBehaviour::GetDataEvent();
    Settle();
    ASSERT_NE(GAMESTATE::eventInfo.id, 0);
    EXPECT_EQ(TimeEvent::status, 2);
    const int64_t leftSeconds = GAMESTATE::eventInfo.endTime / 1000 - server.clockUnixSeconds();
    EXPECT_NEAR(TimeEvent::seconds, leftSeconds, 60);
    EXPECT_EQ(GAMESTATE::rank, 0) << "no entry yet";

    PeyroRequestBehaviour::mPushEvent->Requestt(3456, 12);
    Settle();
    PeyroRequestBehaviour::mGetTopEvent->Request();
    Settle();
    ASSERT_EQ(GAMESTATE::EV.size(), 1u);
    EXPECT_EQ(GAMESTATE::EV[0].a, 12 * 100000000 + 3456);
    EXPECT_EQ(GAMESTATE::EV[0].b, "Ace");
    EXPECT_EQ(GAMESTATE::EV[0].c, kPlayer);
    ASSERT_TRUE(ReadEvent());
    EXPECT_EQ(GAMESTATE::rank, 1);
}

TEST_F(EventTest, AfterTheEndTheRankRewardIsReadAndItsClaimCountsOnce) {
    ASSERT_TRUE(ReadEvent());
    PeyroRequestBehaviour::mPushEvent->Requestt(10, 2);
    Settle();
    server.AdvanceClock(GAMESTATE::eventInfo.endTime / 1000 - server.clockUnixSeconds() + 60);
    ASSERT_TRUE(ReadEvent());
    std::optional<int> code;
    PeyroRequestBehaviour::mGetAwardEvent->RequestAwardEvent([&](int c) { code = c; });
    Settle();
    EXPECT_EQ(code, 1);
    for (int claim = 0; claim < 2; ++claim) {
        PeyroRequestBehaviour::clamAwardEvent->RequestAwardEvent(nullptr);
        Settle();
    }
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM event_claims"), 1);
    code.reset();
    PeyroRequestBehaviour::mGetAwardEvent->RequestAwardEvent([&](int c) { code = c; });
    Settle();
    EXPECT_EQ(code, 2) << "already given";

    // A rank beyond the rewarded ones asks nothing.
    GAMESTATE::rank = 21;
    code.reset();
    PeyroRequestBehaviour::mGetAwardEvent->RequestAwardEvent([&](int c) { code = c; });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
}

TEST_F(EventTest, ThePhaseFollowsTheEventsWindowOnTheTrustedClock) {
    const int64_t nowMs = (TimeFromToGoogle::Instance()->TimeGoogle() - ItemManager::ConvertTimestampToUTCtime(0)).ticks /
                          engine::Clock::TicksPerMillisecond;
    constexpr int64_t kMinute = 60000;
    constexpr int64_t kLength = 20 * 24 * 60;  // minutes
    struct Case {
        int64_t startInMinutes;
        int status;
        int64_t seconds;  // -1: not checked
        bool levelReset;
    };
    const Case cases[] = {
        {1439, 1, 1439 * 60, false},  // announced a day ahead at most
        {1440, 0, -1, true},
        {-10, 2, (kLength - 10) * 60, false},
        {-(kLength + 2881), 0, -1, true},  // long over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startInMinutes);
        TimeEvent::status = -1;
        DecodeData::Set(std::string(stored_keys::EVENT_LEVEL) + GAMESTATE::nameEvent, 7);
        GAMESTATE::eventInfo.beginTime = nowMs + c.startInMinutes * kMinute;
        GAMESTATE::eventInfo.endTime = GAMESTATE::eventInfo.beginTime + kLength * kMinute;
        TimeEvent::HandleEvent();
        EXPECT_EQ(TimeEvent::status, c.status);
        if (c.seconds >= 0) {
            EXPECT_EQ(TimeEvent::seconds, c.seconds);
        }
        EXPECT_EQ(DecodeData::Get(std::string(stored_keys::EVENT_LEVEL) + GAMESTATE::nameEvent, 0), c.levelReset ? 1 : 7);
    }
    // Just ended: the phase waits for the award read's answer (no entry: code 0).
    GAMESTATE::eventInfo.beginTime = nowMs - (kLength + 30) * kMinute;
    GAMESTATE::eventInfo.endTime = nowMs - 30 * kMinute;
    TimeEvent::status = 2;
    GAMESTATE::CheckClamGive = 9;
    TimeEvent::HandleEvent();
    EXPECT_EQ(TimeEvent::status, 2);
    Settle();
    EXPECT_EQ(TimeEvent::status, 3);
    EXPECT_EQ(TimeEvent::seconds, (2880 - 30) * 60);
    EXPECT_EQ(GAMESTATE::CheckClamGive, 0);
}

TEST_F(EventTest, TheCountdownMovesAnnouncedToRunningToEnded) {
    TimeEvent* clock = TimeEvent::Instance();
    TimeEvent::status = 1;
    TimeEvent::seconds = 1;
    clock->Step(0.6f);
    EXPECT_EQ(TimeEvent::seconds, 1);
    clock->Step(0.6f);  // a whole second: one off, the excess dropped
    EXPECT_EQ(TimeEvent::seconds, 0);
    clock->Step(1.0f);
    EXPECT_EQ(TimeEvent::status, 2);
    EXPECT_EQ(TimeEvent::seconds, 18720);
    TimeEvent::seconds = 0;
    clock->Step(1.0f);
    EXPECT_EQ(TimeEvent::status, 3);
    EXPECT_EQ(TimeEvent::seconds, 2880);
    TimeEvent::seconds = 0;
    clock->Step(1.0f);
    EXPECT_EQ(TimeEvent::status, 3);
    EXPECT_EQ(TimeEvent::seconds, -1) << "the last phase counts on below zero";
}

// The event clock on the game's time server: while the event runs it reads the realtime tree's
// copy of the top list; once the trusted clock has passed the end it also checks the signed-in
// player's event gift, once (not while the event was only announced to him, and not signed out).
TEST_F(EventTest, TheWebClockReadsTheTreesTopListWhileTheEventRunsAndChecksTheGiftAfterIt) {
    ASSERT_TRUE(ReadEvent());
    server.PutNode("EventGame_code", R"({"p1":{"a":50,"b":"One","c":"p1","d":1,"e":1},"p2":{"a":90,"b":"Two","c":"p2","d":2,"e":2}})");
    server.PutNode(std::string("AwardEvent/") + kPlayer, R"({"Gold":500,"Crytals":5})");
    FirebaseManager::Instance();
    Settle();
    GAMESTATE::EV.clear();
    TimeEvent::Instance()->OnAwake();
    ASSERT_TRUE(StepUntil([] { return FirebaseManager::treeEventBoard().size() == 2; }, 60));
    EXPECT_EQ(TimeEvent::status, 2);
    EXPECT_EQ(FirebaseManager::treeEventBoard().front().a, 90) << "highest first";
    EXPECT_TRUE(GAMESTATE::EV.empty()) << "the shown board stays the event server's";
    EXPECT_FALSE(GAMESTATE::GetEvent) << "no gift check while the event runs";

    server.AdvanceClock(GAMESTATE::eventInfo.endTime / 1000 - server.clockUnixSeconds() + 600);
    struct Case {
        const char* name;
        bool signedIn;
        bool announced;  // "CheckEvent" + the event's name already set
        bool checks;
    };
    const Case cases[] = {
        {"signed out", false, false, false},
        {"told of the event before", true, true, false},
        {"signed in, not told", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FBManager::Instance()->isLogin = c.signedIn;
        engine::Prefs::SetInt(std::string(stored_keys::CHECK_EVENT) + GAMESTATE::nameEvent, c.announced ? 1 : 0);
        GAMESTATE::GetEvent = false;
        GAMESTATE::CheckClamGive = 9;
        GAMESTATE::awardevent = AwardEvent{};
        TimeEvent::Instance()->OnAwake();
        ASSERT_TRUE(StepUntil([] { return TimeEvent::status == 3; }, 60));
        StepFrames(10);
        EXPECT_NEAR(TimeEvent::seconds, (2880 - 10) * 60, 60);
        EXPECT_EQ(GAMESTATE::GetEvent, c.checks);
        EXPECT_EQ(GAMESTATE::CheckClamGive, c.checks ? 1 : 9);
        EXPECT_EQ(GAMESTATE::awardevent.Gold, c.checks ? 500 : 0);
        TimeEvent::status = 2;
    }
}

}  // namespace
