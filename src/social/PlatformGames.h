#pragma once
// The phone platforms' game services (the Android games service, Game Center) as the game sees
// them: a local user who authenticates. Authenticating binds that user's account to this
// install's session through the game's server, with a token the server verifies, and reports the
// account's id and name; a device without a local user fails. Main thread; answers arrive on a
// later frame.
#include <functional>
#include <string>

#include "framework/StaticState.h"

namespace social {

class PlatformGames {
public:
    struct LocalUser {
        std::string id, name;
        // The account's credential at the platform (empty: the one this install made).
        std::string secret;
    };
    // The user signed in to the platform on this device (tests, the pilot); empty id: none.
    static void SetLocalUser(std::string provider, LocalUser user);
    // Whether the platform's local user is authenticated in this run.
    static bool Authenticated(const std::string& provider);
    static LocalUser User(const std::string& provider);
    // `provider`: "gmail" or "gameCenter". `done(success, id, name)`.
    static void Authenticate(const std::string& provider, std::function<void(bool, std::string, std::string)> done);
    static void SignOut(const std::string& provider);
    static int authentications() { return authentications_; }

#define PLATFORM_GAMES_STATICS(X)                \
    X(LocalUser, google_, )                      \
    X(LocalUser, gameCenter_, )                  \
    X(bool, googleAuthenticated_, false)         \
    X(bool, gameCenterAuthenticated_, false)     \
    X(int, authentications_, 0)
    static void ResetStatics() { PLATFORM_GAMES_STATICS(VOIDRUSH_STATIC_RESET) }

private:
    PLATFORM_GAMES_STATICS(VOIDRUSH_STATIC_MEMBER)
};

}  // namespace social
