#pragma once
// The player's own PvP standing, as the ranking screen and the end-of-match screen show it and as
// the board query sends it: points from the encoded store, the league level they reach, and the
// badge (1 Bronze to 5 Diamond) with its stars (1 to 3, none at level 0).
#include "backend/messages/records/PvPRecords.h"

namespace pvp_rank {

struct League {
    int level = 0;      // 0 to 15
    int badgeIndex = 0; // 0 Bronze to 4 Diamond
    int stars = 0;      // 0 to 3
};

// Level 0 is Bronze with no star; each badge has three levels, one more star each.
League LeagueOf(int points);

// The record of the player: stable PvP id, user id, stored name ("NoName" by default), points,
// stars, badge; rank 0.
VaskClientLib::Data::PvPUserScore OwnerRank();

}  // namespace pvp_rank
