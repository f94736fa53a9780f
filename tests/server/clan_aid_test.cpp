// Clan aid on the real in-process server: a request given once, by another member only, claimed
// once by its asker, the item and asker always the server's record, and the two cooldowns.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/ClanAidMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/clans/ClanAid.h"
#include "support/VoidrushServer.h"

namespace {

using namespace Clan;
using servertest::ClanPeer;

// Responses carry the status as a plain int32_t, so the scoped enum needs a cast before EXPECT_EQ
// can compare the two. Success is compared as a literal 0.
int32_t S(ClanStt s) { return static_cast<int32_t>(s); }

class ClanAidServerTest : public servertest::StoreCase {
protected:
    // Constructed with the fixture, before SetUp runs, and declared ahead of the peers: members
    // are destroyed in reverse order, so the peers go before the server they talk to.
    testsupport::VoidrushServer server{ServerOptions()};
    void SetUp() override {
        StoreCase::SetUp();
        // A skip in the base SetUp returns from that function alone; without this check the peers
        // would still be created and the clan set up for a skipped test.
        if (IsSkipped()) return;
        asker = std::make_unique<ClanPeer>(server.url(), "ASKER00001");
        giver = std::make_unique<ClanPeer>(server.url(), "GIVER00001");
        third = std::make_unique<ClanPeer>(server.url(), "THIRD00001");
        CreateClanRequest create;
        create.name = "Ask";
        ClanInfo clan;
        clan.name = "Helpers";
        create.clan = clan;
        ASSERT_EQ(asker->Send<CreateClanResponse>(create).status, 0);
        clanId = asker->Send<ReadClanInfoResponse>(ReadClanInfoRequest{}).clan->clanId;
        // Each request is approved before the next one is made, so front() can only be the one
        // just sent. Approving after both had asked would depend on the order of the list.
        for (ClanPeer* who : {giver.get(), third.get()}) {
            AskJoinClanRequest ask;
            ask.name = who->id;
            ask.clanId = clanId;
            ASSERT_EQ(who->Send<AskJoinClanResponse>(ask).status, 0);
            FetchJoinClanRequest fetch;
            fetch.limit = 50;
            ApproveJoinClanRequest approve;
            approve.reqId = asker->Send<FetchJoinClanResponse>(fetch).records->front().reqId;
            approve.accept = true;
            ASSERT_EQ(asker->Send<ApproveJoinClanResponse>(approve).status, 0);
        }
    }
    AskClanAidResponse Ask(ClanPeer& who, int32_t type) {
        AskClanAidRequest ask;
        ask.clanId = clanId;
        ask.aidType = type;
        return who.Send<AskClanAidResponse>(ask);
    }
    int32_t Give(ClanPeer& who, const std::string& aidId) {
        AcceptClanAidRequest accept;
        accept.aidId = aidId;
        return who.Send<AcceptClanAidResponse>(accept).status;
    }
    ClaimClanAidResponse Claim(ClanPeer& who, const std::string& aidId) {
        ClaimClanAidRequest claim;
        claim.aidId = aidId;
        return who.Send<ClaimClanAidResponse>(claim);
    }
    std::unique_ptr<ClanPeer> asker, giver, third;
    int32_t clanId = 0;
};

TEST_P(ClanAidServerTest, ARequestIsGivenOnceByAnotherMemberAndClaimedOnceByItsAsker) {
    EXPECT_EQ(Ask(*giver, 0).status, S(ClanStt::INVALID_PARAM));
    EXPECT_EQ(Ask(*giver, kClanAidTypes + 1).status, S(ClanStt::INVALID_PARAM));
    const AskClanAidResponse asked = Ask(*asker, 4);
    ASSERT_EQ(asked.status, 0);
    ASSERT_TRUE(asked.data);
    EXPECT_EQ(asked.data->userId.value_or(""), "ASKER00001");
    // The constant is in seconds and the answer in milliseconds. The full cooldown is expected
    // because the clock has not been advanced since the ask.
    EXPECT_EQ(asked.delayAskMs, server::clans::kAidAskCooldownSeconds * 1000);
    const std::string id = asked.data->aidId.value_or("");
    // A different item type, 5 after 4, is refused as well: the cooldown belongs to the asker, not
    // to the item.
    EXPECT_EQ(Ask(*asker, 5).status, S(ClanStt::TIME_INVALID)) << "the ask cooldown";

    FetchClanAidRequest list;
    list.clanId = clanId;
    const FetchClanAidResponse forGiver = giver->Send<FetchClanAidResponse>(list);
    ASSERT_EQ(forGiver.status, 0);
    ASSERT_EQ(forGiver.records->size(), 1u);
    EXPECT_TRUE(asker->Send<FetchClanAidResponse>(list).records->empty()) << "the own request is not offered";

    EXPECT_EQ(Claim(*asker, id).status, S(ClanStt::AID_NOT_APPROVED)) << "nothing to claim before a gift";
    EXPECT_EQ(Give(*asker, id), S(ClanStt::OWNERS_AID));
    // Two members give at once: one gift stands.
    std::atomic<int> given{0};
    // Keeps an early thread from giving before the other one has been started; both are released
    // together once the loop has finished.
    std::atomic<bool> go{false};
    std::vector<std::thread> givers;
    for (const char* who : {"GIVER00001", "THIRD00001"}) {
        givers.emplace_back([&, who] {
            // A session per thread, so no connection of the fixture is shared between threads.
            ClanPeer session(server.url(), who);
            while (!go) std::this_thread::yield();
            if (Give(session, id) == 0) ++given;
        });
    }
    go = true;
    for (auto& t : givers) t.join();
    EXPECT_EQ(given.load(), 1);

    // Sent after a gift stands, so the refusal is about who is claiming and not about a request
    // still waiting for its gift.
    EXPECT_EQ(Claim(*giver, id).status, S(ClanStt::INVALID_PARAM)) << "only the asker claims";
    const ClaimClanAidResponse claimed = Claim(*asker, id);
    ASSERT_EQ(claimed.status, 0);
    // The claim names the request by id and nothing else, so the 4 can only come from what was
    // stored when it was asked.
    EXPECT_EQ(claimed.aidType, 4) << "the item the server recorded";
    EXPECT_EQ(Claim(*asker, id).status, S(ClanStt::DONE_BEFORE)) << "claimed twice, paid once";
    EXPECT_TRUE(asker->Send<FetchSentClanAidResponse>(FetchSentClanAidRequest{}).records->empty());
}

TEST_P(ClanAidServerTest, CooldownsAreTheServersAndAGivenRequestCannotBeDeleted) {
    const std::string first = Ask(*asker, 1).data->aidId.value_or("");
    ReadClanAidInfoResponse info = asker->Send<ReadClanAidInfoResponse>(ReadClanAidInfoRequest{});
    EXPECT_EQ(info.delayAskMs, server::clans::kAidAskCooldownSeconds * 1000);
    EXPECT_EQ(info.delayAcceptMs, 0);
    // This gift also starts the giver's cooldown, which the gift to the second request then runs
    // into.
    ASSERT_EQ(Give(*giver, first), 0);
    DeleteClanAidRequest del;
    del.aidId = first;
    EXPECT_EQ(asker->Send<DeleteClanAidResponse>(del).status, S(ClanStt::AID_HAD_BEEN_APPROVED));

    // Asked by the third member, since the asker is still in the ask cooldown.
    const std::string second = Ask(*third, 2).data->aidId.value_or("");
    EXPECT_EQ(Give(*giver, second), S(ClanStt::TIME_INVALID)) << "the gift cooldown";
    // Advancing by exactly the cooldown is enough: the wait is over at its last second, not one
    // second later.
    server.AdvanceClock(server::clans::kAidGiveCooldownSeconds);
    EXPECT_EQ(Give(*giver, second), 0);

    // The ask cooldown has now passed for the asker, which leaves the unclaimed first item as the
    // reason for the refusal below.
    server.AdvanceClock(server::clans::kAidAskCooldownSeconds);
    EXPECT_EQ(Ask(*asker, 3).status, S(ClanStt::NEED_CLAIM_OLD_AID)) << "a given item waits to be claimed";
    ASSERT_EQ(Claim(*asker, first).status, 0);
    // The trailing underscore keeps the local from hiding the fixture's peer of the same name.
    const std::string third_ = Ask(*asker, 3).data->aidId.value_or("");
    del.aidId = third_;
    EXPECT_EQ(giver->Send<DeleteClanAidResponse>(del).status, S(ClanStt::INVALID_PARAM)) << "only the asker deletes";
    EXPECT_EQ(asker->Send<DeleteClanAidResponse>(del).status, 0);
    GetClanAidRequest get;
    // The second request was given and not yet claimed, and it is read here by a member who
    // neither asked for it nor gave it.
    get.aidId = second;
    const GetClanAidResponse now = asker->Send<GetClanAidResponse>(get);
    ASSERT_EQ(now.status, 0);
    ASSERT_TRUE(now.data);
    EXPECT_TRUE(now.data->approved);
    EXPECT_EQ(now.data->aidedUserId.value_or(""), "GIVER00001");
}

VOIDRUSH_ON_EACH_STORE(ClanAidServerTest);

}  // namespace
