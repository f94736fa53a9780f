// The game's realtime-tree client against the real server: reads keep the server's order, two
// transactions racing on one node both land (the loser re-runs on the winner's value), and the
// server's refusals reach the caller as faults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/net/WebRequest.h"
#include "platform/realtimedb/RealtimeDatabase.h"
#include "server/auth/Identity.h"
#include "server/http/VoidrushServer.h"
#include "server/rtdb/RealtimeTree.h"
#include "support/EngineTest.h"
#include "support/VoidrushServer.h"

namespace {

using nlohmann::json;
using nlohmann::ordered_json;
using realtimedb::FirebaseDatabase;
using realtimedb::TaskResult;

// Drives the game's database client against a test server and compares what the client reports
// with what the server's store holds. Each operation is asynchronous: its callback fills an
// optional, and Settle steps frames until the awaited ones are set, so results are read only after
// that. A RealtimeTree opened on the same store bypasses the client, which lets a test write in
// the middle of a transaction or check the stored value independently. The client's configuration
// is static, so SetUp points it at the current server and player before each test.
class RealtimeDatabaseClient : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        server.UseForGame();
        server::auth::Identity identity(server.store(), server.server().clock());
        const auto issued = identity.Register("dev-alice", std::string(64, 'a'), "ALICE00001");
        ASSERT_EQ(issued.httpStatus, 200);
        token = issued.token;
        // The token is handed over as a function that reads the member, not as a fixed string, so
        // a test can change the player's sign-in later by changing token.
        FirebaseDatabase::Configure(server.url("/rtdb/v1/"), [this] { return token; });
    }
    // A test that stops early can leave requests whose callbacks refer to its destroyed locals, so
    // they are aborted before the base class tears down.
    void TearDown() override {
        engine::net::WebRequest::AbortAll();
        EngineTest::TearDown();
    }
    // Runs frames until every callback has come (lock-step: one frame per exchange).
    void Settle(const std::function<bool()>& done) { ASSERT_TRUE(StepUntil(done, 200)); }

    testsupport::VoidrushServer server;
    std::string token;
};

TEST_F(RealtimeDatabaseClient, QueriesArriveInTheServersOrderAndAbsentNodesHaveNoRawJson) {
    server.PutNode("EventGame_code", R"({"x":{"a":3},"y":{"a":1},"z":{"a":2}})");
    std::optional<TaskResult> ordered, absent;
    // Sorted by a the children are y=1, z=2, x=3; the last two are z and x, still in ascending
    // order. This differs from the key order x, z, so a client that re-sorted by key would fail.
    FirebaseDatabase::GetReference("EventGame_code").OrderByChild("a").LimitToLast(2).GetValueAsync(
        [&](const TaskResult& r) { ordered = r; });
    FirebaseDatabase::GetReference("Award/Message").GetValueAsync([&](const TaskResult& r) { absent = r; });
    Settle([&] { return ordered && absent; });
    ASSERT_FALSE(ordered->faulted) << ordered->error;
    std::vector<std::string> keys;
    for (const auto& child : ordered->snapshot.Children()) keys.push_back(child.Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "x"}));
    ASSERT_FALSE(absent->faulted) << absent->error;
    EXPECT_FALSE(absent->snapshot.Exists());
    EXPECT_EQ(absent->snapshot.GetRawJsonValue(), "");
}

// Adds one star to the player's own entry on a board value.
bool AddStar(ordered_json& value) {
    // A node that does not exist yet arrives as null and becomes an object here. Indexing then
    // adds a null entry for the player, which is replaced by one with 0 stars, so the first call
    // on an empty board ends at 1.
    if (!value.is_object()) value = ordered_json::object();
    ordered_json& own = value["ALICE00001"];
    if (!own.is_object()) own = {{"id", "ALICE00001"}, {"stars", 0}, {"pvpPoint", 10}};
    own["stars"] = own["stars"].get<int>() + 1;
    return true;
}

TEST_F(RealtimeDatabaseClient, AConcurrentChangeMakesTheTransactionRunAgainAndBothIncrementsLand) {
    const std::string board = "PvPLeaderboard_V8/PvPGlobalLeaderboard";
    server::rtdb::RealtimeTree tree(server.store());
    std::vector<int> seen;  // the stars each run of the function saw
    std::optional<TaskResult> done;
    FirebaseDatabase::GetReference(board).RunTransaction(
        [&](ordered_json& value) {
            // The count is recorded before AddStar changes the value; an absent board counts as 0.
            seen.push_back(value.is_object() ? value["ALICE00001"]["stars"].get<int>() : 0);
            // Only the first run makes the competing write. Doing it on each run would make every
            // retry meet a new conflict.
            if (seen.size() == 1) {
                // Another writer commits between this run's read and its write.
                json other = tree.Get(server::rtdb::ParsePath(board)).first;
                // The tree returns json while AddStar takes ordered_json, so the value is
                // converted through its text; null becomes a default ordered_json, which is null
                // as well.
                ordered_json changed = other.is_null() ? ordered_json() : ordered_json::parse(other.dump());
                AddStar(changed);
                EXPECT_EQ(tree.Put(server::rtdb::ParsePath(board), json::parse(changed.dump())).httpStatus, 200);
            }
            return AddStar(value);
        },
        [&](const TaskResult& r) { done = r; });
    Settle([&] { return done.has_value(); });
    ASSERT_FALSE(done->faulted) << done->error;
    EXPECT_TRUE(done->committed);
    // Run one reads 0 and computes 1, but the other writer has already stored 1, so that write
    // does not land. Run two reads 1 and stores 2.
    EXPECT_EQ(done->attempts, 2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1})) << "the second run starts from the other writer's value";
    EXPECT_EQ(tree.Get(server::rtdb::ParsePath(board)).first["ALICE00001"]["stars"], 2);
    EXPECT_EQ(done->snapshot.Value()["ALICE00001"]["stars"], 2);
}

TEST_F(RealtimeDatabaseClient, TwoTransactionsStartedTogetherBothLand) {
    const std::string board = "PvPLeaderboard_V8/PvPGlobalLeaderboard";
    std::optional<TaskResult> first, second;
    FirebaseDatabase::GetReference(board).RunTransaction(AddStar, [&](const TaskResult& r) { first = r; });
    // Started before any frame is stepped, so neither transaction has been waited for when the
    // other begins. A total of 1 instead of 2 would mean one increment overwrote the other.
    FirebaseDatabase::GetReference(board).RunTransaction(AddStar, [&](const TaskResult& r) { second = r; });
    Settle([&] { return first && second; });
    ASSERT_FALSE(first->faulted) << first->error;
    ASSERT_FALSE(second->faulted) << second->error;
    EXPECT_TRUE(first->committed && second->committed);
    const json stored = server::rtdb::RealtimeTree(server.store()).Get(server::rtdb::ParsePath(board)).first;
    EXPECT_EQ(stored["ALICE00001"]["stars"], 2);
}

TEST_F(RealtimeDatabaseClient, AnAbortedTransactionWritesNothingAndRefusalsAreFaults) {
    server.PutNode("Control", R"({"isClan":1})");
    std::optional<TaskResult> aborted, refused, unauthenticated;
    // Returning false from the function ends the transaction without a write. That is an ordinary
    // outcome: not faulted, not committed, with the single run counted as one attempt.
    FirebaseDatabase::GetReference("PvPLeaderboard_V8/PvPGoldLeaderboard")
        .RunTransaction([](ordered_json&) { return false; }, [&](const TaskResult& r) { aborted = r; });
    FirebaseDatabase::GetReference("Control").SetRawJsonValueAsync(R"({"isClan":0})",
                                                                   [&](const TaskResult& r) { refused = r; });
    // Both results are awaited while the token is still set, so the 403 belongs to a signed-in
    // player who may not write this node. The same kind of write after the token is cleared gives
    // 401.
    Settle([&] { return aborted && refused; });
    EXPECT_FALSE(aborted->faulted);
    EXPECT_FALSE(aborted->committed);
    EXPECT_EQ(aborted->attempts, 1);
    EXPECT_TRUE(refused->faulted);
    EXPECT_EQ(refused->httpStatus, 403);

    token.clear();
    FirebaseDatabase::GetReference("PvPLeaderboard_V8/PvPGoldLeaderboard/ALICE00001")
        .SetRawJsonValueAsync(R"({"id":"ALICE00001","pvpPoint":5})", [&](const TaskResult& r) { unauthenticated = r; });
    Settle([&] { return unauthenticated.has_value(); });
    EXPECT_TRUE(unauthenticated->faulted);
    EXPECT_EQ(unauthenticated->httpStatus, 401);
    // Read straight from the store, which needs no token; isClan still being 1 shows that the
    // refused write changed nothing.
    EXPECT_EQ(server::rtdb::RealtimeTree(server.store()).Get(server::rtdb::ParsePath("Control")).first,
              json::parse(R"({"isClan":1})"));
}

TEST_F(RealtimeDatabaseClient, WithNoServerEveryOperationFaultsAtOnceAndNothingIsSent) {
    FirebaseDatabase::Configure("");
    std::optional<TaskResult> read;
    FirebaseDatabase::GetReference("Control").GetValueAsync([&](const TaskResult& r) { read = r; });
    // There is no Settle here: the callback must already have run inside GetValueAsync, without a
    // frame being stepped.
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->faulted);
    EXPECT_EQ(engine::net::WebRequest::InFlight(), 0u);
}

}  // namespace
