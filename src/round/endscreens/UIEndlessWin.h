#pragma once
// The endless stage-win screen: shows the stage's gold, grants the reward of the milestone just
// passed, opens the gold-doubling offer, and its claim button leads back to the mode select.
#include <array>

#include "enemies/endless/EndlessLevelGenerator.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UIEndlessWin : public engine::Component {
public:
    engine::Ref<engine::Button> claimBtn;
    // One picture and one amount text per reward kind (Gold, Crystal, Normal, Epic).
    std::array<engine::Ref<engine::GameObject>, 4> groupReward;
    std::array<engine::Ref<engine::Text>, 4> rewardQualityTexts;
    engine::Ref<engine::Text> goldWave, goldBoss, txtTotalGold;
    EndlessRewardInfo rewardInfo;

    void OnEnable() override;
    void OnDisable() override;
    void OnNextClick();
    void ShowGoldTotal();
    void AutoDoubleGold();

private:
    void Grant() const;
    bool bound_ = false;
};
