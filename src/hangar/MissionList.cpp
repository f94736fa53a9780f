/*
 * Builds the two mission columns and handles their buttons. Each item carries its mission number
 * and a required level; a press checks that level against the stored one, then opens the ship or
 * drone popup, or a message naming the level to pass. Refresh sets the stars from the results kept
 * by ItemManager.
 */
#include "hangar/MissionList.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarPopups.h"
#include "hangar/HangarUi.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// True when the player may open a mission needing `levelRequire`; else says which level to pass.
bool PastRequiredLevel(int levelRequire) {
    // The click sounds whether or not the mission opens.
    PlayClickSound();
    // The comparison is strict: ship mission 1 needs level 10, so a stored 10 is refused and 11
    // opens it.
    if (DecodeData::Get(GAMESTATE::LEVEL, 0) > levelRequire) return true;
    hangar::ShowMessage(screenkit::Localize("msg_pass_level", std::to_string(levelRequire)));
    return false;
}

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// The two stars are independent: one marks the level result, the other the skin result.
void UILevelSpecialItem::Refresh() {
    Show(star, ItemManager::GetPassLevelSpecial(level) == 1);
    Show(star2, ItemManager::GetPassSkinSpecial(level) == 1);
}

void UILevelSpecialItem::ClickLevel() {
    if (!PastRequiredLevel(levelRequire)) return;
    if (UILevelSpecial* popup = UILevelSpecial::Instance()) popup->Show(level);
}

// A drone mission has a single star, lit once its stored result reaches 3.
void UILevelSpecialDrone::Refresh() { Show(star, ItemManager::GetPassDroneSpecial(level) >= 3); }

void UILevelSpecialDrone::ClickLevel() {
    if (!PastRequiredLevel(levelRequire)) return;
    // The drone popup takes a number counted from 0, so mission 1 passes 0, whereas the ship popup
    // takes the mission number as it is.
    if (UIPopupSpecialDrone* popup = UIPopupSpecialDrone::Instance()) popup->Show(level - 1);
}

namespace hangar {

// Mission 1 requires 10 and mission 10 requires 55.
int ShipMissionLevelRequire(int mission) { return 5 + 5 * mission; }
// Mission 1 requires 16 and mission 8 requires 44.
int DroneMissionLevelRequire(int mission) { return 12 + 4 * mission; }

namespace {

template <class Item>
Item* AddItem(engine::GameObject& list, int n, float x, float y) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddUiChild;
    auto* go = AddUiChild(list, "Mission" + std::to_string(n), {110, 90});
    go->transform()->SetLocalPosition({x, y, 0.0f});
    // Must come before the component is added; the caller switches the item on when it is
    // complete.
    go->SetActive(false);  // wakes with its fields in place
    auto* item = go->template AddComponent<Item>();
    item->level = n;
    // The button callback tests this Ref before calling the item.
    engine::Ref<Item> ref(item);
    item->btnLevel = AddButton(*go, "Btn", [ref] { if (ref) ref->ClickLevel(); });
    // The button is the whole item, inside the map's edge.
    auto* rect = engine::RectTransform::Of(item->btnLevel->gameObject());
    // Anchors at opposite corners with no extra size make the button follow the item's own 110 by
    // 90.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    return item;
}

}  // namespace

void BuildMissionLists(engine::GameObject& parent) {
    using VASKPlugins::AddUiChild;
    // Two columns at the map's edges: ship missions on the left, drone missions on the right.
    auto* ships = AddUiChild(parent, "ShipMissions", {100, 1000});
    for (int n = 1; n <= 10; ++n) {
        // Rows step down by 100, from y = 500 for mission 1 to -400 for mission 10.
        auto* item = AddItem<UILevelSpecialItem>(*ships, n, -470.0f, 500.0f - 100.0f * static_cast<float>(n - 1));
        item->levelRequire = ShipMissionLevelRequire(n);
        // Each mission flies the ship of its number: its button shows that ship.
        screenkit::AddButtonPicture(*item->btnLevel->gameObject(), "UI/Ships/Ship" + std::to_string(n), 0.45f);
        item->star = AddUiChild(*item->gameObject(), "Star", {30, 30});
        item->star2 = AddUiChild(*item->gameObject(), "Star2", {30, 30});
        // Switched on only now that the required level and both stars are set.
        item->gameObject()->SetActive(true);
    }
    auto* drones = AddUiChild(parent, "DroneMissions", {100, 800});
    for (int n = 1; n <= 8; ++n) {
        // The same row step as the ships, so drone mission 8 ends at y = -200.
        auto* item = AddItem<UILevelSpecialDrone>(*drones, n, 470.0f, 500.0f - 100.0f * static_cast<float>(n - 1));
        item->levelRequire = DroneMissionLevelRequire(n);
        screenkit::AddButtonPicture(*item->btnLevel->gameObject(), "UI/Drones/Drone" + std::to_string(n));
        item->star = AddUiChild(*item->gameObject(), "Star", {30, 30});
        item->gameObject()->SetActive(true);
    }
}

}  // namespace hangar
