#include "server/admin/AdminRoutes.h"

#include "server/http/Http.h"
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/messages/DeviceType.h"
#include "server/backend/Nesting.h"
#include "server/saves/Saves.h"
#include "server/social/SocialTokens.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::admin {

namespace {

using json = nlohmann::json;
using Digest = std::array<unsigned char, SHA256_DIGEST_LENGTH>;

// The kinds of account a device can be linked to, as the link request names them.
constexpr std::array<std::string_view, 3> kProviders{"fb", "gmail", "gameCenter"};

Digest Sha256(std::string_view text) {
    Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    return digest;
}

void Answer(web::Response& res, int status, const json& body) {
    res.status = status;
    res.set_content(body.dump() + "\n", "application/json");
}

void Error(web::Response& res, int status, const std::string& why) { Answer(res, status, json{{"error", why}}); }

struct Account {
    std::string playerId;
    std::string deviceId;
};

// Up to two players the query names, so that a device shared by two accounts is told apart.
std::vector<Account> Accounts(Store& store, const char* sql, std::string_view provider, std::string_view id) {
    std::vector<Account> found;
    store.WithDb([&](db::Connection& db) {
        db::Statement query(db, sql);
        query.Text(1, std::string(provider));
        query.Text(2, std::string(id));
        while (found.size() < 2 && query.Step() == db::kRow) {
            found.push_back({query.ColumnText(0).value_or(""), query.ColumnText(1).value_or("")});
        }
        return true;
    });
    return found;
}

bool PlayerExists(Store& store, const std::string& playerId) {
    return store.WithDb([&](db::Connection& db) {
        db::Statement query(db, "SELECT 1 FROM players WHERE id = ?1");
        query.Text(1, playerId);
        return query.Step() == db::kRow;
    });
}

// Player ids are the identity service's: short, printable, without path characters.
bool IsPlayerId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        if (c <= ' ' || c > '~' || c == '/' || c == '\\') return false;
    }
    return true;
}

struct Guard {
    Digest expected;
    // True when the request carries the admin token; otherwise answers the refusal.
    bool Admits(const web::Request& req, web::Response& res) const {
        const std::string header = req.get_header_value("Authorization");
        constexpr std::string_view kBearer = "Bearer ";
        const std::string_view sent =
            header.compare(0, kBearer.size(), kBearer) == 0 ? std::string_view(header).substr(kBearer.size()) : "";
        // Both sides hashed first: equal lengths, so the comparison takes the same time for every
        // token and tells nothing of how much of one was right.
        const Digest got = Sha256(sent);
        if (sent.empty() || CRYPTO_memcmp(got.data(), expected.data(), got.size()) != 0) {
            Error(res, 403, "the admin token is missing or wrong");
            return false;
        }
        return true;
    }
};

enum class Handed { Done, UnknownAccount, UnknownPlayer, HasCredential, HeldByAnother, Failed };

// Marks the account as handed to the player while it has no credential and no other player
// holds it, in one transaction (a sign-in or another hand-over at the same moment finds it either
// free or handed). Handing it again before the credential is set hands it to the newer player.
Handed HandAccount(Store& store, const std::string& provider, const std::string& subject, const std::string& playerId) {
    return store.WithDb([&](db::Connection& db) {
        db::Transaction transaction(db);
        if (!transaction) return Handed::Failed;
        db::Statement account(db, db::Sql{"SELECT CASE WHEN secret_sha256 IS NULL THEN 0 ELSE 1 END FROM social_accounts"
                                          " WHERE provider = ?1 AND subject = ?2",
                                          "SELECT CASE WHEN secret_sha256 IS NULL THEN 0 ELSE 1 END FROM social_accounts"
                                          " WHERE provider = ?1 AND subject = ?2 FOR UPDATE"});
        account.Text(1, provider);
        account.Text(2, subject);
        const int found = account.Step();
        if (found == db::kDone) return Handed::UnknownAccount;
        if (found != db::kRow) return Handed::Failed;
        if (account.ColumnInt(0) != 0) return Handed::HasCredential;
        db::Statement player(db, "SELECT 1 FROM players WHERE id = ?1");
        player.Text(1, playerId);
        if (player.Step() != db::kRow) return Handed::UnknownPlayer;
        db::Statement holders(db, "SELECT player_id FROM social_bindings WHERE provider = ?1 AND subject = ?2"
                                  " UNION SELECT player_id FROM social_links WHERE provider = ?1 AND account_id = ?2");
        holders.Text(1, provider);
        holders.Text(2, subject);
        while (holders.Step() == db::kRow) {
            if (holders.ColumnText(0).value_or("") != playerId) return Handed::HeldByAnother;
        }
        db::Statement hand(db, "UPDATE social_accounts SET handed_to = ?3 WHERE provider = ?1 AND subject = ?2"
                               " AND secret_sha256 IS NULL");
        hand.Text(1, provider);
        hand.Text(2, subject);
        hand.Text(3, playerId);
        if (hand.Step() != db::kDone || db.Changes() != 1) return Handed::Failed;
        return transaction.Commit() ? Handed::Done : Handed::Failed;
    });
}

}  // namespace

std::string CheckToken(std::string_view token) {
    if (token.size() < kMinTokenBytes) {
        return "the admin token needs at least " + std::to_string(kMinTokenBytes) + " characters";
    }
    for (char c : token) {
        if (c <= ' ' || c > '~') return "the admin token must be printable characters without spaces";
    }
    return {};
}

void AddRoutes(web::Router& http, Store& store, std::string token, std::function<int64_t()> now,
               std::function<void(const std::string&)> log) {
    if (token.empty()) return;
    auto guard = std::make_shared<const Guard>(Guard{Sha256(token)});
    token.assign(token.size(), '\0');

    http.Get("/admin/v1/accounts", [guard, &store](const web::Request& req, web::Response& res) {
        if (!guard->Admits(req, res)) return;
        const std::string provider = req.get_param_value("provider");
        bool known = false;
        for (std::string_view p : kProviders) known = known || p == provider;
        if (!known) return Error(res, 400, "provider wants fb, gmail or gameCenter");
        const std::string deviceId = req.get_param_value("deviceId");
        const std::string socialId = req.get_param_value("socialId");
        if (deviceId.empty() == socialId.empty()) return Error(res, 400, "name either a deviceId or a socialId");
        const std::vector<Account> found =
            deviceId.empty()
                ? Accounts(store,
                           "SELECT p.id, p.device_id FROM social_links l JOIN players p ON p.id = l.player_id"
                           " WHERE l.provider = ?1 AND l.account_id = ?2",
                           provider, socialId)
                : Accounts(store,
                           "SELECT p.id, p.device_id FROM players p JOIN social_links l ON l.player_id = p.id"
                           " WHERE l.provider = ?1 AND p.device_id = ?2 ORDER BY p.created_at DESC",
                           provider, deviceId);
        if (found.empty()) return Error(res, 404, "no account of that kind is linked to that id");
        if (found.size() > 1) return Error(res, 409, "that device is linked to several accounts of that kind");
        Answer(res, 200, json{{"playerId", found[0].playerId}, {"deviceId", found[0].deviceId}});
    });

    http.Post("/admin/v1/accounts/hand", [guard, &store, log](const web::Request& req, web::Response& res) {
        if (!guard->Admits(req, res)) return;
        const json body = backend::ParseJson(req.body);
        const auto text = [&](const char* key) {
            return body.is_object() && body.contains(key) && body[key].is_string() ? body[key].get<std::string>() : std::string();
        };
        const std::string provider = text("provider");
        const std::string subject = text("subject");
        const std::string playerId = text("playerId");
        if (!social::IsProvider(provider)) return Error(res, 400, "provider wants fb, gmail or gameCenter");
        if (!social::IsSubject(subject)) return Error(res, 400, "subject wants 1-64 letters, digits, '-', '_' or '.'");
        if (!IsPlayerId(playerId)) return Error(res, 400, "playerId wants a player's id");
        switch (HandAccount(store, provider, subject, playerId)) {
            case Handed::Done: break;
            case Handed::UnknownAccount: return Error(res, 404, "no such account");
            case Handed::UnknownPlayer: return Error(res, 404, "no such player");
            case Handed::HasCredential: return Error(res, 409, "the account has a credential: its holder signs in with it");
            case Handed::HeldByAnother: return Error(res, 409, "another player holds the account");
            case Handed::Failed: return Error(res, 500, "the store could not take the hand-over");
        }
        log("admin: handed the " + provider + " account " + subject + " to player " + playerId);
        Answer(res, 200, json{{"provider", provider}, {"subject", subject}, {"playerId", playerId}});
    });

    http.Get(R"(/admin/v1/saves/([^/]+))", [guard, &store, log](const web::Request& req, web::Response& res) {
        if (!guard->Admits(req, res)) return;
        const std::string playerId = req.matches[1];
        if (!IsPlayerId(playerId) || !PlayerExists(store, playerId)) return Error(res, 404, "no such player");
        const std::optional<saves::StoredSave> stored = saves::LatestSave(store, playerId);
        log("admin: read the save of player " + playerId);
        Answer(res, 200,
               json{{"playerId", playerId},
                    {"version", stored ? stored->version : 0},
                    {"document", stored ? json(stored->document) : json()}});
    });

    http.Put(R"(/admin/v1/saves/([^/]+))", [guard, &store, now, log](const web::Request& req,
                                                                       web::Response& res) {
        if (!guard->Admits(req, res)) return;
        const std::string playerId = req.matches[1];
        if (!IsPlayerId(playerId) || !PlayerExists(store, playerId)) return Error(res, 404, "no such player");
        const json body = backend::ParseJson(req.body);
        if (!body.is_object() || !body.contains("version") || !body["version"].is_number_integer() ||
            !body.contains("document") || !body["document"].is_string()) {
            return Error(res, 400, "wants {\"version\": integer, \"document\": text}");
        }
        const int64_t version = body["version"].get<int64_t>();
        if (version < 0 || version > INT32_MAX) return Error(res, 400, "version out of range");
        const saves::SaveWritten written =
            saves::WriteSave(store, playerId, "", static_cast<int32_t>(version), body["document"].get<std::string>(),
                             static_cast<int>(VaskClientLib::Data::DeviceType::WINDOW), now());
        switch (written.result) {
            case saves::SaveWritten::Result::Taken:
                log("admin: wrote the save of player " + playerId + " as version " + std::to_string(written.version));
                return Answer(res, 200, json{{"accepted", true}, {"version", written.version}});
            case saves::SaveWritten::Result::Refused:
                return Answer(res, 409, json{{"accepted", false}, {"version", written.version}});
            case saves::SaveWritten::Result::BadDocument:
                return Error(res, 400, "the document is empty, larger than 256 KiB or not JSON");
            case saves::SaveWritten::Result::StoreFailed: return Error(res, 500, "the store could not take the save");
        }
    });
}

}  // namespace server::admin
