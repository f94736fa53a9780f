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

// The secret that proves this install holds the account `subject` of `provider` to the
// development identity provider: made from the install's own secret, so it is stored nowhere
// else and never leaves the install but to sign in. The install that signs up (or first signs in
// to a seeded account an operator handed to its player) sets it as the account's credential;
// another install signs in to the same account only with this text, handed over by the player.
std::string AccountSecret(const std::string& provider, const std::string& subject);

// `provider`: "fb", "gmail" or "gameCenter". `name` makes a new development account when the
// provider does not know `subject`. `secret`: the account's credential (empty: this install's
// AccountSecret). `done` runs on a later frame.
void BindAccount(const std::string& provider, const std::string& subject, const std::string& name,
                 std::function<void(const BoundAccount&)> done, const std::string& secret = "");

}  // namespace social
