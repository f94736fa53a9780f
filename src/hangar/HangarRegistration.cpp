#include "hangar/HangarRegistration.h"

#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/localization/UIChooseLanguage.h"
#include "framework/popups/PopupManager.h"
#include "hangar/BossPicker.h"
#include "hangar/HangarBackKey.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarScenes.h"
#include "hangar/HomeController.h"
#include "hangar/MissionPopups.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/UICustomItem.h"
#include "hangar/upgrade/UpgradeScene.h"
#include "profile/GoldInapp.h"

namespace hangar {

void RegisterHangar(Registrar& registrar) {
    namespace s = scene_names;
    GoldInapp::RegisterTopBarTemplate();
    UICustomItem::RegisterTemplate();
    UIChooseSpaceship::RegisterTemplate();
    PopupLoginFB::RegisterTemplate();
    UIHelpBoss::RegisterTemplate();
    PopupUpdate::RegisterTemplate();
    RegisterSpecialModePopupTemplates();
    RegisterUpgradeTemplates();
    registrar.Scene(s::kHome, [] { BuildHomeScene(); }, BackKey::QuitPrompt);
    registrar.Scene(s::kChoseLevel, [] { BuildChooseLevelScene(); }, BackKey::LeaveScreen);
    registrar.Scene(s::kUpgrade, [] { BuildUpgradeScene(); }, BackKey::Upgrade);
    registrar.Placeholder(s::kEndLessChose, BackKey::LeaveScreen);
    registrar.Placeholder(s::kEndlessChose, BackKey::LeaveScreen);
    RegisterHangarBackKeys(registrar);
    // A new language renames the offer corner's sale or first-time label.
    UIChooseLanguage::onLanguageChosen = [] {
        if (HomeController* home = HomeController::Existing()) home->CheckStartpackOrSale();
    };
    VASKPlugins::PopupManager::onHomeUncovered = [] { HomeController::Instance()->CheckShowAvatar(true); };
}

}  // namespace hangar
