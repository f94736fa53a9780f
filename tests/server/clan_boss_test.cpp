// The clan boss on the real in-process server, on its scripted clock (2026-01-15 10:00 UTC at the
// start): the daily window's states, fights that count only after a join and within the caps,
// two members hitting at once, the ranking and the leader's hour.
#include <gtest/gtest.h>


#include <atomic>
#include <numeric>
#include <thread>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/ClanBossMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "server/clans/ClanBoss.h"
#include "server/store/Store.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

using namespace Clan;
using servertest::ClanPeer;
namespace boss = server::clans;

int32_t S(ClanStt s) { return static_cast<int32_t>(s); }

// The int64_t{0} seed sets the type of the running sum; a plain 0 would add the hit points up in
// int. Tests compare totals because a boss keeps its hit points per part.
int64_t Sum(const std::vector<int64_t>& v) { return std::accumulate(v.begin(), v.end(), int64_t{0}); }

class ClanBossServerTest : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer server{ServerOptions()};
    ClanPeer Peer(const std::string& id) {
        ClanPeer peer(server.url(), id);
        // EXPECT and not ASSERT: gtest's fatal assertions return without a value, which a function
        // returning a ClanPeer cannot do.
        EXPECT_EQ(peer.id, id);
        return peer;
    }
    void SetUp() override {
        StoreCase::SetUp();
        if (IsSkipped()) return;
        leader = std::make_unique<ClanPeer>(Peer("LEADER0001"));
        member = std::make_unique<ClanPeer>(Peer("MEMBER0001"));
        // This peer is never admitted to the clan, so it stands for a player without one.
        outsider = std::make_unique<ClanPeer>(Peer("OUTSIDE001"));
        CreateClanRequest create;
        create.name = "Lea";
        ClanInfo clan;
        clan.name = "Hunters";
        create.clan = clan;
        ASSERT_EQ(leader->Send<CreateClanResponse>(create).status, 0);
        clanId = leader->Send<ReadClanInfoResponse>(ReadClanInfoRequest{}).clan->clanId;
        AskJoinClanRequest ask;
        ask.name = "Mem";
        ask.clanId = clanId;
        ASSERT_EQ(member->Send<AskJoinClanResponse>(ask).status, 0);
        FetchJoinClanRequest fetch;
        fetch.limit = 50;
        ApproveJoinClanRequest approve;
        approve.reqId = leader->Send<FetchJoinClanResponse>(fetch).records->front().reqId;
        approve.accept = true;
        ASSERT_EQ(leader->Send<ApproveJoinClanResponse>(approve).status, 0);
    }
    ReadClanBossConfigResponse Config(ClanPeer& who) { return who.Send<ReadClanBossConfigResponse>(ReadClanBossConfigRequest{}); }
    int32_t Join(ClanPeer& who) {
        JoinClanBossRequest join;
        join.clanId = clanId;
        return who.Send<JoinClanBossResponse>(join).status;
    }
    DamageClanBossResponse Hit(ClanPeer& who, std::vector<int64_t> damage, std::string bossId = "") {
        DamageClanBossRequest hit;
        // Without an id the boss is looked up first, as the caller's config shows it now. Pass the
        // id when that lookup could name another day's boss.
        hit.bossId = bossId.empty() ? Config(who).boss->bossId : bossId;
        hit.damage = std::move(damage);
        return who.Send<DamageClanBossResponse>(hit);
    }
    // Moves the scripted clock to `hour`:`minute` UTC of the fixture's day.
    void At(int hour, int minute = 0) {
        // Counted from midnight of the start day, not from the current time: At(12, 30) is
        // midnight + 45000 s, an advance of 9000 s from the 10:00 start. Hours above 23 reach the
        // next day, and calls must go forward in time or the advance turns negative.
        const int64_t target = (testsupport::VoidrushServer::StartUnixSeconds() / 86400) * 86400 + hour * 3600 + minute * 60;
        server.AdvanceClock(target - server.clockUnixSeconds());
    }
    std::unique_ptr<ClanPeer> leader, member, outsider;
    int32_t clanId = 0;
};

TEST_P(ClanBossServerTest, TheWindowOpensAtTheClansHourAndDamageCountsOnlyAfterAJoinWithinTheCaps) {
    // 10:00, the window opens at noon.
    ReadClanBossConfigResponse before = Config(*member);
    ASSERT_EQ(before.status, 0);
    ASSERT_TRUE(before.boss);
    const int64_t dayStart = (server.clockUnixSeconds() / 86400) * 86400;
    // The boss times are in milliseconds, the clock and the constants in seconds.
    EXPECT_EQ(before.boss->beginTime, (dayStart + boss::kBossDefaultHourUtc * 3600) * 1000);
    EXPECT_EQ(before.boss->endTime - before.boss->beginTime, boss::kBossWindowSeconds * 1000);
    EXPECT_EQ(Sum(before.boss->currHp), Sum(before.boss->startHp));
    EXPECT_EQ(before.remainFree, boss::kBossFreeFights);
    EXPECT_EQ(Join(*member), S(ClanStt::NOT_IN_BOSS_TIME)) << "the window is not open yet";
    EXPECT_EQ(Config(*outsider).status, S(ClanStt::USER_NOT_JOIN_CLAN));

    At(12, 30);
    EXPECT_EQ(Hit(*member, {1000}).status, S(ClanStt::FORBIDDEN_ACCESS)) << "no fight was joined";
    ASSERT_EQ(Join(*member), 0);
    // The free fight is used up by the join, before any damage is pushed.
    EXPECT_EQ(Config(*member).remainFree, boss::kBossFreeFights - 1);
    // The rows are one part over the cap, a sum over the cap whose parts are each within it, a
    // negative part, and four parts for a boss that has three.
    struct Case {
        std::vector<int64_t> damage;
        int32_t status;
    };
    for (const Case& c : {Case{{boss::kBossMaxDamagePerFight + 1}, S(ClanStt::INVALID_PARAM)},
                          Case{{boss::kBossMaxDamagePerFight, 1}, S(ClanStt::INVALID_PARAM)},
                          Case{{-5}, S(ClanStt::INVALID_PARAM)},
                          Case{{1, 1, 1, 1}, S(ClanStt::INVALID_PARAM)}}) {
        EXPECT_EQ(Hit(*member, c.damage).status, c.status) << c.damage.size() << " parts, first " << c.damage.front();
    }
    EXPECT_EQ(Hit(*member, {1000}, "1-0").status, S(ClanStt::INVALID_PARAM)) << "another boss";
    EXPECT_EQ(Sum(Config(*member).boss->currHp), Sum(before.boss->startHp)) << "refused pushes change nothing";

    // Accepted without another join, so the refused pushes above did not use up the joined fight.
    // The score is the sum of the parts, 40000 + 10000 = 50000.
    const DamageClanBossResponse hit = Hit(*member, {40000, 10000});
    ASSERT_EQ(hit.status, 0);
    EXPECT_EQ(hit.record->score, 50000);
    EXPECT_EQ(Sum(hit.boss->currHp), Sum(before.boss->startHp) - 50000);
    EXPECT_EQ(Hit(*member, {1000}).status, S(ClanStt::FORBIDDEN_ACCESS)) << "one push per joined fight";

    // After the window (and the grace for a fight begun in it) nothing is taken.
    ASSERT_EQ(Join(*member), 0);
    At(16, 0);
    EXPECT_EQ(Join(*leader), S(ClanStt::NOT_IN_BOSS_TIME));
    At(16, 11);
    // The id of the boss already fought is passed and a joined fight is still open from 12:30,
    // which leaves the time as the reason for the refusal.
    EXPECT_EQ(Hit(*member, {1000}, hit.boss->bossId.value_or("")).status, S(ClanStt::NOT_IN_BOSS_TIME));

    // The next day brings a new boss with full hit points and new free fights.
    At(24 + 12, 5);
    // Two free fights were used the day before, yet the full number is back, and the member's
    // score starts again from 0.
    const ReadClanBossConfigResponse next = Config(*member);
    EXPECT_NE(next.boss->bossId, hit.boss->bossId);
    EXPECT_EQ(Sum(next.boss->currHp), Sum(next.boss->startHp));
    EXPECT_EQ(next.remainFree, boss::kBossFreeFights);
    EXPECT_EQ(next.record->score, 0);
}

TEST_P(ClanBossServerTest, TwoMembersHittingAtOnceBothCountAndTheBossDiesOnce) {
    At(13);
    const std::string bossId = Config(*leader).boss->bossId.value_or("");
    // 120000 hit points left on the first part, none on the others.
    ASSERT_EQ(Join(*leader), 0);
    // The member's fight stays open for the thread below; the leader's is spent by the next push,
    // so the leader has to join once more.
    ASSERT_EQ(Join(*member), 0);
    ASSERT_EQ(Hit(*leader, {0, boss::kBossMaxDamagePerFight}).status, 0);
    // Writes the hit points straight into the store, since wearing the boss down to this state by
    // pushes would take many joined fights. The statement has no WHERE and changes every boss row,
    // which is fine while a single clan has a boss.
    server.store().WithDb([&](server::db::Connection& db) { ASSERT_TRUE(db.Exec("UPDATE clan_bosses SET curr_hp = '120000,0,0'")); });
    ASSERT_EQ(Join(*leader), 0);
    std::atomic<bool> go{false};
    std::atomic<int> ok{0};
    std::vector<std::thread> hitters;
    for (ClanPeer* who : {leader.get(), member.get()}) {
        hitters.emplace_back([&, who] {
            ClanPeer session(server.url(), who->id);
            while (!go) std::this_thread::yield();
            DamageClanBossRequest hit;
            hit.bossId = bossId;
            // Two pushes of 100000 meet 120000 hit points: whichever is first takes 100000 and the
            // other the 20000 left. A lost update would show as hit points remaining or as a total
            // above 120000.
            hit.damage = {100000};
            if (session.Send<DamageClanBossResponse>(hit).status == 0) ++ok;
        });
    }
    go = true;
    for (auto& t : hitters) t.join();
    EXPECT_EQ(ok.load(), 2) << "both pushes count";
    const ReadClanBossConfigResponse after = Config(*leader);
    EXPECT_EQ(Sum(after.boss->currHp), 0);
    ReadTopClanBossRequest top;
    top.clanId = clanId;
    const ReadTopClanBossResponse ranking = member->Send<ReadTopClanBossResponse>(top);
    ASSERT_EQ(ranking.status, 0);
    ASSERT_EQ(ranking.records->size(), 2u);
    const int64_t total = (*ranking.records)[0].score + (*ranking.records)[1].score;
    // The leader's first push, a full cap on the second part, is in the ranking too and is taken
    // off: 100000 + 20000 remains from the two threads.
    EXPECT_EQ(total - boss::kBossMaxDamagePerFight, 120000) << "the two fights took exactly what was left";
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM clan_bosses WHERE defeated_at > 0"), 1);
    EXPECT_EQ(Join(*member), S(ClanStt::DONE_BEFORE)) << "a defeated boss takes no more fights";
}

TEST_P(ClanBossServerTest, OnlyTheLeaderMovesTheHourAndOnlyOutsideTheWindow) {
    ModifyClanBossRequest modify;
    modify.hour = 7;  // 07:00 in UTC+7 is midnight UTC
    EXPECT_EQ(member->Send<ModifyClanBossResponse>(modify).status, S(ClanStt::FORBIDDEN_ACCESS));
    // The hours run from 0 to 23, so 24 is the first one out of range.
    modify.hour = 24;
    EXPECT_EQ(leader->Send<ModifyClanBossResponse>(modify).status, S(ClanStt::BOSS_TIME_INVALID));
    // Hours are sent in the game's zone, and the modulo wraps a sum past midnight. With a zone of
    // 7, 11:00 UTC is sent as 18.
    modify.hour = (11 + boss::kBossHourZone) % 24;  // 11:00 UTC
    const ModifyClanBossResponse moved = leader->Send<ModifyClanBossResponse>(modify);
    ASSERT_EQ(moved.status, 0);
    const int64_t dayStart = (server.clockUnixSeconds() / 86400) * 86400;
    EXPECT_EQ(moved.boss->beginTime, (dayStart + 11 * 3600) * 1000);
    // Half an hour after the new opening and still before the default noon, so a join can succeed
    // only if the window really moved.
    At(11, 30);
    EXPECT_EQ(Join(*member), 0) << "the window follows the new hour";
    // The very request that was accepted at 10:00 is refused now that the window is open.
    EXPECT_EQ(leader->Send<ModifyClanBossResponse>(modify).status, S(ClanStt::BOSS_ONGOING));

    ReadClanBossUserActiveRequest active;
    active.clanId = clanId;
    const ReadClanBossUserActiveResponse fighting = leader->Send<ReadClanBossUserActiveResponse>(active);
    ASSERT_EQ(fighting.status, 0);
    // The leader asks but has not joined a fight, so the member is the single record.
    ASSERT_EQ(fighting.records->size(), 1u);
    EXPECT_EQ(fighting.records->front().userId.value_or(""), "MEMBER0001");
    active.clanId = clanId + 1;
    EXPECT_EQ(leader->Send<ReadClanBossUserActiveResponse>(active).status, S(ClanStt::DIFFERENT_CLAN));
}

VOIDRUSH_ON_EACH_STORE(ClanBossServerTest);

}  // namespace
