#include "social/SocialRegistration.h"

#include "framework/Registrar.h"
#include "hangar/HomeController.h"
#include "social/Avatars.h"
#include "social/DialogAccount.h"
#include "social/UILoginFBReward.h"
#include "social/UISocialDialog.h"

void RegisterSocial(Registrar& /*registrar*/) {
    UILoginFBReward::RegisterTemplate();
    UISocialDialog::RegisterTemplate();
    HomeController::downloadAvatar = [](engine::Image* image, const std::string& id) {
        FBAvatarDownloader::Instance()->DownloadAvatar(image, id);
    };
    DialogAccount::RegisterTemplate();
}
