#pragma once
// Clan duels' tables: how long an accepted challenge's match runs, the duels each member has in
// it, how long a duel result waits for the other side's report, and what a settled win brings.

#include <cstdint>
#include <optional>

#include "backend/messages/ClanMessages.h"
#include "server/store/Db.h"

namespace server::backend {
class DispatchTable;
}

namespace server::clans {

inline constexpr int64_t kDuelMatchSeconds = 24 * 3600;
inline constexpr int kDuelTurns = 3;
inline constexpr int64_t kDuelReportWaitSeconds = 15 * 60;  // then a lone report stands as it was sent
inline constexpr int64_t kDuelResultGraceSeconds = 10 * 60;  // a duel begun before the end may end after it
inline constexpr int kDuelWinPoints = 20;                    // clan and member points per settled win
inline constexpr int kMaxSentDuelChallenges = 5;
inline constexpr const char* kDuelMatchPrefix = "CPVP";      // match ids double as chat channel names

// The clan's current match as that clan sees it (the other clan as the opponent), if one runs.
std::optional<Clan::ClanPvPMatch> CurrentDuelMatch(db::Connection& db, int64_t clan, int64_t nowSeconds);

void RegisterClanPvPHandlers(backend::DispatchTable& table);

}  // namespace server::clans
