/*
 * Runs paid ads through one SDK object, whose events come back as calls on this class. Start leads
 * to Init, which subscribes the handlers, starts the SDK and begins the interstitial check; Update
 * then calls the SDK's Deliver each frame. Interstitials are requested ahead of time and shown by
 * ShowInterAd, while ShowVideoAds first stores a reward routine that only the rewarded event
 * starts. The handlers share the game's time scale: it goes to 0 as an ad comes up and back to 1
 * when the ad fails, pays or closes.
 */
#include "services/IronSourceManager.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/debug/MGDebug.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "services/ServiceHooks.h"

using mediation::AdEvent;

void IronSourceManager::Awake() {
    ++created_;
}

void IronSourceManager::Start() { Init(); }

void IronSourceManager::Update() { sdk.Deliver(); }

void IronSourceManager::Init() {
    // Guards the subscriptions below: a repeated Init could register each handler again and run it
    // twice for one event.
    if (initialised_) return;
    initialised_ = true;
    sdk.ValidateIntegration();
    const std::pair<AdEvent, void (IronSourceManager::*)()> handlers[] = {
        {AdEvent::InterstitialAdReady, &IronSourceManager::InterstitialAdReadyEvent},
        {AdEvent::InterstitialAdLoadFailed, &IronSourceManager::InterstitialAdLoadFailedEvent},
        {AdEvent::InterstitialAdShowSucceeded, &IronSourceManager::InterstitialAdShowSucceededEvent},
        {AdEvent::InterstitialAdShowFailed, &IronSourceManager::InterstitialAdShowFailedEvent},
        {AdEvent::InterstitialAdClicked, &IronSourceManager::InterstitialAdClickedEvent},
        {AdEvent::InterstitialAdOpened, &IronSourceManager::InterstitialAdOpenedEvent},
        {AdEvent::InterstitialAdClosed, &IronSourceManager::InterstitialAdClosedEvent},
        {AdEvent::RewardedVideoAdOpened, &IronSourceManager::RewardedVideoAdOpenedEvent},
        {AdEvent::RewardedVideoAdClosed, &IronSourceManager::RewardedVideoAdClosedEvent},
        {AdEvent::RewardedVideoAvailabilityChanged, &IronSourceManager::RewardedVideoAvailabilityChangedEvent},
        {AdEvent::RewardedVideoAdStarted, &IronSourceManager::RewardedVideoAdStartedEvent},
        {AdEvent::RewardedVideoAdEnded, &IronSourceManager::RewardedVideoAdEndedEvent},
        {AdEvent::RewardedVideoAdRewarded, &IronSourceManager::RewardedVideoAdRewardedEvent},
        {AdEvent::RewardedVideoAdShowFailed, &IronSourceManager::RewardedVideoAdShowFailedEvent},
    };
    // Subscribed before sdk.Init, so an event raised during initialisation already finds its
    // handler. The lambda copies the member pointer because the table is gone once Init returns.
    for (const auto& [event, handler] : handlers) sdk.Subscribe(event, [this, h = handler] { (this->*h)(); });
    engine::DontDestroyOnLoad(gameObject());
    sdk.Init(MY_APP_KEY_ANDROID);
    LoadInterAd();
    LoadVideoAds();
}

bool IronSourceManager::ShowInterIfReady(std::function<void()> next) {
    IronSourceManager* ads = IronSourceManager::Existing();
    // On false `next` is dropped without being called.
    if (!ads || !ads->IsInterAvailable()) return false;
    ads->ShowInterAd(std::move(next));
    return true;
}

void IronSourceManager::LoadInterAd() {
    InvokeRepeating("LoadInterAdCheck", 0.0f, kInterCheckSeconds, [this] { LoadInterAdCheck(); });
}

void IronSourceManager::LoadInterAdCheck() {
    if (sdk.IsInterstitialReady() || isRequestingInterAd) return;
    // Restarts the timer so the next check comes a full 20 s after this request. If an ad closes 5
    // s after the last check, the request goes out then and the next check falls at 25 s, not at
    // 20.
    CancelInvoke("LoadInterAdCheck");
    InvokeRepeating("LoadInterAdCheck", kInterCheckSeconds, kInterCheckSeconds, [this] { LoadInterAdCheck(); });
    // Set before the SDK call, so a ready or failed event raised inside that call clears the flag
    // instead of being overwritten. Until one of those two events arrives, further checks return
    // early.
    isRequestingInterAd = true;
    sdk.LoadInterstitial();
}

void IronSourceManager::LoadVideoAds() {
    sdk.Init(MY_APP_KEY_ANDROID, "rewardedvideo");
    sdk.ShouldTrackNetworkState(true);
}

void IronSourceManager::TrackAppflyerIntertial(const std::string& advertiserId) {
    engine::Log::Info("af_inter_ads af_adv_id=" + advertiserId);
    FBManager::AppsFlyerTrackEvent("af_inter_ads");
}

void IronSourceManager::TrackAppflyerRewardVideo(const std::string& advertiserId) {
    engine::Log::Info("af_reward_video af_adv_id=" + advertiserId);
    FBManager::AppsFlyerTrackEvent("af_reward_video");
}

void IronSourceManager::ShowInterAd(std::function<void()> callback) {
    ItemManager::ResetTimeSpamInter();
    const std::string advertiserId = sdk.GetAdvertiserId();
    sdk.ShowInterstitial();
    TrackAppflyerIntertial(advertiserId);
    if (callback) callback();
}

void IronSourceManager::ShowVideoAds(std::function<engine::Routine()> routine) {
    // Stored before the availability check, so HasPendingReward is true even when only the message
    // is shown.
    endVideoAction_ = std::move(routine);
    if (!sdk.IsRewardedVideoAvailable()) {
        if (DialogConfirm* dialog = DialogConfirm::Instance()) {
            dialog->Show(screenkit::Localize(std::string_view("msg_video_invalid")), nullptr, nullptr, "");
        }
        return;
    }
    sdk.ShowRewardedVideo(placeIdAndroid);
    AnalysticManager::Instance()->LogEvent("ad_reward_start");
    TrackAppflyerRewardVideo(sdk.GetAdvertiserId());
}

namespace {
// Wraps a plain function as a routine. `reward` is taken by value so that the coroutine keeps its
// own copy after the function object that started it is gone.
engine::Routine RunOnce(std::function<void()> reward) {
    if (reward) reward();
    co_return;
}
}  // namespace

void IronSourceManager::ShowVideoAds(std::function<void()> reward) {
    // The explicit std::function type picks the routine overload. A bare lambda would also convert
    // to std::function<void()>, which accepts a callable with any return type, and the call would
    // be ambiguous.
    ShowVideoAds(std::function<engine::Routine()>([reward = std::move(reward)] { return RunOnce(reward); }));
}

void IronSourceManager::InterstitialAdShowSucceededEvent() { engine::Time::SetTimeScale(0.0f); }

void IronSourceManager::InterstitialAdShowFailedEvent() { engine::Time::SetTimeScale(1.0f); }

void IronSourceManager::InterstitialAdClosedEvent() {
    engine::Time::SetTimeScale(1.0f);
    AnalysticManager::Instance()->LogEvent("ShowInter");
    // Asks for the next interstitial at once instead of waiting for the periodic check.
    LoadInterAdCheck();
}

void IronSourceManager::RewardedVideoAdOpenedEvent() {
    isRewarded = false;
    engine::Time::SetTimeScale(0.0f);
    ItemManager::pausAudioListener = true;
    ItemManager::SetOpenVideoReward();
    engine::Log::Info("Load iron done!");
}

void IronSourceManager::RewardedVideoAdRewardedEvent() {
    engine::Time::SetTimeScale(1.0f);
    isRewarded = true;
    if (endVideoAction_) {
        // Empties the member before the routine starts: a second rewarded event finds nothing to
        // run, and a new action stored by the routine itself is not wiped.
        auto routine = std::exchange(endVideoAction_, nullptr);
        StartCoroutine(routine());
    }
    AnalysticManager::Instance()->LogEvent("ad_reward_finish");
    ItemManager::SetCountVideoReward();
    ItemManager::ResetTimeSpamInter();
    ItemManager::pausAudioListener = false;
}

void IronSourceManager::RewardedVideoAdClosedEvent() {
    // Repeated here for a video closed without its reward, where the rewarded handler never
    // released time or sound. The stored routine then stays pending.
    engine::Time::SetTimeScale(1.0f);
    LoadVideoAds();
    // Runs whether or not the reward came; clearing the flag limits the hook to one call per daily
    // gift.
    if (ItemManager::isShowDailyGift) {
        service_hooks::dailyGiftVideoClosed();
        ItemManager::isShowDailyGift = false;
    }
    ItemManager::pausAudioListener = false;
    MGDebug::Log(DevId::Lumis, "RewardedVideoAdClosedEvent");
}

void IronSourceManager::RewardedVideoAdEndedEvent() { MGDebug::Log(DevId::Lumis, "RewardedVideoAdEndedEvent"); }
