/*
 * Replaces the tournament generator's wave list with the caller's and marks it as created, so a
 * round plays exactly those waves. The generator is shared, so the list stays until
 * `ClearTourWaves` resets it.
 */
#include "TourRecords.h"

#include "enemies/endless/TournamentLevelGenerator.h"

namespace levels_extra {

void SetTourWaves(const std::vector<TourWave>& waves) {
    TournamentLevelGenerator& gen = TournamentLevelGenerator::Instance();
    gen.Levels.clear();
    gen.isLevelCreated = true;  // the round plays these, not a generated run
    for (const TourWave& w : waves) {
        TourLevelInfo info;
        info.levelName = w.levelName;
        info.enemyHP = w.enemyHP;
        info.bossHP = w.bossHP;
        gen.Levels.push_back(info);
    }
}

std::string TourLevelName(const TourLevelInfo* info) { return info ? info->levelName : std::string(); }

void ClearTourWaves() { TournamentLevelGenerator::ResetStatics(); }

}  // namespace levels_extra
