#pragma once
// The shared reward popup (completed with the live-ops subsystem).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class UIRewardAll : public engine::Component {
public:
    static inline engine::Ref<UIRewardAll> instance;
    engine::Ref<engine::GameObject> uiReward;
    engine::Ref<engine::GameObject> uiRewardResult;

    void Awake() override { instance = this; }
    void ClickSkipAnim() {}
    void ClickClaim() {}
    void ShowGold(int value, bool /*isOnlyAnim*/) { lastGold = value; }
    void Vibrate(int /*volume*/) {}
    int lastGold = 0;
};
