#pragma once
// The seeded development accounts (resources/server/social/accounts.json) belong to nobody until
// an operator hands one to a player: a test that signs in to one hands it over first, through
// the server's operator route, as an operator does for a tester.
#include <string>

namespace testsupport {

class VoidrushServer;

// The operator token of the tests' servers that hand over seeded accounts.
inline constexpr const char* kOperatorToken = "operators-token-of-the-tests-0123456789abcdef";

// Hands the seeded account `subject` of `provider` to `playerId` on the server at `baseUrl`,
// started with `adminToken`; the player's own sign-in to it then sets its credential. Empty on
// success, otherwise the server's refusal.
std::string HandSeededAccount(const std::string& baseUrl, const std::string& adminToken, const std::string& playerId,
                              const std::string& subject, const std::string& provider = "fb");

// The same for the game's own install: registered with `server` first (the game's own
// registration) when it has no player there yet.
std::string HandSeededAccountToThisInstall(VoidrushServer& server, const std::string& subject,
                                           const std::string& provider = "fb");

}  // namespace testsupport
