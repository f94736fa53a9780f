/*
 * Looks up wave records by index in one shared list; a request outside it still counts toward
 * IsLevelEnded, which turns true at the 48th call after a Reset.
 */
#include "pvp/PvPLevelGenerator.h"

PvPLevelGenerator& PvPLevelGenerator::Instance() {
    static PvPLevelGenerator generator;
    return generator;
}

std::string PvPLevelData::ToLevelNamePath() const {
    const std::string tail = std::to_string(L) + "-" + std::to_string(W);
    return B ? "DataBossCampaign/LevelBoss" + tail : "Level" + tail;
}

PvPLevelData PvPLevelGenerator::GetNextWave(int waveIndex) {
    ++handedOut;
    if (waveIndex < 0 || waveIndex >= static_cast<int>(Levels.size())) return {};
    return Levels[static_cast<size_t>(waveIndex)];
}
