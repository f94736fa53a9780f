#pragma once
// Who is calling. An install registers once with its secret and gets a player id; it then trades
// the secret for a bearer token whenever it needs one. The server keeps only SHA-256 hashes of
// secrets and tokens, compares them in constant time, and slides a token's expiry (30 days) on
// every use. Ids written in message bodies are never trusted: the dispatch compares them with the
// id the token names.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server::web {
class Router;
}

namespace server {
class Store;
class ServerClock;
}  // namespace server

namespace server::auth {

inline constexpr int64_t kTokenLifetimeSeconds = 30 * 24 * 3600;

struct Issued {
    int httpStatus = 200;  // 200, or the refusal: 400 bad input, 401 wrong secret, 404 unknown player
    std::string error;
    std::string playerId;
    std::string token;
    int64_t expiresAt = 0;
};

class Identity {
public:
    Identity(Store& store, ServerClock& clock) : store_(store), clock_(clock) {}

    // Keeps `wantedId` when it is free (or already this install's) and assigns another when not.
    Issued Register(std::string_view deviceId, std::string_view installSecret, std::string_view wantedId);
    Issued Renew(std::string_view playerId, std::string_view installSecret);
    // Whether `installSecret` is the one `playerId` registered with.
    bool Proves(std::string_view playerId, std::string_view installSecret);
    // The player an "Authorization" header's bearer token names, if the token is known and live.
    std::optional<std::string> Authenticate(std::string_view authorizationHeader);

    // POST /auth/v1/register and POST /auth/v1/token (JSON in and out).
    void AddRoutes(web::Router& http);

private:
    Issued IssueToken(const std::string& playerId);
    Store& store_;
    ServerClock& clock_;
};

}  // namespace server::auth
