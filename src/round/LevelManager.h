#pragma once
// The wave sequencer of a round. When created it preloads the round's wave templates
// (LevelManagerPreload.cpp): short rounds whole, the long modes in batches of 20. Each frame it
// starts the current wave, notices when its instance is gone, waits, shows the next one and,
// after the last, moves the round to WaitWin (or, in PvP, announces the target reached).
//
// Every wave asked for owns its slot in levelWaveObjs / spawnEnemys from the moment it is
// requested, so a template that arrives late from a bundle still pairs with its own index; the
// loop waits on a slot still loading and ends the round when a slot could not be loaded.
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "framework/ProfileTypes.h"

namespace engine {
struct Template;
}
class BaseSpawner;
struct TourLevelInfo;

class LevelManager : public SingletonGame<LevelManager> {
public:
    enum class SlotState { Pending, Ready, Failed };

    int TOURNAMENT_PRELOAD_DURATION = 20;
    int PVP_PRELOAD_DURATION = 20;
    int ENDLESS_PRELOAD_DURATION = 20;
    static constexpr float kLoadDoneDelay = 2.0f;
    static constexpr float kTitleToSpawn = 2.0f;
    static constexpr float kClearToShow = 1.0f;
    static constexpr int kMaxEnemyOfWave = 17;

    // ---- level object values ----
    int waveLength = 0;
    int level = 0;
    std::vector<std::string> levelEvent;

    bool endless = false;
    int timeInWave = 0;
    static inline int idBossEndless = 0;
    static void ResetStatics() { idBossEndless = {}; }
    float second = 0.0f;
    bool nextWaveSpawed = false;
    int waveNum = 0;
    int coutWave = 0;
    // The older name of coutWave, kept for the callers that set the counter directly.
    int& wave = coutWave;
    int waveIndex = 0;
    int lastLoadedIndex = 0;
    bool enableStartingFirstWave = false;
    bool endlessModePreloaded = false;
    float startGamePlayeing = 0.0f;
    bool isEndlessLevelCreated = false;
    bool preloadCompleted = false;
    engine::Ref<engine::GameObject> assignedWaveObj;
    GamePlayMode mPlayMode = GamePlayMode::Campaign;
    std::vector<engine::Ref<BaseSpawner>> spawnEnemys;
    std::vector<engine::Ref<engine::GameObject>> levelWaveObjs;
    std::vector<SlotState> slotStates;
    // The paths asked for, by slot (for logs and tests).
    std::vector<std::string> slotPaths;

    LevelManager() = default;
    LevelManager(const LevelManager&) = delete;
    LevelManager& operator=(const LevelManager&) = delete;

    void Awake() override;
    void Update() override;

    int GetWave() const { return coutWave; }
    int GetNumOfWave() const { return waveNum; }
    // The tournament generator's record of the wave now played (or being started) in a
    // tournament round; nullptr in other modes and past the generated list.
    const ::TourLevelInfo* GetTourLevelInfo() const;
    void StartEndless();
    void StartLastEndless();
    void ChangePVPBossHP(float newHP, float newSpeed);
    void ShowAllCampainWave();
    void OnLoadDone();

    // ---- preloading (LevelManagerPreload.cpp) ----
    engine::Routine PreloadLevel(GamePlayMode gameMode, float delayShowLoading, std::function<void()> callback);
    void PreloadEndlessLevel(GamePlayMode gameMode, bool fromLastSave, std::function<void()> callback);
    void CalculateNextLoadParameter(int targetPreload, int maxLevelCount, int& startIndex, int& endIndex);
    void PreloadTournament(int targetPreload);
    void PreloadPVPLevel(int targetPreload);
    void PreloadCampainLevel();
    void PreloadSpecialCampainLevel();
    void PreloadSpecialDrone();
    void PreloadEventLevel();
    void PreloadTutorialLevel();
    void PreloadBossCampain();
    // Boss mode: the boss template the round controller placed becomes the round's one wave
    // (slot 0), whether it arrives before or after the preload reserved that slot.
    void AdoptBossWave(engine::GameObject* bossWave);
    void HandleLoadLevel(const std::string& levelPaths, bool isBossLevel);
    void _HandleLoadLevel(int slot, bool isBossLevel, const engine::Template& tpl);
    // Wave template paths by mode (w counted from 1).
    static std::string CampaignWavePath(int level, int w);
    static std::string BossWavePath(int level, int difficulty);
    static std::string EventBossPath(int n);
    // The campaign level number in a template path ("Level12-3", "DataBossCampaign/LevelBoss40-2"
    // give 12 and 40), or -1 when it has none.
    static int LevelNumberInPath(const std::string& path);

    int loadDoneCount = 0;

private:
    void CheckChangeBackgroundMusic();
    void ShowTutorialWave();
    void ShowEventWave();
    void ShowEndlessModeWave(bool checkWin);
    void ShowTournamentWave();
    void ShowPvPWave();
    void ShowEndlessWave();
    void Assign();
    void StartSpawnNextWave();
    void SpawnNextWave();
    void FailRound(const std::string& reason);
    engine::Routine IDelayShowWave(float delay);
    engine::Routine IDelaySpawnNextWave(float delay);
    engine::Routine IDelayLoadDone(float delay, std::function<void()> callback);
    SlotState StateOf(int index) const;
    void FirePvP(int code, bool withData);

    int assignedIndex_ = -1;
    bool failed_ = false;
};
