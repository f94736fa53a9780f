// The social stand-in on the real server: the development identity provider's tokens bind an
// account to a player only when they verify, and the graph answers for the bound account
// (profile and friends, pictures, the app's scores, photo uploads).
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>

#include "StoreCase.h"
#include "ClanPeer.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "backend/messages/SaveMessages.h"
#include "server/auth/Identity.h"
#include "server/http/VoidrushServer.h"
#include "server/social/SocialTokens.h"
#include "server/store/Store.h"
#include "support/SeededAccounts.h"
#include "support/VoidrushServer.h"
#include <ResourceDir.h>

namespace {

using nlohmann::json;

const std::string kSeed = std::string(VOIDRUSH_RESOURCE_DIR) + "/server";

class SocialServerTest : public servertest::StoreCase {
protected:
    SocialServerTest() : server(Seeded()), client(server.url()) {}
    testsupport::VoidrushServer::Options Seeded() const {
        testsupport::VoidrushServer::Options options = ServerOptions();
        options.seedDir = kSeed;
        options.adminToken = testsupport::kOperatorToken;  // to hand the seeded accounts over
        return options;
    }
    // A registered player's bearer header.
    std::string Player(const std::string& id) {
        server::auth::Identity identity(server.store(), server.server().clock());
        const auto issued = identity.Register("device-" + id, std::string(64, 'k') + id, id);
        EXPECT_EQ(issued.httpStatus, 200) << issued.error;
        return "Bearer " + issued.token;
    }
    // The credential the test's player holds for an account (the first sign-in sets it).
    static std::string SecretOf(const std::string& subject) { return "credential-of-" + subject + "-0123456789abcdef"; }
    httplib::Result DevLogin(const std::string& subject, const std::string& secret, const std::string& name = "",
                             const std::string& provider = "fb", const std::string& clientId = "voidrush-game") {
        json body{{"provider", provider}, {"subject", subject}, {"clientId", clientId}, {"secret", secret}};
        if (!name.empty()) body["name"] = name;
        return client.Post("/auth/v1/social/dev", body.dump(), "application/json");
    }
    std::string DevToken(const std::string& subject, const std::string& clientId = "voidrush-game",
                         const std::string& provider = "fb") {
        auto res = DevLogin(subject, SecretOf(subject), "", provider, clientId);
        EXPECT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
        return res ? json::parse(res->body).value("idToken", "") : "";
    }
    // The seeded account handed by the operator to the player `playerId` (with `bearer`), whose own
    // sign-in sets the test's credential for it (SecretOf): from then on DevToken reaches it.
    void Claim(const std::string& subject, const std::string& playerId, const std::string& bearer) {
        ASSERT_EQ(testsupport::HandSeededAccount(server.url(), server.adminToken(), playerId, subject), "");
        json body{{"provider", "fb"}, {"subject", subject}, {"clientId", "voidrush-game"}, {"secret", SecretOf(subject)}};
        const auto res = client.Post("/auth/v1/social/dev", {{"Authorization", bearer}}, body.dump(), "application/json");
        ASSERT_TRUE(res && res->status == 200) << (res ? res->body : "no answer");
    }
    httplib::Result Link(const std::string& bearer, const std::string& token, const std::string& provider = "fb") {
        return client.Post("/auth/v1/link", {{"Authorization", bearer}},
                           json{{"provider", provider}, {"idToken", token}}.dump(), "application/json");
    }
    int64_t Bindings(const std::string& player) {
        return server.store().WithDb([&](server::db::Connection& db) -> int64_t {
            server::db::Statement count(db, "SELECT count(*) FROM social_bindings WHERE player_id = ?1");
            count.Text(1, player);
            return count.Step() == server::db::kRow ? count.ColumnInt(0) : -1;
        });
    }
    testsupport::VoidrushServer server;
    httplib::Client client;
};

TEST_P(SocialServerTest, AnAccountIsBoundOnlyWithATokenThatVerifies) {
    const std::string bearer = Player("PLAYERAAAA");
    Claim("100001", "PLAYERAAAA", bearer);
    Claim("100002", "PLAYERBBBB", Player("PLAYERBBBB"));
    const std::string good = DevToken("100001");
    const std::string otherAudience = DevToken("100001", "another-app");
    // Signed by someone who does not hold the server's key.
    server::social::IdClaims claims{"fb", "100001", "Aria Vance", "voidrush-game", testsupport::VoidrushServer::StartUnixSeconds(),
                                    testsupport::VoidrushServer::StartUnixSeconds() + 600};
    const std::string forged = server::social::TokenSigner(std::string(32, 'x'), "voidrush-game").Sign(claims);
    // The good token's claims swapped for another account's, signature kept.
    const size_t dot1 = good.find('.'), dot2 = good.rfind('.');
    std::string tampered = good;
    {
        const std::string other = DevToken("100002");
        tampered = good.substr(0, dot1) + other.substr(other.find('.'), other.rfind('.') - other.find('.')) + good.substr(dot2);
    }
    const std::string unsignedToken = "eyJhbGciOiJub25lIn0." + good.substr(dot1 + 1, dot2 - dot1 - 1) + ".";
    struct Case {
        const char* name;
        std::string bearer, token, provider;
        int status;
    };
    const Case refused[] = {
        {"no session", "", good, "fb", 401},
        {"a stranger's session", "Bearer not-a-token", good, "fb", 401},
        {"forged signature", bearer, forged, "fb", 403},
        {"another audience", bearer, otherAudience, "fb", 403},
        {"claims swapped under the signature", bearer, tampered, "fb", 403},
        {"unsigned", bearer, unsignedToken, "fb", 403},
        {"another provider than the token's", bearer, good, "gmail", 403},
        {"garbage", bearer, "a.b.c", "fb", 403},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        auto res = Link(c.bearer, c.token, c.provider);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
        EXPECT_EQ(Bindings("PLAYERAAAA"), 0);
    }
    auto linked = Link(bearer, good);
    ASSERT_TRUE(linked);
    ASSERT_EQ(linked->status, 200) << linked->body;
    EXPECT_EQ(json::parse(linked->body).value("id", ""), "100001");
    EXPECT_EQ(Bindings("PLAYERAAAA"), 1);

    // A token used after its lifetime is refused, even a genuine one.
    const std::string late = DevToken("100002");
    server.AdvanceClock(server::social::kIdTokenLifetimeSeconds + 1);
    auto expired = Link(bearer, late);
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->status, 403);
    auto me = client.Get("/graph/v1/me", {{"Authorization", bearer}});
    ASSERT_TRUE(me);
    EXPECT_EQ(json::parse(me->body).value("id", ""), "100001") << "the refused token changed nothing";
}

TEST_P(SocialServerTest, TheGraphAnswersForTheBoundAccount) {
    const std::string aria = Player("PLAYERAAAA");
    const std::string bram = Player("PLAYERBBBB");
    const std::string farid = Player("PLAYERFFFF");
    auto none = client.Get("/graph/v1/me", {{"Authorization", aria}});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 403) << "no account bound yet";
    Claim("100001", "PLAYERAAAA", aria);
    Claim("100002", "PLAYERBBBB", bram);
    Claim("100006", "PLAYERFFFF", farid);
    ASSERT_EQ(Link(aria, DevToken("100001"))->status, 200);
    ASSERT_EQ(Link(bram, DevToken("100002"))->status, 200);
    ASSERT_EQ(Link(farid, DevToken("100006"))->status, 200);

    auto me = client.Get("/graph/v1/me?fields=id,name,email,friends.limit(100)", {{"Authorization", aria}});
    ASSERT_TRUE(me);
    ASSERT_EQ(me->status, 200);
    const json profile = json::parse(me->body);
    EXPECT_EQ(profile["name"], "Aria Vance");
    EXPECT_EQ(profile["email"], "aria@players.voidrush.invalid");
    std::vector<std::string> friends;
    for (const auto& f : profile["friends"]["data"]) friends.push_back(f["id"]);
    EXPECT_EQ(friends, (std::vector<std::string>{"100002", "100003", "100004"}));

    auto picture = client.Get("/graph/v1/100002/picture?g&width=110&height=110");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->status, 200);
    EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(picture->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    for (const char* bad : {"/graph/v1/999999/picture?g&width=110&height=110", "/graph/v1/100002/picture?g&width=-1",
                            "/graph/v1/..%2F..%2Fclans.json/picture"}) {
        auto res = client.Get(bad);
        ASSERT_TRUE(res);
        EXPECT_NE(res->status, 200) << bad;
    }

    httplib::Params score{{"score", "1234"}};
    ASSERT_EQ(client.Post("/graph/v1/me/scores", {{"Authorization", aria}}, score)->status, 200);
    ASSERT_EQ(client.Post("/graph/v1/me/scores", {{"Authorization", bram}}, httplib::Params{{"score", "-5"}})->status, 200);
    ASSERT_EQ(client.Post("/graph/v1/me/scores", {{"Authorization", farid}}, httplib::Params{{"score", "9"}})->status, 200);
    EXPECT_EQ(client.Post("/graph/v1/me/scores", {{"Authorization", aria}}, httplib::Params{{"score", "12x"}})->status, 400);
    auto scores = client.Get("/graph/v1/app/scores?fields=score,user.limit(100)", {{"Authorization", aria}});
    ASSERT_TRUE(scores);
    const json data = json::parse(scores->body)["data"];
    ASSERT_EQ(data.size(), 2u) << "the player and friends only: " << scores->body;
    EXPECT_EQ(data[0]["user"]["id"], "100001");
    EXPECT_EQ(data[0]["score"], 1234);
    EXPECT_EQ(data[1]["user"]["name"], "Bram Okafor");
    EXPECT_EQ(data[1]["score"], -5);

    ASSERT_EQ(client.Delete("/graph/v1/app/scores", {{"Authorization", aria}})->status, 200);
    const json after = json::parse(client.Get("/graph/v1/app/scores", {{"Authorization", bram}})->body)["data"];
    ASSERT_EQ(after.size(), 1u) << "a delete removes only the caller's own score";
    EXPECT_EQ(after[0]["user"]["id"], "100002");

    httplib::MultipartFormDataItems notPng{{"image", "GIF89a....", "ScreenShot.png", "image/png"}};
    EXPECT_EQ(client.Post("/graph/v1/me/photos", {{"Authorization", aria}}, notPng)->status, 400);
    httplib::MultipartFormDataItems photo{{"image", picture->body, "ScreenShot.png", "image/png"}};
    auto uploaded = client.Post("/graph/v1/me/photos", {{"Authorization", aria}}, photo);
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->status, 200) << uploaded->body;
    EXPECT_EQ(client.Post("/graph/v1/me/photos", photo)->status, 401);
}

TEST_P(SocialServerTest, TheDevelopmentSignInKnowsItsAccountsAndTakesOnlyValidNames) {
    Claim("100003", "PLAYERCCCC", Player("PLAYERCCCC"));
    struct Case {
        const char* name;
        json body;
        int status;
    };
    const Case cases[] = {
        {"a seeded account its holder signed in to", {{"provider", "fb"}, {"subject", "100003"}, {"clientId", "voidrush-game"}}, 200},
        {"a seeded account nobody was handed", {{"provider", "fb"}, {"subject", "100004"}, {"clientId", "voidrush-game"}}, 403},
        // Answered as a wrong secret is: the answer does not tell which accounts exist.
        {"unknown without a name", {{"provider", "fb"}, {"subject", "777"}, {"clientId", "voidrush-game"}}, 403},
        {"a new account with a name", {{"provider", "gmail"}, {"subject", "g-77"}, {"clientId", "voidrush-game"}, {"name", "Gil"}}, 200},
        {"an unknown provider", {{"provider", "mail"}, {"subject", "100003"}, {"clientId", "voidrush-game"}}, 400},
        {"a path as the subject", {{"provider", "fb"}, {"subject", "../x"}, {"clientId", "voidrush-game"}, {"name", "X"}}, 400},
        {"no client id", {{"provider", "fb"}, {"subject", "100003"}}, 400},
        {"no secret", {{"provider", "fb"}, {"subject", "100004"}, {"clientId", "voidrush-game"}, {"secret", nullptr}}, 400},
        {"a short secret", {{"provider", "fb"}, {"subject", "100004"}, {"clientId", "voidrush-game"}, {"secret", "1234"}}, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json body = c.body;
        if (!body.contains("secret")) body["secret"] = SecretOf(body.value("subject", ""));
        if (body["secret"].is_null()) body.erase("secret");
        auto res = client.Post("/auth/v1/social/dev", body.dump(), "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << res->body;
    }
    EXPECT_EQ(client.Post("/auth/v1/social/dev", "not json", "application/json")->status, 400);
}

}  // namespace

namespace {

TEST_P(SocialServerTest, ALoginMovesTheClanOnlyToAnAccountThePlayerProvedHolding) {
    servertest::ClanPeer peer(server.url(), "PLAYERCCCC");
    ASSERT_FALSE(peer.token.empty());
    Claim("100001", peer.id, "Bearer " + peer.token);
    const auto linked = Link("Bearer " + peer.token, DevToken("100001"));
    ASSERT_TRUE(linked && linked->status == 200) << (linked ? linked->body : "no answer");
    Clan::TransferClanAccountRequest move;
    move.fromId = peer.id;
    move.toId = std::string("100001");
    move.toName = std::string("Aria Vance");
    EXPECT_EQ(peer.Send<Clan::TransferClanAccountResponse>(move).status, 0);
    move.toId = std::string("100002");  // never signed in to by this player
    EXPECT_EQ(peer.Send<Clan::TransferClanAccountResponse>(move).status,
              static_cast<int32_t>(ClanStt::FORBIDDEN_ACCESS));
}

// After a social login the game names the player by the account's id (its user id), so the
// caller check takes an account the player signed in to as the player; one somebody else signed
// in to stays refused.
TEST_P(SocialServerTest, ABodyNamingAnAccountTheCallerSignedInToIsTheCallersOwn) {
    servertest::ClanPeer peer(server.url(), "PLAYERCCCC");
    servertest::ClanPeer other(server.url(), "PLAYERDDDD");
    Claim("100001", peer.id, "Bearer " + peer.token);
    Claim("100002", other.id, "Bearer " + other.token);
    ASSERT_EQ(Link("Bearer " + peer.token, DevToken("100001"))->status, 200);
    ASSERT_EQ(Link("Bearer " + other.token, DevToken("100002"))->status, 200);

    Clan::LeaveClanRequest leave;
    leave.userId = std::string("100001");
    EXPECT_EQ(peer.Send<Clan::LeaveClanResponse>(leave).status, static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN))
        << "let through to the operation: the player is in no clan";
    leave.userId = std::string("100002");
    EXPECT_EQ(peer.Send<Clan::LeaveClanResponse>(leave).status, static_cast<int32_t>(ClanStt::FORBIDDEN_ACCESS));

    VaskClientLib::Message::Impl::SaveGameVersionedRequest save;
    save.data = VaskClientLib::Message::Impl::SavedDataVersioned{std::string("100001"), std::string("{}"), 0};
    const auto saved = peer.SendTo<VaskClientLib::Message::Impl::SaveGameVersionedResponse>("/api1/as/pack", save);
    EXPECT_EQ(peer.httpStatus, 200);
    EXPECT_TRUE(saved.accepted);
    save.data->id = std::string("100002");
    peer.SendTo<VaskClientLib::Message::Impl::SaveGameVersionedResponse>("/api1/as/pack", save);
    EXPECT_EQ(peer.httpStatus, 403);
}


// Anyone could once ask the development provider for any subject's token, link it and read or
// overwrite that account's cloud save and profile. A token is now signed only for a caller
// proving the account with its secret.
TEST_P(SocialServerTest, ASignInReachesOnlyAnAccountWhoseSecretTheCallerHolds) {
    const std::string victim = Player("PLAYERVVVV");
    const std::string mallory = Player("PLAYERMMMM");
    const std::string victimSecret = SecretOf("v-1");
    auto signedUp = DevLogin("v-1", victimSecret, "Vera");
    ASSERT_TRUE(signedUp && signedUp->status == 200) << (signedUp ? signedUp->body : "no answer");
    ASSERT_EQ(Link(victim, json::parse(signedUp->body).value("idToken", ""))->status, 200);
    // A seeded account nobody holds goes to no first caller: only to the player an operator
    // handed it to, whose sign-in sets its credential.
    EXPECT_EQ(DevLogin("100005", SecretOf("100005"))->status, 403);
    EXPECT_EQ(client.Post("/auth/v1/social/dev", {{"Authorization", mallory}},
                          json{{"provider", "fb"}, {"subject", "100005"}, {"clientId", "voidrush-game"}, {"secret", SecretOf("mallory")}}.dump(),
                          "application/json")
                  ->status,
              403)
        << "nor to a session that was handed nothing";
    Claim("100005", "PLAYERVVVV", victim);
    ASSERT_EQ(DevLogin("100005", SecretOf("100005"))->status, 200);

    for (const auto& [subject, secret] : {std::pair<std::string, std::string>{"v-1", SecretOf("mallory")},
                                          {"v-1", victimSecret + "x"},
                                          {"100005", SecretOf("mallory")}}) {
        SCOPED_TRACE(subject);
        auto refused = DevLogin(subject, secret, "Mallory");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 403) << refused->body;
        EXPECT_EQ(refused->body.find("idToken"), std::string::npos);
    }
    EXPECT_EQ(Bindings("PLAYERMMMM"), 0);
    auto none = client.Get("/graph/v1/me", {{"Authorization", mallory}});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->status, 403) << "the victim's profile stays the victim's";

    // The victim's second install signs in with the secret the first one holds.
    const std::string secondDevice = Player("PLAYERWWWW");
    auto again = DevLogin("v-1", victimSecret);
    ASSERT_TRUE(again && again->status == 200);
    ASSERT_EQ(Link(secondDevice, json::parse(again->body).value("idToken", ""))->status, 200);
    auto me = client.Get("/graph/v1/me", {{"Authorization", secondDevice}});
    ASSERT_TRUE(me);
    EXPECT_EQ(json::parse(me->body).value("name", ""), "Vera");
}

VOIDRUSH_ON_EACH_STORE(SocialServerTest);

}  // namespace
