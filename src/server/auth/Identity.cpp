#include "server/auth/Identity.h"

#include "server/http/Http.h"
#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <nlohmann/json.hpp>

#include "server/clock/ServerClock.h"
#include "server/backend/Nesting.h"
#include "server/pubsub/AttemptLog.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::auth {

namespace {

using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

Digest Sha256(std::string_view text) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

std::string Base64Url(const unsigned char* bytes, size_t size) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < size; ++i) {
        buffer = (buffer << 8) | bytes[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += alphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) out += alphabet[(buffer << (6 - bits)) & 63];
    return out;
}

bool RandomBytes(unsigned char* out, size_t size) { return RAND_bytes(out, static_cast<int>(size)) == 1; }

// An id as the game makes them: letters and digits, at most 32.
bool IsPlayerId(std::string_view id) {
    if (id.empty() || id.size() > 32) return false;
    for (char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

std::string NewPlayerId() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::array<unsigned char, 10> bytes{};
    if (!RandomBytes(bytes.data(), bytes.size())) return {};
    std::string id;
    for (unsigned char b : bytes) id += alphabet[b % 36];
    return id;
}

// Whether a blob column holds exactly `d`, compared in constant time.
bool SameDigest(const db::Statement& row, int column, const Digest& d) {
    const void* blob = row.ColumnBlob(column);
    return blob && row.ColumnBytes(column) == d.size() && CRYPTO_memcmp(blob, d.data(), d.size()) == 0;
}

Issued Refusal(int status, std::string why) {
    Issued issued;
    issued.httpStatus = status;
    issued.error = std::move(why);
    return issued;
}

// The secret an install sends: long enough to be unguessable, short enough to be a secret.
bool IsSecret(std::string_view secret) { return secret.size() >= 32 && secret.size() <= 256; }

void Reply(web::Response& res, const Issued& issued) {
    res.status = issued.httpStatus;
    if (issued.retryAfter > 0) res.set_header("Retry-After", std::to_string(issued.retryAfter));
    if (issued.httpStatus != 200) {
        res.set_content(nlohmann::json{{"error", issued.error}}.dump(), "application/json");
        return;
    }
    res.set_content(
        nlohmann::json{{"playerId", issued.playerId}, {"token", issued.token}, {"expiresAt", issued.expiresAt}}.dump(),
        "application/json");
}

// The text members of a JSON body; nullopt when the body is not an object of texts.
std::optional<nlohmann::json> JsonBody(const web::Request& req) {
    auto body = backend::ParseJson(req.body);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    for (const auto& [key, value] : body.items()) {
        if (!value.is_string()) return std::nullopt;
    }
    return body;
}

std::string Member(const nlohmann::json& body, const char* key) { return body.value(key, std::string()); }

}  // namespace

namespace {

// A new token for `playerId`, not yet stored; empty when no random bytes could be had.
std::optional<Issued> NewToken(const std::string& playerId, int64_t now) {
    std::array<unsigned char, 32> bytes{};
    if (!RandomBytes(bytes.data(), bytes.size())) return std::nullopt;
    Issued issued;
    issued.playerId = playerId;
    issued.token = Base64Url(bytes.data(), bytes.size());
    issued.expiresAt = now + kTokenLifetimeSeconds;
    return issued;
}

// Keeps the token's hash as a session of its player, and ends that player's expired sessions and
// the least recently used beyond kSessionsPerPlayer (a token's expiry slides with its use).
bool StoreSession(db::Connection& db, const Issued& issued, int64_t now) {
    const Digest hash = Sha256(issued.token);
    // Beside other writers (PostgreSQL) one player's sessions change one transaction at a time, so
    // two sign-ins at once each keep the other's new session rather than prune it unseen.
    if (db.dialect() == db::Dialect::Postgres) {
        db::Statement lock(db, "SELECT 1 FROM players WHERE id = ?1 FOR UPDATE");
        if (!lock) return false;
        lock.Text(1, issued.playerId);
        if (!lock.StepLater()) return false;
    }
    // The lock, the insert and the prune answer only whether they succeeded: on PostgreSQL they go
    // with the commit, in one round trip.
    db::Statement insert(db, "INSERT INTO sessions (token_sha256, player_id, expires_at) VALUES (?1, ?2, ?3)");
    if (!insert) return false;
    insert.Blob(1, hash.data(), hash.size());
    insert.Text(2, issued.playerId);
    insert.Int(3, issued.expiresAt);
    if (!insert.StepLater()) return false;
    // The most recently used are kept; of those used in the same second, the last issued (a
    // frozen or coarse clock gives many the same expiry, and which of them went was left to the plan).
    // The player's sessions are read once and numbered: a NOT IN over the kept ones ran its
    // subquery again for each of the player's rows, and under a crowd of sign-ins that prune was
    // most of the database's work.
    db::Statement prune(db, "DELETE FROM sessions WHERE token_sha256 IN (SELECT token_sha256 FROM (SELECT token_sha256, expires_at,"
                        " row_number() OVER (ORDER BY expires_at DESC, rowid DESC) AS place FROM sessions"
                        " WHERE player_id = ?1 AND token_sha256 <> ?2) AS others WHERE expires_at <= ?3 OR place > ?4)");
    if (!prune) return false;
    prune.Text(1, issued.playerId);
    prune.Blob(2, hash.data(), hash.size());
    prune.Int(3, now);
    prune.Int(4, kSessionsPerPlayer - 1);
    return prune.StepLater();
}

constexpr int64_t kSweepEverySeconds = 3600;

}  // namespace

Identity::Identity(Store& store, ServerClock& clock, pubsub::AttemptLog* attempts, SignInLimits limits)
    : store_(store), clock_(clock), ownAttempts_(attempts ? nullptr : std::make_unique<pubsub::LocalAttemptLog>()),
      attempts_(attempts ? *attempts : *ownAttempts_), limits_(limits) {}

Identity::~Identity() = default;

Issued Identity::IssueToken(const std::string& playerId) {
    const int64_t now = clock_.NowUnixSeconds();
    const auto issued = NewToken(playerId, now);
    if (!issued) return Refusal(500, "no random bytes");
    // One insert of a new random key and a prune of the player's others: nothing another writer
    // does can make it keep a session it should not. Both in one transaction, so the writer
    // commits (and appends to its log) once for them rather than once each.
    const bool stored = store_.WithDbConcurrent([&](db::Connection& db) {
        db::Transaction transaction(db);
        return transaction && StoreSession(db, *issued, now) && transaction.Commit();
    });
    if (!stored) return Refusal(503, "the session could not be stored");
    SweepNowAndThen(now);
    return *issued;
}

void Identity::SweepNowAndThen(int64_t now) {
    // Now and then, the expired sessions of players who never came back go too.
    int64_t swept = sweptAt_.load();
    if (now - swept >= kSweepEverySeconds && sweptAt_.compare_exchange_strong(swept, now)) {
        store_.WithDbConcurrent([&](db::Connection& db) {
            db::Statement sweep(db, "DELETE FROM sessions WHERE expires_at <= ?1");
            if (!sweep) return;
            sweep.Int(1, now);
            sweep.Step();
        });
    }
}

namespace {

// Whether `id` names an account other than a player: a social or platform account that is
// seeded, bound to a player or linked to one (code 83).
// The outside accounts (seeded, bound or linked) whose id is ?1: a row each.
#define VOIDRUSH_ACCOUNTS_WITH_ID                                              \
    "SELECT 1 FROM social_accounts WHERE subject = ?1"                         \
    " UNION ALL SELECT 1 FROM social_bindings WHERE subject = ?1"              \
    " UNION ALL SELECT 1 FROM social_links WHERE account_id = ?1"

bool IsAccountId(db::Connection& db, std::string_view id) {
    db::Statement account(db, VOIDRUSH_ACCOUNTS_WITH_ID " LIMIT 1");
    if (!account) return true;
    account.Text(1, id);
    return account.Step() == db::kRow;
}

}  // namespace

Issued Identity::Register(std::string_view deviceId, std::string_view installSecret, std::string_view wantedId) {
    if (!IsSecret(installSecret)) return Refusal(400, "installSecret must be 32 to 256 characters");
    if (deviceId.size() > 256) return Refusal(400, "deviceId is longer than 256 characters");
    const Digest secret = Sha256(installSecret);
    // On PostgreSQL the same steps run in the database's own function, in one round trip.
    if (store_.dialect() == db::Dialect::Postgres) return RegisterInOneTrip(deviceId, secret, wantedId);
    const int64_t now = clock_.NowUnixSeconds();
    std::string playerId;
    bool foreignDevice = false;
    std::optional<Issued> issued;
    // The player and its first session are one transaction: one commit. Beside other writers (on
    // PostgreSQL, this server's own as well as other servers'), an id that another registration
    // takes between the look-up and the insert is held by its key: a wanted id that turns out to
    // be this install's (a second tap) registers again, another's sends it to a drawn id.
    const bool ok = store_.WithDbConcurrent([&](db::Connection& db) {
        // The work may run again (see WithDbConcurrent): nothing of an earlier run carries over.
        playerId.clear();
        foreignDevice = false;
        issued.reset();
        db::Transaction transaction(db);
        if (!transaction) return false;
        const auto registered = [&]() -> bool {
            issued = NewToken(playerId, now);
            return issued && StoreSession(db, *issued, now) && transaction.Commit();
        };
        // A device id stands for its player in message bodies (the cloud save's id before any
        // sign-in): it can never be another player's id or an outside account's.
        // (One look-up for both: each look-up is a round trip to a shared database.)
        if (!deviceId.empty()) {
            db::Statement other(db, "SELECT 1 FROM players WHERE id = ?1 AND secret_sha256 <> ?2 UNION ALL "
                                    VOIDRUSH_ACCOUNTS_WITH_ID " LIMIT 1");
            if (!other) return false;
            other.Text(1, deviceId);
            other.Blob(2, secret.data(), secret.size());
            if (other.Step() == db::kRow) {
                foreignDevice = true;
                return true;
            }
        }
        // Takes `id` for the new player with `sql` (one of the two inserts below) unless a row holds
        // it: 1 taken, 0 held, -1 a failure. Beside other writers the key decides, so an id free at
        // the look-up but taken since is held.
        const auto insertAs = [&](const char* sql, const std::string& id) -> int {
            db::Statement insert(db, sql);
            if (!insert) return -1;
            insert.Text(1, id);
            insert.Text(2, deviceId);
            insert.Blob(3, secret.data(), secret.size());
            insert.Int(4, now);
            if (insert.Step() != db::kDone) return -1;
            return db.Changes() == 1 ? 1 : 0;
        };
        const auto claim = [&](const std::string& id) {
            return insertAs("INSERT INTO players (id, device_id, secret_sha256, created_at) VALUES (?1, ?2, ?3, ?4)"
                            " ON CONFLICT (id) DO NOTHING", id);
        };
        // Whose the row of `id` is: 1 this install's, 0 another's, -1 none or a failure.
        const auto owner = [&](const std::string& id) -> int {
            db::Statement find(db, "SELECT secret_sha256 FROM players WHERE id = ?1");
            if (!find) return -1;
            find.Text(1, id);
            if (find.Step() != db::kRow) return -1;
            return SameDigest(find, 0, secret) ? 1 : 0;
        };
        // A wanted id that is an outside account's (seeded, bound or linked) is not free: the
        // profile look-ups find players by those ids too. Already this install's, it registers
        // again (after its server lost the token, or a second tap that another request beat).
        // Nor is another install's device id: that player's saves go by it before any sign-in.
        const auto othersDevice = [&](std::string_view id) {
            db::Statement device(db, "SELECT 1 FROM players WHERE device_id = ?1 AND secret_sha256 <> ?2 LIMIT 1");
            if (!device) return true;
            device.Text(1, id);
            device.Blob(2, secret.data(), secret.size());
            return device.Step() != db::kDone;
        };
        if (IsPlayerId(wantedId) && !IsAccountId(db, wantedId) && !othersDevice(wantedId)) {
            const std::string wanted(wantedId);
            int mine = owner(wanted);
            if (mine == -1) {
                const int taken = claim(wanted);
                if (taken == -1) return false;
                if (taken == 1) {
                    playerId = wanted;
                    return registered();
                }
                mine = owner(wanted);
            }
            if (mine == 1) {
                playerId = wanted;
                return registered();
            }
        }
        // A drawn id is taken in one statement that also finds it free of outside accounts and of
        // other installs' device ids (the checks above, asked in the insert itself): 1 taken, 0
        // held or not free (draw again), -1 a failure.
        const auto claimDrawn = [&](const std::string& id) {
            return insertAs("INSERT INTO players (id, device_id, secret_sha256, created_at) SELECT ?1, ?2, ?3, ?4"
                            " WHERE NOT EXISTS (" VOIDRUSH_ACCOUNTS_WITH_ID ")"
                            " AND NOT EXISTS (SELECT 1 FROM players WHERE device_id = ?1 AND secret_sha256 <> ?3)"
                            " ON CONFLICT (id) DO NOTHING", id);
        };
        for (int attempt = 0; attempt < 8 && playerId.empty(); ++attempt) {
            std::string candidate = NewPlayerId();
            if (candidate.empty()) return false;
            const int taken = claimDrawn(candidate);
            if (taken == -1) return false;
            if (taken == 1) playerId = std::move(candidate);
        }
        return !playerId.empty() && registered();
    });
    if (foreignDevice) return Refusal(409, "deviceId names another player or account");
    if (!ok || !issued) return Refusal(503, "the player could not be stored");
    return *issued;
}

Issued Identity::RegisterInOneTrip(std::string_view deviceId, const std::array<unsigned char, 32>& secret,
                                   std::string_view wantedId) {
    const int64_t now = clock_.NowUnixSeconds();
    auto issued = NewToken("", now);
    if (!issued) return Refusal(500, "no random bytes");
    const Digest hash = Sha256(issued->token);
    // The ids to try when the wanted one is not free, drawn here: letters and digits only, so
    // the array's text needs no quoting.
    std::string drawn = "{";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::string candidate = NewPlayerId();
        if (candidate.empty()) return Refusal(500, "no random bytes");
        if (attempt > 0) drawn += ',';
        drawn += candidate;
    }
    drawn += '}';
    enum class Outcome { ForeignDevice, Registered, NoId, Failed } outcome = Outcome::Failed;
    std::string playerId;
    store_.WithDbConcurrent([&](db::Connection& db) {
        outcome = Outcome::Failed;
        playerId.clear();
        db::Statement reg(db, "SELECT status, player FROM voidrush_register(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
        if (!reg) return;
        reg.Text(1, deviceId);
        reg.Blob(2, secret.data(), secret.size());
        reg.Text(3, IsPlayerId(wantedId) ? wantedId : std::string_view());
        reg.Text(4, drawn);
        reg.Blob(5, hash.data(), hash.size());
        reg.Int(6, issued->expiresAt);
        reg.Int(7, now);
        reg.Int(8, kSessionsPerPlayer - 1);
        if (reg.Step() != db::kRow) return;
        const int64_t status = reg.ColumnInt(0);
        if (status == 0) outcome = Outcome::ForeignDevice;
        if (status == 2) outcome = Outcome::NoId;
        if (status == 1 && !reg.IsNull(1)) {
            playerId = reg.ColumnText(1).value_or("");
            if (!playerId.empty()) outcome = Outcome::Registered;
        }
    });
    if (outcome == Outcome::ForeignDevice) return Refusal(409, "deviceId names another player or account");
    if (outcome != Outcome::Registered) return Refusal(503, "the player could not be stored");
    issued->playerId = playerId;
    return *issued;
}

bool Identity::Proves(std::string_view playerId, std::string_view installSecret) {
    if (!IsPlayerId(playerId) || !IsSecret(installSecret)) return false;
    const Digest secret = Sha256(installSecret);
    return store_.WithDbReader([&](db::Connection& db) {
        db::Statement find(db, "SELECT secret_sha256 FROM players WHERE id = ?1");
        if (!find) return false;
        find.Text(1, playerId);
        return find.Step() == db::kRow && SameDigest(find, 0, secret);
    });
}

Issued Identity::Renew(std::string_view playerId, std::string_view installSecret, std::string_view address) {
    if (!IsPlayerId(playerId) || !IsSecret(installSecret))
        return Refusal(400, "playerId and installSecret are required");
    // Every attempt counts against its address; a player's sign-ins against the player only when
    // they succeed, so nobody locks another player out by failing in its name.
    const int64_t nowMs = clock_.NowUnixSeconds() * 1000;
    const std::string playerKey = "token:player:" + std::string(playerId);
    int64_t waitMs = 0;
    if (limits_.perAddress > 0)
        waitMs = attempts_.Attempt("token:address:" + std::string(address), limits_.perAddress, kSignInWindowMs, nowMs, true);
    if (limits_.perPlayer > 0) waitMs = std::max(waitMs, attempts_.Attempt(playerKey, limits_.perPlayer, kSignInWindowMs, nowMs, false));
    if (waitMs > 0) {
        Issued refused = Refusal(429, "too many sign-ins; try again later");
        refused.retryAfter = (waitMs + 999) / 1000;
        return refused;
    }
    const Digest secret = Sha256(installSecret);
    // On PostgreSQL the secret's check, the player's lock, the new session and the prune of the
    // player's others run in the database's own function: one round trip where they were two.
    if (store_.dialect() == db::Dialect::Postgres) return RenewInOneTrip(std::string(playerId), secret, playerKey, nowMs);
    enum class Found { Unknown, WrongSecret, Match, Failed } found = Found::Failed;
    // A read: it waits for no writer.
    store_.WithDbReader([&](db::Connection& db) {
        db::Statement find(db, "SELECT secret_sha256 FROM players WHERE id = ?1");
        if (!find) return;
        find.Text(1, playerId);
        const int step = find.Step();
        if (step == db::kRow) found = SameDigest(find, 0, secret) ? Found::Match : Found::WrongSecret;
        else if (step == db::kDone) found = Found::Unknown;
    });
    if (found == Found::Failed) return Refusal(503, "the store cannot be reached");
    if (found == Found::Unknown) return Refusal(404, "no such player");
    if (found == Found::WrongSecret) return Refusal(401, "the secret does not match");
    if (limits_.perPlayer > 0) attempts_.Count(playerKey, kSignInWindowMs, nowMs);
    return IssueToken(std::string(playerId));
}

Issued Identity::RenewInOneTrip(const std::string& playerId, const std::array<unsigned char, 32>& secret,
                                const std::string& playerKey, int64_t nowMs) {
    const int64_t now = clock_.NowUnixSeconds();
    const auto issued = NewToken(playerId, now);
    if (!issued) return Refusal(500, "no random bytes");
    const Digest hash = Sha256(issued->token);
    enum class Found { Unknown, WrongSecret, Issued, Failed } found = Found::Failed;
    store_.WithDbConcurrent([&](db::Connection& db) {
        found = Found::Failed;
        db::Statement signIn(db, "SELECT voidrush_sign_in(?1, ?2, ?3, ?4, ?5, ?6)");
        if (!signIn) return;
        signIn.Text(1, playerId);
        signIn.Blob(2, secret.data(), secret.size());
        signIn.Blob(3, hash.data(), hash.size());
        signIn.Int(4, issued->expiresAt);
        signIn.Int(5, now);
        signIn.Int(6, kSessionsPerPlayer - 1);
        if (signIn.Step() != db::kRow) return;
        const int64_t answer = signIn.ColumnInt(0);
        found = answer == 2 ? Found::Issued : answer == 1 ? Found::WrongSecret : answer == 0 ? Found::Unknown : Found::Failed;
    });
    if (found == Found::Failed) return Refusal(503, "the store cannot be reached");
    if (found == Found::Unknown) return Refusal(404, "no such player");
    if (found == Found::WrongSecret) return Refusal(401, "the secret does not match");
    if (limits_.perPlayer > 0) attempts_.Count(playerKey, kSignInWindowMs, nowMs);
    SweepNowAndThen(now);
    return *issued;
}

namespace {
constexpr int64_t kSlideStepSeconds = 60;
}  // namespace

std::optional<std::string> Identity::Authenticate(std::string_view header) {
    constexpr std::string_view scheme = "Bearer ";
    if (header.size() <= scheme.size() || header.substr(0, scheme.size()) != scheme) return std::nullopt;
    const std::string_view token = header.substr(scheme.size());
    if (token.size() > 128) return std::nullopt;
    const Digest hash = Sha256(token);
    const int64_t now = clock_.NowUnixSeconds();
    int64_t expiresAt = 0;
    bool failed = false;
    auto playerId = store_.WithDbReader([&](db::Connection& db) -> std::optional<std::string> {
        db::Statement find(db, "SELECT token_sha256, player_id, expires_at FROM sessions WHERE token_sha256 = ?1");
        if (!find) {
            failed = true;
            return std::nullopt;
        }
        find.Blob(1, hash.data(), hash.size());
        const int step = find.Step();
        if (step != db::kRow) {
            failed = step != db::kDone;
            return std::nullopt;
        }
        if (!SameDigest(find, 0, hash) || find.ColumnInt(2) <= now) return std::nullopt;
        expiresAt = find.ColumnInt(2);
        return find.ColumnText(1).value_or("");
    });
    // A store that cannot be asked says nothing of the token: never a 401 for it.
    if (failed) throw web::Unavailable("the store cannot be reached");
    // The lifetime slides with use; a token used again within the minute keeps its end, so a
    // busy player's requests are reads rather than one write each.
    if (playerId && expiresAt < now + kTokenLifetimeSeconds - kSlideStepSeconds) {
        store_.WithDbConcurrent([&](db::Connection& db) {
            db::Statement slide(db, "UPDATE sessions SET expires_at = ?2 WHERE token_sha256 = ?1");
            if (!slide) return;
            slide.Blob(1, hash.data(), hash.size());
            slide.Int(2, now + kTokenLifetimeSeconds);
            slide.Step();
        });
    }
    return playerId;
}

bool Identity::SignOut(std::string_view header, bool everywhere) {
    const auto playerId = Authenticate(header);
    if (!playerId) return false;
    const Digest hash = Sha256(header.substr(std::string_view("Bearer ").size()));
    const bool done = store_.WithDbConcurrent([&](db::Connection& db) {
        db::Statement end(db, everywhere ? "DELETE FROM sessions WHERE player_id = ?1" : "DELETE FROM sessions WHERE token_sha256 = ?1");
        if (!end) return false;
        if (everywhere) end.Text(1, *playerId);
        else end.Blob(1, hash.data(), hash.size());
        return end.Step() == db::kDone;
    });
    if (!done) throw web::Unavailable("the store cannot be reached");
    return true;
}

void Identity::EndSessionsOf(const std::string& playerId) {
    store_.WithDbConcurrent([&](db::Connection& db) {
        db::Statement end(db, "DELETE FROM sessions WHERE player_id = ?1");
        if (!end) return;
        end.Text(1, playerId);
        end.Step();
    });
}

void Identity::AddRoutes(web::Router& http) {
    http.Post("/auth/v1/register", [this](const web::Request& req, web::Response& res) {
        const auto body = JsonBody(req);
        if (!body) return Reply(res, Refusal(400, "the body is not a JSON object of texts"));
        Reply(res, Register(Member(*body, "deviceId"), Member(*body, "installSecret"), Member(*body, "wantedId")));
    });
    http.Post("/auth/v1/token", [this](const web::Request& req, web::Response& res) {
        const auto body = JsonBody(req);
        if (!body) return Reply(res, Refusal(400, "the body is not a JSON object of texts"));
        Reply(res, Renew(Member(*body, "playerId"), Member(*body, "installSecret"), req.remote_addr));
    });
    // Ends the caller's session; {"everywhere": true} ends every session of its player.
    http.Post("/auth/v1/signout", [this](const web::Request& req, web::Response& res) {
        bool everywhere = false;
        if (!req.body.empty()) {
            const auto body = backend::ParseJson(req.body);
            if (body.is_discarded() || !body.is_object()) return Reply(res, Refusal(400, "the body is not a JSON object"));
            const auto it = body.find("everywhere");
            everywhere = it != body.end() && it->is_boolean() && it->get<bool>();
        }
        if (!SignOut(req.get_header_value("Authorization"), everywhere)) {
            res.set_header("WWW-Authenticate", "Bearer");
            return Reply(res, Refusal(401, "no valid session"));
        }
        res.set_content(nlohmann::json{{"signedOut", true}}.dump(), "application/json");
    });
}

}  // namespace server::auth

#undef VOIDRUSH_ACCOUNTS_WITH_ID
