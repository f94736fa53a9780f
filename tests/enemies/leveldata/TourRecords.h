#pragma once
// Fills the tournament generator's wave list without the callers seeing its record type.
#include <string>
#include <vector>

struct TourLevelInfo;

namespace levels_extra {

struct TourWave {
    std::string levelName;
    float enemyHP = 0.0f;
    float bossHP = 0.0f;
};

void SetTourWaves(const std::vector<TourWave>& waves);
void ClearTourWaves();
// The wave template a record names ("" for none).
std::string TourLevelName(const TourLevelInfo* info);

}  // namespace levels_extra
