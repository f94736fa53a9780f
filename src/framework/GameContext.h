#pragma once
// The context that lives for the whole run: tutorial state, the survival back-key lock, the
// tutorial bonus tables, the last PvP board entry, the cloud-save interval and the survival id.
// Other subsystems read and write these fields directly.
#include <memory>
#include <string>
#include <vector>

#include "framework/Hook.h"
#include "framework/Singleton.h"

// The survival room's configuration is a clan-endpoint message: only named here, so that an edit
// to the clan wire messages does not rebuild every reader of the run's context.
namespace Clan {
struct JoinPvPSurvivalResponse;
}

// The player's last PvP board entry, kept by value; the boards themselves are cached by
// their own readers.
struct PvPUserScoreCache {
    std::string userId;
    int point = 0;
};

class GameContext : public TSingleton<GameContext> {
public:
    bool isPause = false;
    float pauseTime = 0.0f;
    float lastSpawShipTime = 0.0f;
    float lastSpawBonusTime = 0.0f;
    float lastSpawSuperTime = 0.0f;
    bool isTutorial = false;
    bool isRestrickBackSurvival = false;
    std::vector<int> tutorialWave1BonusIndexConfig{4, 9, 14, 17, 20, 35};
    std::vector<int> tutorialWave2BonusIndexConfig{8, 10, 15, 20, 23, 30, 35, 39};
    int tutorialChangeShipIndex = 40;
    int nextBonusIndex = 0;
    bool firstWave = true;
    int maxLevelCampain = 160;  // the campaign's level count
    bool globalPVPBoard = false;
    PvPUserScoreCache lastPvPUserScore;
    float lastSendSyncData = 0.0f;
    bool usingVaskServerForSaveGame = true;
    bool enableDropShipTutorial = false;
    // Seconds between cloud saves; 0 until remote configuration answers.
    int syncGameProgessDuration = 0;
    std::string suvivalId;
    // The survival room's configuration as the join answered it (value-initialised until then).
    Clan::JoinPvPSurvivalResponse& survivalGameConfig();

    // Found as every TSingleton is (an instance the game placed before a stand-in), but read at
    // every hit of a round: while no placed context exists the stand-in answers without a walk
    // of the world (see framework/StandInCount.h).
    static GameContext* Instance();
    static GameContext* Existing();

    GameContext();
    ~GameContext() override;
    void Awake() override;
    void Start() override;

    // Makes sure the ad manager exists.
    void LoadAds();
    // The home screen keeps its own copy of this; nothing schedules it here.
    void CheckSaveBacthData();

    // The ad services and the cloud save stand above the shell and hand these down at start-up.
    // A run without the ad services (the shell alone) loads no ads; a save must always be wired.
    inline static Hook<void()> loadAds{"GameContext::loadAds"};
    inline static Hook<void()> saveBatchData{"GameContext::saveBatchData"};

private:
    std::unique_ptr<Clan::JoinPvPSurvivalResponse> survivalGameConfig_;
};
