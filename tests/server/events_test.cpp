// The limited-time event, the world boss and the player boards on the real in-process server,
// seeded from the shipped first-start data and spoken to by several players over their own
// connections: scores and ranks from the server's own rules (ties share a place), rank rewards
// claimed once, boss damage within its cap counted once per report and from every player at
// once, board weights computed by the server and profile cards with both ranks.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/EventMessages.h"
#include "backend/messages/LeaderboardMessages.h"
#include "server/events/Events.h"
#include "server/store/Store.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using namespace VaskClientLib::Message::Impl;
using namespace VaskClientLib::Message::Impl::Event;
using namespace VaskClientLib::Message::Impl::WorldBoss;
using VaskClientLib::Data::EventStt;
using VaskClientLib::Data::UserScore;
using servertest::ClanPeer;

constexpr const char* kApi = "/api1/as/pack";
int32_t S(EventStt s) { return static_cast<int32_t>(s); }

testsupport::VoidrushServer::Options Seeded() {
    testsupport::VoidrushServer::Options options;
    options.seedDir = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";
    return options;
}

class EventServerTest : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer::Options SeededStore() const {
        testsupport::VoidrushServer::Options options = Seeded();
        options.db = ServerOptions().db;
        return options;
    }
    testsupport::VoidrushServer server{SeededStore()};

    ClanPeer Peer(const std::string& id) {
        ClanPeer peer(server.url(), id);
        EXPECT_EQ(peer.id, id);
        return peer;
    }
    EventInfo Info(ClanPeer& who) {
        GetEventInfoRequest request;
        request.id = who.id;
        request.size = 50;
        const auto response = who.Send<GetEventInfoResponse>(request, kApi);
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.info.has_value());
        return response.info.value_or(EventInfo{});
    }
    int32_t Push(ClanPeer& who, int32_t eventId, int level, int coins, const std::string& as = "") {
        PushEventRequest request;
        request.eventId = eventId;
        request.evt = EventGame{999, who.id + " name", as.empty() ? who.id : as, level, coins};
        return who.Send<PushEventResponse>(request, kApi).status;
    }
    WorldBossConfig Boss(ClanPeer& who) {
        const auto response = who.Send<ReadWorldBossConfigResponse>(ReadWorldBossConfigRequest{}, kApi);
        EXPECT_EQ(response.status, 0);
        EXPECT_TRUE(response.boss.has_value());
        return response.boss.value_or(WorldBossConfig{});
    }
    // Joins (or with `left`, leaves) the boss's fight, as a turn's start (or the game's quit) does.
    int32_t Join(ClanPeer& who, int32_t bossId, bool left = false) {
        JoinWorldBossRequest request;
        request.bossId = bossId;
        request.left = left;
        return who.Send<JoinWorldBossResponse>(request, kApi).status;
    }
    // Joins and buys a turn for `price` gold as purchase `id`, as the lobby's buy button does.
    JoinWorldBossResponse Buy(ClanPeer& who, int32_t bossId, int32_t price, const std::string& id) {
        JoinWorldBossRequest request;
        request.bossId = bossId;
        request.buyPrice = price;
        request.buyId = id;
        return who.Send<JoinWorldBossResponse>(request, kApi);
    }
    DamageWorldBossResponse Hit(ClanPeer& who, int32_t bossId, int64_t damage, int64_t total) {
        DamageWorldBossRequest request;
        request.user = WorldBossUser{who.id, who.id + " name", bossId, damage, total};
        request.size = 20;
        return who.Send<DamageWorldBossResponse>(request, kApi);
    }
};

TEST_P(EventServerTest, TheSeededEventRunsAndRanksEntriesByLevelThenCoinsWithTiesSharingAPlace) {
    ClanPeer ann = Peer("ann0000001"), bob = Peer("bob0000001"), cid = Peer("cid0000001"), dan = Peer("dan0000001");
    const EventInfo info = Info(ann);
    const int64_t now = server.clockUnixSeconds() * 1000;
    EXPECT_LT(info.beginTime, now);
    EXPECT_GT(info.endTime, now);

    EXPECT_EQ(Push(ann, info.id, 3, 500), 0);
    EXPECT_EQ(Push(bob, info.id, 5, 10), 0);
    EXPECT_EQ(Push(cid, info.id, 3, 500), 0);  // ties with ann
    EXPECT_EQ(Push(dan, info.id, 2, 9000), 0);
    EXPECT_EQ(Push(ann, info.id, 1, 0), 0);    // a lower score later keeps the best one

    GetTopEventRequest top;
    top.id = cid.id;
    top.eventId = info.id;
    top.size = 20;
    const auto board = cid.Send<GetTopEventResponse>(top, kApi);
    ASSERT_TRUE(board.records.has_value());
    std::vector<std::string> order;
    for (const EventGame& entry : *board.records) order.push_back(entry.c);
    EXPECT_EQ(order, (std::vector<std::string>{"bob0000001", "ann0000001", "cid0000001", "dan0000001"}));
    EXPECT_EQ(board.records->at(1).a, 3 * 100000000 + 500);  // computed here, not the 999 sent
    EXPECT_EQ(board.rank, "2");                               // cid shares ann's place
    top.id = dan.id;
    EXPECT_EQ(dan.Send<GetTopEventResponse>(top, kApi).rank, "4");

    // What the event cannot give is refused and changes nothing; so is an entry in another's name.
    struct Case {
        int level, coins;
    };
    for (const Case c : {Case{22, 0}, Case{-1, 0}, Case{5, server::events::kMaxEventCoins + 1}, Case{5, -3}}) {
        EXPECT_EQ(Push(dan, info.id, c.level, c.coins), S(EventStt::DATA_INVALID)) << c.level << " " << c.coins;
    }
    EXPECT_EQ(Push(dan, info.id + 7, 5, 5), S(EventStt::TIME_OUT_OF_RANGE));
    EXPECT_EQ(Push(dan, info.id, 20, 5, ann.id), -1);
    EXPECT_EQ(dan.httpStatus, 403);
    EXPECT_EQ(dan.Send<GetTopEventResponse>(top, kApi).rank, "4");
}

TEST_P(EventServerTest, RankRewardsOpenAtTheEndAndAreClaimedOnce) {
    ClanPeer ann = Peer("ann0000002"), bob = Peer("bob0000002");
    const EventInfo info = Info(ann);
    ASSERT_EQ(Push(ann, info.id, 4, 100), 0);

    GetAwardEventRequest award;
    award.id = ann.id;
    award.eventId = info.id;
    ClaimAwardEventRequest claim;
    claim.id = ann.id;
    claim.eventId = info.id;
    EXPECT_EQ(ann.Send<GetAwardEventResponse>(award, kApi).status, S(EventStt::REWARD_NOT_FOUND));  // still running
    EXPECT_EQ(ann.Send<ClaimAwardEventResponse>(claim, kApi).status, S(EventStt::REWARD_NOT_FOUND));

    server.AdvanceClock((info.endTime / 1000) - server.clockUnixSeconds());
    EXPECT_EQ(Push(bob, info.id, 20, 100), S(EventStt::TIME_OUT_OF_RANGE));  // too late to enter
    const auto first = ann.Send<GetAwardEventResponse>(award, kApi);
    ASSERT_EQ(first.status, 0);
    ASSERT_TRUE(first.award.has_value());
    ASSERT_EQ(first.award->rewards.size(), 2u);
    EXPECT_EQ(first.award->rewards[0].amount, 100000.0f);  // rank 1: gold, then crystals
    EXPECT_EQ(first.award->rewards[1].amount, 100.0f);

    EXPECT_EQ(ann.Send<ClaimAwardEventResponse>(claim, kApi).status, 0);
    EXPECT_EQ(ann.Send<ClaimAwardEventResponse>(claim, kApi).status, S(EventStt::HAD_REWARDED));
    EXPECT_EQ(ann.Send<GetAwardEventResponse>(award, kApi).status, S(EventStt::HAD_REWARDED));
    award.id = bob.id;
    claim.id = bob.id;
    EXPECT_EQ(bob.Send<GetAwardEventResponse>(award, kApi).status, S(EventStt::REWARD_NOT_FOUND));  // no entry
    EXPECT_EQ(bob.Send<ClaimAwardEventResponse>(claim, kApi).status, S(EventStt::REWARD_NOT_FOUND));
}

TEST_P(EventServerTest, BossDamageWithinItsCapLowersTheSharedHitPointsOncePerReport) {
    ClanPeer ann = Peer("ann0000003"), bob = Peer("bob0000003");
    const WorldBossConfig boss = Boss(ann);
    EXPECT_EQ(boss.currHp, boss.startHp);
    EXPECT_GT(boss.startHp, 0);
    ASSERT_EQ(Join(ann, boss.id), 0);
    ASSERT_EQ(Join(bob, boss.id), 0);

    auto hit = Hit(ann, boss.id, 12345, 12345);
    ASSERT_EQ(hit.status, 0);
    ASSERT_TRUE(hit.boss.has_value());
    EXPECT_EQ(hit.boss->currHp, boss.startHp - 12345);
    EXPECT_EQ(hit.boss->userCount, 2) << "both joined";
    EXPECT_EQ(hit.rank, "1");

    // The same report sent again (its total already counted) changes nothing.
    EXPECT_EQ(Hit(ann, boss.id, 12345, 12345).boss->currHp, boss.startHp - 12345);
    // Above the cap per turn: refused whole, no boss in the answer.
    const auto refused = Hit(bob, boss.id, 2000001, 2000001);
    EXPECT_EQ(refused.status, S(EventStt::DATA_INVALID));
    EXPECT_FALSE(refused.boss.has_value());
    EXPECT_EQ(Hit(bob, boss.id, -5, 10).status, S(EventStt::DATA_INVALID));
    EXPECT_EQ(Hit(bob, boss.id, 50, 10).status, S(EventStt::DATA_INVALID));  // a total below the turn
    EXPECT_EQ(Hit(bob, boss.id + 9, 50, 50).status, S(EventStt::TIME_OUT_OF_RANGE));
    EXPECT_EQ(Boss(bob).currHp, boss.startHp - 12345);

    // Reports in another player's name are refused before anything is read.
    DamageWorldBossRequest foreign;
    foreign.user = WorldBossUser{ann.id, "x", boss.id, 10, 99999};
    bob.Send<DamageWorldBossResponse>(foreign, kApi);
    EXPECT_EQ(bob.httpStatus, 403);

    ASSERT_EQ(Hit(bob, boss.id, 20000, 20000).status, 0);
    ReadTopWorldBossRequest top;
    top.id = ann.id;
    top.bossId = boss.id;
    top.size = 20;
    const auto board = ann.Send<ReadTopWorldBossResponse>(top, kApi);
    ASSERT_TRUE(board.records.has_value());
    ASSERT_EQ(board.records->size(), 2u);
    EXPECT_EQ(board.records->at(0).id, bob.id);
    EXPECT_EQ(board.records->at(0).totalDamage, 20000);
    EXPECT_EQ(board.rank, "2");
}

TEST_P(EventServerTest, TwoClientsHittingTheBossAtOnceBothCountAndTheFinalBlowEndsIt) {
    ClanPeer ann = Peer("ann0000004"), bob = Peer("bob0000004");
    const WorldBossConfig boss = Boss(ann);
    ASSERT_EQ(Join(ann, boss.id), 0);
    ASSERT_EQ(Join(bob, boss.id), 0);
    // Every turn each player holds: the full stock, the video turn and one bought turn.
    constexpr int kTurns = server::events::kBossTurnCap + 2;
    constexpr int64_t kDamage = 1000;
    std::atomic<int> failures{0};
    const auto fight = [&](ClanPeer& who) {
        for (int turn = 1; turn <= kTurns; ++turn) {
            const auto answer = Hit(who, boss.id, kDamage, kDamage * turn);
            if (answer.status != 0 || !answer.boss) ++failures;
        }
    };
    std::thread a([&] { fight(ann); });
    std::thread b([&] { fight(bob); });
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    const WorldBossConfig after = Boss(ann);
    EXPECT_EQ(after.currHp, boss.startHp - 2 * kTurns * kDamage);
    EXPECT_EQ(after.userCount, 2);

    // Drop the boss to a few hit points: the final blow takes only what is left, and its player
    // is announced as the lucky one.
    server.store().WithDb([&](server::db::Connection& db) { return db.Exec("UPDATE world_bosses SET curr_hp = 700"); });
    server.AdvanceClock(server::events::kBossTurnRegainMs / 1000);  // a turn comes back to each
    const auto last = Hit(bob, boss.id, 5000, kDamage * kTurns + 5000);
    ASSERT_TRUE(last.boss.has_value());
    EXPECT_EQ(last.boss->currHp, 0);
    EXPECT_TRUE(last.boss->dead);
    EXPECT_NE(last.boss->luckyUser.find(bob.id), std::string::npos);
    EXPECT_EQ(last.records->at(0).totalDamage, kDamage * kTurns + 700);
    // A report on a boss already dead counts nothing and says so, with the boss as it stands.
    const auto late = Hit(ann, boss.id, 10, kDamage * kTurns + 10);
    EXPECT_EQ(late.status, S(EventStt::TIME_OUT_OF_RANGE));
    ASSERT_TRUE(late.boss.has_value());
    EXPECT_EQ(late.boss->currHp, 0);
}

TEST_P(EventServerTest, EachBossReportIsAnsweredWithWhatItCounted) {
    ClanPeer ann = Peer("ann0000009");
    const WorldBossConfig boss = Boss(ann);
    ASSERT_EQ(Join(ann, boss.id), 0);
    ASSERT_EQ(Hit(ann, boss.id, 3000, 3000).status, 0);
    ASSERT_EQ(Hit(ann, boss.id, 1000, 4000).status, 0);
    // The last report sent again: counted once already, answered as it was.
    EXPECT_EQ(Hit(ann, boss.id, 1000, 4000).status, 0);
    // An older report arriving late (its total below the one counted) counts nothing.
    const auto stale = Hit(ann, boss.id, 3000, 3000);
    EXPECT_EQ(stale.status, S(EventStt::DATA_INVALID));
    EXPECT_EQ(Boss(ann).currHp, boss.startHp - 4000);
}

TEST_P(EventServerTest, ReportsBeyondThePlayersTurnsAreRefusedUntilATurnComesBack) {
    // A cheating client reports 30 turns at the cap within a minute: only the turns it holds count,
    // the 50,000,000-hit-point boss lives and nobody is its lucky player.
    ClanPeer cheat = Peer("cheat00001"), honest = Peer("honest0001");
    const WorldBossConfig boss = Boss(cheat);
    ASSERT_EQ(Join(cheat, boss.id), 0);
    ASSERT_EQ(Join(honest, boss.id), 0);
    constexpr int64_t kCap = 2000000;
    constexpr int kHeld = server::events::kBossTurnCap + 2;  // the stock, the video turn, one bought
    std::vector<int32_t> statuses;
    for (int turn = 1; turn <= 30; ++turn) statuses.push_back(Hit(cheat, boss.id, kCap, kCap * turn).status);
    std::vector<int32_t> expected(30, S(EventStt::NO_TURN_LEFT));
    std::fill(expected.begin(), expected.begin() + kHeld, 0);
    EXPECT_EQ(statuses, expected);
    WorldBossConfig now = Boss(honest);
    EXPECT_EQ(now.currHp, boss.startHp - kHeld * kCap);
    EXPECT_FALSE(now.dead);
    EXPECT_EQ(now.luckyUser, "");
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT total_damage FROM world_boss_players WHERE player_id = 'cheat00001'"),
              kHeld * kCap);

    // Another player's turns are its own.
    ASSERT_EQ(Hit(honest, boss.id, 5000, 5000).status, 0);
    // A refused report changes nothing when sent again; the turn that comes back counts it.
    const int64_t next = kCap * (kHeld + 1);
    EXPECT_EQ(Hit(cheat, boss.id, kCap, next).status, S(EventStt::NO_TURN_LEFT));
    server.AdvanceClock(server::events::kBossTurnRegainMs / 1000 - 1);
    EXPECT_EQ(Hit(cheat, boss.id, kCap, next).status, S(EventStt::NO_TURN_LEFT)) << "a second early";
    server.AdvanceClock(1);
    EXPECT_EQ(Hit(cheat, boss.id, kCap, next).status, 0);
    EXPECT_EQ(Hit(cheat, boss.id, kCap, next + kCap).status, 0) << "the bought turn of this period";
    EXPECT_EQ(Hit(cheat, boss.id, kCap, next + 2 * kCap).status, S(EventStt::NO_TURN_LEFT));
    EXPECT_EQ(Boss(honest).currHp, boss.startHp - (kHeld + 2) * kCap - 5000);
}

TEST_P(EventServerTest, BossDamageCountsOnlyFromAPlayerInTheFight) {
    ClanPeer ann = Peer("ann0000010");
    const WorldBossConfig boss = Boss(ann);
    // Without a join, after a leave, and after a join of another boss: refused whole, nothing
    // counted, no turn spent; the join that follows lets the same report count.
    struct Case {
        const char* what;
        std::function<void()> before;
    };
    const Case refused[] = {
        {"no join", [] {}},
        {"joined, then left", [&] { ASSERT_EQ(Join(ann, boss.id), 0); ASSERT_EQ(Join(ann, boss.id, true), 0); }},
        {"joined an unknown boss", [&] { EXPECT_EQ(Join(ann, boss.id + 9), S(EventStt::DATA_INVALID)); }},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        c.before();
        const auto answer = Hit(ann, boss.id, 5000, 5000);
        EXPECT_EQ(answer.status, S(EventStt::DATA_INVALID));
        EXPECT_FALSE(answer.boss.has_value());
        EXPECT_EQ(Boss(ann).currHp, boss.startHp);
    }
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM world_boss_turns WHERE player_id = 'ann0000010'"), 0)
        << "a refused report spends no turn";
    ASSERT_EQ(Join(ann, boss.id), 0);
    const auto counted = Hit(ann, boss.id, 5000, 5000);
    EXPECT_EQ(counted.status, 0);
    ASSERT_TRUE(counted.boss.has_value());
    EXPECT_EQ(counted.boss->currHp, boss.startHp - 5000);
}

// A join as an older device sends it: no price, no purchase id.
struct OlderJoin {
    int32_t type = static_cast<int32_t>(VaskClientLib::Message::VaskRequestType::JOIN_WORLD_BOSS);
    int32_t bossId = 0;
    bool left = false;
    MSGPACK_DEFINE_MAP(type, bossId, left);
};

// A turn bought for gold is recorded with its price once per purchase, answered with that price
// when asked again, refused beyond one per period, played first by the next report, and joins the
// fight as a plain join does; a plain join (as an older device sends it) buys nothing.
TEST_P(EventServerTest, ATurnBoughtForGoldIsRecordedOnceWithItsPriceAndPlayedByTheNextReport) {
    ClanPeer ann = Peer("ann0000020");
    const WorldBossConfig boss = Boss(ann);
    const auto row = [&](const char* column) {
        return testsupport::QueryInt(server.store(), std::string("SELECT ") + column +
                                                         " FROM world_boss_turns WHERE player_id = 'ann0000020'");
    };
    OlderJoin older;
    older.bossId = boss.id;
    const auto joined = ann.Send<JoinWorldBossResponse>(older, kApi);
    EXPECT_EQ(joined.status, 0);
    EXPECT_EQ(joined.boughtPrice, 0);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM world_boss_turns WHERE player_id = 'ann0000020'"), 0)
        << "a plain join buys nothing";
    ASSERT_EQ(Hit(ann, boss.id, 1000, 1000).status, 0) << "and is in the fight";

    struct Case {
        const char* what;
        int32_t price;
        const char* id;
        int32_t status;
        int32_t recorded;
    };
    const Case cases[] = {
        {"a price of no whole minute", 12500, "p-0", S(EventStt::DATA_INVALID), 0},
        {"a price below a minute's", 1, "p-0", S(EventStt::DATA_INVALID), 0},
        {"a price above the longest wait's", 31000, "p-0", S(EventStt::DATA_INVALID), 0},
        {"the largest price sent", 2147483647, "p-0", S(EventStt::DATA_INVALID), 0},
        {"bought", 12000, "p-1", 0, 12000},
        {"the same purchase asked again", 12000, "p-1", 0, 12000},
        {"asked again at another price", 3000, "p-1", 0, 12000},
        {"another purchase while that turn is unplayed", 5000, "p-2", 0, 0},
        {"no price", 0, "p-3", S(EventStt::DATA_INVALID), 0},
        {"a price below zero", -1000, "p-3", S(EventStt::DATA_INVALID), 0},
        {"no id", 1000, "", S(EventStt::DATA_INVALID), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto answer = Buy(ann, boss.id, c.price, c.id);
        EXPECT_EQ(answer.status, c.status);
        EXPECT_EQ(answer.boughtPrice, c.recorded);
        EXPECT_EQ(answer.boss.has_value(), c.status == 0);
    }
    EXPECT_EQ(row("bought_price"), 12000);
    EXPECT_EQ(row("bought_held"), 1);

    // The next report plays the bought turn, not one of the stock.
    const int64_t stock = row("turns");
    ASSERT_EQ(Hit(ann, boss.id, 4000, 5000).status, 0);
    EXPECT_EQ(row("bought_held"), 0);
    EXPECT_EQ(row("turns"), stock);
    // One bought turn a period: a new purchase now is refused, and records nothing.
    const auto refused = Buy(ann, boss.id, 9000, "p-4");
    EXPECT_EQ(refused.status, S(EventStt::NO_TURN_LEFT));
    EXPECT_EQ(refused.boughtPrice, 0);
    EXPECT_EQ(row("bought_price"), 12000);
    server.AdvanceClock(server::events::kBossTurnRegainMs / 1000);
    EXPECT_EQ(Buy(ann, boss.id, 9000, "p-4").boughtPrice, 9000) << "the next period's";
    // A purchase is a join: after a leave it brings the player back into the fight.
    ASSERT_EQ(Join(ann, boss.id, true), 0);
    EXPECT_EQ(Buy(ann, boss.id, 9000, "p-4").boughtPrice, 9000);
    EXPECT_EQ(Hit(ann, boss.id, 1000, 6000).status, 0);
    // An older purchase sent again two periods later is answered as it was, and buys nothing.
    server.AdvanceClock(2 * server::events::kBossTurnRegainMs / 1000);
    EXPECT_EQ(Buy(ann, boss.id, 12000, "p-1").boughtPrice, 12000);
    EXPECT_EQ(row("bought_held"), 0);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM world_boss_purchases WHERE player_id = 'ann0000020'"), 2);
    // A purchase on a boss the server does not know: refused.
    EXPECT_EQ(Buy(ann, boss.id + 9, 1000, "p-5").status, S(EventStt::DATA_INVALID));
}

TEST(BossTurns, TheStockComesBackOneTurnPerPeriodUpToTheCap) {
    using server::events::BossTurns;
    using server::events::kBossTurnCap;
    using server::events::kBossTurnRegainMs;
    using server::events::SpendBossTurn;
    BossTurns t;
    for (int i = 0; i < kBossTurnCap; ++i) ASSERT_TRUE(SpendBossTurn(t, 0));
    EXPECT_EQ(t.turns, 0);
    EXPECT_EQ(t.regainAtMs, kBossTurnRegainMs) << "the clock started with the first turn from a full stock";
    // Hours away bring back the whole stock, never more.
    BossTurns later = t;
    for (int i = 0; i < kBossTurnCap; ++i) ASSERT_TRUE(SpendBossTurn(later, 10 * kBossTurnRegainMs)) << i;
    EXPECT_EQ(later.turns, 0);
    EXPECT_FALSE(later.videoUsed);
    // Two periods bring back two.
    BossTurns two = t;
    ASSERT_TRUE(SpendBossTurn(two, 2 * kBossTurnRegainMs));
    ASSERT_TRUE(SpendBossTurn(two, 2 * kBossTurnRegainMs));
    EXPECT_EQ(two.turns, 0);
    EXPECT_EQ(two.regainAtMs, 3 * kBossTurnRegainMs);
    // With none held: the video turn once, then one bought turn per period.
    ASSERT_TRUE(SpendBossTurn(two, 2 * kBossTurnRegainMs));
    EXPECT_TRUE(two.videoUsed);
    ASSERT_TRUE(SpendBossTurn(two, 2 * kBossTurnRegainMs));
    const BossTurns before = two;
    EXPECT_FALSE(SpendBossTurn(two, 2 * kBossTurnRegainMs + 1));
    EXPECT_EQ(two.boughtAtMs, before.boughtAtMs) << "a refusal leaves the turns as they were";
}

UserScore Record(int level, int stars, int endless, const std::string& country) {
    UserScore score;
    score.n = "player";
    score.c = level;
    score.d = stars;
    score.b = endless;
    score.idCountry = country;
    score.a = 2000000000;      // what the client packs is not what ranks
    score.k = "";
    return score;
}

TEST_P(EventServerTest, BoardsRankTheServersWeightsGloballyByCountryAmongFriendsAndOnProfileCards) {
    struct Row {
        const char* id;
        int level, stars, endless;
        const char* country;
    };
    const std::vector<Row> rows{{"p000000001", 10, 20, 300, "vn"}, {"p000000002", 12, 5, 0, "us"},
                                {"p000000003", 10, 20, 300, "vn"}, {"p000000004", 3, 9, 99999, "vn"}};
    std::vector<ClanPeer> peers;
    for (const Row& row : rows) {
        peers.push_back(Peer(row.id));
        UpdateLeaderboardRequest update;
        update.score = Record(row.level, row.stars, row.endless, row.country);
        EXPECT_EQ(peers.back().Send<UpdateLeaderboardResponse>(update, kApi).status, 0);
    }
    QueryLeaderboardRequest global;
    global.id = "p000000003";
    global.global = true;
    global.size = 100;
    const auto world = peers[2].Send<QueryLeaderboardResponse>(global, kApi);
    ASSERT_TRUE(world.records.has_value());
    std::vector<std::string> order;
    for (const UserScore& s : *world.records) order.push_back(s.k);
    EXPECT_EQ(order, (std::vector<std::string>{"p000000002", "p000000001", "p000000003", "p000000004"}));
    EXPECT_EQ(world.records->at(0).weight, server::events::BoardWeight(12, 5, 0));
    EXPECT_EQ(world.records->at(3).weight, 3 * 10000000 + 9 * 10000 + 9999);
    EXPECT_EQ(world.rank, "2");  // tied with p000000001
    ASSERT_TRUE(world.mine.has_value());
    EXPECT_EQ(world.mine->k, "p000000003");

    QueryLeaderboardRequest country = global;
    country.global = false;
    country.idCountry = "vn";
    country.id = "p000000004";
    const auto vn = peers[3].Send<QueryLeaderboardResponse>(country, kApi);
    EXPECT_EQ(vn.records->size(), 3u);
    EXPECT_EQ(vn.rank, "3");

    // Friends by their social-network ids (bound to their players) or by player id.
    server.store().WithDb([&](server::db::Connection& db) {
        ASSERT_TRUE(db.Exec("INSERT INTO social_links VALUES ('fb', 'fb-two', 'p000000002')")) << db.Error();
    });
    QueryLeaderboardFriendRequest friends;
    friends.id = "p000000001";
    friends.fId = std::vector<std::string>{"p000000004", "fb-two", "nobody"};
    const auto mates = peers[0].Send<QueryLeaderboardResponse>(friends, kApi);
    ASSERT_EQ(mates.records->size(), 2u);
    EXPECT_EQ(mates.records->at(0).k, "p000000002");

    GetUserScoreRequest card;
    card.id = "fb-two";
    const auto profile = peers[3].Send<GetUserScoreResponse>(card, kApi);
    ASSERT_EQ(profile.status, 0);
    EXPECT_EQ(profile.user->c, 12);
    EXPECT_EQ(profile.rankGlobal, "1");
    EXPECT_EQ(profile.rankCountry, "1");
    card.id = "nobody";
    EXPECT_EQ(peers[3].Send<GetUserScoreResponse>(card, kApi).status, 404);

    // A social id that another player took as its player id before anyone had it (a squatter)
    // names the player whose account it is once that account is linked: the card and the friends'
    // board read the owner's record, not the squatter's.
    server.store().WithDb([&](server::db::Connection& db) {
        ASSERT_TRUE(db.Exec("INSERT INTO social_links VALUES ('gmail', 'p000000004', 'p000000002')")) << db.Error();
    });
    card.id = "p000000004";
    const auto owned = peers[0].Send<GetUserScoreResponse>(card, kApi);
    ASSERT_EQ(owned.status, 0);
    EXPECT_EQ(owned.user->c, 12) << "the owner's level, not the squatter's 3";
    friends.fId = std::vector<std::string>{"p000000004"};
    const auto squatted = peers[0].Send<QueryLeaderboardResponse>(friends, kApi);
    ASSERT_EQ(squatted.records->size(), 1u);
    EXPECT_EQ(squatted.records->at(0).k, "p000000002");

    // A record the game cannot hold is refused, and one in another's name too.
    UpdateLeaderboardRequest bad;
    bad.score = Record(161, 0, 0, "vn");
    EXPECT_EQ(peers[0].Send<UpdateLeaderboardResponse>(bad, kApi).status, -1);
    bad.score = Record(10, 31, 0, "vn");
    EXPECT_EQ(peers[0].Send<UpdateLeaderboardResponse>(bad, kApi).status, -1);
    bad.score = Record(10, 1, 0, "vn");
    bad.score->k = "p000000002";
    peers[0].Send<UpdateLeaderboardResponse>(bad, kApi);
    EXPECT_EQ(peers[0].httpStatus, 403);
}

// The top rows are kept between writes: every write shows in the next read, of every size and
// board it changes (a rise, a fall, a move to another country, a new player).
TEST_P(EventServerTest, ATopReadAfterABoardWriteShowsTheWrite) {
    std::vector<ClanPeer> peers;
    for (const char* id : {"p000000011", "p000000012", "p000000013"}) peers.push_back(Peer(id));
    auto post = [&](size_t who, int level, const char* country) {
        UpdateLeaderboardRequest update;
        update.score = Record(level, 0, 0, country);
        EXPECT_EQ(peers[who].Send<UpdateLeaderboardResponse>(update, kApi).status, 0);
    };
    auto top = [&](bool global, const char* country, int size) {
        QueryLeaderboardRequest query;
        query.id = "p000000011";
        query.global = global;
        query.idCountry = country;
        query.size = size;
        std::vector<std::string> order;
        const auto answer = peers[0].Send<QueryLeaderboardResponse>(query, kApi);
        if (answer.records) {
            for (const UserScore& s : *answer.records) order.push_back(s.k);
        }
        return order;
    };
    using Order = std::vector<std::string>;
    post(0, 5, "vn");
    post(1, 4, "vn");
    for (int read = 0; read < 2; ++read) {  // the second read is the kept one
        EXPECT_EQ(top(true, "", 100), (Order{"p000000011", "p000000012"}));
        EXPECT_EQ(top(true, "", 1), (Order{"p000000011"}));
    }
    post(1, 9, "vn");  // a rise
    EXPECT_EQ(top(true, "", 100), (Order{"p000000012", "p000000011"}));
    EXPECT_EQ(top(true, "", 1), (Order{"p000000012"}));
    EXPECT_EQ(top(false, "vn", 100), (Order{"p000000012", "p000000011"}));
    post(1, 9, "us");  // a move to another country
    EXPECT_EQ(top(false, "vn", 100), (Order{"p000000011"}));
    EXPECT_EQ(top(false, "us", 100), (Order{"p000000012"}));
    post(2, 7, "vn");  // a newcomer
    post(1, 1, "us");  // a fall
    EXPECT_EQ(top(true, "", 100), (Order{"p000000013", "p000000011", "p000000012"}));
    EXPECT_EQ(top(false, "vn", 100), (Order{"p000000013", "p000000011"}));
}

// The top rows of a board are encoded once and kept until the board changes; each answer still
// carries its own caller's place and record, and its bytes are those of the answer's record
// written whole, so a client decodes a kept answer exactly as a fresh one.
TEST_P(EventServerTest, AKeptBoardAnswerIsTheWholeRecordsBytesWithEachCallersOwnPlace) {
    std::vector<ClanPeer> peers;
    for (const char* id : {"p000000021", "p000000022", "p000000023"}) peers.push_back(Peer(id));
    for (ClanPeer& peer : peers) peer.endpoint = kApi;
    const int levels[] = {8, 6, 3};
    for (size_t i = 0; i < peers.size(); ++i) {
        UpdateLeaderboardRequest update;
        update.score = Record(levels[i], 0, 0, "vn");
        EXPECT_EQ(peers[i].Send<UpdateLeaderboardResponse>(update, kApi).status, 0);
    }
    struct Case {
        size_t caller;
        const char* rank;  // "" for a caller without a record
    };
    // The first read fills the kept rows; the others are answered from them.
    for (const Case& c : {Case{0, "1"}, Case{1, "2"}, Case{2, "3"}, Case{0, "1"}}) {
        SCOPED_TRACE(peers[c.caller].id);
        QueryLeaderboardRequest query;
        query.id = peers[c.caller].id;
        query.global = true;
        query.size = 100;
        const std::string bytes = peers[c.caller].SendForBytes(query);
        ASSERT_FALSE(bytes.empty());
        const server::backend::ParsedBody body = server::backend::ParseBody(bytes);
        ASSERT_TRUE(body) << body.error;
        QueryLeaderboardResponse answer;
        std::string error;
        ASSERT_TRUE(server::backend::Read(body.root(), answer, error)) << error;
        EXPECT_EQ(server::backend::Write(answer), bytes) << "the answer's layout is the record's";
        ASSERT_TRUE(answer.records.has_value());
        ASSERT_EQ(answer.records->size(), 3u);
        EXPECT_EQ(answer.records->front().k, "p000000021");
        EXPECT_EQ(answer.rank, c.rank);
        ASSERT_TRUE(answer.mine.has_value());
        EXPECT_EQ(answer.mine->k, peers[c.caller].id);
    }
    // A caller with no record of its own: no place and no record, the same top rows.
    ClanPeer newcomer = Peer("p000000024");
    newcomer.endpoint = kApi;
    QueryLeaderboardRequest query;
    query.id = newcomer.id;
    query.global = true;
    query.size = 2;
    const auto answer = newcomer.Send<QueryLeaderboardResponse>(query, kApi);
    ASSERT_TRUE(answer.records.has_value());
    EXPECT_EQ(answer.records->size(), 2u);
    EXPECT_EQ(answer.rank, "");
    EXPECT_FALSE(answer.mine.has_value());
}

// Others read every number of a board record, so a record with one out of its range is kept by
// nobody: NaN once went onto the board as it came.
TEST_P(EventServerTest, ABoardRecordWithANumberOutsideItsRangeIsNotKept) {
    ClanPeer peer = Peer("p000000009");
    struct Case {
        const char* what;
        void (*spoil)(UserScore&);
        int httpStatus;
    };
    const Case cases[] = {
        {"a win rate that is not a number", [](UserScore& s) { s.winRate = std::numeric_limits<float>::quiet_NaN(); }, 400},
        {"an infinite win rate", [](UserScore& s) { s.winRate = std::numeric_limits<float>::infinity(); }, 400},
        {"a win rate over 100 percent", [](UserScore& s) { s.winRate = 100.5f; }, 200},
        {"a negative win rate", [](UserScore& s) { s.winRate = -1.0f; }, 200},
        {"a ship digit past the last skin", [](UserScore& s) { s.listSpaceShip = 1111151111; }, 200},
        {"more ship types than there are", [](UserScore& s) { s.listSpaceShip = 11111111111; }, 200},
        {"a negative card list", [](UserScore& s) { s.listCard = -1; }, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UpdateLeaderboardRequest update;
        update.score = Record(10, 20, 300, "vn");
        c.spoil(*update.score);
        const auto answer = peer.Send<UpdateLeaderboardResponse>(update, kApi);
        EXPECT_EQ(peer.httpStatus, c.httpStatus);
        if (c.httpStatus == 200) { EXPECT_EQ(answer.status, -1); }
        EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM leaderboard"), 0);
    }
    // The same record within its ranges is kept and served as it was sent.
    UpdateLeaderboardRequest update;
    update.score = Record(10, 20, 300, "vn");
    update.score->winRate = 62.5f;
    update.score->listSpaceShip = 4321043210;
    ASSERT_EQ(peer.Send<UpdateLeaderboardResponse>(update, kApi).status, 0);
    QueryLeaderboardRequest global;
    global.id = peer.id;
    global.global = true;
    global.size = 10;
    const auto board = peer.Send<QueryLeaderboardResponse>(global, kApi);
    ASSERT_TRUE(board.records && board.records->size() == 1u);
    EXPECT_EQ(board.records->front().winRate, 62.5f);
    EXPECT_EQ(board.records->front().listSpaceShip, 4321043210);
}

}  // namespace

namespace {

TEST(EventSeedTest, ABadFirstStartFileNamesItsFaultAndLoadsNothing) {
    const std::string dir = ::testing::TempDir() + "/event_seeds";
    std::filesystem::create_directories(dir);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"[]", "is not a JSON object"},
        {R"({"events": [{"id": 1, "startsInHours": 0}]})", "lengthHours"},
        {R"({"events": [{"id": 1, "startsInHours": 0, "lengthHours": 5}, {"id": 1, "startsInHours": 9, "lengthHours": 5}]})", "repeated"},
        {R"({"worldBosses": [{"id": 1, "startsInHours": 0, "lengthHours": 5, "bossType": 0, "startHp": 0, "maxDamagePerTurn": 1}]})", "startHp"},
        {R"({"worldBosses": [{"id": 1, "startsInHours": 0, "lengthHours": 5, "bossType": 3, "startHp": 9, "maxDamagePerTurn": 1}]})", "bossType"},
        {"{not json", ""},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        const std::string file = dir + "/events.json";
        std::ofstream(file) << text;
        auto opened = server::Store::Open(":memory:");
        ASSERT_TRUE(opened);
        std::string error;
        EXPECT_FALSE(server::events::SeedEvents(*opened.store, file, 1000, error));
        EXPECT_NE(error.find(file), std::string::npos);
        EXPECT_NE(error.find(fault), std::string::npos) << error;
        const int64_t rows = testsupport::QueryInt(
            *opened.store, "SELECT (SELECT count(*) FROM events) + (SELECT count(*) FROM world_bosses)");
        EXPECT_EQ(rows, 0);
    }
}

VOIDRUSH_ON_EACH_STORE(EventServerTest);

}  // namespace
