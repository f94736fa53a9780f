/*
 * Gives the shell its ways up to the ads, the reward popup and the settings and about popups, and
 * registers the templates of the shell's popups. InstallShellHooks fills the slots, while
 * RegisterShellScreens handles the templates and the back key actions. A popup slot called while
 * its popup is missing does nothing, or answers false where the caller expects an answer.
 */
#include "scenes/hooks/Hooks.h"

#include "framework/GameContext.h"
#include "framework/Registrar.h"
#include "framework/ShellScreens.h"
#include "framework/WaitScene.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/localization/UIChooseLanguage.h"
#include "liveops/UIDialogMessage.h"
#include "liveops/UIRewardAll.h"
#include "profile/RewardDisplay.h"
#include "scenes/shell/settings/AboutUs.h"
#include "scenes/shell/settings/UISetting.h"
#include "services/CrossAdsManager.h"
#include "services/IronSourceManager.h"
#include "social/UIInputName.h"

namespace scenes {

namespace {

void HandDownServices() {
    // The returned manager is dropped: reaching for the instance is all this hook does.
    GameContext::loadAds.Set([] { IronSourceManager::Instance(); });
    WaitScene::hideFloatAds.Set([] { VASKPlugins::CrossAdsManager::HideFloatAds(); });
}

void HandDownRewardPopup() {
    reward_display::showGold.Set([](int gold, bool onlyAnim) {
        if (UIRewardAll* reward = UIRewardAll::instance.get()) reward->ShowGold(gold, onlyAnim);
    });
    reward_display::vibrate.Set([](int volume) {
        if (UIRewardAll* reward = UIRewardAll::instance.get()) reward->Vibrate(volume);
    });
}

void HandDownShellScreens() {
    shell_screens::showSettings.Set([] {
        if (UISetting* settingsPopup = UISetting::Instance()) settingsPopup->Show();
    });
    shell_screens::showAboutUs.Set([] {
        if (AboutUs* about = AboutUs::Instance()) about->Show();
    });
    UIChooseLanguage::chooseThroughSettings.Set([](int language) {
        // This asks for the current popup, where showSettings goes through Instance. False tells
        // the caller that no settings popup took the language, so it has to deal with the choice
        // itself.
        UISetting* settingsPopup = UISetting::Current();
        if (!settingsPopup) return false;
        settingsPopup->ChangeLanguage(language);
        return true;
    });
}

}  // namespace

void InstallShellHooks() {
    HandDownServices();
    HandDownRewardPopup();
    HandDownShellScreens();
    HandDownBackKey();
}

void RegisterShellScreens(Registrar& registrar) {
    UISetting::RegisterTemplate();
    AboutUs::RegisterTemplate();
    UIInputName::RegisterTemplate();
    UIDialogMessage::RegisterTemplate();
    RegisterBackKeyActions(registrar);
}

}  // namespace scenes
