// The server's identity, on each store: registration keeps a free wanted id, tokens renew only
// with the install's secret, and a token lives 30 days from its last use.
#include <gtest/gtest.h>

#include "server/auth/Identity.h"
#include "server/clock/ServerClock.h"
#include "server/http/VoidrushServer.h"
#include "StoreCase.h"
#include "support/VoidrushServer.h"

namespace {

// Exercises registration, renewal and authentication by calling Identity directly, without HTTP
// requests. Each test builds its own Identity over a test server's store and clock, so moving that
// server's clock ages the tokens. Registration comes first, since it creates the player id and
// token that the other calls work on.
const std::string kSecretA(64, 'a');
const std::string kSecretB(64, 'b');

// On PostgreSQL a registration and a sign-in take one call of the database's own functions; on
// SQLite the server's statements: both must answer alike.
class IdentityOnEachStore : public servertest::StoreCase {};
VOIDRUSH_ON_EACH_STORE(IdentityOnEachStore);

TEST_P(IdentityOnEachStore, RegistrationKeepsAFreeWantedIdAndAssignsAnotherWhenTaken) {
    testsupport::VoidrushServer server(ServerOptions());
    server::auth::Identity identity(server.store(), server.server().clock());
    struct Case {
        const char* name;
        std::string device, secret, wanted;
        int status;
        std::string expectId;  // empty: any new id other than the wanted one
    };
    // The rows build on each other: the first takes the id, the second repeats the same device and
    // secret and keeps it, and the third brings another install, which gets a new id instead of an
    // error. A malformed wanted id is likewise replaced, while a secret that is too short is
    // refused outright.
    const Case cases[] = {
        {"free id", "dev-a", kSecretA, "ALICE00001", 200, "ALICE00001"},
        {"the same install again", "dev-a", kSecretA, "ALICE00001", 200, "ALICE00001"},
        {"taken by another install", "dev-b", kSecretB, "ALICE00001", 200, ""},
        {"not an id", "dev-c", kSecretB, "../../x", 200, ""},
        {"secret too short", "dev-d", "short", "DAVE000001", 400, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto issued = identity.Register(c.device, c.secret, c.wanted);
        ASSERT_EQ(issued.httpStatus, c.status) << issued.error;
        // A refused registration has no id or token to check.
        if (c.status != 200) continue;
        if (!c.expectId.empty()) {
            EXPECT_EQ(issued.playerId, c.expectId);
        } else {
            EXPECT_NE(issued.playerId, c.wanted);
            EXPECT_EQ(issued.playerId.size(), 10u);
        }
        EXPECT_EQ(identity.Authenticate("Bearer " + issued.token), issued.playerId);
    }
}

TEST_P(IdentityOnEachStore, RenewalWantsTheInstallsSecret) {
    testsupport::VoidrushServer server(ServerOptions());
    server::auth::Identity identity(server.store(), server.server().clock());
    const auto registered = identity.Register("dev-a", kSecretA, "ALICE00001");
    // The two refusals differ: a known id with the wrong secret gives 401, an id nobody registered
    // gives 404.
    EXPECT_EQ(identity.Renew("ALICE00001", kSecretB).httpStatus, 401);
    EXPECT_EQ(identity.Renew("NOBODY0001", kSecretA).httpStatus, 404);
    const auto renewed = identity.Renew("ALICE00001", kSecretA);
    ASSERT_EQ(renewed.httpStatus, 200);
    EXPECT_NE(renewed.token, registered.token);
    // Built around a token just issued, so a refusal is due to the header's form: no token,
    // another scheme, an altered token, or the scheme in lower case.
    for (const std::string& header : std::vector<std::string>{"", "Bearer", "Bearer ", "Basic " + renewed.token,
                                                              "Bearer x" + renewed.token, "bearer " + renewed.token}) {
        EXPECT_FALSE(identity.Authenticate(header)) << header;
    }
}

TEST_P(IdentityOnEachStore, ATokenLivesThirtyDaysFromItsLastUse) {
    testsupport::VoidrushServer server(ServerOptions());
    server::auth::Identity identity(server.store(), server.server().clock());
    const auto issued = identity.Register("dev-a", kSecretA, "ALICE00001");
    const std::string header = "Bearer " + issued.token;
    // With a lifetime of L seconds, the first use falls at L - 10 and the second at 2L - 20, well
    // past L from registration. The second passes only because the first moved the expiry forward,
    // so Authenticate changes stored state and is not a mere lookup.
    server.AdvanceClock(server::auth::kTokenLifetimeSeconds - 10);
    ASSERT_TRUE(identity.Authenticate(header)) << "still live, and this use slides it";
    server.AdvanceClock(server::auth::kTokenLifetimeSeconds - 10);
    ASSERT_TRUE(identity.Authenticate(header));
    // Exactly one lifetime after the last use the token is already dead: the end of the period is
    // not part of it.
    server.AdvanceClock(server::auth::kTokenLifetimeSeconds);
    EXPECT_FALSE(identity.Authenticate(header)) << "a month without use";
}

}  // namespace
