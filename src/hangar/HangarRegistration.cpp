/*
 * Connects the hangar to the rest of the game. It registers the popup templates, then four scenes
 * with the back action each one uses, then the handlers of those actions. Last it fills static
 * callbacks on the language, end-screen and popup classes, through which they reach the hangar and
 * the event requests.
 */
#include "hangar/HangarRegistration.h"

#include "backend/PeyroRequestBehaviour.h"
#include "backend/EventRequests.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/localization/UIChooseLanguage.h"
#include "framework/popups/PopupManager.h"
#include "hangar/BossPicker.h"
#include "hangar/Cards.h"
#include "hangar/HangarBackKey.h"
#include "hangar/HangarPrompts.h"
#include "hangar/HangarScenes.h"
#include "hangar/HomeController.h"
#include "hangar/HomeWidgets.h"
#include "hangar/MissionPopups.h"
#include "hangar/ShipRecommender.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/UICustomItem.h"
#include "hangar/upgrade/UIShipUnlocked.h"
#include "hangar/upgrade/UpgradeScene.h"
#include "profile/GoldInapp.h"
#include "round/endscreens/DialogEventGAme.h"
#include "round/endscreens/UIEndgameController.h"

namespace hangar {

void RegisterHangar(Registrar& registrar) {
    namespace s = scene_names;
    // The home and level select builders instantiate this top bar, so its template has to be
    // registered before either scene is built.
    GoldInapp::RegisterTopBarTemplate();
    UICustomItem::RegisterTemplate();
    UIChooseSpaceship::RegisterTemplate();
    PopupLoginFB::RegisterTemplate();
    UIHelpBoss::RegisterTemplate();
    PopupUpdate::RegisterTemplate();
    PanelCPInfo::RegisterTemplate();
    RegisterSpecialModePopupTemplates();
    RegisterUpgradeTemplates();
    UIShipUnlocked::RegisterTemplate();
    // The builder is only stored here and runs when the scene is loaded. The last argument names
    // the back action, which RegisterHangarBackKeys connects below.
    registrar.Scene(s::kHome, [] { BuildHomeScene(); }, BackKey::QuitPrompt);
    registrar.Scene(s::kChoseLevel, [] { BuildChooseLevelScene(); }, BackKey::LeaveScreen);
    registrar.Scene(s::kUpgrade, [] { BuildUpgradeScene(); }, BackKey::Upgrade);
    registrar.Scene(s::kCard, [] { BuildCardScene(); }, BackKey::LeaveScreen);
    RegisterHangarBackKeys(registrar);
    // A new language renames the offer corner's sale or first-time label.
    UIChooseLanguage::onLanguageChosen = [] {
        // Existing may give null when there is no home screen, in which case there is no label to
        // rename.
        if (HomeController* home = HomeController::Existing()) home->CheckStartpackOrSale();
    };
    UIEndgameController::recommendShip = [](int level, int difficulty, int startShip, bool isWin) {
        return ShipRecommender::Instance()->GetRecommendShip(level, difficulty, startShip, isWin);
    };
    // An event round's result goes to the event's board, which is read again once the server has
    // the result (read at once, the list could come back without it).
    DialogEventGAme::sendScore = [](int coins, int level) {
        PeyroRequestBehaviour::Ready();
        // Captures nothing, so it can be kept by the push request and run long after this callback
        // has returned.
        const auto readTop = [] {
            if (GetTopEvent* top = PeyroRequestBehaviour::mGetTopEvent.get()) top->Request();
        };
        if (PushEvent* push = PeyroRequestBehaviour::mPushEvent.get()) {
            push->Requestt(coins, level, readTop);
        } else {
            // With no push request there is no answer to wait for, so the list is read at once and
            // the board still refreshes.
            readTop();
        }
    };
    // Asked once a run, on the first lost campaign round.
    UIEndgameController::requestWalkthroughs = [] { PeyroRequestBehaviour::Ready()->RequestTutorial(); };
    UIEndgameController::showShipUnlocked = [](int ship) {
        if (UIShipUnlocked* popup = UIShipUnlocked::Instance()) popup->Show(ship);
    };
    VASKPlugins::PopupManager::onHomeUncovered = [] { HomeController::Instance()->CheckShowAvatar(true); };
}

}  // namespace hangar
