/*
 * Keeps a JSON tree in the rtdb_nodes table, one row per top-level name, and serves it over HTTP.
 * A request's path is parsed by ParsePath, judged by Allowed and then handed to Get or to one of
 * the writes. Put and PutBoard both go through Update, which reads the row, compares the tag,
 * applies a change callback, prunes empty objects and stores the row in one transaction. The row's
 * name is always the first path part, so the helpers that walk a row's JSON start at the second.
 * Player writes reach only the PvP boards, where entries are validated and the board is cut to its
 * size.
 */
#include "server/rtdb/RealtimeTree.h"

#include "server/http/Http.h"
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <stdexcept>

#include "server/auth/Identity.h"
#include "server/backend/Nesting.h"
#include "server/store/Db.h"
#include "server/store/Store.h"

namespace server::rtdb {

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Nodes anyone may read: the operators' configuration and the public boards.
const std::set<std::string, std::less<>> kPublicTops = {
    "Control",       "LiveOpsAndRent",           "DataBestSale1",             "EventGame_code",
    "NewLeaderboard_code", "NewLeaderboard_CodeCountry_New1", "NewLeaderboard_CodeCountry",
    "LeadboardEndless_New1", kPvpBoards,
};
// Under "Award" only these are public; the gift codes are redeemed through the backend.
const std::set<std::string, std::less<>> kPublicAwards = {"AllUser", "ListUser", "Message"};
// Nodes keyed by player id that only that player may read; the server writes them.
const std::set<std::string, std::less<>> kOwnerTops = {"Check", "AwardEvent", "Event"};
// Allowed and IsBoard both consult this set, so a name missing here cannot be written by a player,
// though reading is open for everything below the boards' top node.
const std::set<std::string, std::less<>> kBoards = {
    "PvPGlobalLeaderboard", "PvPCopperLeaderboard", "PvPSilverLeaderboard",
    "PvPGoldLeaderboard",   "PvPPlatiumLeaderboard", "PvPDiamondLeaderboard",
};
const std::set<std::string, std::less<>> kBadges = {"None", "Bronze", "Copper", "Silver", "Gold", "Platinum", "Diamond"};

// True only for a whole board, exactly two parts. A path with a third part names one entry and
// takes the single-entry branch of the write route.
bool IsBoard(const Path& path) {
    return path.parts.size() == 2 && path.parts[0] == kPvpBoards && kBoards.count(path.parts[1]) != 0;
}

// Walks from a row's value to the node named by `parts`. The loop starts at 1 because parts[0] is
// the row's key and is not repeated inside the value. Returns null when a step is missing or would
// go through something that is not an object, arrays included. The pointer points into `top` and
// is valid only while `top` is unchanged.
const json* Find(const json& top, const std::vector<std::string>& parts) {
    const json* node = &top;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(parts[i]);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

// Absent nodes and objects without children are the same thing in the tree.
bool IsEmptyNode(const json& value) { return value.is_null() || (value.is_object() && value.empty()); }

// Removes nulls and empty objects bottom-up: children are pruned before they are tested, so a
// parent emptied by that goes too. {"a":{"b":{}},"c":1} becomes {"c":1}. Arrays are not entered,
// since removing an element would shift the others. The value passed in may itself end up as {},
// which the caller has to test for.
void Prune(json& value) {
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end();) {
        Prune(*it);
        it = IsEmptyNode(*it) ? value.erase(it) : std::next(it);
    }
}

// Needs at least one part; with exactly one, the whole row value is replaced.
void SetAt(json& top, const std::vector<std::string>& parts, const json& value) {
    if (parts.size() == 1) {
        top = value;
        return;
    }
    json* node = &top;
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        // A scalar or null in the way is replaced by an object, so writing a/b/c over a row where
        // b is 5 turns b into {"c": ...}. Objects made here for a null write stay empty, and
        // Update's second Prune takes them out again.
        if (!node->is_object()) *node = json::object();
        node = &(*node)[parts[i]];
    }
    if (!node->is_object()) *node = json::object();
    if (value.is_null()) node->erase(parts.back());
    else (*node)[parts.back()] = value;
}

// The tree's ordering of child values: null, false, true, numbers, strings, objects.
int Rank(const json& v) {
    // The two booleans get ranks of their own, so Less needs no further comparison for them.
    if (v.is_null()) return 0;
    if (v.is_boolean()) return v.get<bool>() ? 2 : 1;
    if (v.is_number()) return 3;
    if (v.is_string()) return 4;
    return 5;
}

// A strict ordering as std::stable_sort requires: different kinds compare by Rank, numbers as
// doubles, strings by bytes. Two objects or arrays are never less than each other, so ApplyQuery
// settles such ties by key.
bool Less(const json& a, const json& b) {
    const int ra = Rank(a), rb = Rank(b);
    if (ra != rb) return ra < rb;
    if (ra == 3) return a.get<double>() < b.get<double>();
    if (ra == 4) return a.get_ref<const std::string&>() < b.get_ref<const std::string&>();
    return false;
}

// An entry without an integer pvpPoint counts as 0 instead of throwing, because the board cut
// ranks stored entries that are not validated again.
int64_t PointsOf(const json& entry) {
    if (!entry.is_object()) return 0;
    auto it = entry.find("pvpPoint");
    return it != entry.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

void Text(web::Response& res, int status, const std::string& text) {
    res.status = status;
    res.set_content(text + "\n", "text/plain");
}

// ETag headers are sent with quotes and If-Match brings them back, while TagOf yields bare hex.
// The size test keeps a lone quote character from counting as both the opening and the closing
// one.
std::string Unquote(const std::string& tag) {
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') return tag.substr(1, tag.size() - 2);
    return tag;
}

}  // namespace

std::string Path::Text() const {
    std::string out;
    for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
    return out;
}

// Splits on slashes after dropping one leading and one trailing slash; "" and "/" give no parts,
// which means the root. On failure `error` is set and `parts` may already hold the parts before
// the bad one, so callers must look at `error` first.
Path ParsePath(std::string_view text) {
    Path path;
    if (!text.empty() && text.front() == '/') text.remove_prefix(1);
    if (!text.empty() && text.back() == '/') text.remove_suffix(1);
    while (!text.empty()) {
        const auto slash = text.find('/');
        const std::string_view part = text.substr(0, slash);
        // Two slashes in a row inside the text end up here: after "a/" is taken from "a//b", the
        // rest starts with a slash and the part before it is empty.
        if (part.empty()) {
            path.error = "a path part is empty";
            return path;
        }
        if (part.size() > kMaxPartBytes) {
            path.error = "a path part is longer than " + std::to_string(kMaxPartBytes) + " bytes";
            return path;
        }
        for (unsigned char c : part) {
            if (c < 0x20 || c == 0x7f || c == '.' || c == '#' || c == '$' || c == '[' || c == ']') {
                path.error = "a path part holds a character the tree does not allow (. # $ [ ] or a control character)";
                return path;
            }
        }
        // A key is written out as JSON text, which holds only UTF-8: a part that is not would
        // make every later read of its node fail.
        try {
            (void)json(std::string(part)).dump();
        } catch (const json::exception&) {
            path.error = "a path part is not UTF-8 text";
            return path;
        }
        path.parts.emplace_back(part);
        // Tested after the part is added, so 16 parts pass and the 17th is refused.
        if (path.parts.size() > kMaxDepth) {
            path.error = "the path is deeper than " + std::to_string(kMaxDepth) + " parts";
            return path;
        }
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    return path;
}

// json keeps object members sorted by key, so two equal objects dump to the same text whatever
// order their members arrived in. Without that a client's If-Match could fail on an unchanged
// node.
std::string TagOf(const json& value) { return TagOfBytes(value.dump()); }

std::string TagOfBytes(std::string_view text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string tag;
    // Only the first 12 of the digest's 32 bytes are used, giving 24 hex digits, high half first:
    // byte 0xa7 becomes "a7".
    for (std::size_t i = 0; i < 12; ++i) {
        tag += kHex[digest[i] >> 4];
        tag += kHex[digest[i] & 15];
    }
    return tag;
}

// Sorts, then filters, then limits; the order matters because the limits count only the children
// that passed the filter. `children` points into `value` rather than copying, so the values are
// copied only for those in the answer.
ordered_json ApplyQuery(const json& value, const Query& query) {
    if (!value.is_object()) return ordered_json(value);
    std::vector<std::pair<std::string, const json*>> children;
    children.reserve(value.size());
    for (auto it = value.begin(); it != value.end(); ++it) children.emplace_back(it.key(), &it.value());
    const bool byKey = query.orderBy.empty() || query.orderBy == "$key";
    // childValue returns a reference, so a missing member needs a null that outlives the call.
    // Such children rank first in the order, and equalTo null selects them.
    static const json kNull;
    const auto childValue = [&](const std::pair<std::string, const json*>& c) -> const json& {
        if (!c.second->is_object()) return kNull;
        auto it = c.second->find(query.orderBy);
        return it == c.second->end() ? kNull : *it;
    };
    // By key there is nothing to sort: iterating a json object already yields its keys in
    // ascending order.
    if (!byKey) {
        std::stable_sort(children.begin(), children.end(), [&](const auto& a, const auto& b) {
            const json& va = childValue(a);
            const json& vb = childValue(b);
            if (Less(va, vb)) return true;
            if (Less(vb, va)) return false;
            return a.first < b.first;
        });
    }
    if (query.equalTo) {
        std::erase_if(children, [&](const auto& c) {
            // A key is text, so when ordering by key an equalTo that is not a string matches no
            // child.
            return byKey ? !(query.equalTo->is_string() && query.equalTo->get_ref<const std::string&>() == c.first)
                         : childValue(c) != *query.equalTo;
        });
    }
    // limitToFirst cuts the end, and limitToLast then counts back from that new end. With 10
    // children, limitToFirst 5 and limitToLast 2, end is 5 and first is 3, so the children at 3
    // and 4 remain. A limit of 0 leaves an empty object, and a negative one is no limit.
    std::size_t first = 0, end = children.size();
    if (query.limitToFirst >= 0) end = std::min(end, static_cast<std::size_t>(query.limitToFirst));
    if (query.limitToLast >= 0 && end - first > static_cast<std::size_t>(query.limitToLast)) {
        first = end - static_cast<std::size_t>(query.limitToLast);
    }
    // ordered_json keeps insertion order; a plain json object would sort the children by key again
    // and lose the order just made.
    ordered_json out = ordered_json::object();
    for (std::size_t i = first; i < end; ++i) out[children[i].first] = ordered_json(*children[i].second);
    return out;
}

// Decides from the path's shape and the player alone, without touching the store. `why` is set
// only on refusal. The root is refused first, which lets the rest index p[0].
bool Allowed(const Path& path, Access access, const std::optional<std::string>& player, std::string& why) {
    const auto& p = path.parts;
    if (p.empty()) {
        why = "the root is not open to clients";
        return false;
    }
    if (access == Access::Read) {
        if (kPublicTops.count(p[0]) != 0) return true;
        if (p[0] == "Award" && p.size() >= 2 && kPublicAwards.count(p[1]) != 0) return true;
        // An owner node named without a player id does not enter this branch and falls through to
        // the general refusal, so nobody can list all players' records.
        if (kOwnerTops.count(p[0]) != 0 && p.size() >= 2) {
            if (player && p[1] == *player) return true;
            why = p[0] + " entries are readable only by their own player";
            return false;
        }
        why = p.size() >= 2 && p[0] == "Award" && p[1] == "GiftCode" ? "gift codes are redeemed through the backend"
                                                                      : "the node " + path.Text() + " is not readable";
        return false;
    }
    if (!player) {
        why = "a valid bearer token is required to write";
        return false;
    }
    if (p[0] == kPvpBoards && p.size() >= 2 && kBoards.count(p[1]) != 0) {
        if (p.size() == 2) return true;  // merged: only the caller's own entry is taken
        // Exactly three parts: a path below the entry, such as its pvpPoint alone, is refused, so
        // an entry is always written whole and can be validated whole.
        if (p.size() == 3 && p[2] == *player) return true;
        why = "a player writes only its own board entry";
        return false;
    }
    why = "the node " + path.Text() + " is not writable by players";
    return false;
}

// The loop settles names and types first, and the range checks after it rely on that: get_ref on a
// badge that is not a string would throw. Only "id" is required; other members may be absent, and
// a missing pvpPoint counts as 0.
std::string CheckBoardEntry(const json& entry, const std::string& player) {
    if (!entry.is_object()) return "a board entry is an object";
    auto id = entry.find("id");
    if (id == entry.end() || !id->is_string() || id->get_ref<const std::string&>() != player) {
        return "a board entry's id is its own player's";
    }
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        if (key == "id" || key == "nickname" || key == "userId" || key == "badge") {
            if (!it->is_string() || it->get_ref<const std::string&>().size() > 64) return key + " is a text of at most 64 bytes";
        } else if (key == "stars" || key == "rank" || key == "pvpPoint") {
            // A number written with a fraction, such as 5.0, is not an integer here and is
            // refused.
            if (!it->is_number_integer()) return key + " is an integer";
        } else {
            return "a board entry has no member " + key;
        }
    }
    if (auto badge = entry.find("badge"); badge != entry.end() && kBadges.count(badge->get_ref<const std::string&>()) == 0) {
        return "badge names a badge";
    }
    const int64_t points = PointsOf(entry);
    if (points < 0 || points > kMaxPvpPoint) return "pvpPoint is between 0 and 10000000";
    if (auto stars = entry.find("stars"); stars != entry.end() && (stars->get<int64_t>() < 0 || stars->get<int64_t>() > 100000)) {
        return "stars is between 0 and 100000";
    }
    return {};
}

// An absent node, the root, a missing row and a row that cannot be parsed all come back as null
// with the tag of "null". A client can therefore use that tag in If-Match to write a board only if
// it does not exist yet.
std::pair<json, std::string> RealtimeTree::Get(const Path& path) {
    json value = store_.WithDb([&](db::Connection& db) -> json {
        if (path.parts.empty()) return nullptr;
        db::Statement select(db, "SELECT value FROM rtdb_nodes WHERE key = ?1");
        select.Text(1, path.parts[0]);
        if (select.Step() != db::kRow) return nullptr;
        json top = backend::ParseJson(select.ColumnText(0).value_or("null"));
        if (top.is_discarded()) return nullptr;
        const json* node = Find(top, path.parts);
        return node ? *node : json();
    });
    std::string tag = TagOf(value);
    return {std::move(value), std::move(tag)};
}

// The one path by which this code changes rows. `change` gets a copy of the node, null when
// absent, and edits it in place; a text it returns abandons the write with status 400. It runs
// inside the open transaction, so it should be short and must not start another write on this
// tree.
Written RealtimeTree::Update(const Path& path, const std::optional<std::string>& ifMatch,
                             const std::function<std::string(json& node)>& change) {
    Written out;
    if (path.parts.empty()) {
        out.httpStatus = 400;
        out.error = "the root cannot be written";
        return out;
    }
    store_.WithDb([&](db::Connection& db) {
        // Ends the transaction, so each use must return at once, as the `return fail(...)` lines
        // do.
        const auto fail = [&](const std::string& why) {
            db.Rollback();
            out.httpStatus = 500;
            out.error = why + ": " + db.Error();
        };
        if (!db.Begin()) {
            out.httpStatus = 500;
            out.error = std::string("cannot begin: ") + db.Error();
            return;
        }
        json top;
        if (db.dialect() == db::Dialect::Postgres) {
            // Servers sharing a PostgreSQL database change one node at a time, so a version tag
            // checked here is still the node's when the write commits. A node not there yet is
            // made first (seen by no one else unless this commits), so there is a row to lock.
            db::Statement make(db, "INSERT INTO rtdb_nodes (key, value) VALUES (?1, 'null') ON CONFLICT (key) DO NOTHING");
            make.Text(1, path.parts[0]);
            if (make.Step() != db::kDone) return fail("cannot lock");
        }
        {
            db::Statement select(db, db::Sql{"SELECT value FROM rtdb_nodes WHERE key = ?1",
                                             "SELECT value FROM rtdb_nodes WHERE key = ?1 FOR UPDATE"});
            select.Text(1, path.parts[0]);
            if (select.Step() == db::kRow) {
                top = backend::ParseJson(select.ColumnText(0).value_or("null"));
                if (top.is_discarded()) top = nullptr;  // an unreadable row is replaced, not served
            }
        }
        const json* found = Find(top, path.parts);
        json node = found ? *found : json();
        // The comparison comes after the row is read under the transaction and before `change`
        // runs. On a mismatch the current value and tag go back, so the client can redo its change
        // on them without another read.
        if (ifMatch && Unquote(*ifMatch) != TagOf(node)) {
            db.Rollback();
            out.httpStatus = 412;
            out.tag = TagOf(node);
            out.value = std::move(node);
            return;
        }
        if (std::string error = change(node); !error.empty()) {
            db.Rollback();
            out.httpStatus = 400;
            out.error = error;
            return;
        }
        // Pruned before it is placed and tagged, so the returned tag is that of the node as a
        // later Get will find it, not of what the client sent.
        Prune(node);
        if (IsEmptyNode(node)) node = nullptr;
        // A null node is erased from its parent. That may leave the parents empty, hence the
        // second Prune, on the whole row.
        SetAt(top, path.parts, node);
        Prune(top);
        // A row never stays behind for an empty tree; this also removes the placeholder inserted
        // for locking when nothing was written into it.
        if (IsEmptyNode(top)) {
            db::Statement remove(db, "DELETE FROM rtdb_nodes WHERE key = ?1");
            remove.Text(1, path.parts[0]);
            if (remove.Step() != db::kDone) return fail("cannot delete");
        } else {
            db::Statement upsert(db, "INSERT INTO rtdb_nodes (key, value) VALUES (?1, ?2)"
                                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value");
            upsert.Text(1, path.parts[0]);
            upsert.Text(2, top.dump());
            if (upsert.Step() != db::kDone) return fail("cannot write");
        }
        if (!db.Commit()) return fail("cannot commit");
        out.tag = TagOf(node);
        out.value = std::move(node);
    });
    return out;
}

Written RealtimeTree::Put(const Path& path, const json& value, const std::optional<std::string>& ifMatch) {
    return Update(path, ifMatch, [&](json& node) {
        node = value;
        return std::string();
    });
}

Written RealtimeTree::PutBoard(const Path& board, const json& value, const std::string& player,
                               const std::optional<std::string>& ifMatch) {
    // `node` is the stored board and `value` the client's copy of it. Other players' entries in
    // `value` are ignored without an error, so a client may send the whole board back and still
    // change only its own entry. If-Match is compared with the whole stored board.
    return Update(board, ifMatch, [&](json& node) -> std::string {
        if (!value.is_null() && !value.is_object()) return "a board is an object of entries";
        if (!node.is_object()) node = json::object();
        if (value.is_object()) {
            if (auto own = value.find(player); own != value.end()) {
                if (std::string error = CheckBoardEntry(*own, player); !error.empty()) return error;
                node[player] = *own;
            }
        }
        if (node.size() > static_cast<std::size_t>(kBoardSize)) {
            // Best points stay. Among equal points at the cut the writer's own entry stays (it
            // took the place) and of the others the one met first leaves first.
            std::vector<std::pair<int64_t, std::string>> ranked;
            for (auto it = node.begin(); it != node.end(); ++it) ranked.emplace_back(PointsOf(*it), it.key());
            // Iteration is in key order, so after reversing, the stable sort leaves equal points
            // in descending key order. If "a" and "b" tie for the last place and neither is the
            // writer, "b" ranks first and "a" is erased.
            std::reverse(ranked.begin(), ranked.end());
            std::stable_sort(ranked.begin(), ranked.end(), [&player](const auto& a, const auto& b) {
                if (a.first != b.first) return a.first > b.first;
                return a.second == player && b.second != player;
            });
            // The writer's own entry can be among those erased when its points are too low; the
            // write still succeeds with status 200.
            for (std::size_t i = kBoardSize; i < ranked.size(); ++i) node.erase(ranked[i].second);
        }
        return {};
    });
}

// The handlers keep `this` and a reference to `identity`, so both must outlive the router's use of
// these routes.
void RealtimeTree::AddRoutes(web::Router& http, auth::Identity& identity) {
    static constexpr const char* kRoute = R"(/rtdb/v1/(.*)\.json)";
    const auto pathOf = [](const web::Request& req, web::Response& res) -> std::optional<Path> {
        Path path = ParsePath(req.matches[1].str());
        if (!path.error.empty()) {
            Text(res, 400, path.error);
            return std::nullopt;
        }
        return path;
    };
    const auto answer = [](web::Response& res, const Written& written) {
        // A 412 is answered like a success, with body and ETag, because it carries the node's
        // current state; other failures carry only their text.
        if (written.httpStatus != 200 && written.httpStatus != 412) return Text(res, written.httpStatus, written.error);
        res.status = written.httpStatus;
        res.set_header("ETag", "\"" + written.tag + "\"");
        res.set_content(written.value.dump(), "application/json");
    };
    http.Get(kRoute, [this, &identity, pathOf](const web::Request& req, web::Response& res) {
        auto path = pathOf(req, res);
        if (!path) return;
        const auto player = identity.Authenticate(req.get_header_value("Authorization"));
        if (std::string why; !Allowed(*path, Access::Read, player, why)) return Text(res, 403, why);
        Query query;
        // A name that is not a JSON string makes get throw, and a limit without a leading number
        // or too large for an int makes stoi throw; all end in the same 400.
        try {
            if (req.has_param("orderBy")) query.orderBy = backend::ParseJson(req.get_param_value("orderBy")).get<std::string>();
            if (req.has_param("equalTo")) {
                json equalTo = backend::ParseJson(req.get_param_value("equalTo"));
                if (equalTo.is_discarded()) throw std::invalid_argument("equalTo is not JSON nested at most 64 deep");
                query.equalTo = std::move(equalTo);
            }
            if (req.has_param("limitToLast")) query.limitToLast = std::stoi(req.get_param_value("limitToLast"));
            if (req.has_param("limitToFirst")) query.limitToFirst = std::stoi(req.get_param_value("limitToFirst"));
        } catch (const std::exception&) {
            return Text(res, 400, "orderBy is a quoted name, equalTo a JSON value and the limits whole numbers");
        }
        if (query.limitToLast < -1 || query.limitToFirst < -1) return Text(res, 400, "a limit is not negative");
        auto [value, tag] = Get(*path);
        // The tag covers the whole node even when the query returns only some of its children, so
        // it can serve as If-Match for a write of the whole board.
        res.set_header("ETag", "\"" + tag + "\"");
        res.set_content(query.Any() ? ApplyQuery(value, query).dump() : value.dump(), "application/json");
    });
    const auto write = [this, &identity, pathOf, answer](const web::Request& req, web::Response& res, bool remove) {
        auto path = pathOf(req, res);
        if (!path) return;
        const auto player = identity.Authenticate(req.get_header_value("Authorization"));
        // Refusal without a player is 401 with a challenge, and with one it is 403. Once this
        // passes, `player` is set and the path is either a whole board or the player's own entry,
        // which the code below relies on when it dereferences `player` and reads parts[1].
        if (std::string why; !Allowed(*path, Access::Write, player, why)) {
            if (!player) res.set_header("WWW-Authenticate", "Bearer");
            return Text(res, player ? 403 : 401, why);
        }
        if (req.body.size() > kMaxWriteBytes) return Text(res, 413, "a write carries at most 256 KiB");
        json value;  // an empty body deletes, as a DELETE does
        if (!remove && !req.body.empty()) {
            value = backend::ParseJson(req.body);
            if (value.is_discarded()) return Text(res, 400, "the body is not JSON nested at most 64 deep");
        }
        std::optional<std::string> ifMatch;
        if (req.has_header("If-Match")) ifMatch = req.get_header_value("If-Match");
        if (IsBoard(*path)) return answer(res, PutBoard(*path, value, *player, ifMatch));
        // A single entry is written without a tag (the boards' transactions run on the whole
        // board) and still obeys the board's size.
        if (ifMatch) return Text(res, 400, "If-Match is taken on a whole board, not on one entry");
        // Removing an entry cannot push a board over its size, so it goes straight to Put; when it
        // was the last entry, the board's object disappears as well.
        if (value.is_null()) return answer(res, Put(*path, value));
        if (std::string error = CheckBoardEntry(value, *player); !error.empty()) return Text(res, 400, error);
        // Wraps the entry as a board with one member, so that PutBoard merges it and applies the
        // cut just as for a whole-board write.
        json merged = json::object();
        merged[*player] = value;
        Written written = PutBoard(Path{{path->parts[0], path->parts[1]}, {}}, merged, *player, std::nullopt);
        if (written.httpStatus == 200) {
            // PutBoard returns the whole board, but the client named one entry, so the answer is
            // narrowed to it and tagged anew. If the cut dropped the entry, the answer is null.
            const json* own = written.value.is_object() && written.value.contains(*player) ? &written.value[*player] : nullptr;
            written.value = own ? *own : json();
            written.tag = TagOf(written.value);
        }
        answer(res, written);
    };
    // `write` is copied into each handler together with the helpers it captured by value, since
    // the locals here are gone once AddRoutes returns.
    http.Put(kRoute, [write](const web::Request& req, web::Response& res) { write(req, res, false); });
    http.Delete(kRoute, [write](const web::Request& req, web::Response& res) { write(req, res, true); });
}

}  // namespace server::rtdb
