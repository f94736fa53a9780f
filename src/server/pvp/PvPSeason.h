#pragma once
// The PvP board and its seasons (codes 2, 3, 84 and 85): each player keeps one board record
// (under its own id, with the league points this server moved by its refereed matches, never a
// posted total), the boards list the best records overall or of one badge,
// and a season pays its 15 stages one after the other, each at most once per player and season,
// and only once the player's points on this server reach the stage's league.
#include <cstddef>
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::pvp {

// Seasons follow each other every kSeasonDays days from kSeasonEpoch (a Monday, 00:00 UTC); the
// last kSeasonBreakDays of each cycle are the break before the next season, when nothing is paid.
inline constexpr int64_t kSeasonEpoch = 1767571200;  // 2026-01-05 00:00:00 UTC
inline constexpr int64_t kSeasonDays = 28;
inline constexpr int64_t kSeasonBreakDays = 1;

// The most points a record may hold, the most rows a board answers, and the bytes of a name.
inline constexpr int32_t kMaxPvPPoint = 10'000'000;
inline constexpr int32_t kBoardSize = 100;
inline constexpr std::size_t kMaxNicknameBytes = 64;

struct SeasonTime {
    int64_t season = 0;   // the cycle's number
    bool running = false;  // within the season, not its break
    int64_t tillEndMs = 0;   // until the season ends (while running)
    int64_t tillNextMs = 0;  // until the next season begins
};
SeasonTime SeasonAt(int64_t unixSeconds);

void RegisterPvPSeasonHandlers(backend::DispatchTable& table);

}  // namespace server::pvp
