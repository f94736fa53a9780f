#include "services/mediation/MediationSdk.h"

#include "engine/Log.h"

namespace mediation {

const char* Name(AdEvent event) {
    switch (event) {
        case AdEvent::InterstitialAdReady: return "InterstitialAdReadyEvent";
        case AdEvent::InterstitialAdLoadFailed: return "InterstitialAdLoadFailedEvent";
        case AdEvent::InterstitialAdShowSucceeded: return "InterstitialAdShowSucceededEvent";
        case AdEvent::InterstitialAdShowFailed: return "InterstitialAdShowFailedEvent";
        case AdEvent::InterstitialAdClicked: return "InterstitialAdClickedEvent";
        case AdEvent::InterstitialAdOpened: return "InterstitialAdOpenedEvent";
        case AdEvent::InterstitialAdClosed: return "InterstitialAdClosedEvent";
        case AdEvent::RewardedVideoAdOpened: return "RewardedVideoAdOpenedEvent";
        case AdEvent::RewardedVideoAdClosed: return "RewardedVideoAdClosedEvent";
        case AdEvent::RewardedVideoAvailabilityChanged: return "RewardedVideoAvailabilityChangedEvent";
        case AdEvent::RewardedVideoAdStarted: return "RewardedVideoAdStartedEvent";
        case AdEvent::RewardedVideoAdEnded: return "RewardedVideoAdEndedEvent";
        case AdEvent::RewardedVideoAdRewarded: return "RewardedVideoAdRewardedEvent";
        case AdEvent::RewardedVideoAdShowFailed: return "RewardedVideoAdShowFailedEvent";
    }
    return "";
}

void MediationSdk::Init(const std::string& appKey, const std::string& adUnit) {
    appKey_ = appKey;
    units_.push_back(adUnit.empty() ? "all" : adUnit);
}

void MediationSdk::LoadInterstitial() {
    ++interstitialLoads_;
    Send(AdEvent::InterstitialAdLoadFailed);
}

void MediationSdk::ShowInterstitial() {
    ++interstitialShows_;
    if (!interstitialReady_) {
        Send(AdEvent::InterstitialAdShowFailed);
        return;
    }
    interstitialReady_ = false;
    Send(AdEvent::InterstitialAdOpened);
    Send(AdEvent::InterstitialAdShowSucceeded);
}

void MediationSdk::ShowRewardedVideo(const std::string& placement) {
    ++rewardedShows_;
    lastPlacement_ = placement;
    if (!rewardedAvailable_) {
        Send(AdEvent::RewardedVideoAdShowFailed);
        return;
    }
    for (AdEvent e : {AdEvent::RewardedVideoAdOpened, AdEvent::RewardedVideoAdStarted, AdEvent::RewardedVideoAdEnded,
                      AdEvent::RewardedVideoAdRewarded, AdEvent::RewardedVideoAdClosed}) {
        Send(e);
    }
}

void MediationSdk::Subscribe(AdEvent event, std::function<void()> handler) {
    handlers_.emplace_back(event, std::move(handler));
}

void MediationSdk::Deliver() {
    // A handler may queue more (a close asks for the next load): those wait for the next frame.
    for (size_t n = queued_.size(); n > 0 && !queued_.empty(); --n) {
        const AdEvent event = queued_.front();
        queued_.pop_front();
        if (event == AdEvent::InterstitialAdReady) interstitialReady_ = true;
        if (event == AdEvent::RewardedVideoAvailabilityChanged) rewardedAvailable_ = pendingFill_;
        for (auto& [e, handler] : handlers_)
            if (e == event && handler) handler();
    }
}

}  // namespace mediation
