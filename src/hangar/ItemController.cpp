/*
 * Sells consumables and start-ship uses for gold. Start binds the buttons to their handlers and
 * draws the counts; a handler then pays, raises its count and redraws all the labels. Item counts
 * live in ItemManager, while ship uses are kept directly in Prefs under a key for each ship.
 */
#include "hangar/ItemController.h"

#include <string>

#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventClickButton.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"

namespace {

// Ordered by ship, starting at kFirstShip: ship 5 reads index 3, which is 2000 gold. A new ship
// needs its price at the matching place.
constexpr int kShipPrices[ItemController::kShips] = {
    ItemController::goldSpaceship2, ItemController::goldSpaceship3, ItemController::goldSpaceship4,
    ItemController::goldSpaceship5, ItemController::goldSpaceship6, ItemController::goldSpaceship7,
};

// Built from the ship number, not the array index, so the label and the purchase read the same
// entry.
std::string ShipUsesKey(int ship) { return stored_keys::NUM_SPACESHIP + std::to_string(ship); }

// Takes the price when the gold covers it.
bool Pay(int price) {
    // Checks before spending, so a false result leaves the gold untouched and the caller must add
    // nothing.
    if (!GoldInapp::CheckGold(price)) return false;
    GoldInapp::UpdateGold(-price, SpendGold::ItemInGame);
    return true;
}

void Label(const engine::Ref<engine::Text>& text, int count) {
    if (text) text->SetText("X" + std::to_string(count));
}

}  // namespace

void ItemController::Start() {
    engine::Ref<ItemController> self(this);
    // Binds a handler through a member pointer and skips buttons the scene leaves unset.
    auto wire = [&self](const engine::Ref<EventClickButton>& b, void (ItemController::*fn)()) {
        if (b) b->OnClickButton.AddListener([self, fn] { if (auto* c = self.get()) (c->*fn)(); });
    };
    wire(btnPower, &ItemController::HandClickPower);
    wire(btnSuper, &ItemController::HandClickSuper);
    wire(btnHeath, &ItemController::HandClickHeath);
    wire(btnBoom, &ItemController::HandClickBoom);
    wire(btnShied, &ItemController::HandClickShied);
    for (int i = 0; i < kShips; ++i) {
        if (const auto& b = btnSpaceship[static_cast<size_t>(i)]) {
            // Captures the ship number by value, so button 0 keeps selling ship 2 after the loop
            // ends.
            b->OnClickButton.AddListener([self, ship = kFirstShip + i] { if (auto* c = self.get()) c->HandClickSpaceship(ship); });
        }
    }
    UpdateTextItem();
}

void ItemController::UpdateTextItem() {
    Label(power, ItemManager::numPower);
    Label(super, ItemManager::numSuper);
    Label(heath, ItemManager::numLife);
    Label(boom, ItemManager::numBoom);
    Label(shied, ItemManager::numShield);
    for (int i = 0; i < kShips; ++i) Label(spaceShip[static_cast<size_t>(i)], engine::Prefs::GetInt(ShipUsesKey(kFirstShip + i), 0));
}

// Paying comes first, so a refused press changes no count; the other item handlers keep the same
// order.
void ItemController::HandClickPower() {
    if (!Pay(goldPower)) return;
    ++ItemManager::numPower;
    ItemManager::UpdateNumPower(false);
    UpdateTextItem();
}

void ItemController::HandClickSuper() {
    if (!Pay(goldSuper)) return;
    ++ItemManager::numSuper;
    ItemManager::UpdateNumSuper(false);
    UpdateTextItem();
}

void ItemController::HandClickHeath() {
    if (!Pay(goldHeath)) return;
    ++ItemManager::numLife;
    ItemManager::UpdateNumLife(false);
    UpdateTextItem();
}

void ItemController::HandClickBoom() {
    if (!Pay(goldBoom)) return;
    ++ItemManager::numBoom;
    ItemManager::UpdateNumBoom(false);
    UpdateTextItem();
}

void ItemController::HandClickShied() {
    if (!Pay(goldShied)) return;
    ++ItemManager::numShield;
    ItemManager::UpdateNumShield(false);
    UpdateTextItem();
}

void ItemController::HandClickSpaceship(int ship) {
    // Guards the price index below: ship 1 would give -1 and ship 8 would give 6, both outside the
    // six prices.
    if (ship < kFirstShip || ship >= kFirstShip + kShips) return;
    if (!Pay(kShipPrices[ship - kFirstShip])) return;
    // A ship never bought reads as 0, so its first purchase stores 1.
    engine::Prefs::SetInt(ShipUsesKey(ship), engine::Prefs::GetInt(ShipUsesKey(ship), 0) + 1);
    UpdateTextItem();
}
