/*
 * Keeps a roster as bit masks: one for the owned ships and one per ship for its skins, in a list
 * indexed by ship number minus one, beside a matching list of combat power. CreateData fills it
 * from the unlock list and the stored skin flags through the setters below. The setters and the
 * skin readers first stretch the list to the ship asked for, which is why those readers take a
 * roster they can change.
 */
#include "pvp/UserShipRoster.h"

#include <bit>
#include <cstdint>
#include <string>

#include "profile/CombatPowerManager.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "pvp/StaticRandom.h"
#include "round/BonusController.h"

namespace user_ship {

namespace {

constexpr int kShips = 10;

// Numbers below 1 name no ship or skin: their bit is none.
int32_t Bit(int n) { return n < 1 ? 0 : static_cast<int32_t>(uint32_t{1} << ((n - 1) % 32)); }

// Makes room for entry n - 1, keeping what is there.
void GrowToHold(std::vector<int32_t>& entries, int n) {
    // Number 12 on ten entries makes twelve, the new ones 0, so index 11 exists. The list never
    // shrinks here.
    if (n >= static_cast<int>(entries.size())) entries.resize(static_cast<size_t>(n), 0);
}

}  // namespace

UserShip CreateData() {
    UserShip roster;
    roster.skins.assign(kShips, 0);
    roster.power.assign(kShips, 0);
    const std::vector<int> unlocked = BonusController::GetUnlockedShips();
    CombatPowerManager calculator;
    for (int i = 0; i < static_cast<int>(unlocked.size()); ++i) {
        // The list counts from 0 and the roster from 1: entry 2 is ship 3. CalculateShipCP below
        // gets the index, the setters get the number.
        if (unlocked[static_cast<size_t>(i)] != 1) continue;
        const int n = i + 1;
        setShip(roster, n);
        for (int k = 1; k <= 3; ++k)
            if (DecodeData::Get(std::string(stored_keys::SKIN) + std::to_string(n) + std::to_string(k), 0) != 0) setSkin(roster, n, k);
        setPower(roster, n, calculator.CalculateShipCP(i));
    }
    return roster;
}

void setShip(UserShip& roster, int ship) {
    GrowToHold(roster.skins, ship);
    roster.ships |= Bit(ship);
}

void unsetShip(UserShip& roster, int ship) {
    GrowToHold(roster.skins, ship);
    roster.ships &= ~Bit(ship);
}

bool hasShip(const UserShip& roster, int ship) { return ship >= 1 && (roster.ships & Bit(ship)) != 0; }

void setSkin(UserShip& roster, int ship, int skin) {
    if (ship < 1) return;
    GrowToHold(roster.skins, ship);
    roster.skins[static_cast<size_t>(ship - 1)] |= Bit(skin);
}

void unsetSkin(UserShip& roster, int ship, int skin) {
    if (ship < 1) return;
    GrowToHold(roster.skins, ship);
    roster.skins[static_cast<size_t>(ship - 1)] &= ~Bit(skin);
}

bool hasSkin(UserShip& roster, int ship, int skin) {
    if (ship < 1) return false;
    GrowToHold(roster.skins, ship);
    return (roster.skins[static_cast<size_t>(ship - 1)] & Bit(skin)) != 0;
}

void setPower(UserShip& roster, int ship, int power) {
    if (ship < 1) return;
    GrowToHold(roster.power, ship);
    roster.power[static_cast<size_t>(ship - 1)] = power;
}

int LeadingZeros(int value) { return std::countl_zero(static_cast<uint32_t>(value)); }

// Ships 1 and 4 give mask 1001 in binary, with 28 leading zeros, so 32 - 28 = 4. An empty mask has
// 32 and gives 0.
int getHighestShipId(const UserShip& roster) { return 32 - LeadingZeros(roster.ships); }

int getHighestSkinId(UserShip& roster, int ship) {
    if (ship < 1) return 0;
    GrowToHold(roster.skins, ship);
    return 32 - LeadingZeros(roster.skins[static_cast<size_t>(ship - 1)]);
}

int getRandomShip(const UserShip& roster) {
    const int highest = getHighestShipId(roster);
    if (highest < 1) return 0;
    // Gaps are redrawn: with ships 1 and 4 owned, a 2 or 3 is thrown away. The highest number is
    // itself owned, so there is a hit to find.
    for (;;) {
        const int r = StaticRandom::Rand(1, highest + 1);
        if (hasShip(roster, r)) return r;
    }
}

int getRandomSkin(UserShip& roster, int ship) {
    const int highest = getHighestSkinId(roster, ship);
    if (highest < 1) return 0;
    for (;;) {
        const int r = StaticRandom::Rand(1, highest + 1);
        if (hasSkin(roster, ship, r)) return r;
    }
}

}  // namespace user_ship
