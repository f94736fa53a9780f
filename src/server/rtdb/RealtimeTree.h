#pragma once
// The realtime JSON tree the game reads its live-ops nodes from. Each top-level node is kept as
// one row (its whole JSON value), so a write anywhere below it is one statement under the
// store's lock and a transaction's compare-and-set is atomic. A node's version tag is a digest
// of its value: equal values have equal tags, and any change gives a new one.
//
// Who may do what is decided here, never by the client: the configuration nodes are readable by
// anyone and written only by the operators (seeds, admin); a player's own record nodes are
// readable only by that player; a player writes only its own entry on a PvP board, and the
// server keeps each board to its best 50.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server::web {
class Router;
}

namespace server {
class Store;
namespace auth {
class Identity;
}
}  // namespace server

namespace server::rtdb {

// Longest path part and deepest path a client may name.
inline constexpr std::size_t kMaxPartBytes = 128;
inline constexpr std::size_t kMaxDepth = 16;
// Largest value one write may carry.
inline constexpr std::size_t kMaxWriteBytes = 256 * 1024;
inline constexpr int kBoardSize = 50;
inline constexpr int64_t kMaxPvpPoint = 10'000'000;
inline constexpr const char* kPvpBoards = "PvPLeaderboard_V8";

struct Path {
    std::vector<std::string> parts;  // empty: the root
    std::string error;               // why the text is not a path; empty when it is one
    std::string Text() const;
};
// "Award/AllUser" (no leading or trailing slash needed; empty parts are refused). A part may not
// hold / . # $ [ ] or a control character.
Path ParsePath(std::string_view text);

// The version tag of a value ("null" for an absent node has a tag too).
std::string TagOf(const nlohmann::json& value);
// The same digest of raw bytes (the static files' tags).
std::string TagOfBytes(std::string_view bytes);

// A read's ordering and limits: orderBy is "$key" or a child's name; empty for none.
struct Query {
    std::string orderBy;
    std::optional<nlohmann::json> equalTo;
    int limitToLast = -1;
    int limitToFirst = -1;
    bool Any() const { return !orderBy.empty() || equalTo || limitToLast >= 0 || limitToFirst >= 0; }
};
// Children of `value` in the query's order (ascending), filtered and limited; a value that is
// not an object answers itself.
nlohmann::ordered_json ApplyQuery(const nlohmann::json& value, const Query& query);

enum class Access { Read, Write };
// Whether `player` (none: no valid token) may read or write `path`; `why` names the refusal.
bool Allowed(const Path& path, Access access, const std::optional<std::string>& player, std::string& why);

struct Written {
    int httpStatus = 200;  // 200; 412 a stale tag; 400 bad value; 500 the store failed
    nlohmann::json value;  // the node as stored afterwards (412: as it is now)
    std::string tag;
    std::string error;
};

class RealtimeTree {
public:
    explicit RealtimeTree(Store& store) : store_(store) {}

    // The node's value (null when absent) and its tag.
    std::pair<nlohmann::json, std::string> Get(const Path& path);
    // Replaces the node (a null value deletes it); with `ifMatch`, only when the node's tag still
    // equals it. Objects left without children disappear, as absent nodes do.
    Written Put(const Path& path, const nlohmann::json& value, const std::optional<std::string>& ifMatch = {});
    // A player's write of a whole PvP board: only the caller's own entry is taken from `value`
    // (validated), merged into the stored board, and the board cut to its best 50.
    Written PutBoard(const Path& board, const nlohmann::json& value, const std::string& player,
                     const std::optional<std::string>& ifMatch);

    // GET, PUT and DELETE /rtdb/v1/<path>.json.
    void AddRoutes(web::Router& http, auth::Identity& identity);

private:
    Written Update(const Path& path, const std::optional<std::string>& ifMatch,
                   const std::function<std::string(nlohmann::json& node)>& change);
    Store& store_;
};

// Validates one PvP board entry for `player`: an object whose "id" is the player, with text
// members of modest length and 0 <= pvpPoint <= 10^7. Empty when it is fine.
std::string CheckBoardEntry(const nlohmann::json& entry, const std::string& player);

}  // namespace server::rtdb
