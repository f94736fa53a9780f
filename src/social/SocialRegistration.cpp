#include "social/SocialRegistration.h"

#include "framework/Registrar.h"
#include "social/DialogAccount.h"
#include "social/UILoginFBReward.h"

void RegisterSocial(Registrar& /*registrar*/) {
    UILoginFBReward::RegisterTemplate();
    DialogAccount::RegisterTemplate();
}
