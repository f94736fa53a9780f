#pragma once
// The operators' access to a player's cloud save, for support staff's save editor, and the hand-over
// of a seeded development account to a tester's player. Mounted only
// when the server is given an admin token (there is no built-in one): without it every
// /admin/v1 address is unknown (404). Every call carries "Authorization: Bearer <admin token>";
// a missing or wrong token is refused (403). The token is compared in constant time and never
// written to a log. The server listens on loopback only, so the routes are reachable from this
// machine alone.
//
//   GET /admin/v1/accounts?provider=P&deviceId=D   the player whose device D is linked to a
//   GET /admin/v1/accounts?provider=P&socialId=S   P account (fb, gmail, gameCenter), or the
//                                                  player holding P account S:
//                                                  {"playerId", "deviceId"}; 404 when none
//   GET /admin/v1/saves/<playerId>                 {"playerId", "version", "document"} (document
//                                                  null and version 0 without a save); 404 for
//                                                  an unknown player
//   PUT /admin/v1/saves/<playerId>  {"version", "document"}
//                                                  the save's own version rule: 200
//                                                  {"accepted": true, "version": new} or 409
//                                                  {"accepted": false, "version": stored}; 400
//                                                  for a document the server does not keep
//   POST /admin/v1/accounts/hand  {"provider", "subject", "playerId"}
//                                                  hands a development sign-in account that no
//                                                  other player holds and that has no credential
//                                                  yet (a seeded one) to that player, whose own
//                                                  sign-in to it then sets its credential: 200
//                                                  {"provider", "subject", "playerId"}; 404 for
//                                                  an unknown account or player; 409 when the
//                                                  account has a credential or another holder
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace server::web {
class Router;
}
namespace server {
class Store;
}

namespace server::admin {

// The shortest admin token accepted: a guessable one would open every player's save.
inline constexpr size_t kMinTokenBytes = 32;

// Why a token cannot serve, or empty when it can.
std::string CheckToken(std::string_view token);

// Mounts the routes; does nothing for an empty token. `now` reads the server's clock; `log`
// receives one line per save read or written (never the token).
void AddRoutes(web::Router& http, Store& store, std::string token, std::function<int64_t()> now,
               std::function<void(const std::string&)> log);

}  // namespace server::admin
