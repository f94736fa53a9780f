#pragma once
// What the hangar, live-ops and the competitions' screens open or drive of the PvP screens: the
// multiplayer hub from home, its double-reward state after a PvP sale, the live match connection
// a round may leave open, the league names the tournament's league list shows and a player's
// match history from a profile card. The PvP screens stand above these folders and hand the
// calls down at start-up.
#include <string>
#include <vector>

#include "backend/messages/records/PvPRecords.h"
#include "framework/Hook.h"

class User;

namespace pvp_screens {

// Opens the multiplayer hub from the home screen.
inline Hook<void()> openHubFromHome{"pvp_screens::openHubFromHome"};
// A PvP sale went through: the hub, when it is open, shows its double-reward state again.
inline Hook<void()> refreshDoubleReward{"pvp_screens::refreshDoubleReward"};
// Closes the multiplayer service's connection when one is open.
inline Hook<void()> disconnect{"pvp_screens::disconnect"};
// The six leagues' names in the player's language, league 1 first (the last is the super league).
inline Hook<std::vector<std::string>()> leagueNames{"pvp_screens::leagueNames"};
// Opens the list of `user`'s past matches over the profile card.
inline Hook<void(const std::vector<VaskClientLib::Data::PvPUserHistory>& records, const User& user)> showHistory{
    "pvp_screens::showHistory"};

}  // namespace pvp_screens
