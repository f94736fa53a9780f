#pragma once
// What the room server checks in the tables players publish. A player's table holds the sync keys
// only, each of its kind, within a size; the end-of-match table ("am", sent with code 12) decides
// every player's result, so it is relayed only from the player the rules make its sender and only
// when it agrees with what every player last published.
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
// Empty when the sender's table `packedProps` (code 12) may be relayed; else why not.
// `others` are the packed tables of the room's other members, `departed` the last records of
// players who left during the match.
std::string CheckEndTable(std::string_view packedProps, const std::vector<std::string>& others,
                          const std::vector<std::string>& departed);

}  // namespace server::rooms
