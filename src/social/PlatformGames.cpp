/*
 * Keeps one local user and one authenticated flag for each of two platforms, and binds the user to
 * the session through BindAccount. Any provider string other than "gameCenter" selects the Google
 * pair.
 */
#include "social/PlatformGames.h"

#include "social/AccountBinding.h"

namespace social {

// Setting a user clears that platform's flag, so the new user has to pass Authenticate before
// Authenticated reports true.
void PlatformGames::SetLocalUser(std::string provider, LocalUser user) {
    (provider == "gameCenter" ? gameCenter_ : google_) = std::move(user);
    (provider == "gameCenter" ? gameCenterAuthenticated_ : googleAuthenticated_) = false;
}

bool PlatformGames::Authenticated(const std::string& provider) {
    return provider == "gameCenter" ? gameCenterAuthenticated_ : googleAuthenticated_;
}

PlatformGames::LocalUser PlatformGames::User(const std::string& provider) {
    return provider == "gameCenter" ? gameCenter_ : google_;
}

void PlatformGames::Authenticate(const std::string& provider, std::function<void(bool, std::string, std::string)> done) {
    ++authentications_;
    const LocalUser user = User(provider);
    if (user.id.empty()) {
        // The failure is reported from BindAccount's callback, so it takes the same path as a real
        // answer.
        BindAccount(provider, "", "", [done](const BoundAccount&) { done(false, "", ""); });
        return;
    }
    BindAccount(provider, user.id, user.name, [provider, done](const BoundAccount& bound) {
        if (!bound.ok) {
            done(false, "", "");
            return;
        }
        (provider == "gameCenter" ? gameCenterAuthenticated_ : googleAuthenticated_) = true;
        done(true, bound.id, bound.name);
    }, user.secret);
}

void PlatformGames::SignOut(const std::string& provider) {
    (provider == "gameCenter" ? gameCenterAuthenticated_ : googleAuthenticated_) = false;
}

}  // namespace social
