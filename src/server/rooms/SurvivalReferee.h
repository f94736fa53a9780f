#pragma once
// The survival arena's referee. A room fills while it waits, starts at its begin time once enough
// players are in, and then keeps players in only while they report: a player whose reports stop,
// who reports its death or who has not passed the required wave by its deadline is out, and the
// room finishes when one player (or none) is left. Nothing runs on a timer: every join, report and
// leave brings the room up to the server's clock first.
#include <cstddef>
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::rooms {

inline constexpr int32_t kSurvivalMinUsers = 2;
inline constexpr int32_t kSurvivalMaxUsers = 10;
inline constexpr int64_t kSurvivalWaitMs = 30'000;     // a room waits this long for players
inline constexpr int64_t kSurvivalPingTimeoutMs = 10'000;  // silent this long: out
// The first wave deadline comes this long after the begin, with this wave required; each later
// deadline comes kSurvivalRestrictEveryMs later and requires kSurvivalRestrictStep more waves.
inline constexpr int64_t kSurvivalFirstRestrictMs = 60'000;
inline constexpr int32_t kSurvivalFirstRestrictWave = 3;
inline constexpr int64_t kSurvivalRestrictEveryMs = 30'000;
inline constexpr int32_t kSurvivalRestrictStep = 2;
inline constexpr std::size_t kSurvivalMaxLevelBytes = 16 * 1024;
// Survival points place a player in one of kSurvivalRanges ranges (1 up), this many points each.
inline constexpr int32_t kSurvivalPointsPerRange = 1000;
inline constexpr int32_t kSurvivalRanges = 10;

void RegisterSurvivalHandlers(backend::DispatchTable& table);

}  // namespace server::rooms
