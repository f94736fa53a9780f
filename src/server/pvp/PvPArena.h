#pragma once
// The arena board (codes 58, 65 and 66): a player's arena room range from its run, each player's
// latest run record kept under the player its token names, and the best runs by wins, then
// hearts left, then the earliest.
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::pvp {

// The most records a top list answers; a run's bounds.
inline constexpr int32_t kArenaBoardSize = 40;
inline constexpr int32_t kArenaMaxWins = 12;
inline constexpr int32_t kArenaHearts = 3;

void RegisterPvPArenaHandlers(backend::DispatchTable& table);

}  // namespace server::pvp
