// The pilot's hangar errands: ship power, ship and drone unlocks, through the upgrade scene.
#include "Pilot.h"

#include <string>
#include <vector>

#include "PilotCommon.h"
#include "engine/GameObject.h"
#include "hangar/ShipRules.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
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
namespace {

// How long the pilot waits for an unlock to be paid after its last tap (a store purchase answers
// a moment later).
constexpr double kUnlockAnswerSeconds = 10.0;

const char* CurrencyName(hangar::ship::Currency c) {
    switch (c) {
        case hangar::ship::Currency::Gold: return "gold";
        case hangar::ship::Currency::Crystal: return "crystals";
        case hangar::ship::Currency::Piece: return "ship pieces";
    }
    return "?";
}

// Why the unlock button of `ship` would refuse this profile, or empty when it would go ahead (or
// when the store decides). Tapping it anyway only brings the screen's own notice and its offers.
std::string UnlockRefusal(int ship, const std::string& buttonPath) {
    engine::GameObject* go = engine::GameObject::Find(buttonPath);
    const UpgradeWP* button = go ? go->GetComponent<UpgradeWP>() : nullptr;
    if (!button || button->isInapp) return "";
    const std::string name = "ship " + std::to_string(ship);
    const int need = hangar::ship::UnlockLevel(ship);
    if (const int reached = DecodeData::Get(GAMESTATE::LEVEL, 0); reached < need) {
        return name + " cannot be unlocked: it opens after campaign level " + std::to_string(need) + " and this profile has reached level " +
               std::to_string(reached);
    }
    const hangar::ship::Currency currency = hangar::ship::UnlockCurrency(ship);
    const int price = button->UnlockPrice();
    if (const int have = hangar::ship::Balance(currency); have < price) {
        return name + " cannot be unlocked: it costs " + std::to_string(price) + " " + CurrencyName(currency) + " and the player has " +
               std::to_string(have);
    }
    return "";
}

}  // namespace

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
        if (step(upgradeStep_, {"Upgrade/Picker/Carousel/Ships/Ship" + n, "Upgrade/Picker/Group" + n + "/BtnPower", "Upgrade/Picker/Group" + n + "/BtnPower"})) {
            return;
        }
    }
    if (options_.unlockShip) {
        const int ship = options_.unlockShip;
        const std::string n = std::to_string(ship);
        const std::string unlockButton = "Upgrade/Screen/UiMain/Lock" + n + "/BtnUnlock";
        // A ship the profile cannot unlock ends the run with the reason, before the tap.
        if (unlockStep_ == 2 && !hangar::ship::IsOwned(ship)) {
            if (const std::string why = UnlockRefusal(ship, unlockButton); !why.empty()) {
                Fail(why);
                return;
            }
        }
        if (step(unlockStep_, {"Upgrade/Screen/TabMain", "Upgrade/Picker/Carousel/Ships/Ship" + n, unlockButton})) return;
        // Its confirmation was answered above; the rounds after fly what the unlock brought.
        if (unlockStep_ == 3 && !hangar::ship::IsOwned(ship)) {
            if (engine::Time::unscaledTimeAsDouble() - lastAction_ < kUnlockAnswerSeconds) return;
            Fail("ship " + n + " was not unlocked (the upgrade scene took the tap but the ship is still locked)");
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
