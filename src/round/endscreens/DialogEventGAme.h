#pragma once
// The limited-time event round's result screen, on its win panel and its lose panel (isWin tells
// them apart). The round's event coins count towards the event; a win adds the level's award
// until the event's last level is won, and once more after that. The score then goes to the
// event's board.
#include <array>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class TimeController;

class DialogEventGAme : public engine::Component {
public:
    static constexpr std::array<int, 20> eventCoinAward{100, 150, 200, 250, 300, 400, 500, 600, 750, 900,
                                                        1050, 1200, 1400, 1600, 1800, 2000, 2250, 2500, 2750, 3000};
    // The award of event level `level` (1..20), 0 outside.
    static int Award(int level);

    engine::Ref<engine::Text> time, eventCoin, bonus, total;
    engine::Ref<engine::GameObject> ui;
    engine::Ref<TimeController> timeC;
    bool isWin = false;

    // Sends the event score (coins at event level) and asks for the top list; empty: not sent.
    static inline std::function<void(int coins, int level)> sendScore;
    static void ResetStatics() { sendScore = nullptr; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ShowTime();
    void ShowGold();
    void ShowGoldBossKill();
    // The coins the round adds to the event.
    int ShowGoldTotal();

private:
    engine::Routine ShowUI();
    void DeactiveAll();
};
