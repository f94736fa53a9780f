/*
 * Pages through the skins of one ship and keeps a single action button in step with the skin on
 * view. ShowSkin is the hub: from ownership, the worn skin and the ship's offer it settles what
 * the button means and stores that in typeClick. Feature later acts on typeClick and indexShow, so
 * a page change has to go through ShowSkin. A purchase goes from Feature to Buy, waits for the
 * confirm dialog and returns through Bought, which equips the skin at once. typeSpaceship, sale
 * and priceSale are read but not set here, so they must be in place before the view is enabled.
 */
#include "hangar/upgrade/SkinController.h"
#include "player/MGShipSkin.h"

#include <string>

#include "engine/Prefs.h"
#include "framework/SceneNames.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "hangar/upgrade/IconPickUpgrade.h"
#include "hangar/upgrade/UIUpgradeShip.h"
#include "liveops/AchivermentManager.h"
#include "round/items/DialogItemManager.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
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
std::string Yellow(const std::string& s, bool yellow) { return yellow ? "<color=yellow>" + s + "</color>" : s; }
// "Stars: 120/200": the stars the player has against what the skin asks for.
std::string StarCount(int stars, int required) {
    return screenkit::Localize("txt_stars_x", std::to_string(stars) + "/" + std::to_string(required));
}
// The worn skin is kept in Prefs under one key per ship, apart from the ownership flags in
// DecodeData; with nothing saved the ship wears skin 0.
int WornSkin(int ship) { return engine::Prefs::GetInt(stored_keys::SKIN_ACTIVE + std::to_string(ship), 0); }
int VipLevel() { return DecodeData::Get(GAMESTATE::VIP, 0); }

}  // namespace

// Skin 0 needs no stored flag. The other flags are keyed by ship then skin with no separator,
// which stays unambiguous because a skin is one digit: ship 10 skin 1 ends in "101", ship 1 skin 1
// in "11".
bool SkinController::Owned(int ship, int skin) {
    return skin == 0 || DecodeData::Get(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 0) == 1;
}

// Folds both kinds of offer into one number: a piece offer becomes kSaleAllForPieces whatever skin
// it names, a crystal offer keeps its skin number.
std::pair<int, int> SkinController::OfferOf(int ship) {
    const UIUpgradeShip::SkinOffer o = UIUpgradeShip::SkinOfferOf(ship);
    return {o.pieces ? kSaleAllForPieces : o.skin, o.price};
}

// OnDisable empties next and back, so they are simply added to here. It leaves btnBuy and tryNow
// alone, so those are emptied before binding; otherwise each re-enable would stack one more call
// on the same press.
void SkinController::OnEnable() {
    engine::Ref<SkinController> self(this);
    if (next) next->onClick.AddListener([self] { if (self) self->Next(); });
    if (back) back->onClick.AddListener([self] { if (self) self->Back(); });
    // Coming back from a skin try-out shows the tried skin; else the worn one.
    int shown = WornSkin(typeSpaceship);
    if (ItemManager::skinTryNow != 0) {
        shown = ItemManager::skinTryNow;
        // Used once, so the next opening falls back to the worn skin.
        ItemManager::skinTryNow = 0;
    }
    indexShow = inActive = shown;
    if (btnBuy) {
        btnBuy->onClick.RemoveAllListeners();
        btnBuy->onClick.AddListener([self] { if (self) self->Feature(); });
        btnBuy->gameObject()->SetActive(false);
    }
    if (tryNow) {
        tryNow->onClick.RemoveAllListeners();
        tryNow->onClick.AddListener([self] { if (self) self->TryNow(); });
    }
    ShowSkin(inActive);
}

void SkinController::OnDisable() {
    if (next) next->onClick.RemoveAllListeners();
    if (back) back->onClick.RemoveAllListeners();
}

void SkinController::Next() {
    // Paging wraps at both ends: with four skins, 3 goes on to 0, and Back takes 0 to 3.
    indexShow = indexShow + 1 >= kSkins ? 0 : indexShow + 1;
    ShowSkin(indexShow);
}

void SkinController::Back() {
    indexShow = indexShow - 1 < 0 ? kSkins - 1 : indexShow - 1;
    ShowSkin(indexShow);
}

void SkinController::SetLabel(const char* key) { SetText(txtBuy, screenkit::Localize(key)); }

void SkinController::ShowSkin(int index) {
    const int n = typeSpaceship;
    if (index < 0 || index >= kSkins) index = 0;
    indexShow = index;
    UIUpgradeShip* screen = UIUpgradeShip::instance.get();
    if (screen) {
        if (index != 3 || n == 1) {
            SetActive(screen->skillShip, false);
        } else {
            screen->SetInfoSkillShip(n);
            if (n == 2 || n == 3 || n == 4 || n == 7) SetActive(screen->skillShip, true);
        }
    }
    // A ship number outside 1 to 10 stops here and leaves name, pictures and button as they were.
    if (n < 1 || n > 10) return;
    std::string name = screenkit::Localize("txt_ship" + std::to_string(n) + "_skin" + std::to_string(index));
    if (name == "Coming soon") name = screenkit::Localize("msg_coming_soon");
    SetText(txtNameSkin, name);
    for (int k = 0; k < kSkins; ++k) {
        SetActive(dmgSkin[static_cast<size_t>(k)], k == index);
        // With a preview controller the ship pictures are its business; switching them here too
        // would have two owners for the same objects.
        if (!mgSkin) SetActive(skins[static_cast<size_t>(k)], k == index);
    }
    if (MGShipSkinController* preview = mgSkin.get()) preview->ChangeSkin(index);
    if (btnBuy) btnBuy->gameObject()->SetActive(true);
    SetActive(price, false);
    const bool owned = Owned(n, index);
    // The order of these tests matters: worn comes before owned, and an offer counts only while
    // the skin is not owned. With sale = 2, skins 0 and 1 owned and skin 1 worn, the button reads
    // equip on 0, in use on 1, get on 2, and is hidden on 3.
    if (index == WornSkin(n)) {
        SetLabel("title_inuse");
        typeClick = InUse;
    } else if (!owned && (sale == kSaleAllForPieces || sale == index)) {
        SetLabel("title_get");
        SetActive(price, true);
        if (sale == kSaleAllForPieces) {
            typeClick = BuyPiece;
            if (imgPrice) imgPrice->SetSprite("IconPiece");
            SetText(txtPrice, std::to_string(ItemManager::GetPiece()) + "/" + std::to_string(priceSale));
        } else {
            typeClick = BuyCrystal;
            if (imgPrice) imgPrice->SetSprite("IconCrystal");
            SetText(txtPrice, std::to_string(priceSale));
        }
    } else if (owned) {
        SetLabel("title_equip");
        typeClick = Equip;
    } else {
        SetText(txtBuy, "");
        if (btnBuy) btnBuy->gameObject()->SetActive(false);
    }
    const int stars = ItemManager::GetUserStar();
    // Only the gated skin is held back; paging on from it must not leave the button dead.
    if ((n == 9 || n == 10) && btnBuy) btnBuy->SetInteractable(true);
    if (n == 10) {
        SetText(txtStarRequire, Yellow(StarCount(stars, starRequireSkin101), stars >= starRequireSkin101));
        SetText(txtRequireVip, Yellow("VIP 4", engine::Prefs::GetInt(stored_keys::VIP_PLAIN, 0) > 3));
        // Either condition is enough: VIP 4 with no stars, or 300 stars with no VIP under the
        // default requirement.
        if (index == 1 && btnBuy) btnBuy->SetInteractable(VipLevel() > 3 || stars >= starRequireSkin101);
    } else if (n == 9) {
        SetText(txtStarRequire, Yellow(StarCount(stars, starRequireSkin91), stars >= starRequireSkin91));
        SetText(txtRequireVip, Yellow("VIP 1", VipLevel() > 0));
        SetActive(unlockRequire, false);
        // Ship 9's skin 2 is not sold through this button: whatever the offer says, it appears
        // only once the skin is owned.
        if (index == 2 && btnBuy) btnBuy->gameObject()->SetActive(Owned(9, 2));
        if (index == 1) {
            SetActive(unlockRequire, true);
            if (btnBuy) {
                btnBuy->gameObject()->SetActive(true);
                btnBuy->SetInteractable(VipLevel() > 0 || stars >= starRequireSkin91);
            }
        }
    } else if (btnBuy) {
        // Skins of the remaining ships can be acted on only when the ship itself is owned.
        btnBuy->SetInteractable(hangar::ship::IsOwned(n));
    }
    const bool clanSkin = index == 3 && (n == 2 || n == 3 || n == 4 || n == 7);
    SetActive(getInClan, index != 0 && !clanSkin);
    if (tryNow) tryNow->gameObject()->SetActive(true);
}

// Runs whatever ShowSkin last stored in typeClick. Funds are checked at the press because the
// balance may have changed since the price was drawn. Too few pieces ends quietly, while too few
// crystals opens the shortfall message.
void SkinController::Feature() {
    switch (typeClick) {
        case BuyPiece:
            if (ItemManager::GetPiece() < priceSale) return;
            Buy(true);
            return;
        case BuyCrystal:
            if (!GoldInapp::CheckCrystal(priceSale)) {
                hangar::ShowCrystalShortfall(priceSale);
                return;
            }
            Buy(false);
            return;
        case Equip: {
            const int n = typeSpaceship;
            engine::Prefs::SetInt(stored_keys::SKIN_ACTIVE + std::to_string(n), indexShow);
            // The saved value is read back into both in-memory copies, so the Prefs write above
            // has to come first.
            inActive = ItemManager::IndexSkinSpaceship(n) = WornSkin(n);
            SetLabel("title_inuse");
            typeClick = InUse;
            if (UIUpgradeShip* screen = UIUpgradeShip::instance.get()) screen->UpdateStar(n);
            if (IconPickUpgrade* pick = IconPickUpgrade::Existing()) pick->CheckNameShip(n);
            return;
        }
        default:
            return;
    }
}

// Ship, skin and cost are copied now because the answer comes later, when the player may have
// paged on or the offer may have changed. The purchase then still applies to what was confirmed.
// Balances are checked again inside the answer, just before anything is taken.
void SkinController::Buy(bool pieces) {
    engine::Ref<SkinController> self(this);
    const int ship = typeSpaceship, skin = indexShow, cost = priceSale;
    DialogConfirm::Instance()->Show(screenkit::Localize("txt_do_you_buy_item"), [self, ship, skin, cost, pieces] {
        // Asked again at the answer: a second confirmation for the same skin finds it owned.
        if (Owned(ship, skin)) return;
        if (pieces) {
            if (ItemManager::GetPiece() < cost) return;
            ItemManager::AddPiece(-cost);
        } else {
            if (!GoldInapp::CheckCrystal(cost)) return hangar::ShowCrystalShortfall(cost);
            GoldInapp::UpdateCrystal(-cost, SpendCrystal::SpaceSkin);
        }
        DecodeData::Set(stored_keys::SKIN + std::to_string(ship) + std::to_string(skin), 1);
        if (UIUpgradeShip* screen = UIUpgradeShip::instance.get()) {
            const int held = ItemManager::GetPiece();
            if (screen->txtPieceLock) screen->txtPieceLock->SetText(std::to_string(held) + "/50");
            if (screen->txtPieceUnlock) screen->txtPieceUnlock->SetText("x" + std::to_string(held));
        }
        AchivermentManager::ownSkinSpaceship += 1;
        AchivermentManager::UpdateData();
        ItemManager::UpdateCP();
        hangar::ShowMessage(screenkit::Localize("title_congratulation"));
        AnalysticManager::Instance()->LogEvent("Ship_Skin_Buy" + std::to_string(ship), {{"Type", std::to_string(skin)}});
        // The sale stands even if this view is gone or shows something else; only then is the
        // automatic equip left out, since Bought works on the skin currently shown.
        if (SkinController* c = self.get(); c && c->typeSpaceship == ship && c->indexShow == skin) c->Bought();
    }, nullptr, "");
}

// typeClick must become Equip before Feature runs; left at a buy action, Feature would start a
// second purchase instead of putting the skin on.
void SkinController::Bought() {
    SetLabel("title_equip");
    typeClick = Equip;
    SetActive(price, false);
    Feature();
}

// Fills the shared try-out state before the scene changes. startShip counts from 0 while
// shipTryNow counts from 1, so ship 4 is stored as 3 and 4. The tried skin goes into the in-memory
// index only; the worn skin saved in Prefs stays, and OnEnable picks up skinTryNow on return.
void SkinController::TryNow() {
    PlayClickSound();
    const int n = typeSpaceship;
    GameManager::levelScene = 0;
    ItemManager::startShip = n - 1;
    ItemManager::IndexSkinSpaceship(n) = indexShow;
    DialogItemManager::check = true;
    ItemManager::skinTryNow = indexShow;
    ItemManager::shipTryNow = n;
    WaitScene::Instance()->LoadScene(scene_names::kLoading);
}

void SkinController::GoVip() {
    PlayClickSound();
    WaitScene::Instance()->LoadScene(scene_names::kVip);
}

void SkinController::Close() {
    PlayClickSound();
    if (UIUpgradeShip* screen = UIUpgradeShip::instance.get()) screen->HideUiMainSkin();
    gameObject()->SetActive(false);
    if (IconPickUpgrade* pick = IconPickUpgrade::Existing()) pick->CheckNameShip(typeSpaceship);
}
