/*
 * Counts starts and losses for each campaign level and turns them into a ship suggestion. Both
 * ways end in GetSuitableShip, which takes the band's ship and drops it unless its number is above
 * the highest owned one. Losses only count after some level has reached its third start.
 */
#include "hangar/ShipRecommender.h"

#include "engine/Routine.h"
#include "hangar/ShipRules.h"

int ShipRecommender::BandShip(int level, int gameMode) {
    // Each column's first level for ships 4..9; ship 10 takes the rest up to 100.
    struct Band { int first[7]; };
    static constexpr Band kNormal{{10, 20, 30, 40, 50, 60, 70}};
    static constexpr Band kHard{{1, 11, 21, 31, 41, 51, 61}};
    static constexpr Band kCrazy{{-1, 1, 11, 21, 31, 41, 51}};  // no ship 4 on Crazy
    const Band& band = gameMode == 1 ? kHard : (gameMode == 0 ? kNormal : kCrazy);
    if (level > 100) return kNoShip;
    for (int i = 6; i >= 0; --i) {
        // Scanning from the top finds the highest band reached: level 35 on Normal stops at 30,
        // index 2, so ship 6. The -1 entry is skipped.
        if (band.first[i] > 0 && level >= band.first[i]) return 4 + i;
    }
    return kNoShip;
}

int ShipRecommender::GetSuitableShip(int level, int gameMode, int /*currentShipIndex*/) {
    const int ship = BandShip(level, gameMode);
    if (ship == kNoShip) return kNoShip;
    int best = 0;
    for (int s = 1; s <= 10; ++s) {
        if (hangar::ship::IsOwned(s)) best = s;
    }
    return ship > best ? ship : kNoShip;
}

int ShipRecommender::GetRecommendShipOnStart(int level, int gameMode, int currentShipIndex) {
    if (!InRange(level)) return currentShip;
    int& starts = firstLevelCounters[static_cast<size_t>(level)];
    // Read before the increment, so 2 means the third start.
    if (starts == FIRST_PLAY_COUNT_MAX) {
        currentShip = GetSuitableShip(level, gameMode, currentShipIndex);
        isFistRecommended = true;
    }
    ++starts;
    StartCoroutine(DelayReset());
    return currentShip;
}

engine::Routine ShipRecommender::DelayReset() {
    co_await engine::WaitForSeconds{1.0f};
    ResetState();
}

bool ShipRecommender::IsShouldRecommendCard(int level) {
    if (!InRange(level)) return isRecommendingCard = false;
    // Expects GetRecommendShipOnStart to have counted this start already.
    isRecommendingCard = firstLevelCounters[static_cast<size_t>(level)] == 6;
    if (isRecommendingCard) levelLoseCounters[static_cast<size_t>(level)] = 0;
    return isRecommendingCard;
}

int ShipRecommender::GetRecommendShip(int level, int gameMode, int currentShipIndex, bool isWin) {
    if (!isFistRecommended || isRecommendingCard || !InRange(level)) return kNoShip;
    int& losses = levelLoseCounters[static_cast<size_t>(level)];
    if (isWin) {
        losses = 0;
        return kNoShip;
    }
    ++losses;
    currentShip = kNoShip;
    // Losses 5, 10, 15 and so on look for a ship; the others return kNoShip.
    if (losses % LOSE_COUNT_MAX == 0) currentShip = GetSuitableShip(level, gameMode, currentShipIndex);
    return currentShip;
}
