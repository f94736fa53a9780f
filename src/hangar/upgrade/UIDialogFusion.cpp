/*
 * Turns three evolve stones into one higher stone or nothing, by a single percentage roll that
 * bonus items improve. Show sets up the stone type, the free bonus and the cost; each bonus click
 * takes or returns its item at once and redraws the rates. ClickFusion charges the gold and fixes
 * the result in pendingResult, Fuse waits, and Complete then exchanges the stones.
 * ItemManager::isUsingFusion is the lock for that wait: clicks are ignored while it is set, and
 * OnDestroy reads it to choose between finishing the fusion and returning the bonus items.
 */
#include "hangar/upgrade/UIDialogFusion.h"

#include <string>

#include "engine/Prefs.h"
#include "engine/Random.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "hangar/HangarUi.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

constexpr int kEvolveStoneReward1 = 57;  // the reward popup's kind of ship 1's stone
constexpr int kBonusShip = 1, kBonusTicket = 3, kBonusPiece = 6;

// Per input stone 1..9: the three outcome stones and their base rates.
constexpr std::array<UIDialogFusion::Outcome, 9> kTable = {{
    {{2, 3, 4}, {30, 30, 20}},
    {{3, 4, 5}, {35, 25, 20}},
    {{4, 5, 6}, {35, 25, 20}},
    {{5, 6, 7}, {35, 25, 20}},
    {{6, 7, 8}, {35, 25, 20}},
    {{7, 8, 9}, {35, 25, 20}},
    {{8, 9, 10}, {35, 25, 20}},
    {{9, 10, 0}, {50, 30, -1}},
    {{10, 0, 0}, {80, -1, -1}},
}};

// {highest ship, VIP level}: ships up to the bound get the ship bonus free from that VIP level.
struct VipShips {
    int ship;
    int vip;
};
// Both columns rise together, so the first row that covers the ship sets the level it needs: ship
// 1 falls under {3, 3} and needs VIP 3, ship 5 needs VIP 7.
constexpr VipShips kVipShips[] = {{3, 3}, {4, 6}, {5, 7}, {6, 8}, {7, 9}, {8, 10}, {9, 11}, {10, 12}};

int ShipItems(int ship) { return engine::Prefs::GetInt(stored_keys::NUM_SPACESHIP + std::to_string(ship), 0); }
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}

}  // namespace

// Shares the luck out so that the slots grow by exactly the amount the failure chance shrinks.
// With three outcomes each gets a third and the remainder goes to the lower stones first. For
// stone 1 and luck 10, q = 3 and r = 1, so 30, 30, 20 become 34, 33, 23: 90 in all, leaving 10 for
// failure.
UIDialogFusion::Outcome UIDialogFusion::Rates(int t, int l) {
    if (t < 1 || t > 9) return {{0, 0, 0}, {-1, -1, -1}};
    Outcome o = kTable[static_cast<size_t>(t - 1)];
    if (t <= 7) {
        const int q = l / 3, r = l % 3;
        o.rate[0] += q + (r >= 1 ? 1 : 0);
        o.rate[1] += q + (r >= 2 ? 1 : 0);
        o.rate[2] += q;
    } else if (t == 8) {
        // With two outcomes the odd point goes to the lower stone: luck 7 adds 4 and 3.
        o.rate[0] += l / 2 + l % 2;
        o.rate[1] += l / 2;
    } else {
        o.rate[0] += l;
    }
    return o;
}

// Walks the slots as stacked ranges. For stone 1 with luck 10 the bounds are 34, 67 and 90: roll
// 33 gives stone 2, roll 34 stone 3, roll 89 stone 4, and 90 or more fails. An empty slot's -1
// lowers the bound, so a roll that passed the slots before it cannot land there.
int UIDialogFusion::Resolve(int t, int l, int roll) {
    const Outcome o = Rates(t, l);
    int bound = 0;
    for (size_t i = 0; i < 3; ++i) {
        bound += o.rate[i];
        if (roll < bound) return o.stone[i];
    }
    return 0;
}

bool UIDialogFusion::CheckShipVip(int typeShip) {
    const int vip = DecodeData::Get(GAMESTATE::VIP, 0);
    for (const VipShips& row : kVipShips) {
        if (row.ship >= typeShip && vip >= row.vip) return true;
    }
    return false;
}

// Starts from a clean state: ticket and piece bonuses are off, and luck is 1 if the ship bonus is
// free, else 0. The counts and rates are drawn from these fields, so they are set first.
void UIDialogFusion::Show(int typeStone) {
    if (typeStone < 1 || typeStone > 9) return;  // ship 10's stones cannot be fused
    typeFusion = typeStone;
    isShipVip = CheckShipVip(typeStone);
    bonusShip = typeStone == 1 || isShipVip;
    bonusTicket = bonusPiece = false;
    percentLucky = bonusShip ? kBonusShip : 0;
    costFusion = Cost(typeStone);
    SetText(txtCost, screenkit::Thousands(costFusion));
    if (imgShipItem) imgShipItem->SetSprite("UI/Ships/Ship" + std::to_string(typeStone));
    ShowCounts();
    CheckPercentLucky();
    BasePopup::Show(nullptr, true, nullptr);
}

void UIDialogFusion::ShowCounts() {
    const bool free = typeFusion == 1 || isShipVip;
    SetText(txtShipItem, free ? "\xE2\x88\x9E" : "x" + std::to_string(ShipItems(typeFusion)));
    SetText(txtTicket, "x" + std::to_string(ItemManager::GetTicketMiniship()));
    SetText(txtPiece, "x" + std::to_string(ItemManager::GetPiece()));
}

void UIDialogFusion::CheckPercentLucky() {
    // Must match what Rates leaves over; this holds because the base rates of each stone add up to
    // 80 and the luck is handed out in full.
    rateFail = kBaseFail - percentLucky;
    const Outcome o = Rates(typeFusion, percentLucky);
    for (size_t i = 0; i < 3; ++i) {
        if (auto* t = txtRate[i].get()) {
            // An empty slot would read "-1%", so its text object is switched off; its picture is
            // left untouched.
            t->gameObject()->SetActive(o.stone[i] != 0);
            t->SetText(std::to_string(o.rate[i]) + "%");
        }
        if (engine::Image* stone = imgItemFusion[i].get(); stone && o.stone[i] != 0)
            stone->SetSprite("IconStone" + std::to_string(o.stone[i]));
    }
    SetText(txtPercentLucky, "+" + std::to_string(percentLucky) + "%");
    SetText(txtRateFail, std::to_string(rateFail) + "%");
}

// A toggle that pays on the way in and refunds on the way out, so the stored count already
// reflects the choice. A free ship bonus cannot be toggled: switching it off would refund an item
// that was not taken.
void UIDialogFusion::ClickBonusShip() {
    if (ItemManager::isUsingFusion || typeFusion == 1 || isShipVip) return;
    PlayClickSound();
    const std::string key = stored_keys::NUM_SPACESHIP + std::to_string(typeFusion);
    if (!bonusShip) {
        if (ShipItems(typeFusion) < 1) {
            hangar::ShowMessage("You dont have this ship item");
            return;
        }
        engine::Prefs::SetInt(key, ShipItems(typeFusion) - 1);
        bonusShip = true;
        percentLucky += kBonusShip;
    } else {
        engine::Prefs::SetInt(key, ShipItems(typeFusion) + 1);
        bonusShip = false;
        percentLucky -= kBonusShip;
    }
    ShowCounts();
    CheckPercentLucky();
}

void UIDialogFusion::ClickBonusTicket() {
    if (ItemManager::isUsingFusion) return;
    PlayClickSound();
    if (bonusTicket) {
        // The argument is a change to the balance, not a new total: 1 gives the ticket back, -1
        // takes it.
        ItemManager::SetTicketMiniship(1);
        bonusTicket = false;
        percentLucky -= kBonusTicket;
    } else if (ItemManager::GetTicketMiniship() < 1) {
        if (auto* d = UIDialogBuyItem::Instance()) d->ShowEnough(TypeEnough::TICKET, 1, 0, [] { hangar::OpenShop(2); });
        return;
    } else {
        ItemManager::SetTicketMiniship(-1);
        bonusTicket = true;
        percentLucky += kBonusTicket;
    }
    ShowCounts();
    CheckPercentLucky();
}

void UIDialogFusion::ClickBonusPiece() {
    if (ItemManager::isUsingFusion) return;
    PlayClickSound();
    if (bonusPiece) {
        ItemManager::AddPiece(1);
        bonusPiece = false;
        percentLucky -= kBonusPiece;
    } else if (ItemManager::GetPiece() < 1) {
        hangar::ShowPieceShortfall(ItemManager::GetPiece() + 1);
        return;
    } else {
        ItemManager::AddPiece(-1);
        bonusPiece = true;
        percentLucky += kBonusPiece;
    }
    ShowCounts();
    CheckPercentLucky();
}

void UIDialogFusion::ClickFusion() {
    if (ItemManager::isUsingFusion) return;  // a second press while one runs
    PlayClickSound();
    if (!GoldInapp::CheckGold(costFusion)) return hangar::ShowGoldShortfall(costFusion);
    if (ItemManager::GetEvolveStone(typeFusion) < 3) return hangar::ShowMessage("Not enough stone to Fusion!");
    // Nothing has been taken up to this point, so the refusals above need no undo. The lock is set
    // before the payment and stays until Complete clears it.
    ItemManager::isUsingFusion = true;
    // The gold is paid and the roll made now; the stones go and the result comes when the
    // fusion's wait is over.
    GoldInapp::UpdateGold(-costFusion, SpendGold::Spin);
    pendingResult = Resolve(typeFusion, percentLucky, engine::Random::Range(0, 100));
    if (btnFusion) btnFusion->SetInteractable(false);
    if (fxLightFusion) fxLightFusion->SetActive(true);
    StartCoroutine(Fuse());
}

engine::Routine UIDialogFusion::Fuse() {
    co_await engine::WaitForSeconds{kFusionSeconds};
    if (btnFusion) btnFusion->SetInteractable(true);
    if (fxLightFusion) fxLightFusion->SetActive(false);
    const int stone = Complete();
    SetText(txtResult, stone != 0 ? "Stone" + std::to_string(stone) : "Fail");
    // The reward kinds follow the stone numbers, so stone 4 is shown as 57 + 4 - 1 = 60.
    if (stone != 0) {
        if (auto* reward = UIRewardAll::instance.get()) reward->ShowItem({kEvolveStoneReward1 + stone - 1}, {1});
    }
    ResetStateFusion();
}

// Shared by the end of the wait and by OnDestroy, so it touches only data and no widgets. Clearing
// the bonus flags keeps a later GiveBackBonuses from refunding items this fusion used up.
int UIDialogFusion::Complete() {
    const int stone = pendingResult;
    if (stone != 0) ItemManager::SetEvolveStone(stone, 1);
    ItemManager::SetEvolveStone(typeFusion, -3);
    lastResult = stone;
    // The bonus items were spent on this fusion.
    bonusShip = bonusTicket = bonusPiece = false;
    ItemManager::isUsingFusion = false;
    return stone;
}

void UIDialogFusion::ResetStateFusion() {
    // VIP is read again so that the next fusion starts with the free bonus the player has now.
    isShipVip = CheckShipVip(typeFusion);
    bonusShip = typeFusion == 1 || isShipVip;
    bonusTicket = bonusPiece = false;
    percentLucky = bonusShip ? kBonusShip : 0;
    ShowCounts();
    CheckPercentLucky();
}

void UIDialogFusion::GiveBackBonuses() {
    // Bonus items switched on but not used by a fusion go back to the player.
    if (bonusTicket) ItemManager::SetTicketMiniship(1);
    if (bonusPiece) ItemManager::AddPiece(1);
    // A free ship bonus took no item, so there is none to return. Clearing the flags afterwards
    // makes a second call harmless, as when the popup is closed and later destroyed.
    if (bonusShip && typeFusion != 1 && !isShipVip) {
        engine::Prefs::SetInt(stored_keys::NUM_SPACESHIP + std::to_string(typeFusion), ShipItems(typeFusion) + 1);
    }
    bonusShip = bonusTicket = bonusPiece = false;
}

void UIDialogFusion::ClickClose() {
    if (ItemManager::isUsingFusion) return;
    PlayClickSound();
    GiveBackBonuses();
    Hide();
}

void UIDialogFusion::OnDestroy() {
    // A scene change during the wait ends the fusion as the wait would have: its gold is paid.
    if (ItemManager::isUsingFusion) Complete();
    else GiveBackBonuses();
    VASKPlugins::SingletonPopup<UIDialogFusion>::OnDestroy();
}
