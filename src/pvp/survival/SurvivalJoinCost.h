#pragma once
// What joining the survival arena costs: the first three matches are free, the fourth costs 10000
// gold, the fifth 1 crystal, and from then on each costs one crystal more (the n-th match after
// five n - 3 crystals). The count of matches started is stored.
#include <array>

#include "profile/PvPTypes.h"

class SurvivalJoinCost {
public:
    static constexpr std::array<int, 5> amounts{0, 0, 0, 10000, 1};
    static constexpr std::array<BetType, 5> amountTypes{BetType::Gold, BetType::Gold, BetType::Gold, BetType::Gold, BetType::Crystal};
    int matchCount = 0;

    SurvivalJoinCost();
    int GetBetAmount() const;
    BetType GetBetType() const;
    void IncreaseMatchCount();
    void ResetMatchCount();
};
