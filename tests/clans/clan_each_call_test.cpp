// The clan requests the screens fire without waiting (the read-only checks, the boss's join and
// boards, the tournament boards, the aid claims, the channel history), called twice before the
// first answer came back, against the real in-process server: each call hears its own answer,
// once, and the answer of one never reaches the other's callbacks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ClanTestSupport.h"
#include "backend/PeyroRequestBehaviour.h"
#include "chat/LoadChannelHisTory.h"
#include "clans/ClanActivities.h"
#include "clans/ClanOperations.h"
#include "engine/GameObject.h"
#include "profile/GAMESTATE.h"

namespace {

using clantest::Exec;

// These tests issue clan requests in pairs without settling in between, then settle once and look
// at which callback each answer reached. A table holds the requests where counting callbacks is
// enough, and one test loops over it. The clan read and the aid claim have tests of their own,
// because there the content must also match what each caller asked for. All run on the store the
// fixture fills, and callbacks write into locals of the test body, so every test must settle
// before those locals go out of scope.
class ClanEachCallTest : public clantest::ClanGameTest {
protected:
    void SetUp() override {
        ClanGameTest::SetUp();
        clantest::LeadMoons(server->store());
        // The second clan for the test that reads two at once: its id 60 and the name 'Stars' must
        // match what that test asks for and expects.
        Exec(server->store(),
             "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES ('PLAYERBBBB', 'd', x'00', 0);"
             "INSERT INTO clans (id, name, created_ms, avatar, avatar_vip, avatar_border, flag, description, req_level, join_fee,"
             " clan_point, clan_gold, max_size) VALUES (60, 'Stars', 0, 0, 0, 0, 0, '', 0, 5000, 0, 0, 20);"
             "INSERT INTO clan_members VALUES ('PLAYERBBBB', 60, 'Lin', 0, 0, 0, 0, 0, 0);");
    }
};

// Calls `twice` issues two calls whose callbacks count into `heard[0]` and `heard[1]`.
struct TwoCalls {
    const char* name;
    // Takes `heard` by reference and indexes it unchecked, so the caller must pass at least two
    // elements and keep them alive until both answers are in.
    std::function<void(engine::GameObject& host, std::vector<int>& heard)> twice;
};

// Built on the first use and shared afterwards. The entries look up the request objects when they
// run, not when the table is built, so they use whatever the current fixture has set up.
const std::vector<TwoCalls>& Cases() {
    using P = PeyroRequestBehaviour;
    static const std::vector<TwoCalls> cases = {
        {"the day's sign-in check",
         [](engine::GameObject&, std::vector<int>& heard) {
             // `i` is captured by value so each callback keeps its own slot, 0 or 1, after the
             // loop has ended; by reference it would dangle.
             for (int i = 0; i < 2; ++i) P::mCheckAttend->Request([&heard, i](int) { ++heard[i]; });
         }},
        {"the clan points check",
         [](engine::GameObject&, std::vector<int>& heard) {
             // With no failure callback given, a failed check would leave its slot at 0 and fail
             // the case.
             for (int i = 0; i < 2; ++i) P::mCheckContributeClanPoint->Request([&heard, i](bool) { ++heard[i]; }, nullptr);
         }},
        {"the unread mail count",
         [](engine::GameObject&, std::vector<int>& heard) {
             for (int i = 0; i < 2; ++i) P::mCountUnreadInbox->Request([&heard, i](int, int) { ++heard[i]; });
         }},
        {"the boss's join",
         [](engine::GameObject&, std::vector<int>& heard) {
             // Success and refusal count into the same slot: the case asks only that an answer
             // arrives, whichever it is. A call that fired both would show 2.
             for (int i = 0; i < 2; ++i)
                 P::mJoinClanBoss->Request([&heard, i] { ++heard[i]; }, [&heard, i](const std::string&) { ++heard[i]; });
         }},
        {"the boss's fighters",
         [](engine::GameObject&, std::vector<int>& heard) {
             for (int i = 0; i < 2; ++i)
                 P::mReadUserActive->Request([&heard, i](const std::vector<Clan::TopClanBossRecord>&) { ++heard[i]; },
                                             [&heard, i](bool) { ++heard[i]; });
         }},
        {"the boss's board",
         [](engine::GameObject&, std::vector<int>& heard) {
             for (int i = 0; i < 2; ++i)
                 P::mReadTopClanBoss->Request([&heard, i](const std::vector<Clan::TopClanBossRecord>&) { ++heard[i]; },
                                              [&heard, i](const std::string&) { ++heard[i]; });
         }},
        {"the tournament's boards",
         [](engine::GameObject&, std::vector<int>& heard) {
             for (int i = 0; i < 2; ++i)
                 P::mReadTopClanTour->Request([&heard, i](const std::string&) { ++heard[i]; },
                                              [&heard, i](const Clan::ReadTopClanTourResponse&) { ++heard[i]; });
         }},
        {"the tournament's prizes",
         [](engine::GameObject&, std::vector<int>& heard) {
             for (int i = 0; i < 2; ++i)
                 P::mReadClanTourHistory->Request([&heard, i](const Clan::ReadClanTourHistoryResponse&) { ++heard[i]; });
         }},
        {"an aid record",
         [](engine::GameObject& host, std::vector<int>& heard) {
             // One component serves both calls, so the second request starts on the same object
             // while the first is still waiting.
             auto* read = host.AddComponent<Clan::GetClanAid>();
             // The ids come out as "90" and "91", so the two calls ask for different records.
             for (int i = 0; i < 2; ++i) read->Request("9" + std::to_string(i), [&heard, i](const ::ClanAid&) { ++heard[i]; });
         }},
        {"the channel history",
         [](engine::GameObject& host, std::vector<int>& heard) {
             auto* history = host.AddComponent<LoadChannelHisTory>();
             // Both calls name the same channel, so their arguments can't tell them apart. The
             // pointers are never dereferenced; being called is what counts.
             for (int i = 0; i < 2; ++i)
                 history->Request("6YYYYYYYYY", [&heard, i](const std::vector<Clan::ChannelMsg>*, const std::string*) { ++heard[i]; });
         }},
    };
    return cases;
}

// The cases run in table order within one fixture, so what an earlier one changes on the server,
// such as the boss's join, is still there for the later ones.
TEST_F(ClanEachCallTest, TwoCallsBeforeAnAnswerEachHearTheirOwnAnswerOnce) {
    for (const TwoCalls& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Fresh counters for each case, declared inside the loop: an answer arriving after this
        // pass would write to a destroyed vector.
        std::vector<int> heard(2, 0);
        engine::GameObject* host = engine::GameObject::Find("registry");
        ASSERT_NE(host, nullptr);
        c.twice(*host, heard);
        Settle();
        // Compares both slots exactly: {0, 2} would mean the second call took over the first's
        // callback, {2, 2} that each answer reached both.
        EXPECT_EQ(heard, (std::vector<int>{1, 1})) << c.name;
    }
}

// A whole clan read for two clans at once: each caller gets the clan it asked for.
TEST_F(ClanEachCallTest, TwoClansReadAtOnceEachReachTheirOwnCaller) {
    // Names are appended, not assigned, so a repeated answer shows as "MoonsMoons". An empty
    // string means no answer came, and "?" an answer without a name.
    std::vector<std::string> names(2);
    int failed = 0;
    PeyroRequestBehaviour::mReadFullClanInfor->Request(
        "PLAYERAAAA", 6, [&](const Clan::ReadFullClanInfoResponse& r) { names[0] += r.clan->name.value_or("?"); },
        [&](bool) { ++failed; });
    PeyroRequestBehaviour::mReadFullClanInfor->Request(
        "PLAYERAAAA", 60, [&](const Clan::ReadFullClanInfoResponse& r) { names[1] += r.clan->name.value_or("?"); },
        [&](bool) { ++failed; });
    Settle();
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(names, (std::vector<std::string>{"Moons", "Stars"}));
}

// Two given aids claimed in one frame: each claim hears its own item (the screen pays that item),
// not the other's twice.
TEST_F(ClanEachCallTest, TwoAidsClaimedAtOnceEachPayTheirOwnItem) {
    // The two aids differ in id and item, so a swapped or doubled answer can be told from the
    // right one.
    Exec(server->store(),
         "INSERT INTO clan_members VALUES ('PLAYERCCCC', 6, 'Mo', 1, 0, 0, 0, 0, 0);"
         "INSERT INTO clan_aids VALUES (71, 6, 'PLAYERAAAA', 'Kai', " + std::to_string(static_cast<int>(ClanAidType::_10000_GOLD)) +
             ", 0, 1, 'PLAYERBBBB', 'Lin', 0, 0);"
             "INSERT INTO clan_aids VALUES (72, 6, 'PLAYERAAAA', 'Kai', " + std::to_string(static_cast<int>(ClanAidType::_1_CRYSTAL)) +
             ", 0, 1, 'PLAYERBBBB', 'Lin', 0, 0);");
    // A list per claim keeps repeats visible: a claim answered twice would hold two entries and
    // fail the comparison.
    std::vector<std::vector<ClanAidType>> items(2);
    PeyroRequestBehaviour::mClaimClanAid->Request("71", [&](ClanAidType t) { items[0].push_back(t); });
    PeyroRequestBehaviour::mClaimClanAid->Request("72", [&](ClanAidType t) { items[1].push_back(t); });
    Settle();
    EXPECT_EQ(items[0], (std::vector<ClanAidType>{ClanAidType::_10000_GOLD}));
    EXPECT_EQ(items[1], (std::vector<ClanAidType>{ClanAidType::_1_CRYSTAL}));
}

}  // namespace
