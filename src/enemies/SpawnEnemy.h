#pragma once
// The spawner of an enemy wave. It reads the wave's enemy file "DataEnemy/<nameData>" and path
// file "DataEnemy/Paths/<nameData>" when it first runs and switches its object off; StartSpawn
// then releases one enemy per record after the record's delay, under its own transform, and the
// spawner destroys its object once every enemy of the wave is gone while the round plays.
//
// The wave keeps its own tally of live enemies: only the enemies it released (and those that
// join it) lower it, so an enemy of another wave or a stray bomb enemy never ends it early.
// The shared `count` is still kept for the readers that look at it.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/EnemyRecords.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class Enemy;
struct TourLevelInfo;

class SpawnEnemy : public BaseSpawner {
public:
    // Enemies of the current wave still to be removed (shared by every wave, as enemies and
    // mini-bosses expect); the wave's own end is decided by liveCount().
    static inline int count = 0;
    static void ResetStatics() { count = {}; }

    // ---- template ----
    bool isWaveSwapp = false;
    float delayStartSwapp = 0.0f;
    std::string nameData;
    bool checkMove = false;
    bool nowEndMove = false;
    float randomTimeShot = 0.0f;
    float timedelayMoveEndless = 5.0f;
    float speedBullBonus = 0.0f;
    int level = 0;
    int wave = 0;

    // ---- state ----
    bool startCheckEnd = false;
    int levelEndless = 0;
    int hpBonus = 0;
    int forceHP = 0;
    engine::Ref<engine::Transform> mTransform;
    std::optional<nlohmann::json> eData, ePathData;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void StartSpawn() override;

    static std::optional<nlohmann::json> loadData(const std::string& fileName);
    void ChangePVPConfigHPAndSpeed(int lvl, int leagueIndex);
    void ChangeEndlessConfigHPAndSpeed(int lvl, int leagueIndex);
    void ForceChangeHP(int enemyHP) { forceHP = enemyHP; }
    void ReplaceHP(int /*hp*/) {}
    // The tournament rule alone (public so the round and tests can drive it).
    void ApplyTournamentHP(const TourLevelInfo* info);

    // Live enemies of this wave: records not yet released plus released enemies still alive.
    int liveCount() const { return live_; }
    // The records StartSpawn releases: those before the first faulty record of either file.
    size_t playableRecords() const { return enemies_.size() < paths_.size() ? enemies_.size() : paths_.size(); }
    // An enemy that is not one of the records joins the wave (a mini-boss and its brood).
    void Join(Enemy* enemy);
    // Called once by an enemy of this wave when it leaves play.
    void Leave(Enemy* enemy);
    // The enemy wave started last that is still running, or nullptr.
    static SpawnEnemy* Current();
    // Before the wave starts: reads its records and readies a pooled enemy for each one and room
    // for them under the wave, so the frames that release them build and grow nothing.
    void PrewarmPool();

private:
    void CheckCustomizeHP();
    void EnsureLoaded();
    void EndWave();
    // Releases record `index` after its delay (none when hurried); the records are read in
    // place (copying a route's points for every enemy would allocate on every wave start).
    engine::Routine SPawn(size_t index, bool hurried);
    engine::Routine StartSwapp();

    static inline engine::Ref<SpawnEnemy> current_;
    std::vector<EnemyObject> enemies_;
    std::vector<EnemyFlyObject> paths_;
    bool loaded_ = false;
    bool ended_ = false;
    int live_ = 0;
};
