#pragma once
// The PvP difficulty gates that enemies consult, from the player's PvP match count.

class PVPDifficultyHandler {
public:
    int matchCount = 0;
    bool IsEnemyExploseEnable(int wave) const { return matchCount > 1 && (wave > 6 || matchCount > 5); }
    bool IsEnemyGalagaEnable(int wave) const { return matchCount > 2 && (wave > 6 || matchCount > 8); }
    bool IsEnemyMoveToPlayerEnable(int wave) const {
        if (matchCount < 1) return false;
        return wave > 6 || matchCount > 2;
    }
};
