/*
 * Has three social screens register their own templates; the registrar passed in is not touched.
 */
#include "social/SocialRegistration.h"

#include "framework/Registrar.h"
#include "social/DialogAccount.h"
#include "social/UILoginFBReward.h"
#include "social/UISocialDialog.h"

void RegisterSocial(Registrar& /*registrar*/) {
    UILoginFBReward::RegisterTemplate();
    UISocialDialog::RegisterTemplate();
    DialogAccount::RegisterTemplate();
}
