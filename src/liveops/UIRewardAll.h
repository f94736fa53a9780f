#pragma once
// The shared reward popup (completed with the live-ops subsystem).
#include <functional>
#include <string>
#include <vector>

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

    // The reward list shown last (TypeRewardAll kinds and amounts).
    void ShowItem(std::vector<int> itemType, std::vector<int> valueItem) {
        shownKinds = std::move(itemType);
        shownValues = std::move(valueItem);
    }
    // Offers the watch-a-video-for-double button; `doneActive` runs after the video.
    void ShowVideoX2(std::function<void()> doneActive, std::string where, bool /*isAnalyticShow*/) {
        videoX2Done = std::move(doneActive);
        videoX2Where = std::move(where);
    }
    // The rewarded video finished: runs the offer's action once.
    void VideoWatched() {
        auto done = std::move(videoX2Done);
        videoX2Done = nullptr;
        if (done) done();
    }
    // Shows the day's rewards of the active subscriptions, once per day each; the subscriptions
    // arrive with the shop, so there is nothing to show yet.
    void ShowRewardSubscription() { ++subscriptionRewardChecks; }
    int subscriptionRewardChecks = 0;
    std::vector<int> shownKinds, shownValues;
    std::function<void()> videoX2Done;
    std::string videoX2Where;
};
