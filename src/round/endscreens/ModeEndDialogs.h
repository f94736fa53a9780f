#pragma once
// The game-over panels of the long runs. DialogEndless sits on the endless run's end panel (and
// on the tournament's, in the tournament scene's place of DialogEndTour): it shows the wave
// reached, the wave gold, the boss gold and the total the round controller paid, counts the
// endless daily quests, and opens the gold-doubling offer (owners of the permanent double gold
// see the total count up to its doubled value instead). DialogEndTour shows a tournament run's
// wave, time and the best wave of the running tournament.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class TimeController;

class DialogEndless : public engine::Component {
public:
    engine::Ref<engine::Text> txtGold, txtWave, txtBossGold, txtTotalGold;
    engine::Ref<engine::GameObject> ui;
    bool checkUi = false;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void ShowUI();
    void ShowGoldTotal();
    void AutoDoubleGold();
    void DeactiveAll();
};

class DialogEndTour : public engine::Component {
public:
    engine::Ref<engine::Text> txtTime, txtWave, txtHighWave;
    engine::Ref<engine::GameObject> ui, obHighWave;
    engine::Ref<TimeController> time;
    int wave = 0;
    int highWave = 0;

    void OnEnable() override;
    void OnDisable() override;

    void ShowHighScore();
    void ShowUI();
    void DeactiveAll();

private:
    engine::Routine UpdateHighScore();
};
