#pragma once
// The clan market's and the clan shop's tables: paid re-draws a member has a day, the clan-gold
// packs the market sells and how many a day, and the dearest thing the shop sells for clan gold.
#include <array>
#include <cstdint>

namespace server::backend {
class DispatchTable;
}

namespace server::clans {

inline constexpr int kMarketRerollsPerDay = 3;
// The market draws every 10 hours, so up to three draws fall in a day; each draw and each paid
// re-draw offers one clan-gold pack.
inline constexpr int kMarketDrawsPerDay = 3;
inline constexpr std::array<int32_t, 3> kMarketClanGoldPacks{5, 10, 15};
inline constexpr int32_t kMaxShopPrice = 100000;

void RegisterClanMarketHandlers(backend::DispatchTable& table);

}  // namespace server::clans
