#include "round/lives/ReviveGold.h"

#include <array>
#include <utility>

namespace {

struct Band {
    int from, to, price;
};

// The first band holding `value`, else `otherwise`.
template <size_t N>
int Lookup(const std::array<Band, N>& bands, int value, int otherwise) {
    for (const Band& b : bands) {
        if (value >= b.from && value <= b.to) return b.price;
    }
    return otherwise;
}

}  // namespace

int ReviveGold::CampainReviveGold(int level, int difficultLevelCampaign) const {
    static constexpr std::array<Band, 7> kBands{{
        {1, 10, 1000}, {11, 30, 2000}, {31, 50, 3000}, {51, 70, 4000},
        {71, 90, 5000}, {91, 110, 6000}, {111, 130, 7000},
    }};
    return Lookup(kBands, level, 8000) + 1000 * difficultLevelCampaign;
}

int ReviveGold::EndlessReviveGold(int stage) const {
    // Stage 16 sits between the 10..15 and 17..23 bands; it takes the higher of its neighbours
    // so that a deeper run never revives for less than the stage before it.
    static constexpr std::array<Band, 5> kBands{{
        {1, 1, 1000}, {2, 4, 2000}, {5, 9, 3000}, {10, 15, 4000}, {16, 23, 5000},
    }};
    return Lookup(kBands, stage, 6000);
}

int ReviveGold::EventReviveGold(int level) const {
    static constexpr std::array<Band, 4> kBands{{
        {5, 8, 2000}, {9, 12, 3000}, {13, 16, 4000}, {17, 20, 5000},
    }};
    // Below 5 and from 21 on the price is the lowest again.
    return Lookup(kBands, level, 1000);
}

int ReviveGold::Allowance(int vip, bool campaignBossOnScreen) {
    const int base = vip <= 4 ? 2 : (vip <= 11 ? 3 : 4);
    return base + (campaignBossOnScreen ? 1 : 0);
}

int ReviveGold::OffsetReduce(int storedGold) {
    return storedGold >= 2500000 && storedGold <= 2999999 ? 9 : 10;
}

int ReviveGold::GoldButtonChance(int wave, int storedGold) {
    if (wave <= 3) return 100;
    return 100 - OffsetReduce(storedGold) * (wave - 3);
}
