#pragma once
// The upgrade suggestion before a campaign round. Its counters and level bands arrive with the
// ship and skin screens; until then it never suggests anything.
class ShipRecommender {
public:
    // The ship to suggest for this start, or -1 for none.
    static int GetRecommendShipOnStart(int /*level*/, int /*difficulty*/, int /*startShip*/) { return pendingShip; }
    // The suggestion the ship screens leave for the next start (-1 none); tools set it too.
    static inline int pendingShip = -1;
    static bool IsShouldRecommendCard(int /*level*/) { return false; }
};
