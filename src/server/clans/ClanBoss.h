#pragma once
// The clan boss's tables: its daily window, hit points per part, free fights and the damage a
// fight may bring.
#include <array>
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::clans {

inline constexpr int kBossDefaultHourUtc = 12;               // a new clan's boss opens at noon UTC
inline constexpr int kBossHourZone = 7;                       // the hour editor sends hours of UTC+7
inline constexpr int64_t kBossWindowSeconds = 4 * 3600;       // the window lasts four hours
inline constexpr int64_t kBossFightGraceSeconds = 10 * 60;    // a fight begun in the window may end after it
inline constexpr int64_t kBossActiveSeconds = 10 * 60;        // a joined fight counts as active this long
inline constexpr int kBossFreeFights = 3;                     // per member and day
inline constexpr int kBossMaxFights = 10;                     // free and paid, per member and day
inline constexpr int64_t kBossMaxDamagePerFight = 150000;     // over all parts
inline constexpr std::array<int64_t, 3> kBossStartHp{500000, 250000, 250000};

void RegisterClanBossHandlers(backend::DispatchTable& table);

}  // namespace server::clans
