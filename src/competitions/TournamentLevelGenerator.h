#pragma once
// The tournament's wave records as the wave sequencer reads them. The tournament layer builds
// them; until it does, GenerateLevel leaves the list as it is (empty by default).
#include <vector>

#include "competitions/CompetitionRecords.h"


class TournamentLevelGenerator {
public:
    static TournamentLevelGenerator& Instance();
    // Puts the shared generator back to a fresh one.
    static void ResetStatics() { Instance() = TournamentLevelGenerator{}; }
    void Init(int cpRange) { range = cpRange; }
    // Builds the records once; later calls do nothing.
    void GenerateLevel() { generated = true; }
    std::vector<TourLevelInfo> Levels;
    int range = 0;
    bool generated = false;
};
