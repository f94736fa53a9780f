#pragma once
// Clan aid's tables: the cooldowns between two asks and two gifts of a member, and the points a
// gift brings the giver.
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::clans {

inline constexpr int64_t kAidAskCooldownSeconds = 4 * 3600;
inline constexpr int64_t kAidGiveCooldownSeconds = 10 * 60;
inline constexpr int kAidGivePoints = 10;

void RegisterClanAidHandlers(backend::DispatchTable& table);

}  // namespace server::clans
