#pragma once
// Who is calling. An install registers once with its secret and gets a player id; it then trades
// the secret for a bearer token whenever it needs one. The server keeps only SHA-256 hashes of
// secrets and tokens, compares them in constant time, and slides a token's expiry (30 days) on
// every use. Ids written in message bodies are never trusted: the dispatch compares them with the
// id the token names.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace server::web {
class Router;
}

namespace server {
class Store;
class ServerClock;
namespace pubsub {
class AttemptLog;
}
}  // namespace server

namespace server::auth {

inline constexpr int64_t kTokenLifetimeSeconds = 30 * 24 * 3600;
// The sessions one player keeps at once: a new one ends the least recently used beyond these.
inline constexpr int kSessionsPerPlayer = 8;
// Sign-ins (a secret traded for a token) per player, and per client address, in a minute.
inline constexpr int kSignInsPerPlayer = 10;
inline constexpr int kSignInsPerAddress = 300;
inline constexpr int64_t kSignInWindowMs = 60'000;
struct SignInLimits {
    int perPlayer = kSignInsPerPlayer;  // 0: none
    int perAddress = kSignInsPerAddress;
};

struct Issued {
    // 200, or the refusal: 400 bad input, 401 wrong secret, 404 unknown player, 429 too many
    // sign-ins (retryAfter seconds), 503 the store cannot be reached
    int httpStatus = 200;
    int64_t retryAfter = 0;
    std::string error;
    std::string playerId;
    std::string token;
    int64_t expiresAt = 0;
};

class Identity {
public:
    // `attempts`: the sign-in counts the servers share (null: this server's own).
    Identity(Store& store, ServerClock& clock, pubsub::AttemptLog* attempts = nullptr, SignInLimits limits = {});
    ~Identity();

    // Keeps `wantedId` when it is free (or already this install's) and assigns another when not.
    Issued Register(std::string_view deviceId, std::string_view installSecret, std::string_view wantedId);
    // A sign-in: the install's secret for a new token, within the limits per player and per
    // client `address`.
    Issued Renew(std::string_view playerId, std::string_view installSecret, std::string_view address = {});
    // Whether `installSecret` is the one `playerId` registered with.
    bool Proves(std::string_view playerId, std::string_view installSecret);
    // The player an "Authorization" header's bearer token names, if the token is known and live.
    // Throws web::Unavailable when the store cannot say (the caller must not answer 401 then).
    std::optional<std::string> Authenticate(std::string_view authorizationHeader);
    // Ends the session of `token` (and with `everywhere`, every session of its player): false
    // when the token names no live session.
    bool SignOut(std::string_view authorizationHeader, bool everywhere);
    // Ends every session of `playerId` (an account it held moved to another player).
    void EndSessionsOf(const std::string& playerId);

    // POST /auth/v1/register, POST /auth/v1/token and POST /auth/v1/signout (JSON in and out).
    void AddRoutes(web::Router& http);

private:
    Issued IssueToken(const std::string& playerId);
    // A sign-in on PostgreSQL: the check of `secret` (its SHA-256) and the new session in one call.
    Issued RenewInOneTrip(const std::string& playerId, const std::array<unsigned char, 32>& secret,
                          const std::string& playerKey, int64_t nowMs);
    // A registration on PostgreSQL: every step of Register in one call.
    Issued RegisterInOneTrip(std::string_view deviceId, const std::array<unsigned char, 32>& secret,
                             std::string_view wantedId);
    // Ends every player's expired sessions, at most once an hour.
    void SweepNowAndThen(int64_t now);
    Store& store_;
    ServerClock& clock_;
    std::unique_ptr<pubsub::AttemptLog> ownAttempts_;
    pubsub::AttemptLog& attempts_;
    SignInLimits limits_;
    // When expired sessions of every player were last cleared.
    std::atomic<int64_t> sweptAt_{0};
};

}  // namespace server::auth
