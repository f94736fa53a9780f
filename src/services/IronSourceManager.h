#pragma once
// The game's only path to paid ads: mediation interstitials between rounds and rewarded videos
// whose reward routine runs once the video has been watched to its reward. It keeps the
// player's ad counters, reports ad events, and holds game time while a full-screen ad is up.
// The SDK behind it is the mediation stand-in (no ad network: no video is ever available, so
// every reward path is the "not available" one and nothing is paid by a video).
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "framework/Singleton.h"
#include "services/mediation/MediationSdk.h"

class IronSourceManager : public Singleton<IronSourceManager> {
public:
    static constexpr float kInterCheckSeconds = 20.0f;

    // SDK application keys are settings; the placement is the SDK's default one.
    std::string MY_APP_KEY_ANDROID = "c03d7e2b";
    std::string placeIdAndroid = "DefaultRewardedVideo";
    std::string MY_APP_KEY_IOS = "e9b0c4d1";
    std::string placeIdiOS = "DefaultRewardedVideo";
    bool isRewarded = false;
    bool isRequestingInterAd = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { sdk.OnApplicationPause(paused); }

    bool IsInterAvailable() const { return sdk.IsInterstitialReady(); }
    bool IsRewardVideoAvailable() const { return sdk.IsRewardedVideoAvailable(); }
    // Asks the SDK to show an interstitial and runs `callback` at once: the caller's next step
    // runs under the ad; game time is held and released by the interstitial's events.
    void ShowInterAd(std::function<void()> callback);
    // The end of a round's interstitial: shown only when the running mediation has one ready
    // (the caller then goes on under it at once); false when there is none, and the caller goes
    // on by itself.
    static bool ShowInterIfReady(std::function<void()> next);
    // Keeps `routine` as the reward of the video (replacing an earlier one) and plays a video;
    // without one, says "msg_video_invalid" and the routine waits unrun. The routine is started
    // on this object, once, when the SDK reports the reward.
    void ShowVideoAds(std::function<engine::Routine()> routine);
    void ShowVideoAds(std::function<void()> reward);
    void AddAction(std::function<engine::Routine()> routine) { endVideoAction_ = std::move(routine); }
    bool HasPendingReward() const { return static_cast<bool>(endVideoAction_); }

    // The SDK's events.
    void InterstitialAdReadyEvent() { isRequestingInterAd = false; }
    void InterstitialAdLoadFailedEvent() { isRequestingInterAd = false; }
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent();
    void InterstitialAdClickedEvent() {}
    void InterstitialAdOpenedEvent() {}
    void InterstitialAdClosedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAvailabilityChangedEvent() {}
    void RewardedVideoAdStartedEvent() {}
    void RewardedVideoAdShowFailedEvent() {}

    // A request when none is ready or in flight; the periodic check then restarts 20 s later.
    void LoadInterAdCheck();
    mediation::MediationSdk sdk;

    static int created() { return created_; }
    static void ResetStatics() { created_ = {}; }

private:
    void Init();
    void LoadInterAd();
    void LoadVideoAds();
    void TrackAppflyerIntertial(const std::string& advertiserId);
    void TrackAppflyerRewardVideo(const std::string& advertiserId);
    std::function<engine::Routine()> endVideoAction_;
    bool initialised_ = false;
    static inline int created_ = 0;
};
