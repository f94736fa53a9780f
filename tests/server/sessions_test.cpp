// A player's sessions through the real server: each player keeps a bounded number, the least
// recently used giving way; sign-ins are limited per player and per address; a sign-out ends a
// session (or all of them); a link that moves an account ends the sessions of the player it
// leaves, and a sign-in's token links once; a store that cannot be asked answers 503, never 401.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/auth/Identity.h"
#include "server/http/VoidrushServer.h"
#include "server/store/Store.h"
#include "StoreCase.h"
#include "support/StoreQuery.h"
#include "support/TestStores.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using nlohmann::json;

std::string Secret(const std::string& who) { return "install-secret-of-" + who + "-0123456789abcdef"; }

struct Client {
    explicit Client(const std::string& base) : http(base) {}
    httplib::Result Post(const std::string& path, const json& body, const std::string& bearer = "") {
        httplib::Headers headers;
        if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
        return http.Post(path, headers, body.dump(), "application/json");
    }
    std::string TokenOf(const httplib::Result& res) {
        return res && res->status == 200 ? json::parse(res->body).value("token", "") : std::string();
    }
    std::string Register(const std::string& wanted) {
        return TokenOf(Post("/auth/v1/register", {{"deviceId", "device-" + wanted}, {"installSecret", Secret(wanted)}, {"wantedId", wanted}}));
    }
    httplib::Result SignIn(const std::string& player, const std::string& secret) {
        return Post("/auth/v1/token", {{"playerId", player}, {"installSecret", secret}});
    }
    // The status of a request that needs a session.
    int StatusWith(const std::string& token) {
        auto res = http.Get("/graph/v1/me", {{"Authorization", "Bearer " + token}});
        return res ? res->status : -1;
    }
    httplib::Client http;
};

// The prune of a player's sessions is one statement both stores run.
class SessionsOnEachStore : public servertest::StoreCase {};
VOIDRUSH_ON_EACH_STORE(SessionsOnEachStore);

TEST_P(SessionsOnEachStore, APlayerKeepsABoundedNumberAndSignInsAreLimitedPerPlayer) {
    testsupport::VoidrushServer server(ServerOptions());
    Client client(server.url());
    std::vector<std::string> tokens{client.Register("SESSION001")};
    ASSERT_FALSE(tokens[0].empty());
    ASSERT_FALSE(client.Register("SESSION002").empty());
    // A second between sign-ins, so that which is least recently used is plain.
    for (int i = 0; i + 1 < server::auth::kSignInsPerPlayer; ++i) {
        server.AdvanceClock(1);
        tokens.push_back(client.TokenOf(client.SignIn("SESSION001", Secret("SESSION001"))));
        ASSERT_FALSE(tokens.back().empty()) << "sign-in " << i;
    }
    // A wrong secret does not use the player's allowance: the last sign-in of the minute goes.
    auto wrong = client.SignIn("SESSION001", Secret("someone-else"));
    ASSERT_TRUE(wrong);
    EXPECT_EQ(wrong->status, 401);
    server.AdvanceClock(1);
    tokens.push_back(client.TokenOf(client.SignIn("SESSION001", Secret("SESSION001"))));
    ASSERT_FALSE(tokens.back().empty());
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM sessions WHERE player_id = 'SESSION001'"),
              server::auth::kSessionsPerPlayer);
    // 403: the session is good, it is just bound to no social account; 401: no session.
    EXPECT_EQ(client.StatusWith(tokens.front()), 401) << "the least recently used session ended";
    EXPECT_EQ(client.StatusWith(tokens[tokens.size() - server::auth::kSessionsPerPlayer]), 403) << "the oldest one kept";
    EXPECT_EQ(client.StatusWith(tokens.back()), 403) << "the newest is live";

    // One more within the minute waits.
    auto limited = client.SignIn("SESSION001", Secret("SESSION001"));
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429);
    EXPECT_FALSE(limited->get_header_value("Retry-After").empty());
    server.AdvanceClock(61);
    EXPECT_FALSE(client.TokenOf(client.SignIn("SESSION001", Secret("SESSION001"))).empty()) << "a minute later it goes";

    // Sessions past their lifetime go from the table as well, not only from use.
    server.AdvanceClock(server::auth::kTokenLifetimeSeconds + 3600);
    EXPECT_EQ(client.StatusWith(tokens.back()), 401);
    EXPECT_FALSE(client.TokenOf(client.SignIn("SESSION002", Secret("SESSION002"))).empty());
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT COUNT(*) FROM sessions WHERE player_id = 'SESSION001'"), 0);
}

TEST_P(SessionsOnEachStore, OfSessionsIssuedInOneSecondTheLastIssuedAreKept) {
    // The clock does not move: every session has the same expiry, and the newest still win.
    testsupport::VoidrushServer server(ServerOptions());
    Client client(server.url());
    std::vector<std::string> tokens;
    for (int i = 0; i < server::auth::kSessionsPerPlayer + 2; ++i) {
        tokens.push_back(client.Register("SAMESEC001"));  // the same install registering again
        ASSERT_FALSE(tokens.back().empty()) << i;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(client.StatusWith(tokens[i]), i < 2 ? 401 : 403) << (i < 2 ? "one of the first two, pruned" : "kept");
    }
}

TEST(Sessions, OneAddressGetsABoundedNumberOfSignInsAMinuteRightOrWrong) {
    testsupport::VoidrushServer server;
    Client client(server.url());
    ASSERT_FALSE(client.Register("ADDRESS001").empty());
    for (int i = 0; i < server::auth::kSignInsPerAddress; ++i) ASSERT_EQ(client.SignIn("ADDRESS002", Secret("guess" + std::to_string(i)))->status, 404);
    auto limited = client.SignIn("ADDRESS001", Secret("ADDRESS001"));
    ASSERT_TRUE(limited);
    EXPECT_EQ(limited->status, 429) << "the address's allowance is spent, whoever it signs in";
    server.AdvanceClock(61);
    EXPECT_EQ(client.SignIn("ADDRESS001", Secret("ADDRESS001"))->status, 200);
}

TEST(Sessions, ASignOutEndsTheSessionOrEverySessionOfThePlayer) {
    testsupport::VoidrushServer server;
    Client client(server.url());
    const std::string first = client.Register("SIGNOUT001");
    const std::string second = client.TokenOf(client.SignIn("SIGNOUT001", Secret("SIGNOUT001")));
    const std::string third = client.TokenOf(client.SignIn("SIGNOUT001", Secret("SIGNOUT001")));
    ASSERT_FALSE(first.empty() || second.empty() || third.empty());
    struct Case {
        const char* what;
        std::string token;
        json body;
        int status;
        std::vector<std::pair<std::string, int>> after;  // token, status of a request with it
    };
    const Case cases[] = {
        {"this session", first, json::object(), 200, {{first, 401}, {second, 403}}},
        {"a session already ended", first, json::object(), 401, {{second, 403}}},
        {"every session", second, {{"everywhere", true}}, 200, {{second, 401}, {third, 401}}},
        {"no session at all", "", json::object(), 401, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto res = client.Post("/auth/v1/signout", c.body, c.token);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        for (const auto& [token, status] : c.after) EXPECT_EQ(client.StatusWith(token), status);
    }
    EXPECT_FALSE(client.TokenOf(client.SignIn("SIGNOUT001", Secret("SIGNOUT001"))).empty()) << "the install signs in again";
}

TEST(Sessions, ALinkEndsTheSessionsOfThePlayerItTakesTheAccountFromAndATokenLinksOnce) {
    testsupport::VoidrushServer::Options options;
    options.devSignIn = true;
    testsupport::VoidrushServer server(options);
    Client client(server.url());
    const std::string a = client.Register("LINKA00001");
    const std::string b = client.Register("LINKB00001");
    const std::string secret = "a-secret-both-installs-of-one-person-hold";
    const auto idToken = [&](const json& extra) {
        json body{{"provider", "fb"}, {"subject", "4440001"}, {"clientId", "voidrush-game"}, {"secret", secret}};
        body.update(extra);
        auto res = client.Post("/auth/v1/social/dev", body);
        return res && res->status == 200 ? json::parse(res->body).value("idToken", "") : std::string();
    };
    const std::string first = idToken({{"name", "Pat"}});
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", first}}, a)->status, 200);
    // The token taken on its way, as it was and spelled otherwise: the signature's last character
    // carries two bits past its last byte, which a careless reader ignores.
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string respelled = first;
    respelled.back() = kAlphabet[(std::string_view(kAlphabet).find(first.back()) ^ 1) & 63];
    for (const std::string& taken : {first, respelled}) {
        SCOPED_TRACE(taken == first ? "the same token" : "the same token spelled otherwise");
        auto again = client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", taken}}, b);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->status, 403) << "a sign-in's token, taken on its way, links nothing more";
        EXPECT_EQ(client.StatusWith(a), 200) << "a keeps the account";
    }

    ASSERT_EQ(client.Post("/auth/v1/link", {{"provider", "fb"}, {"idToken", idToken(json::object())}}, b)->status, 200);
    EXPECT_EQ(client.StatusWith(b), 200);
    EXPECT_EQ(client.StatusWith(a), 401) << "the player the account left signs in again";
    EXPECT_EQ(client.SignIn("LINKA00001", Secret("LINKA00001"))->status, 200);
}

TEST(Sessions, AStoreThatCannotBeAskedAnswers503NotAnInvalidToken) {
    testsupport::VoidrushServer server;
    Client client(server.url());
    const std::string token = client.Register("OUTAGE0001");
    ASSERT_FALSE(token.empty());
    const auto sessionsTable = [&](const char* sql) {
        server.store().WithDb([&](server::db::Connection& db) {
            std::string error;
            ASSERT_TRUE(db.Exec(sql, error)) << error;
        });
    };
    // The sessions cannot be read (as when the database is down): every route that checks a token
    // says so, and the client keeps its token.
    sessionsTable("ALTER TABLE sessions RENAME TO sessions_away");
    const std::pair<const char*, const char*> routes[] = {
        {"GET", "/graph/v1/me"},
        {"POST", "/api1/as/pack"},
        {"POST", "/analytics/v1/batch"},
        {"GET", "/rtdb/v1/Control.json"},
    };
    for (const auto& [method, path] : routes) {
        SCOPED_TRACE(path);
        const httplib::Headers headers{{"Authorization", "Bearer " + token}};
        auto res = std::string(method) == "GET" ? client.http.Get(path, headers) : client.http.Post(path, headers, "{}", "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 503) << res->body;
        EXPECT_FALSE(res->get_header_value("Retry-After").empty());
    }
    sessionsTable("ALTER TABLE sessions_away RENAME TO sessions");
    EXPECT_EQ(client.StatusWith(token), 403) << "once the store answers, the same token is good";
}

}  // namespace
