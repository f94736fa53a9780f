#pragma once
// Suggests a stronger ship (or a card) from how often the player starts and loses a campaign
// level: on a level's third start, and on every fifth loss since its last win once that first
// point was reached. It lives for the whole run and keeps nothing in the profile.
#include <array>

#include "engine/Routine.h"
#include "framework/Singleton.h"

class ShipRecommender : public TSingleton<ShipRecommender> {
public:
    static constexpr int LOSE_COUNT_MAX = 5;
    static constexpr int FIRST_PLAY_COUNT_MAX = 2;
    static constexpr int kNoShip = -1;

    std::array<int, 161> levelLoseCounters{};
    std::array<int, 161> firstLevelCounters{};
    int currentShip = kNoShip;
    bool isFistRecommended = false;
    bool isRecommendingCard = false;

    // The ship to suggest as `level` starts at difficulty `gameMode` (0 Normal, 1 Hard, 2 Crazy),
    // or -1. The third start of a level looks for one; a suggestion stays pending for a second.
    int GetRecommendShipOnStart(int level, int gameMode, int currentShipIndex);
    // Whether to suggest a card or a skin instead, on a level's sixth start.
    bool IsShouldRecommendCard(int level);
    // The ship to suggest after a campaign result, or -1.
    int GetRecommendShip(int level, int gameMode, int currentShipIndex, bool isWin);
    // The ship of the level's band when it beats every owned ship, else -1.
    static int GetSuitableShip(int level, int gameMode, int currentShipIndex);
    // The band's ship for a level and difficulty, or -1 outside the bands.
    static int BandShip(int level, int gameMode);
    void ResetState() { currentShip = kNoShip; }

private:
    static bool InRange(int level) { return level >= 0 && level <= 160; }
    engine::Routine DelayReset();
};
