#pragma once
// The ad layer's configuration side. No ad network is reachable in this build; the manager keeps
// its settings so that the pacing code reads what start-up gave it.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "services/AdRequestController.h"

enum class AdShowAction { InappPopup = 0, AdmobShow = 1, Nothing = 2 };

// The show-order pattern of the end-of-round opportunities: one letter per opportunity ("i" an
// in-app offer, "a" an ad, anything else nothing), repeating; the first opportunities of the
// first runs and those below a campaign level answer nothing.
class AdShowHandler {
public:
    explicit AdShowHandler(std::string config = "ianiannn", int maxDelay = 3, int minimumLevel = 5)
        : maxDelayCountToEnableShowAd(maxDelay), minLevel(minimumLevel), config_(std::move(config)) {}
    int maxDelayCountToEnableShowAd;
    int delayShowCount = 0;
    int minLevel;

    // A pattern already in use stays in use.
    void SetHandlerConfig(const std::string& handler) { config_ = handler; }
    const std::string& config() const { return config_; }
    void SetMaxDelayCountToEnableShowAd(int value) { maxDelayCountToEnableShowAd = value; }
    // The next opportunity's action; advances the pattern.
    AdShowAction GetNextAdShowAction();
    static std::vector<AdShowAction> ParseAdShowActionConfig(const std::string& config);

private:
    std::string config_;
    std::optional<std::vector<AdShowAction>> actions_;
    size_t index_ = 0;
};

inline std::vector<AdShowAction> AdShowHandler::ParseAdShowActionConfig(const std::string& config) {
    if (config.empty()) return {AdShowAction::AdmobShow};
    std::vector<AdShowAction> actions;
    for (char c : config)
        actions.push_back(c == 'i' ? AdShowAction::InappPopup : c == 'a' ? AdShowAction::AdmobShow : AdShowAction::Nothing);
    return actions;
}

inline AdShowAction AdShowHandler::GetNextAdShowAction() {
    if (engine::Prefs::GetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 1) == 1 && delayShowCount <= maxDelayCountToEnableShowAd) {
        ++delayShowCount;
        if (delayShowCount == maxDelayCountToEnableShowAd) engine::Prefs::SetInt(stored_keys::CHECK_AD_SHOW_FIRST_OPEN, 0);
        return AdShowAction::Nothing;
    }
    if (DecodeData::Get(stored_keys::LEVEL, 1) < minLevel) return AdShowAction::Nothing;
    if (!actions_) {
        actions_ = ParseAdShowActionConfig(config_);
        engine::Log::Info("config:" + config_);
    }
    if (actions_->empty()) return AdShowAction::AdmobShow;
    const AdShowAction action = (*actions_)[index_];
    index_ = (index_ + 1) % actions_->size();
    return action;
}

class AdmobManager : public TSingleton<AdmobManager> {
public:
    bool enableLoadIntertial = false;
    AdShowHandler handler{"nnni", 2, 5};

    // Preloads the cross-promotion configuration from the game's file host; once it is loaded, a
    // save-sync interval below 1 becomes 180 seconds and the skipped-ad count reaches the handler.
    void LoadConfig();
    int configLoads() const { return configLoads_; }
    // A house interstitial between screens: none once ads are removed, and only when the
    // configuration enables house ads and the campaign is past level 5. `callback` runs once the
    // ad has hidden, or at once when none showed.
    void ShowInterstitial(std::function<void()> callback);
    std::function<void()> interAdCloseCallback;

    // --- a second ad network (no ad unit is configured, so nothing drives it) ---
    engine::Ref<AdRequestController> videoAdRequestController, interAdRequestController;
    std::function<engine::Routine()> endVideoAction;
    bool isRewarded = false;
    std::string ANDROID_APP_ID, ANDROID_INTER_ID, ANDROID_VIDEO_ID, IOS_APP_ID, IOS_INTER_ID, IOS_VIDEO_ID;
    bool requestingRewardBasedVideo = false;
    bool requestingInterstitial = false;

    void Awake() override;
    void OnApplicationFocus(bool) override { RunRewardIfEarned(); }
    void OnApplicationPause(bool) override { RunRewardIfEarned(); }
    void ShowIntertitial() {}
    void ShowVideo(std::function<engine::Routine()>) {}
    void HandleOnAdLoaded();
    void HandleOnAdOpened();
    void HandleOnAdLeavingApplication();
    void HandleVideoLoaded();
    void HandleVideoOpened();
    void HandleVideoRewarded();
    void HandleVideoClosing() {}
    void HandleVideoLeftApplication() {}
    void HandleVideoLeavingApp() {}

private:
    void RunRewardIfEarned();
    int configLoads_ = 0;
};
