/*
 * Prices the next survival match from the stored count of matches started: the tables answer for
 * counts 0 to 4 and a formula beyond them.
 */
#include "pvp/survival/SurvivalJoinCost.h"

#include "engine/Prefs.h"
#include "pvp/survival/SurvivalKeys.h"

SurvivalJoinCost::SurvivalJoinCost() : matchCount(engine::Prefs::GetInt(survival::kMatchCountKey, 0)) {}

int SurvivalJoinCost::GetBetAmount() const {
    if (matchCount < 0) return amounts[0];
    if (matchCount < static_cast<int>(amounts.size())) return amounts[static_cast<size_t>(matchCount)];
    // Carries on from the table's last price of 1 at count 4: count 5 costs 2, count 6 costs 3.
    return matchCount - 3;
}

BetType SurvivalJoinCost::GetBetType() const {
    if (matchCount < 0) return amountTypes[0];
    if (matchCount < static_cast<int>(amountTypes.size())) return amountTypes[static_cast<size_t>(matchCount)];
    return BetType::Crystal;
}

void SurvivalJoinCost::IncreaseMatchCount() {
    ++matchCount;
    engine::Prefs::SetInt(survival::kMatchCountKey, matchCount);
}

void SurvivalJoinCost::ResetMatchCount() {
    matchCount = 0;
    engine::Prefs::SetInt(survival::kMatchCountKey, 0);
}
