/*
 * Runs the offer from opening to closing. Show settles the pack and fills the texts, ClickBuy
 * sends that same pack to the shop, and both ways out hand closeAction to Hide. The shared state
 * is skuCurrent and currentPack, so Show has to run before ClickBuy. The template function at the
 * end builds the popup's objects and binds its buttons.
 */
#include "liveops/UIPVPSale.h"

#include <utility>

#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/sound/SoundManager.h"
#include "hangar/hooks/PvPScreens.h"
#include "liveops/InAppManager.h"
#include "liveops/ShopButtons.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/screenkit/ScreenKit.h"

void UIPVPSale::Show(std::function<void()> callback) {
    ItemManager::isPVPInappShow = true;
    currentPack = PackForLeague(ItemManager::tournamentLeague);
    // A call with an empty callback leaves a closeAction that is already stored in place.
    if (callback) closeAction = std::move(callback);
    SoundManager::Instance()->PlaySoundUI(GAMESTATE::SOUND_DAILY_START);
    // Packs count from 1 and the arrays from 0: league 2 gives pack 2, so k is 1, which picks
    // "pvpsale2", "1.99$" and 10 matches. PackForLeague returns only 1 to 3, which keeps k in
    // range.
    const size_t k = static_cast<size_t>(currentPack - 1);
    skuCurrent = listSku[k];
    if (txtCost) txtCost->SetText(shop::PriceOr(skuCurrent, costDefault[k]));
    if (txtNumMatch) {
        txtNumMatch->SetText(screenkit::Localize(LocalizationKey::txt_next_pvp_match, std::to_string(numMatch[k]), ""));
    }
    BasePopup::Show(nullptr, true, nullptr);
}

void UIPVPSale::ClickBuy() {
    PlayClickSound();
    // The answer to a purchase can come after the popup has closed, so the lambda holds a Ref that
    // it can test instead of a bare this.
    engine::Ref<UIPVPSale> self(this);
    shop::Buy(skuCurrent, currentPack, IapStatus::PVPSale, true, [self](const PurchaseCallBack& r) {
        if (r.success) {
            // The doubled matches are stored by the grant; an open PvP hub shows them at once.
            engine::Log::Info("PvP sale bought: " + std::to_string(ItemManager::GetPVPMatchX2()) + " doubled matches");
            pvp_screens::refreshDoubleReward();
        }
        // The offer goes whatever the answer (the failure's message shows over the screen).
        if (self && self->IsShowed()) self->Hide(std::exchange(self->closeAction, nullptr));
    });
}

void UIPVPSale::ClickClose() {
    PlayClickSound();
    // The exchange empties closeAction as it is handed over, so a second close passes null and the
    // action is not given out twice.
    Hide(std::exchange(closeAction, nullptr));
}

// Show raises this flag and it stays up until the popup is destroyed; nothing in ClickClose lowers
// it.
void UIPVPSale::OnDestroy() { ItemManager::isPVPInappShow = false; }

void RegisterPVPSaleTemplate() {
    VASKPlugins::RegisterPopupTemplate<UIPVPSale>([](engine::GameObject& root, UIPVPSale& p) {
        engine::Ref<UIPVPSale> self(&p);
        p.btnClose = VASKPlugins::AddButton(root, "btnClose", [self] { if (self) self->ClickClose(); });
        p.btnBuy = VASKPlugins::AddButton(root, "btnBuy", [self] { if (self) self->ClickBuy(); });
        p.txtCost = VASKPlugins::AddText(root, "txtCost");
        p.txtNumMatch = VASKPlugins::AddText(root, "txtNumMatch");
        static constexpr screenkit::Spot kLayout[] = {{"btnClose", 450, 760, 130, 130},
                                                        {"btnBuy", 0, -520, 500, 160},
                                                        {"txtCost", 0, -380, 400, 80},
                                                        {"txtNumMatch", 0, 300, 900, 100}};
        screenkit::LayOut(root, kLayout);
        screenkit::AddLabel("btn_buy", root, "btnBuy");
        // What the offer is, over a panel of its own.
        screenkit::AddCaption(root, "txtTitle", "txt_pvp_x2_offer", {800, 100});
        screenkit::Place(root.transform()->Find("txtTitle")->gameObject(), {0, 500}, {800, 100});
        screenkit::AddBackdrop(root, "Panel", {0, 0}, {1000, 1700});
        for (engine::Text* t : {p.txtCost.get(), p.txtNumMatch.get()}) t->SetAlignment(engine::TextAnchor::MiddleCenter);
    });
}
