#pragma once
// The PvP and survival round controllers as the ship sees them: only what the ship and the round
// read. The opponents' ships, the networked wave sync and the arena are not here yet.
#include "pvp/PvPPlayerData.h"
#include "round/GameManager.h"

class PvPGameManager : public GameManager {
public:
    PvPPlayerData playerData;
};

class SurvivalGameManager : public GameManager {
public:
    // Places the arena's item pickups of a wave. There is no arena yet, so only the last wave
    // asked for is kept.
    void OnNextWaveEvent(int waveIndex) { lastItemWave = waveIndex; }
    int lastItemWave = -1;
    // Unless the round is already won or lost in survival, it is lost.
    void ShowLoseSurvival() {
        if (state != State::WinSurvival && state != State::LoseSurvival) state = State::LoseSurvival;
    }
};

class SuperWingPVPHandler {
public:
    // With super wing 6 in two- or four-player PvP the opponents are told; otherwise nothing.
    static void SendPVPSuperWingEvent() { ++sent; }
    static inline int sent = 0;
    static void ResetStatics() { sent = {}; }
};
