#pragma once
// The round controller: one per round scene. Its scene flags say which play mode the scene is
// for; at its first frame it warms the pools, resets the round counters and loads the level of
// that mode (GameManagerLoad.cpp); each frame it moves the round through its states, and it
// offers the rest of the round the live-enemy list, enemy queries, the global slow-down, the
// drone and evolve-stone drop gates, boss crystal drops (GameManagerDrops.cpp) and the game
// configuration. Outside rounds there is no instance and, before the menus set one, levelScene
// is 0 (the first-run tutorial is started without a level number).
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/StaticState.h"
#include "framework/ProfileTypes.h"

enum class EventFireState;
struct PvPGameConfig;

namespace engine {
struct Template;
}

class Enemy;
class GroupLife;
class MGBossController;
class MGCanvasHUD;
class MoveWave;
class TimeController;
class TrapManager;
class UIGameplay;

class GameManager : public engine::Component {
public:
    enum class State : int {
        GameOver = 0,
        Playing = 1,
        StartGame = 2,
        Pause = 3,
        WaitWin = 4,
        Win = 5,
        WinMulti = 6,
        LoseMulti = 7,
        DontLoadMulti = 8,
        Die = 9,
        Lose4PvP = 10,
        Win4Pvp = 11,
        WinSurvival = 12,
        LoseSurvival = 13,
    };

    // The pools warmed at the first frame, in order ("BonusQuest" is skipped in event scenes).
    static const std::array<const char*, 19> kWarmPools;
    static constexpr float kFlyOutAt = 2.8f;
    static constexpr float kWinAt = 4.2f;
    static constexpr int kWorldBossSeconds = 600;

    // ---- class-wide round values ----
    // One entry per static: X(type, name, fresh-start value) (framework/StaticState.h).
#define GAME_MANAGER_STATICS(X)                                     \
    X(std::vector<engine::Ref<Enemy>>, aliveEnemies, )              \
    X(engine::Ref<GameManager>, Instance, )                         \
    X(State, state, State::Playing)                                 \
    X(int, levelScene, 0)                                           \
    X(int, difficultLevelBoss, 1)                                   \
    X(int, difficultLevelCampaign, 0)                               \
    /* Set to 0 before a mission or a new endless run is loaded. */ \
    X(int, relifeInlevel, 0)                                        \
    X(int, countSave, 0)                                            \
    X(float, timeGameOver, 0.0f)                                    \
    X(int, goldMake, 0)                                             \
    X(int, goldBossMake, 0)
    GAME_MANAGER_STATICS(VOIDRUSH_STATIC_MEMBER)
    // Puts every static above back to its fresh-start value.
    static void ResetStatics();

    // The game configuration "DataGeneral/Game", read on first use; null when it is missing or
    // not JSON.
    static const nlohmann::json& configGame();
    // A data file parsed as JSON, or null when it is missing or unreadable.
    static nlohmann::json loadData(std::string_view path);
    // Drops the cached configuration (tests that swap the resource folder).
    static void ResetConfigGame();

    // ---- scene values (mode flags are set by the scene and never written by code) ----
    engine::Ref<MGCanvasHUD> hud;
    std::vector<engine::Ref<MoveWave>> activeMoveWaves;
    engine::Ref<UIGameplay> uiGameplayController;
    engine::Ref<TrapManager> trapManager;
    engine::Ref<GroupLife> groupLife;
    engine::Ref<TimeController> timeController;
    engine::Ref<engine::GameObject> fxSpecialMode, fxSpecialSkin;
    engine::Ref<engine::GameObject> boss1, boss2, clanBoss;
    engine::Ref<MGBossController> clanBossController;

    bool isCampaign = false, bossCampaign = false, endless = false, isWinEndless = false;
    bool multiPlayer = false, fourPvP = false, pvpTeam = false, bossWorld = false;
    bool isEvent = false, isBossWorld = false, isClanBoss = false, isTournament = false;
    bool multiClanTour = false;
    bool isDropMini = false;
    bool isSurvival = false;

    // ---- round state ----
    float sec = 0.0f;
    bool checkDelay = false;
    bool checkGameOver = false;
    bool firstWinLevelBoss = false;
    bool endEvent = false;
    bool showEndTournament = false;
    // The tournament run's result has gone to the tournament (once per run).
    bool tournamentResultSent = false;
    bool isWinSpecialMode = false;
    int dieByBossCampaign = 0;
    int percentDrop = 0;
    std::array<int, 20> eventCoinPerWave{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 5};
    int typeEvolveDrop = 0;
    int miniLeft = 0, miniRight = 0, replaceTurn = 0;
    std::array<int, 10> countCheckShip{};
    int waveCheck = 0;
    float timeCheck = 30.0f;
    int stateDropStone = 0;
    float timeCount = 0.0f;
    // Why the level could not be put into the scene; the round then ends (see AbortRound).
    std::string levelError;

    // The ship's flight phase: 0 ready, 1 flying in, 2 in play, 3 fly-out asked, 4 and 5 gone.
    int countMove = 0;
    int endlessLife = 0;
    int startShip = 0;
    engine::Ref<engine::GameObject> player;
    void LoseLife() { endlessLife -= 1; }
    // Shows the lives left on the life icons and stores them ("SaveLife") with the game overs
    // of this round ("CountSaveMe").
    void SaveLife();
    int countSaveMe = 0;

    // ---- lifecycle ----
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // ---- queries ----
    bool isPvP() const { return multiPlayer || fourPvP || pvpTeam || multiClanTour; }
    // Survival, PVP, BossCampaign, Event, Tournament, BossWorld, ClanBoss, Endless, else Campaign.
    GamePlayMode GetGameMode() const;
    // True only in a campaign round at difficulty 0 on the player's highest level.
    bool IsAffectDiffiult() const;
    // The nearest live enemy within searchRange (negative: any distance); ties keep the earlier.
    Enemy* GetClosestEnemyInRange(const engine::Vector3& fromPoint, float searchRange,
                                  const std::vector<Enemy*>* exclude = nullptr) const;
    // A random live enemy within searchRange (0 or less: any distance), or null.
    Enemy* GetRandomEnemyInRange(const engine::Vector3& fromPoint, float searchRange,
                                 const std::vector<Enemy*>* exclude = nullptr) const;
    int GetLevelBullPlayer() const;
    void CheckAvaiableMini();

    // ---- round services ----
    void SuperSlowAll(float duration);
    void ReCheckDropMini();
    void AllowDropMini() { isDropMini = false; }
    void SetDropEvolveByWave();
    void SetDropEvolveByTime();
    bool CheckDropEvolveStone();
    int GetPercentDropEvolveStone() const { return 100; }
    void DropCrystal();
    bool CheckDropCrystal() const;
    // The preference key of this round's boss crystal counter and its cap entry (-1: none).
    std::string CrystalDropKey() const;
    int CrystalCapEntry() const;
    // The cap entry of an endless boss of campaign level idBoss.
    static int EndlessCrystalCapEntry(int idBoss);

    // ---- results and entry points ----
    void ShowWinMulti();
    void ShowLoseMulti();
    void ShowWin4Multi();
    void ShowLose4Multi();
    void ShowWinSurvival();
    void ShowLoseSurvival();
    // The end of the round, each run once (checkDelay); the result screens are reached from
    // here by the result flow.
    void Win();
    // The ship is lost for good: offers a revive while the round's allowance lasts, else hands
    // the round to its lost (or endless) result.
    void GameOver();
    // The world boss's clock ran out: the ship flies off and the out-of-time dialog follows.
    void OutOfTime();
    void ShowOutOfTime();
    // The revive: brings the ship back and plays on; never once the round's lost or endless
    // result has opened.
    void Relife();
    void EndRelife() {}
    // Reached when the level cannot be put into the scene (a template missing everywhere):
    // logs, shows the message and leaves for the level select once it is closed.
    // Logs `reason` and tells the player, in their language, that the level cannot be played.
    void AbortRound(const std::string& reason);
    static constexpr const char* kLevelNotAvailableKey = "msg_level_not_available";
    // Keeps a snapshot of the endless run (waves, ship, lives, items) to be continued later;
    // nothing outside an endless round (so never in a tournament).
    void SaveEndless();
    // Restores the ship, lives and items of a kept endless run; nothing in a tournament or
    // without a snapshot.
    void UpdateSaveEndlessState();
    // The tournament's boundary: at the end of the play period the run ends, its result is sent
    // and a message takes the player back to the tournament (after the pause popup closes, when
    // it is open).
    void OnTournamentEvent(EventFireState tstate);
    void SendEndGameTournament();
    // The run time "MM:SS" of a round clock's seconds.
    static std::string TournamentTimeText(int seconds);
    // The winner's payout of a PvP match: the pot of the others' bets plus the own bet, less the
    // remote fee (for gold rounded down to whole hundreds).
    static int CalculateWinAmount(const PvPGameConfig& config, bool pvpTeam);
    // The last wave of an endless milestone stage is cleared: the ship flies out and, 1.2 s
    // later, the stage's endless gold is paid and the win dialog opens. Runs once per round.
    void ShowEndLessStageWin();
    static constexpr float kStageWinDelay = 1.2f;
    // Seconds a match result stays on the play field before its panel opens.
    static constexpr float kMatchResultDelay = 2.0f;
    virtual engine::Routine ShowVictorySurvival();
    virtual engine::Routine ShowDefeatSurvival();
    // A match's result, `delay` seconds after it was decided: the result panel opens, the
    // winnings are paid, the league points move (never below 0) and the result is counted for
    // the win rate. Each match settles once, however often its result arrives.
    engine::Routine ShowVictoryPVP2Player(float delay);
    engine::Routine ShowDefeatPVP2Player(float delay);
    engine::Routine ShowVictoryPVP4Player(float delay);
    engine::Routine ShowDefeatPvP4Player(float delay);
    // Credits `gold` won in a match a moment after its result shows.
    engine::Routine GoldUp(int gold);
    // The panel a match result opens: the round screen's result dialog unless the scene has its
    // own.
    virtual engine::GameObject* MatchResultPanel(bool win);
    // Whether that panel uses up a doubled-match credit itself when it shows (so the loss does
    // not take a second one).
    virtual bool ResultPanelUsesMatchX2(bool /*win*/) const { return false; }
    // The win rate just counted, for the match's copy of the player's record (published to the
    // others when `publish`).
    virtual void TellMatchWinPercent(int /*percent*/, bool /*publish*/) {}
    // How many match results were settled in this round (0 or 1).
    int matchResultsSettled = 0;
    virtual void RegisterGoChat() {}
    virtual void RegisterReplay() {}
    virtual void SendShortChat(int /*chatCode*/) {}
    virtual void UpdateProgress() {}

    // ---- level loading by play mode (GameManagerLoad.cpp) ----
    void LoadLevel();
    void LoadSpecialLevel();
    void LoadDroneSpecial();
    void LoadEventLevel();
    void LoadBossLevel();
    void LoadCampainLevel();
    void LoadBossWorld();
    void LoadClanBoss();
    void _LoadBossLevel(const engine::Template* level);
    void _LoadCampainLevel(const engine::Template* level);
    // The bundle and whether it counts as local for a boss or campaign level number.
    static std::string BundleIdForLevel(int level);
    // The level object put into the scene, once there is one.
    engine::Ref<engine::GameObject> levelObject;

    // Counts of the result paths run, for the result flow and tests.
    int winCount = 0, gameOverCount = 0, outOfTimeCount = 0;

private:
    void InitSpawn();
    // The level template shipped at `path`, else `name` from the level's download bundle; a
    // level found nowhere ends the round with its error.
    void LoadShippedOrBundled(const std::string& path, const std::string& name,
                              void (GameManager::*use)(const engine::Template*));
    void SetFirstPlayFlag(const std::string& key);
    void InstantiateLevel(const engine::Template* level, int analyticsMode);
    engine::Routine DelayRemoveSuperSlowAll(float duration);
    // The running restore of the formations after a slow-down; a new slow-down restarts it.
    engine::Coroutine superSlowRestore;
    // Settles the match once: false when it was already settled.
    bool BeginMatchSettlement();
    // Moves the encoded league points by `change`, never below 0; answers the new points.
    static int MoveLeaguePoints(int change);
    engine::Routine OutOfTimeFlight();
    engine::Routine LoadEndlessLevel(float delay);
    engine::Routine StageWinAfter(float delay);
    bool stageWinStarted_ = false;
    int tournamentToken_ = 0;
};
