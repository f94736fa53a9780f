#include "hangar/MissionPopups.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "profile/StoredKeys.h"
#include "round/GameManager.h"
#include "round/endscreens/MissionRewards.h"

namespace {

void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
std::string RewardText(int amount) { return amount <= 1000 ? "x" + hangar::N0(amount) : hangar::N0(amount); }
bool SkinOwned(int ship, int skin) {
    return DecodeData::Get(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 0) == 1;
}
void LoadRound() {
    GameManager::relifeInlevel = 0;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

}  // namespace

void UIPopupSpecialDrone::Show(int index) {
    SetInfo(index);
    BasePopup::Show(nullptr, true, nullptr);
}

void UIPopupSpecialDrone::SetInfo(int index) {
    if (index < 0 || index > 7) index = 0;
    ItemManager::isShowUIDronePopup = true;
    selectLevel = index + 1;
    SetText(txtNameMission, hangar::Localize("txt_mission", "D" + std::to_string(selectLevel)));
    if (disableDrone) disableDrone->SetActive(ItemManager::GetMiniShip(selectLevel) == 0);
    const int progress = ItemManager::GetPassDroneSpecial(selectLevel);
    currentMode = progress >= 3 ? 0 : progress;
    SetCost(index);
}

void UIPopupSpecialDrone::SetCost(int index) {
    const int n = index + 1;
    const bool allWon = ItemManager::GetPassDroneSpecial(n) >= 3;
    SetText(txtTicket, "x" + std::to_string(mission_rewards::DroneTickets(n, currentMode)));
    if (allWon) {
        SetText(txtCoin, hangar::N0(mission_rewards::DroneReplayGold(n, currentMode)));
        if (awardTicket) awardTicket->SetActive(false);
    } else {
        SetText(txtCoin, RewardText(mission_rewards::DroneFirst(n, currentMode).amount));
    }
}

void UIPopupSpecialDrone::ClickSelectMode(int mode) {
    // The next unwon mode is the only choice until all three are won.
    if (mode < 0 || mode > 2 || ItemManager::GetPassDroneSpecial(selectLevel) < 3) return;
    PlayClickSound();
    currentMode = mode;
    SetCost(selectLevel - 1);
}

bool UIPopupSpecialDrone::CheckRequireShip() const { return hangar::ship::IsOwned(MissionShip(selectLevel)); }

bool UIPopupSpecialDrone::CheckRequireSkin() const {
    if (selectLevel == 8 && currentMode == 2) return true;
    return SkinOwned(MissionShip(selectLevel), currentMode);
}

void UIPopupSpecialDrone::AskUpgrade(const std::string& what, int ship, int skin, bool drone) {
    engine::Ref<UIPopupSpecialDrone> self(this);
    const int n = selectLevel;
    const std::string text = hangar::Localize("txt_require_unlock", "\n<Color=yellow>" + hangar::Localize(what)) + "</Color>";
    DialogConfirm::Instance()->Show(text, [self, n, ship, skin, drone] {
        auto go = [n, ship, skin, drone] {
            ItemManager::isBackSelectLV = true;
            if (drone) {
                ItemManager::miniShipTryNow = n;
            } else {
                ItemManager::shipTryNow = ship;
                ItemManager::skinTryNow = skin;
            }
            WaitScene::Instance()->LoadScene(scene_names::kUpgrade);
        };
        if (self) self->Hide(go);
        else go();
    }, nullptr, "");
}

void UIPopupSpecialDrone::ClickStart() {
    PlayClickSound();
    const int n = selectLevel;
    const int ship = MissionShip(n);
    if (disableDrone && disableDrone->activeSelf()) {
        return AskUpgrade("txt_drone" + std::to_string(n), ship, 0, true);
    }
    const std::string shipName = "txt_ship" + std::to_string(ship) + "_skin" + std::to_string(currentMode);
    if (currentMode >= 1) {
        if (!CheckRequireSkin()) return AskUpgrade(shipName, ship, currentMode, false);
        if (n == 8 && currentMode == 2) return hangar::ShowMessage(hangar::Localize("msg_coming_soon"));
        return Launch();
    }
    if (!CheckRequireShip()) return AskUpgrade(shipName, ship, 0, false);
    Launch();
}

void UIPopupSpecialDrone::Launch() {
    ItemManager::isSpecialMode = true;
    ItemManager::isSpecialDrone = true;
    ItemManager::isSpecialSkin = false;
    ItemManager::droneSpecialMode = currentMode;
    ItemManager::levelDroneSpecial = selectLevel;
    // The mode's skin, for this round only (the end screen puts the stored choice back).
    ItemManager::indexSkinSpaceship1 = currentMode;
    if (selectLevel >= 2) ItemManager::IndexSkinSpaceship(MissionShip(selectLevel)) = currentMode;
    Hide(LoadRound);
}

void UIPopupSpecialDrone::HidePopup() {
    PlayClickSound();
    const bool inRound = GameManager::Instance.get() != nullptr;
    Hide([inRound] {
        if (inRound) WaitScene::Instance()->LoadScene(scene_names::kChoseLevel);
    });
}

void UIPopupSpecialDrone::OnDestroy() {
    ItemManager::isShowUIDronePopup = false;
    VASKPlugins::SingletonPopup<UIPopupSpecialDrone>::OnDestroy();
}

void UILevelSpecial::Show(int level) {
    if (level < 1 || level > 10) level = 1;
    currentLevel = level;
    ItemManager::isShowUIShipPopup = true;
    skinPage = false;
    if (disableShip) disableShip->SetActive(!hangar::ship::IsOwned(level));
    SetText(txtTitle, hangar::Localize("txt_mission", "S" + std::to_string(level)));
    CheckRewardLevel(level);
    ItemManager::isSpecialSkin = false;
    BasePopup::Show(nullptr, true, nullptr);
    if (ItemManager::GetPassLevelSpecial(level) == 1) ClickNextQuest();
}

void UILevelSpecial::CheckRewardLevel(int level) {
    const bool passed = skinPage ? ItemManager::GetPassSkinSpecial(level) == 1 : ItemManager::GetPassLevelSpecial(level) == 1;
    const int amount = passed ? mission_rewards::ShipReplayGold(level, skinPage) : mission_rewards::ShipFirst(level, skinPage).amount;
    const bool gold = passed || mission_rewards::ShipFirst(level, skinPage).kind == mission_rewards::Kind::Gold;
    SetText(txtItem, gold ? hangar::N0(amount) : "x" + std::to_string(amount));
}

void UILevelSpecial::ClickNextQuest() {
    PlayClickSound();
    skinPage = true;
    SetText(txtTitle, hangar::Localize("txt_mission", "SS" + std::to_string(currentLevel)));
    CheckRewardLevel(currentLevel);
    // The best owned skin of the mission's ship is worn at once (3 before 2 before 1).
    for (int skin = 3; skin >= 1; --skin) {
        if (SkinOwned(currentLevel, skin)) {
            engine::Prefs::SetInt(stored_keys::SKIN_ACTIVE + std::to_string(currentLevel), skin);
            ItemManager::Instance()->UpdateData();
            if (disableShip) disableShip->SetActive(false);
            return;
        }
    }
    if (disableShip) disableShip->SetActive(true);
}

void UILevelSpecial::ClickBackQuest() {
    PlayClickSound();
    skinPage = false;
    if (disableShip) disableShip->SetActive(!hangar::ship::IsOwned(currentLevel));
    SetText(txtTitle, hangar::Localize("txt_mission", "S" + std::to_string(currentLevel)));
    CheckRewardLevel(currentLevel);
}

void UILevelSpecial::ClickStart() {
    PlayClickSound();
    const int n = currentLevel;
    if (disableShip && disableShip->activeSelf()) {
        engine::Ref<UILevelSpecial> self(this);
        DialogConfirm::Instance()->Show(hangar::Localize("txt_must_have_ship"), [self, n] {
            ItemManager::shipRecommend = n;
            auto go = [] { WaitScene::Instance()->LoadScene(scene_names::kUpgrade); };
            if (self) self->Hide(go);
            else go();
        }, nullptr, "");
        return;
    }
    ItemManager::isSpecialMode = true;
    ItemManager::isSpecialDrone = false;
    ItemManager::levelSpecial = n;
    ItemManager::isSpecialSkin = skinPage;
    Hide(LoadRound);
}

void UILevelSpecial::ClickClose() {
    PlayClickSound();
    const bool inRound = GameManager::Instance.get() != nullptr;
    Hide([inRound] {
        if (inRound) WaitScene::Instance()->LoadScene(scene_names::kHome);
    });
}

void UILevelSpecial::OnDestroy() {
    ItemManager::isShowUIShipPopup = false;
    VASKPlugins::SingletonPopup<UILevelSpecial>::OnDestroy();
}

namespace hangar {

void RegisterSpecialModePopupTemplates() {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    using VASKPlugins::RegisterPopupTemplate;
    RegisterPopupTemplate<UIPopupSpecialDrone>([](engine::GameObject& root, UIPopupSpecialDrone& p) {
        engine::Ref<UIPopupSpecialDrone> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->HidePopup(); });
        AddButton(root, "BtnStart", [self] { if (self) self->ClickStart(); });
        for (int m = 0; m < 3; ++m) {
            static constexpr const char* kModes[] = {"BtnMedium", "BtnHard", "BtnCrazy"};
            AddButton(root, kModes[m], [self, m] { if (self) self->ClickSelectMode(m); });
        }
        p.txtNameMission = AddText(root, "TxtNameMission");
        p.txtCoin = AddText(root, "TxtCoin");
        p.awardTicket = AddUiChild(root, "AwardTicket");
        p.txtTicket = AddText(*p.awardTicket, "TxtTicket");
        p.disableDrone = AddUiChild(root, "DisableDrone");
        p.disableDrone->SetActive(false);
    });
    RegisterPopupTemplate<UILevelSpecial>([](engine::GameObject& root, UILevelSpecial& p) {
        engine::Ref<UILevelSpecial> self(&p);
        AddButton(root, "BtnClose", [self] { if (self) self->ClickClose(); });
        AddButton(root, "BtnStart", [self] { if (self) self->ClickStart(); });
        AddButton(root, "BtnNextQuest", [self] { if (self) self->ClickNextQuest(); });
        AddButton(root, "BtnBackQuest", [self] { if (self) self->ClickBackQuest(); });
        p.txtTitle = AddText(root, "TxtTitle");
        p.txtItem = AddText(root, "TxtItem");
        p.disableShip = AddUiChild(root, "DisableShip");
        p.disableShip->SetActive(false);
    });
}

}  // namespace hangar
