// The game's clan operations through its own transport against the real in-process server: the
// registry's components, the clan records they keep in the run state, the gold taken only after
// the server's yes, a donation's answer, mail sent, listed, read and claimed once, the transport's
// failure text and its production host order.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "ClanTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "clans/ClanOperations.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "framework/StoredKeys.h"
#include "server/clans/Clans.h"
#include "server/store/Store.h"
#include "services/AnalysticManager.h"
#include "support/TestHttpServer.h"
#include "support/VoidrushServer.h"

namespace {

using namespace Clan;

// Each test sends requests through PeyroRequestBehaviour's shared operations, lets Settle() bring
// in the answers, and then checks what the callbacks received and what changed in the run state,
// the purse and the stored preferences. Outcome gathers the two callbacks that many of these
// requests take, a yes or no and a text for the player. Where a test needs clans, members or mail
// to exist already, it writes the rows straight into the server's store with SQL. The steps inside
// a test build on one another, so a balance or membership left by one request is the starting
// point of the next.
struct Outcome {
    // Empty until the callback runs, so a comparison with true or with false also fails when no
    // answer came. A plain bool could not tell a refusal from silence.
    std::optional<bool> ok;
    std::string text;
    // The callback keeps a pointer to this Outcome, which therefore has to outlive the request.
    // The tests hold it in a local variable and call Settle() before it goes out of scope.
    Flag flag() {
        return [this](bool v) { ok = v; };
    }
    // Keeps the latest text only. It stays empty if the callback never runs, so an empty text says
    // something only together with the value of ok.
    TextResult words() {
        return [this](const std::string& t) { text = t; };
    }
};

using ClanClientTest = clantest::ClanGameTest;
using clantest::Exec;

TEST_F(ClanClientTest, CreatingReadsTheClanIntoTheRunStateAndCostsOnlyAfterTheServersYes) {
    // UpdateGold takes a change, not a new balance. Passing the target minus the current gold ends
    // at exactly 200000 whatever was there before: with 500 in the purse it adds 199500.
    GoldInapp::UpdateGold(200000 - GoldInapp::gold, CollectGold::Cho);
    GoldInapp::UpdateCrystal(50 - GoldInapp::crystal, CollectCrystal::Cho);
    ClanInfo clan;
    clan.name = "Stars";
    clan.avatarVip = 1;
    Outcome created;
    PeyroRequestBehaviour::mCreatClan->Request(clan, created.flag(), created.words());
    Settle();
    ASSERT_EQ(created.ok, true) << created.text;
    // 200000 less the price of 100000. Had the gold been taken both on sending and on the answer,
    // this would read 0.
    EXPECT_EQ(GoldInapp::gold, 100000);
    EXPECT_EQ(GoldInapp::crystal, 30) << "a VIP picture costs 20 crystals";

    // A second creation is refused (one clan per player) and takes nothing.
    clan.name = "Other";
    // The 100000 gold left still covers the price and an ordinary picture needs no crystals, so
    // the refusal below comes from the membership and not from an empty purse.
    clan.avatarVip = 0;
    Outcome again;
    PeyroRequestBehaviour::mCreatClan->Request(clan, again.flag(), again.words());
    Settle();
    EXPECT_EQ(again.ok, false);
    // The expected text is built from the status number by the game's own conversion, so the test
    // does not depend on the wording or the language.
    EXPECT_EQ(again.text, PeyroRequestBehaviour::ConvertClanSttToString(1000));
    EXPECT_EQ(GoldInapp::gold, 100000);
    EXPECT_EQ(GoldInapp::crystal, 30);

    Outcome read;
    PeyroRequestBehaviour::mReadClanInfor->Request(read.flag(), read.words());
    Settle();
    ASSERT_EQ(read.ok, true);
    EXPECT_EQ(GAMESTATE::clanInfo.name.value_or(""), "Stars");
    EXPECT_EQ(GAMESTATE::idLeader, "PLAYERAAAA");
    EXPECT_TRUE(PeyroRequestBehaviour::CheckLeaderClan());
    EXPECT_EQ(GAMESTATE::memberInfo.name.value_or(""), "Kai");
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CLAN_NAME, ""), "Stars");
    // The stored channel id is the padded form of the clan id, not the bare number, so both have
    // to come from the same conversion.
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CLAN_CHANNEL_ID, ""), ReadClanInfor::ConvertClanId(GAMESTATE::clanInfo.clanId));
    // The id is filled up on the right with Y to ten characters: 123 gets seven, 0 gets nine, and
    // an id that already has ten digits stays as it is.
    EXPECT_EQ(ReadClanInfor::ConvertClanId(123), "123YYYYYYY");
    EXPECT_EQ(ReadClanInfor::ConvertClanId(0), "0YYYYYYYYY");
    EXPECT_EQ(ReadClanInfor::ConvertClanId(1234567890), "1234567890");
}

TEST_F(ClanClientTest, WithoutAClanTheOwnReadSucceedsEmptyAndJoiningPaysTheFeeOnlyWhenAsked) {
    Seed();
    // A clan id is planted first, so that finding 0 afterwards shows the read cleared the record.
    // Without it the check could pass on a value that was 0 all along.
    GAMESTATE::clanInfo.clanId = 77;
    Outcome read;
    PeyroRequestBehaviour::mReadClanInfor->Request(read.flag(), read.words());
    Settle();
    EXPECT_EQ(read.ok, true);
    EXPECT_EQ(GAMESTATE::clanInfo.clanId, 0) << "no clan: the records are emptied";

    std::vector<ClanInfo> found;
    Outcome search;
    PeyroRequestBehaviour::mSearchClan->Request("comet", search.flag(), search.words(),
                                                [&](const std::vector<ClanInfo>& clans) { found = clans; });
    Settle();
    // This has to stop the test and not just record a failure, because front() on an empty vector
    // is undefined.
    ASSERT_EQ(found.size(), 1u);
    const ClanInfo comet = found.front();
    EXPECT_EQ(comet.joinFee, 2000);

    GoldInapp::UpdateGold(10000 - GoldInapp::gold, CollectGold::Cho);
    Outcome ask;
    PeyroRequestBehaviour::mAskJoinCLan->Request(comet.joinFee, comet.clanId, ask.flag(), ask.words());
    Settle();
    EXPECT_EQ(ask.ok, true);
    // 10000 less the fee of 2000. The second request below would bring this to 6000 if a refusal
    // were charged.
    EXPECT_EQ(GoldInapp::gold, 8000);
    Outcome twice;
    PeyroRequestBehaviour::mAskJoinCLan->Request(comet.joinFee, comet.clanId, twice.flag(), twice.words());
    Settle();
    EXPECT_EQ(twice.ok, false);
    EXPECT_EQ(GoldInapp::gold, 8000) << "a refused request costs nothing";

    ReadFullClanInfoResponse full;
    PeyroRequestBehaviour::mReadFullClanInfor->Request("", comet.clanId, [&](const ReadFullClanInfoResponse& r) { full = r; },
                                                       [](bool) {});
    Settle();
    ASSERT_TRUE(full.members);
    EXPECT_EQ(full.members->size(), 4u) << "a first-start clan admits at once";
    ASSERT_TRUE(full.member);
    EXPECT_EQ(full.member->userId.value_or(""), "PLAYERAAAA");
}

TEST_F(ClanClientTest, ADonationKeepsTheServersClanAndTheDayIsThenDone) {
    // The clan_members insert names no columns, so its nine values must match the table's columns
    // in number and order. A change to that table means changing the inserts like this one as
    // well.
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (5, 'Stars', 0, 0, 0, 0, 0, '', 0, 0, 0, 10, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 5, 'Kai', 0, 0, 0, 0, 0, 0);");
    Outcome check;
    PeyroRequestBehaviour::mCheckDonateClan->Request(check.flag(), check.words());
    Settle();
    EXPECT_EQ(check.ok, true);
    EXPECT_EQ(GAMESTATE::remainDonateClan, 1);
    Outcome donate;
    // The donation is passed as one sum in gold, with each crystal counted as 20000: 100000 + 10 *
    // 20000 = 300000. The clan gains 30 from it, one for every 10000, and so goes from 10 to 40.
    PeyroRequestBehaviour::mDonateClan->Request(100000 + 10 * 20000, donate.flag(), donate.words());
    Settle();
    ASSERT_EQ(donate.ok, true) << donate.text;
    EXPECT_EQ(GAMESTATE::clanInfo.clanGold, 40) << "10 before, 30 from 100000 gold and 10 crystals";
    EXPECT_EQ(GAMESTATE::clanInfo.clanPoint, 100);
    Outcome after;
    PeyroRequestBehaviour::mCheckDonateClan->Request(after.flag(), after.words());
    Settle();
    EXPECT_EQ(after.ok, false);
    EXPECT_EQ(after.text, "") << "no more today: false without a text";
    EXPECT_EQ(GAMESTATE::remainDonateClan, 0);

    // This call takes no callbacks, so the run state is the place to see its effect. Settle() has
    // to cover both the contribution and the check that follows, since it is the check that writes
    // the remainder: 250 given, 750 still open.
    PeyroRequestBehaviour::ContributeClanPoint(ClanPointSupply::PvP, 250);
    Settle();
    EXPECT_EQ(GAMESTATE::contributeClanPoint[3], 750) << "the check after a contribution reads the rest";
}

TEST_F(ClanClientTest, MailIsSentListedReadAndASystemGiftClaimedOnce) {
    server::Store& store = server->store();
    // The first mail is for everybody: it has no recipient, is marked global and carries an item
    // to claim. The second is addressed to the player alone and has nothing attached. The counts
    // and lists below depend on this difference.
    Exec(store, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0);"
                "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
                " VALUES ('', 'Voidrush', NULL, 'Gift', 'For you', '1', '5000', 1, 1, '');"
                "INSERT INTO mail (sender_id, sender_name, to_id, title, text, items_type, items_amount, at_ms, global, link)"
                " VALUES ('PLAYERBBBB', 'Lin', 'PLAYERAAAA', 'Hi', 'Boss?', '', '', 2, 0, '');");
    Outcome sent;
    PeyroRequestBehaviour::mSendInbox->Request(Inbox("PLAYERAAAA", "Kai", "PLAYERBBBB", "Re: Hi", "At nine"), sent.flag(),
                                               sent.words());
    Settle();
    EXPECT_EQ(sent.ok, true) << sent.text;

    // Optional, so that an answer of zero unread mails could not be confused with a callback that
    // never ran.
    std::optional<std::pair<int, int>> unread;
    PeyroRequestBehaviour::mCountUnreadInbox->Request([&](int normal, int system) { unread = {normal, system}; });
    Settle();
    ASSERT_TRUE(unread);
    // One personal mail from Lin and one global mail. The reply just sent is addressed to the
    // other player and adds to neither count.
    EXPECT_EQ(*unread, std::make_pair(1, 1));

    std::vector<Inbox> received;
    PeyroRequestBehaviour::mFetchReceivedInbox->Request([&](const std::vector<Inbox>& mails) { received = mails; },
                                                        [](const std::string&) {});
    Settle();
    // The received list holds personal mail only. The global gift is fetched by a request of its
    // own further down, although it counted as unread above.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received.front().name.value_or(""), "Lin");
    Outcome read;
    PeyroRequestBehaviour::mReadInbox->Request(received.front().ibId.value_or(""), read.flag(), read.words());
    Settle();
    EXPECT_EQ(read.ok, true);

    std::vector<Inbox> global;
    PeyroRequestBehaviour::mFetchGlobalInbox->Request([&](const std::vector<Inbox>& mails) { global = mails; },
                                                      [](const std::string&) {});
    Settle();
    ASSERT_EQ(global.size(), 1u);
    Outcome claim, again;
    PeyroRequestBehaviour::mClaimInbox->Request(global.front().ibId.value_or(""), claim.flag(), claim.words());
    Settle();
    // The first claim has been settled before this one goes out with the same id, so the server
    // meets a claim already recorded and not two requests racing each other.
    PeyroRequestBehaviour::mClaimInbox->Request(global.front().ibId.value_or(""), again.flag(), again.words());
    Settle();
    EXPECT_EQ(claim.ok, true);
    EXPECT_EQ(again.ok, false);
    EXPECT_EQ(again.text, PeyroRequestBehaviour::ConvertClanSttToString(120));
}

// The join requests the player has sent, withdrawn once; the clans and members by rank; the
// day's sign-in, counted once.
TEST_F(ClanClientTest, SentRequestsAreListedAndWithdrawnOnceAndTheSignInCountsOnceADay) {
    // The player starts in no clan, so asking to join is possible. The 900 and 100 clan points fix
    // the order that the ranking below has to return.
    Exec(server->store(),
         "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0);"
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (5, 'Stars', 0, 0, 0, 0, 0, '', 0, 20000, 900, 10, 20),"
         " (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERBBBB', 5, 'Lin', 0, 0, 700, 0, 0, 0);");
    GoldInapp::UpdateGold(30000 - GoldInapp::gold, CollectGold::Cho);
    Outcome ask;
    PeyroRequestBehaviour::mAskJoinCLan->Request(20000, 5, ask.flag(), ask.words());
    Settle();
    ASSERT_EQ(ask.ok, true) << ask.text;

    std::vector<JoinClanReq> sent;
    Outcome listed;
    PeyroRequestBehaviour::mFethSentJoinClan->Request(listed.flag(), listed.words(),
                                                      [&](const std::vector<JoinClanReq>& r) { sent = r; });
    Settle();
    ASSERT_EQ(listed.ok, true) << listed.text;
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().clanName.value_or(""), "Stars");
    EXPECT_EQ(sent.front().fee, 20000);
    EXPECT_EQ(GoldInapp::gold, 10000) << "the fee the server recorded";
    std::optional<bool> cancel, cancelAgain;
    // Starting at -1 makes a refund of 0 meaningful: it must have been delivered by the callback.
    int refunded = -1, refundedAgain = -1;
    PeyroRequestBehaviour::mCancelSentJoin->Request(sent.front().reqId.value_or(""), [&](bool v, int fee) {
        cancel = v;
        refunded = fee;
    });
    Settle();
    // The list in sent was fetched before the withdrawal, so this sends the id of a request that
    // is already gone.
    PeyroRequestBehaviour::mCancelSentJoin->Request(sent.front().reqId.value_or(""), [&](bool v, int fee) {
        cancelAgain = v;
        refundedAgain = fee;
    });
    Settle();
    EXPECT_EQ(cancel, true);
    EXPECT_EQ(refunded, 20000);
    EXPECT_EQ(cancelAgain, false) << "a request is withdrawn once";
    EXPECT_EQ(refundedAgain, 0);
    // 10000 plus the refund of 20000. A second payout would show as 50000.
    EXPECT_EQ(GoldInapp::gold, 30000) << "paid back once";

    std::vector<ClanInfo> top;
    Outcome ranked;
    PeyroRequestBehaviour::mReadTopClan->Request(ranked.flag(), ranked.words(),
                                                 [&](const std::vector<ClanInfo>& c) { top = c; });
    Settle();
    ASSERT_EQ(ranked.ok, true);
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top.front().name.value_or(""), "Stars") << "by clan points";
    std::vector<MemberInfo> members;
    std::string rank = "unset";
    Outcome memberRank;
    // The last argument is the clan to rank. The player has withdrawn the request to clan 5 and is
    // no member of it, so this also shows that another clan's members can be read.
    PeyroRequestBehaviour::mReadTopMember->Request(
        memberRank.flag(), memberRank.words(),
        [&](const std::vector<MemberInfo>& m, const std::string& r) {
            members = m;
            rank = r;
        },
        5);
    Settle();
    ASSERT_EQ(memberRank.ok, true) << memberRank.text;
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members.front().name.value_or(""), "Lin");

    // Signing in needs a clan: a refusal is 0, like a day already signed.
    std::optional<int> state;
    PeyroRequestBehaviour::mCheckAttend->Request([&](int v) { state = v; });
    Settle();
    EXPECT_EQ(state, 0);
    Exec(server->store(), "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, 0, 0, 0);");
    PeyroRequestBehaviour::mCheckAttend->Request([&](int v) { state = v; });
    Settle();
    // 1 means today's sign-in is still open. Only the membership row was added since the 0 above,
    // so the clan is what made the difference.
    EXPECT_EQ(state, 1);
    std::optional<bool> signedIn, signedAgain;
    PeyroRequestBehaviour::mAttendClan->Request([&](bool v) { signedIn = v; });
    Settle();
    PeyroRequestBehaviour::mAttendClan->Request([&](bool v) { signedAgain = v; });
    Settle();
    EXPECT_EQ(signedIn, true);
    EXPECT_EQ(signedAgain, false);
    PeyroRequestBehaviour::mCheckAttend->Request([&](int v) { state = v; });
    Settle();
    EXPECT_EQ(state, 0);
    Outcome own;
    PeyroRequestBehaviour::mReadClanInfor->Request(own.flag(), own.words());
    Settle();
    // The membership row began with zeros and one sign-in is worth 100, so counting the refused
    // second one would show here as a higher number.
    EXPECT_EQ(GAMESTATE::memberInfo.point, 100) << "the sign-in's points are the server's";

    // The optional around the vector separates an answer with no entries, which is expected here,
    // from no answer at all.
    std::optional<std::vector<MemberRewardHistory>> history;
    Outcome monthly;
    PeyroRequestBehaviour::mReadHistoryTopMember->Request(monthly.flag(), monthly.words(),
                                                          [&](const std::vector<MemberRewardHistory>& r) { history = r; });
    Settle();
    EXPECT_EQ(monthly.ok, true);
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->empty());
}

// The VIP benefit goes for the stored account; its answer is only logged, with the status's name.
TEST_F(ClanClientTest, TheVipBenefitIsAskedForTheStoredAccountOnlyAndItsAnswerLogged) {
    // The call offers no callback, so the test reads the log to learn what the server answered.
    PeyroRequestBehaviour::VipBenefitClan(11);
    Settle();
    EXPECT_EQ(log.Count("VipDailyBenefit USER_NOT_JOIN_CLAN"), 1) << "the server answered: no clan";
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, 0, 0, 0);");
    PeyroRequestBehaviour::VipBenefitClan(11);
    Settle();
    // The short prefix counts every logged answer, the longer one in the next check only those
    // refused for lack of a clan. With 2 and 1, the second answer was a different one.
    EXPECT_EQ(log.Count("VipDailyBenefit "), 2);
    EXPECT_EQ(log.Count("VipDailyBenefit USER_NOT_JOIN_CLAN"), 1);
    engine::Prefs::SetString(stored_keys::CURRENT_ID, "");
    PeyroRequestBehaviour::VipBenefitClan(11);
    Settle();
    EXPECT_EQ(log.Count("VipDailyBenefit "), 2) << "no account, no request";
}

// The boss home's reads and a fight's pushes: the boss, free fights and score into the run
// state; the fight's damage counts after the join, in the window the server keeps.
TEST_F(ClanClientTest, TheClanBossIsReadJoinedHitAndRankedInItsWindow) {
    Exec(server->store(),
         "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
         " clan_point, clan_gold, max_size) VALUES (6, 'Moons', 0, 0, 0, 0, 0, '', 0, 0, 100, 0, 20);"
         "INSERT INTO clan_members VALUES ('PLAYERAAAA', 6, 'Kai', 0, 0, 0, 0, 0, 0);");
    // The SQL above changes the server only. The run state has not read the clan, so its id is set
    // here by hand.
    GAMESTATE::clanInfo.clanId = 6;
    Outcome config;
    PeyroRequestBehaviour::mReadConfigBoss->Request(config.flag(), config.words());
    Settle();
    ASSERT_EQ(config.ok, true) << config.text;
    // The health list is indexed at 0 further down, so an empty one has to end the test here.
    ASSERT_FALSE(GAMESTATE::clanBoss.startHp.empty());
    EXPECT_EQ(GAMESTATE::clanBoss.currHp, GAMESTATE::clanBoss.startHp);
    EXPECT_EQ(GAMESTATE::freeTurn, 3);
    // beginTime is in milliseconds and the server's clock in seconds, hence the division before
    // the two are compared.
    const int64_t opens = PeyroRequestBehaviour::mReadConfigBoss->boss.beginTime / 1000;
    EXPECT_GT(opens, server->clockUnixSeconds()) << "the window opens later today";

    // Moves the clock to one minute past the opening. If the window opens at 10000 and it is now
    // 4000, the step is 6060 and the clock ends at 10060.
    server->AdvanceClock(opens - server->clockUnixSeconds() + 60);
    PeyroRequestBehaviour::mJoinClanBoss->Request();
    Settle();
    PeyroRequestBehaviour::mDameClanBosss->Request({30000, 5000});
    Settle();
    EXPECT_EQ(log.Count("DameClanBosss OK"), 1);
    // Reading again brings the server's totals into the run state. The checks below rest on those
    // values and not on config.ok, which is already true from the first read.
    PeyroRequestBehaviour::mReadConfigBoss->Request(config.flag(), config.words());
    Settle();
    EXPECT_EQ(GAMESTATE::mScore, 35000);
    EXPECT_EQ(GAMESTATE::freeTurn, 2);
    // Damage is kept separately for each entry of the list sent: the first health value loses
    // 30000, not the whole 35000, while the score is the sum of both entries.
    EXPECT_EQ(GAMESTATE::clanBoss.startHp[0] - GAMESTATE::clanBoss.currHp[0], 30000);

    std::vector<TopClanBossRecord> ranking;
    PeyroRequestBehaviour::mReadTopClanBoss->Request([&](const std::vector<TopClanBossRecord>& r) { ranking = r; },
                                                     [](const std::string&) {});
    Settle();
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking.front().score, 35000);
    Outcome moved;
    // The clock still stands just inside the window opened above, and that is what makes this
    // change of boss fail.
    PeyroRequestBehaviour::mModifyClanBoss->Request(8, moved.flag(), moved.words());
    Settle();
    EXPECT_EQ(moved.ok, false);
    EXPECT_EQ(moved.text, PeyroRequestBehaviour::ConvertClanSttToString(111)) << "not while the boss is on";
}

// The transport on its own: production host 2 first, the failure text the player reads, an
// answer that is no response map taken as no answer.
TEST_F(ClanClientTest, TheTransportTriesHostTwoFirstAndFailsWithTheInternetText) {
    // A component of its own rather than the shared one, so its host list can be inspected and its
    // failure provoked directly.
    auto* read = Make<ReadClanInfor>("transport");
    StepFrames(1);
    EXPECT_NE(read->prodUrls[0].find("localhost"), std::string::npos) << read->prodUrls[0];
    EXPECT_NE(read->prodUrls[0].find("/api1/krendle/pack"), std::string::npos);
    // The fixture's server pointer is empty from here on, so nothing later in this test may use
    // it. The host checks come first for a plain read of the list, and the request must come
    // after.
    server.reset();  // nobody answers any more
    Outcome down;
    read->Request(down.flag(), down.words());
    Settle();
    EXPECT_EQ(down.ok, false);
    // Looked up by key, so the check holds in whatever language the game is running.
    EXPECT_EQ(down.text, Localization::LocalizationManager::Instance()->GetLocalizedValue(LocalizationKey::msg_check_internet));
}

}  // namespace
