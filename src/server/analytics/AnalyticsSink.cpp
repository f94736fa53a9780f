#include "server/analytics/AnalyticsSink.h"

#include "server/http/Http.h"
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "server/auth/Identity.h"
#include "server/backend/Nesting.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"

namespace server::analytics {

using nlohmann::json;

namespace {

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
    return store.WithConnection([&](sqlite3* db) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        bool ok = true;
        for (const json& event : events) {
            Statement insert(db, "INSERT INTO analytics_events (received_at, player_id, name, params) VALUES (?1, ?2, ?3, ?4)");
            insert.Int(1, now);
            if (player) insert.Text(2, *player);
            insert.Text(3, event["name"].get<std::string>());
            insert.Text(4, event.value("params", json::object()).dump());
            ok = ok && insert.Step() == SQLITE_DONE;
        }
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            Statement upsert(db, "INSERT INTO user_properties (player_id, name, value) VALUES (?1, ?2, ?3)"
                                 " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value");
            upsert.Text(1, player.value_or(""));
            upsert.Text(2, it.key());
            upsert.Text(3, it->get<std::string>());
            ok = ok && upsert.Step() == SQLITE_DONE;
        }
        if (!ok || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
            kept.error = std::string("cannot keep the batch: ") + sqlite3_errmsg(db);
            kept.storeFailed = true;  // the server's fault (a full disk, say), not the batch's
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return kept;
        }
        kept.count = static_cast<int>(events.size());
        return kept;
    });
}

std::vector<StoredEvent> Events(Store& store) {
    return store.WithConnection([](sqlite3* db) {
        std::vector<StoredEvent> out;
        Statement select(db, "SELECT received_at, player_id, name, params FROM analytics_events ORDER BY id");
        while (select.Step() == SQLITE_ROW) {
            out.push_back({select.ColumnInt(0), select.ColumnText(1), select.ColumnText(2).value_or(""),
                           select.ColumnText(3).value_or("{}")});
        }
        return out;
    });
}

std::optional<std::string> UserProperty(Store& store, const std::string& player, const std::string& name) {
    return store.WithConnection([&](sqlite3* db) -> std::optional<std::string> {
        Statement select(db, "SELECT value FROM user_properties WHERE player_id = ?1 AND name = ?2");
        select.Text(1, player);
        select.Text(2, name);
        if (select.Step() != SQLITE_ROW) return std::nullopt;
        return select.ColumnText(0);
    });
}

void AddRoutes(web::Router& http, Store& store, auth::Identity& identity, std::function<int64_t()> now) {
    http.Post("/analytics/v1/batch", [&store, &identity, now](const web::Request& req, web::Response& res) {
        const auto player = identity.Authenticate(req.get_header_value("Authorization"));
        const Kept kept = KeepBatch(store, req.body, player, now());
        if (kept.count < 0) {
            res.status = kept.storeFailed ? 503 : 400;
            if (kept.storeFailed) res.set_header("Retry-After", "60");
            res.set_content(kept.error + "\n", "text/plain");
            return;
        }
        res.set_content(json{{"kept", kept.count}}.dump(), "application/json");
    });
}

}  // namespace server::analytics
