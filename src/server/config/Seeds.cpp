/*
 * Loads seed files into the realtime tree and the configuration in two phases. Load first reads
 * and checks each file into memory, then writes the nodes through RealtimeTree and the values
 * through config::Set. The first error ends the load, with its reason in the result. Missing rtdb
 * and remote_config.json are no errors; a missing seed folder is.
 */
#include "server/config/Seeds.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "server/config/RemoteConfig.h"
#include "server/rtdb/RealtimeTree.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::seeds {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

bool ReadJson(const fs::path& file, json& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, a syntax error gives a discarded value, which is tested next.
    out = json::parse(text.str(), nullptr, false);
    if (out.is_discarded()) {
        error = file.string() + " is not JSON";
        return false;
    }
    return true;
}

// One row in either table is enough to count as data, so a store with configuration but no nodes
// is skipped as well.
bool HoldsData(Store& store) {
    return store.WithDb([](db::Connection& db) {
        db::Statement count(db, "SELECT (SELECT count(*) FROM rtdb_nodes) + (SELECT count(*) FROM remote_config)");
        return count.Step() == db::kRow && count.ColumnInt(0) > 0;
    });
}

}  // namespace

Loaded Load(Store& store, const std::string& dir, bool onlyIntoEmpty) {
    Loaded loaded;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        loaded.error = "the seed folder " + dir + " does not exist";
        return loaded;
    }
    if (onlyIntoEmpty && HoldsData(store)) {
        loaded.skipped = true;
        return loaded;
    }
    std::vector<std::pair<rtdb::Path, json>> nodes;
    const fs::path rtdbDir = fs::path(dir) / "rtdb";
    if (fs::is_directory(rtdbDir, ec)) {
        for (const auto& entry : fs::directory_iterator(rtdbDir, ec)) {
            if (entry.path().extension() != ".json") continue;
            // The file's stem becomes the path and must parse to exactly one part, since each file
            // fills one top-level node.
            rtdb::Path path = rtdb::ParsePath(entry.path().stem().string());
            if (!path.error.empty() || path.parts.size() != 1) {
                loaded.error = entry.path().string() + ": the file name is not a node name";
                return loaded;
            }
            json value;
            if (!ReadJson(entry.path(), value, loaded.error)) return loaded;
            nodes.emplace_back(std::move(path), std::move(value));
        }
    }
    config::Values values;
    const fs::path configFile = fs::path(dir) / "remote_config.json";
    if (fs::exists(configFile, ec)) {
        json object;
        if (!ReadJson(configFile, object, loaded.error)) return loaded;
        if (!object.is_object()) {
            loaded.error = configFile.string() + " is not an object of key -> value";
            return loaded;
        }
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The key is checked here with the same rule Set applies, so a bad key is found before
            // the writing begins.
            if (!config::IsKey(it.key()) || it->is_object() || it->is_array() || it->is_null()) {
                loaded.error = configFile.string() + ": " + it.key() + " is not a key with a plain value";
                return loaded;
            }
            // A string is stored without its JSON quotes; other plain values keep their JSON text.
            // So "x" becomes x, 1.5 becomes 1.5 and true becomes true.
            values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
        }
    }
    rtdb::RealtimeTree tree(store);
    for (const auto& [path, value] : nodes) {
        const rtdb::Written written = tree.Put(path, value);
        if (written.httpStatus != 200) {
            loaded.error = "cannot seed " + path.Text() + ": " + written.error;
            return loaded;
        }
        ++loaded.nodes;
    }
    for (const auto& [key, value] : values) {
        if (!config::Set(store, key, value, loaded.error)) return loaded;
        ++loaded.values;
    }
    return loaded;
}

}  // namespace server::seeds
