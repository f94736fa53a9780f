// Clans and mail on the real in-process server, spoken to by several players over their own
// connections: membership with the role and membership checks, one clan per player, donations
// and points from the server's tables, the award ladder paid once per tier, expansion, mail with
// the sender stamped from the session and items claimed once, the first-start clans.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string_view>
#include <thread>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "backend/messages/MailMessages.h"
#include "backend/messages/JoinFeeAnswer.h"
#include "server/clans/Clans.h"
#include "server/store/Store.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using namespace Clan;
using servertest::ClanPeer;

int32_t S(ClanStt s) { return static_cast<int32_t>(s); }


// Changes the store behind the server's back, for states that requests would reach slowly or not
// at all. A failed ASSERT returns from the lambda, not from the test: the failure is recorded and
// the test goes on.
void Exec(server::Store& store, const std::string& sql) {
    store.WithDb([&](server::db::Connection& db) {
        std::string error;
        ASSERT_TRUE(db.Exec(sql.c_str(), error)) << error;
    });
}

class ClanServerTest : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer server{ServerOptions()};
    ClanPeer Peer(const std::string& id) {
        ClanPeer peer(server.url(), id);
        // A non-fatal check, because gtest's ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(peer.id, id);
        return peer;
    }

    // Creates a clan as `who` and answers the bare status, so a test can expect a refusal as
    // easily as a success.
    int32_t Create(ClanPeer& who, const std::string& name, int joinFee = 0) {
        CreateClanRequest request;
        request.name = who.id + " name";
        ClanInfo clan;
        clan.name = name;
        clan.joinFee = joinFee;
        clan.clanGold = 999999;  // what a client claims is not what the clan gets
        request.clan = clan;
        return who.Send<CreateClanResponse>(request).status;
    }
    int32_t Ask(ClanPeer& who, int32_t clanId) {
        AskJoinClanRequest request;
        request.name = who.id + " name";
        request.clanId = clanId;
        return who.Send<AskJoinClanResponse>(request).status;
    }
    // Reads the caller's own clan from the session; the request names neither player nor clan.
    ReadClanInfoResponse Own(ClanPeer& who) { return who.Send<ReadClanInfoResponse>(ReadClanInfoRequest{}); }
    // The first request waiting in the leader's clan, or an empty string when none waits or the
    // list is refused. It cannot pick among several, so a test that cares which one it gets keeps
    // a single request open or reads the id from the sender's own list.
    std::string PendingReq(ClanPeer& leader) {
        FetchJoinClanRequest fetch;
        fetch.limit = 50;
        const auto list = leader.Send<FetchJoinClanResponse>(fetch);
        return list.records && !list.records->empty() ? list.records->front().reqId.value_or("") : "";
    }
    int32_t Approve(ClanPeer& who, const std::string& reqId, bool accept = true) {
        ApproveJoinClanRequest request;
        request.reqId = reqId;
        request.accept = accept;
        return who.Send<ApproveJoinClanResponse>(request).status;
    }
    // A clan led by `leader` with `member` admitted; answers its id.
    int32_t ClanWith(ClanPeer& leader, ClanPeer& member, const std::string& name) {
        // The checks here do not stop the function, as it has to return an id. After a failure the
        // later steps still run and the test reports each of them.
        EXPECT_EQ(Create(leader, name), 0);
        // value_or keeps a failed read from dereferencing an empty optional; the steps after it
        // then work with the default id and fail by their status.
        const int32_t clanId = Own(leader).clan.value_or(ClanInfo{}).clanId;
        EXPECT_EQ(Ask(member, clanId), 0);
        EXPECT_EQ(Approve(leader, PendingReq(leader)), 0);
        return clanId;
    }
};

TEST_P(ClanServerTest, CreatingJoiningAndApprovingKeepOnePlayerInOneClan) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001"), dave = Peer("DAVE000001");
    EXPECT_EQ(Own(alice).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    ASSERT_EQ(Create(alice, "Stars", 3000), 0);
    EXPECT_EQ(Create(alice, "Other"), S(ClanStt::USER_HAD_JOINED_CLAN));
    EXPECT_EQ(Create(dave, "stars"), S(ClanStt::CLAN_EXISTED)) << "names are unique regardless of case";
    EXPECT_EQ(Create(dave, ""), S(ClanStt::INVALID_PARAM));

    const ReadClanInfoResponse own = Own(alice);
    ASSERT_EQ(own.status, 0);
    ASSERT_TRUE(own.clan);
    // Create claims 999999 gold for the new clan, and the clan still starts with none.
    EXPECT_EQ(own.clan->clanGold, 0);
    EXPECT_EQ(own.clan->maxSize, server::clans::kStartSize);
    EXPECT_EQ(own.leaderUserId.value_or(""), "ALICE00001");
    EXPECT_EQ(own.expandCost, server::clans::ExpandCost(server::clans::kStartSize));
    const int32_t clanId = own.clan->clanId;

    EXPECT_EQ(Ask(bob, clanId), 0);
    EXPECT_EQ(Ask(bob, clanId), S(ClanStt::REQUEST_HAD_SENT_RECENTLY));
    // No clan has this id, which is told apart from a clan that was already asked.
    EXPECT_EQ(Ask(bob, 4242), S(ClanStt::CLAN_NOT_EXIST));
    FetchSentJoinClanRequest sent;
    // The sender's list comes back in the same response type as the leader's list of waiting
    // requests; the request type decides which side is shown.
    const auto mine = bob.Send<FetchJoinClanResponse>(sent);
    ASSERT_TRUE(mine.records);
    ASSERT_EQ(mine.records->size(), 1u);
    EXPECT_EQ(mine.records->front().fee, 3000) << "the fee is the clan's own";
    EXPECT_EQ(mine.records->front().clanName.value_or(""), "Stars");

    const std::string reqId = PendingReq(alice);
    ASSERT_FALSE(reqId.empty());
    EXPECT_EQ(Approve(bob, reqId), S(ClanStt::USER_NOT_JOIN_CLAN)) << "an outsider approves nothing";
    EXPECT_EQ(Approve(alice, reqId), 0);
    EXPECT_EQ(Approve(alice, reqId), S(ClanStt::INVALID_PARAM)) << "a request is approved once";
    const ReadClanInfoResponse bobs = Own(bob);
    ASSERT_EQ(bobs.status, 0);
    // Alice and Bob: the leader counts as a member.
    EXPECT_EQ(bobs.clan->memberCount, 2);
    EXPECT_EQ(bobs.member->memberType, MemberType::MEMBER);
    EXPECT_EQ(Create(bob, "Bobs"), S(ClanStt::USER_HAD_JOINED_CLAN));
    // Membership is checked for the very clan he is in as well, and gives its own status instead
    // of the one for a repeated request.
    EXPECT_EQ(Ask(bob, clanId), S(ClanStt::USER_HAD_JOINED_CLAN));

    // A rejected request stays on record as rejected and is not asked again.
    EXPECT_EQ(Ask(dave, clanId), 0);
    // Bob's request was approved above, so Dave's is the one PendingReq finds.
    EXPECT_EQ(Approve(alice, PendingReq(alice), false), 0);
    EXPECT_EQ(Ask(dave, clanId), S(ClanStt::REQUEST_HAD_SENT_RECENTLY));
    const auto daves = dave.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
    ASSERT_TRUE(daves.records);
    EXPECT_EQ(daves.records->front().status, JoinClanReqStatus::REJECTED);
}

// The join answer carries the fee recorded with the request, the clan's at that moment; the
// withdrawal answers the same fee, once, for a pending and for a rejected request alike.
TEST_P(ClanServerTest, TheFeeRecordedWithARequestIsTheOneAnsweredOnJoiningAndOnWithdrawing) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001"), dave = Peer("DAVE000001");
    ASSERT_EQ(Create(alice, "Stars", 3000), 0);
    const int32_t clanId = Own(alice).clan.value_or(ClanInfo{}).clanId;
    AskJoinClanRequest ask;
    ask.name = std::string("Bob");
    ask.clanId = clanId;
    // Decoded as JoinFeeResponse, the answer to an ask shows the fee beside the status; the Ask
    // helper would drop it.
    const auto asked = bob.Send<JoinFeeResponse>(ask);
    ASSERT_EQ(asked.status, 0);
    EXPECT_EQ(asked.fee, 3000);
    EXPECT_EQ(bob.Send<JoinFeeResponse>(ask).fee, 0) << "a refused request records no fee";

    // The clan's fee changes afterwards: the request keeps what it recorded.
    Exec(server.store(), "UPDATE clans SET join_fee = 9000 WHERE id = " + std::to_string(clanId));
    ask.name = std::string("Dave");
    // Asked after the change, Dave's request records 9000 while Bob's keeps 3000. Two different
    // fees let the withdrawals below show that each answers its own record and not the clan's
    // present fee.
    ASSERT_EQ(dave.Send<JoinFeeResponse>(ask).fee, 9000);
    // Two requests wait at this point, so the id is taken from Bob's own list; PendingReq might
    // return Dave's.
    const auto bobsSent = bob.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
    ASSERT_TRUE(bobsSent.records && bobsSent.records->size() == 1u);
    ASSERT_EQ(Approve(alice, bobsSent.records->front().reqId.value_or(""), false), 0) << "Bob's turned down";

    // Withdraws the first request `who` has listed, sends the same withdrawal again, checks that
    // the list is then empty, and returns the first answer. It needs a player with exactly one
    // listed request.
    const auto withdraw = [&](ClanPeer& who) {
        const auto mine = who.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
        CancelSentJoinClanRequest cancel;
        // When nothing is listed an id of "0" is sent, so the checks fail on the answer instead of
        // the lambda reading an empty list.
        cancel.reqId = mine.records && !mine.records->empty() ? mine.records->front().reqId : std::string("0");
        const auto first = who.Send<JoinFeeResponse>(cancel);
        // Asked again, the withdrawal is refused as done before, with the fee it recorded (for a
        // game whose first answer was lost on the way); it is listed no more.
        const auto again = who.Send<JoinFeeResponse>(cancel);
        EXPECT_EQ(again.status, S(ClanStt::DONE_BEFORE)) << who.id << ": withdrawn once";
        EXPECT_EQ(again.fee, first.fee) << who.id << ": the withdrawal it recorded";
        const auto after = who.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
        EXPECT_TRUE(!after.records || after.records->empty()) << who.id << ": withdrawn";
        return first;
    };
    const auto bobs = withdraw(bob);
    EXPECT_EQ(bobs.status, 0);
    EXPECT_EQ(bobs.fee, 3000) << "a rejected request's fee";
    const auto daves = withdraw(dave);
    EXPECT_EQ(daves.status, 0);
    EXPECT_EQ(daves.fee, 9000);
    CancelSentJoinClanRequest foreign;
    foreign.reqId = std::string("1");
    // What is pinned here is the fee of 0; the status is not checked.
    EXPECT_EQ(alice.Send<JoinFeeResponse>(foreign).fee, 0) << "no one withdraws another's request";
}

// Taken in by one clan, the player's requests to the others are closed, not deleted: each stays
// listed to the player as turned down, with the fee it recorded, until withdrawn, so the game can
// give that fee back; the approved request, whose fee paid for the place, is listed no more.
TEST_P(ClanServerTest, TheRequestsAnAdmissionClosesStayListedWithTheirFeesUntilWithdrawn) {
    // Alice and Carol each lead a clan with a fee of its own, so the fee alone tells which of
    // Bob's requests is listed.
    ClanPeer alice = Peer("ALICE00001"), carol = Peer("CAROL00001"), bob = Peer("BOB0000001");
    ASSERT_EQ(Create(alice, "Stars", 3000), 0);
    ASSERT_EQ(Create(carol, "Moons", 7000), 0);
    const int32_t stars = Own(alice).clan.value_or(ClanInfo{}).clanId;
    const int32_t moons = Own(carol).clan.value_or(ClanInfo{}).clanId;
    ASSERT_EQ(Ask(bob, stars), 0);
    ASSERT_EQ(Ask(bob, moons), 0);
    ASSERT_EQ(Approve(alice, PendingReq(alice)), 0);
    EXPECT_EQ(Own(bob).clan.value_or(ClanInfo{}).clanId, stars);
    // Carol never answered. The admission to Stars is what took Bob's request out of her list.
    EXPECT_EQ(PendingReq(carol), "") << "no longer waiting for Moons' answer";

    const auto sent = bob.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
    ASSERT_TRUE(sent.records);
    ASSERT_EQ(sent.records->size(), 1u) << "the approved request is not listed";
    const JoinClanReq& closed = sent.records->front();
    EXPECT_EQ(closed.clanId, moons);
    EXPECT_EQ(closed.status, JoinClanReqStatus::REJECTED);
    EXPECT_EQ(closed.fee, 7000);
    CancelSentJoinClanRequest cancel;
    cancel.reqId = closed.reqId;
    // Bob is a member of Stars by now, and that does not keep him from withdrawing the request to
    // Moons.
    const auto withdrawn = bob.Send<JoinFeeResponse>(cancel);
    EXPECT_EQ(withdrawn.status, 0);
    EXPECT_EQ(withdrawn.fee, 7000) << "the fee it recorded, to give back";
    const auto after = bob.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
    EXPECT_TRUE(!after.records || after.records->empty());
}

// Every leader-only operation refuses a member (102) and every member-only one an outsider (101);
// nothing changes.
TEST_P(ClanServerTest, EachOperationRefusesACallerWithoutTheRight) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001"), eve = Peer("EVE0000001");
    const int32_t clanId = ClanWith(alice, bob, "Stars");
    Exec(server.store(), "UPDATE clans SET clan_gold = 500");

    // The bodies are filled in once and sent by both callers, so between two answers to the same
    // operation the caller is the difference.
    KickMemberRequest kick;
    kick.kickUserId = "ALICE00001";
    RelinquishLeaderRequest relinquish;
    relinquish.successorUserId = "BOB0000001";
    EditClanRequest edit;
    edit.clan = ClanInfo{};
    // ClanWith has already used up the clan's one request, so none waits here. The caller's right
    // has to be checked before the request is looked up, or the status would be about the request.
    ApproveJoinClanRequest approve;
    approve.reqId = "1";
    approve.accept = true;
    struct Case {
        const char* what;
        ClanPeer* who;
        int32_t status;
    };
    // Prints who was calling when a status differs; the trace set in the loop names the caller as
    // well.
    const auto check = [&](const Case& c, int32_t got) { EXPECT_EQ(got, c.status) << c.what; };
    // Bob is in the clan without leading it and Eve is in none. The seven calls are the same for
    // both, and each must end in the status of the row.
    for (const Case& c : {Case{"member", &bob, S(ClanStt::FORBIDDEN_ACCESS)}, Case{"outsider", &eve, S(ClanStt::USER_NOT_JOIN_CLAN)}}) {
        SCOPED_TRACE(c.what);
        check(c, c.who->Send<KickMemberResponse>(kick).status);
        check(c, c.who->Send<RelinquishLeaderResponse>(relinquish).status);
        check(c, c.who->Send<EditClanResponse>(edit).status);
        check(c, c.who->Send<ExpandClanSizeResponse>(ExpandClanSizeRequest{}).status);
        check(c, c.who->Send<DeleteClanResponse>(DeleteClanRequest{}).status);
        check(c, c.who->Send<ApproveJoinClanResponse>(approve).status);
        check(c, c.who->Send<ChangeClanPasswordResponse>(ChangeClanPasswordRequest{}).status);
    }
    // Member-only: the outsider is refused, the member let through.
    EXPECT_EQ(eve.Send<LeaveClanResponse>(LeaveClanRequest{}).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    EXPECT_EQ(eve.Send<FetchJoinClanResponse>(FetchJoinClanRequest{}).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    EXPECT_EQ(eve.Send<CheckDonateClanResponse>(CheckDonateClanRequest{}).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    // Listing the requests needs membership and not leadership, unlike approving one.
    EXPECT_EQ(bob.Send<FetchJoinClanResponse>(FetchJoinClanRequest{}).status, 0);

    // A body naming another player as the caller is refused before anything runs.
    LeaveClanRequest forged;
    forged.userId = "BOB0000001";
    // Alice's session sends Bob's id. Had the body been believed, Bob, who is free to leave, would
    // be out, and the member count of 2 below would be 1.
    EXPECT_EQ(alice.Send<LeaveClanResponse>(forged).status, S(ClanStt::FORBIDDEN_ACCESS));

    const ReadClanInfoResponse after = Own(alice);
    EXPECT_EQ(after.leaderUserId.value_or(""), "ALICE00001");
    EXPECT_EQ(after.clan->memberCount, 2);
    EXPECT_EQ(after.clan->maxSize, server::clans::kStartSize);
    EXPECT_EQ(after.clan->clanId, clanId);
}

TEST_P(ClanServerTest, KickHandOverLeaveAndDeleteFollowTheRoles) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001"), carol = Peer("CAROL00001");
    // Three members are needed: one to kick, one to take over, and a leader who is not alone when
    // leaving and deleting are tried.
    const int32_t clanId = ClanWith(alice, bob, "Stars");
    EXPECT_EQ(Ask(carol, clanId), 0);
    EXPECT_EQ(Approve(alice, PendingReq(alice)), 0);

    EXPECT_EQ(alice.Send<LeaveClanResponse>(LeaveClanRequest{}).status, S(ClanStt::LEADER_SHALL_NOT_LEAVE));
    EXPECT_EQ(alice.Send<DeleteClanResponse>(DeleteClanRequest{}).status, S(ClanStt::CLAN_NOT_EMPTY));
    KickMemberRequest kick;
    kick.kickUserId = "CAROL00001";
    EXPECT_EQ(alice.Send<KickMemberResponse>(kick).status, 0);
    EXPECT_EQ(Own(carol).status, S(ClanStt::USER_NOT_JOIN_CLAN));
    // The wait after leaving also holds for a player who was kicked.
    EXPECT_EQ(Ask(carol, clanId), S(ClanStt::USER_HAD_LEFT_RECENTLY));
    // One second past the wait, so the result does not depend on how its exact end is treated.
    server.AdvanceClock(server::clans::kRejoinWaitSeconds + 1);
    EXPECT_EQ(Ask(carol, clanId), 0) << "the wait after a kick ends";

    RelinquishLeaderRequest handOver;
    handOver.successorUserId = "CAROL00001";
    // Carol has asked to join again but is not a member, and a waiting request does not make her a
    // possible successor.
    EXPECT_EQ(alice.Send<RelinquishLeaderResponse>(handOver).status, S(ClanStt::USER_NOT_FOUND));
    handOver.successorUserId = "BOB0000001";
    EXPECT_EQ(alice.Send<RelinquishLeaderResponse>(handOver).status, 0);
    EXPECT_EQ(Own(alice).leaderUserId.value_or(""), "BOB0000001");
    // The kick names Carol, who is not in the clan, yet the answer is about Alice's lost role: the
    // role is checked first.
    EXPECT_EQ(alice.Send<KickMemberResponse>(kick).status, S(ClanStt::FORBIDDEN_ACCESS)) << "no longer the leader";
    EXPECT_EQ(alice.Send<LeaveClanResponse>(LeaveClanRequest{}).status, 0);
    // Bob now leads alone (carol's request is still open): he may delete the clan.
    EXPECT_EQ(bob.Send<DeleteClanResponse>(DeleteClanRequest{}).status, 0);
    // Carol's request from before the handover was still open, so this fails if deleting the clan
    // leaves it waiting.
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clan_requests WHERE status = 0"), 0)
        << "nothing waits for a deleted clan";
    EXPECT_EQ(Own(bob).status, S(ClanStt::USER_NOT_JOIN_CLAN));
}

// A clan deleted while requests wait for it: each stays listed to its sender as turned down, with
// the clan as it was and the fee it recorded, until withdrawn; a clan made afterwards (which may
// take the deleted one's id) neither lists it nor is barred by it. A withdrawal asked again is
// answered as done before with the same fee while it is kept, and once its keeping time is over
// the next withdrawal clears it; a withdrawn request never stops the player asking that clan again.
TEST_P(ClanServerTest, ADeletedClansRequestsStayListedWithTheirFeesUntilWithdrawnThenAreCleared) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001"), carol = Peer("CAROL00001"), dave = Peer("DAVE000001");
    ASSERT_EQ(Create(alice, "Stars", 3000), 0);
    ASSERT_EQ(Create(dave, "Moons", 4000), 0);
    const int32_t stars = Own(alice).clan.value_or(ClanInfo{}).clanId;
    const int32_t moons = Own(dave).clan.value_or(ClanInfo{}).clanId;
    ASSERT_EQ(Ask(bob, stars), 0);
    ASSERT_EQ(Ask(carol, stars), 0);
    // Bob and Carol are both waiting here. Whichever request PendingReq returns, one is already
    // turned down and the other still open when the clan is deleted, so both cases are covered.
    ASSERT_EQ(Approve(alice, PendingReq(alice), false), 0) << "bob's turned down before the clan goes";
    ASSERT_EQ(alice.Send<DeleteClanResponse>(DeleteClanRequest{}).status, 0);
    // Alice makes a new clan at once; on SQLite it may take Stars' id.
    ASSERT_EQ(Create(alice, "Comets", 6000), 0);
    const int32_t comets = Own(alice).clan.value_or(ClanInfo{}).clanId;
    EXPECT_EQ(PendingReq(alice), "") << "the new clan inherits no request";

    struct Listed {
        ClanPeer* who;
        const char* name;
    };
    // Keeps the request ids by name for the steps below, since a withdrawn request can no longer
    // be looked up in the list.
    std::map<std::string, std::string> reqOf;
    for (const Listed& l : {Listed{&bob, "bob"}, Listed{&carol, "carol"}}) {
        SCOPED_TRACE(l.name);
        const auto sent = l.who->Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
        ASSERT_TRUE(sent.records);
        ASSERT_EQ(sent.records->size(), 1u);
        const JoinClanReq& r = sent.records->front();
        EXPECT_EQ(r.clanId, stars);
        // Comets may have the same id as Stars had, so the name is what shows that the old clan's
        // data was kept and not looked up by id.
        EXPECT_EQ(r.clanName.value_or(""), "Stars") << "the clan as it was";
        EXPECT_EQ(r.status, JoinClanReqStatus::REJECTED);
        EXPECT_EQ(r.fee, 3000);
        reqOf[l.name] = r.reqId.value_or("");
        // If the ids are the same, the old request must not count as one to the new clan; that
        // would answer REQUEST_HAD_SENT_RECENTLY.
        EXPECT_EQ(Ask(*l.who, comets), 0) << "the new clan is asked as any other";
    }

    // Each withdrawal from a device signed in afresh (a month's wait outlasts a session).
    const auto withdraw = [&](const std::string& who, const std::string& reqId) {
        ClanPeer device = Peer(who);
        CancelSentJoinClanRequest cancel;
        cancel.reqId = reqId;
        const auto answer = device.Send<JoinFeeResponse>(cancel);
        // A refused session would also give an answer without the expected fee; checking the HTTP
        // status keeps the two causes apart.
        EXPECT_EQ(device.httpStatus, 200) << who;
        return answer;
    };
    // The steps share one clock and one set of requests, so their order matters and each depends
    // on those before it.
    struct Step {
        const char* what;
        const char* who;
        const char* req;
        int64_t advance;  // seconds, before the step
        int32_t status;
        int32_t fee;
    };
    // With K the keeping time, Carol withdraws at 0 and is still answered at K - 60. The 120
    // seconds before Bob's withdrawal bring the clock to K + 60, past her keeping, and his
    // withdrawal clears hers. His own record is new at that moment and stays.
    const Step steps[] = {
        {"carol withdraws", "CAROL00001", "carol", 0, 0, 3000},
        {"carol's answer lost, asked again", "CAROL00001", "carol", 0, S(ClanStt::DONE_BEFORE), 3000},
        {"asked again near the end of its keeping", "CAROL00001", "carol", server::clans::kWithdrawalKeptSeconds - 60,
         S(ClanStt::DONE_BEFORE), 3000},
        {"bob withdraws after carol's keeping ended", "BOB0000001", "bob", 120, 0, 3000},
        {"carol's withdrawal is cleared", "CAROL00001", "carol", 0, S(ClanStt::INVALID_PARAM), 0},
        {"bob's is still kept", "BOB0000001", "bob", 0, S(ClanStt::DONE_BEFORE), 3000},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.advance) server.AdvanceClock(step.advance);
        const auto answer = withdraw(step.who, reqOf[step.req]);
        EXPECT_EQ(answer.status, step.status);
        EXPECT_EQ(answer.fee, step.fee);
    }
    // The row itself has to be gone, not just hidden from the answers. Carol's open request to
    // Comets has another status and is not counted.
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clan_requests WHERE player_id = 'CAROL00001'"
                                                    " AND status = 2"), 0);
    // Signed in again because the clock has moved past the session she had at the start.
    ClanPeer carolAgain = Peer("CAROL00001");
    const auto listed = carolAgain.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
    ASSERT_TRUE(listed.records);
    ASSERT_EQ(listed.records->size(), 1u) << "only the request to the new clan";
    EXPECT_EQ(listed.records->front().clanId, comets);

    // Withdrawn, a clan can be asked again.
    ASSERT_EQ(Ask(carolAgain, moons), 0);
    const auto toMoons = carolAgain.Send<FetchJoinClanResponse>(FetchSentJoinClanRequest{});
    ASSERT_TRUE(toMoons.records);
    std::string moonsReq;
    // Two requests are listed now, to Comets and to Moons, so the right one is picked by its clan
    // id.
    for (const JoinClanReq& r : *toMoons.records) {
        if (r.clanId == moons) moonsReq = r.reqId.value_or("");
    }
    ASSERT_FALSE(moonsReq.empty());
    EXPECT_EQ(withdraw("CAROL00001", moonsReq).status, 0);
    // The withdrawn row is still kept at this point, as no time has passed since, and still must
    // not count as an open request.
    EXPECT_EQ(Ask(carolAgain, moons), 0) << "the withdrawn request stands in no one's way";
    EXPECT_EQ(Ask(carolAgain, moons), S(ClanStt::REQUEST_HAD_SENT_RECENTLY)) << "one open request per clan";
}

TEST_P(ClanServerTest, TwoApprovalsOfOneRequestAtOnceAdmitThePlayerOnce) {
    ClanPeer alice = Peer("ALICE00001");
    ASSERT_EQ(Create(alice, "Stars"), 0);
    const int32_t clanId = Own(alice).clan->clanId;
    // Four other devices of the leader's, each with its own connection and token (within the
    // sessions a player may hold at once).
    std::vector<std::unique_ptr<ClanPeer>> devices;
    // Opened once before the rounds and used in all of them, so no sign-in falls inside the race.
    for (int t = 0; t < 4; ++t) devices.push_back(std::make_unique<ClanPeer>(server.url(), "ALICE00001"));
    // A race may not show itself in a single run. Each of the five rounds takes a new player,
    // since the one before has been admitted.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ClanPeer asker = Peer("ASKER0000" + std::to_string(round));
        ASSERT_EQ(Ask(asker, clanId), 0);
        // The request of the round before has been approved, so this round's is the one that
        // waits.
        const std::string reqId = PendingReq(alice);
        std::atomic<int> admitted{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> approvers;
        for (int t = 0; t < 4; ++t) {
            // The device is captured as a pointer by value, because t changes while the threads
            // run. Each thread has a device to itself; the rest is captured by reference and
            // outlives the threads, which are joined within the round.
            approvers.emplace_back([&, device = devices[static_cast<size_t>(t)].get()] {
                while (!go) std::this_thread::yield();
                if (Approve(*device, reqId) == 0) ++admitted;
            });
        }
        go = true;
        for (auto& thread : approvers) thread.join();
        // Of four approvals one may answer 0. A check of the request made apart from its update
        // would let two approvers through.
        EXPECT_EQ(admitted.load(), 1);
        // Counted in the table as well, where a second row would show even if only one approval
        // had reported success.
        EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clan_members WHERE player_id = '" + asker.id + "'"), 1);
        // Alice and one player per finished round: 2 after round 0, 6 after round 4.
        EXPECT_EQ(Own(alice).clan->memberCount, round + 2);
    }
}

TEST_P(ClanServerTest, DonationsBringClanGoldByTheServersFormulaOncePerDay) {
    // `gold` is the total sent, crystals included: 50000 + 4 * 20000 = 130000 brings 13.
    // `clanGold` is read only for accepted rows. The refused ones lie below 10000, between two
    // whole ten thousands, above 300000, and below zero.
    struct Case {
        int gold;
        int32_t status;
        int clanGold;
    };
    // g gold plus c crystals at 20000 each; the clan gains (g + 20000 c) / 10000.
    const std::vector<Case> cases{{10000, 0, 1},      {30000, 0, 3},      {300000, 0, 30},    {50000 + 4 * 20000, 0, 13},
                                  {5000, S(ClanStt::INVALID_PARAM), 0}, {15000, S(ClanStt::INVALID_PARAM), 0},
                                  {310000, S(ClanStt::INVALID_PARAM), 0}, {-10000, S(ClanStt::INVALID_PARAM), 0}};
    ClanPeer alice = Peer("ALICE00001");
    ASSERT_EQ(Create(alice, "Stars"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        // Clearing the counts lifts the limit of one donation a day, so each case starts as on a
        // fresh day; zeroing gold and points lets the checks compare exact amounts instead of
        // differences.
        Exec(server.store(), "DELETE FROM clan_counts; UPDATE clans SET clan_gold = 0, clan_point = 0; UPDATE clan_members SET point = 0");
        const auto check = alice.Send<CheckDonateClanResponse>(CheckDonateClanRequest{});
        EXPECT_EQ(check.status, 0);
        EXPECT_EQ(check.remain, 1);
        DonateClanRequest donate;
        donate.gold = c.gold;
        const auto answer = alice.Send<DonateClanResponse>(donate);
        ASSERT_EQ(answer.status, c.status);
        // A refused donation is done here: the checks below are about the clan in the answer and
        // the spent daily count.
        if (c.status != 0) continue;
        ASSERT_TRUE(answer.clan);
        EXPECT_EQ(answer.clan->clanGold, c.clanGold);
        // The points are the same for every accepted amount; only the gold grows with the
        // donation.
        EXPECT_EQ(answer.clan->clanPoint, server::clans::kDonationPoints);
        EXPECT_EQ(Own(alice).member->point, server::clans::kDonationPoints);
        EXPECT_EQ(alice.Send<CheckDonateClanResponse>(CheckDonateClanRequest{}).remain, 0);
        EXPECT_EQ(alice.Send<DonateClanResponse>(donate).status, S(ClanStt::REACHED_LIMIT)) << "one donation a day";
    }
    // The clock moves by a whole day, from the 15th to the 16th, without clearing the counts, so
    // the new day alone must allow the donation.
    server.AdvanceClock(24 * 3600);
    DonateClanRequest donate;
    donate.gold = 10000;
    EXPECT_EQ(alice.Send<DonateClanResponse>(donate).status, 0) << "a new day";
    // The fixture starts on the 15th: the 28th is past the donation days.
    server.AdvanceClock(12 * 24 * 3600);
    EXPECT_EQ(alice.Send<CheckDonateClanResponse>(CheckDonateClanRequest{}).status,
              S(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH));
    // The amount was accepted before and nothing has been donated on this day, so the date is what
    // refuses it.
    EXPECT_EQ(alice.Send<DonateClanResponse>(donate).status, S(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH));
    EXPECT_EQ(alice.Send<CheckAttendClanResponse>(CheckAttendClanRequest{}).status,
              S(ClanStt::NOT_IN_FIRST_27_DAYS_OF_MONTH));
}

TEST_P(ClanServerTest, PointsStopAtEachSourcesCapAndTheSignInCountsOnce) {
    ClanPeer alice = Peer("ALICE00001");
    ASSERT_EQ(Create(alice, "Stars"), 0);
    ContributeClanPointRequest contribute;
    contribute.supply = ClanPointSupply::DailyQuest;
    // The cap of this source is 600 a day: the first 500 count in full, the second adds the 100
    // left, and the third finds nothing left and is refused.
    contribute.point = 500;
    EXPECT_EQ(alice.Send<ContributeClanPointResponse>(contribute).status, 0);
    EXPECT_EQ(alice.Send<ContributeClanPointResponse>(contribute).status, 0) << "taken up to the cap";
    EXPECT_EQ(alice.Send<ContributeClanPointResponse>(contribute).status, S(ClanStt::REACHED_LIMIT));
    // A number that is no point source, cast past the enum as a client could send it.
    contribute.supply = static_cast<ClanPointSupply>(9);
    EXPECT_EQ(alice.Send<ContributeClanPointResponse>(contribute).status, S(ClanStt::INVALID_PARAM));
    const auto remain = alice.Send<CheckContributeClanPointResponse>(CheckContributeClanPointRequest{});
    ASSERT_TRUE(remain.remain);
    // One entry per source. The daily quest, used up above, is at index 0; index 1 has not been
    // touched and shows its full cap.
    ASSERT_EQ(remain.remain->size(), 6u);
    EXPECT_EQ((*remain.remain)[0], 0);
    EXPECT_EQ((*remain.remain)[1], 4400);
    // The member and the clan gain the same amount, 500 + 100, and not the 1500 that was sent in
    // all.
    EXPECT_EQ(Own(alice).member->point, 600);
    EXPECT_EQ(Own(alice).clan->clanPoint, 600);

    EXPECT_EQ(alice.Send<CheckAttendClanResponse>(CheckAttendClanRequest{}).remain, 1);
    AttendClanRequest attend;
    attend.point = 100000;  // the server's own amount counts
    EXPECT_EQ(alice.Send<AttendClanResponse>(attend).status, 0);
    EXPECT_EQ(alice.Send<AttendClanResponse>(attend).status, S(ClanStt::DONE_BEFORE));
    EXPECT_EQ(alice.Send<CheckAttendClanResponse>(CheckAttendClanRequest{}).remain, 0);
    // The sign-in adds to the points even though the daily quest is at its cap, so each source is
    // counted by itself.
    EXPECT_EQ(Own(alice).member->point, 600 + server::clans::kAttendPoints);
    server.AdvanceClock(24 * 3600);
    // The next day the daily quest has its whole 600 again.
    EXPECT_EQ(alice.Send<CheckContributeClanPointResponse>(CheckContributeClanPointRequest{}).remain->at(0), 600);
}

TEST_P(ClanServerTest, TheAwardLadderPaysEachTierOnceInOrderByTheServersPoints) {
    ClanPeer alice = Peer("ALICE00001");
    ASSERT_EQ(Create(alice, "Stars"), 0);
    ClaimAccumClanAwardRequest claim;
    claim.userPoint = 1000000;  // what the game says it has is not read
    // Reads how many tiers have been claimed so far. It asks the server at each call, so the value
    // is current wherever it is used.
    const auto claimed = [&] { return alice.Send<CheckClaimAccumClanAwardResponse>(CheckClaimAccumClanAwardRequest{}).claimed; };
    EXPECT_EQ(alice.Send<ClaimAccumClanAwardResponse>(claim).status, S(ClanStt::REACHED_LIMIT));
    // One point short of the first tier, which opens at exactly 1000.
    Exec(server.store(), "UPDATE clan_members SET point = 999");
    EXPECT_EQ(alice.Send<ClaimAccumClanAwardResponse>(claim).status, S(ClanStt::REACHED_LIMIT));
    Exec(server.store(), "UPDATE clan_members SET point = 1000");
    EXPECT_EQ(alice.Send<ClaimAccumClanAwardResponse>(claim).status, 0);
    EXPECT_EQ(claimed(), 1);
    // The claim did not spend the points. They are still 1000, and the next tier asks for more.
    EXPECT_EQ(alice.Send<ClaimAccumClanAwardResponse>(claim).status, S(ClanStt::REACHED_LIMIT)) << "tier 2 needs 2000";

    // Enough for every remaining tier, so from here the order and the single payment are what is
    // tested.
    Exec(server.store(), "UPDATE clan_members SET point = 100000");
    int gold = 0;
    // Starts at 1 because tier 0 was claimed above. Each call pays one tier, the next in order,
    // however many the points would cover.
    for (size_t tier = 1; tier < server::clans::kLadderPoints.size(); ++tier) {
        EXPECT_EQ(alice.Send<ClaimAccumClanAwardResponse>(claim).status, 0) << tier;
        gold += server::clans::kLadderClanGold[tier];
    }
    EXPECT_EQ(claimed(), 10);
    // With the whole ladder claimed the status changes: REACHED_LIMIT means too few points for the
    // next tier, DONE_BEFORE that there is none.
    EXPECT_EQ(alice.Send<ClaimAccumClanAwardResponse>(claim).status, S(ClanStt::DONE_BEFORE));
    // The gold of tier 0 is not in the sum, so the two are equal only because that tier gives no
    // clan gold.
    EXPECT_EQ(Own(alice).member->gold, gold);
    // Spells the total out as 1850, so a change to the ladder's table fails here even though the
    // loop reads the same table.
    EXPECT_EQ(gold, 50 + 100 + 200 + 500 + 1000);
}

TEST_P(ClanServerTest, ExpansionSpendsTheClansGoldAtTheServersPrice) {
    ClanPeer alice = Peer("ALICE00001");
    ASSERT_EQ(Create(alice, "Stars"), 0);
    const int cost = server::clans::ExpandCost(server::clans::kStartSize);
    // One gold short of the price, then seven over it: the first must be refused, and the second
    // must leave exactly 7.
    Exec(server.store(), "UPDATE clans SET clan_gold = " + std::to_string(cost - 1));
    EXPECT_EQ(alice.Send<ExpandClanSizeResponse>(ExpandClanSizeRequest{}).status, S(ClanStt::NOT_ENOUGH_GOLD));
    Exec(server.store(), "UPDATE clans SET clan_gold = " + std::to_string(cost + 7));
    EXPECT_EQ(alice.Send<ExpandClanSizeResponse>(ExpandClanSizeRequest{}).status, 0);
    const ReadClanInfoResponse own = Own(alice);
    EXPECT_EQ(own.clan->maxSize, server::clans::kStartSize + 1);
    EXPECT_EQ(own.clan->clanGold, 7);
    // The price depends on the size, so after the expansion the answer shows the cost of the next
    // place.
    EXPECT_EQ(own.expandCost, server::clans::ExpandCost(server::clans::kStartSize + 1));
    // Plenty of gold at the largest size, so the refusal is about the size. A cost of 0 is how the
    // answer says that no further place is for sale.
    Exec(server.store(), "UPDATE clans SET clan_gold = 100000, max_size = " + std::to_string(server::clans::kMaxSize));
    EXPECT_EQ(Own(alice).expandCost, 0);
    EXPECT_EQ(alice.Send<ExpandClanSizeResponse>(ExpandClanSizeRequest{}).status, S(ClanStt::REACHED_LIMIT));
}

TEST_P(ClanServerTest, MailCarriesTheSessionsSenderAndOnlySystemMailGivesItemsOnce) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001");
    // System mail is written straight to the table: no sender id, no receiver, and marked global.
    // The two item columns are parallel lists, so 1000 belongs to type 1 and 5 to type 2.
    Exec(server.store(),
         "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
         " VALUES ('', 'Voidrush', NULL, 'Gift', 'For you', '1,2', '1000,5', 1, 1, '')");
    SendInboxRequest send;
    // The first argument is the sender and the third the receiver; Alice's session sends Bob's id
    // as the sender here.
    Inbox mail("BOB0000001", "Alice", "BOB0000001", "Hi", "Boss at nine?");
    send.data = mail;
    EXPECT_EQ(alice.Send<SendInboxResponse>(send).status, S(ClanStt::FORBIDDEN_ACCESS)) << "a forged sender";
    mail.userId.reset();
    // The items do not make the send fail. They are dropped on the way, which shows when Bob reads
    // the mail.
    mail.itemsType = std::vector<InboxItem>{InboxItem::CRYSTAL};
    mail.itemsAmount = std::vector<int32_t>{5000};
    // send.data holds a copy of the mail, so the changes have to be assigned again before they are
    // sent.
    send.data = mail;
    EXPECT_EQ(alice.Send<SendInboxResponse>(send).status, 0);
    send.data->toUserId = "NOBODY0001";
    EXPECT_EQ(alice.Send<SendInboxResponse>(send).status, S(ClanStt::USER_NOT_FOUND));

    // Player mail and global mail are counted apart, one of each here.
    const auto unread = bob.Send<CountUnreadInboxResponse>(CountUnreadInboxRequest{});
    EXPECT_EQ(unread.unreadInbox, 1);
    EXPECT_EQ(unread.unreadGlobal, 1);
    FetchReceivedInboxRequest fetch;
    fetch.limit = 50;
    const auto received = bob.Send<FetchInboxResponse>(fetch);
    ASSERT_TRUE(received.records);
    ASSERT_EQ(received.records->size(), 1u);
    const Inbox& got = received.records->front();
    EXPECT_EQ(got.userId.value_or(""), "ALICE00001") << "stamped from the session";
    EXPECT_EQ(got.name.value_or(""), "Alice");
    EXPECT_FALSE(got.itemsType) << "a player's mail carries no items";
    EXPECT_FALSE(got.read);

    ReadInboxRequest read;
    read.ibId = got.ibId;
    // Alice wrote this mail and still cannot mark it as read, as that belongs to the receiver.
    EXPECT_EQ(alice.Send<ReadInboxResponse>(read).status, S(ClanStt::INVALID_PARAM)) << "not alice's to read";
    EXPECT_EQ(bob.Send<ReadInboxResponse>(read).status, 0);
    EXPECT_EQ(bob.Send<CountUnreadInboxResponse>(CountUnreadInboxRequest{}).unreadInbox, 0);
    ClaimInboxRequest claimPlayerMail;
    claimPlayerMail.ibId = got.ibId;
    // A mail without items has nothing to claim, and reading it before makes no difference.
    EXPECT_EQ(bob.Send<ClaimInboxResponse>(claimPlayerMail).status, S(ClanStt::INVALID_PARAM));

    const auto global = bob.Send<FetchInboxResponse>(FetchGlobalInboxRequest{});
    ASSERT_TRUE(global.records);
    ASSERT_EQ(global.records->size(), 1u);
    ASSERT_TRUE(global.records->front().itemsAmount);
    // Both amounts come back in the order of the stored list, which is what ties them to their
    // types.
    EXPECT_EQ(*global.records->front().itemsAmount, (std::vector<int32_t>{1000, 5}));
    ClaimInboxRequest claim;
    claim.ibId = global.records->front().ibId;
    EXPECT_EQ(bob.Send<ClaimInboxResponse>(claim).status, 0);
    EXPECT_EQ(bob.Send<ClaimInboxResponse>(claim).status, S(ClanStt::DONE_BEFORE));
    EXPECT_EQ(alice.Send<ClaimInboxResponse>(claim).status, 0) << "each player claims their own copy";
    // The claim is kept per player and shown on the one shared mail, so it stays listed for Bob as
    // claimed.
    EXPECT_TRUE(bob.Send<FetchInboxResponse>(FetchGlobalInboxRequest{}).records->front().claimed);

    DeleteInboxRequest del;
    del.ibId = got.ibId;
    EXPECT_EQ(bob.Send<DeleteInboxResponse>(del).status, 0);
    EXPECT_TRUE(bob.Send<FetchInboxResponse>(fetch).records->empty());
}

TEST_P(ClanServerTest, MailIsLimitedPerHourAndABlockedSenderIsRefused) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001");
    SendInboxRequest send;
    // An empty sender id is accepted, unlike one that names another player.
    send.data = Inbox("", "Alice", "BOB0000001", "Hi", "again");
    for (int i = 0; i < server::clans::kMailPerHour; ++i) EXPECT_EQ(alice.Send<SendInboxResponse>(send).status, 0) << i;
    EXPECT_EQ(alice.Send<SendInboxResponse>(send).status, S(ClanStt::REACHED_LIMIT));
    // Just over an hour, so the mails sent before no longer count against the limit and the
    // refusal below can come only from the block.
    server.AdvanceClock(3601);
    BlockUserSpamInboxRequest block;
    block.spamUserId = "ALICE00001";
    block.spam = true;
    EXPECT_EQ(bob.Send<BlockUserSpamInboxResponse>(block).status, 0);
    EXPECT_EQ(alice.Send<SendInboxResponse>(send).status, S(ClanStt::FORBIDDEN_ACCESS));
    // The mails that arrived before the block are hidden too, not just later ones.
    EXPECT_TRUE(bob.Send<FetchInboxResponse>(FetchReceivedInboxRequest{}).records->empty()) << "hidden while blocked";
    const auto blocked = bob.Send<FetchBlockedUserInboxResponse>(FetchBlockedUserInboxRequest{});
    ASSERT_TRUE(blocked.records);
    EXPECT_EQ(*blocked.records, std::vector<std::string>{"ALICE00001"});
}

// A player's profile reads the player's clan: clan id 0 and the player's id, whoever asks (a
// clan's page is open to all); a player in no clan has none to show.
TEST_P(ClanServerTest, AClanIsFoundByOneOfItsMembers) {
    ClanPeer leader = Peer("LEADERPAGE"), visitor = Peer("VISITOR001");
    ASSERT_EQ(Create(leader, "Wolves"), 0);
    ReadFullClanInfoRequest byPlayer;
    byPlayer.userId = leader.id;
    // A clan id of 0 makes the server look the clan up by the player named in userId. That field
    // names the page's subject here, so another player's id is not refused as a forged caller.
    byPlayer.clanId = 0;
    const auto page = visitor.Send<ReadFullClanInfoResponse>(byPlayer);
    ASSERT_EQ(page.status, 0);
    ASSERT_TRUE(page.clan);
    EXPECT_EQ(page.clan->name.value_or(""), "Wolves");
    ASSERT_TRUE(page.members);
    EXPECT_EQ(page.members->size(), 1u);
    // Asking about oneself gives no fallback either: without a membership there is no clan to
    // find.
    byPlayer.userId = visitor.id;
    EXPECT_EQ(visitor.Send<ReadFullClanInfoResponse>(byPlayer).status, S(ClanStt::CLAN_NOT_EXIST));
}

TEST_P(ClanServerTest, TheFirstStartClansAreThereToFindAndJoinAndLoadOnce) {
    const std::string file = std::string(VOIDRUSH_RESOURCE_DIR) + "/server/clans.json";
    std::string error;
    ASSERT_TRUE(server::clans::SeedClans(server.store(), file, server.clockUnixSeconds(), error)) << error;
    // The second load reports success as well, so a server may run it at each start.
    ASSERT_TRUE(server::clans::SeedClans(server.store(), file, server.clockUnixSeconds(), error)) << error;
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clans"), 3) << "a second load adds nothing";

    ClanPeer newcomer = Peer("NEWBIE0001");
    FetchRandomClanRequest random;
    // The search describes what the player can meet: level 1 and no gold for a fee. Two of the
    // three clans ask no more than that.
    random.level = 1;
    random.gold = 0;
    random.size = 10;
    const auto open = newcomer.Send<FetchRandomClanResponse>(random);
    ASSERT_TRUE(open.clans);
    EXPECT_EQ(open.clans->size(), 2u) << "the clan asking level 10 and a fee is left out";
    SearchClanRequest search;
    // Typed in lower case, and one clan of the file matches.
    search.clanName = "comet";
    search.limit = 10;
    const auto found = newcomer.Send<SearchClanResponse>(search);
    ASSERT_TRUE(found.clans);
    ASSERT_EQ(found.clans->size(), 1u);
    EXPECT_EQ(found.clans->front().memberCount, 3);
    // In an SQL LIKE pattern a bare % matches every name, so without escaping this search would
    // list all the clans.
    search.clanName = "%";
    EXPECT_TRUE(newcomer.Send<SearchClanResponse>(search).clans->empty()) << "a % in the text matches only a %";

    ReadFullClanInfoRequest full;
    full.clanId = found.clans->front().clanId;
    const auto info = newcomer.Send<ReadFullClanInfoResponse>(full);
    ASSERT_EQ(info.status, 0);
    EXPECT_EQ(info.leaderName.value_or(""), "Sable");
    ASSERT_TRUE(info.members);
    EXPECT_EQ(info.members->size(), 3u);
    // The page of a clan the caller is not in has no entry for the caller, while the list of its
    // members is still filled.
    EXPECT_FALSE(info.member) << "not the newcomer's clan";
    // A first-start clan is run by the server: a request is admitted at once.
    EXPECT_EQ(Ask(newcomer, open.clans->front().clanId), 0);
    const ReadClanInfoResponse joined = Own(newcomer);
    ASSERT_EQ(joined.status, 0);
    EXPECT_EQ(joined.clan->clanId, open.clans->front().clanId);
    // An admission at once leaves no request row behind, neither a waiting nor an approved one.
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clan_requests"), 0);
    EXPECT_EQ(newcomer.Send<CountUnreadInboxResponse>(CountUnreadInboxRequest{}).unreadGlobal, 1) << "the welcome mail";
}

TEST_P(ClanServerTest, ABrokenSeedFileIsRefusedWithItsReasonAndLoadsNothing) {
    // The process id in the name keeps test runs at the same time from writing to each other's
    // file.
    const auto dir = std::filesystem::temp_directory_path() / ("voidrush-clan-seed-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    struct Case {
        const char* text;
        const char* reason;
    };
    // In order: text that is not whole JSON, a clan without a leader, a member id without the
    // prefix for seeded players, a size that is too large, and one player leading two clans. Each
    // has to be refused for its own reason, which the second field looks for in the error.
    for (const Case& c : {Case{"{", "parse"}, Case{R"({"clans":[{"name":"A","members":[{"userId":"seed-x","name":"X"}]}]})", "leader"},
                          Case{R"({"clans":[{"name":"A","members":[{"userId":"PLAYERAAAA","name":"X","leader":true}]}]})",
                               "seed-"},
                          Case{R"({"clans":[{"name":"A","maxSize":500,"members":[]}]})", "maxSize"},
                          Case{R"({"clans":[{"name":"A","members":[{"userId":"seed-x","name":"X","leader":true}]},)"
                               R"({"name":"B","members":[{"userId":"seed-x","name":"X","leader":true}]}]})",
                               "two clans"}}) {
        const auto file = dir / "clans.json";
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before SeedClans opens the file. Opening it also empties what the case before wrote.
        std::ofstream(file) << c.text;
        std::string error;
        EXPECT_FALSE(server::clans::SeedClans(server.store(), file.string(), 0, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(server::clans::SeedClans(server.store(), (dir / "missing.json").string(), 0, error));
    // In the last case clan A is valid by itself and clan B brings the fault. A count of 0 shows
    // that a file is loaded whole or not at all.
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clans"), 0);
    std::filesystem::remove_all(dir);
}

// The last clan code to get its operation, the chat channel's history: a body naming no channel
// is refused as a bad parameter, no longer answered "not available".
TEST_P(ClanServerTest, TheChannelHistoryCodeAnswersWithItsOwnOperation) {
    ClanPeer alice = Peer("ALICE00001");
    // The base request carries the code and no channel, so the answer has to come from the
    // operation's own check of its body.
    const auto answer = alice.Send<ClanBaseResponse>(ClanBaseRequest(ClanRequestType::LOAD_CHANNEL_HISTORY));
    EXPECT_EQ(alice.httpStatus, 200);
    EXPECT_EQ(answer.status, S(ClanStt::INVALID_PARAM));
}

// Walks one packed value: false (with `why`) at the first integer not in the shortest signed
// form the clan endpoint's peers read (fixint, then int 8, 16, 32 or 64), an unsigned form among
// them.
bool ShortestSigned(std::string_view bytes, std::size_t& at, std::string& why) {
    // Checks that n more bytes are there, and otherwise sets `why`. It answers by why.empty(), so
    // the caller must pass an empty `why`, and after the first fault every further check fails as
    // well.
    const auto need = [&](std::size_t n) {
        if (at + n > bytes.size()) why = "cut short";
        return why.empty();
    };
    // Reads n bytes as a big-endian number and moves past them: 03 e8 gives 3 * 256 + 232 = 1000.
    // It does not check the length itself, so need(n) has to come first.
    const auto big = [&](int n) {
        uint64_t v = 0;
        for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        at += n;
        return v;
    };
    if (!need(1)) return false;
    const auto tag = static_cast<unsigned char>(bytes[at++]);
    // Walks n values one after another by calling the function again. All levels share `at`, so a
    // nested map or array leaves it at the byte after its end.
    const auto values = [&](uint64_t n) {
        for (uint64_t i = 0; i < n; ++i)
            if (!ShortestSigned(bytes, at, why)) return false;
        return true;
    };
    // The comma expression moves `at` and yields true, and it is reached only when need(n) found
    // the bytes.
    const auto skip = [&](uint64_t n) { return need(n) && (at += n, true); };
    // Values that are complete in their tag byte: 0 to 127, -32 to -1, nil, false and true.
    if (tag <= 0x7f || tag >= 0xe0 || tag == 0xc0 || tag == 0xc2 || tag == 0xc3) return true;
    // The low four bits count pairs, and each pair is a key and a value: 0x82 means four values to
    // walk. An array's count in the next line is used as it is.
    if (tag >= 0x80 && tag <= 0x8f) return values(2 * (tag & 0x0f));
    if (tag >= 0x90 && tag <= 0x9f) return values(tag & 0x0f);
    if (tag >= 0xa0 && tag <= 0xbf) return skip(tag & 0x1f);
    // Refused even where the number would need that width, since the readers know signed forms
    // only. The tag has been consumed already, so its position is at - 1.
    if (tag >= 0xcc && tag <= 0xcf) {
        why = "an unsigned integer form at byte " + std::to_string(at - 1);
        return false;
    }
    if (tag >= 0xd0 && tag <= 0xd3) {
        // The four tags double in width: 0xd0 is 1 byte, 0xd1 2, 0xd2 4 and 0xd3 8.
        const int width = 1 << (tag - 0xd0);
        if (!need(width)) return false;
        const uint64_t raw = big(width);
        // Narrowing to the signed type of the same width first gives the right sign: ff in one
        // byte becomes -1, where a direct cast of the 64-bit value would give 255.
        const int64_t v = width == 1 ? static_cast<int8_t>(raw) : width == 2 ? static_cast<int16_t>(raw)
                        : width == 4 ? static_cast<int32_t>(raw) : static_cast<int64_t>(raw);
        // Asks whether the next smaller form would hold the value. For one byte that is the
        // fixint, down to -32; 1000 in two bytes does not fit int 8 and is right, 100 in two bytes
        // is too long. 200 needs int 16 here, as int 8 ends at 127.
        const bool shorter = width == 1 ? v >= -32 : width == 2 ? v >= INT8_MIN && v <= INT8_MAX
                           : width == 4 ? v >= INT16_MIN && v <= INT16_MAX : v >= INT32_MIN && v <= INT32_MAX;
        if (shorter) why = std::to_string(v) + " in a longer form than it needs";
        return !shorter;
    }
    switch (tag) {
        case 0xca: return skip(4);
        case 0xcb: return skip(8);
        // The order matters: need(1) makes sure the length byte is there, big(1) reads it, and
        // skip then checks and passes that many bytes. Binary and string data share the layout.
        case 0xc4: case 0xd9: return need(1) && skip(big(1));
        case 0xc5: case 0xda: return need(2) && skip(big(2));
        case 0xc6: case 0xdb: return need(4) && skip(big(4));
        case 0xdc: return need(2) && values(big(2));
        case 0xdd: return need(4) && values(big(4));
        // As in the short map form the count is of pairs. big returns 64 bits, so doubling a
        // 32-bit count cannot overflow.
        case 0xde: return need(2) && values(2 * big(2));
        case 0xdf: return need(4) && values(2 * big(4));
        // Reached by the extension forms and the unused tag 0xc1, which are refused rather than
        // skipped.
        default: why = "a form no clan message uses"; return false;
    }
}

// The member names of a packed map, without their values, for comparing the shape of two answers.
// Anything but a map gives an empty set, so the caller should have a non-empty set on the other
// side.
std::set<std::string> Keys(const std::string& packed) {
    std::set<std::string> keys;
    // The handle owns the memory the map points into, so it has to live until the loop is done.
    const auto handle = msgpack::unpack(packed.data(), packed.size());
    const msgpack::object& map = handle.get();
    if (map.type != msgpack::type::MAP) return keys;
    for (uint32_t i = 0; i < map.via.map.size; ++i) keys.insert(map.via.map.ptr[i].key.as<std::string>());
    return keys;
}

// A request of nothing but its code, as a plain number, so codes without an enumerator can be sent
// too.
struct AnyClanCode {
    int32_t type = 0;
    MSGPACK_DEFINE_MAP(type);
};

TEST_P(ClanServerTest, AnswersCarryEveryIntegerInItsShortestSignedForm) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001");
    ClanWith(alice, bob, "Stars");
    // The raw bytes are needed: decoding accepts a longer or an unsigned form just as well and
    // would hide the difference.
    const std::string info = alice.SendForBytes(ReadClanInfoRequest{});
    ASSERT_FALSE(info.empty());
    const ReadClanInfoResponse decoded = Own(alice);
    // Times in milliseconds do not fit 32 bits: these are the members that took uint 64.
    ASSERT_TRUE(decoded.member && decoded.clan);
    // Guards the test itself: with times that fit 32 bits the walk would pass without having met a
    // 64-bit integer.
    EXPECT_GT(decoded.member->joinTime, int64_t{UINT32_MAX});
    EXPECT_GT(decoded.clan->createdTime, int64_t{UINT32_MAX});

    CreateClanRequest again;
    again.name = std::string("Alice");
    ClanInfo second;
    second.name = "Moons";
    again.clan = second;
    const std::string joined = alice.SendForBytes(again);
    // The same request is sent twice, once for its bytes and once decoded. It is refused both
    // times and changes nothing, so the two answers agree.
    ASSERT_EQ(alice.Send<CreateClanResponse>(again).status, S(ClanStt::USER_HAD_JOINED_CLAN));
    // The ten bytes are a6, the tag of a six-letter string, the six letters, d1 for int 16, and 03
    // e8. An unsigned form would have another tag in place of d1.
    EXPECT_NE(joined.find(std::string("\xa6status\xd1\x03\xe8", 10)), std::string::npos) << "1000 as int 16";

    for (const std::string& answer : {info, joined, bob.SendForBytes(FetchJoinClanRequest{})}) {
        std::size_t at = 0;
        std::string why;
        EXPECT_TRUE(ShortestSigned(answer, at, why)) << why;
        // The walk covers one value, so ending at the last byte shows that nothing follows the
        // answer's map.
        EXPECT_EQ(at, answer.size());
    }
}

// A refusal decided before the operation runs (a caller id naming someone else, a code the
// endpoint has no operation for) is still the answer's whole map with a status the game knows.
TEST_P(ClanServerTest, ARefusalBeforeTheOperationIsTheWholeAnswerWithAKnownStatus) {
    ClanPeer alice = Peer("ALICE00001"), bob = Peer("BOB0000001");
    ClanWith(alice, bob, "Stars");
    ReadClanInfoRequest others;
    // Bob is in the same clan and Alice could read its page; the refusal is about naming him as
    // the caller.
    others.userId = bob.id;
    const std::string refused = alice.SendForBytes(others);
    ASSERT_EQ(alice.httpStatus, 200);
    // A default response is packed to get the full set of member names. The refusal has to carry
    // all of them, not a short map with the status alone.
    EXPECT_EQ(Keys(refused), Keys(server::backend::Write(ReadClanInfoResponse{})));
    EXPECT_EQ(alice.Send<ReadClanInfoResponse>(others).status, S(ClanStt::FORBIDDEN_ACCESS));

    // 9999 is no code at all, 1031 a gap among the clan codes, 80 and 18 the general API's.
    for (const int32_t code : {9999, 1031, 80, 18, -1}) {
        SCOPED_TRACE(code);
        // ClanBaseResponse has the status that the clan answers share, enough to read a refusal to
        // a code that has no response type here.
        const auto answer = alice.Send<ClanBaseResponse>(AnyClanCode{code});
        // HTTP still answers 200 for an unknown code; the refusal is in the status of the body.
        EXPECT_EQ(alice.httpStatus, 200);
        EXPECT_EQ(answer.status, S(ClanStt::INVALID_PARAM));
    }
}

VOIDRUSH_ON_EACH_STORE(ClanServerTest);

}  // namespace
