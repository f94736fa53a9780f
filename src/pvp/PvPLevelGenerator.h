#pragma once
// The PvP wave records as the wave sequencer reads them. The match layer fills Levels when a
// match starts; until it does there are none.
#include <string>
#include <vector>

struct PvPLevelData {
    int L = 0;       // level
    int W = 0;       // wave, or boss grade
    bool B = false;  // boss wave
    float H = 0.0f;  // boss health override, 0 none
    int O = 0;       // boss number x 4 for the banner, 0 none
    float S = 0.0f;  // bullet speed factor, 0 none
    // "Level{L}-{W}", or "DataBossCampaign/LevelBoss{L}-{W}" for a boss wave.
    std::string ToLevelNamePath() const;
};

class PvPLevelGenerator {
public:
    static constexpr int kMaxWaves = 47;
    static PvPLevelGenerator& Instance();
    // Puts the shared generator back to a fresh one.
    static void ResetStatics() { Instance() = PvPLevelGenerator{}; }
    std::vector<PvPLevelData> Levels;
    // The record at waveIndex (an empty record outside the list); counts the waves handed out.
    PvPLevelData GetNextWave(int waveIndex);
    bool IsLevelEnded() const { return handedOut > kMaxWaves; }
    int handedOut = 0;
    void Reset() {
        Levels.clear();
        handedOut = 0;
    }
};
