#pragma once
// The roster of ships, skins and ship power the random-ship mode sends to the server, which
// assigns a ship from it. Ships and skins count from 1; number n is bit (n - 1) of its mask.
#include "backend/messages/records/PvPRecords.h"

namespace user_ship {

// The local roster: the unlocked ships with their owned skins and combat power.
UserShip CreateData();

void setShip(UserShip& roster, int ship);
void unsetShip(UserShip& roster, int ship);
bool hasShip(const UserShip& roster, int ship);
void setSkin(UserShip& roster, int ship, int skin);
void unsetSkin(UserShip& roster, int ship, int skin);
bool hasSkin(UserShip& roster, int ship, int skin);
void setPower(UserShip& roster, int ship, int power);

int LeadingZeros(int value);
// The highest owned ship (0 for none), and the highest owned skin of a ship.
int getHighestShipId(const UserShip& roster);
int getHighestSkinId(UserShip& roster, int ship);
// An owned ship drawn uniformly (0 when none is owned), and an owned skin of a ship (0: none).
int getRandomShip(const UserShip& roster);
int getRandomSkin(UserShip& roster, int ship);

}  // namespace user_ship
