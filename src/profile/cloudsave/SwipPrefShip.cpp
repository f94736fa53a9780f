/*
 * Moves stored ship and skin entries to their new slots, once per store. CheckSwipShip first tests
 * and sets a flag in Prefs, then rewrites ownership, power and power limit of ships 4 and 5, and
 * last the skins of ships 7 and 1. The small getters and setters around it turn ship and skin
 * numbers into keys and go through DecodeData.
 */
#include "profile/cloudsave/SwipPrefShip.h"

#include <string>

#include "engine/Prefs.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "profile/ShipKeys.h"

namespace {
namespace K = stored_keys;
std::string Indexed(const char* base, int n) { return base + std::to_string(n); }
// The numbers are joined without a separator, so skins must stay single digits: ship 1 skin 11 and
// ship 11 skin 1 would both end in 111.
std::string SkinKey(int ship, int skin) { return K::SKIN + std::to_string(ship) + std::to_string(skin); }

// Moves skin `from` of a ship to slot `to` when it is owned.
void MoveSkin(int ship, int from, int to) {
    if (!SwipPrefShip::IsOwnedShin(ship, from)) return;
    SwipPrefShip::SetOwnedSkin(ship, from, 0);
    SwipPrefShip::SetOwnedSkin(ship, to, 1);
}
}  // namespace

bool SwipPrefShip::IsOwnedShip(int ship) { return DecodeData::Get(ship_keys::OwnedKey(ship), 0) == 1; }
int SwipPrefShip::PowerShip(int ship) { return DecodeData::Get(Indexed(K::POWER_UP_SHIP, ship), 0); }
int SwipPrefShip::LimitPowerShip(int ship) { return DecodeData::Get(Indexed(K::LIMIT_POWER, ship), 0); }

void SwipPrefShip::SetShip(int ship, int owned, int power, int limitPower) {
    DecodeData::Set(ship_keys::OwnedKey(ship), owned);
    DecodeData::Set(Indexed(K::POWER_UP_SHIP, ship), power);
    DecodeData::Set(Indexed(K::LIMIT_POWER, ship), limitPower);
}

bool SwipPrefShip::IsOwnedShin(int ship, int skin) { return DecodeData::Get(SkinKey(ship, skin), 0) == 1; }
void SwipPrefShip::SetOwnedSkin(int ship, int skin, int owned) { DecodeData::Set(SkinKey(ship, skin), owned); }

void SwipPrefShip::CheckSwipShip() {
    if (engine::Prefs::GetInt(K::FIRST_SWIP_SHIP, 0) != 0) return;
    // Set before anything moves, because a second pass would move the slots again.
    engine::Prefs::SetInt(K::FIRST_SWIP_SHIP, 1);
    const bool owned4 = IsOwnedShip(4);
    const bool owned5 = IsOwnedShip(5);
    if (owned4 && !owned5) {
        // Read before the next line, which zeroes these very entries.
        const int power = PowerShip(4), limit = LimitPowerShip(4);
        SetShip(4, 0, 0, 0);
        SetShip(5, 1, power, limit);
    } else if (owned5 && !owned4) {
        const int power = PowerShip(5), limit = LimitPowerShip(5);
        SetShip(5, 0, 0, 0);
        SetShip(4, 1, power, limit);
        // Ship 5's first skin becomes ship 4's second.
        if (IsOwnedShin(5, 1)) {
            // SetShip touches no skin keys, so ship 5's skin entry is still there after its slot
            // was cleared.
            SetOwnedSkin(5, 1, 0);
            SetOwnedSkin(4, 2, 1);
        }
    } else if (owned4 && owned5) {
        // Ship 4's values are kept aside because the next line overwrites them with ship 5's.
        const int power4 = PowerShip(4), limit4 = LimitPowerShip(4);
        SetShip(4, 1, PowerShip(5), LimitPowerShip(5));
        SetShip(5, 1, power4, limit4);
    }
    MoveSkin(7, 1, 2);
    // Both are read before any write; otherwise a skin 1 just moved to slot 2 would be taken for
    // an owned skin 2 and moved on. Owning 1 ends as 2, owning 2 ends as 3, and owning both ends
    // as 2 and 3.
    const bool s1 = IsOwnedShin(1, 1), s2 = IsOwnedShin(1, 2);
    if (s1 && !s2) {
        SetOwnedSkin(1, 1, 0);
        SetOwnedSkin(1, 2, 1);
    } else if (s2 && !s1) {
        SetOwnedSkin(1, 2, 0);
        SetOwnedSkin(1, 3, 1);
    } else if (s1 && s2) {
        SetOwnedSkin(1, 1, 0);
        SetOwnedSkin(1, 2, 1);
        SetOwnedSkin(1, 3, 1);
    }
}
