// The ad mediation: the SDK's start sequence and its interstitial loop, the events that hold and
// release game time, and rewarded videos, which are never available here: the player is told
// so, nothing is paid, and only the last reward routine could ever run once its reward arrives.
// Also the request back-off of ad requests and the second network's handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/RoundScreens.h"
#include "scenes/GameRegistry.h"
#include "services/AdRequestController.h"
#include "services/AdmobManager.h"
#include "services/AnalysticManager.h"
#include "services/FBManager.h"
#include "services/IronSourceManager.h"
#include "services/RewardedVideo.h"
#include "support/EngineTest.h"

namespace {

using mediation::AdEvent;

// Checks how ad events steer the game: what holds and releases game time, when another ad is asked
// for and which callback is paid. Events go into the SDK and reach the mediation on the next
// frame, so a test sends, steps and then reads the state. Game time and the audio flag are global
// and shared by the handlers of both networks, so tests set them back where a scenario leaves them
// changed. The back-off and the second network are driven by calling their methods directly.
class MediationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        ads = IronSourceManager::Instance();
        // This frame starts the SDK and the request loop, so a test begins with one interstitial
        // load already made.
        StepFrames(1);  // the component starts
    }
    // The SDK sends `events`; they arrive on the next frame.
    void Send(std::initializer_list<AdEvent> events) {
        for (AdEvent e : events) ads->sdk.Send(e);
        StepFrames(1);
    }
    int Logged(const std::string& name) const {
        int n = 0;
        for (const auto& e : AnalysticManager::Instance()->events()) n += e.name == name;
        return n;
    }
    IronSourceManager* ads = nullptr;
};

TEST_F(MediationTest, StartingInitialisesTheSdkAndAsksForAnInterstitialEveryTwentySeconds) {
    const auto& sdk = ads->sdk;
    EXPECT_TRUE(sdk.validated());
    EXPECT_EQ(sdk.appKey(), "c03d7e2b");
    EXPECT_EQ(sdk.initialisedUnits(), (std::vector<std::string>{"all", "rewardedvideo"}));
    EXPECT_TRUE(sdk.trackingNetwork());
    EXPECT_EQ(sdk.interstitialLoads(), 1) << "the loop asks at once";
    StepFrames(1);
    EXPECT_FALSE(ads->isRequestingInterAd) << "no fill: the load failed";
    EXPECT_FALSE(ads->IsInterAvailable());

    // 19 seconds stay below the loop's 20 and the next 1.5 pass it, so the second load is caught
    // without relying on an exact frame.
    StepSeconds(19.0f);
    EXPECT_EQ(sdk.interstitialLoads(), 1);
    StepSeconds(1.5f);
    EXPECT_EQ(sdk.interstitialLoads(), 2) << "the next check 20 s later";

    // A closed interstitial asks again at once, and the loop restarts its 20 seconds from there.
    StepSeconds(5.0f);
    // Sent about 5 seconds after the second load. Without a restart the loop would ask again some
    // 15 seconds later, within the next 19, and the count would be 4 instead of 3.
    Send({AdEvent::InterstitialAdClosed});
    EXPECT_EQ(sdk.interstitialLoads(), 3);
    EXPECT_EQ(Logged("ShowInter"), 1);
    StepSeconds(19.0f);
    EXPECT_EQ(sdk.interstitialLoads(), 3);
    StepSeconds(1.5f);
    EXPECT_EQ(sdk.interstitialLoads(), 4);

    // The end of a round asks the mediation: nothing ready, so the round goes on by itself.
    ASSERT_TRUE(EndRoundGates::interstitial);
    int next = 0;
    // False leaves going on to the caller, and the callback stays unused; with true the callback
    // has already run. Doing both would move the round on twice.
    EXPECT_FALSE(EndRoundGates::interstitial([&] { ++next; }));
    EXPECT_EQ(next, 0);
    ads->sdk.Send(AdEvent::InterstitialAdReady);
    StepFrames(1);
    EXPECT_TRUE(EndRoundGates::interstitial([&] { ++next; })) << "one is ready";
    EXPECT_EQ(next, 1) << "the caller goes on at once, under the ad";

    // No request while one is in flight.
    ads->isRequestingInterAd = true;
    ads->LoadInterAdCheck();
    EXPECT_EQ(sdk.interstitialLoads(), 4);
}

TEST_F(MediationTest, AnInterstitialLetsTheCallerGoOnAtOnceAndItsEventsHoldGameTime) {
    int wentOn = 0;
    ads->ShowInterAd([&] { ++wentOn; });
    EXPECT_EQ(wentOn, 1) << "before any event, even with nothing to show";
    EXPECT_EQ(FBManager::attributionEvents["af_inter_ads"], 1);
    EXPECT_EQ(ads->sdk.interstitialShows(), 1);
    // The show was tried although nothing was ready. Its failure arrives with this frame and must
    // leave time at 1, or the game would stand still with no ad to close.
    StepFrames(1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the show failed: time runs";

    struct Case {
        const char* name;
        std::vector<AdEvent> events;
        float timeScale;
    };
    const Case cases[] = {
        {"shown", {AdEvent::InterstitialAdShowSucceeded}, 0.0f},
        {"shown and closed", {AdEvent::InterstitialAdShowSucceeded, AdEvent::InterstitialAdClosed}, 1.0f},
        {"failed", {AdEvent::InterstitialAdShowFailed}, 1.0f},
        {"clicked and opened change nothing", {AdEvent::InterstitialAdShowSucceeded, AdEvent::InterstitialAdClicked, AdEvent::InterstitialAdOpened}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave time at 0, so each one starts from 1; the failed show then has to keep
        // it there.
        engine::Time::SetTimeScale(1.0f);
        for (AdEvent e : c.events) ads->sdk.Send(e);
        StepFrames(1);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
    }
    engine::Time::SetTimeScale(1.0f);
}

// With no video the request is refused, but its routine is kept. Events sent by hand then follow
// that routine: closing without a reward pays nothing, a second request replaces it, and the
// reward pays the second alone.
TEST_F(MediationTest, NoVideoIsAvailableSoThePlayerIsToldAndOnlyTheLastRoutineCouldEverBePaid) {
    const std::string invalid =
        Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("msg_video_invalid"));
    int first = 0, second = 0;
    // The game's one way to a video goes through the mediation.
    EXPECT_FALSE(RewardedVideo::Request([&] { ++first; }));
    DialogConfirm* told = DialogConfirm::Current();
    ASSERT_NE(told, nullptr);
    EXPECT_TRUE(told->IsShowed());
    EXPECT_EQ(told->textContent->text(), invalid);
    EXPECT_TRUE(ads->HasPendingReward()) << "kept, waiting for a reward that does not come";
    EXPECT_EQ(ads->sdk.rewardedShows(), 0) << "nothing to show";
    EXPECT_EQ(Logged("ad_reward_start"), 0);
    EXPECT_EQ(FBManager::attributionEvents["af_reward_video"], 0);
    told->OnClickOk();
    StepSeconds(1.0f);
    EXPECT_EQ(first, 0);

    // A video opened and closed before its reward pays nothing.
    const int opened = engine::Prefs::GetInt(stored_keys::COUNT_OPEN_REWARDED_VIDEO, 0);
    Send({AdEvent::RewardedVideoAdOpened});
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(ItemManager::pausAudioListener);
    EXPECT_FALSE(ads->isRewarded);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::COUNT_OPEN_REWARDED_VIDEO, 0), opened + 1);
    Send({AdEvent::RewardedVideoAdClosed});
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ItemManager::pausAudioListener);
    EXPECT_EQ(first, 0);

    // A second request replaces the first routine: a reward runs only the second, once.
    EXPECT_FALSE(RewardedVideo::Request([&] { ++second; }));
    const int viewed = ItemManager::GetCountVideoReward();
    // Opening stops time and sound, and the reward in the same frame starts both again without
    // waiting for the closed event.
    Send({AdEvent::RewardedVideoAdOpened, AdEvent::RewardedVideoAdRewarded});
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
    EXPECT_TRUE(ads->isRewarded);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(ItemManager::pausAudioListener);
    EXPECT_EQ(ItemManager::GetCountVideoReward(), viewed + 1);
    EXPECT_EQ(Logged("ad_reward_finish"), 1);
    // The routine was dropped when it ran, so this second reward finds nothing to pay.
    Send({AdEvent::RewardedVideoAdRewarded});
    EXPECT_EQ(second, 1) << "a routine runs once";

    // A video closed while the daily gift is claiming ends the gift's flow.
    ItemManager::isShowDailyGift = true;
    Send({AdEvent::RewardedVideoAdClosed});
    EXPECT_FALSE(ItemManager::isShowDailyGift);
}

TEST_F(MediationTest, FailedRequestsBackOffLongerEachTimeUntilOneSucceeds) {
    auto* host = engine::GameObject::Create();
    auto* backoff = host->AddComponent<AdRequestController>();
    int retries = 0;
    backoff->TryRequestEvent = [&] { ++retries; };
    struct Level {
        int level, allowed;
        float wait;
    };
    // The waits are stepped as seconds below, so they run from 2 to 15 minutes. Fewer failures are
    // allowed as the wait grows, and level 5 has the same values as level 4.
    const Level levels[] = {{1, 5, 120}, {2, 4, 300}, {3, 3, 600}, {4, 2, 900}, {5, 2, 900}};
    for (const Level& l : levels) {
        SCOPED_TRACE(l.level);
        EXPECT_EQ(AdRequestController::GetMaxTryRequest(l.level), l.allowed);
        EXPECT_EQ(AdRequestController::GetDelayMinutesForNextRequest(l.level), l.wait);
    }
    for (const Level& l : levels) {
        SCOPED_TRACE(l.level);
        ASSERT_EQ(backoff->failedLevel, l.level);
        // The bound is inclusive: level 1 allows 5 failures, and the sixth, at i = 5, starts the
        // wait of 120 seconds. Once that ends the counter is 0 and the next pass expects level 2.
        for (int i = 0; i <= l.allowed; ++i) {
            ASSERT_TRUE(backoff->IsShouldRequest()) << "request " << i;
            backoff->OnRequestFailed();
        }
        EXPECT_FALSE(backoff->IsShouldRequest()) << "one failure past the allowance starts the wait";
        const int before = retries;
        StepSeconds(l.wait - 1.0f);
        EXPECT_FALSE(backoff->IsShouldRequest());
        EXPECT_EQ(retries, before);
        StepSeconds(1.5f);
        EXPECT_EQ(retries, before + 1) << "the wait's end asks for a retry";
        EXPECT_EQ(backoff->consecutiveRequeetFaildCounter, 0);
        // Leaves the controller at level 4, where two failures are allowed, so the three below
        // start a 900 second wait for the success to end.
        if (l.level == 3) break;
    }
    // A success during a wait ends it and starts over at level 1.
    for (int i = 0; i < 3; ++i) backoff->OnRequestFailed();
    EXPECT_FALSE(backoff->IsShouldRequest());
    backoff->OnRequestSuccess();
    EXPECT_TRUE(backoff->IsShouldRequest());
    EXPECT_EQ(backoff->failedLevel, 1);
    const int before = retries;
    // 901 seconds outlast the 900 of level 4, so a wait still running would have raised its retry
    // by now.
    StepSeconds(901.0f);
    EXPECT_EQ(retries, before) << "the cancelled wait raises nothing";
}

TEST_F(MediationTest, TheSecondNetworksHandlersHoldTimeAndPayAnEarnedRewardOnFocus) {
    auto* admob = AdmobManager::Instance();
    ASSERT_TRUE(admob->videoAdRequestController && admob->interAdRequestController);
    // Makes the counter non-zero first, so the 0 after HandleOnAdLoaded shows a reset.
    admob->interAdRequestController->OnRequestFailed();
    admob->requestingInterstitial = true;
    admob->HandleOnAdLoaded();
    EXPECT_FALSE(admob->requestingInterstitial);
    EXPECT_EQ(admob->interAdRequestController->consecutiveRequeetFaildCounter, 0);
    admob->HandleOnAdOpened();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    int paid = 0;
    admob->endVideoAction = [&paid]() -> engine::Routine {
        ++paid;
        co_return;
    };
    admob->OnApplicationFocus(true);
    EXPECT_EQ(paid, 0) << "not rewarded yet";
    admob->HandleVideoOpened();
    EXPECT_TRUE(ItemManager::pausAudioListener);
    // The reward releases time at once, while the payment hangs on the next gain of focus.
    admob->HandleVideoRewarded();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    admob->OnApplicationFocus(false);
    admob->OnApplicationFocus(true);
    EXPECT_EQ(paid, 1) << "started once and cleared";
    // The flag is static and outlives the test, so it is set back by hand.
    ItemManager::pausAudioListener = false;
}

}  // namespace
