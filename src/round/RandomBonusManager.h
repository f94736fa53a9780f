#pragma once
// The weighted draw of the ship a ship pickup brings. Ships the player does not own pass their
// weight down to the lower ships, the best owned ship gets the lucky-card bonus, and each ship
// may drop only a limited number of times per round.
#include <array>
#include <vector>

struct BonusShipInfo {
    int id = 0;  // ship number 1..10
    float percentBonus = 0.0f;
    bool isOwned = false;
    float percent = 0.0f;  // share of the total, in percent
};

class RandomBonusManager {
public:
    using Table = std::array<float, 10>;
    static constexpr Table randomShipPercentages1{100, 100, 100, 90, 80, 70, 60, 50, 40, 30};
    static constexpr Table randomShipPercentages2{100, 100, 100, 100, 90, 90, 90, 80, 80, 70};
    static constexpr Table randomShipPercentages3{100, 100, 100, 100, 100, 110, 110, 120, 120, 120};
    static constexpr Table randomShipPercentages{100, 100, 100, 110, 120, 130, 140, 150, 160, 170};
    static constexpr int kDefaultShipLimit = 5;
    static constexpr int kMinShipLimit = 2;

    // unlockedShips: one owned flag per ship 1..10 (BonusController::GetUnlockedShips).
    explicit RandomBonusManager(std::vector<int> unlockedShips);

    // Ship number drawn, or -1 when the draw hits the ship being flown (number currentShip),
    // nothing, or a ship already dropped its limit this round. An accepted draw counts in
    // GAMESTATE::turnPercentDropSpaceShip.
    int GetRandomShip(int currentShip);

    // Weight of ship index 0..9 for the current round (Endless and PvP rounds move through the
    // tables as ship draws are accepted).
    static float GetShipPercentConfig(int index);
    // Pickups of one ship allowed per round.
    static int ShipLimit();

    // Built by the last GetRandomShip, for inspection.
    float mTotalPercent = 0.0f;
    std::vector<int> mUnlockedShips;
    std::vector<BonusShipInfo> mSortedShipList;
    std::vector<BonusShipInfo> mOwnedShipList;

private:
    void BuildLists();
};
