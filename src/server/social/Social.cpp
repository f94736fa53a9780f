#include "server/social/Social.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>

#include "server/http/Http.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "server/auth/Identity.h"
#include "server/backend/Nesting.h"
#include "server/clock/ServerClock.h"
#include "server/pubsub/AttemptLog.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::social {

namespace {

using nlohmann::json;

constexpr size_t kFriendLimit = 100;
constexpr size_t kMaxPhotoBytes = 4u << 20;
constexpr size_t kMaxNameBytes = 64;
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

// Failed development sign-ins over the last ten minutes, counted in the log the servers share
// (their own when alone): per account from one address, per account over every address, and per
// address. An address past its own count is slowed on every sign-in but a sign-up (a new account
// guesses nothing), and a caller who already holds the account is never slowed: a stranger's
// failures lock neither the owner out nor a neighbour behind the same address out of signing up.
class FailedSignIns {
public:
    static constexpr int64_t kWindowMs = 600'000;
    static constexpr int kPerAccountFromAddress = 10;
    static constexpr int kPerAccount = 100;
    static constexpr int kPerAddress = 30;

    explicit FailedSignIns(pubsub::AttemptLog* shared) : log_(shared ? *shared : own_) {}
    // Seconds to wait before another attempt (0: it may go).
    int64_t Wait(const std::string& account, const std::string& address, bool signUp, int64_t now) {
        const int64_t nowMs = now * 1000;
        int64_t waitMs = std::max(log_.Attempt(Pair(account, address), kPerAccountFromAddress, kWindowMs, nowMs, false),
                                  log_.Attempt("signin:account:" + account, kPerAccount, kWindowMs, nowMs, false));
        if (!signUp) waitMs = std::max(waitMs, log_.Attempt("signin:address:" + address, kPerAddress, kWindowMs, nowMs, false));
        return (waitMs + 999) / 1000;
    }
    void Count(const std::string& account, const std::string& address, int64_t now) {
        log_.Count(Pair(account, address), kWindowMs, now * 1000);
        log_.Count("signin:account:" + account, kWindowMs, now * 1000);
        log_.Count("signin:address:" + address, kWindowMs, now * 1000);
    }
    // Whether `key` is seen for the first time within the window (and marks it seen).
    bool FirstUse(const std::string& key, int64_t now) { return log_.Attempt(key, 1, kWindowMs, now * 1000, true) == 0; }

private:
    static std::string Pair(const std::string& account, const std::string& address) {
        return "signin:pair:" + address + "\n" + account;
    }
    pubsub::LocalAttemptLog own_;
    pubsub::AttemptLog& log_;
};

struct State {
    State(Store& st, auth::Identity& id, ServerClock& c, TokenSigner sg, std::string pictures, pubsub::AttemptLog* attempts)
        : store(st), identity(id), clock(c), signer(std::move(sg)), picturesDir(std::move(pictures)), failures(attempts) {}
    Store& store;
    auth::Identity& identity;
    ServerClock& clock;
    TokenSigner signer;
    std::string picturesDir;
    FailedSignIns failures;
};

void Fail(web::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(json{{"error", {{"message", message}, {"code", status}}}}.dump(), "application/json");
}

void Ok(web::Response& res, const json& body) { res.set_content(body.dump(), "application/json"); }

std::optional<json> Object(const std::string& text) {
    auto body = backend::ParseJson(text);
    if (body.is_discarded() || !body.is_object()) return std::nullopt;
    return body;
}

std::string Text(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A picture's file name as the seed gives it: a plain name ending in ".png", never a path.
bool IsPictureFile(std::string_view name) {
    if (name.size() < 5 || name.size() > 64 || name.substr(name.size() - 4) != ".png") return false;
    for (char c : name.substr(0, name.size() - 4)) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

bool IsName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

struct Account {
    std::string id, name, email, picture;
};

std::optional<Account> FindAccount(db::Connection& db, std::string_view provider, std::string_view subject) {
    db::Statement find(db, "SELECT name, email, picture FROM social_accounts WHERE provider = ?1 AND subject = ?2");
    find.Text(1, provider);
    find.Text(2, subject);
    if (find.Step() != db::kRow) return std::nullopt;
    return Account{std::string(subject), find.ColumnText(0).value_or(""), find.ColumnText(1).value_or(""),
                   find.ColumnText(2).value_or("")};
}

// The social network's account the caller's session is bound to, or the refusal already written.
std::optional<Account> Me(State& s, const web::Request& req, web::Response& res) {
    const auto player = s.identity.Authenticate(req.get_header_value("Authorization"));
    if (!player) {
        Fail(res, 401, "no valid session");
        return std::nullopt;
    }
    auto account = s.store.WithDb([&](db::Connection& db) -> std::optional<Account> {
        db::Statement bound(db, "SELECT subject FROM social_bindings WHERE provider = 'fb' AND player_id = ?1");
        bound.Text(1, *player);
        if (bound.Step() != db::kRow) return std::nullopt;
        return FindAccount(db, "fb", bound.ColumnText(0).value_or(""));
    });
    if (!account) Fail(res, 403, "this session is signed in to no social account");
    return account;
}

std::vector<Account> Friends(db::Connection& db, const std::string& subject) {
    std::vector<Account> out;
    db::Statement list(db, "SELECT a.subject, a.name FROM social_friends f JOIN social_accounts a"
                       " ON a.provider = 'fb' AND a.subject = f.friend WHERE f.subject = ?1 ORDER BY a.subject LIMIT ?2");
    list.Text(1, subject);
    list.Int(2, static_cast<int64_t>(kFriendLimit));
    while (list.Step() == db::kRow) out.push_back({list.ColumnText(0).value_or(""), list.ColumnText(1).value_or(""), {}, {}});
    return out;
}

using SecretDigest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

SecretDigest Sha256(std::string_view text) {
    SecretDigest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

// An account's secret as an install makes them: long enough that it cannot be guessed.
bool IsAccountSecret(std::string_view secret) { return secret.size() >= 32 && secret.size() <= 256; }

enum class Proof { Held, Claimed, Made, Refused, StoreFailed };

// The players that hold an account already: bound to it with a verified token, or linked to it
// (code 83), each under the account's own provider: the same subject at another provider is
// another account, and proves nothing of this one.
std::vector<std::string> Holders(db::Connection& db, const std::string& provider, const std::string& subject) {
    std::vector<std::string> out;
    db::Statement holders(db, "SELECT player_id FROM social_bindings WHERE provider = ?1 AND subject = ?2"
                          " UNION SELECT player_id FROM social_links WHERE provider = ?1 AND account_id = ?2");
    holders.Text(1, provider);
    holders.Text(2, subject);
    while (holders.Step() == db::kRow) out.push_back(holders.ColumnText(0).value_or(""));
    return out;
}

// Whether `secret` proves holding the account: it matches the account's credential. An account
// with no credential yet (stored before accounts had one, or seeded) takes `secret` as its
// credential only from a caller that proves it already holds the account (`caller`, the player
// its session or install secret names), or from the player an operator handed it to (a seeded
// account: the admin routes). One that nobody holds and nobody was handed goes to nobody who
// merely names it. An unknown account that comes with a name is
// made with `secret` as its credential (a development sign-up).
Proof ProveAccount(db::Connection& db, const std::string& provider, const std::string& subject, const std::string& name,
                   const std::string& secret, const std::optional<std::string>& caller, Account& account) {
    const SecretDigest digest = Sha256(secret);
    db::Statement find(db, "SELECT name, email, picture, secret_sha256, handed_to FROM social_accounts"
                           " WHERE provider = ?1 AND subject = ?2");
    find.Text(1, provider);
    find.Text(2, subject);
    if (find.Step() == db::kRow) {
        account = Account{subject, find.ColumnText(0).value_or(""), find.ColumnText(1).value_or(""),
                          find.ColumnText(2).value_or("")};
        const void* stored = find.ColumnBlob(3);
        if (stored) {
            const bool same = find.ColumnBytes(3) == digest.size() &&
                              CRYPTO_memcmp(stored, digest.data(), digest.size()) == 0;
            return same ? Proof::Held : Proof::Refused;
        }
        const bool handed = caller && find.ColumnText(4) == *caller;
        const std::vector<std::string> holders = Holders(db, provider, subject);
        if (!caller || (!handed && std::find(holders.begin(), holders.end(), *caller) == holders.end())) return Proof::Refused;
        // Claimed only while nobody else has: the first proven sign-in sets it, later ones must match.
        db::Statement claim(db, "UPDATE social_accounts SET secret_sha256 = ?3 WHERE provider = ?1 AND subject = ?2"
                            " AND secret_sha256 IS NULL");
        claim.Text(1, provider);
        claim.Text(2, subject);
        claim.Blob(3, digest.data(), digest.size());
        if (claim.Step() != db::kDone) return Proof::StoreFailed;
        return db.Changes() == 1 ? Proof::Claimed : Proof::Refused;
    }
    if (name.empty()) return Proof::Refused;
    db::Statement insert(db, "INSERT INTO social_accounts (provider, subject, name, email, picture, secret_sha256)"
                             " VALUES (?1, ?2, ?3, '', '', ?4) ON CONFLICT DO NOTHING");
    insert.Text(1, provider);
    insert.Text(2, subject);
    insert.Text(3, name);
    insert.Blob(4, digest.data(), digest.size());
    if (insert.Step() != db::kDone) return Proof::StoreFailed;
    // Another server made the account a moment ago: the secret must then be that sign-up's.
    if (db.Changes() == 0) return ProveAccount(db, provider, subject, std::string(), secret, caller, account);
    account = Account{subject, name, {}, {}};
    return Proof::Made;
}

// The player the caller proves being, if any: its session's bearer token, or its player id with
// the install's secret.
std::optional<std::string> ProvenCaller(State& s, const web::Request& req, const json& body) {
    if (req.has_header("Authorization")) {
        if (auto player = s.identity.Authenticate(req.get_header_value("Authorization"))) return player;
    }
    const std::string player = Text(body, "playerId");
    const std::string installSecret = Text(body, "installSecret");
    if (!player.empty() && !installSecret.empty() && s.identity.Proves(player, installSecret)) return player;
    return std::nullopt;
}

// The development identity provider signs an ID token only for an account the caller proves
// holding with the account's secret: the install that signs up (or first signs in to a seeded
// account) sets it, and another install signs in to the account only with that same secret.
// Unknown accounts and wrong secrets get the same answer, and failures are counted per account
// and per address: past the limit every attempt waits.
void DevLogin(State& s, const web::Request& req, web::Response& res) {
    const auto body = Object(req.body);
    if (!body) return Fail(res, 400, "the body is not a JSON object");
    const std::string provider = Text(*body, "provider");
    const std::string subject = Text(*body, "subject");
    const std::string clientId = Text(*body, "clientId");
    const std::string name = Text(*body, "name");
    const std::string secret = Text(*body, "secret");
    if (!IsProvider(provider)) return Fail(res, 400, "provider must be fb, gmail or gameCenter");
    if (!IsSubject(subject)) return Fail(res, 400, "subject must be 1-64 letters, digits, '-', '_' or '.'");
    if (clientId.empty() || clientId.size() > 64) return Fail(res, 400, "clientId is required");
    if (!name.empty() && !IsName(name)) return Fail(res, 400, "name must be 1-64 printable characters");
    if (!IsAccountSecret(secret)) return Fail(res, 400, "secret (the account's credential, 32-256 characters) is required");
    const int64_t now = s.clock.NowUnixSeconds();
    const std::string accountKey = provider + "\n" + subject;
    const std::optional<std::string> caller = ProvenCaller(s, req, *body);
    bool exists = true;
    bool holder = false;
    s.store.WithDbReader([&](db::Connection& db) {
        exists = FindAccount(db, provider, subject).has_value();
        if (caller) {
            const std::vector<std::string> holders = Holders(db, provider, subject);
            holder = std::find(holders.begin(), holders.end(), *caller) != holders.end();
        }
    });
    if (!holder) {
        if (const int64_t wait = s.failures.Wait(accountKey, req.remote_addr, !name.empty() && !exists, now); wait > 0) {
            res.set_header("Retry-After", std::to_string(wait));
            return Fail(res, 429, "too many failed sign-ins; try again later");
        }
    }
    Account account;
    const Proof proof = s.store.WithDb(
        [&](db::Connection& db) { return ProveAccount(db, provider, subject, name, secret, caller, account); });
    switch (proof) {
        case Proof::Held:
        case Proof::Claimed:
        case Proof::Made: break;
        case Proof::Refused:
            s.failures.Count(accountKey, req.remote_addr, now);
            return Fail(res, 403, "the sign-in was refused");
        case Proof::StoreFailed: return Fail(res, 500, "the sign-in could not be stored");
    }
    IdClaims claims;
    claims.provider = provider;
    claims.subject = subject;
    claims.name = account.name;
    claims.audience = clientId;
    claims.issuedAt = s.clock.NowUnixSeconds();
    claims.expiresAt = claims.issuedAt + kIdTokenLifetimeSeconds;
    Ok(res, json{{"idToken", s.signer.Sign(claims)}, {"expiresAt", claims.expiresAt}});
}

void Link(State& s, const web::Request& req, web::Response& res) {
    const auto player = s.identity.Authenticate(req.get_header_value("Authorization"));
    if (!player) return Fail(res, 401, "no valid session");
    const auto body = Object(req.body);
    if (!body) return Fail(res, 400, "the body is not a JSON object");
    const std::string provider = Text(*body, "provider");
    const Verified verified = s.signer.Verify(Text(*body, "idToken"), s.clock.NowUnixSeconds());
    if (!verified.claims) return Fail(res, 403, verified.error);
    if (verified.claims->provider != provider) return Fail(res, 403, "the token is for another provider");
    const IdClaims& claims = *verified.claims;
    // A sign-in's token binds once: one taken on its way (a log, a proxy) binds nothing more. It is
    // known by what its signature covers (its head and claims, its own id among them), so no
    // other spelling of the same token counts as another.
    const std::string idToken = Text(*body, "idToken");
    const SecretDigest tokenDigest = Sha256(std::string_view(idToken).substr(0, idToken.rfind('.')));
    std::string tokenKey = "idtoken:";
    for (unsigned char b : tokenDigest) {
        static constexpr char hex[] = "0123456789abcdef";
        tokenKey += hex[b >> 4];
        tokenKey += hex[b & 15];
    }
    if (!s.failures.FirstUse(tokenKey, s.clock.NowUnixSeconds())) return Fail(res, 403, "this sign-in was used already");
    // An account is bound to one player at a time: the newest verified sign-in takes it over, and
    // the sessions of the player it leaves end (that install signs in again as itself).
    std::vector<std::string> left;
    bool clash = false;
    const bool stored = s.store.WithDb([&](db::Connection& db) {
        db::Transaction transaction(db);
        if (!transaction) return false;
        // A new pairing with an id another player holds at another provider: the bodies that name
        // accounts by their id alone could no longer tell the two apart. (A player binding again
        // what it holds already keeps it.)
        db::Statement elsewhere(db, "SELECT 1 FROM social_bindings WHERE subject = ?2 AND provider <> ?1 AND player_id <> ?3"
                                " UNION ALL SELECT 1 FROM social_links WHERE account_id = ?2 AND provider <> ?1 AND player_id <> ?3"
                                " LIMIT 1");
        db::Statement already(db, "SELECT 1 FROM social_bindings WHERE provider = ?1 AND subject = ?2 AND player_id = ?3"
                              " UNION ALL SELECT 1 FROM social_links WHERE provider = ?1 AND account_id = ?2 AND player_id = ?3");
        already.Text(1, claims.provider);
        already.Text(2, claims.subject);
        already.Text(3, *player);
        const bool holdsAlready = already.Step() == db::kRow;
        elsewhere.Text(1, claims.provider);
        elsewhere.Text(2, claims.subject);
        elsewhere.Text(3, *player);
        if (!holdsAlready && elsewhere.Step() == db::kRow) {
            clash = true;
            return false;
        }
        db::Statement before(db, "SELECT player_id FROM social_bindings WHERE provider = ?1 AND subject = ?2 AND player_id <> ?3");
        before.Text(1, claims.provider);
        before.Text(2, claims.subject);
        before.Text(3, *player);
        while (before.Step() == db::kRow) left.push_back(before.ColumnText(0).value_or(""));
        db::Statement others(db, "DELETE FROM social_bindings WHERE provider = ?1 AND subject = ?2 AND player_id <> ?3");
        others.Text(1, claims.provider);
        others.Text(2, claims.subject);
        others.Text(3, *player);
        if (others.Step() != db::kDone) return false;
        db::Statement bind(db, "INSERT INTO social_bindings (provider, subject, player_id, bound_at) VALUES (?1, ?2, ?3, ?4)"
                           " ON CONFLICT (provider, player_id) DO UPDATE SET subject = excluded.subject,"
                           " bound_at = excluded.bound_at");
        bind.Text(1, claims.provider);
        bind.Text(2, claims.subject);
        bind.Text(3, *player);
        bind.Int(4, s.clock.NowUnixSeconds());
        if (bind.Step() != db::kDone) return false;
        return transaction.Commit();
    });
    if (stored)
        for (const std::string& gone : left) s.identity.EndSessionsOf(gone);
    if (clash) return Fail(res, 409, "another player holds an account of that id at another provider");
    if (!stored) return Fail(res, 500, "the sign-in could not be stored");
    Ok(res, json{{"provider", claims.provider}, {"id", claims.subject}, {"name", claims.name}});
}

void Profile(State& s, const web::Request& req, web::Response& res) {
    const auto me = Me(s, req, res);
    if (!me) return;
    json friends = json::array();
    s.store.WithDb([&](db::Connection& db) {
        for (const Account& f : Friends(db, me->id)) friends.push_back({{"id", f.id}, {"name", f.name}});
    });
    const size_t count = friends.size();
    Ok(res, json{{"id", me->id},
                 {"name", me->name},
                 {"email", me->email},
                 {"friends", {{"data", std::move(friends)}, {"summary", {{"total_count", count}}}}}});
}

void Picture(State& s, const web::Request& req, web::Response& res) {
    const std::string id = req.matches[1];
    for (const char* size : {"width", "height"}) {
        if (!req.has_param(size)) continue;
        const std::string v = req.get_param_value(size);
        const bool digits = !v.empty() && v.size() <= 4 && v.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(v) < 1) return Fail(res, 400, std::string(size) + " must be a whole number from 1 to 9999");
    }
    const auto account = s.store.WithDb([&](db::Connection& db) { return FindAccount(db, "fb", id); });
    if (!account || account->picture.empty() || s.picturesDir.empty()) return Fail(res, 404, "no picture for this id");
    std::ifstream in(std::filesystem::path(s.picturesDir) / account->picture, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && bytes.str().empty()) return Fail(res, 404, "no picture for this id");
    res.set_content(bytes.str(), "image/png");
}

void PostScore(State& s, const web::Request& req, web::Response& res) {
    const auto me = Me(s, req, res);
    if (!me) return;
    std::string text = req.has_param("score") ? req.get_param_value("score")
                                              : (req.has_file("score") ? req.get_file_value("score").content : "");
    if (text.empty() || text.size() > 11) return Fail(res, 400, "score must be a whole number");
    size_t used = 0;
    long long score = 0;
    try {
        score = std::stoll(text, &used);
    } catch (...) {
        used = 0;
    }
    if (used != text.size() || score < INT32_MIN || score > INT32_MAX) return Fail(res, 400, "score must be a 32-bit whole number");
    const bool stored = s.store.WithDb([&](db::Connection& db) {
        db::Statement put(db, "INSERT INTO social_scores (subject, score, updated_at) VALUES (?1, ?2, ?3)"
                          " ON CONFLICT (subject) DO UPDATE SET score = excluded.score, updated_at = excluded.updated_at");
        put.Text(1, me->id);
        put.Int(2, score);
        put.Int(3, s.clock.NowUnixSeconds());
        return put.Step() == db::kDone;
    });
    if (!stored) return Fail(res, 500, "the score could not be stored");
    Ok(res, json{{"success", true}});
}

void ReadScores(State& s, const web::Request& req, web::Response& res) {
    const auto me = Me(s, req, res);
    if (!me) return;
    json data = json::array();
    s.store.WithDb([&](db::Connection& db) {
        db::Statement list(db, "SELECT a.subject, a.name, sc.score FROM social_scores sc JOIN social_accounts a"
                           " ON a.provider = 'fb' AND a.subject = sc.subject"
                           " WHERE sc.subject = ?1 OR sc.subject IN (SELECT friend FROM social_friends WHERE subject = ?1)"
                           " ORDER BY sc.score DESC, a.subject LIMIT ?2");
        list.Text(1, me->id);
        list.Int(2, static_cast<int64_t>(kFriendLimit) + 1);
        while (list.Step() == db::kRow) {
            data.push_back({{"score", list.ColumnInt(2)},
                            {"user", {{"id", list.ColumnText(0).value_or("")}, {"name", list.ColumnText(1).value_or("")}}}});
        }
    });
    Ok(res, json{{"data", std::move(data)}});
}

void DeleteScores(State& s, const web::Request& req, web::Response& res) {
    const auto me = Me(s, req, res);
    if (!me) return;
    s.store.WithDb([&](db::Connection& db) {
        db::Statement del(db, "DELETE FROM social_scores WHERE subject = ?1");
        del.Text(1, me->id);
        return del.Step() == db::kDone;
    });
    Ok(res, json{{"success", true}});
}

void PostPhoto(State& s, const web::Request& req, web::Response& res) {
    const auto me = Me(s, req, res);
    if (!me) return;
    if (!req.has_file("image")) return Fail(res, 400, "the form has no \"image\" file");
    const std::string& png = req.get_file_value("image").content;
    if (png.size() > kMaxPhotoBytes) return Fail(res, 413, "the picture is larger than 4 MiB");
    if (png.compare(0, kPngSignature.size(), kPngSignature) != 0) return Fail(res, 400, "the picture is not a PNG");
    int64_t id = 0;
    const bool stored = s.store.WithDb([&](db::Connection& db) {
        db::Statement put(db, "INSERT INTO social_photos (subject, png, uploaded_at) VALUES (?1, ?2, ?3) RETURNING id");
        put.Text(1, me->id);
        put.Blob(2, png.data(), png.size());
        put.Int(3, s.clock.NowUnixSeconds());
        if (put.Step() != db::kRow) return false;
        id = put.ColumnInt(0);
        return true;
    });
    if (!stored) return Fail(res, 500, "the picture could not be stored");
    Ok(res, json{{"id", std::to_string(id)}});
}

}  // namespace

bool IsBound(db::Connection& db, std::string_view provider, std::string_view subject, std::string_view player) {
    db::Statement bound(db, "SELECT 1 FROM social_bindings WHERE provider = ?1 AND subject = ?2 AND player_id = ?3");
    bound.Text(1, provider);
    bound.Text(2, subject);
    bound.Text(3, player);
    return bound.Step() == db::kRow;
}

bool HoldsAccount(db::Connection& db, std::string_view account, std::string_view player) {
    if (account.empty()) return false;
    // The device id counts only while it names nobody else: not another player's id, nor an
    // outside account (seeded, or another player's binding or link), whenever those came to be.
    // A body names an account by its id alone, without its provider: the id is the caller's only
    // while no other player holds that id at another provider (such a pair was never made by a
    // link since links refuse it; one stored before names neither player). The same account
    // signed in to on a second device while linked to its first player is one account.
    db::Statement held(db, "SELECT 1 FROM (SELECT provider FROM social_bindings WHERE subject = ?1 AND player_id = ?2"
                       " UNION ALL SELECT provider FROM social_links WHERE account_id = ?1 AND player_id = ?2) AS own"
                       " WHERE NOT EXISTS (SELECT 1 FROM social_bindings b WHERE b.subject = ?1 AND b.player_id <> ?2"
                       "  AND b.provider <> own.provider)"
                       "  AND NOT EXISTS (SELECT 1 FROM social_links l WHERE l.account_id = ?1 AND l.player_id <> ?2"
                       "  AND l.provider <> own.provider)"
                       " UNION ALL SELECT 1 FROM players WHERE id = ?2 AND device_id = ?1"
                       "  AND NOT EXISTS (SELECT 1 FROM players WHERE id = ?1 AND id <> ?2)"
                       "  AND NOT EXISTS (SELECT 1 FROM social_accounts WHERE subject = ?1)"
                       "  AND NOT EXISTS (SELECT 1 FROM social_bindings WHERE subject = ?1)"
                       "  AND NOT EXISTS (SELECT 1 FROM social_links WHERE account_id = ?1) LIMIT 1");
    held.Text(1, account);
    held.Text(2, player);
    return held.Step() == db::kRow;
}

std::string SaveOwner(db::Connection& db, const std::string& caller, std::string_view saveId) {
    if (saveId.empty() || saveId == caller) return caller;
    db::Statement owner(db, "SELECT l.player_id FROM social_bindings b JOIN social_links l"
                        " ON l.provider = b.provider AND l.account_id = b.subject"
                        " WHERE b.subject = ?1 AND b.player_id = ?2 LIMIT 1");
    owner.Text(1, saveId);
    owner.Text(2, caller);
    if (owner.Step() != db::kRow) return caller;
    return owner.ColumnText(0).value_or(caller);
}

bool SeedAccounts(Store& store, const std::string& seedDir, std::string& error) {
    const std::filesystem::path file = std::filesystem::path(seedDir) / "social" / "accounts.json";
    if (!std::filesystem::exists(file)) return true;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto doc = Object(text.str());
    const auto accounts = doc ? doc->find("accounts") : json::const_iterator{};
    if (!doc || accounts == doc->end() || !accounts->is_array()) {
        error = file.string() + ": wants {\"accounts\": [...]}";
        return false;
    }
    for (const auto& a : *accounts) {
        const std::string where = file.string() + ": account " + (a.is_object() ? Text(a, "id") : std::string("?"));
        if (!a.is_object() || !IsSubject(Text(a, "id")) || !IsName(Text(a, "name"))) {
            error = where + " needs an id (letters, digits, '-', '_', '.') and a name";
            return false;
        }
        const std::string picture = Text(a, "picture");
        if (!picture.empty() && !IsPictureFile(picture)) {
            error = where + ": picture must be a plain file name ending in .png";
            return false;
        }
        const auto friends = a.find("friends");
        if (friends != a.end() && (!friends->is_array() || friends->size() > kFriendLimit)) {
            error = where + ": friends must be a list of at most 100 ids";
            return false;
        }
    }
    return store.WithDb([&](db::Connection& db) {
        db::Statement any(db, "SELECT 1 FROM social_accounts LIMIT 1");
        if (any.Step() == db::kRow) return true;  // seeded before
        if (!db.Begin()) return false;
        bool ok = true;
        for (const auto& a : *accounts) {
            db::Statement insert(db, "INSERT INTO social_accounts (provider, subject, name, email, picture) VALUES ('fb', ?1, ?2, ?3, ?4)");
            insert.Text(1, Text(a, "id"));
            insert.Text(2, Text(a, "name"));
            insert.Text(3, Text(a, "email"));
            insert.Text(4, Text(a, "picture"));
            ok = ok && insert.Step() == db::kDone;
            const auto friends = a.find("friends");
            if (friends == a.end()) continue;
            for (const auto& f : *friends) {
                if (!f.is_string() || !IsSubject(f.get<std::string>())) continue;
                // Friendship goes both ways.
                for (int way = 0; way < 2; ++way) {
                    db::Statement pair(db, db::Sql{"INSERT OR IGNORE INTO social_friends (subject, friend) VALUES (?1, ?2)",
                                                   "INSERT INTO social_friends (subject, friend) VALUES (?1, ?2)"
                                                   " ON CONFLICT DO NOTHING"});
                    pair.Text(1, way == 0 ? Text(a, "id") : f.get<std::string>());
                    pair.Text(2, way == 0 ? f.get<std::string>() : Text(a, "id"));
                    ok = ok && pair.Step() == db::kDone;
                }
            }
        }
        if (ok && db.Commit()) return true;
        db.Rollback();
        error = file.string() + ": the accounts could not be stored";
        return false;
    });
}

void AddRoutes(web::Router& http, Store& store, auth::Identity& identity, ServerClock& clock, Settings settings) {
    std::string key = settings.signingKey.empty() ? RandomKey() : settings.signingKey;
    auto s = std::make_shared<State>(store, identity, clock, TokenSigner(std::move(key), settings.audience),
                                     settings.seedDir.empty() ? std::string() : settings.seedDir + "/social/pictures",
                                     settings.attempts);
    // The development identity provider exists only when asked for: a server for players verifies
    // the providers' own tokens instead.
    if (settings.devSignIn)
        http.Post("/auth/v1/social/dev", [s](const web::Request& req, web::Response& res) { DevLogin(*s, req, res); });
    http.Post("/auth/v1/link", [s](const web::Request& req, web::Response& res) { Link(*s, req, res); });
    http.Get("/graph/v1/me", [s](const web::Request& req, web::Response& res) { Profile(*s, req, res); });
    http.Get(R"(/graph/v1/([A-Za-z0-9._-]{1,64})/picture)",
             [s](const web::Request& req, web::Response& res) { Picture(*s, req, res); });
    http.Post("/graph/v1/me/scores", [s](const web::Request& req, web::Response& res) { PostScore(*s, req, res); });
    http.Get("/graph/v1/app/scores", [s](const web::Request& req, web::Response& res) { ReadScores(*s, req, res); });
    http.Delete("/graph/v1/app/scores", [s](const web::Request& req, web::Response& res) { DeleteScores(*s, req, res); });
    http.Post("/graph/v1/me/photos", [s](const web::Request& req, web::Response& res) { PostPhoto(*s, req, res); });
}

}  // namespace server::social
