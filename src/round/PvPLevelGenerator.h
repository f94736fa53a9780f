#pragma once
// The 48 waves every player of a match races through: drawn once per match by the room's master
// from a combat-power range, sent to the others as JSON in the level event, and handed to the
// round's wave sequencer one by one. Every sixth wave is a boss wave; which bosses appear depends
// on how many PvP matches the local player has finished.
#include <array>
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
    static constexpr int kMaxWaves = 47;  // the last wave's index
    static constexpr int TARGET_MAX_WAVE = 48;
    static constexpr int TARGET_BOSS_WAVE_DELTA = 6;
    static constexpr int CAMPAIN_BOSS_WAVE_DELTA = 4;
    static constexpr int CURRENT_MAX_MULTI_BOSS = 40;

    static PvPLevelGenerator& Instance();
    // Puts the shared generator back to a fresh one.
    static void ResetStatics() { Instance() = PvPLevelGenerator{}; }
    std::vector<PvPLevelData> Levels;
    // The record at waveIndex (an empty record outside the list); counts the waves handed out.
    PvPLevelData GetNextWave(int waveIndex);
    bool IsLevelEnded() const { return handedOut > kMaxWaves; }
    int WaveIndex() const { return handedOut; }
    int handedOut = 0;
    void Reset() {
        Levels.clear();
        handedOut = 0;
    }

    // Draws a new sequence from the engine's shared random stream.
    void CreateLevelData(int cpRange);
    std::string ToJsonString() const;
    // Replaces the sequence by the one in the text (an empty text keeps it) and restarts the
    // count. A text that is not 48 well-formed waves is refused: false, the sequence kept.
    bool ParseLevelData(const std::string& jsonLevelData);
    // Eases the first boss for the newest players of the lowest range, on the local copy.
    void ModifyData(int cpRange);

    static bool IsBossWave(int waveNumber) { return waveNumber % TARGET_BOSS_WAVE_DELTA == 0; }
    static void ValideCPRange(int& cpRange);
    static int GetMatchCount();
    static void IncreaseMatchCount();
    static int GetMatchCountConfigRangeIndex(int matchCount);

private:
    PvPLevelData RandomNormalWave(int c, int w) const;
    int GetRandomBossLevelByCP(int c, int w) const;
};

// The minimum boss health of a tournament league at a wave.
struct PVPHPCustomize {
    static float GetMinHP(int leagueType, int waveIndex);
};
