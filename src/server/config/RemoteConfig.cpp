/*
 * Keeps text values by key in the remote_config table and serves them all as one JSON object. Set
 * checks the key before its upsert; All reads the rows into a sorted map that the route turns into
 * JSON. The route reads the store at each request, so a stored change shows in the next answer
 * without a restart.
 */
#include "server/config/RemoteConfig.h"

#include "server/http/Http.h"

#include <nlohmann/json.hpp>

#include "server/rtdb/RealtimeTree.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::config {

bool IsKey(const std::string& key) {
    if (key.empty() || key.size() > 100) return false;
    // The bytes are read as unsigned because isalnum is undefined for negative char values.
    for (unsigned char c : key) {
        if (!(std::isalnum(c) || c == '_')) return false;
    }
    return true;
}

Values All(Store& store) {
    return store.WithDb([](db::Connection& db) {
        Values out;
        db::Statement select(db, "SELECT key, value FROM remote_config ORDER BY key");
        while (select.Step() == db::kRow) out[select.ColumnText(0).value_or("")] = select.ColumnText(1).value_or("");
        return out;
    });
}

bool Set(Store& store, const std::string& key, const std::string& value, std::string& error) {
    if (!IsKey(key)) {
        error = "a configuration key is 1-100 letters, digits or '_', got '" + key + "'";
        return false;
    }
    return store.WithDb([&](db::Connection& db) {
        db::Statement upsert(db, "INSERT INTO remote_config (key, value) VALUES (?1, ?2)"
                             " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
        upsert.Text(1, key);
        upsert.Text(2, value);
        if (upsert.Step() == db::kDone) return true;
        error = std::string("cannot store the value: ") + db.Error();
        return false;
    });
}

void AddRoutes(web::Router& http, Store& store) {
    http.Get("/config/v1/values", [&store](const web::Request& req, web::Response& res) {
        const nlohmann::json values(All(store));
        // The tag is taken from the values themselves and quoted, as an ETag must be.
        const std::string tag = "\"" + rtdb::TagOf(values) + "\"";
        res.set_header("ETag", tag);
        res.set_header("Cache-Control", "no-cache");
        // Both headers are set before this test, so the 304 carries them too.
        if (req.get_header_value("If-None-Match") == tag) {
            res.status = 304;
            return;
        }
        res.set_content(values.dump(), "application/json");
    });
}

}  // namespace server::config
