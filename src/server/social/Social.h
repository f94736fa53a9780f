#pragma once
// The social network and the platform sign-in, as this server stands in for them. A development
// identity provider (only with --dev-sign-in) signs ID tokens for its accounts, each only for a
// caller that proves holding the account with its secret (set by the sign-up; an account with no
// secret, stored before accounts had one or seeded, takes one only from an install that proves
// holding it already, by its session or its install secret, and a seeded account nobody holds is
// held by nobody until an operator hands it to a player; a second install signs in with the
// secret the first one holds); a player binds an account to
// itself only with a token that verifies (POST /auth/v1/link), and an account is bound to one
// player at a time. The graph routes then answer for the account
// the caller's session is bound to: its profile and friends, the app's scores, photo uploads,
// and the accounts' pictures (PNG files from the seed folder).
//
//   POST   /auth/v1/social/dev   {provider, subject, clientId, secret[, name][, playerId, installSecret]}
//                                 [bearer]                              -> {idToken, expiresAt}
//   POST   /auth/v1/link         {provider, idToken} (bearer)          -> {provider, id, name}
//   GET    /graph/v1/me          (bearer)                              -> {id, name, email, friends}
//   GET    /graph/v1/<id>/picture[?g&width=&height=]                   -> image/png
//   POST   /graph/v1/me/scores   form score=<int> (bearer)             -> {success}
//   GET    /graph/v1/app/scores  (bearer)                              -> {data: [{score, user}]}
//   DELETE /graph/v1/app/scores  (bearer): the caller's own score only
//   POST   /graph/v1/me/photos   multipart "image" = PNG (bearer)      -> {id}
#include <sqlite3.h>

#include <string>
#include <string_view>

#include "server/social/SocialTokens.h"
#include "server/store/Db.h"

namespace server::web {
class Router;
}

namespace server {
class Store;
class ServerClock;
namespace auth {
class Identity;
}
namespace pubsub {
class AttemptLog;
}
}  // namespace server

namespace server::social {

struct Settings {
    std::string signingKey;  // empty: a random key made at start
    std::string audience = "voidrush-game";
    std::string seedDir;  // its social/accounts.json and social/pictures/
    // POST /auth/v1/social/dev exists: development only (--dev-sign-in).
    bool devSignIn = false;
    // Where failed sign-ins are counted when several servers share them; nullptr: this server's own.
    pubsub::AttemptLog* attempts = nullptr;
};

// Loads seedDir/social/accounts.json into an empty account table (no file: nothing). The error
// names what is wrong; nothing is stored then.
bool SeedAccounts(Store& store, const std::string& seedDir, std::string& error);

void AddRoutes(web::Router& http, Store& store, auth::Identity& identity, ServerClock& clock, Settings settings);

// Under the store's lock (a connection from Store::WithDb):
// whether `player` proved holding the account `subject` of `provider` with a verified token.
bool IsBound(db::Connection& db, std::string_view provider, std::string_view subject, std::string_view player);
// Whether `account` is another id of `player`'s own: an outside account it signed in to with a
// verified token or linked its install to (code 83), or the device id it registered with (the
// cloud save's id before any sign-in).
bool HoldsAccount(db::Connection& db, std::string_view account, std::string_view player);
// The player whose cloud save a save id names for `caller`: an account the caller holds a
// verified sign-in to names the save of the player that account was first linked to; any other
// id names the caller's own.
std::string SaveOwner(db::Connection& db, const std::string& caller, std::string_view saveId);

}  // namespace server::social
