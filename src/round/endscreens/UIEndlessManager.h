#pragma once
// The endless stage-progress panel on the level select's endless tab: how far the player is
// towards the next milestone and what it pays. Once every milestone is passed it rewinds the
// progress to the last one.
#include <array>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIEndlessManager : public engine::Component {
public:
    static constexpr float kRecheckDelay = 0.1f;
    static constexpr float kRecheckRate = 0.2f;
    static constexpr float kRecheckFor = 3.0f;

    engine::Ref<engine::Image> progress;
    engine::Ref<engine::Text> startPoint, targetPoint, endlessPoint, stateButtonText;
    std::array<engine::Ref<engine::GameObject>, 4> groupReward;
    std::array<engine::Ref<engine::Text>, 4> rewardQualityTexts;
    engine::Ref<engine::GameObject> endlessComplete;

    void OnEnable() override;
    void CheckProgress();
    void StopCheck();

    // The panel on the endless tab of the level select (`tab`), above its play button, whose
    // caption names the stage the next run plays for.
    static UIEndlessManager* Build(engine::GameObject& tab, engine::GameObject& playButton);
};
