#pragma once
// The survival arena's stored preferences.
namespace survival {
inline constexpr char kRoomIdKey[] = "survivalRoomId";          // the server room of the last join
inline constexpr char kMatchCountKey[] = "survivalMatchCount";  // survival matches started so far
inline constexpr char kPointKey[] = "survivalPoint";            // the player's survival points
}  // namespace survival
