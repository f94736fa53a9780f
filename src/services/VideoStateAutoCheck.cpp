/*
 * Ties a button's lock to whether a rewarded video can be played. AddTo prepares the object, Awake
 * finds the button and its canvas group, and OnEnable sets the first state and starts the loop
 * that repeats the check until OnDisable stops it. Showing the button, a video arriving later and
 * a press are each logged with the button's place.
 */
#include "services/VideoStateAutoCheck.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "services/AnalysticManager.h"
#include "services/IronSourceManager.h"
#include "services/RewardedVideo.h"

const char* Name(VideoPlace place) {
    switch (place) {
        case VideoPlace::Rivive: return "Rivive";
        case VideoPlace::VideoInShop: return "VideoInShop";
        case VideoPlace::XDoubleGold: return "XDoubleGold";
        case VideoPlace::Spin: return "Spin";
        case VideoPlace::BonusGold: return "BonusGold";
        case VideoPlace::ClanBoss: return "ClanBoss";
        case VideoPlace::WorldBoss: return "WorldBoss";
    }
    // Reached only by a value outside the enum, such as one cast from a number.
    return "";
}

namespace {

void ShowVideoButton(VideoPlace place, const char* state) {
    AnalysticManager::Instance()->LogEvent("ShowVideoButton", {{"VideoPlace", Name(place)}, {"State", state}});
}

}  // namespace

VideoStateAutoCheck* VideoStateAutoCheck::AddTo(engine::Button& target, VideoPlace place) {
    // Set before the component wakes, as a scene's value is.
    const bool wasActive = target.gameObject()->activeSelf();
    target.gameObject()->SetActive(false);
    auto* check = target.gameObject()->AddComponent<VideoStateAutoCheck>();
    check->videoPlace = place;
    // Has to be there before the object is switched on again, because Awake looks the group up
    // once; without it Lock would fall back to the button's own state and override the screen's.
    if (!target.gameObject()->GetComponent<engine::CanvasGroup>()) target.gameObject()->AddComponent<engine::CanvasGroup>();
    // A button that was hidden stays hidden, and the check then wakes when the screen shows it.
    target.gameObject()->SetActive(wasActive);
    return check;
}

bool VideoStateAutoCheck::VideoAvailable() {
    // An ad layer installed in the mediation's place answers for itself when asked to play.
    if (RewardedVideo::show) return true;
    IronSourceManager* ads = IronSourceManager::Existing();
    // With no mediation manager the answer is no, and none is created by asking.
    return ads && ads->IsRewardVideoAvailable();
}

void VideoStateAutoCheck::Awake() {
    button = GetComponent<engine::Button>();
    videoLock = GetComponent<engine::CanvasGroup>();
    // Wired once per component, since a second listener would log each press twice.
    if (engine::Button* b = button.get(); b && !wired_) {
        wired_ = true;
        engine::Ref<VideoStateAutoCheck> self(this);
        b->onClick.AddListener([self] {
            if (self) AnalysticManager::Instance()->LogEvent("WatchVideo", {{"VideoPlace", Name(self->videoPlace)}});
        });
    }
}

void VideoStateAutoCheck::OnEnable() {
    const bool available = VideoAvailable();
    // Remembered for the refresh loop: a button shown without a video logs "Disable" now and a
    // single "Enable" when one becomes available.
    if (!available) isDisableVideoOnEnable = true;
    ShowVideoButton(videoPlace, available ? "Enable" : "Disable");
    Lock(available);
    mIRefreshButtonState = StartCoroutine(RefreshButtonState());
    refreshing_ = true;
}

void VideoStateAutoCheck::OnDisable() {
    // The flag lets this run twice without harm, as happens when DisableAutoCheck has stopped the
    // loop and the object is hidden later.
    if (refreshing_) StopCoroutine(mIRefreshButtonState);
    refreshing_ = false;
}

void VideoStateAutoCheck::DisableAutoCheck() {
    // Set on the button itself and not on the group: Lock writes only to the group when there is
    // one, so showing the object again does not undo this.
    if (engine::Button* b = button.get()) b->SetInteractable(false);
    OnDisable();
}

void VideoStateAutoCheck::Lock(bool available) {
    if (engine::CanvasGroup* lock = videoLock.get()) {
        lock->SetInteractable(available);
    } else if (engine::Button* b = button.get()) {
        b->SetInteractable(available);
    }
}

engine::Routine VideoStateAutoCheck::RefreshButtonState() {
    // Real time: the round is paused under the popups that offer videos.
    for (;;) {
        co_await engine::WaitForSecondsRealtime{kRefreshSeconds};
        const bool available = VideoAvailable();
        if (button.get()) {
            Lock(available);
        } else {
            engine::Log::Error("Not found Button components");
        }
        if (available && isDisableVideoOnEnable) {
            // Cleared with the first report, or the loop would log "Enable" on every pass.
            isDisableVideoOnEnable = false;
            ShowVideoButton(videoPlace, "Enable");
        }
    }
}
