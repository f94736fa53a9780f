/*
 * Decides once, in Start, which notice dot a button lights, asking three static checks in order:
 * ship unlock, drone unlock, ship upgrade. The first that answers true ends the search, so its dot
 * stands alone. A check that succeeds also records its ship or drone number in ItemManager, which
 * IconPickUpgrade::Start later reads to choose the ship it opens on.
 */
#include "hangar/upgrade/CheckNotiUpgrade.h"

#include <string>

#include "engine/Log.h"
#include "framework/popups/PopupTemplates.h"
#include "hangar/NoticeDot.h"
#include "hangar/ShipRules.h"
#include "hangar/upgrade/UIMiniShip.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"

namespace {
int Level() { return DecodeData::Get(GAMESTATE::LEVEL, 0); }
}  // namespace

CheckNotiUpgrade* CheckNotiUpgrade::AddTo(engine::GameObject& button, bool isHome) {
    auto* notice = button.AddComponent<CheckNotiUpgrade>();
    notice->isHome = isHome;
    // One dot in the corner at most: an unlock outranks an upgrade.
    notice->notiUnlock = hangar_ui::AddNoticeDot(button, "NotiUnlock");
    notice->notiUpgrade = hangar_ui::AddNoticeDot(button, "NotiUpgrade");
    return notice;
}

void CheckNotiUpgrade::Start() {
    if (CheckNotiUnlock() || CheckNotiUnlockMini()) {
        if (notiUnlock) notiUnlock->SetActive(true);
        return;
    }
    if (CheckNotiUpgradeLv()) {
        engine::Log::Info("ItemManager.shipNotiRequire:" + std::to_string(ItemManager::shipNotiRequire));
        // Home and round keep separate click states. IconPickUpgrade::Start turns a 1 into 2, so
        // once clicked the dot stays dark until the state is 0 again.
        const int clicked = isHome ? ItemManager::clickUpgradeHome : ItemManager::clickUpgradeGame;
        if (clicked == 0 && notiUpgrade) notiUpgrade->SetActive(true);
    }
}

// These use the purchase rules' own tables, so a notice never points at a step the buttons refuse.
bool CheckNotiUpgrade::CheckNotiUnlock() {
    using namespace hangar::ship;
    // The lowest ship that qualifies wins. A ship already seen is passed over, so a later one can
    // still raise the notice.
    for (int n = 4; n <= kShipCount; ++n) {
        if (Level() < UnlockLevel(n) || IsOwned(n)) continue;
        const int price = n == 10 ? kPiecesUnlockShip10 : CostUnlock(n);
        if (Balance(UnlockCurrency(n)) < price || ItemManager::GetSeenNewShip(n) != 0) continue;
        ItemManager::shipNotiRequire = n;
        return true;
    }
    return false;
}

bool CheckNotiUpgrade::CheckNotiUnlockMini() {
    int highest = 0;
    for (int d = 1; d <= 8; ++d) {
        if (ItemManager::GetMiniShip(d) == 1) highest = d;
    }
    // With all 8 owned there is no next drone, and this return also keeps the cost index below in
    // range.
    if (highest == 8 || ItemManager::GetMiniShip(highest + 1) != 0) return false;
    // The index is zero-based: with drone 3 the highest owned, entry 3 holds drone 4's cost.
    const auto& c = UIMiniShip::Costs()[static_cast<size_t>(highest)];
    // Two ways to pay: tickets together with gold, or pieces alone, both against the same unlock
    // count.
    const bool can = (ItemManager::GetTicketMiniship() >= c.unlock && GoldInapp::CheckGold(c.unlockGold)) ||
                     ItemManager::GetPiece() >= c.unlock;
    if (!can || ItemManager::GetSeenNewMini(highest + 1) == 1) return false;
    ItemManager::droneNotiRequire = highest + 1;
    return true;
}

bool CheckNotiUpgrade::CheckNotiUpgradeLv() {
    using namespace hangar::ship;
    const int level = Level();
    for (int n = 1; n <= kShipCount; ++n) {
        if (!IsOwned(n)) continue;
        const int p = DecodeData::Get(GAMESTATE::POWER_UP_SHIP + std::to_string(n), 0);
        const int c = DecodeData::Get(GAMESTATE::LIMIT_POWER + std::to_string(n), 0);
        // The step bound comes first, so the rules are not asked about a power step above 9.
        const bool power = p <= 9 && level >= ConditionPower(n, p) && Balance(PowerCurrency(n, p)) >= CostPower(n, p);
        const bool limit = c <= 3 && level >= ConditionLimit(n, c) && Balance(LimitCurrency(n, c)) >= CostLimit(n, c);
        if (power || limit) {
            ItemManager::shipNotiRequire = n;
            return true;
        }
    }
    return false;
}
