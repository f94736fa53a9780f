/*
 * Moves consumables between the player's stock and the next round. Button presses come in through
 * Toggle, ClickBombKinds, ClickShield and the two Select methods, which call Choose, Unchoose or
 * OfferBuy, then save the count and redraw the label. Counts, chosen flags and active kinds are
 * static ItemManager state, while taken_ belongs to one picker, so a picker gives back only what
 * it took itself. An active kind is written before Choose, so it is in place when onChosen runs.
 */
#include "hangar/ConsumablePicker.h"

#include <string>

#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "hangar/HangarUi.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "services/AnalysticManager.h"

namespace hangar {

namespace {

constexpr const char* kAnalyticsNames[ConsumablePicker::kItems] = {"Bullet", "Super", "Health", "Bomb", "Shield"};

bool Owned(const std::string& key) { return DecodeData::Get(key, 0) == 1; }

void SetActive(const engine::Ref<engine::GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}

// Only a tap on these three buttons turns their label's "X" into "x".
bool TapMarksLabel(ConsumablePicker::Item item) {
    return item == ConsumablePicker::Bullet || item == ConsumablePicker::Super || item == ConsumablePicker::Health;
}

}  // namespace

// Returns a reference, so Choose and Unchoose change the stock in place.
int& ConsumablePicker::Count(Item item) {
    switch (item) {
        case Bullet: return ItemManager::numPower;
        case Super: return ItemManager::numSuper;
        case Health: return ItemManager::numLife;
        case Bomb: return ItemManager::numBoom;
        default: return ItemManager::numShield;
    }
}

bool& ConsumablePicker::Flag(Item item) {
    switch (item) {
        case Bullet: return ItemManager::powerUp;
        case Super: return ItemManager::superPower;
        case Health: return ItemManager::life;
        case Bomb: return ItemManager::activeBoom;
        default: return ItemManager::activeInvi;
    }
}

// At VIP 8 the bomb (7) and the shield (8) are free, while super (9) and health (10) still come
// from stock. Bullet falls to the default and is free at no level.
bool ConsumablePicker::FreeAtVip(Item item) {
    const int vip = ItemManager::vip;
    switch (item) {
        case Super: return vip >= 9;
        case Health: return vip >= 10;
        case Bomb: return vip >= 7;
        case Shield: return vip >= 8;
        default: return false;
    }
}

// Choose and Unchoose change the count in memory only, so their callers follow them with Save. The
// purchase in OfferBuy can go without, since it takes 0 and leaves the count as it was.
void ConsumablePicker::Save(Item item) {
    switch (item) {
        case Bullet: ItemManager::UpdateNumPower(false); break;
        case Super: ItemManager::UpdateNumSuper(false); break;
        case Health: ItemManager::UpdateNumLife(false); break;
        case Bomb: ItemManager::UpdateNumBoom(false); break;
        case Shield: ItemManager::UpdateNumShield(false); break;
    }
}

bool ConsumablePicker::ThunderBombOwned() { return Owned(GAMESTATE::ITEM_BOMB_THUNDER); }

bool ConsumablePicker::SpecialShieldOwned() {
    return Owned(GAMESTATE::ITEM_SHIELD_ICE) || Owned(GAMESTATE::ITEM_SHIELD_FIRE);
}

// Checks neither the stock nor the flag: the callers here make sure that `take` is covered and
// that the item is not chosen yet. A second Choose in a row would overwrite taken_ and lose the
// first amount.
void ConsumablePicker::Choose(Item item, int take) {
    Flag(item) = true;
    taken_[item] = take;
    Count(item) -= take;
    if (onChosen) onChosen(item, true);
}

// Does nothing for an item that is not chosen, so callers need not check first. With 5 bombs, a
// thunder bomb leaves 3 and sets taken_ to 2; this brings the count back to 5.
void ConsumablePicker::Unchoose(Item item) {
    if (!Flag(item)) return;
    Flag(item) = false;
    Count(item) += taken_[item];
    taken_[item] = 0;
    if (onChosen) onChosen(item, false);
}

void ConsumablePicker::HandBack(bool inRound) {
    for (Item item : {Health, Bullet, Super, Bomb, Shield}) {
        if (inRound && item == Shield && ItemManager::typeActiveInvi != 0) continue;
        if (!Flag(item)) continue;
        Unchoose(item);
        Save(item);
    }
}

void ConsumablePicker::Label(Item item) {
    engine::Text* t = labels[item].get();
    if (!t) return;
    const bool special = (item == Bomb && ItemManager::typeActiveBomb != 0) || (item == Shield && ItemManager::typeActiveInvi != 0);
    const bool plainSized = item == Bomb || item == Shield;
    // At VIP 8 with 7 shields, choosing fire takes 3 and the label reads "X4"; once it is given
    // back the label returns to the infinity sign.
    if (FreeAtVip(item) && !(special && Flag(item))) {
        t->SetText("\u221e");
        t->SetFontSize(plainSized ? 40 : 60);
        return;
    }
    t->SetFontSize(plainSized ? 25 : 60);
    const bool lower = !special && tapped_[item];
    t->SetText((lower ? "x" : "X") + std::to_string(Count(item)));
}

void ConsumablePicker::LabelAll() {
    for (int i = 0; i < kItems; ++i) Label(static_cast<Item>(i));
}

void ConsumablePicker::HidePanels() {
    SetActive(panelBomb, false);
    SetActive(panelShield, false);
}

void ConsumablePicker::OfferBuy(Item item, int kind, int price) {
    auto* dialog = UIDialogBuyItem::Instance();
    if (!dialog) return;
    // The answer can come after the popup is gone, so the callback holds its own reference to the
    // owner and tests it before touching any member. With no owner set, accepting an offer does
    // nothing.
    engine::Ref<engine::Object> alive = owner;
    const int typeBomb = item == Bomb ? kind : 0;
    const int typeShield = item == Shield ? kind : 0;
    dialog->Show(static_cast<int>(item), price, [this, alive, item, kind, price] {
        if (!alive) return;
        // A second answer to an offer already taken up buys nothing more.
        if (Flag(item)) return;
        // Gold is checked when the player accepts, not when the offer opens, so the balance of
        // that moment decides.
        if (!GoldInapp::CheckGold(price)) {
            ShowGoldShortfall(price);
            return;
        }
        GoldInapp::UpdateGold(-price, SpendGold::ItemInGame);
        AnalysticManager::Instance()->LogEvent("CustomItem", {{"Type", kAnalyticsNames[item]}, {"Mode", ""}});
        if (item == Bomb) ItemManager::typeActiveBomb = kind;
        if (item == Shield) ItemManager::typeActiveInvi = kind;
        Choose(item, 0);
        HidePanels();
        // The method that opened the offer does not wait for the answer before its own Label, so
        // the purchase redraws the label itself.
        Label(item);
    }, nullptr, typeBomb, typeShield);
}

void ConsumablePicker::Toggle(Item item, int price) {
    PlayClickSound();
    if (TapMarksLabel(item)) tapped_[item] = true;
    if (Flag(item)) {
        Unchoose(item);
    } else if (Count(item) >= 1 || FreeAtVip(item)) {
        // The plain button resets the kind; otherwise a special kind from an earlier choice would
        // still steer Label and HandBack.
        if (item == Bomb) ItemManager::typeActiveBomb = 0;
        if (item == Shield) ItemManager::typeActiveInvi = 0;
        Choose(item, FreeAtVip(item) ? 0 : 1);
    } else {
        OfferBuy(item, 0, price);
    }
    Save(item);
    Label(item);
}

void ConsumablePicker::ClickBombKinds() {
    PlayClickSound();
    Unchoose(Bomb);
    Save(Bomb);
    Label(Bomb);
    if (panelBomb) panelBomb->SetActive(!panelBomb->activeSelf());
}

void ConsumablePicker::ClickShield(int price) {
    SetActive(panelBomb, false);
    // Toggle plays the click sound itself, so this path leaves before the call below.
    if (!SpecialShieldOwned()) return Toggle(Shield, price);
    PlayClickSound();
    Unchoose(Shield);
    Save(Shield);
    Label(Shield);
    if (panelShield) panelShield->SetActive(!panelShield->activeSelf());
}

void ConsumablePicker::SelectBombKind(int kind, int basePrice) {
    if (kind < 0 || kind > 1) return;
    if (kind == 1 && !ThunderBombOwned()) return;
    if (Flag(Bomb)) {
        Unchoose(Bomb);
    } else if (kind == 0 && (Count(Bomb) >= 1 || FreeAtVip(Bomb))) {
        ItemManager::typeActiveBomb = 0;
        Choose(Bomb, FreeAtVip(Bomb) ? 0 : 1);
        SetActive(panelBomb, false);
    } else if (kind == 1 && Count(Bomb) >= 2) {
        ItemManager::typeActiveBomb = 1;
        Choose(Bomb, 2);
        SetActive(panelBomb, false);
    } else {
        OfferBuy(Bomb, kind, basePrice * (kind + 1));
    }
    Save(Bomb);
    Label(Bomb);
}

void ConsumablePicker::SelectShieldKind(int kind, int basePrice, bool chosenIsCleared) {
    if (kind < 0 || kind > 2) return;
    if (kind == 1 && !Owned(GAMESTATE::ITEM_SHIELD_ICE)) return;
    if (kind == 2 && !Owned(GAMESTATE::ITEM_SHIELD_FIRE)) return;
    const bool wasChosen = Flag(Shield);
    // Giving back first lets the new kind count the whole stock: with 3 shields and ice (2) chosen
    // only 1 is left, but after this line fire (3) can be taken. It also clears the flag, without
    // which the purchase callback would return early.
    Unchoose(Shield);
    const int need = kind + 1;
    if (wasChosen && chosenIsCleared) {
        // Only de-chosen.
    } else if (kind == 0 && (Count(Shield) >= 1 || FreeAtVip(Shield))) {
        ItemManager::typeActiveInvi = 0;
        Choose(Shield, FreeAtVip(Shield) ? 0 : 1);
        SetActive(panelShield, false);
    } else if (kind > 0 && Count(Shield) >= need) {
        ItemManager::typeActiveInvi = kind;
        Choose(Shield, need);
        SetActive(panelShield, false);
    } else {
        OfferBuy(Shield, kind, basePrice * need);
    }
    Save(Shield);
    Label(Shield);
}

}  // namespace hangar
