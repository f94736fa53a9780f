#pragma once
// The tournament's wave records as the wave sequencer reads them. The tournament layer builds
// them; until it does, GenerateLevel leaves the list as it is (empty by default).
#include <string>
#include <vector>

struct TourLevelInfo {
    std::string levelName;  // resource path of the wave template
    float bossHP = 0.0f;    // not 0 for a boss wave
    float enemyHP = 0.0f;
};

class TournamentLevelGenerator {
public:
    static TournamentLevelGenerator& Instance();
    void Init(int cpRange) { range = cpRange; }
    // Builds the records once; later calls do nothing.
    void GenerateLevel() { generated = true; }
    std::vector<TourLevelInfo> Levels;
    int range = 0;
    bool generated = false;
};
