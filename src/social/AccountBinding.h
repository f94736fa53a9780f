#pragma once
// Signing in to an outside account through the game's server: the development identity provider
// signs an ID token for the account, and the server binds the account to this install's session
// only once that token verifies. Used by the social network's login and the platforms' game
// sign-in alike.
#include <functional>
#include <string>

namespace social {

struct BoundAccount {
    bool ok = false;
    std::string id, name;  // as the server verified them
    std::string error;
};

// `provider`: "fb", "gmail" or "gameCenter". `name` makes a new development account when the
// provider does not know `subject`. `done` runs on a later frame.
void BindAccount(const std::string& provider, const std::string& subject, const std::string& name,
                 std::function<void(const BoundAccount&)> done);

}  // namespace social
