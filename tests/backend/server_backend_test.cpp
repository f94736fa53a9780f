// The backend client against the real in-process server: identity, every listed code answering,
// the version check and the device link, refusals of bodies naming someone else, token renewal.
#include <gtest/gtest.h>

#include <set>
#include <map>

#include <sqlite3.h>

#include "BackendTestSupport.h"
#include "backend/CheckVersionUpdate.h"
#include "backend/LinkDeviceToSocialBehaviour.h"
#include "social/AccountBinding.h"
#include "backend/PeyroRequestBehaviour.h"
#include "backend/identity/BackendIdentity.h"
#include "backend/messages/RequestTypes.h"
#include "services/LeaderboardQueries.h"
#include "profile/GAMESTATE.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "framework/time/WebServiceConfig.h"
#include "framework/StoredKeys.h"
#include "server/store/Store.h"
#include "support/TestHttpServer.h"
#include "support/VoidrushServer.h"

namespace {

using namespace VaskClientLib::Message;

// Posts a bare request of any code and keeps the base answer.
class AnyCode : public RequestBehaviour<BaseRequest, BaseResponse> {
public:
    // Stays set until a test clears it: Process writes it only for an answer with data. A test
    // that posts twice with one behaviour must reset it first, or it may read the earlier answer.
    std::optional<int> status;
    std::optional<std::string> error;
    bool empty = false;
    void Process(const BaseResponse* data) override {
        if (data) status = data->status;
        empty = data == nullptr;
    }
    void OnError(const std::string& e) override { error = e; }
};

// Returns the first column of the first row, or -1 when the statement does not compile or yields
// no row. A broken query is therefore not mistaken for a count of zero in the checks that expect
// 0.
int64_t Count(server::Store& store, const char* sql) {
    return store.WithConnection([&](sqlite3* db) {
        sqlite3_stmt* stmt = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW) {
            n = sqlite3_column_int64(stmt, 0);
        }
        // Reached on every path, including a failed prepare. SQLite then leaves the statement
        // null, and finalizing null does nothing.
        sqlite3_finalize(stmt);
        return n;
    });
}

// Changes the server's tables behind the client's back. The tests use it to play a server that has
// forgotten its tokens or its players.
void Exec(server::Store& store, const char* sql) {
    store.WithConnection([&](sqlite3* db) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); });
}

class ServerBackendTest : public backendtest::BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        // Built here and not in a constructor, so the virtual Options() call reaches a derived
        // fixture's override.
        server = std::make_unique<testsupport::VoidrushServer>(Options());
        server->UseForGame();
        engine::Device::SetDeviceUniqueIdentifier("device-A");
        // The id this install would like to have. The server may give another one if it is taken,
        // which one of the tests below provokes.
        engine::Prefs::SetString(stored_keys::CURRENT_ID, "PLAYERAAAA");
    }
    void TearDown() override {
        // The game side is torn down first, while its server is still alive; the server goes only
        // afterwards.
        BackendTest::TearDown();
        server.reset();
    }
    virtual testsupport::VoidrushServer::Options Options() { return {}; }
    // Forgets this install's identity, as a fresh install on another device.
    void BecomeAnotherInstall(const std::string& device, const std::string& wantedId) {
        // The secret and the player id live in the preferences, the token in static memory. All of
        // it has to go: the preferences are rewritten first and the statics dropped last, so the
        // next request starts from the new device and wanted id.
        engine::Prefs::DeleteKey(stored_keys::BACKEND_INSTALL_SECRET);
        engine::Prefs::DeleteKey(stored_keys::BACKEND_PLAYER_ID);
        engine::Prefs::SetString(stored_keys::CURRENT_ID, wantedId);
        engine::Device::SetDeviceUniqueIdentifier(device);
        BackendIdentity::ResetStatics();
    }
    // The player signs in to the account at its provider: the server verifies the token and binds
    // the account to this install's session.
    // `secret`: the account's credential when another install made it.
    void SignInTo(const std::string& provider, const std::string& subject, const std::string& secret = "") {
        // The binding finishes asynchronously, so bound is read only after Settle. The callback
        // holds a reference to it, which is one more reason not to return earlier.
        bool bound = false;
        social::BindAccount(provider, subject, "Tester", [&](const social::BoundAccount& b) { bound = b.ok; }, secret);
        Settle();
        ASSERT_TRUE(bound) << subject;
    }
    std::unique_ptr<testsupport::VoidrushServer> server;
};

TEST_F(ServerBackendTest, EveryListedCodeIsAnsweredWithAWellFormedStatus) {
    for (const RequestTypeInfo& row : kRequestTypes) {
        SCOPED_TRACE(std::string(row.name));
        // A new behaviour for every row, so no status or error carries over from the code before
        // it.
        auto* behaviour = Make<AnyCode>();
        behaviour->PostRequest(BaseRequest(row.code), 5, 1);
        Settle();
        if (row.code == VaskRequestType::LINK_DEVICE_TO_SOCIAL) {
            // Sent without a device id: it names no device of this player.
            ASSERT_TRUE(behaviour->error);
            EXPECT_EQ(*behaviour->error, "HTTP/1.1 403 Forbidden");
            continue;
        }
        // The streamed text is evaluated only when the assertion fails, so the error is not
        // dereferenced while it is unset.
        ASSERT_FALSE(behaviour->error) << *behaviour->error;
        ASSERT_TRUE(behaviour->status);
        // The event, world-boss and board codes answer from their own rules (an empty request
        // names no event or boss of this unseeded server).
        static const std::set<VaskRequestType> kEventCodes{
            VaskRequestType::UPDATE_LEADERBOARD, VaskRequestType::QUERY_LEADERBOARD, VaskRequestType::QUERY_LEADERBOARD_FRIEND,
            VaskRequestType::GET_USER_SCORE, VaskRequestType::READ_WORLD_BOSS_CONFIG, VaskRequestType::JOIN_WORLD_BOSS,
            VaskRequestType::DAMAGE_WORLD_BOSS, VaskRequestType::READ_TOP_WORLD_BOSS, VaskRequestType::GET_EVENT_INFO,
            VaskRequestType::PUSH_EVENT, VaskRequestType::GET_TOP_EVENT, VaskRequestType::GET_AWARD_EVENT,
            VaskRequestType::CLAIM_AWARD_EVENT};
        if (kEventCodes.count(row.code)) {
            // Looser than the checks below: these codes may answer with any status of their own,
            // as long as it is not the one for a missing module.
            EXPECT_NE(*behaviour->status, kStatusNotAvailable);
            continue;
        }
        // The cloud saves refuse a save without a document, the match history a record-less
        // store, the survival range a request without its survival id; every code with no module
        // yet is "not available".
        const bool save = row.code == VaskRequestType::SAVE_GAME_VERSIONED ||
                          row.code == VaskRequestType::SAVE_GAME_VERSIONED_BATCH ||
                          row.code == VaskRequestType::STORE_PVP_USER_HISTORY ||
                          row.code == VaskRequestType::UPDATE_PVP_LEADERBOARD || row.code == VaskRequestType::PUSH_PVP_ARENA ||
                          row.code == VaskRequestType::PVP_SURVIVAL_TRAFFIC;
        // Codes whose module accepts even this bare request and answers 0. A code that gains a
        // module has to move into one of these lists, or the final check still expects it to be
        // not available.
        const bool answered = row.code == VaskRequestType::CHECK_VERSION || row.code == VaskRequestType::LOAD_GAME_VERSIONED ||
                              row.code == VaskRequestType::READ_PVP_USER_HISTORY ||
                              row.code == VaskRequestType::QUERY_PVP_LEADERBOARD ||
                              row.code == VaskRequestType::READ_PVP_USER_SCORE || row.code == VaskRequestType::CLAIM_PVP_REWARD ||
                              row.code == VaskRequestType::PVP_ARENA_MATCHING || row.code == VaskRequestType::READ_TOP_PVP_ARENA ||
                              row.code == VaskRequestType::VALIDATE_PVP_PRIVILEGE ||
                              row.code == VaskRequestType::READ_PVP_SURVIVAL_INFO ||
                              row.code == VaskRequestType::PVP_BALANCE_TRAFFIC ||
                              row.code == VaskRequestType::READ_PVP_RANDOM_INFO;
        // The tournament refuses a request that names no day, round or score; the all-time
        // board needs none of them.
        const std::map<VaskRequestType, int32_t> tournament{
            {VaskRequestType::READ_TOURNAMENT_CONFIG, 400}, {VaskRequestType::PLAY_TOURNAMENT, 404},
            {VaskRequestType::UPDATE_TOP_TOURNAMENT, 400},  {VaskRequestType::READ_TOURNAMENT_DETAIL, 404},
            {VaskRequestType::UPDATE_TOP_ALL_TOURNAMENT, 400}, {VaskRequestType::READ_TOP_ALL_TOURNAMENT, 0}};
        // Each tournament code has its own expected status: playing without naming a round gives
        // 404, while the all-time board gives 0.
        if (const auto t = tournament.find(row.code); t != tournament.end()) {
            EXPECT_EQ(*behaviour->status, t->second);
            continue;
        }
        // No code to redeem, and no message set on this server: both "not found".
        const bool notFound = row.code == VaskRequestType::GET_GIFTCODE_AWARD || row.code == VaskRequestType::GET_MESSAGE;
        // Read from left to right: a save gives 400, a missing item 404, an answered code 0, and
        // everything else must be not available. CHECK_VERSION, for instance, is in neither of the
        // first two groups and so must give 0.
        EXPECT_EQ(*behaviour->status, save ? 400 : notFound ? 404 : answered ? 0 : kStatusNotAvailable);
    }
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM players"), 1) << "one registration served every send";
    EXPECT_EQ(BackendIdentity::PlayerId(), "PLAYERAAAA") << "the wanted id was free";
}

TEST_F(ServerBackendTest, TheIdentityKeepsOnlyHashesAndTheSecretStaysInThePreferences) {
    auto* behaviour = Make<AnyCode>();
    behaviour->PostRequest(BaseRequest(VaskRequestType::PING), 5, 1);
    Settle();
    ASSERT_TRUE(behaviour->status);
    const std::string secret = engine::Prefs::GetString(stored_keys::BACKEND_INSTALL_SECRET);
    ASSERT_EQ(secret.size(), 64u);
    ASSERT_FALSE(BackendIdentity::Token().empty());
    // Neither the secret nor the token is stored in the clear anywhere in the server's tables.
    for (const std::string& clear : {secret, BackendIdentity::Token()}) {
        // Adds up matches from both tables, so one number covers all the places searched. The
        // secret hash is searched for the first 16 characters only, which also finds a partly
        // stored value. A failed query gives -1 and so fails the check as well.
        const std::string sql = "SELECT (SELECT count(*) FROM players WHERE CAST(secret_sha256 AS TEXT) LIKE '%" +
                                clear.substr(0, 16) + "%' OR device_id = '" + clear +
                                "') + (SELECT count(*) FROM sessions WHERE CAST(token_sha256 AS TEXT) = '" + clear +
                                "')";
        EXPECT_EQ(Count(server->store(), sql.c_str()), 0);
    }
    // A SHA-256 digest is 32 bytes, so the length shows that a raw digest is stored and not its
    // longer hex text. Count reads the first row only, which is enough with a single player.
    EXPECT_EQ(Count(server->store(), "SELECT length(secret_sha256) FROM players"), 32);
    EXPECT_EQ(Count(server->store(), "SELECT length(token_sha256) FROM sessions"), 32);
}

TEST_F(ServerBackendTest, ARefusedTokenIsRenewedOnceAndTheRequestGoesThrough) {
    auto* behaviour = Make<AnyCode>();
    behaviour->PostRequest(BaseRequest(VaskRequestType::GET_LIVEOPS), 5, 1);
    Settle();
    const std::string first = BackendIdentity::Token();
    ASSERT_FALSE(first.empty());

    // The client is not told. It still holds the first token, and finds out only when the next
    // request is refused.
    Exec(server->store(), "DELETE FROM sessions");  // the server forgets every token
    behaviour->status.reset();
    behaviour->PostRequest(BaseRequest(VaskRequestType::GET_LIVEOPS), 5, 1);
    Settle();
    ASSERT_FALSE(behaviour->error) << *behaviour->error;
    EXPECT_EQ(behaviour->status, kStatusNotAvailable);
    // A different token shows that the renewal took place; the player count below shows that it
    // did not go through a second registration.
    EXPECT_NE(BackendIdentity::Token(), first);
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM players"), 1) << "renewed, not registered again";
}

TEST_F(ServerBackendTest, AServerThatLostThePlayerIsJoinedAgainUnderTheSameId) {
    auto* behaviour = Make<AnyCode>();
    behaviour->PostRequest(BaseRequest(VaskRequestType::GET_RENT), 5, 1);
    Settle();
    Exec(server->store(), "DELETE FROM players");  // sessions go with their player
    // Without this the client would go on with its old token. The preferences are left alone, so
    // the install still knows its secret and the id it had.
    BackendIdentity::ResetStatics();               // a new run: no token in memory
    behaviour->status.reset();
    behaviour->PostRequest(BaseRequest(VaskRequestType::GET_RENT), 5, 1);
    Settle();
    // Not available is a real answer from the server for this code, so the request got past the
    // identity step.
    EXPECT_EQ(behaviour->status, kStatusNotAvailable);
    EXPECT_EQ(BackendIdentity::PlayerId(), "PLAYERAAAA");
}

// A second install that asks for an id the server already gave away is known by another: the
// game takes that id, so the bodies naming the player by it are accepted.
TEST_F(ServerBackendTest, AnIdTheServerGaveInsteadIsTheOneTheBodiesName) {
    auto* first = Make<AnyCode>();
    first->PostRequest(BaseRequest(VaskRequestType::PING), 5, 1);
    Settle();
    ASSERT_EQ(BackendIdentity::PlayerId(), "PLAYERAAAA");
    // The second install asks for the id that the first one has just been given, which forces the
    // server to choose another.
    BecomeAnotherInstall("device-B", "PLAYERAAAA");
    auto* board = Make<TestQueryLeaderboard>("board");
    std::optional<bool> answered;
    std::optional<std::string> error;
    // The outcome of this first request is not checked. It serves to have the server hand out an
    // id, and both results are cleared before the request that counts.
    board->RequestLeaderBoardGlobal([&](bool ok) { answered = ok; }, [&](const std::string& e) { error = e; });
    Settle();
    const std::string given = BackendIdentity::PlayerId();
    ASSERT_FALSE(given.empty());
    EXPECT_NE(given, "PLAYERAAAA");
    // The replacement must reach the stored preference as well as the game state, because both
    // have to agree with what the server knows before the next body is built.
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CURRENT_ID), given);
    EXPECT_EQ(GAMESTATE::user_id, given);
    // The next body names the new id and goes through.
    answered.reset();
    error.reset();
    // Emptied so that the last check sees only what the second request logs.
    log.Clear();
    board->RequestLeaderBoardGlobal([&](bool ok) { answered = ok; }, [&](const std::string& e) { error = e; });
    Settle();
    EXPECT_FALSE(error) << *error;
    EXPECT_EQ(answered, true);
    EXPECT_FALSE(log.Contains("names another player"));
}

TEST_F(ServerBackendTest, TheVersionCheckHandsTheAnswerToItsCallback) {
    struct Case {
        int latest;
        bool needUpdate;
    };
    // The client reports version 17, as the log check below shows. A server whose latest is 17
    // asks for no update, and one at 18 does.
    for (const Case c : {Case{17, false}, Case{18, true}}) {
        SCOPED_TRACE(c.latest);
        testsupport::VoidrushServer::Options options;
        options.latestAppVersion = c.latest;
        testsupport::VoidrushServer versioned(options);
        versioned.UseForGame();
        // Each pass has a server of its own with an empty store, so the token and player id from
        // the previous server are dropped before the request.
        BackendIdentity::ResetStatics();
        engine::Prefs::DeleteKey(stored_keys::BACKEND_PLAYER_ID);
        auto* check = Make<CheckVersionUpdate>();
        std::optional<std::pair<bool, std::string>> got;
        check->Request([&](bool needUpdate, const std::string& msg) { got = {needUpdate, msg}; });
        Settle();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->first, c.needUpdate);
        // The message is empty exactly when no update is needed.
        EXPECT_EQ(got->second.empty(), !c.needUpdate);
        EXPECT_TRUE(log.Contains("app version 17 plaformANDROID"));
        EXPECT_TRUE(log.Contains(std::string("is need Update ") + (c.needUpdate ? "True" : "False") + " message"));
    }
}

TEST_F(ServerBackendTest, ALinkNamingAnAccountThisSessionNeverSignedInToIsRefused) {
    auto* link = Make<LinkDeviceToSocialBehaviour>();
    std::optional<int> code;
    // SignInTo is left out here. The account is merely named in the request, which is not enough:
    // the caller gets -1 and no link is stored.
    link->LinkDevice("device-A", AccountType::Google, "", "g-alice", "", [&](int c, const std::string&) { code = c; });
    Settle();
    EXPECT_EQ(code, -1);
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM social_links"), 0);
}

TEST_F(ServerBackendTest, TheDeviceLinkBindsAnAccountOnceAndRefusesItToAnotherPlayer) {
    auto* link = Make<LinkDeviceToSocialBehaviour>();
    // Collects all outcomes in order, as pairs of code and id. Every LinkDevice is followed by
    // Settle, so the index matches the order of the calls.
    std::vector<std::pair<int, std::string>> got;
    const auto record = [&](int code, const std::string& id) { got.emplace_back(code, id); };

    SignInTo("gmail", "g-alice");
    link->LinkDevice("device-A", AccountType::Google, "", "g-alice", "", record);
    Settle();
    link->LinkDevice("device-A", AccountType::Google, "", "g-alice", "", record);  // the same again
    Settle();
    // Another Google account for a device that already holds one: refused with the held id.
    SignInTo("gmail", "g-other");
    link->LinkDevice("device-A", AccountType::Google, "", "g-other", "", record);
    Settle();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(1, std::string()));
    // Linking the same account again gives the same success as the first time, so a repeated
    // request does no harm to the caller.
    EXPECT_EQ(got[1], std::make_pair(1, std::string()));
    // Code 2 is a refusal over an account already held, and the id names the one the device holds.
    // It differs from -1, which the other tests get when the whole request is turned away.
    EXPECT_EQ(got[2], std::make_pair(2, std::string("g-alice")));

    // A second player claiming Alice's account (even with its credential) is refused, and
    // nothing is bound to it.
    const std::string aliceSecret = social::AccountSecret("gmail", "g-alice");
    BecomeAnotherInstall("device-B", "PLAYERBBBB");
    auto* other = Make<LinkDeviceToSocialBehaviour>("other");
    SignInTo("fb", "f-bob");
    SignInTo("gmail", "g-alice", aliceSecret);
    // Names two accounts at once: f-bob, which is free, and g-alice, which is linked to the first
    // player. The link is all or nothing, so the taken one also stops the free one.
    other->LinkDevice("device-B", AccountType::Google, "f-bob", "g-alice", "", record);
    Settle();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3], std::make_pair(2, std::string()));
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM social_links WHERE player_id = 'PLAYERBBBB'"), 0)
        << "the refused link applied nothing, the free account included";
}

TEST_F(ServerBackendTest, ABodyNamingAnotherPlayersDeviceIsRefusedAndNothingIsApplied) {
    auto* link = Make<LinkDeviceToSocialBehaviour>();
    SignInTo("fb", "f-alice");
    link->LinkDevice("device-A", AccountType::Facebook, "f-alice", "", "", [](int, const std::string&) {});
    Settle();
    BecomeAnotherInstall("device-B", "PLAYERBBBB");
    auto* other = Make<LinkDeviceToSocialBehaviour>("other");
    std::optional<int> code;
    SignInTo("gmail", "g-mallory");
    // The account is properly signed in, so only the device is wrong: device-A was linked by the
    // first player. The server answers 403, which the caller hears as -1.
    other->LinkDevice("device-A", AccountType::Google, "", "g-mallory", "",
                      [&](int c, const std::string&) { code = c; });
    Settle();
    EXPECT_EQ(code, -1);
    EXPECT_TRUE(log.Contains("Error While Sending: HTTP/1.1 403 Forbidden"));
    // The one row left is the first player's own link from the start of the test.
    EXPECT_EQ(Count(server->store(), "SELECT count(*) FROM social_links"), 1);
}

// Runs without the fixture, so it resets the engine itself at both ends and scripts a server that
// refuses every token. Registration hands out t1 and renewal t2, which lets the recorded headers
// show which token each attempt carried.
TEST(BackendTokenRenewal, ASecond401IsATransportError) {
    testsupport::ResetEngine();
    testsupport::TestHttpServer fake;
    fake.Respond("/auth/v1/register", testsupport::ScriptedResponse::Reply(200, R"({"playerId":"P1","token":"t1"})"));
    fake.Respond("/auth/v1/token", testsupport::ScriptedResponse::Reply(200, R"({"playerId":"P1","token":"t2"})"));
    fake.Respond("/api1/as/pack", testsupport::ScriptedResponse::Reply(401));
    std::string base = fake.url("/");
    // The base must not end in a slash, because the client adds paths that begin with one.
    base.pop_back();
    WebServiceConfig::UseServer(base);
    BackendIdentity::ResetStatics();
    auto* host = engine::GameObject::Create("backend");
    auto* behaviour = host->AddComponent<AnyCode>();
    behaviour->PostRequest(BaseRequest(VaskRequestType::PING), 5, 1);
    // Waits for either outcome, for up to 5000 passes of at least a millisecond each. If neither
    // comes, the loop ends and the assertion below fails instead of the test hanging.
    for (int i = 0; i < 5000 && !behaviour->error && !behaviour->status; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine::World::Step();
    }
    ASSERT_TRUE(behaviour->error);
    EXPECT_EQ(*behaviour->error, "HTTP/1.1 401 Unauthorized");
    std::vector<std::string> seen;
    for (const auto& r : fake.requests()) seen.push_back(r.path + " " + r.header("Authorization"));
    // The whole exchange, in order: register, try t1, renew, try t2, then stop. The two identity
    // calls carry no Authorization header, hence the trailing space. A fifth entry would mean that
    // the client renews without end.
    EXPECT_EQ(seen, (std::vector<std::string>{"/auth/v1/register ", "/api1/as/pack Bearer t1", "/auth/v1/token ",
                                              "/api1/as/pack Bearer t2"}));
    // Requests are stopped before the engine is reset and before the fake server goes out of
    // scope.
    engine::net::WebRequest::AbortAll();
    testsupport::ResetEngine();
}

}  // namespace

namespace {

TEST_F(ServerBackendTest, TheRegistryHoldsTheVersionCheckOnceItHasStarted) {
    // The member is static and would outlive a single test, so this holds only when each test
    // starts with it cleared.
    EXPECT_FALSE(PeyroRequestBehaviour::mCheckVersionUpdate) << "empty before the registry starts";
    auto* registry = PeyroRequestBehaviour::Instance();
    // Creating the registry is not enough; it adds its behaviours when it starts, which takes a
    // frame.
    StepFrames(1);
    ASSERT_TRUE(PeyroRequestBehaviour::mCheckVersionUpdate);
    EXPECT_EQ(PeyroRequestBehaviour::mCheckVersionUpdate->gameObject(), registry->gameObject());
    std::optional<bool> needUpdate;
    PeyroRequestBehaviour::mCheckVersionUpdate->Request([&](bool update, const std::string&) { needUpdate = update; });
    Settle();
    EXPECT_EQ(needUpdate, false);
}

TEST(PeyroRequestBehaviourHelpers, SumsSaturateAndTimestampsRoundTrip) {
    testsupport::ResetEngine();
    EXPECT_EQ(PeyroRequestBehaviour::SumLongArray({}), 0);
    EXPECT_EQ(PeyroRequestBehaviour::SumLongArray({5, -2}), 3);
    // The sum stops at the largest value. Plain addition would overflow here, which is undefined
    // for signed integers.
    EXPECT_EQ(PeyroRequestBehaviour::SumLongArray({INT64_MAX, 5}), INT64_MAX);
    // One tick is a time no real clock gives, so getting it back shows that the fallback was used.
    const DateTime fallback{1, DateTimeKind::Utc};
    EXPECT_EQ(PeyroRequestBehaviour::ReadTimestamp("neverWritten", fallback).ticks, 1);
    const DateTime at = DateTime::DeviceUtcNow();
    PeyroRequestBehaviour::WriteTimestamp("SessionEnd", at);
    const DateTime back = PeyroRequestBehaviour::ReadTimestamp("SessionEnd", fallback);
    // Ticks must match exactly: a timestamp stored with less precision, in whole seconds for
    // example, would lose the remainder and fail.
    EXPECT_EQ(back.ticks, at.ticks);
    EXPECT_EQ(back.kind, DateTimeKind::Utc);
    testsupport::ResetEngine();
}

}  // namespace
