#pragma once
// The event scene "Event": the player's event level (1-20) and coins, the play button for the
// current level, coin packs bought from the store, free coins for a video every five minutes,
// the event's top list, the coin shop, and after the end the rank reward. Four panels: Main,
// LeaderBoard, Exchange and Iap; Back (the back key too) returns to Main from the others and
// leaves for home from Main.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "framework/time/DateTime.h"


class ExchangeAward;
class Registrar;
class TopEvent;
namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class Manager : public Singleton<Manager> {
public:
    enum class GameStatus { Main = 0, LeaderBoard = 1, Exchange = 2, Iap = 3 };
    static constexpr int kLevels = 20;
    static constexpr int kLeaderRows = 50;
    static constexpr float kLeaderPitch = 100.0f;
    // Rank rewards, index rank - 1.
    static constexpr std::array<int, 20> goldReward{100000, 50000, 30000, 20000, 15000, 10000, 9000, 8000, 7000, 6000,
                                                    5000,   5000,  4000,  4000,  3000,  3000,  2000, 2000, 1000, 1000};
    static constexpr std::array<int, 20> crystalReward{100, 50, 30, 20, 15, 10, 9, 8, 7, 6,
                                                       5,   5,  4,  4,  3,  3,  2, 2, 1, 1};
    struct CoinPack {
        int coins;
        const char* sku;
    };
    static constexpr std::array<CoinPack, 5> skuPack{
        {{400, "ecoin199"}, {2000, "ecoin499"}, {5000, "ecoin999"}, {12000, "ecoin1999"}, {40000, "ecoin4999"}}};

    GameStatus gamestatus = GameStatus::Main;
    int Acoin = 0;
    int CurrentLevel = 1;
    std::string levelevent;
    std::vector<engine::Vector2> ListAward = std::vector<engine::Vector2>(15);
    std::vector<engine::Ref<engine::Text>> pricepack;
    std::vector<engine::Ref<TopEvent>> topeventMain, topeventleader;
    engine::Ref<TopEvent> user;
    std::vector<engine::Ref<ExchangeAward>> exchange;
    int timeResetVideo = 300;
    DateTime timeRemainVideo;
    TimeSpan countDownVideo;
    bool isSetFreeGold = false;
    DateTime timeWaittingQuest;
    TimeSpan countWaitting;
    engine::Ref<engine::GameObject> Main, Exchange, Leadboard, Levelframe, GiveGift, Iap, fxEvent;
    engine::Ref<engine::Text> framecoin, GiftCoin, GifCrystal, Title, ProcessGame, RewardLevel, RewardWave, txtFreeGold,
        txtCountTime;
    engine::Ref<engine::Image> levelframe;
    engine::Ref<engine::Button> btnFreeCoin;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void Back();
    void StartEventGame();
    void OnpenIap();
    void inappp(int acoin);
    void ClickFreeGold();
    void ClamGiveEvent();
    void ButtonGiveGift();
    void ButtonLeaderBoard();
    void ButtonExchange();
    void ClickTryNowBomb();
    void ClickTryNowShield(int item);
    void UpdateEventCoin(int acoin);
    void reload(int coins);
    static DateTime ReadTimestamp(const std::string& key, const DateTime& defaultValue);
    static void WriteTimestamp(const std::string& key, const DateTime& time);

    // The stored event level and coins of the running event (defaults as the screen reads them).
    static int StoredLevel(int defaultValue);
    static int StoredCoins();
    static void StoreCoins(int coins);
    // What the player's rank pays: as the server recorded it when it has said, else the table.
    static std::pair<int, int> RankRewardAmounts(int rank);
    // Whether the rank reward's claim is out and its answer awaited.
    bool claimOut() const { return claimOut_; }

private:
    void MainView();
    void ShowRewardPanel();
    bool claimOut_ = false;
    void ShowPanel(GameStatus status);
    void ReadFreeCoinTime();
    engine::Routine GiveFreeCoins();
};

// The event scene, with its close button.
void RegisterEventScene(Registrar& registrar);
