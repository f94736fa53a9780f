// The pilot's shop errand: a pack bought from the shop the top bar opens.
#include "Pilot.h"

#include <cstdio>
#include <string>
#include <utility>

#include "PilotCommon.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/ShopButtons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"

// Buys one product from the shop by taps, as a player would, spread over many calls. buyStep_
// keeps the place between calls and moves from Open through Buy and Wait to Done. A true result
// means the call did something, failed or is still waiting; false means there is nothing left to
// do. Buy records the balances and the time of the tap, and Wait builds its report from them, so
// Wait must come after a successful tap.
bool Pilot::BuyErrand() {
    if (options_.buy.empty() || buyStep_ == BuyStep::Done) return false;
    DialogInapp* shopScreen = DialogInapp::Current();
    const bool shopUp = shopScreen && shopScreen->IsShowed();
    switch (buyStep_) {
        case BuyStep::Open: {
            // Popups over the home screen are put away first, one a call. The step stays Open
            // meanwhile, so the top bar is tapped only once nothing is left to close.
            if (CloseTopPopup()) return true;
            for (GoldInapp* bar : engine::FindObjectsOfType<GoldInapp>()) {
                if (bar->isActiveAndEnabled() && bar->btnGold && TapObject(bar->btnGold->gameObject())) {
                    buyStep_ = BuyStep::Buy;
                    return true;
                }
            }
            Fail("the home screen has no top bar to open the shop from");
            return true;
        }
        case BuyStep::Buy: {
            if (!shopUp) {
                Fail("the shop did not open");
                return true;
            }
            InappButton* pack = nullptr;
            // The true takes in inactive children too, or a pack on a tab that is not on display
            // would not be found. shopScreen cannot be null here, since shopUp was checked above.
            for (InappButton* b : shopScreen->gameObject()->GetComponentsInChildren<InappButton>(true)) {
                // Either id of a pack may match. The search does not stop at a hit, so among
                // several matches the last one counts.
                if (b->sku == options_.buy || b->skuSave == options_.buy) pack = b;
            }
            if (!pack) {
                if (!options_.quiet) std::printf("buy: the shop sells no %s\n", options_.buy.c_str());
                buyStep_ = BuyStep::Done;
                return CloseTopPopup();
            }
            // Its tab first, when another is on display.
            const std::pair<engine::GameObject*, engine::Button*> tabs[] = {
                {shopScreen->groupCoins.get(), shopScreen->btnGold.get()},
                {shopScreen->groupPacks.get(), shopScreen->btnPack.get()},
                {shopScreen->groupItems.get(), shopScreen->btnItem.get()},
                {shopScreen->groupCrystal.get(), shopScreen->btnCrystal.get()}};
            for (const auto& [group, tab] : tabs) {
                // Only the inactive group that holds the pack gets past this test. After its tab
                // is tapped the step stays Buy, so the next call finds the pack again, sees the
                // group active and goes on to the buy button.
                if (!group || group->activeSelf() || !pack->transform()->IsChildOf(group->transform())) continue;
                if (tab && TapObject(tab->gameObject())) return true;
            }
            engine::Button* buyButton = pack->gameObject()->GetComponentInChildren<engine::Button>();
            vipBeforeBuy_ = DecodeData::Get(GAMESTATE::VIP_POINT, 0);
            goldBeforeBuy_ = DecodeData::Get(GAMESTATE::GOLD, 0);
            crystalBeforeBuy_ = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
            if (!buyButton || !TapObject(buyButton->gameObject())) {
                Fail("the shop's " + options_.buy + " button cannot be tapped");
                return true;
            }
            buyStep_ = BuyStep::Wait;
            buyTapAt_ = engine::Time::unscaledTimeAsDouble();
            return true;
        }
        case BuyStep::Wait: {
            // Unscaled time does not depend on the game's time scale, so a paused game cannot hold
            // the errand here.
            if (engine::Time::unscaledTimeAsDouble() - buyTapAt_ < 1.0) return true;
            const std::string failure = InAppManager::Instance()->lastFailure;
            if (!options_.quiet) {
                if (failure.empty()) {
                    std::printf("buy: %s bought: gold %d -> %d, crystals %d -> %d, VIP points %d -> %d\n",
                                options_.buy.c_str(), goldBeforeBuy_, DecodeData::Get(GAMESTATE::GOLD, 0),
                                crystalBeforeBuy_, DecodeData::Get(GAMESTATE::CRYSTAl, 0), vipBeforeBuy_,
                                DecodeData::Get(GAMESTATE::VIP_POINT, 0));
                } else {
                    std::printf("buy: %s refused by the store (%s)\n", options_.buy.c_str(), failure.c_str());
                }
            }
            // Set before the shop is closed, so the next call returns false at the top whatever
            // CloseTopPopup answers.
            buyStep_ = BuyStep::Done;
            return CloseTopPopup();
        }
        case BuyStep::Done: break;
    }
    return false;
}
