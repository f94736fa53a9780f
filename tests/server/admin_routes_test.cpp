// The operators' save access: it exists only with an admin token, answers only that token, finds
// accounts by device or social id, and reads and writes saves under the save's own version rule.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "StoreCase.h"
#include "server/auth/Identity.h"
#include "server/http/VoidrushServer.h"
#include "server/store/Store.h"
#include "support/StoreQuery.h"
#include "support/VoidrushServer.h"

namespace {

using json = nlohmann::json;

const std::string kToken = "admin-0123456789abcdef0123456789abcdef";

testsupport::VoidrushServer::Options WithToken(std::string token) {
    testsupport::VoidrushServer::Options options;
    options.adminToken = std::move(token);
    return options;
}

// Registers a player on `device` and links it to a Facebook account.
std::string Player(testsupport::VoidrushServer& server, const std::string& wanted, const std::string& device,
                   const std::string& facebookId) {
    server::auth::Identity identity(server.store(), server.server().clock());
    const auto issued = identity.Register(device, std::string(64, 'a'), wanted);
    EXPECT_EQ(issued.httpStatus, 200) << issued.error;
    if (!facebookId.empty()) {
        server.store().WithDb([&](server::db::Connection& db) {
            server::db::Statement insert(db, "INSERT INTO social_links VALUES ('fb', ?1, ?2)");
            insert.Text(1, facebookId);
            insert.Text(2, issued.playerId);
            EXPECT_EQ(insert.Step(), server::db::kDone) << db.Error();
        });
    }
    return issued.playerId;
}

// The operators' routes on each store back-end.
class AdminRoutesOnStore : public servertest::StoreCase {
protected:
    testsupport::VoidrushServer::Options WithTokenHere() const {
        testsupport::VoidrushServer::Options options = ServerOptions();
        options.adminToken = kToken;
        return options;
    }
    testsupport::VoidrushServer server{WithTokenHere()};
};

struct Admin {
    httplib::Client client;
    httplib::Headers auth;
    Admin(const std::string& url, const std::string& token) : client(url) {
        if (!token.empty()) auth = {{"Authorization", "Bearer " + token}};
    }
    httplib::Result Get(const std::string& path) { return client.Get(path, auth); }
    httplib::Result Put(const std::string& path, const json& body) {
        return client.Put(path, auth, body.dump(), "application/json");
    }
};

TEST(AdminRoutes, AnswerOnlyTheConfiguredToken) {
    testsupport::VoidrushServer off;
    testsupport::VoidrushServer on(WithToken(kToken));
    const std::string offPlayer = Player(off, "ALICE00001", "dev-a", "fb-alice");
    const std::string onPlayer = Player(on, "ALICE00001", "dev-a", "fb-alice");
    const std::string saveDoc = json{{"version", 0}, {"document", "{}"}}.dump();
    struct Case {
        const char* name;
        testsupport::VoidrushServer* server;
        std::string header;  // the whole Authorization header; empty: none
        int status;
    };
    const Case cases[] = {
        {"no token configured, none sent", &off, "", 404},
        {"no token configured, a token sent", &off, "Bearer " + kToken, 404},
        {"no header", &on, "", 403},
        {"wrong token", &on, "Bearer " + std::string(kToken.size(), 'x'), 403},
        {"the token with one more character", &on, "Bearer " + kToken + "x", 403},
        {"the token cut short", &on, "Bearer " + kToken.substr(1), 403},
        {"another scheme", &on, "Basic " + kToken, 403},
        {"the player's own session is no admin token", &on, "Bearer " + std::string(43, 'a'), 403},
        {"the right token", &on, "Bearer " + kToken, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        httplib::Client client(c.server->url());
        httplib::Headers headers;
        if (!c.header.empty()) headers.emplace("Authorization", c.header);
        const std::string player = c.server == &off ? offPlayer : onPlayer;
        const auto account = client.Get("/admin/v1/accounts?provider=fb&socialId=fb-alice", headers);
        const auto read = client.Get("/admin/v1/saves/" + player, headers);
        const auto write = client.Put("/admin/v1/saves/" + player, headers, saveDoc, "application/json");
        ASSERT_TRUE(account && read && write);
        EXPECT_EQ(account->status, c.status);
        EXPECT_EQ(read->status, c.status);
        EXPECT_EQ(write->status, c.status);
    }
    EXPECT_EQ(testsupport::QueryInt(off.store(), "SELECT count(*) FROM saves"), 0);
    EXPECT_EQ(testsupport::QueryInt(on.store(), "SELECT count(*) FROM saves"), 1) << "only the admitted write landed";
}

TEST(AdminRoutes, AServerWithAShortTokenDoesNotStart) {
    for (const std::string& token : {std::string("secret"), std::string(31, 'k'), std::string(40, ' ')}) {
        server::ServerOptions options;
        options.adminToken = token;
        const auto started = server::VoidrushServer::Start(options);
        EXPECT_FALSE(started) << "'" << token << "'";
        EXPECT_EQ(started.error.find(token), std::string::npos) << "the refusal never repeats the token";
    }
}

TEST_P(AdminRoutesOnStore, AccountsAreFoundByDeviceOrSocialIdOfTheirKind) {
    const std::string alice = Player(server, "ALICE00001", "dev-a", "fb-alice");
    Player(server, "BOB0000001", "dev-b", "");
    Admin admin(server.url(), kToken);
    struct Case {
        const char* name;
        std::string query;
        int status;
        std::string player;
    };
    const Case cases[] = {
        {"by device", "provider=fb&deviceId=dev-a", 200, alice},
        {"by social id", "provider=fb&socialId=fb-alice", 200, alice},
        {"a device without a link of that kind", "provider=gmail&deviceId=dev-a", 404, ""},
        {"a device linked to nothing", "provider=fb&deviceId=dev-b", 404, ""},
        {"an unknown social id", "provider=fb&socialId=fb-nobody", 404, ""},
        {"an unknown kind", "provider=twitter&deviceId=dev-a", 400, ""},
        {"both ids", "provider=fb&deviceId=dev-a&socialId=fb-alice", 400, ""},
        {"neither id", "provider=fb", 400, ""},
        {"quotes stay data", "provider=fb&deviceId=dev-a%27%20OR%20%271%27%3D%271", 404, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto answer = admin.Get("/admin/v1/accounts?" + c.query);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, c.status) << answer->body;
        if (c.status != 200) continue;
        const json body = json::parse(answer->body);
        EXPECT_EQ(body["playerId"], c.player);
        EXPECT_EQ(body["deviceId"], "dev-a");
    }
}

TEST_P(AdminRoutesOnStore, SavesAreReadAndWrittenUnderTheVersionRule) {
    const std::string alice = Player(server, "ALICE00001", "dev-a", "fb-alice");
    Admin admin(server.url(), kToken);

    auto read = admin.Get("/admin/v1/saves/" + alice);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->status, 200);
    EXPECT_EQ(json::parse(read->body), (json{{"playerId", alice}, {"version", 0}, {"document", nullptr}}));

    struct Step {
        const char* name;
        json body;
        int status;
        int version;  // answered
    };
    const Step steps[] = {
        {"the first save", {{"version", 0}, {"document", R"({"goldDC":"1"})"}}, 200, 1},
        {"saved from the loaded version", {{"version", 1}, {"document", R"({"goldDC":"10"})"}}, 200, 2},
        {"saved from an older version", {{"version", 1}, {"document", R"({"goldDC":"0"})"}}, 409, 2},
        {"not JSON", {{"version", 2}, {"document", "{gold"}}, 400, 0},
        {"empty", {{"version", 2}, {"document", ""}}, 400, 0},
        {"larger than 256 KiB", {{"version", 2}, {"document", "\"" + std::string(256 * 1024, 'x') + "\""}}, 400, 0},
        {"a negative version", {{"version", -1}, {"document", "{}"}}, 400, 0},
        {"the document as an object", {{"version", 2}, {"document", json::object()}}, 400, 0},
        {"no version", {{"document", "{}"}}, 400, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const auto answer = admin.Put("/admin/v1/saves/" + alice, s.body);
        ASSERT_TRUE(answer);
        ASSERT_EQ(answer->status, s.status) << answer->body;
        if (s.version) {
            EXPECT_EQ(json::parse(answer->body)["version"], s.version);
        }
    }
    read = admin.Get("/admin/v1/saves/" + alice);
    ASSERT_TRUE(read);
    EXPECT_EQ(json::parse(read->body), (json{{"playerId", alice}, {"version", 2}, {"document", R"({"goldDC":"10"})"}}))
        << "only the two saves the rule took are kept";

    for (const std::string& path : {std::string("/admin/v1/saves/NOBODY0001"), std::string("/admin/v1/saves/%2E%2E")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(admin.Get(path)->status, 404);
        EXPECT_EQ(admin.Put(path, json{{"version", 0}, {"document", "{}"}})->status, 404);
    }
    EXPECT_EQ(testsupport::QueryInt(server.store(), "SELECT count(*) FROM saves WHERE player_id <> '" + alice + "'"), 0);
}

VOIDRUSH_ON_EACH_STORE(AdminRoutesOnStore);

}  // namespace
