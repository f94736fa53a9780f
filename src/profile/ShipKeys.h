#pragma once
// The stored keys built per ship, which the profile's own counts and the hangar's screens share.
#include <string>

#include "framework/StoredKeys.h"

namespace ship_keys {

// The encoded-store key of ship 1..10's owned value.
inline std::string OwnedKey(int ship) { return stored_keys::SPACE_SHIP + std::to_string(ship); }

}  // namespace ship_keys
