#pragma once
// What the room server checks in the tables players publish. A player's table holds the sync keys
// only, each of its kind, within a size; the end-of-match table ("am", sent with code 12) decides
// every player's result, so it is relayed only from the player the rules make its sender, only
// when it agrees with what every player last published and with the match's own history (a death
// is final: the player stays defeated at the wave it died on), and only when a win rule of the
// match allows it (WinRuleRefusal).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <msgpack.hpp>


namespace server::rooms {

// Unpacks a table a player published: no container may claim more elements than there are
// bytes, nor nest deeper than 16. Throws as msgpack::unpack does.
msgpack::object_handle UnpackWithin(std::string_view packed);

// The value under a text key of a MessagePack map, or nullptr.
const msgpack::object* FieldOf(const msgpack::object& map, std::string_view key);

inline constexpr int kLevelEventCode = 1;
inline constexpr int kEndTableCode = 12;

// A map of the player keys ("c" "d" "f" "g" "h" "i" "j" "l" "m" "am") with bounded values.
bool IsPlayerTable(const msgpack::object& props);
// The packed "g" record of a packed player table, when it holds one.
std::optional<std::string> PlayerRecordOf(std::string_view packedProps);
// The PvP id of the "g" record of a packed player table; empty without one.
std::string RecordIdOf(std::string_view packedProps);
inline constexpr int kStartCountDownCode = 9;

// The win rules' clocks, as the server sees them: the match clock runs 5 minutes from the start
// that follows the level event; a dead leader's count-down finishes 46 seconds after its start
// reached the others; a lead of 6 waves counts once both players have played 30 seconds. Each
// is taken a little short, for the time between the server's relay and the clients' reaction.
inline constexpr int64_t kMatchClockMs = 300'000 - 2'000;
inline constexpr int64_t kCountDownMs = 45'000 - 2'000;
inline constexpr int64_t kLeadAfterMs = 30'000 - 2'000;
inline constexpr int kLeadWaves = 6;
inline constexpr int kLevelWaves = 48;

// What the room saw of one player (by PvP id) since the match's level event.
struct PlayerHistory {
    bool defeated = false;
    int64_t deathWave = 0;        // the wave it was on when it was first seen defeated
    int64_t countDownAtMs = -1;   // when it started the death count-down (code 9); -1 never
    int reports = 0;              // the tables it published during the match
};
struct MatchHistory {
    int64_t startedAtMs = -1;     // when the level event went out; -1 none seen
    int64_t levelWaves = kLevelWaves;
    bool ended = false;           // an end-of-match table was relayed
    std::map<std::string, PlayerHistory> players;
    // Adds what a relayed table `packedProps` shows at `nowMs`.
    void Note(std::string_view packedProps, int64_t nowMs);
    // Empty when `packedProps` may be relayed during the match; else why not. A player seen
    // defeated stays so, at the wave it died on, until the match is over: an end table went out,
    // every player in the room (`presentIds`) is defeated, or the match clock ran out. After that
    // a fresh record (a rematch) is the player's own business.
    std::string RevivalRefusal(std::string_view packedProps, const std::vector<std::string>& presentIds,
                               int64_t nowMs) const;
};

// Empty when the sender's table `packedProps` (code 12) may be relayed; else why not.
// `others` are the packed tables of the room's other members, `departed` the last records of
// players who left during the match.
std::string CheckEndTable(std::string_view packedProps, const std::vector<std::string>& others,
                          const std::vector<std::string>& departed, const MatchHistory& history = {},
                          int64_t nowMs = 0);

// One row of an end-of-match table: the listed player's id, result and what its row says of it.
struct EndRow {
    std::string id;
    bool won = false;
    int64_t team = 0;
    int64_t combatPower = 0;
    std::string name;
};
// The rows of the end table ("am") of a packed player table; empty without one.
std::vector<EndRow> EndRowsOf(std::string_view packedProps);

// The PvP ids of the player records a table carries as its sender's own ("g", "h", "j"); the
// count-down's record "i" and the end table may name others.
std::vector<std::string> OwnRecordIdsOf(const msgpack::object& props);

}  // namespace server::rooms
