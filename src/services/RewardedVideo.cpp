#include "services/RewardedVideo.h"

#include "engine/Log.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"

bool RewardedVideo::Request(std::function<void()> onEarned) {
    if (show && show(std::move(onEarned))) return true;
    engine::Log::Info("RewardedVideo: no video available");
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view("msg_video_invalid")));
    }
    return false;
}
