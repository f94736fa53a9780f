#pragma once
// Owned-ship keys, and the unlock, power and limit buttons of the upgrade scene. The rules and
// prices are those of hangar/ShipRules; a button takes payment before it stores the step, so a
// step is either not charged or charged and stored.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "framework/StoredKeys.h"
#include "profile/ShipKeys.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UpgradeWP : public engine::Component {
public:
    // The encoded-store key of ship 1..10's owned value.
    static std::string GetSpaceShipPrefsNew(int typeSpaceship) { return ship_keys::OwnedKey(typeSpaceship); }
    // The plain key of a ship's older owned flag; ship 9 has its own spelling.
    static std::string GetSpaceShipPrefs(int typeSpaceship) {
        if (typeSpaceship == 9) return stored_keys::SPACE_SHIP_NEW9;
        return stored_keys::SPACE_SHIP_PLAIN + std::to_string(typeSpaceship);
    }

    int typeSpaceship = 1;
    bool unlock = false;
    bool isLimit = false;
    bool isInapp = false;
    std::string skuInapp;
    std::string skuSaveSale;
    // Price texts of an in-app unlock when the store reports no price.
    std::string priceDefault, priceSale;
    // Ship 10's buttons take clicks only while the pieces cover the step.
    bool interactable = true;
    // Price per step (10 on a power button, 4 on a limit button); empty takes the ship's table.
    std::vector<int> coin;
    int coinUnlock = -1;  // -1 takes the ship's table
    int power = 0;
    int limitPower = 0;
    engine::Ref<engine::Text> txtCoin;
    engine::Ref<engine::GameObject> uiActive, uiMaxUpgrade, requireVip, noticeUpgrade, objSale;
    // What the "Require" overlay of a power or limit step says: the campaign level it needs.
    engine::Ref<engine::Text> txtRequire;
    // An unlock button's badge with the campaign level the ship still needs (optional).
    engine::Ref<engine::GameObject> objUnlock;
    engine::Ref<engine::Text> txtUnlock;

    void Start() override;
    void UpdateTextCoin();
    void ClickUpgrade();
    bool IsFull() const;
    // What the unlock of this button's ship costs, in the ship's unlock currency.
    int UnlockPrice() const;

private:
    int Price() const;
    void UnLock();
    void PayUnlock();
    void UpgradeWeapon();
    void InAppUnlocked();
    // The scene's piece counter shows the pieces left ("x" + count after the unlock of ship 10).
    static void ShowPieces(bool withX);
    void StepDone(bool limit);
};
