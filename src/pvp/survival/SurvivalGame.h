#pragma once
// The survival match ("SurvivalGame"): every player of the server room flies the room's level on
// their own device and reports its wave every five seconds. The room's answer tells how many are
// still alive, who leads and which wave everyone must have passed by when; missing that deadline
// or dying loses, being the last one alive wins. The first of the two results stays.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pvp/survival/SurvivalItems.h"
#include "pvp/survival/SurviveBase.h"
#include "round/GameManager.h"

class CountDownClock;
class SurvivalGameManager;
namespace engine {
class Image;
class Text;
}  // namespace engine

class UISurvivalGame : public engine::Component {
public:
    engine::Ref<engine::Text> targetWave, countdownTimer, alivePlayer, wave, leader, message;
    engine::Ref<engine::Image> progress;
    engine::Ref<CountDownClock> clock;
    int currentRestrictWave = -1;

    void UpdateWaveInfo(int waveNumber);
    void UpdateLeaderInfo(const std::string& leaderName, int leaderWave);
    // The room's numbers; a new wave deadline (above 0, with a time) starts its count-down.
    void UpdateBattleInfo(const Clan::PvPSurvivalRoom& battleInfo, std::function<void()> OnTimeOut);
    void TriggerCountdown(int64_t timeInMilliseconds, std::function<void()> OnTimeOut);
    void StopCountdownTime();
    // "MM:SS" of the remaining "HH:MM:SS": green, yellow from 00:29, red from 00:09.
    void UpdateCountdownTime(const std::string& remainTimes);
    void UpdateProgess(int myWave, int target);
    void ShowMessage(const std::string& msg);
};

class SurvivalManager : public SurviveBase {
public:
    engine::Ref<UISurvivalGame> uiSurvivalGame;
    engine::Ref<SurvivalGameManager> survivalGameManager;
    std::optional<Clan::PvPSurvivalRoom> room;  // the last room the server sent

    std::string InitRoomId() override { return StoredRoomId(); }
    void Start() override;
    void PingInfo() override;
    void OnPingSuccess(const Clan::PushDataPvPSurvivalResponse& res) override;

    void OnNextWaveTimeout();
    bool IsPassRestrictWave() const;
    int GetMyWave() const;
    bool IsLeader(const Clan::PvPSurvivalUser& user) const;
    void UpdateProgess();
    void SendDeathEvent();
    void StopCount();
};

struct SurvivalBonusCollection {
    int gold = 0, crystals = 0;
    void CollectGold(int amount) { gold += amount; }
    void CollectCrystals(int amount) { crystals += amount; }
    int CollectedGold() const { return gold; }
    int CollectedCrystal() const { return crystals; }
};

// The victory bonus, drawn when made: 10000 gold (20000 on one draw in 10001), 3 to 5 crystals, 1
// to 3 drone-ship tickets and one piece.
struct SurvivalBonusManager {
    int gold, crystals, ticket, piece = 1;
    SurvivalBonusManager();
};

class UISurvialEndgame : public engine::Component {
public:
    engine::Ref<engine::Text> wave, gold, crystal, ticket, piece;
    void UpdateData(int waveCount, int goldAmount, int crystalAmount, int tickets, int pieces);
};

class SurvivalGameManager : public GameManager {
public:
    engine::Ref<SurvivalManager> survivalManager;
    SurvivalBonusCollection bonusCollection;
    engine::Ref<UISurvialEndgame> uiWin, uiLose;
    SurvivalItemManager mSurvivalItemManager;
    int lastItemWave = -1;

    void Awake() override;
    // Drops the wave's pick-ups in the three slots.
    void OnNextWaveEvent(int waveIndex);
    engine::GameObject* InstanceSurvivalItem(const std::string& prefapName, const engine::Vector3& position);
    SurvivalItemManager& GetSurvivalItemManager() { return mSurvivalItemManager; }
    void OnCheckCollectGold(const SurvivalItemInfo& item);
    void OnCheckCollectCrystal(const SurvivalItemInfo& item);
    engine::Routine ShowVictorySurvival() override;
    engine::Routine ShowDefeatSurvival() override;
    void UpdateProgress() override;
};

void BuildSurvivalGameScene();
