/*
 * Lets the player swap ship 1 for another start ship and keeps the stored use counts in step with
 * that pick. ItemManager::startShip carries the pick as the ship number minus 1, with 0 for no
 * pick. A click goes through HandlerClickSpaceship, which undoes the pick, spends a stored use or
 * offers one for gold; the last two end in SetStartSpaceShip, which closes the chooser. Start has
 * to run before a price is quoted, because it scales the prices to the campaign difficulty.
 */
#include "hangar/UIChooseSpaceship.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/HangarUi.h"
#include "hangar/UICustomItem.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "round/GameManager.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
std::string UsesKey(int ship) { return stored_keys::NUM_SPACESHIP + std::to_string(ship); }
int Uses(int ship) { return engine::Prefs::GetInt(UsesKey(ship), 0); }
void AddUses(int ship, int n) { engine::Prefs::AddInt(UsesKey(ship), n); }
bool ValidShip(int ship) { return ship >= 2 && ship <= 10; }
void ShowOnLoadout(int index, bool chosen) {
    if (auto* loadout = UICustomItem::Current()) loadout->ChangeImageSpaceship(index, chosen);
}
}  // namespace

// Ships 2 and 3 are free from VIP 3, the later ones from their number plus 2: ship 4 at VIP 6,
// ship 10 at VIP 12. UICustomItem::FreeShipVip holds the same thresholds and has to change with
// this.
bool UIChooseSpaceship::FreeAtVip(int ship, int vip) { return ship <= 3 ? vip >= 3 : vip >= ship + 2; }

bool UIChooseSpaceship::NeedsPurchase(int ship) { return ValidShip(ship) && Uses(ship) <= 0 && !FreeAtVip(ship, ItemManager::vip); }

void UIChooseSpaceship::Show() { BasePopup::Show(nullptr, true, nullptr); }

void UIChooseSpaceship::Start() {
    // A pick made before the chooser opened has already cost a use, so it is returned before the
    // pick is cleared: startShip 3 returns one use of ship 4.
    if (ItemManager::startShip != 0) AddUses(ItemManager::startShip + 1, 1);
    ItemManager::startShip = 0;
    ShowOnLoadout(0, false);
    UpdateItem();
    const int d = GameManager::difficultLevelCampaign;
    for (int i = 0; i < kShips; ++i) {
        // The prices are overwritten in place, so a second run would scale them twice. At
        // difficulty 1 a price of 2000 becomes 2600 and is cut to 2500.
        costShip[static_cast<size_t>(i)] = UICustomItem::ScalePrice(costShip[static_cast<size_t>(i)], d);
        costShipUnlock[static_cast<size_t>(i)] = UICustomItem::ScalePrice(costShipUnlock[static_cast<size_t>(i)], d);
    }
}

void UIChooseSpaceship::UpdateItem() {
    for (int i = 0; i < kShips; ++i) {
        engine::Text* t = txtCountSpaceship[static_cast<size_t>(i)].get();
        if (!t) continue;
        if (FreeAtVip(i + 2, ItemManager::vip)) {
            // The stored count of a VIP-free ship can sink below 0, so an infinity sign stands in
            // for it.
            t->SetText("\u221e");
            t->SetFontSize(60);
        } else {
            t->SetText("x" + std::to_string(Uses(i + 2)));
        }
    }
}

int UIChooseSpaceship::Price(int ship) const {
    if (!ValidShip(ship)) return 0;
    const auto i = static_cast<size_t>(ship - 2);
    // Ships 2 and 3 skip the ownership lookup; their two prices start out equal. An owned ship 4
    // reads entry 2, which is 1500 instead of 2000 before scaling.
    const bool owned = ship >= 4 && DecodeData::Get(UpgradeWP::GetSpaceShipPrefsNew(ship), 0) == 1;
    return owned ? costShipUnlock[i] : costShip[i];
}

void UIChooseSpaceship::HandlerClickSpaceship(int ship) {
    if (!ValidShip(ship)) return;
    PlayClickSound();
    const int index = ship - 2;
    // A second click on the picked ship undoes it: with startShip 4, a click on ship 5 lands here.
    // A bought pick also comes back as a stored use.
    if (ItemManager::startShip == ship - 1) {
        ItemManager::startShip = 0;
        AddUses(ship, 1);
        UpdateItem();
        ShowOnLoadout(0, false);
        return;
    }
    if (!NeedsPurchase(ship)) {
        // Spent before SetStartSpaceShip, whose UpdateItem then shows the lowered count.
        AddUses(ship, -1);
        SetStartSpaceShip(index);
        return;
    }
    const int price = Price(ship);
    auto* dialog = UIDialogBuyItem::Instance();
    if (!dialog) return;
    engine::Ref<UIChooseSpaceship> self(this);
    // The price is fixed here, while the gold is checked when the player confirms. The purchase
    // covers this one pick directly, so the stored count stays as it is.
    dialog->Show(5 + index, price, [self, ship, index, price] {
        if (!GoldInapp::CheckGold(price)) {
            hangar::ShowGoldShortfall(price);
            return;
        }
        if (ship >= 4) {
            AnalysticManager::Instance()->LogEvent("CustomItem", {{"Type", "Spaceship" + std::to_string(ship)}, {"Mode", ""}});
        }
        GoldInapp::UpdateGold(-price, SpendGold::ItemInGame);
        if (self) {
            self->SetStartSpaceShip(index);
        } else {
            // The chooser went away while the dialog was up: the pick still stands.
            ItemManager::startShip = index + 1;
            ShowOnLoadout(index + 1, true);
        }
    }, nullptr, 0, 0);
}

void UIChooseSpaceship::SetStartSpaceShip(int index) {
    ItemManager::startShip = index + 1;
    UpdateValue(index);
    Hide();
}

void UIChooseSpaceship::UpdateValue(int index) {
    ShowOnLoadout(index + 1, true);
    UpdateItem();
}

void UIChooseSpaceship::ClickClose() {
    PlayClickSound();
    ShowOnLoadout(0, false);
    Hide();
}

namespace {

// The ship chooser: the ships in rows of three, each with its count under it, and OK at the bottom.
constexpr screenkit::Spot kChooseSpaceshipLayout[] = {
    screenkit::Grid("Ship{}", -300, 420, 260, 220, UIChooseSpaceship::kShips, 3, 300, 260, 2),
    screenkit::Rows("Ship{}/Count", 0, -88, 240, 44, UIChooseSpaceship::kShips, 0, 2),
    {"BtnOk", 0, -720, 400, 140},
};

}  // namespace

void UIChooseSpaceship::RegisterTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIChooseSpaceship>([](engine::GameObject& root, UIChooseSpaceship& p) {
        engine::Ref<UIChooseSpaceship> self(&p);
        for (int i = 0; i < kShips; ++i) {
            const int ship = i + 2;
            auto* b = VASKPlugins::AddButton(root, "Ship" + std::to_string(ship),
                                             [self, ship] { if (self) self->HandlerClickSpaceship(ship); });
            p.btnSpaceship[static_cast<size_t>(i)] = b;
            // The ship above its count: its drawing reaches well past its box, so the box is small.
            screenkit::AddButtonPicture(*b->gameObject(), "UI/Ships/Ship" + std::to_string(ship), 0.4f);
            // Needs the Icon child, so it has to follow AddButtonPicture.
            screenkit::Place(b->transform()->Find("Icon")->gameObject(), {0, 38}, {56, 56});
            p.txtCountSpaceship[static_cast<size_t>(i)] = VASKPlugins::AddText(*b->gameObject(), "Count");
        }
        p.btnOk = VASKPlugins::AddButton(root, "BtnOk", [self] { if (self) self->ClickClose(); });
        // Places the children by the names given above, so they must exist by now and match the
        // layout table.
        screenkit::LayOut(root, kChooseSpaceshipLayout);
        // Each ship's count of start uses under the word that says what it counts.
        for (const auto& count : p.txtCountSpaceship) {
            count->SetAlignment(engine::TextAnchor::MiddleCenter);
            screenkit::AddFigureCaption(*count->gameObject(), "txt_quantity", 36, 24);
        }
        screenkit::AddLabel("btn_done", root, "BtnOk");
    });
}
