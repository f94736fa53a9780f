#include "services/RewardedVideo.h"

#include "engine/Log.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "services/IronSourceManager.h"

bool RewardedVideo::Request(std::function<void()> onEarned) {
    if (show && show(std::move(onEarned))) return true;
    if (!show) {
        // The mediation keeps the reward until its SDK reports it earned and says itself when
        // no video is available.
        if (IronSourceManager* ads = IronSourceManager::Existing()) {
            const bool available = ads->IsRewardVideoAvailable();
            ads->ShowVideoAds(std::move(onEarned));
            return available;
        }
    }
    engine::Log::Info("RewardedVideo: no video available");
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(screenkit::Localize(std::string_view("msg_video_invalid")));
    }
    return false;
}
