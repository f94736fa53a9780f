// The first-start event and world boss, timed from the moment they are loaded: a file names each
// window by its start in hours from then (negative: already running) and its length in hours.
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/events/EventQueries.h"
#include "server/events/Events.h"
#include "server/store/Store.h"

namespace server::events {

namespace {

using nlohmann::json;

// Both bounds are included. A fraction, even 3.0, or a number in quotes is no integer here.
// Failures throw, and SeedEvents turns them into its error text.
int64_t Int(const json& node, const char* key, int64_t low, int64_t high) {
    if (!node.contains(key) || !node.at(key).is_number_integer()) {
        throw std::invalid_argument(std::string(key) + " must be an integer");
    }
    const int64_t value = node.at(key).get<int64_t>();
    if (value < low || value > high) {
        throw std::invalid_argument(std::string(key) + " must be from " + std::to_string(low) + " to " +
                                    std::to_string(high));
    }
    return value;
}

struct Window {
    int64_t id, beginMs, endMs;
};

// `ids` gathers the ids of one list, so a repeat within the list is refused while an event and a
// boss may share an id. The object test comes first because the later reads look up keys.
Window ReadWindow(const json& node, int64_t nowMs, std::set<int64_t>& ids) {
    if (!node.is_object()) throw std::invalid_argument("every entry must be an object");
    Window window;
    // Ids stay within 32 bits because the event board narrows them to int32_t when it reads them.
    window.id = Int(node, "id", 1, INT32_MAX);
    if (!ids.insert(window.id).second) throw std::invalid_argument("id " + std::to_string(window.id) + " is repeated");
    // Hours become milliseconds. With now at 1000000000, a start of -2 gives 992800000, and a
    // length of 48 then ends the window at 1165600000.
    window.beginMs = nowMs + Int(node, "startsInHours", -24 * 366, 24 * 366) * 3600 * 1000;
    window.endMs = window.beginMs + Int(node, "lengthHours", 1, 24 * 366) * 3600 * 1000;
    return window;
}

// Filled by position in SeedEvents, so the order of the fields matters. goldPerMinute keeps its
// default unless the file names one.
struct Boss {
    Window window;
    int64_t type, hp, turnCap;
    std::string description;
    int64_t goldPerMinute = kBossTurnGoldPerMinute;
};

// A missing list counts as empty. The static array lets a reference be returned in that case too;
// otherwise the reference points into `root`, which must outlive it.
const json& List(const json& root, const char* key) {
    static const json empty = json::array();
    if (!root.contains(key)) return empty;
    if (!root.at(key).is_array()) throw std::invalid_argument(std::string(key) + " must be a list");
    return root.at(key);
}

}  // namespace

// The whole file is read into memory before the store is touched, so a bad entry anywhere, even
// the last, stores nothing.
bool SeedEvents(Store& store, const std::string& file, int64_t nowUnixSeconds, std::string& error) {
    const int64_t nowMs = nowUnixSeconds * 1000;
    std::vector<Window> events;
    std::vector<Boss> bosses;
    try {
        std::ifstream in(file);
        if (!in) throw std::invalid_argument("cannot be read");
        // A syntax error throws as well and leaves through the same catch, which puts the file
        // name before the reason.
        const json root = json::parse(in);
        if (!root.is_object()) throw std::invalid_argument("is not a JSON object");
        std::set<int64_t> eventIds, bossIds;
        for (const json& node : List(root, "events")) events.push_back(ReadWindow(node, nowMs, eventIds));
        for (const json& node : List(root, "worldBosses")) {
            // Braced values are evaluated left to right, so ReadWindow has checked that the node
            // is an object before Int looks up its keys.
            Boss boss{ReadWindow(node, nowMs, bossIds), Int(node, "bossType", 0, 1), Int(node, "startHp", 1, INT64_MAX / 2),
                      Int(node, "maxDamagePerTurn", 1, INT64_MAX / 2), ""};
            if (node.contains("turnGoldPerMinute")) boss.goldPerMinute = Int(node, "turnGoldPerMinute", 1, 1000000);
            if (node.contains("description")) {
                if (!node.at("description").is_string()) throw std::invalid_argument("description must be a text");
                boss.description = node.at("description").get<std::string>();
            }
            bosses.push_back(std::move(boss));
        }
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    const bool ok = store.WithDb([&](db::Connection& db) {
        return InTransaction(db, [&] {
            db::Statement held(db, "SELECT (SELECT count(*) FROM events) + (SELECT count(*) FROM world_bosses)");
            if (held.Step() != db::kRow) return false;
            // One row in either table leaves both alone, so a restart neither repeats the rows nor
            // moves their times. This counts as success.
            if (held.ColumnInt(0) > 0) return true;  // already seeded: left as it is
            for (const Window& w : events) {
                db::Statement insert(db, "INSERT INTO events (id, begin_ms, end_ms, enable) VALUES (?1, ?2, ?3, 1)");
                insert.Int(1, w.id);
                insert.Int(2, w.beginMs);
                insert.Int(3, w.endMs);
                if (insert.Step() != db::kDone) return false;
            }
            for (const Boss& b : bosses) {
                // ?5 is used twice, so the boss starts with its current hit points equal to its
                // starting ones, not dead and with no lucky user.
                db::Statement insert(db, "INSERT INTO world_bosses (id, begin_ms, end_ms, boss_type, start_hp, curr_hp, dead,"
                                     " description, lucky_user, turn_cap, turn_gold_per_minute) VALUES (?1, ?2, ?3, ?4, ?5, ?5,"
                                     " 0, ?6, '', ?7, ?8)");
                insert.Int(1, b.window.id);
                insert.Int(2, b.window.beginMs);
                insert.Int(3, b.window.endMs);
                insert.Int(4, b.type);
                insert.Int(5, b.hp);
                insert.Text(6, b.description);
                insert.Int(7, b.turnCap);
                insert.Int(8, b.goldPerMinute);
                // False rolls back the whole transaction, the events inserted above included.
                if (insert.Step() != db::kDone) return false;
            }
            return true;
        });
    });
    if (!ok) error = file + ": the events could not be stored";
    return ok;
}

}  // namespace server::events
