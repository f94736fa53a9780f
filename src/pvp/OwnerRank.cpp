/*
 * Builds the player's ranking record by turning the stored points into a level, and the level into
 * a badge and stars, afresh on each call.
 */
#include "pvp/OwnerRank.h"

#include "engine/Prefs.h"
#include "hangar/TournamentHandler.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "framework/StoredKeys.h"
#include "competitions/PVPPointCalculator.h"

namespace pvp_rank {

League LeagueOf(int points) {
    League league;
    league.level = PVPPointCalculator::GetLevelPvP(points);
    // Truncating toward zero keeps level 0 on the first badge with no star.
    league.badgeIndex = (league.level - 1) / 3;
    // Level 7 gives badge 6 / 3 = 2 and 6 % 3 + 1 = 1 star; level 6 gives badge 1 with 3.
    league.stars = league.level == 0 ? 0 : (league.level - 1) % 3 + 1;
    return league;
}

VaskClientLib::Data::PvPUserScore OwnerRank() {
    VaskClientLib::Data::PvPUserScore user;
    user.pvpPoint = DecodeData::Get(GAMESTATE::PVP_POINT, 0);
    const League league = LeagueOf(user.pvpPoint);
    user.stars = league.stars;
    // The record numbers its badges from 1, the league from 0.
    user.badge = static_cast<PvPBadge>(league.badgeIndex + 1);
    user.userId = GAMESTATE::user_id;
    user.nickname = engine::Prefs::GetString(stored_keys::NAME_USER, "NoName");
    user.id = VeVUzUDuvevuRezid::GetOrRandomUserId();
    user.rank = 0;
    return user;
}

}  // namespace pvp_rank
