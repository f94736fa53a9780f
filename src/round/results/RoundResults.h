#pragma once
// What a finished round yields and records: which result panel opens, the gold the round
// earned (GameManager::goldMake / goldBossMake) and credits through GoldInapp, the stars and
// progress keys, and the quest, achievement and analytics hooks. Lives on the round controller's
// object; the controller's Win() and the end-of-round offer chain call ShowWin / ShowLose /
// ShowEndLess.
//
// The amount credited is always the amount reported in goldMake (a lost round with the golden
// subscription is credited the raised amount it shows).
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "enemies/endless/EndlessLevelGenerator.h"

class GameManager;

class RoundResults : public engine::Component {
public:
    enum class Panel { None, Win, Lose, Endless, SpecialResult, SpecialDroneResult };

    // The result panels of the round screen; any may be absent.
    engine::Ref<engine::GameObject> fxWin, fxLose;
    engine::Ref<engine::GameObject> dialogWin, dialogLose, dialogEndless;
    engine::Ref<engine::GameObject> dialogSpecialResult, dialogSpecialDroneResult;
    engine::Ref<engine::GameObject> btnPause;

    Panel openPanel = Panel::None;
    // How many times the trial round's return to the hangar was started.
    int endTrialCount = 0;

    // The round controller's result entry: once per round (checkDelay).
    void Win();
    void ShowWin();
    void ShowLose();
    void ShowEndLess();
    void RewardGold(bool secondTime);
    void RewardGoldEndless();
    static int GetSumDown(int n) { return n >= 1 ? n * (n + 1) / 2 : 0; }

    // Where the results read the wave on screen and the endless run's passed bosses; empty:
    // the scene's LevelManager and EndlessLevelGenerator (none: wave 0, no bosses).
    std::function<int()> waveSource;
    std::function<std::vector<EndlessWave>()> passedBossesSource;

    // The round controller on this object, else the live one.
    GameManager* Round() const;
    int CurrentWave() const;
    std::vector<EndlessWave> PassedBosses() const;

private:
    void Open(Panel panel);
    void CampaignWin(GameManager& gm);
    void CampaignWinAnalytics();
    void Credit(int gold, bool endless);
    static void ClearStartItems();
    static void HidePlayUi();
    void StartEndTrial();
    engine::Routine EndTrial();
};
