#pragma once
// The ad mediation SDK as the game sees it: initialisation, interstitial loads and shows, the
// rewarded video, and the events it sends back. No ad network is reachable from this build, so
// the SDK answers as one does without fill: every interstitial load fails, no rewarded video is
// available, and a show without an ad fails. A developer console or a test may give it rewarded
// fill, as a network's test mode does; a video shown then plays to its reward. Its events arrive on the next frame
// (Deliver), in the order the SDK sends them.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace mediation {

enum class AdEvent : uint8_t {
    InterstitialAdReady,
    InterstitialAdLoadFailed,
    InterstitialAdShowSucceeded,
    InterstitialAdShowFailed,
    InterstitialAdClicked,
    InterstitialAdOpened,
    InterstitialAdClosed,
    RewardedVideoAdOpened,
    RewardedVideoAdClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoAdStarted,
    RewardedVideoAdEnded,
    RewardedVideoAdRewarded,
    RewardedVideoAdShowFailed,
};
const char* Name(AdEvent event);

class MediationSdk {
public:
    // A device that limits ad tracking reports the all-zero advertiser id; no other is read here.
    static constexpr const char* kAdvertiserId = "00000000-0000-0000-0000-000000000000";

    void ValidateIntegration() { validated_ = true; }
    // Initialises the SDK for an application key; with an ad unit, only that unit.
    void Init(const std::string& appKey, const std::string& adUnit = {});
    void ShouldTrackNetworkState(bool track) { trackingNetwork_ = track; }
    void OnApplicationPause(bool paused) { paused_ = paused; }

    bool IsInterstitialReady() const { return interstitialReady_; }
    // Without fill the load fails on the next frame.
    void LoadInterstitial();
    // Without a ready interstitial the show fails on the next frame.
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    // Rewarded fill arriving (true) or gone (false); the availability changes, and is reported,
    // on the next frame.
    void SetRewardedVideoFill(bool fill) {
        pendingFill_ = fill;
        Send(AdEvent::RewardedVideoAvailabilityChanged);
    }
    // Without a video the show fails on the next frame and the reward is never sent; with one it
    // opens, plays, rewards and closes over the next frame.
    void ShowRewardedVideo(const std::string& placement);
    std::string GetAdvertiserId() const { return kAdvertiserId; }

    // Handlers by event, called in subscription order.
    void Subscribe(AdEvent event, std::function<void()> handler);
    // Sends what the SDK has queued since the last frame.
    void Deliver();
    // Queues an event as the SDK would send it (a developer console, or a test, plays a
    // network's sequence through this).
    void Send(AdEvent event) { queued_.push_back(event); }

    // Readable state.
    bool validated() const { return validated_; }
    bool paused() const { return paused_; }
    bool trackingNetwork() const { return trackingNetwork_; }
    const std::vector<std::string>& initialisedUnits() const { return units_; }
    int interstitialLoads() const { return interstitialLoads_; }
    int interstitialShows() const { return interstitialShows_; }
    int rewardedShows() const { return rewardedShows_; }
    const std::string& lastPlacement() const { return lastPlacement_; }
    const std::string& appKey() const { return appKey_; }

private:
    std::vector<std::pair<AdEvent, std::function<void()>>> handlers_;
    std::deque<AdEvent> queued_;
    std::vector<std::string> units_;
    std::string appKey_, lastPlacement_;
    bool validated_ = false, paused_ = false, trackingNetwork_ = false, interstitialReady_ = false;
    bool rewardedAvailable_ = false, pendingFill_ = false;
    int interstitialLoads_ = 0, interstitialShows_ = 0, rewardedShows_ = 0;
};

}  // namespace mediation
