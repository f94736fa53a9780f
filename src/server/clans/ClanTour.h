#pragma once
// The clan tournament's tables: a weekly season that runs six days from Monday 00:00 UTC and
// rests on Sunday, the bet of a match and the prizes of a finished season.
#include <array>
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::clans {

inline constexpr int64_t kTourEpochMonday = 4 * 86400;       // 1970-01-05 00:00 UTC, a Monday
inline constexpr int64_t kTourSeasonSeconds = 7 * 86400;
inline constexpr int64_t kTourRunSeconds = 6 * 86400;
inline constexpr int64_t kTourResultGraceSeconds = 10 * 60;  // a match begun before the end may end after it
inline constexpr int32_t kTourGoldCost = 10000;
inline constexpr int kTourBoardSize = 10;
// Gold by rank (1st, 2nd, 3rd): the clans board (to the clan and to each of its members who won a
// match), the players board and the win-streak board.
inline constexpr std::array<int32_t, 3> kTourClanPrize{300000, 200000, 100000};
inline constexpr std::array<int32_t, 3> kTourUserPrize{200000, 100000, 50000};
inline constexpr std::array<int32_t, 3> kTourStreakPrize{100000, 50000, 20000};

// The season that `unixSeconds` falls in, and where it starts.
int64_t TourSeason(int64_t unixSeconds);
int64_t TourSeasonStart(int64_t season);

void RegisterClanTourHandlers(backend::DispatchTable& table);

}  // namespace server::clans
