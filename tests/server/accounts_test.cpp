// Who may claim an account and what a body may name, through the real server: an account
// stored before accounts had a secret (a database file from that schema, opened by the
// voidrush-server program), the development sign-in's answers, limits and bindings, wanted and
// device ids that are another's, and caller fields whatever their wire type.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/sha.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "ClanPeer.h"
#include "StoreCase.h"
#include "backend/messages/LeaderboardMessages.h"
#include "server/backend/WireCodec.h"
#include "server/store/Store.h"
#include "support/SeededAccounts.h"
#include "support/ServerProcess.h"
#include "support/StoreQuery.h"
#include "support/TestStores.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const std::string kSeed = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";

std::string Sha256(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string Secret(const std::string& who) { return "install-secret-of-" + who + "-0123456789abcdef"; }

// A client of the server's JSON routes.
struct Client {
    explicit Client(const std::string& base) : http(base) {}
    httplib::Result Post(const std::string& path, const json& body, const std::string& bearer = "") {
        httplib::Headers headers;
        if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
        return http.Post(path, headers, body.dump(), "application/json");
    }
    // Registers an install; its token (empty when refused).
    std::string Register(const std::string& wanted, const std::string& device, std::string* playerId = nullptr) {
        auto res = Post("/auth/v1/register", {{"deviceId", device}, {"installSecret", Secret(wanted)}, {"wantedId", wanted}});
        if (!res || res->status != 200) return {};
        const auto answer = json::parse(res->body);
        if (playerId) *playerId = answer["playerId"].get<std::string>();
        return answer["token"].get<std::string>();
    }
    httplib::Result SignIn(const std::string& subject, const std::string& secret, const std::string& bearer = "",
                           const json& extra = json::object()) {
        json body{{"provider", "fb"}, {"subject", subject}, {"clientId", "voidrush-game"}, {"secret", secret}};
        body.update(extra);
        return Post("/auth/v1/social/dev", body, bearer);
    }
    httplib::Client http;
};

// A database file at schema 16, the last before social accounts had a secret, holding a player
// bound and linked to a social account, with a cloud save.
void WriteSchema16File(const std::string& path) {
    std::ifstream in(std::string(TEST_DATA_DIR) + "/schema16.sql");
    std::stringstream sql;
    sql << in.rdbuf();
    ASSERT_FALSE(sql.str().empty());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    const auto exec = [&](const std::string& text) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
    };
    exec(sql.str());
    exec("PRAGMA application_id=" + std::to_string(server::Store::kApplicationId) + "; PRAGMA user_version=16;");
    for (const std::string victim : {"VICTIM0001", "VICTIM0002"}) {
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES (?1, ?2, ?3, 1)", -1,
                           &insert, nullptr);
        const std::string digest = Sha256(Secret(victim));
        sqlite3_bind_text(insert, 1, victim.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, ("device-" + victim).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 3, digest.data(), static_cast<int>(digest.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_finalize(insert);
    }
    exec("INSERT INTO social_accounts VALUES ('fb', '555001', 'Vera Victim', 'vera@players.voidrush.invalid', '');"
         "INSERT INTO social_accounts VALUES ('fb', '555002', 'Vic Second', 'vic@players.voidrush.invalid', '');"
         "INSERT INTO social_bindings VALUES ('fb', '555001', 'VICTIM0001', 1);"
         "INSERT INTO social_bindings VALUES ('fb', '555002', 'VICTIM0002', 1);"
         "INSERT INTO social_links VALUES ('fb', '555001', 'VICTIM0001');"
         "INSERT INTO social_links VALUES ('fb', '555002', 'VICTIM0002');"
         "INSERT INTO saves VALUES ('VICTIM0001', 3, '{\"gold\":4242}', 0, 1);");
    sqlite3_close(db);
}

class OldAccounts : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("voidrush-old-accounts-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        db = (dir / "server.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    std::string db;
};

TEST_F(OldAccounts, AnAccountWithoutASecretGoesOnlyToTheInstallThatAlreadyHoldsIt) {
    WriteSchema16File(db);
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir, {"--dev-sign-in"});
    ASSERT_TRUE(server.Ready()) << "the newer server opens the schema-16 file";
    Client client("http://127.0.0.1:" + std::to_string(server.Port()));

    // A fresh install names the old account with a secret of its own: refused, bare or with its
    // own session, and it cannot read the victim's profile.
    const std::string thief = client.Register("THIEF00001", "device-thief");
    ASSERT_FALSE(thief.empty());
    const std::string thiefSecret = "the-thief-chooses-this-secret-0123456789";
    for (const std::string& bearer : {std::string(), thief}) {
        auto res = client.SignIn("555001", thiefSecret, bearer);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << res->body;
        EXPECT_EQ(res->body.find("idToken"), std::string::npos);
    }
    // Nor does holding the same subject at another provider count: an account the thief made
    // there under the old account's id, bound and linked to the thief, proves nothing of it.
    ASSERT_EQ(client.SignIn("555001", thiefSecret, "", {{"provider", "gmail"}, {"name", "Not Vera"}})->status, 200);
    {
        sqlite3* file = nullptr;
        ASSERT_EQ(sqlite3_open(db.c_str(), &file), SQLITE_OK);
        sqlite3_busy_timeout(file, 5000);
        EXPECT_EQ(sqlite3_exec(file,
                               "INSERT INTO social_bindings (provider, subject, player_id, bound_at) VALUES ('gmail', '555001', 'THIEF00001', 0);"
                               "INSERT INTO social_links (provider, account_id, player_id) VALUES ('gmail', '555001', 'THIEF00001');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(file);
    }
    auto across = client.SignIn("555001", thiefSecret, thief);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->status, 403) << across->body;
    auto peek = client.http.Get("/graph/v1/me", {{"Authorization", "Bearer " + thief}});
    ASSERT_TRUE(peek);
    EXPECT_EQ(peek->body.find("vera@"), std::string::npos);

    // The victim's install proves it holds the account (its session), sets the secret, links,
    // and reads its own profile.
    auto renewed = client.Post("/auth/v1/token", {{"playerId", "VICTIM0001"}, {"installSecret", Secret("VICTIM0001")}});
    ASSERT_TRUE(renewed && renewed->status == 200);
    const std::string victim = json::parse(renewed->body)["token"].get<std::string>();
    const std::string victimSecret = "the-victims-own-account-secret-0123456789";
    auto signedIn = client.SignIn("555001", victimSecret, victim);
    ASSERT_TRUE(signedIn);
    ASSERT_EQ(signedIn->status, 200) << signedIn->body;
    const std::string idToken = json::parse(signedIn->body)["idToken"].get<std::string>();
    auto linked = client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", idToken}}, victim);
    ASSERT_TRUE(linked && linked->status == 200) << (linked ? linked->body : "");
    auto me = client.http.Get("/graph/v1/me", {{"Authorization", "Bearer " + victim}});
    ASSERT_TRUE(me && me->status == 200);
    EXPECT_EQ(json::parse(me->body)["email"], "vera@players.voidrush.invalid");

    // From now on the secret decides: the thief is still refused, the owner's secret alone works.
    EXPECT_EQ(client.SignIn("555001", thiefSecret, thief)->status, 403);
    EXPECT_EQ(client.SignIn("555001", victimSecret)->status, 200);

    // The other old account: its install proves itself with its install secret in the body.
    EXPECT_EQ(client.SignIn("555002", thiefSecret, "", {{"playerId", "VICTIM0002"}, {"installSecret", "wrong-secret-0123456789abcdef0123"}})->status,
              403);
    EXPECT_EQ(client.SignIn("555002", victimSecret, "", {{"playerId", "VICTIM0002"}, {"installSecret", Secret("VICTIM0002")}})->status,
              200);
    EXPECT_EQ(client.SignIn("555002", thiefSecret, thief)->status, 403);
}

// The seeded accounts on the server program: nobody's until an operator hands one to a player.
class SeededAccountsProgram : public OldAccounts {};

TEST_F(SeededAccountsProgram, ASeededAccountGoesOnlyToThePlayerAnOperatorHandedItTo) {
    const fs::path tokenFile = dir / "admin-token";
    std::ofstream(tokenFile) << testsupport::kOperatorToken;
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, db, dir,
                                   {"--dev-sign-in", "--seed", kSeed, "--admin-token-file", tokenFile.string()});
    ASSERT_TRUE(server.Ready());
    const std::string base = "http://127.0.0.1:" + std::to_string(server.Port());
    Client client(base);
    std::string testerId;
    const std::string tester = client.Register("TESTER0001", "device-tester", &testerId);
    const std::string thief = client.Register("THIEF00001", "device-thief");
    ASSERT_FALSE(tester.empty() || thief.empty());
    const std::string testerSecret = "the-testers-own-account-secret-0123456789";
    const std::string thiefSecret = "the-thief-chooses-this-secret-0123456789";
    const auto refused = [&](const std::string& why, const httplib::Result& res) {
        SCOPED_TRACE(why);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << res->body;
        EXPECT_EQ(res->body.find("idToken"), std::string::npos);
    };

    // Before any hand-over nobody gets it: not a bare first caller, not a session, not an
    // install's secret, the player it will go to included.
    refused("bare", client.SignIn("100001", thiefSecret));
    refused("a stranger's session", client.SignIn("100001", thiefSecret, thief));
    refused("the later holder's session", client.SignIn("100001", testerSecret, tester));
    refused("the later holder's install secret",
            client.SignIn("100001", testerSecret, "", {{"playerId", testerId}, {"installSecret", Secret("TESTER0001")}}));
    EXPECT_EQ(client.http.Get("/graph/v1/me", {{"Authorization", "Bearer " + tester}})->status, 403);

    // The operator's route: only with the token, only a known account and player.
    const auto hand = [&](const std::string& token, const json& body) {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client.http.Post("/admin/v1/accounts/hand", headers, body.dump(), "application/json");
    };
    const json toTester{{"provider", "fb"}, {"subject", "100001"}, {"playerId", testerId}};
    struct Case {
        const char* name;
        std::string token;
        json body;
        int status;
    };
    const Case handOvers[] = {
        {"no operator token", "", toTester, 403},
        {"a player's session as the token", tester, toTester, 403},
        {"an unknown account", testsupport::kOperatorToken, {{"provider", "fb"}, {"subject", "999999"}, {"playerId", testerId}}, 404},
        {"an unknown player", testsupport::kOperatorToken, {{"provider", "fb"}, {"subject", "100001"}, {"playerId", "NOBODY0001"}}, 404},
        {"an unknown provider", testsupport::kOperatorToken, {{"provider", "myspace"}, {"subject", "100001"}, {"playerId", testerId}}, 400},
        {"not an object", testsupport::kOperatorToken, json::array({"fb", "100001"}), 400},
        {"the tester", testsupport::kOperatorToken, toTester, 200},
        {"the same again", testsupport::kOperatorToken, toTester, 200},
    };
    for (const Case& c : handOvers) {
        SCOPED_TRACE(c.name);
        const auto res = hand(c.token, c.body);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
    }

    // Handed over: a stranger is still refused, and a hand-over binds nothing by itself; the
    // holder's own sign-in sets the credential, links it and reads its profile.
    refused("bare, after the hand-over", client.SignIn("100001", thiefSecret));
    refused("a stranger's session, after the hand-over", client.SignIn("100001", thiefSecret, thief));
    refused("a stranger naming the holder", client.SignIn("100001", thiefSecret, "",
                                                          {{"playerId", testerId}, {"installSecret", Secret("THIEF00001")}}));
    EXPECT_EQ(client.http.Get("/graph/v1/me", {{"Authorization", "Bearer " + tester}})->status, 403);
    auto signedIn = client.SignIn("100001", testerSecret, tester);
    ASSERT_TRUE(signedIn);
    ASSERT_EQ(signedIn->status, 200) << signedIn->body;
    const std::string idToken = json::parse(signedIn->body)["idToken"].get<std::string>();
    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", idToken}}, tester)->status, 200);
    auto me = client.http.Get("/graph/v1/me", {{"Authorization", "Bearer " + tester}});
    ASSERT_TRUE(me && me->status == 200);
    EXPECT_EQ(json::parse(me->body)["id"], "100001");

    // From now on its credential decides, and no operator hands it on.
    refused("the thief's secret", client.SignIn("100001", thiefSecret, thief));
    refused("the holder's session with another secret", client.SignIn("100001", thiefSecret, tester));
    EXPECT_EQ(client.SignIn("100001", testerSecret)->status, 200) << "the holder's credential alone signs in";
    const auto again = hand(testsupport::kOperatorToken, {{"provider", "fb"}, {"subject", "100001"}, {"playerId", "THIEF00001"}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 409) << again->body;
}

class DevSignIn : public ::testing::Test {
protected:
    static testsupport::VoidrushServer::Options Seeded(bool devSignIn = true) {
        testsupport::VoidrushServer::Options options;
        options.seedDir = kSeed;
        options.devSignIn = devSignIn;
        return options;
    }
    std::string Token(const httplib::Result& res) {
        return res && res->status == 200 ? json::parse(res->body).value("idToken", "") : std::string();
    }
};

TEST_F(DevSignIn, IsOffUnlessAskedForAndAnswersUnknownAndWrongAlikeThenWaits) {
    {
        testsupport::VoidrushServer off(Seeded(false));
        Client client(off.url());
        auto res = client.SignIn("100001", "any-secret-of-32-characters-or-more-0123");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << "no development sign-in on a server not started with it";
    }
    testsupport::VoidrushServer server(Seeded());
    Client client(server.url());
    const std::string owner = "the-owners-secret-for-account-x-0123456789";
    ASSERT_EQ(client.SignIn("7770001", owner, "", {{"name", "Owner"}})->status, 200);  // a sign-up
    auto unknown = client.SignIn("7779999", owner);
    auto wrong = client.SignIn("7770001", "a-wrong-secret-for-this-account-0123456789");
    ASSERT_TRUE(unknown && wrong);
    EXPECT_EQ(unknown->status, 403);
    EXPECT_EQ(wrong->status, wrong->status);
    EXPECT_EQ(unknown->status, wrong->status) << "an unknown account and a wrong secret answer alike";
    EXPECT_EQ(unknown->body, wrong->body);

    // Wrong secrets for one account: after ten, every attempt waits, the right one too.
    for (int i = 1; i < 10; ++i) EXPECT_EQ(client.SignIn("7770001", "guess-number-" + std::to_string(i) + "-0123456789abcdefgh")->status, 403);
    auto limited = client.SignIn("7770001", owner);
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_FALSE(limited->get_header_value("Retry-After").empty());
    server.AdvanceClock(601);
    EXPECT_EQ(client.SignIn("7770001", owner)->status, 200) << "the wait is over after ten minutes";

    // Across accounts, one address's failures are limited too.
    int refused = 0;
    for (int i = 0; i < 40; ++i) {
        const int status = client.SignIn("888" + std::to_string(1000 + i), owner)->status;
        if (status == 429) ++refused;
    }
    EXPECT_GT(refused, 0);
}

TEST_F(DevSignIn, AStrangersFailuresLockNeitherTheOwnerNorANewAccountOut) {
    testsupport::VoidrushServer server(Seeded());
    Client client(server.url());
    const std::string owner = client.Register("LOCKOWNER1", "device-lockowner");
    const std::string secret = "the-owners-secret-for-account-y-0123456789";
    const std::string idToken = Token(client.SignIn("7771001", secret, "", {{"name", "Owner"}}));
    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", idToken}}, owner)->status, 200);
    // A stranger behind the same address guesses until the account and the address are spent.
    for (int i = 0; i < 40; ++i) client.SignIn("7771001", "guess-number-" + std::to_string(i) + "-0123456789abcdefgh");
    ASSERT_EQ(client.SignIn("7771001", secret)->status, 429) << "a caller who proves nothing waits";
    EXPECT_EQ(client.SignIn("7771001", secret, owner)->status, 200) << "the owner's own session goes through";
    EXPECT_EQ(client.SignIn("7771002", "a-new-players-own-secret-0123456789abcd", "", {{"name", "New"}})->status, 200)
        << "a new account signs up from the same address";
}

TEST_F(DevSignIn, AnAccountIsBoundToOnePlayerAtATime) {
    testsupport::VoidrushServer server(Seeded());
    Client client(server.url());
    const std::string a = client.Register("BINDA00001", "device-binda");
    const std::string b = client.Register("BINDB00001", "device-bindb");
    const std::string secret = "a-secret-both-installs-of-one-person-hold";
    const std::string first = Token(client.SignIn("6660001", secret, "", {{"name", "Pat"}}));
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", first}}, a)->status, 200);
    const std::string second = Token(client.SignIn("6660001", secret));
    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", second}}, b)->status, 200);
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM social_bindings WHERE subject = '6660001'"), 1);
    EXPECT_EQ(testsupport::QueryInt(server.store(),
                                    "SELECT count(*) FROM social_bindings WHERE subject = '6660001' AND player_id = 'BINDB00001'"),
              1);
    EXPECT_EQ(client.http.Get("/graph/v1/me", {{"Authorization", "Bearer " + a}})->status, 401)
        << "the first player let go, and its sessions with it";
}

// On PostgreSQL a registration is one call of the database's own function; on SQLite the
// server's statements: both refuse alike.
class DevSignInOnEachStore : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer::Options Seeded() const {
        testsupport::VoidrushServer::Options options = ServerOptions();
        options.seedDir = kSeed;
        options.devSignIn = true;
        return options;
    }
    std::string Token(const httplib::Result& res) {
        return res && res->status == 200 ? json::parse(res->body).value("idToken", "") : std::string();
    }
};
VOIDRUSH_ON_EACH_STORE(DevSignInOnEachStore);

TEST_P(DevSignInOnEachStore, WantedAndDeviceIdsThatNameAnotherAreRefused) {
    testsupport::VoidrushServer server(Seeded());
    Client client(server.url());
    const std::string owner = client.Register("OWNER00001", "device-owner");
    const std::string ownerToken = Token(client.SignIn("5550077", "the-owner-of-5550077-secret-0123456789", "", {{"name", "O"}}));
    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", ownerToken}}, owner)->status, 200);

    // Wanted ids: a seeded social id and a bound subject are not free.
    for (const std::string wanted : {"100001", "5550077"}) {
        SCOPED_TRACE(wanted);
        std::string given;
        ASSERT_FALSE(client.Register(wanted, "device-new-" + wanted, &given).empty());
        EXPECT_NE(given, wanted);
    }
    // Nor is another install's device id: that player's saves go by it before any sign-in.
    {
        ASSERT_FALSE(client.Register("DEVHOLDER1", "DEVICE0042").empty());
        std::string given;
        ASSERT_FALSE(client.Register("DEVICE0042", "device-squatter", &given).empty());
        EXPECT_NE(given, "DEVICE0042");
    }
    // Device ids: another player's id, a bound subject and a seeded social id are refused.
    for (const std::string device : {"OWNER00001", "5550077", "100002"}) {
        SCOPED_TRACE(device);
        auto res = client.Post("/auth/v1/register",
                               {{"deviceId", device}, {"installSecret", Secret("dev" + device)}, {"wantedId", "X" + device}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 409) << res->body;
    }
}

// A clan request whose caller field is packed as `kind`, from `peer`, naming `named`: its status.
int CallerFieldStatus(servertest::ClanPeer& peer, const std::string& base, const std::string& named, int kind) {
    msgpack::sbuffer body;
    msgpack::packer<msgpack::sbuffer> pk(body);
    pk.pack_map(2);
    pk.pack(std::string("type"));
    pk.pack(33);  // the join requests a player has sent
    pk.pack(std::string("userId"));
    if (kind == 0) {
        pk.pack(named);
    } else if (kind == 1) {
        pk.pack_bin(static_cast<uint32_t>(named.size()));
        pk.pack_bin_body(named.data(), static_cast<uint32_t>(named.size()));
    } else {
        pk.pack_array(1);
        pk.pack(named);
    }
    httplib::Client http(base);
    auto res = http.Post("/api1/krendle/pack", {{"Authorization", "Bearer " + peer.token}}, std::string(body.data(), body.size()),
                         "application/json");
    if (!res || res->status != 200) return res ? -res->status : -1;
    const auto parsed = server::backend::ParseBody(res->body);
    const auto status = server::backend::IntMember(parsed.root(), "status");
    return status ? static_cast<int>(*status) : -1;
}

TEST_F(DevSignIn, ACallerFieldNamesTheCallerWhateverItsWireType) {
    testsupport::VoidrushServer server(Seeded());
    servertest::ClanPeer me(server.url(), "CALLER0001");
    servertest::ClanPeer other(server.url(), "OTHER00001");
    constexpr int kForbidden = 102;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind == 0 ? "text" : kind == 1 ? "bin" : "array");
        EXPECT_EQ(CallerFieldStatus(me, server.url(), other.id, kind), kForbidden);
    }
    EXPECT_NE(CallerFieldStatus(me, server.url(), me.id, 0), kForbidden);
    EXPECT_NE(CallerFieldStatus(me, server.url(), me.id, 1), kForbidden) << "the caller's own id as BIN is its own";
}

// Bodies and board look-ups name an account by its id alone: an id another player holds at
// another provider is refused at the link, and a pair of them stored before names neither player
// in a body, while the boards go by the social network's own account of that id.
TEST_F(DevSignIn, AnIdHeldAtTwoProvidersIsNoLongerPairedAndAPairStoredBeforeNamesNeither) {
    testsupport::VoidrushServer server(Seeded());
    Client client(server.url());
    servertest::ClanPeer owner(server.url(), "OWNERPAIR1");
    servertest::ClanPeer squatter(server.url(), "AAASQUAT01");  // before the owner in any order of ids
    const auto signUp = [&](const std::string& provider, const std::string& secret, const std::string& bearer) {
        const std::string idToken = Token(client.SignIn("4242001", secret, "", {{"provider", provider}, {"name", "Pair"}}));
        EXPECT_FALSE(idToken.empty()) << provider;
        return client.Post("/auth/v1/link", {{"provider", provider}, {"idToken", idToken}}, bearer);
    };
    ASSERT_EQ(signUp("fb", "the-owners-own-secret-of-4242001-0123456", owner.token)->status, 200);
    const auto paired = signUp("gmail", "the-squatters-secret-of-4242001-012345", squatter.token);
    ASSERT_TRUE(paired);
    EXPECT_EQ(paired->status, 409) << paired->body;
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM social_bindings WHERE player_id = 'AAASQUAT01'"), 0);
    constexpr int kForbidden = 102;
    EXPECT_NE(CallerFieldStatus(owner, server.url(), "4242001", 0), kForbidden) << "the owner's own account";
    EXPECT_EQ(CallerFieldStatus(squatter, server.url(), "4242001", 0), kForbidden);

    // Both post a board record; then a pair stored before the links refused it.
    for (servertest::ClanPeer* peer : {&owner, &squatter}) {
        VaskClientLib::Message::Impl::UpdateLeaderboardRequest record;
        VaskClientLib::Data::UserScore score;
        score.n = peer->id;
        score.c = peer == &owner ? 90 : 10;
        score.idCountry = "vn";
        record.score = score;
        ASSERT_EQ(peer->SendTo<VaskClientLib::Message::Impl::UpdateLeaderboardResponse>("/api1/as/pack", record).status, 0);
    }
    server.store().WithDb([](server::db::Connection& db) {
        return db.Exec("INSERT INTO social_links VALUES ('fb', '4242001', 'OWNERPAIR1');"  // the owner's device link
                       "INSERT INTO social_bindings VALUES ('gmail', '4242001', 'AAASQUAT01', 0);"
                       "INSERT INTO social_links VALUES ('gmail', '4242001', 'AAASQUAT01');");
    });
    EXPECT_EQ(CallerFieldStatus(squatter, server.url(), "4242001", 0), kForbidden) << "the pair names neither: not the squatter";
    EXPECT_EQ(CallerFieldStatus(owner, server.url(), "4242001", 0), kForbidden) << "nor the owner";
    EXPECT_NE(CallerFieldStatus(owner, server.url(), owner.id, 0), kForbidden) << "who still goes by its player id";
    VaskClientLib::Message::Impl::QueryLeaderboardFriendRequest friends;
    friends.id = owner.id;
    friends.fId = std::vector<std::string>{"4242001"};
    const auto board = owner.SendTo<VaskClientLib::Message::Impl::QueryLeaderboardResponse>("/api1/as/pack", friends);
    ASSERT_EQ(board.status, 0);
    ASSERT_TRUE(board.records && board.records->size() == 1);
    EXPECT_EQ((*board.records)[0].k, owner.id) << "the friend of that id is the social network's account";
    VaskClientLib::Message::Impl::GetUserScoreRequest card;
    card.id = "4242001";
    const auto shown = squatter.SendTo<VaskClientLib::Message::Impl::GetUserScoreResponse>("/api1/as/pack", card);
    ASSERT_EQ(shown.status, 0);
    ASSERT_TRUE(shown.user);
    EXPECT_EQ(shown.user->k, owner.id) << "and so is the card of that id";
}

}  // namespace
