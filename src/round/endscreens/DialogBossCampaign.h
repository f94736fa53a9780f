#pragma once
// The boss-mode result screen, on the boss round's win panel and on its lose panel (isWin tells
// them apart). It prices and pays its own reward: a first clear of the difficulty played earns the
// boss's full gold and a star, a replay a tenth; a loss pays nothing. A second later the back key
// may leave the round.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Text.h"

class TimeController;

class DialogBossCampaign : public engine::Component {
public:
    engine::Ref<engine::Text> time, gold;
    engine::Ref<engine::GameObject> timeObj, goldObj, ui;
    engine::Ref<TimeController> timeC;  // the round clock
    bool isWin = false;

    // What a win pays for boss level `level` at `difficulty` (1..3) with `stars` already earned
    // there: the full reward when the stars are below the difficulty, else a tenth; doubled with
    // the permanent double-gold purchase.
    static int WinReward(int level, int difficulty, int stars, bool x2Gold);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine ShowGold(int goldUp);
    engine::Routine ShowUi();
};
