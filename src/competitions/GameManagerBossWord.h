#pragma once
// The world-boss lobby "BossWorldZurez": the boss and its shared hit points, the players taking
// part, the player's turns (regained one per wait while below the cap, bought with gold, or one
// for a video per boss), the damage targets and their rewards, and the top list. A defeated or
// missing boss shows the defeated view; claims stay open. The close button and the back key lead
// home (the back key closes the reward list first).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "backend/messages/records/EventRecords.h"
#include "backend/WorldBossRequests.h"
#include "framework/time/DateTime.h"

class Registrar;
namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class GameManagerBossWord : public engine::Component {
public:
    static inline engine::Ref<GameManagerBossWord> instance;
    static void ResetStatics() { instance = nullptr; }

    // Total damage needed for target n (entry 0 starts the first bar) and what target n shows.
    static constexpr std::array<int, 11> targetReward{0, 4000, 10000, 20000, 30000, 50000, 80000, 120000, 170000, 250000, 400000};
    static constexpr std::array<int, 10> valueReward{1000, 2000, 3000, 5000, 1, 1, 2, 2, 1, 2};

    WorldBossConfig dataBossWorld;
    int freeTurnBoss = 3;
    DateTime intervalTime;
    TimeSpan timeRemaning;
    bool showLeaderBoard = true;
    std::vector<std::string> listAvatarReward;
    std::vector<engine::Ref<engine::Image>> listTargetAward;
    std::string openImage = "UI/BossWorld/TargetOpen", closeImage = "UI/BossWorld/TargetClosed";
    engine::Ref<engine::Text> txtNameBoss, txtHpBoss, txtUserActive, txtTotalScore, txtTotalScore1, txtValueAward,
        txtCurentTarget, txtNextTarget, Time, txtPricePlayNow, totalTurn;
    engine::Ref<engine::Image> frameHpBoss, reward, frameReward;
    engine::Ref<engine::Image> imgValueAward;  // the picture of what the next target pays, before its amount
    // What damage target n (1-10) pays, as the reward popup names it (a reward_kind; -1 outside).
    static int TargetRewardKind(int target);
    engine::Ref<engine::GameObject> boss1, boss2, txtDefeat, comingSoon, effectBoss, claim, play, countTime, playNow,
        btnFreeTurn, listReward, leaderBoard;

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayBossWorld();
    void PlayNow();
    void FreeTurnByVideo();
    void ClaimReward();
    void OpenListReward();
    void CloseListReward();
    void ShowLeadBoard();

    void CheckCountTime();
    void CheckReward();
    void CheckOneTime();
    void HandleBossDie();
    void HandleFrameHpBoss();
    void HandeleUserActive();
    // The price of a bought turn: 1000 gold per whole minute left on the turn clock, at least 1000.
    int TurnPrice() const;
    // The id of the turn purchase sent and not yet answered (string): asked again under the same
    // id, the server answers with what it recorded the first time, so the gold moves once.
    static constexpr const char* kTurnPurchaseId = "BossWorldTurnPurchase";
    // A purchase is out and its answer not in yet.
    bool buyingTurn() const { return buying_; }
    static DateTime ReadTimestamp(const std::string& key, const DateTime& defaultValue);
    static void WriteTimestamp(const std::string& key, const DateTime& time);

    static int StoredTurns(int defaultValue);

private:
    engine::Routine UserActiveEverySecond();
    engine::Routine GiveVideoTurn();
    // The server's answer to the purchase `purchase`: the gold moves by the price it recorded,
    // then the turn starts; without an answer nothing moves and the player may try again.
    static void SettlePurchase(engine::Ref<GameManagerBossWord> lobby, const std::string& purchase,
                               std::optional<BoughtTurn> answer);
    bool opened_ = false;
    bool buying_ = false;
};

void RegisterWorldBossLobby(Registrar& registrar);
