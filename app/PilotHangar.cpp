// The pilot's hangar errands: ship power, ship and drone unlocks, through the upgrade scene.
#include "Pilot.h"

#include <string>
#include <vector>

#include "PilotCommon.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/ItemManager.h"

bool Pilot::HangarErrandsLeft() const {
    return (options_.upgradeShip && upgradeStep_ < 3) || (options_.unlockShip && unlockStep_ < 3) ||
           (options_.unlockDrone && droneStep_ < 4) || droneListAt_ < options_.drones.size();
}

// One tap per visit of the frame loop, each errand a short list of taps; a confirmation is
// answered Yes. The back key leads home once they are done.
void Pilot::AtUpgrade() {
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->YesButton && TapObject(d->YesButton->gameObject())) {
        return;
    }
    auto step = [this](int& at, const std::vector<std::string>& taps) {
        if (at >= static_cast<int>(taps.size())) return false;
        if (!TapPath(taps[static_cast<size_t>(at)])) {
            Fail("the upgrade scene has no " + taps[static_cast<size_t>(at)] + " to tap");
            return true;
        }
        ++at;
        if (at == static_cast<int>(taps.size())) engine::Log::Info("Pilot: hangar errand done: " + taps.back());
        return true;
    };
    if (options_.upgradeShip) {
        const std::string n = std::to_string(options_.upgradeShip);
        if (step(upgradeStep_, {"Upgrade/Picker/Carousel/Ship" + n, "Upgrade/Picker/Group" + n + "/BtnPower", "Upgrade/Picker/Group" + n + "/BtnPower"})) {
            return;
        }
    }
    if (options_.unlockShip) {
        const std::string n = std::to_string(options_.unlockShip);
        if (step(unlockStep_, {"Upgrade/Screen/TabMain", "Upgrade/Picker/Carousel/Ship" + n, "Upgrade/Screen/UiMain/Lock" + n + "/BtnUnlock"})) {
            return;
        }
    }
    if (options_.unlockDrone) {
        const std::string n = std::to_string(options_.unlockDrone);
        if (step(droneStep_, {"Upgrade/Screen/TabMini", "Upgrade/Screen/SelectMini/Strip/Drone" + n,
                              "Upgrade/Screen/UiMini/Panel/BtnUnlockTicket", "Upgrade/Screen/TabMain"})) {
            return;
        }
    }
    while (droneListAt_ < options_.drones.size()) {
        const int d = options_.drones[droneListAt_];
        if (ItemManager::GetMiniShip(d) == 1 || droneListStep_ >= 4) {
            if (ItemManager::GetMiniShip(d) != 1) Fail("drone " + std::to_string(d) + " could not be unlocked (tickets or gold short)");
            ++droneListAt_;
            droneListStep_ = 0;
            if (!failure_.empty()) return;
            continue;
        }
        const std::string n = std::to_string(d);
        step(droneListStep_, {"Upgrade/Screen/TabMini", "Upgrade/Screen/SelectMini/Strip/Drone" + n,
                              "Upgrade/Screen/UiMini/Panel/BtnUnlockTicket", "Upgrade/Screen/TabMain"});
        return;
    }
    if (CloseTopPopup()) return;
    engine::Input::InjectKey(engine::KeyCode::Escape);
    lastAction_ = engine::Time::unscaledTimeAsDouble();
}
