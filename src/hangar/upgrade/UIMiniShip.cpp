/*
 * Runs the panel for the drone picked in the upgrade screen: it shows the drone as locked or owned
 * and lets the player unlock or upgrade it. Handlers ask Drone() which drone is meant, so the
 * selection stays with UIUpgradeShip and is not copied here. Unlocks and upgrades share one path:
 * check state and funds, charge, then hand over to Unlocked or Upgraded, which record the change,
 * redraw through SetInfo and report it. Tickets are paid together with gold, pieces alone.
 */
#include "hangar/upgrade/UIMiniShip.h"

#include <string>

#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "hangar/HangarUi.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "round/items/DialogItemManager.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->SetText(s);
}
// Takes the number missing, not the price. The shop callback captures nothing, so it does not
// depend on this panel still being there when it runs.
void TicketShortfall(int missing) {
    if (auto* d = UIDialogBuyItem::Instance()) d->ShowEnough(TypeEnough::TICKET, missing, 0, [] { hangar::OpenShop(2); });
}
// Plays the matching effect and refreshes the picker's CP. Without a picker there is nothing to
// refresh and the change itself stands.
void AfterChange(bool upgrade) {
    IconPickUpgrade* pick = IconPickUpgrade::Existing();
    if (!pick) return;
    if (upgrade) pick->ShowFxUpgrade();
    else pick->ShowFxUnlock();
    pick->UpdateCP();
}
// Level here is the player's stored level, not the drone's. For upgrades the extra pair goes in
// second place, giving Drone, Value, Currency, Level.
void Analytics(const char* name, int d, int currency, bool upgrade) {
    std::vector<std::pair<std::string, std::string>> p = {{"Drone", std::to_string(d)}, {"Currency", std::to_string(currency)},
                                                          {"Level", std::to_string(DecodeData::Get(GAMESTATE::LEVEL, 0))}};
    if (upgrade) p.insert(p.begin() + 1, {"Value", "1"});
    AnalysticManager::Instance()->LogEvent(name, std::move(p));
}

}  // namespace

// One row per drone, with drone d at index d - 1. Callers index it with Drone(), which stays
// within 1 to 8, so there is no bounds check. The table is static, which keeps the returned
// reference valid.
const std::array<UIMiniShip::DroneCosts, 8>& UIMiniShip::Costs() {
    static constexpr std::array<DroneCosts, 8> kCosts = {{
        {1, 10, 2000, 1, 1000},
        {2, 20, 5000, 2, 2000},
        {3, 30, 10000, 3, 3000},
        {3, 40, 17000, 4, 4000},
        {4, 50, 26000, 5, 5000},
        {4, 60, 37000, 6, 6000},
        {5, 70, 50000, 7, 7000},
        {5, 80, 70000, 8, 8000},
    }};
    return kCosts;
}

void UIMiniShip::Awake() { instance = this; }

void UIMiniShip::Start() {
    engine::Ref<UIMiniShip> self(this);
    // Binds a button to a member function through the reference, which is tested at the press in
    // case the panel is gone by then. Unassigned buttons are skipped.
    auto bind = [self](const engine::Ref<engine::Button>& b, void (UIMiniShip::*fn)()) {
        if (b) b->onClick.AddListener([self, fn] { if (self) (self.get()->*fn)(); });
    };
    bind(btnUpgradeTicket, &UIMiniShip::ClickUpgradeTicket);
    bind(btnUpgradePiece, &UIMiniShip::ClickUpgradePiece);
    bind(btnUnlockTicket, &UIMiniShip::ClickUnlockTicket);
    bind(btnUnlockPiece, &UIMiniShip::ClickUnlockPiece);
    bind(btnTryNow, &UIMiniShip::ClickTryNow);
    SetInfo();
}

// Turns the screen's index 0 to 7 into a drone number 1 to 8. With no screen, or an index outside
// that range, it falls back to drone 1, so table and array lookups by d - 1 stay in bounds.
int UIMiniShip::Drone() const {
    const UIUpgradeShip* screen = UIUpgradeShip::instance.get();
    const int index = screen ? screen->currentIndexMini : 0;
    return index >= 0 && index < 8 ? index + 1 : 1;
}

// Redraws the whole panel from stored state, so it can be called after any change. An owned drone
// gets the upgrade side, any other the unlock side; each branch also switches off what the other
// one shows, since the selection may have moved between the two kinds.
void UIMiniShip::SetInfo() {
    const int d = Drone();
    const DroneCosts& c = Costs()[static_cast<size_t>(d - 1)];
    for (int i = 0; i < 5; ++i) {
        if (engine::Image* star = imgStar[static_cast<size_t>(i)].get()) star->SetSprite(i < c.stars ? "StarActive" : "StarDeActive");
    }
    CheckRequireUnlock();
    const int tickets = ItemManager::GetTicketMiniship();
    if (ItemManager::GetMiniShip(d) == 1) {
        if (btnUnlockTicket) btnUnlockTicket->gameObject()->SetActive(false);
        if (btnUnlockPiece) btnUnlockPiece->gameObject()->SetActive(false);
        SetActive(uiUnlock, true);
        for (int k = 1; k <= 8; ++k) SetActive(unlockShip[static_cast<size_t>(k - 1)], k == d);
        // Level 10 is the top, the same limit the upgrade clicks test. At the top the price texts
        // keep their old values and the max markers are switched on.
        const bool max = ItemManager::GetPowerMiniShip(d) > 9;
        SetActive(upgradeMaxTicket, max);
        SetActive(upgradeMaxPiece, max);
        if (!max) {
            SetText(txtUpgradeTicket, std::to_string(c.upgrade));
            SetText(txtUpgradePiece, std::to_string(c.upgrade));
            SetText(txtUpgradeGold, screenkit::Thousands(c.upgradeGold));
        }
        SetText(txtTicket, screenkit::Localize("txt_drone_tickets_x", std::to_string(tickets)));
        SetIndexPower();
    } else {
        if (btnUnlockTicket) btnUnlockTicket->gameObject()->SetActive(true);
        if (btnUnlockPiece) btnUnlockPiece->gameObject()->SetActive(true);
        SetActive(uiUnlock, false);
        SetText(txtUnlockTicket, std::to_string(c.unlock));
        SetText(txtUnlockPiece, std::to_string(c.unlock));
        SetText(txtUnlockGold, screenkit::Thousands(c.unlockGold));
        // A locked drone shows tickets held against the unlock price, such as "4/10"; an owned one
        // shows just the number held.
        SetText(txtTicket, screenkit::Localize("txt_drone_tickets_x", std::to_string(tickets) + "/" + std::to_string(c.unlock)));
    }
}

// Names the drone before this one while it is not yet owned. Drone 1 has none before it, so the
// notice stays off there and d - 1 is not looked up.
void UIMiniShip::CheckRequireUnlock() {
    const int d = Drone();
    const bool show = d >= 2 && ItemManager::GetMiniShip(d - 1) != 1;
    SetActive(requireUnlockObj, show);
    if (show) {
        const std::string name = "<Color=Yellow>" + screenkit::Localize("txt_drone" + std::to_string(d - 1)) + "</Color>";
        SetText(txtRequireUnlock, screenkit::Localize("txt_require_unlock", name));
    }
}

// Lights the first pips of the drone's own row: level 3 lights entries 0, 1 and 2. Because each
// drone has its own row, moving to another one needs no clearing. The kMaxLevel bound keeps a
// higher stored level inside the row.
void UIMiniShip::SetIndexPower() {
    const int d = Drone();
    const int level = ItemManager::GetPowerMiniShip(d);
    auto& pips = imgIndexShip[static_cast<size_t>(d - 1)];
    for (int l = 0; l < level && l < kMaxLevel; ++l) {
        if (engine::Image* pip = pips[static_cast<size_t>(l)].get()) pip->SetSprite("PipActive");
    }
}

void UIMiniShip::ClickUnlockTicket() {
    PlayClickSound();
    const int d = Drone();
    if (ItemManager::GetMiniShip(d) == 1) return;  // a second press of the same frame
    const DroneCosts& c = Costs()[static_cast<size_t>(d - 1)];
    const int tickets = ItemManager::GetTicketMiniship();
    // Tickets and gold are both checked before either is taken, so a refusal costs nothing.
    // Holding 4 of 10 tickets reports 6 missing, while the gold message gets the full price.
    if (tickets < c.unlock) return TicketShortfall(c.unlock - tickets);
    if (!GoldInapp::CheckGold(c.unlockGold)) return hangar::ShowGoldShortfall(c.unlockGold);
    GoldInapp::UpdateGold(-c.unlockGold, SpendGold::UpgradeMiniShip);
    ItemManager::SetTicketMiniship(-c.unlock);
    Unlocked(d, 1);
}

void UIMiniShip::ClickUnlockPiece() {
    PlayClickSound();
    const int d = Drone();
    if (ItemManager::GetMiniShip(d) == 1) return;
    const DroneCosts& c = Costs()[static_cast<size_t>(d - 1)];
    const int pieces = ItemManager::GetPiece();
    // Unlike the ticket message, this one is given the full price, not the difference. No gold is
    // involved when paying with pieces.
    if (pieces < c.unlock) return hangar::ShowPieceShortfall(c.unlock);
    ItemManager::AddPiece(-c.unlock);
    Unlocked(d, 2);
}

// Expects the price to be paid already. Ownership is recorded first because both the redraw and
// the achievement's recount read it. currencyCode is 1 for tickets and 2 for pieces, and goes only
// to the analytics calls.
void UIMiniShip::Unlocked(int d, int currencyCode) {
    ItemManager::SetMiniShip(d);
    if (IconPickUpgrade* pick = IconPickUpgrade::Existing()) pick->ShowFxUnlock();
    SetInfo();
    AfterChange(false);
    // The drones-owned achievement recounts what is owned now, by its own count.
    AchivermentManager::UpdateOwnDrone();
    AchivermentManager::UpdateData();
    Analytics("Drone_Buy", d, currencyCode, false);
    AnalysticManager::Instance()->BuyMiniShip(d, currencyCode, DecodeData::Get(GAMESTATE::LEVEL, 0));
}

void UIMiniShip::ClickUpgradeTicket() {
    PlayClickSound();
    const int d = Drone();
    IconPickUpgrade* pick = IconPickUpgrade::Existing();
    // Refuses while the picker is busy with an upgrade, when the drone is not owned, and from
    // level 10 on. This comes before the funds checks, so such a press opens no shortfall message
    // and takes nothing.
    if ((pick && pick->isUpgrade) || ItemManager::GetMiniShip(d) != 1 || ItemManager::GetPowerMiniShip(d) > 9) return;
    const DroneCosts& c = Costs()[static_cast<size_t>(d - 1)];
    const int tickets = ItemManager::GetTicketMiniship();
    if (tickets < c.upgrade) return TicketShortfall(c.upgrade - tickets);
    if (!GoldInapp::CheckGold(c.upgradeGold)) return hangar::ShowGoldShortfall(c.upgradeGold);
    GoldInapp::UpdateGold(-c.upgradeGold, SpendGold::UpgradeMiniShip);
    ItemManager::SetTicketMiniship(-c.upgrade);
    Upgraded(d, 1);
}

void UIMiniShip::ClickUpgradePiece() {
    PlayClickSound();
    const int d = Drone();
    IconPickUpgrade* pick = IconPickUpgrade::Existing();
    if ((pick && pick->isUpgrade) || ItemManager::GetMiniShip(d) != 1 || ItemManager::GetPowerMiniShip(d) > 9) return;
    const DroneCosts& c = Costs()[static_cast<size_t>(d - 1)];
    if (ItemManager::GetPiece() < c.upgrade) return hangar::ShowPieceShortfall(c.upgrade);
    ItemManager::AddPiece(-c.upgrade);
    Upgraded(d, 2);
}

// Called after payment, with the same currency codes as Unlocked. The new power is stored before
// SetInfo so that the pips and the max markers show it at once.
void UIMiniShip::Upgraded(int d, int currencyCode) {
    ItemManager::SetPowerMiniShip(d);
    SetInfo();
    // Without the picker (a panel on its own) nothing else holds the 2-s guard.
    AfterChange(true);
    Analytics("Drone_Upgrade", d, currencyCode, true);
    AnalysticManager::Instance()->UpdateMiniShip(d, 1, currencyCode, DecodeData::Get(GAMESTATE::LEVEL, 0));
    DailyQuestManager::UpdateData(1, TypeDailyQuest::OTHER, 33);
}

// Sets up a try-out for a drone instead of a ship: shipTryNow is 0 to say that no ship is being
// tried, and startShip 0 is ship 1, as that field counts from 0. miniShipTryNow holds the drone
// number counted from 1. All of it must be set before the scene load starts.
void UIMiniShip::ClickTryNow() {
    PlayClickSound();
    GameManager::levelScene = 0;
    ItemManager::startShip = 0;
    ItemManager::shipTryNow = 0;
    ItemManager::miniShipTryNow = Drone();
    DialogItemManager::check = true;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}
