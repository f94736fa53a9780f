/*
 * Drives one button of the upgrade scene, which either unlocks a ship or buys its next power or
 * limit step. Start loads the stored levels and settles the store product id, UpdateTextCoin
 * redraws price and state from them, and ClickUpgrade routes a click to UnLock or UpgradeWeapon.
 * Purchases paid from a balance check the campaign level first, then pay, and store the result
 * only once the payment went through. Finished purchases also refresh the shared IconPickUpgrade
 * screen. Dialog and store callbacks hold a Ref to the button and test it before use.
 */
#include "hangar/UpgradeWP.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HangarPopups.h"
#include "hangar/HangarUi.h"
#include "hangar/ShipRules.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/InAppManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "framework/screenkit/ScreenKit.h"

namespace {
using hangar::ship::Currency;
// The flag changes only the default used when no level is stored: 1 for a click, 0 for drawing.
int LevelFor(bool click) { return DecodeData::Get(GAMESTATE::LEVEL, click ? 1 : 0); }
// Callers pass the full price, not the missing part.
void Shortfall(Currency c, int price) {
    switch (c) {
        case Currency::Gold: hangar::ShowGoldShortfall(price); break;
        case Currency::Crystal: hangar::ShowCrystalShortfall(price); break;
        case Currency::Piece: hangar::ShowPieceShortfall(price); break;
    }
}
// An unlock button sits on its ship's locked panel, which goes once the ship is owned.
void HideLockedPanel(UpgradeWP& wp) {
    if (auto* parent = wp.transform()->parent()) parent->gameObject()->SetActive(false);
}
void Vibrate() {
    if (auto* r = UIRewardAll::instance.get()) r->Vibrate(1);
}
}  // namespace

// The index is the level already reached, so the result is the price of the next step. With coin
// {100, 200, 300}, power 1 costs 200, while power 3 is past the list and takes the ship's table.
// Callers test IsFull first, since a full button has no next step.
int UpgradeWP::Price() const {
    const int level = isLimit ? limitPower : power;
    if (level >= 0 && level < static_cast<int>(coin.size())) return coin[static_cast<size_t>(level)];
    return isLimit ? hangar::ship::CostLimit(typeSpaceship, level) : hangar::ship::CostPower(typeSpaceship, level);
}

// Ship 10 ignores coinUnlock and costs its fixed number of pieces. For the others a coinUnlock of
// 0 is a real price; only a negative one falls back to the table.
int UpgradeWP::UnlockPrice() const {
    if (typeSpaceship == 10) return hangar::ship::kPiecesUnlockShip10;
    return coinUnlock >= 0 ? coinUnlock : hangar::ship::CostUnlock(typeSpaceship);
}

bool UpgradeWP::IsFull() const { return isLimit ? limitPower >= hangar::ship::kMaxLimit : power >= hangar::ship::kMaxPower; }

// Must run before the first redraw or click: it picks the product id that UnLock buys and loads
// the levels that Price and IsFull read.
void UpgradeWP::Start() {
    if (unlock && !hangar::ship::IsOwned(typeSpaceship)) {
        if (objUnlock) {
            const int need = hangar::ship::UnlockLevel(typeSpaceship);
            const bool short_ = LevelFor(false) < need;
            objUnlock->SetActive(short_);
            if (short_ && txtUnlock) txtUnlock->SetText(screenkit::Localize("msg_require_level", std::to_string(need)));
        }
        // Keeps the plain product id, so a sale id is built from it and not from an id that
        // already has a suffix. A plain "abc" becomes "abcsale" for the ship's own sale or
        // "abcbestsale" for the pack sale; the ship's own sale is tested first.
        skuSaveSale = skuInapp;
        if (isInapp) {
            // A sale number of 0 has to be excluded: with nothing stored ITEM_SALE also reads 0,
            // and such a ship would count as on sale.
            if (engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0) == hangar::ship::SaleNumber(typeSpaceship) && hangar::ship::SaleNumber(typeSpaceship) != 0) {
                skuInapp = skuSaveSale + "sale";
                if (objSale) objSale->SetActive(true);
            } else if (ItemManager::packBestSaling == 4) {
                skuInapp = skuSaveSale + "bestsale";
                if (objSale) objSale->SetActive(true);
            }
        }
    } else if (unlock) {
        // The ship is already owned when the scene opens, so its locked panel goes at once.
        HideLockedPanel(*this);
        if (uiActive) uiActive->SetActive(true);
        if (objUnlock) objUnlock->SetActive(false);
    }
    power = hangar::ship::StoredPower(typeSpaceship);
    limitPower = hangar::ship::StoredLimit(typeSpaceship);
    UpdateTextCoin();
}

// Redraws the button from the members and current balances without changing any stored value, so
// it can be called again after each purchase. Unlock buttons return early; the step logic below is
// for power and limit buttons only.
void UpgradeWP::UpdateTextCoin() {
    if (unlock) {
        if (objSale && hangar::ship::IsOwned(typeSpaceship)) objSale->SetActive(false);
        if (isInapp) {
            std::string text;
            // Looks up the same id that UnLock will buy. The texts in the branches below are used
            // only when the store gives no price.
            if (auto price = InAppManager::GetPrice(skuInapp)) {
                text = *price;
            } else if (typeSpaceship == 9 && ItemManager::packBestSaling == 4) {
                text = "29.99$";
            } else {
                const int sale = hangar::ship::SaleNumber(typeSpaceship);
                text = sale != 0 && engine::Prefs::GetInt(stored_keys::ITEM_SALE, 0) == sale ? priceSale : priceDefault;
            }
            if (txtCoin) txtCoin->SetText(text);
            return;
        }
        if (typeSpaceship == 10) {
            const int pieces = ItemManager::GetPiece();
            // Ship 10 shows pieces held against pieces needed, in red while short, and
            // ClickUpgrade ignores the button until they suffice.
            interactable = pieces >= hangar::ship::kPiecesUnlockShip10;
            if (txtCoin) {
                txtCoin->SetText(std::to_string(pieces) + "/" + std::to_string(hangar::ship::kPiecesUnlockShip10));
                txtCoin->SetColor(interactable ? engine::Color::white() : engine::Color::red());
            }
        } else if (txtCoin) {
            txtCoin->SetText(screenkit::Thousands(UnlockPrice()));
        }
        return;
    }
    // Returns before the condition, currency and price lookups, which would otherwise ask for a
    // step beyond the last one.
    if (IsFull()) {
        if (uiMaxUpgrade) uiMaxUpgrade->SetActive(true);
        if (uiActive) uiActive->SetActive(false);
        if (noticeUpgrade) noticeUpgrade->SetActive(false);
        if (txtCoin) txtCoin->SetText("");
        return;
    }
    const int level = isLimit ? limitPower : power;
    const int need = isLimit ? hangar::ship::ConditionLimit(typeSpaceship, level) : hangar::ship::ConditionPower(typeSpaceship, level);
    // Concerns only the limit step from 3 to 4, and only while the switch is 1 and the player has
    // no VIP level. UpgradeWeapon repeats this test, so the two must be changed together.
    const bool vipBlocked = isLimit && level == 3 && ItemManager::on_off_Vip1_LastUpgrade == 1 && DecodeData::Get(GAMESTATE::VIP, 0) < 1;
    if (requireVip) requireVip->SetActive(vipBlocked);
    if (LevelFor(false) < need) {
        if (noticeUpgrade) noticeUpgrade->SetActive(false);
        if (uiActive) uiActive->SetActive(true);
        if (txtRequire) txtRequire->SetText(screenkit::Localize("msg_require_level", std::to_string(need)));
    } else {
        if (uiActive) uiActive->SetActive(false);
        const Currency c = isLimit ? hangar::ship::LimitCurrency(typeSpaceship, level) : hangar::ship::PowerCurrency(typeSpaceship, level);
        const bool affordable = hangar::ship::Balance(c) >= Price();
        if (noticeUpgrade) noticeUpgrade->SetActive(!vipBlocked && affordable);
        // Other ships stay clickable when the balance is short, so that the click can lead to the
        // shortfall popup.
        if (typeSpaceship == 10) interactable = affordable;
    }
    if (txtCoin) txtCoin->SetText(screenkit::Thousands(Price()));
}

// Clicks on a button that is not live, or while a skin is showing, are dropped before the sound
// plays.
void UpgradeWP::ClickUpgrade() {
    auto* pick = IconPickUpgrade::Instance();
    if (pick->CheckSkinShow() || !interactable) return;
    PlayClickSound();
    if (!unlock) return UpgradeWeapon();
    if (!hangar::ship::IsOwned(typeSpaceship)) return UnLock();
    // The ship became owned some other way while this button still offered the unlock. Nothing is
    // charged; both dialog callbacks turn it into an upgrade button.
    engine::Ref<UpgradeWP> self(this);
    auto close = [self] {
        if (!self) return;
        self->unlock = false;
        HideLockedPanel(*self);
        if (self->uiActive) self->uiActive->SetActive(true);
        IconPickUpgrade::Instance()->UpdateCP();
    };
    DialogConfirm::Instance()->Show(screenkit::Localize("title_you_has_unlock_spaceship"), close, close, "");
}

// A store purchase leaves before the campaign level and balance checks, which apply only to
// unlocks paid from the player's own currency.
void UpgradeWP::UnLock() {
    ItemManager::CheckButtonHaveNotice(typeSpaceship, true);
    if (isInapp) {
        if (!NetworkReachability::IsReachable()) {
            engine::Log::Info("Error. Check internet connection!");
            hangar::ShowMessage(screenkit::Localize("msg_check_internet"));
            return;
        }
        engine::Ref<UpgradeWP> self(this);
        InAppManager::Instance()->PurchaseProduct(skuInapp, typeSpaceship, IapStatus::UnLock, [self](PurchaseCallBack r) {
            if (r.success) {
                if (self) self->InAppUnlocked();
            } else if (!r.cancel) {
                // A purchase the player cancelled stays silent; only a failed one gives a message.
                hangar::ShowMessage(screenkit::Localize("msg_payment_fail"));
            }
        }, true);
        return;
    }
    const int need = hangar::ship::UnlockLevel(typeSpaceship);
    if (LevelFor(false) < need) {
        hangar::ShowMessage(screenkit::Localize("msg_pass_x_lv_campaign_first", std::to_string(need)));
        return;
    }
    const Currency c = hangar::ship::UnlockCurrency(typeSpaceship);
    const int price = UnlockPrice();
    // Tested before the question, so the player is not asked to confirm something they can't pay.
    // PayUnlock does the binding check.
    if (hangar::ship::Balance(c) < price) return Shortfall(c, price);
    engine::Ref<UpgradeWP> self(this);
    DialogConfirm::Instance()->Show(screenkit::Localize("txt_do_you_buy_item"), [self] { if (self) self->PayUnlock(); }, nullptr, "");
}

// The store has already charged, so no currency is taken here. Ownership is stored before the
// screen is refreshed. Screen indexes start at 0, so ship 10 is passed as 9.
void UpgradeWP::InAppUnlocked() {
    hangar::ship::SetOwned(typeSpaceship);
    if (auto* screen = UIUpgradeShip::instance.get()) screen->ShowMainUnlock(typeSpaceship - 1);
    IconPickUpgrade::Instance()->UpdateCP();
    // From here on ClickUpgrade sends this button's clicks to UpgradeWeapon.
    unlock = false;
    HideLockedPanel(*this);
    Vibrate();
    AnalysticManager::Instance()->LogEvent("Ship_Buy", {{"Ship", std::to_string(typeSpaceship)}});
    AnalysticManager::Instance()->LogEvent("Ship_Unlock" + std::to_string(typeSpaceship));
}

// Writes to the shared screen's counter, not to this button: 12 pieces read "x12" or "12".
void UpgradeWP::ShowPieces(bool withX) {
    auto* pick = IconPickUpgrade::Instance();
    if (pick->txtPieceUnlock) pick->txtPieceUnlock->SetText((withX ? "x" : "") + std::to_string(ItemManager::GetPiece()));
}

void UpgradeWP::PayUnlock() {
    // The balance may have changed while the question was up; pay only what is there.
    const Currency c = hangar::ship::UnlockCurrency(typeSpaceship);
    const int price = UnlockPrice();
    // Stops a second confirmation from paying again for a ship already owned.
    if (hangar::ship::IsOwned(typeSpaceship)) return;
    // Pay's result decides: on a refusal nothing is stored and the button remains an unlock
    // button.
    if (!hangar::ship::Pay(c, price, true)) return Shortfall(c, price);
    hangar::ship::SetOwned(typeSpaceship);
    if (auto* screen = UIUpgradeShip::instance.get()) screen->ShowMainUnlock(typeSpaceship - 1);
    auto* pick = IconPickUpgrade::Instance();
    pick->SetLayoutUpgrade(typeSpaceship - 1);
    pick->ShowFxUnlock();
    pick->UpdateCP();
    Vibrate();
    unlock = false;
    HideLockedPanel(*this);
    if (typeSpaceship == 10) ShowPieces(true);
    AnalysticManager::Instance()->LogEvent("Ship_BuyNoCash", {{"Ship", std::to_string(typeSpaceship)}});
    AnalysticManager::Instance()->LogEvent("Ship_Unlock" + std::to_string(typeSpaceship));
}

// Repeats the checks behind the drawn state, because level, VIP or balance may have changed since
// the last redraw. Clicks are also ignored while the shared isUpgrade flag is set.
void UpgradeWP::UpgradeWeapon() {
    auto* pick = IconPickUpgrade::Instance();
    if (pick->isUpgrade || IsFull()) return;
    ItemManager::CheckButtonHaveNotice(typeSpaceship, true);
    const int level = isLimit ? limitPower : power;
    const int need = isLimit ? hangar::ship::ConditionLimit(typeSpaceship, level) : hangar::ship::ConditionPower(typeSpaceship, level);
    if (LevelFor(true) < need) {
        hangar::ShowMessage(screenkit::Localize("msg_pass_x_lv_campaign_first", std::to_string(need)));
        return;
    }
    if (isLimit && level == 3 && ItemManager::on_off_Vip1_LastUpgrade == 1 && DecodeData::Get(GAMESTATE::VIP, 0) < 1) return;
    // Ship 10's last limit step with too few pieces does nothing (its button is not live then).
    if (isLimit && level == 3 && typeSpaceship == 10 && ItemManager::GetPiece() < Price()) return;
    const Currency c = isLimit ? hangar::ship::LimitCurrency(typeSpaceship, level) : hangar::ship::PowerCurrency(typeSpaceship, level);
    // Price must be read before StepDone raises the level, or the following step's price would be
    // charged.
    if (!hangar::ship::Pay(c, Price(), false)) return Shortfall(c, Price());
    StepDone(isLimit);
}

// Call only after payment. The reference makes the increment change the button's own member, and
// the same value is then stored: ship 3 going from power 4 to 5 stores 5 under the power key
// ending in "3".
void UpgradeWP::StepDone(bool limit) {
    auto* pick = IconPickUpgrade::Instance();
    int& level = limit ? limitPower : power;
    ++level;
    DecodeData::Set((limit ? GAMESTATE::LIMIT_POWER : GAMESTATE::POWER_UP_SHIP) + std::to_string(typeSpaceship), level);
    pick->UpdateCP();
    if (typeSpaceship == 10 || limit) ShowPieces(false);
    pick->SetLayoutUpgrade(typeSpaceship - 1);
    pick->ShowFxUpgrade();
    ++AchivermentManager::timesUpgradeSpaceship;
    AchivermentManager::UpdateData();
    DailyQuestManager::UpdateData(1, TypeDailyQuest::OTHER, 29);
    AnalysticManager::Instance()->LogEvent(
        (limit ? "Ship_Update_Limit" : "Ship_Upgrade_Power") + std::to_string(typeSpaceship), {{"Ship", std::to_string(level)}});
    // Needs the raised level, so the button shows the next step's price or its full state.
    UpdateTextCoin();
}
