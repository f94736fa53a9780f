#pragma once
// Hangar screens and popups that the back key, start-up and the upgrade buttons touch. The
// upgrade scene's ship picker and screen live in hangar/upgrade.
#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Singleton.h"
#include "framework/popups/SingletonPopup.h"

#include "hangar/ConsumablePicker.h"
#include "hangar/UIChestController.h"

#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/UIUpgradeShip.h"

// The drone-mission popup: mission "D" + n, played with drone n and a fixed ship, in three modes
// won in order (medium, hard with the ship's skin 1, crazy with its skin 2).
class UIPopupSpecialDrone : public VASKPlugins::SingletonPopup<UIPopupSpecialDrone> {
public:
    int selectLevel = 1;  // mission 1..8
    int currentMode = 0;
    engine::Ref<engine::Text> txtNameMission, txtNameDrone, txtCoin, txtTicket;
    engine::Ref<engine::GameObject> disableDrone, awardTicket;
    // The mission's drone, the ship each mode flies (the ship, then its skins 1 and 2), and the
    // bar of the modes won (a third per mode).
    engine::Ref<engine::Image> imgDrone, imgProgress;
    std::array<engine::Ref<engine::Image>, 3> imgShip{};
    static std::string DronePicture(int mission) { return "UI/Drones/Drone" + std::to_string(mission); }
    static std::string ModePicture(int mission, int mode) {
        const std::string ship = "UI/Ships/Ship" + std::to_string(MissionShip(mission));
        return mode == 0 ? ship : ship + "_" + std::to_string(mode);
    }
    // The picture of the reward `txtCoin` counts (gold, crystals or a chest).
    engine::Ref<engine::Image> imgCoin;
    // The three difficulties (medium, hard, crazy) and the marker on the chosen one.
    std::array<engine::Ref<engine::Button>, 3> btnMode{};
    std::array<engine::Ref<engine::GameObject>, 3> selectState{};
    // The ship mission n flies: ship 1 for mission 1, else ship n + 2.
    static int MissionShip(int mission) { return mission == 1 ? 1 : mission + 2; }
    void Show(int index);
    void SetInfo(int index);
    void SetCost(int index);
    void ClickSelectMode(int mode);
    void ClickStart();
    void HidePopup();
    bool CheckRequireShip() const;
    bool CheckRequireSkin() const;
    void OnDestroy() override;

private:
    void Launch();
    void AskUpgrade(const std::string& what, int ship, int skin, bool drone);
};

// The ship and skin mission popup: mission "S" + n needs ship n, "SS" + n one of its skins. The
// player may take the five consumables into the round; closing gives them back.
class UILevelSpecial : public VASKPlugins::SingletonPopup<UILevelSpecial> {
public:
    int currentLevel = 1;
    bool skinPage = false;
    engine::Ref<engine::Text> txtTitle, txtItem;
    // The picture of the reward `txtItem` counts.
    engine::Ref<engine::Image> iconItem;
    engine::Ref<engine::GameObject> disableShip;
    // The skin page's three skin holders (how many show depends on the mission).
    static constexpr int kRequiredSkins = 3;
    std::array<engine::Ref<engine::GameObject>, kRequiredSkins> objRequireSkin{};
    // The item picker: buttons, counts, the bomb-kind and shield-kind panels, and the ice and
    // fire shields' "not owned" notices in the shield panel.
    engine::Ref<engine::Button> btnBullet, btnSuper, btnHealth, btnBomb, btnShield;
    engine::Ref<engine::Text> txtBullet, txtSuper, txtHealth, txtBomb, txtShield;
    engine::Ref<engine::GameObject> panelUniqueItem, panelUniqueItemShield;
    std::array<engine::Ref<engine::GameObject>, 2> shieldItemNoti{};
    // The shield button's hint, shown until the shield is first pressed in a loadout.
    engine::Ref<engine::GameObject> shieldHint;
    int costBullet = 1000, costSuper = 2000, costHealth = 5000, costBomb = 4000, costShield = 3000;

    void Show(int level);
    void ClickNextQuest();
    void ClickBackQuest();
    void ClickStart();
    void ClickClose();
    void ClickBullet();
    void ClickSuper();
    void ClickHealth();
    void ClickBomb();
    void ClickShield();
    void SelectUniqueBomb(int index);
    void SelectUniqueShield(int index);
    void CheckRewardLevel(int level);
    void CheckSkinShip();
    void UpdateValueItem();
    // The skins the skin page shows for a mission (1: three, 9: two, 10: one, else two).
    static int SkinsShown(int mission);
    int Taken(hangar::ConsumablePicker::Item item) const { return picker_.Taken(item); }
    void OnDestroy() override;

private:
    void BindPicker();
    hangar::ConsumablePicker picker_;
};

#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
