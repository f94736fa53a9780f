/*
 * Checks a posted analytics batch, stores it in one database transaction and reads the stored rows
 * back. The HTTP route authenticates the caller, passes the body to KeepBatch and turns the
 * returned Kept into a reply. KeepBatch validates every event and property before it touches the
 * store, so a malformed batch costs no write. A count of -1 marks failure, and storeFailed tells a
 * refused batch from one the database could not take.
 */
#include "server/analytics/AnalyticsSink.h"

#include "server/http/Http.h"
#include <nlohmann/json.hpp>

#include "server/auth/Identity.h"
#include "server/backend/Nesting.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::analytics {

using nlohmann::json;

namespace {

// The limit counts bytes, not characters: 100 bytes pass and 101 do not. The loop variable is
// unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed values they would fall below
// 0x20 and be refused.
bool IsName(const std::string& name) {
    if (name.empty() || name.size() > 100) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f) return false;
    }
    return true;
}

}  // namespace

Kept KeepBatch(Store& store, const std::string& body, const std::optional<std::string>& player, int64_t now) {
    Kept kept;
    if (body.size() > kMaxBatchBytes) {
        kept.error = "a batch carries at most 256 KiB";
        return kept;
    }
    const json batch = backend::ParseJson(body);
    if (batch.is_discarded() || !batch.is_object()) {
        kept.error = "a batch is a JSON object nested at most 64 deep";
        return kept;
    }
    // Both keys are optional. A batch without either passes the checks and ends with a count of 0,
    // which is a success.
    const json events = batch.value("events", json::array());
    const json properties = batch.value("properties", json::object());
    if (!events.is_array() || events.size() > kMaxEventsPerBatch) {
        kept.error = "events is an array of at most 500 events";
        return kept;
    }
    if (!properties.is_object()) {
        kept.error = "properties is an object of texts";
        return kept;
    }
    for (const json& event : events) {
        // The order of these tests matters: the const operator[] needs a key that exists, so
        // contains() must come first, and get<std::string>() needs is_string() before it.
        if (!event.is_object() || !event.contains("name") || !event["name"].is_string() ||
            !IsName(event["name"].get<std::string>())) {
            kept.error = "every event has a name of 1-100 printable bytes";
            return kept;
        }
        if (event.contains("params") && !event["params"].is_object()) {
            kept.error = "an event's params are an object";
            return kept;
        }
    }
    for (auto it = properties.begin(); it != properties.end(); ++it) {
        if (!IsName(it.key()) || !it->is_string()) {
            kept.error = "every user property is a named text";
            return kept;
        }
    }
    return store.WithDb([&](db::Connection& db) {
        db::Transaction transaction(db);
        bool ok = static_cast<bool>(transaction);
        // The first failure's own words: what the store says after it (a rollback of a
        // transaction the failure already ended) explains nothing.
        std::string failure = ok ? std::string() : db.Error();
        // Runs one statement and copies the database's error text at once, before the
        // transaction's end can replace it.
        const auto step = [&](db::Statement& statement) {
            if (statement.Step() == db::kDone) return true;
            failure = db.Error();
            return false;
        };
        for (const json& event : events) {
            if (!ok) break;
            db::Statement insert(db, "INSERT INTO analytics_events (received_at, player_id, name, params) VALUES (?1, ?2, ?3, ?4)");
            insert.Int(1, now);
            insert.TextOrNull(2, player);
            insert.Text(3, event["name"].get<std::string>());
            insert.Text(4, event.value("params", json::object()).dump());
            ok = step(insert);
        }
        // Properties are written only if every event went in. A batch without a player files them
        // under the player id "", while its events get a null player.
        for (auto it = properties.begin(); ok && it != properties.end(); ++it) {
            db::Statement upsert(db, "INSERT INTO user_properties (player_id, name, value) VALUES (?1, ?2, ?3)"
                                     " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value");
            upsert.Text(1, player.value_or(""));
            upsert.Text(2, it.key());
            upsert.Text(3, it->get<std::string>());
            ok = step(upsert);
        }
        if (ok && !transaction.Commit()) {
            ok = false;
            failure = db.Error();
        }
        if (!ok) {
            kept.error = "cannot keep the batch: " + failure;
            kept.storeFailed = true;  // the server's fault (a full disk, say), not the batch's
            return kept;
        }
        // Set only after the commit, so every failure path leaves the count at -1. Properties are
        // not counted.
        kept.count = static_cast<int>(events.size());
        return kept;
    });
}

std::vector<StoredEvent> Events(Store& store) {
    return store.WithDbReader([](db::Connection& db) {
        std::vector<StoredEvent> out;
        db::Statement select(db, "SELECT received_at, player_id, name, params FROM analytics_events ORDER BY id");
        while (select.Step() == db::kRow) {
            out.push_back({select.ColumnInt(0), select.ColumnText(1), select.ColumnText(2).value_or(""),
                           select.ColumnText(3).value_or("{}")});
        }
        return out;
    });
}

std::optional<std::string> UserProperty(Store& store, const std::string& player, const std::string& name) {
    return store.WithDbReader([&](db::Connection& db) -> std::optional<std::string> {
        db::Statement select(db, "SELECT value FROM user_properties WHERE player_id = ?1 AND name = ?2");
        select.Text(1, player);
        select.Text(2, name);
        if (select.Step() != db::kRow) return std::nullopt;
        return select.ColumnText(0);
    });
}

void AddRoutes(web::Router& http, Store& store, auth::Identity& identity, std::function<int64_t()> now) {
    // The handler holds references to the store and the identity, so both must outlive the router;
    // the clock function is copied.
    http.Post("/analytics/v1/batch", [&store, &identity, now](const web::Request& req, web::Response& res) {
        // No player here is not an error: the batch is still kept, without one.
        const auto player = identity.Authenticate(req.get_header_value("Authorization"));
        const Kept kept = KeepBatch(store, req.body, player, now());
        if (kept.count < 0) {
            // 503 with Retry-After marks a batch worth sending again unchanged; 400 marks one that
            // would be refused again.
            res.status = kept.storeFailed ? 503 : 400;
            if (kept.storeFailed) res.set_header("Retry-After", "60");
            res.set_content(kept.error + "\n", "text/plain");
            return;
        }
        res.set_content(json{{"kept", kept.count}}.dump(), "application/json");
    });
}

}  // namespace server::analytics
