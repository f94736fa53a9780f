#pragma once
// The PvP match history (codes 71 and 72): each player stores its own record of every match it
// played, and anyone may read a player's most recent records. A record is kept under the player
// the bearer token names, once per match key; the time of a record is the server's.
#include <cstddef>

namespace server::backend {
class DispatchTable;
}

namespace server::pvp {

// The most records a read returns, and how many of a player's records are kept.
inline constexpr int kHistoryKept = 50;
// Bounds of one record: opponents listed, and the bytes of each text in it.
inline constexpr std::size_t kMaxOpponents = 3;
inline constexpr std::size_t kMaxTextBytes = 64;

void RegisterPvPHistoryHandlers(backend::DispatchTable& table);

}  // namespace server::pvp
