#pragma once
// The spawner of a rock wave. It reads "DataRockWave/<nameData>" when it first runs and switches
// its object off; StartSpawn then drops one rock per record after the record's delay, on the
// line through posSpawn along the spawner's rotation. Delays count only time in which the player
// is alive: a rock whose delay ends while the player is down waits for play to resume and then
// for the rest of its delay plus two seconds of grace. The wave ends when no rock is left (checked
// from 3 s after the last rock, every 0.5 s) or 6 s of play after the last rock.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "enemies/leveldata/StoneObject.h"
#include "enemies/spawners/BaseSpawner.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Transform.h"

class Stone;

class SpawnRock : public BaseSpawner {
public:
    int count = 0;  // rocks not yet spawned
    float sec = 0.0f;
    bool startCheckEnd = false;
    std::string nameData;                  // template
    engine::Vector3 posSpawn{};            // template
    std::string stoneTemplate;             // template: the rock to drop (empty: the usual rock)
    int hpBonus = 0;
    bool checkTime = false;
    float checkt = 0.0f;
    engine::Ref<engine::Transform> mTransform;
    std::optional<nlohmann::json> rockData;
    engine::Ref<Stone> stone;

    void Awake() override;
    void Start() override;
    void Update() override;
    void StartSpawn() override;

    static std::optional<nlohmann::json> loadData(const std::string& fileName);
    void ChangeConfigHPAndSpeed(int lvl, int leagueIndex);
    void CheckDestroy();
    // The hit points the mode adds to every rock of wave `w` for combat-power band `r`.
    static int HpBonusFor(int w, int r);

    size_t playableRecords() const { return rocks_.size(); }
    // Seconds the player has been down since this wave started.
    float timeDown() const { return timeDown_; }

private:
    void CheckCustomizeHP();
    void EnsureLoaded();
    void EndWave();
    engine::Routine SPawn(StoneObject stoneObject);

    std::vector<StoneObject> rocks_;
    bool loaded_ = false;
    bool ended_ = false;
    float timeDown_ = 0.0f;
};
