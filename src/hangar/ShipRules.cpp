/*
 * Holds the price and requirement tables of the ten ships and the access to what is stored about
 * them. The tables are flat, one block per ship, and callers pass ship numbers from 1. A cost is a
 * bare number whose currency comes from the matching Currency function, so the two must be read
 * together before calling Pay.
 */
#include "hangar/ShipRules.h"

#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace hangar::ship {

namespace {

// Starts at ship 4: ship 4 needs level 10, ship 10 level 71.
constexpr std::array<int, 7> kUnlockLevel = {10, 18, 25, 33, 41, 57, 71};

// Ten values per ship, two ships to a line: ship 2 at power 3 is index 13, which gives 10.
constexpr std::array<int, 100> kConditionPower = {
    0,  4,  8,  12, 16,  20,  24,  28,  32,  36,  1,  4,  7,  10, 13, 16, 19, 22, 25,  28,
    2,  5,  8,  11, 14,  17,  20,  23,  26,  29,  5,  9,  13, 17, 21, 25, 29, 33, 37,  41,
    13, 17, 21, 25, 29,  33,  37,  41,  45,  49,  22, 27, 32, 37, 42, 47, 52, 57, 62,  67,
    29, 34, 39, 44, 49,  54,  59,  64,  69,  74,  36, 41, 46, 51, 56, 61, 66, 71, 76,  81,
    53, 59, 65, 71, 77,  83,  89,  95,  101, 107, 72, 79, 86, 93, 100, 107, 114, 121, 128, 135,
};

// Four values per ship: ship 3 at limit 2 is index 10, which gives 15.
constexpr std::array<int, 40> kConditionLimit = {
    1,  6,  16, 36, 2,  7,  14, 28, 3,  8,  15, 29, 9,  14, 24, 40,  17, 22, 32,  50,
    25, 31, 43, 60, 33, 40, 54, 74, 41, 49, 65, 85, 57, 65, 85, 110, 75, 90, 115, 140,
};

// The drop within ship 1, from 24000 to 20, is the change from gold to crystal at power 7. Moving
// it means changing PowerCurrency as well.
constexpr std::array<int, 100> kCostPower = {
    1000,  3000,  8000,  12000, 16000, 20000, 24000, 20,    25,    30,
    2000,  3000,  5000,  7000,  9000,  11000, 13000, 15000, 17000, 19000,
    3000,  4000,  6000,  8000,  10000, 12000, 14000, 16000, 18000, 20000,
    4000,  6000,  9000,  12000, 15000, 18000, 21000, 24000, 27000, 30000,
    5000,  8000,  12000, 16000, 20000, 24000, 28000, 32000, 36000, 40000,
    6000,  10000, 15000, 20000, 25000, 30000, 35000, 40000, 45000, 50000,
    7000,  12000, 18000, 24000, 30000, 36000, 42000, 48000, 54000, 60000,
    8000,  14000, 21000, 28000, 35000, 42000, 49000, 56000, 63000, 70000,
    10000, 20000, 30000, 40000, 60000, 80000, 100000, 40,   50,    60,
    2,     4,     6,     8,     10,    12,    14,    16,    18,    20,
};

// The fourth step of ships 1 and 9, 50 and 100, is in crystal, as LimitCurrency says.
constexpr std::array<int, 40> kCostLimit = {
    1000,  20000, 50000, 50,     2000,  10000, 30000,  60000,  3000,  15000, 35000, 70000,
    4000,  20000, 40000, 80000,  5000,  25000, 50000,  100000, 6000,  30000, 60000, 120000,
    7000,  40000, 80000, 160000, 10000, 50000, 100000, 200000, 20000, 60000, 150000, 100,
    5,     10,    20,    40,
};

constexpr std::array<int, 10> kCostUnlock = {0, 0, 0, 10000, 20000, 40000, 60000, 180, 320, 50};

bool ValidShip(int ship) { return ship >= 1 && ship <= kShipCount; }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

// Ships 1 to 3 and invalid numbers give 0, which also keeps the index inside the table.
int UnlockLevel(int ship) { return ship >= 4 && ship <= kShipCount ? kUnlockLevel[ship - 4] : 0; }

int ConditionPower(int ship, int power) {
    if (!ValidShip(ship)) return 0;
    // A power past the end reads the ship's last value: 12 counts as 9, so it cannot slip into the
    // next ship's block.
    return kConditionPower[(ship - 1) * 10 + Clamp(power, 0, 9)];
}
int ConditionLimit(int ship, int limit) {
    if (!ValidShip(ship)) return 0;
    return kConditionLimit[(ship - 1) * 4 + Clamp(limit, 0, 3)];
}
int CostPower(int ship, int power) {
    if (!ValidShip(ship)) return 0;
    return kCostPower[(ship - 1) * 10 + Clamp(power, 0, 9)];
}
int CostLimit(int ship, int limit) {
    if (!ValidShip(ship)) return 0;
    return kCostLimit[(ship - 1) * 4 + Clamp(limit, 0, 3)];
}
int CostUnlock(int ship) { return ValidShip(ship) ? kCostUnlock[ship - 1] : 0; }

Currency UnlockCurrency(int ship) {
    if (ship == 10) return Currency::Piece;
    if (ship == 8 || ship == 9) return Currency::Crystal;
    return Currency::Gold;
}
Currency PowerCurrency(int ship, int power) {
    if (ship == 10) return Currency::Piece;
    if ((ship == 1 || ship == 9) && power >= 7) return Currency::Crystal;
    return Currency::Gold;
}
Currency LimitCurrency(int ship, int limit) {
    if (ship == 10) return Currency::Piece;
    if ((ship == 1 || ship == 9) && limit >= 3) return Currency::Crystal;
    return Currency::Gold;
}

int SaleNumber(int ship) {
    switch (ship) {
        case 4: return 5;
        case 5: return 6;
        case 6: return 7;
        case 7: return 8;
        case 8: return 13;
        case 9: return 16;
        default: return 0;
    }
}

bool IsOwned(int ship) { return DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(ship), 0) == 1; }
void SetOwned(int ship) { DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(ship), 1); }

int StoredPower(int ship) {
    int p = DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(ship), 0);
    // Only the upper end is capped; a negative stored value passes through, and the table lookups
    // clamp it to 0.
    return p > 9 ? kMaxPower : p;
}
int StoredLimit(int ship) {
    int l = DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(ship), 0);
    return l >= kMaxLimit ? kMaxLimit : l;
}

int Balance(Currency c) {
    switch (c) {
        case Currency::Gold: return GoldInapp::gold;
        case Currency::Crystal: return GoldInapp::crystal;
        case Currency::Piece: return ItemManager::GetPiece();
    }
    return 0;
}

// Takes the amount only if the balance covers it; on false nothing has changed. A negative amount
// is refused because subtracting it would add money, while 0 succeeds. forUnlock changes just the
// spending reason passed along, and pieces carry none.
bool Pay(Currency c, int amount, bool forUnlock) {
    if (amount < 0 || Balance(c) < amount) return false;
    switch (c) {
        case Currency::Gold:
            GoldInapp::UpdateGold(-amount, forUnlock ? SpendGold::Ship : SpendGold::UpgradeSpaceship);
            break;
        case Currency::Crystal:
            GoldInapp::UpdateCrystal(-amount, forUnlock ? SpendCrystal::BuyShip : SpendCrystal::UpdateSpaceShip);
            break;
        case Currency::Piece: ItemManager::AddPiece(-amount); break;
    }
    return true;
}

}  // namespace hangar::ship
