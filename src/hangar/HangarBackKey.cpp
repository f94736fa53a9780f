/*
 * Answers the back key with ordered chains of checks in which the first match uses up the press.
 * Four BackKey actions lead to three handlers: the quit prompt at home, leaving a menu, and the
 * upgrade screen. The last two share LoadChoseLevelOrHome, where ItemManager::isBackSelectLV picks
 * the destination.
 */
#include "hangar/HangarBackKey.h"

#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "framework/Registrar.h"
#include "framework/SceneNames.h"
#include "framework/backkey/EventBackButton.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/BasePopup.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/HangarPopups.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/hooks/ChatPanel.h"
#include "liveops/SpinController.h"
#include "liveops/UIRecommnedGun.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"

namespace hangar {

namespace {


void Load(const std::string& scene) { EventBackButton::LoadNext(scene); }
bool PopupClosed() { return EventBackButton::ClosePopup(); }

void LoadChoseLevelOrHome() { Load(ItemManager::isBackSelectLV ? scene_names::kChoseLevel : scene_names::kHome); }

void QuitPromptBack() {
    if (chat_panel::backOverChat()) return;
    HomeController* home = HomeController::Existing();
    // While the wheel spins the press is swallowed, so neither a popup nor the quit prompt reacts.
    if (home && home->isSpinning) return;
    if (home && home->isOpenChest) {
        UIChestController* chest = UIChestController::instance.get();
        // An open chest uses up the press even when isClose is false and nothing gets closed.
        if (chest && chest->isClose) chest->ClickClose();
        return;
    }
    if (home && home->isStaySpin) {
        if (SpinController* spin = engine::FindObjectOfType<SpinController>()) spin->CloseAbout();
        return;
    }
    if (GAMESTATE::isWaitting) return;
    if (PopupClosed()) return;
    const std::string text = screenkit::Localize(LocalizationKey::popup_quit_game);
    if (DialogConfirm* dialog = DialogConfirm::Instance()) {
        dialog->Show(
            text,
            [] {
                engine::Log::Info("Quit");
                engine::Application::Quit();
            },
            nullptr, "");
    }
}

void LeaveScreenBack() {
    if (!ItemManager::sceneAfterBack.empty()) {
        // The copy keeps the name intact when the static is cleared. Clearing it makes the
        // destination good for one press; the next one goes on to the checks below.
        const std::string scene = ItemManager::sceneAfterBack;
        Load(scene);
        ItemManager::sceneAfterBack.clear();
        return;
    }
    if (ItemManager::shipRecommend != 0 && UIChooseLevel::instance) {
        if (UIRecommnedGun* gun = engine::FindObjectOfType<UIRecommnedGun>()) gun->ClickClose();
        return;
    }
    // Popups come after the two checks above, so a pending sceneAfterBack leaves the screen even
    // with a popup open.
    if (PopupClosed()) return;
    LoadChoseLevelOrHome();
}

void UpgradeBack() {
    // The order matters: during a fusion ClosePopup is not even called, so an open popup stays.
    if (ItemManager::isUsingFusion || PopupClosed()) return;
    // Reset before the panels are looked at, so a press that only closes a panel clears these too.
    ItemManager::skinTryNow = 0;
    ItemManager::shipTryNow = 0;
    ItemManager::miniShipTryNow = 0;
    engine::Log::Info("Back");
    if (IconPickUpgrade* pick = IconPickUpgrade::Existing()) {
        // Panels in the order they are checked, with their ship numbers.
        const std::pair<engine::Ref<engine::GameObject> IconPickUpgrade::*, int> panels[] = {
            {&IconPickUpgrade::skin1, 1}, {&IconPickUpgrade::skin2, 2},  {&IconPickUpgrade::skin3, 3},
            {&IconPickUpgrade::skin5, 5}, {&IconPickUpgrade::skin4, 4},  {&IconPickUpgrade::skin6, 6},
            {&IconPickUpgrade::skin7, 7}, {&IconPickUpgrade::skin8, 8},  {&IconPickUpgrade::skin9, 9},
            {&IconPickUpgrade::skin10, 10},
        };
        for (const auto& [member, ship] : panels) {
            engine::GameObject* panel = (pick->*member).get();
            // activeInHierarchy also skips a panel that is switched on under a hidden parent.
            if (!panel || !panel->activeInHierarchy()) continue;
            if (UIUpgradeShip* up = pick->uiUpgrade.get()) up->HideUiMainSkin();
            panel->SetActive(false);
            pick->CheckNameShip(ship);
            // One press closes one panel and stays in the scene, so isInUpgrade is cleared only
            // when no panel was open.
            return;
        }
    }
    LoadChoseLevelOrHome();
    ItemManager::isInUpgrade = false;
}

}  // namespace

void RegisterHangarBackKeys(Registrar& registrar) {
    registrar.BackAction(BackKey::QuitPrompt, [](EventBackButton&) { QuitPromptBack(); });
    registrar.BackAction(BackKey::LeaveScreen, [](EventBackButton&) { LeaveScreenBack(); });
    // Shares the handler of LeaveScreen: isBackSelectLV, not the key's kind, decides between level
    // select and home.
    registrar.BackAction(BackKey::LeaveScreenToLevels, [](EventBackButton&) { LeaveScreenBack(); });
    registrar.BackAction(BackKey::Upgrade, [](EventBackButton&) { UpgradeBack(); });
}

}  // namespace hangar
