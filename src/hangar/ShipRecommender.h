#pragma once
// The upgrade suggestion before a campaign round. Its counters and level bands arrive with the
// ship and skin screens; until then it never suggests anything.
#include "framework/StaticState.h"

class ShipRecommender {
public:
    // The ship to suggest for this start, or -1 for none.
    static int GetRecommendShipOnStart(int /*level*/, int /*difficulty*/, int /*startShip*/) { return pendingShip; }
    // The suggestion the ship screens leave for the next start (-1 none); tools set it too.
#define SHIP_RECOMMENDER_STATICS(X) X(int, pendingShip, -1)
    SHIP_RECOMMENDER_STATICS(VOIDRUSH_STATIC_MEMBER)
    static void ResetStatics() { SHIP_RECOMMENDER_STATICS(VOIDRUSH_STATIC_RESET) }
    static bool IsShouldRecommendCard(int /*level*/) { return false; }
};
