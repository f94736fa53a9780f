// The pilot at the level select: the campaign level, the boss tab and the loadout's start ship.
#include "Pilot.h"

#include <string>

#include "PilotCommon.h"
#include "profile/GoldInapp.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/BasePopup.h"
#include "hangar/BossPicker.h"
#include "hangar/HangarPopups.h"
#include "hangar/MissionList.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/UICustomItem.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

namespace {

// Campaign rounds a boss-mode pilot may play per level of the boss before it gives up meeting it.
constexpr int kMeetingRoundsPerLevel = 3;

engine::Button* ButtonAt(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->GetComponent<engine::Button>() : nullptr;
}

std::string CampaignLevelButton(int level) { return "ChooseLevel/GroupCampaign/Levels/Level" + std::to_string(level) + "/Btn"; }

}  // namespace

void Pilot::AtLevelSelect() {
    if (options_.endless) {
        StartEndless();
        return;
    }
    if (options_.openLevels && DecodeData::Get(GAMESTATE::LEVEL, 1) < options_.level) {
        OpenLevels();
        return;
    }
    if (!options_.bossMode) {
        PickCampaignLevel(options_.level, options_.difficulty);
        return;
    }
    // A boss is met in the campaign: a profile that has not met this one yet plays its next
    // campaign levels first, as a player would, then comes back to the boss tab.
    const int met = DecodeData::Get(GAMESTATE::LEVEL_BOSS, 0);
    if (met >= options_.level) {
        AtBossTab();
        return;
    }
    const int open = DecodeData::Get(GAMESTATE::LEVEL, 1);
    if (meetingRounds_ >= kMeetingRoundsPerLevel * options_.level) {
        Fail("boss level " + std::to_string(options_.level) + " is still not met after " + std::to_string(meetingRounds_) +
             " campaign rounds (the profile has reached level " + std::to_string(open) + ")");
        return;
    }
    if (!ButtonAt(CampaignLevelButton(open)) || !engine::Resources::HasTemplate("Level" + std::to_string(open))) {
        Fail("boss level " + std::to_string(options_.level) + " is not met yet and campaign level " + std::to_string(open) +
             ", the next one on the way to it, is not in the game");
        return;
    }
    PickCampaignLevel(open, 0);
}

// Boss mode as a player reaches it: the boss tab, the arrows to the boss asked for, then its
// difficulty button.
void Pilot::AtBossTab() {
    // The picker answers a difficulty it does not allow with a message: say it and stop.
    if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->textContent) {
        Fail("the boss picker refused: " + d->textContent->text());
        return;
    }
    if (CloseTopPopup()) return;
    OnlyBossTypeManager* picker = OnlyBossTypeManager::instance.get();
    if (!picker || !picker->gameObject()->activeInHierarchy()) {
        if (!TapPath("ChooseLevel/BtnBoss")) Fail("the level select has no boss tab");
        return;
    }
    if (picker->checkClick) return;
    const int slot = options_.level / 4 - 1;
    if (options_.level % 4 != 0 || slot < 0 || slot >= static_cast<int>(picker->bossListView.size())) {
        Fail("level " + std::to_string(options_.level) + " has no boss (boss levels are 4, 8, ..., 160)");
        return;
    }
    const std::string root = "ChooseLevel/GroupBoss/BossPicker/";
    if (picker->indexBossView != slot) {
        if (!TapPath(root + (picker->indexBossView < slot ? "BtnNext" : "BtnBack"))) Fail("the boss picker's arrows do not move");
        return;
    }
    static constexpr const char* kButtons[] = {"BtnEasy", "BtnMedium", "BtnHard"};
    if (options_.difficulty < 1 || options_.difficulty > 3) {
        Fail("boss mode plays difficulty 1, 2 or 3");
        return;
    }
    if (!TapPath(root + kButtons[options_.difficulty - 1])) Fail("the boss picker has no difficulty buttons");
}

// The loadout opens over the level select once a level is picked (or by itself after the
// tutorial): start when it is for the level asked for, else close it and pick that level.
void Pilot::PickCampaignLevel(int levelNumber, int difficulty) {
    if (UICustomItem* loadout = engine::FindObjectOfType<UICustomItem>(); loadout && loadout->IsShowed()) {
        // A difficulty the profile may not play yet is refused with a message over the loadout.
        if (DialogConfirm* d = DialogConfirm::Current(); d && d->IsShowed() && d->textContent) {
            Fail("the loadout refused: " + d->textContent->text());
            return;
        }
        if (GameManager::levelScene == levelNumber && loadout->btnStart) {
            // The loadout opens on the level's next difficulty: page to the one asked for.
            if (loadout->index > difficulty && loadout->btnBack && TapObject(loadout->btnBack->gameObject())) return;
            if (loadout->index < difficulty && loadout->btnNext && TapObject(loadout->btnNext->gameObject())) return;
            if (PickShip()) return;
            if (TapObject(loadout->btnStart->gameObject())) return;
        }
        if (CloseTopPopup()) return;
    }
    if (options_.droneMission || options_.shipMission) {
        // The mission's list item opens its popup; the pilot starts it from there.
        const bool drone = options_.droneMission != 0;
        const int mission = drone ? options_.droneMission : options_.shipMission;
        VASKPlugins::BasePopup* popup = drone ? static_cast<VASKPlugins::BasePopup*>(UIPopupSpecialDrone::Current())
                                              : static_cast<VASKPlugins::BasePopup*>(UILevelSpecial::Current());
        if (popup && popup->IsShowed()) {
            if (!TapObject(popup->transform()->Find("BtnStart") ? popup->transform()->Find("BtnStart")->gameObject() : nullptr)) {
                CloseTopPopup();
            }
            return;
        }
        if (CloseTopPopup()) return;
        const int require = drone ? hangar::DroneMissionLevelRequire(mission) : hangar::ShipMissionLevelRequire(mission);
        if (DecodeData::Get(GAMESTATE::LEVEL, 1) <= require) {
            Fail(std::string(drone ? "drone" : "ship") + " mission " + std::to_string(mission) + " opens after level " +
                 std::to_string(require));
            return;
        }
        const std::string item = std::string("ChooseLevel/GroupCampaign/") + (drone ? "DroneMissions" : "ShipMissions") +
                                 "/Mission" + std::to_string(mission) + "/Btn";
        if (!TapPath(item)) Fail("the level select has no item for " + std::string(drone ? "drone" : "ship") + " mission " +
                                 std::to_string(mission));
        lastAction_ = engine::Time::unscaledTimeAsDouble();
        return;
    }
    if (CloseTopPopup()) return;
    // The stored campaign level is the highest one open.
    if (const int open = DecodeData::Get(GAMESTATE::LEVEL, 1); levelNumber > open) {
        Fail("level " + std::to_string(levelNumber) + " is not open yet (this profile has reached level " +
             std::to_string(open) + ")");
        return;
    }
    const std::string level = CampaignLevelButton(levelNumber);
    if (!ButtonAt(level)) {
        Fail("level " + std::to_string(levelNumber) + " is not on the level select");
        return;
    }
    if (!TapPath(level)) Fail("level " + std::to_string(levelNumber) + " cannot be picked (locked?)");
}

bool Pilot::PickShip() {
    const int ship = options_.ship;
    if (ship < 2 || ship > 10 || ItemManager::startShip == ship - 1) return false;
    if (UIDialogBuyItem* buy = UIDialogBuyItem::Current(); buy && buy->btnBuy) {
        if (TapObject(buy->btnBuy->gameObject())) return true;
    }
    if (UIChooseSpaceship* chooser = UIChooseSpaceship::Current(); chooser && chooser->IsShowed()) {
        // A pick without a stored use is bought for gold. One the player cannot pay for only leads
        // from the price to the shop and back: the run ends with the reason instead.
        if (const int price = chooser->Price(ship); UIChooseSpaceship::NeedsPurchase(ship) && GoldInapp::gold < price) {
            Fail("ship " + std::to_string(ship) + " is not affordable: a round with it costs " + std::to_string(price) +
                 " gold in the loadout and the player has " + std::to_string(GoldInapp::gold) + " (and no stored use of it)");
            return true;
        }
        const auto& b = chooser->btnSpaceship[static_cast<size_t>(ship - 2)];
        if (b && TapObject(b->gameObject())) return true;
        Fail("the ship chooser has no button for ship " + std::to_string(ship));
        return true;
    }
    UICustomItem* loadout = UICustomItem::Current();
    if (loadout && loadout->btnSpaceship && TapObject(loadout->btnSpaceship->gameObject())) return true;
    Fail("the loadout has no start-ship button to tap");
    return true;
}
