/*
 * Sells goods in the clan shop, a popup with one market page of three randomly drawn packs and
 * further pages of fixed goods. Opening it first asks the server how many paid re-draws remain,
 * because the market page reads that number as it wakes. The draw, its bought flags and the time
 * of the next draw live in Prefs, so they outlast the session. Packs cost gold or crystals from
 * the local balance, while fixed goods cost member clan gold, taken through the server before
 * anything is granted. Server calls run behind the waiting screen, and their callbacks check a Ref
 * before touching the object that asked.
 */
#include "clans/ClanShop.h"

#include <cstdio>
#include <iterator>

#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanUi.h"
#include "clans/ClanActivityScreens.h"
#include "clans/ClanHomeManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/TextAnchor.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/dialogs/UIWating.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupTemplates.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/sound/SoundManager.h"
#include "framework/time/TimeFromToGoogle.h"
#include "liveops/DialogInapp.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/ClanRunRecords.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"
#include "services/NotificationManager.h"
#include "clans/ClanActivities.h"

namespace {

using namespace clan_ui;
void ShowWaiting() {
    if (auto* waiting = UIWating::Instance()) waiting->Show();
}
// Runs the continuation even when no waiting screen is up, so callers can put the rest of their
// work in it without it being lost. With a screen up, the continuation is handed to Hide instead.
void HideWaiting(std::function<void()> then) {
    if (auto* waiting = UIWating::Current()) waiting->Hide(std::move(then), "");
    else if (then) then();
}
void HideWaitingWith(const std::string& text, const std::string& title) {
    if (auto* waiting = UIWating::Instance()) waiting->Hide(text, nullptr, title);
}
void Reward(int kind, int amount) {
    if (UIRewardAll* popup = UIRewardAll::instance.get()) popup->ShowItem({kind}, {amount});
}
// The shared "not enough crystals" offer, whose yes opens the shop's crystal tab.
void NotEnoughCrystal(int price) {
    // The dialog is given the shortfall, not the price: an item at 40 with 25 crystals held asks
    // for 15.
    if (auto* dialog = UIDialogBuyItem::Instance()) {
        dialog->ShowEnough(TypeEnough::CRYSTAL, price - DecodeData::Get(GAMESTATE::CRYSTAl, 0), 0, [] {
            if (auto* shop = DialogInapp::Instance()) shop->Show(3, false);
        });
    }
}
void NotEnoughGold(int price) {
    if (auto* dialog = UIDialogBuyItem::Instance()) dialog->CallShowGoldEnough(price);
}
// Nothing happens on a no, as the third argument is null. The yes may come much later, so callers
// capture a Ref rather than a bare this.
void Confirm(std::function<void()> yes) {
    if (auto* dialog = DialogConfirm::Instance()) dialog->Show(Localize("txt_do_you_buy_item"), std::move(yes), nullptr, Localize("clan_txt01"));
}
void RefreshClanHomeGold() {
    if (ClanHomeManager* home = ClanHomeManager::Existing()) home->UpdateClanInfo();
}

}  // namespace

// --- a market pack ---

TypeMoney PackMarketClan::CheckTypeMoney(int t) {
    // Only the third family uses this. The range must agree with AddItem and CallBackBuyGold,
    // which take the payment: the chests and the drone ticket are charged in crystals there, the
    // crystal packs in gold.
    return (t >= 3 && t <= 8) ? TypeMoney::Gold : TypeMoney::Crystal;
}

// Zero means the type is not clan gold. AddItem relies on that to choose between asking the server
// and granting the item on the spot.
int PackMarketClan::ClanGoldOf(int t) {
    switch (static_cast<MarketPack3>(t)) {
        case MarketPack3::ClanGold5Gold:
        case MarketPack3::ClanGold5Crystal: return 5;
        case MarketPack3::ClanGold10Gold:
        case MarketPack3::ClanGold10Crystal: return 10;
        case MarketPack3::ClanGold15Gold:
        case MarketPack3::ClanGold15Crystal: return 15;
        default: return 0;
    }
}

// Turns a family and type into the kind the reward popup knows, or -1 when the type is outside its
// table. Display then leaves the picture as it was.
int PackMarketClan::RewardKindOf(int f, int t) {
    namespace rk = reward_kind;
    // Types count from 0 but ships from 4, so type 0 is ship 4 and type 6 is ship 10. AddItem uses
    // the same offset when it credits the ship, and the two must stay equal.
    if (f == 1) return t >= 0 && t < static_cast<int>(indexPack1.size()) ? rk::NumSpace(t + 4) : -1;
    if (f == 2) {
        // The position in this list is the pack type, so the order has to follow MarketPack2 or a
        // pack would show one booster and grant another.
        static constexpr int kBoosters[] = {rk::ITEM_POWER, rk::ITEM_SUPER, rk::ITEM_LIFE, rk::ITEM_BOMB, rk::ITEM_SHIELD};
        return t >= 0 && t < static_cast<int>(std::size(kBoosters)) ? kBoosters[t] : -1;
    }
    if (t < 0 || t >= static_cast<int>(indexPack3.size())) return -1;
    switch (static_cast<MarketPack3>(t)) {
        case MarketPack3::NormalChest: return rk::NORMAL_CHEST;
        case MarketPack3::EpicChest: return rk::EPIC_CHEST;
        case MarketPack3::DroneTicket: return rk::TICKET_MINISHIP;
        case MarketPack3::Crystal1:
        case MarketPack3::Crystal2:
        case MarketPack3::Crystal3: return rk::CRYSTAL;
        default: return rk::CLAN_GOLD;
    }
}

// The family number is part of each key, which keeps the three packs' draws apart. Changing how a
// key is built would lose the draws and bought flags players already have stored.
std::string PackMarketClan::TypeKey(int f) { return stored_keys::CLAN_MARKET + std::to_string(f) + stored_keys::CLAN_MARKET_TYPE_SUFFIX; }
std::string PackMarketClan::PriceKey(int f) { return stored_keys::CLAN_MARKET + std::to_string(f) + stored_keys::CLAN_MARKET_PRICE_SUFFIX; }
std::string PackMarketClan::BoughtKey(int f) { return stored_keys::IS_BUY_PACK + std::to_string(f) + stored_keys::CLAN_MARKET_BOUGHT_SUFFIX; }

bool PackMarketClan::bought() const { return engine::Prefs::GetInt(BoughtKey(family), 0) != 0; }

// Makes a new draw, stores it and shows it. It leaves the bought flag alone: the market page
// clears the flags itself before calling here.
void PackMarketClan::ResetPack(bool isBuy) {
    int t = 0, p = 0;
    if (family == 1) {
        t = engine::Random::Range(0, 7);
        p = engine::Random::Range(0, 3);
    } else if (family == 2) {
        t = engine::Random::Range(0, 5);
        p = engine::Random::Range(0, 3);
    } else {
        t = engine::Random::Range(0, 12);
        // Prices of the third family start at 1 because column 0 of an indexPack3 row holds the
        // amount granted. The other families keep prices in a table of their own, counted from 0.
        p = engine::Random::Range(1, 4);
    }
    // What is stored are indexes, not amounts or prices, so editing the tables also changes packs
    // that are already drawn.
    engine::Prefs::SetInt(TypeKey(family), t);
    engine::Prefs::SetInt(PriceKey(family), p);
    Display(t, p, isBuy);
}

// Shows the stored draw again without drawing anew, so reopening the page cannot change the offer.
// The checks matter because Display indexes its tables with no bounds check.
void PackMarketClan::InitPack(bool isBuy) {
    int t = engine::Prefs::GetInt(TypeKey(family), 0);
    int p = engine::Prefs::GetInt(PriceKey(family), family == 3 ? 1 : 0);
    // A stored value out of its table (an edited or damaged store) falls back to the first entry.
    const int types = family == 1 ? 7 : family == 2 ? 5 : 12;
    if (t < 0 || t >= types) t = 0;
    if (family == 3 ? (p < 1 || p > 3) : (p < 0 || p > 2)) p = family == 3 ? 1 : 0;
    Display(t, p, isBuy);
}

void PackMarketClan::Amount(int amount, bool withX) { SetText(value, (withX ? "x" : "") + (withX ? N0(amount) : std::to_string(amount))); }

// Expects indexes already in range. Besides filling the labels it sets currentType and
// currentPrice, and typeMoney for the third family, which Buy later works from. It must therefore
// run before a purchase.
void PackMarketClan::Display(int t, int p, bool isBuy) {
    currentType = t;
    if (family == 1) {
        currentPrice = pricePack1[static_cast<size_t>(p)];
        Amount(indexPack1[static_cast<size_t>(t)], true);
    } else if (family == 2) {
        currentPrice = pricePack2[static_cast<size_t>(p)];
        Amount(indexPack2[static_cast<size_t>(t)], true);
    } else {
        const auto& row = indexPack3[static_cast<size_t>(t)];
        currentPrice = row[static_cast<size_t>(p)];
        Amount(row[0], false);
        typeMoney = CheckTypeMoney(t);
        if (typePrice) {
            for (engine::Transform* child : typePrice->transform()->children()) {
                // Both sides are yes-or-no answers, so the child named Crystal shows for a crystal
                // price and the others show for a gold one.
                child->gameObject()->SetActive((child->gameObject()->name() == "Crystal") == (typeMoney == TypeMoney::Crystal));
            }
        }
    }
    // The pack's face is what it grants, as the reward popup will show it.
    if (const int kind = RewardKindOf(family, t); type && kind >= 0) {
        const std::string sprite = UIRewardAll::KindSprite(kind);
        type->SetSprite(sprite);
        // A ship's drawing spreads its wings well past its box: drawn smaller, it stays on the pack.
        const float scale = sprite.starts_with("IconShip") ? 0.42f : 1.0f;
        type->transform()->SetLocalScale({scale, scale, 1.0f});
    }
    SetText(pricePack, N0(currentPrice));
    SetActive(CanNotBuy, isBuy);
}

// The pack is held through a Ref, so a yes given after it is gone does nothing.
void PackMarketClan::ConfirmBuy() {
    engine::Ref<PackMarketClan> self(this);
    Confirm([self] {
        if (self) self->Buy();
    });
}

// Checks the flag again, since the yes comes some time after the click. The first two families are
// paid for here, in gold; the third is only checked for funds, and AddItem or the server callback
// takes the price.
void PackMarketClan::Buy() {
    Click();
    if (bought()) return;  // one purchase per draw
    if (family != 3) {
        if (!GoldInapp::CheckGold(currentPrice)) return NotEnoughGold(currentPrice);
        GoldInapp::UpdateGold(-currentPrice, SpendGold::ClanMarket);
        AddItem(currentType);
        MarkBought();
        return;
    }
    if (typeMoney == TypeMoney::Crystal ? !GoldInapp::CheckCrystal(currentPrice) : !GoldInapp::CheckGold(currentPrice)) {
        return typeMoney == TypeMoney::Crystal ? NotEnoughCrystal(currentPrice) : NotEnoughGold(currentPrice);
    }
    // No MarkBought here: a clan gold pack must stay open until the server answers, and the other
    // types are marked at the end of AddItem.
    AddItem(currentType);
}

// Covers the pack at once and stores the flag, so InitPack covers it again the next time the page
// opens. The flag lasts until the next draw.
void PackMarketClan::MarkBought() {
    SetActive(CanNotBuy, true);
    engine::Prefs::SetInt(BoughtKey(family), 1);
}

// Grants the goods of type t. For the first two families Buy has already taken the gold; for the
// third, payment happens below, next to each grant.
void PackMarketClan::AddItem(int t) {
    namespace rk = reward_kind;
    if (family == 1) {
        if (t < 0 || t >= 7) return;
        const int ship = t + 4;
        const int amount = indexPack1[static_cast<size_t>(t)];
        const std::string key = stored_keys::NUM_SPACESHIP + std::to_string(ship);
        // Adds to the stored count instead of replacing it; a ship with no entry yet starts from
        // 0.
        engine::Prefs::SetInt(key, engine::Prefs::GetInt(key, 0) + amount);
        Reward(rk::NumSpace(ship), amount);
        return;
    }
    if (family == 2) {
        // The amounts are written out here, while the pack's label comes from indexPack2. A change
        // to one has to be made in the other, or the player receives something other than what was
        // shown.
        switch (static_cast<MarketPack2>(t)) {
            case MarketPack2::Power: ItemManager::numPower += 8; ItemManager::UpdateNumPower(false); Reward(rk::ITEM_POWER, 8); break;
            case MarketPack2::Super: ItemManager::numSuper += 4; ItemManager::UpdateNumSuper(false); Reward(rk::ITEM_SUPER, 4); break;
            case MarketPack2::Heart: ItemManager::numLife += 2; ItemManager::UpdateNumLife(false); Reward(rk::ITEM_LIFE, 2); break;
            case MarketPack2::Bomb: ItemManager::numBoom += 2; ItemManager::UpdateNumBoom(false); Reward(rk::ITEM_BOMB, 2); break;
            case MarketPack2::Shield: ItemManager::numShield += 3; ItemManager::UpdateNumShield(false); Reward(rk::ITEM_SHIELD, 3); break;
        }
        return;
    }
    if (t < 0 || t >= 12) return;
    // The amount asked for comes from ClanGoldOf, while the label comes from column 0 of
    // indexPack3, so these two must also agree.
    if (const int clanGold = ClanGoldOf(t); clanGold > 0) {
        // The clan server credits the clan gold; the price is paid only once it has.
        auto& buy = PeyroRequestBehaviour::mBuyClanGold;
        if (!buy) return;
        ShowWaiting();
        engine::Ref<PackMarketClan> self(this);
        buy->Request(
            clanGold,
            [self](int s) {
                if (self) self->CallBackBuyGold(s);
            },
            [self](const std::string& text) {
                if (self) self->CallBackBuyGold(text);
            });
        // Leaves before MarkBought, so a failed request keeps the pack for sale and costs nothing.
        return;
    }
    switch (static_cast<MarketPack3>(t)) {
        case MarketPack3::NormalChest:
            ItemManager::AddNormalChest(1);
            GoldInapp::UpdateCrystal(-currentPrice, SpendCrystal::ClanMarket);
            Reward(rk::NORMAL_CHEST, 1);
            break;
        case MarketPack3::EpicChest:
            ItemManager::AddEpicChest(1);
            GoldInapp::UpdateCrystal(-currentPrice, SpendCrystal::ClanMarket);
            Reward(rk::EPIC_CHEST, 1);
            break;
        case MarketPack3::DroneTicket:
            ItemManager::SetTicketMiniship(2);
            GoldInapp::UpdateCrystal(-currentPrice, SpendCrystal::ClanMarket);
            Reward(rk::TICKET_MINISHIP, 2);
            break;
        default: {
            // The crystal packs are read from the same row the label used. Crystals go in and gold
            // goes out, which is why CheckTypeMoney has to call these types gold.
            const int crystals = indexPack3[static_cast<size_t>(t)][0];
            GoldInapp::UpdateCrystal(crystals, CollectCrystal::ClanMarket);
            GoldInapp::UpdateGold(-currentPrice, SpendGold::ClanMarket);
            Reward(rk::CRYSTAL, crystals);
            break;
        }
    }
    // Reached only by types granted on the spot; the clan gold types have already returned.
    MarkBought();
}

// Success path of a clan gold pack. It credits the amount the server reports, refreshes the clan
// home, takes the price in the pack's currency and only then marks the pack bought. The work waits
// in the continuation, so it is tied to the waiting screen's closing.
void PackMarketClan::CallBackBuyGold(int successAmount) {
    engine::Ref<PackMarketClan> self(this);
    HideWaiting([self, successAmount] {
        if (!self) return;
        GAMESTATE::clanInfo.clanGold += successAmount;
        RefreshClanHomeGold();
        if (self->typeMoney == TypeMoney::Crystal) GoldInapp::UpdateCrystal(-self->currentPrice, SpendCrystal::ClanMarket);
        else GoldInapp::UpdateGold(-self->currentPrice, SpendGold::ClanMarket);
        Reward(reward_kind::CLAN_GOLD, successAmount);
        self->MarkBought();
    });
}

void PackMarketClan::CallBackBuyGold(const std::string& text) { HideWaitingWith(text, ""); }

// --- the market page ---

int SpecialPackClanMarketManager::ResetPrice(int remain) {
    if (remain < 1) return 0;
    if (remain == 1) return 40;
    if (remain == 2) return 20;
    return 10;
}

void SpecialPackClanMarketManager::ShowBell() {
    // The setting is stored inverted: 0, which is also the value when nothing was saved, means
    // notifications are on.
    const bool on = engine::Prefs::GetInt(stored_keys::RECIVE_NOTIFICATIONS, 0) == 0;
    SetActive(sprNoti, on);
    SetActive(sprUnNoti, !on);
}

// Counts from the trusted clock and stores the moment itself, not the time left, so the countdown
// goes on while the game is closed.
void SpecialPackClanMarketManager::NextDrawIn10Hours() {
    TimePoint = TrustedNow().AddSeconds(kDrawHours * 3600.0);
    PeyroRequestBehaviour::WriteTimestamp(stored_keys::TIME_POINT_CLAN_MARKET, TimePoint);
}

void SpecialPackClanMarketManager::OnEnable() {
    ShowBell();
    // Counting stays off until TimePoint is settled below. Otherwise Update could measure against
    // an old moment and throw away the current draw.
    isCount = false;
    CheckResetMarketClan();
    const std::string stored = engine::Prefs::GetString(stored_keys::TIME_POINT_CLAN_MARKET, "");
    const std::optional<DateTime> at = stored.empty() ? std::nullopt : TimeFromToGoogle::FromTimeStamp(stored);
    if (at && (*at - TrustedNow()).TotalSeconds() > 0) {
        TimePoint = *at;
        InitPack();
    } else {
        // No draw yet, its moment has passed, or the stored moment cannot be read: a new draw.
        ResetPack();
        NextDrawIn10Hours();
    }
    isCount = true;
}

void SpecialPackClanMarketManager::Update() {
    if (!isCount) return;
    // Measured afresh from the clock each time instead of counted down, so skipped frames or a
    // pause add no drift.
    countTime = TimePoint - TrustedNow();
    if (countTime.TotalSeconds() > 0) {
        char text[16];
        // With 9 hours, 5 minutes and 7 seconds left this gives 09:05:07. The size passed in makes
        // a longer result get cut instead of overrunning the buffer.
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", countTime.Hours(), countTime.Minutes(), countTime.Seconds());
        if (txtTimeCountDown) txtTimeCountDown->SetText(screenkit::Localize("txt_market_next_draw", text));
        return;
    }
    // The draw can fall due while the page is open. The new moment must be set straight after, or
    // the next Update would draw again and clear the bought flags once more.
    ResetPack();
    NextDrawIn10Hours();
}

void SpecialPackClanMarketManager::ResetPack() {
    if (auto* notes = NotificationManager::Instance()) notes->PushNotifileRestSpecailPack(600);
    // Flags are cleared for all three families by number, even if a pack object is missing, so no
    // stale flag can block the new draw.
    for (int f = 1; f <= 3; ++f) engine::Prefs::SetInt(PackMarketClan::BoughtKey(f), 0);
    for (PackMarketClan* pack : packs) {
        if (pack) pack->ResetPack(false);
    }
}

void SpecialPackClanMarketManager::InitPack() {
    for (PackMarketClan* pack : packs) {
        if (pack) pack->InitPack(pack->bought());
    }
}

// Brings the re-draw button in line with the remaining count. It also sets priceReset, which
// ClickResetpack checks and CallbackReset charges, so it must run before a click and after each
// re-draw.
void SpecialPackClanMarketManager::CheckResetMarketClan() {
    const int remain = GAMESTATE::resetClanMarketRemain;
    if (Reset) Reset->SetInteractable(remain >= 1);
    if (remain < 1) {
        if (txtPriceReset) txtPriceReset->gameObject()->SetActive(false);
        return;
    }
    priceReset = ResetPrice(remain);
    if (txtPriceReset) {
        txtPriceReset->gameObject()->SetActive(true);
        txtPriceReset->SetText(std::to_string(priceReset));
    }
}

void SpecialPackClanMarketManager::ClickResetpack() {
    Click();
    if (GAMESTATE::resetClanMarketRemain < 1) return;
    if (!GoldInapp::CheckCrystal(priceReset)) return NotEnoughCrystal(priceReset);
    auto& reroll = PeyroRequestBehaviour::mResetClanMarket;
    if (!reroll) return;
    // The crystals are taken only once the server has granted the re-draw, so a refusal costs
    // nothing.
    ShowWaiting();
    engine::Ref<SpecialPackClanMarketManager> self(this);
    reroll->Request(
        [self](int remain) {
            if (self) self->CallbackReset(remain);
        },
        [self](const std::string& text) {
            if (self) self->CallbackReset(text);
        });
}

void SpecialPackClanMarketManager::CallbackReset(int remain) {
    // Copied now because CheckResetMarketClan replaces priceReset with the next price. Going from
    // three re-draws to two, the player pays 10 and then sees 20.
    const int price = priceReset;
    engine::Ref<SpecialPackClanMarketManager> self(this);
    HideWaiting([self, remain, price] {
        // The charge and the new count come before the Ref check, since they concern the player
        // and hold even if the page has gone. What follows only concerns the page.
        GoldInapp::UpdateCrystal(-price, SpendCrystal::ClanMarket);
        GAMESTATE::resetClanMarketRemain = remain;
        if (!self) return;
        self->CheckResetMarketClan();
        self->ResetPack();
        self->NextDrawIn10Hours();
    });
}

void SpecialPackClanMarketManager::CallbackReset(const std::string& text) { HideWaitingWith(text, ""); }

void SpecialPackClanMarketManager::ClickNoti() {
    Click();
    const int off = engine::Prefs::GetInt(stored_keys::RECIVE_NOTIFICATIONS, 0);
    // Flips the stored value, where 1 means off, before the bell is redrawn from it.
    engine::Prefs::SetInt(stored_keys::RECIVE_NOTIFICATIONS, off != 0 ? 0 : 1);
    ShowBell();
    NotificationManager::CancelAll();
    if (auto* notes = NotificationManager::Instance()) notes->PushNotification();
}

// --- the clan shop's goods ---

namespace {

// Skin numbers for ids 2 to 19, in id order: id 2 is skin 12 and id 12 is skin 13. Inserting a
// number in the middle would shift every skin after it.
constexpr std::array<int, 18> kSkinNumbers{12, 21, 31, 41, 51, 61, 71, 81, 91, 101, 13, 22, 32, 42, 52, 62, 72, 82};
// Holds pointers, not copies, so the table does not read the strings during static initialisation,
// when they might not be built yet.
const std::string* const kCards[] = {&GAMESTATE::CARD_DAMAGE,      &GAMESTATE::CARD_POWER,      &GAMESTATE::CARD_SLOW_ENEMY,
                                     &GAMESTATE::CARD_SLOW_BULLET, &GAMESTATE::CARD_SHEILD_TIME, &GAMESTATE::CARD_BOMB_DAME,
                                     &GAMESTATE::CARD_DRONE_TIME,  &GAMESTATE::CARD_QUEST_DROP,  &GAMESTATE::CARD_LUCKY_SHIP};

}  // namespace

// Decodes a goods id by its range, so the numeric values of ClanMarket matter. OwnedClanGoods and
// AddItem both go through here, which keeps what is shown as owned and what is granted in step. An
// id outside the ranges gives an empty result.
ClanGoods GoodsOf(ClanMarket id) {
    using K = ClanGoods::Kind;
    const int v = static_cast<int>(id);
    if (v == 0) return {K::Gold, "", 0};
    if (v == 1) return {K::Crystal, "", 0};
    if (v >= 2 && v <= 19) return {K::Skin, GAMESTATE::SKIN + std::to_string(kSkinNumbers[static_cast<size_t>(v - 2)]), 1};
    if (v == 63) return {K::Skin, GAMESTATE::SKIN + "11", 1};
    if (v >= 20 && v <= 22) return {K::Card, GAMESTATE::CARD_SUPER_TIME, v - 18};
    // Nine cards with four levels each fill ids 23 to 58. Id 30 is 7 past the start: 7 / 4 picks
    // card 1, CARD_POWER, and 7 % 4 + 1 gives level 4.
    if (v >= 23 && v <= 58) return {K::Card, *kCards[(v - 23) / 4], (v - 23) % 4 + 1};
    if (v >= 59 && v <= 62) return {K::Wing, "", v - 57};
    return {};
}

bool OwnedClanGoods(ClanMarket id) {
    const ClanGoods g = GoodsOf(id);
    switch (g.kind) {
        case ClanGoods::Kind::Skin: return DecodeData::Get(g.key, 0) != 0;
        // A higher level covers the lower ones: holding level 4 makes the level 2 goods count as
        // owned.
        case ClanGoods::Kind::Card: return DecodeData::Get(g.key, 0) >= g.level;
        case ClanGoods::Kind::Wing: return ItemManager::GetSuperWing(g.level) == 1;
        default: return false;
    }
}

void ExchangeIteClan::OnEnable() {
    SetText(txtPrice, N0(price));
    if (btnBuy) {
        // This runs each time the slot is enabled, so old listeners go first; otherwise one click
        // would open the confirmation several times.
        btnBuy->onClick.RemoveAllListeners();
        engine::Ref<ExchangeIteClan> self(this);
        btnBuy->onClick.AddListener([self] {
            if (self) self->ConfirmBuy();
        });
    }
    Check();
}

void ExchangeIteClan::Check() { SetActive(inActice, OwnedClanGoods(typePack)); }

void ExchangeIteClan::ConfirmBuy() {
    engine::Ref<ExchangeIteClan> self(this);
    Confirm([self] {
        if (self) self->ExchangeItem();
    });
}

void ExchangeIteClan::ExchangeItem() {
    Click();
    PopupShop* shop = PopupShop::Instance();
    if (!shop) return;
    engine::Ref<ExchangeIteClan> self(this);
    shop->Purchase(typePack, price, [self](bool ok) {
        if (self) self->CallBackSuccess(ok);
    });
}

void ExchangeIteClan::CallBackSuccess(bool success) {
    // Gold500 and Crystal1 can be bought again and again, so they are never covered.
    // OwnedClanGoods follows the same rule by answering false for them.
    if (success && typePack != ClanMarket::Gold500 && typePack != ClanMarket::Crystal1) SetActive(inActice, true);
}

// --- the clan shop ---

void PopupShop::Open() {
    Click();
    auto& info = PeyroRequestBehaviour::mGetInforMarket;
    if (!info) return;
    ShowWaiting();
    info->Request(
        [](int remain) {
            // Stored before Show, because waking the market page reads it to price the re-draw
            // button.
            GAMESTATE::resetClanMarketRemain = remain;
            HideWaiting([] {
                if (PopupShop* shop = PopupShop::Instance()) shop->Show();
            });
        },
        [](const std::string& text) { HideWaitingWith(text, ""); });
}

void PopupShop::Start() { SetText(txtMyClanGold, N0(GAMESTATE::memberInfo.gold)); }

void PopupShop::Show() {
    gameObject()->SetActive(true);
    SetText(txtMyClanGold, N0(GAMESTATE::memberInfo.gold));
    if (ClanHomeManager* home = ClanHomeManager::Existing()) home->popup.push_back(gameObject());
}

void PopupShop::ClickBtn(TypeMarket which) {
    Click();
    // Shows the chosen page and hides the rest, relying on TypeMarket's values matching the
    // positions in ListMarket.
    for (size_t i = 0; i < ListMarket.size(); ++i) SetActive(ListMarket[i], i == static_cast<size_t>(which));
}

// Keeps the goods and the callback in members until the server answers, and AddItem reads the
// goods from there. The callback is only ever called with true; a refusal shows its text instead.
void PopupShop::Purchase(ClanMarket idPack, int price, std::function<void(bool)> done) {
    resultDone = std::move(done);
    idPackPurchase = idPack;
    auto& consume = PeyroRequestBehaviour::mConsumeClanGold;
    if (!consume) return;
    ShowWaiting();
    engine::Ref<PopupShop> self(this);
    // The member's clan gold is the server's to check; the goods come only after its yes.
    consume->Request(
        price,
        [self](bool ok) {
            if (!ok || !self) return;
            HideWaitingWith(Localize("txt_success"), Localize("clan_txt120"));
            self->AddItem();
            RefreshClanHomeGold();
            SetText(self->txtMyClanGold, N0(GAMESTATE::memberInfo.gold));
            if (self->resultDone) self->resultDone(true);
        },
        [](const std::string& text) { HideWaitingWith(text, Localize("clan_txt120")); });
}

void PopupShop::AddItem() {
    const int id = static_cast<int>(idPackPurchase);
    AnalysticManager::Instance()->LogEvent("BuyItemShopClan", {{"item", std::to_string(id)}});
    const ClanGoods g = GoodsOf(idPackPurchase);
    switch (g.kind) {
        case ClanGoods::Kind::Gold: GoldInapp::UpdateGold(500, CollectGold::ShopClan); break;
        case ClanGoods::Kind::Crystal: GoldInapp::UpdateCrystal(1, CollectCrystal::ShopClan); break;
        case ClanGoods::Kind::Skin: DecodeData::Set(g.key, 1); break;
        case ClanGoods::Kind::Card:
            // A higher level already held is never lowered.
            if (DecodeData::Get(g.key, 0) < g.level) DecodeData::Set(g.key, g.level);
            break;
        case ClanGoods::Kind::Wing:
            ItemManager::SetSuperWing(g.level, 1);
            // A bought wing is also put on at once, not just unlocked.
            ItemManager::SetSuperWingUsing(g.level);
            break;
        case ClanGoods::Kind::None: break;
    }
}

// Builds the whole popup under parent and wires it up. Tabs, pages and ListMarket share one index,
// in the order of TypeMarket, so a new page has to be added in the same place in each.
void PopupShop::Build(engine::GameObject& parent) {
    using VASKPlugins::AddButton;
    using VASKPlugins::AddText;
    using VASKPlugins::AddUiChild;
    engine::GameObject* root = AddUiChild(parent, "PopupShop", {1000, 1600});
    // Built asleep: the pages start their work when the shop first shows.
    root->SetActive(false);
    auto* shop = root->AddComponent<PopupShop>();
    instance_ = shop;
    shop->txtMyClanGold = AddText(*root, "TxtMyClanGold");
    shop->txtMyClanGold->SetAlignment(engine::TextAnchor::MiddleLeft);
    AddUiChild(*root, "LblMyClanGold");
    AddButton(*root, "BtnClose", [] {
        if (ClanHomeManager* home = ClanHomeManager::Existing()) home->BackAction();
    });
    engine::Ref<PopupShop> self(shop);
    static const char* const kTabs[] = {"BtnSpecial", "BtnSkin", "BtnCard", "BtnOther"};
    static const char* const kPages[] = {"Special", "Skin", "Card", "Other"};
    for (int i = 0; i < 4; ++i) {
        AddButton(*root, kTabs[i], [self, i] {
            if (self) self->ClickBtn(static_cast<TypeMarket>(i));
        });
        shop->ListMarket[static_cast<size_t>(i)] = AddUiChild(*root, kPages[i], {1000, 1200});
    }

    // The market page.
    engine::GameObject* special = shop->ListMarket[0];
    auto* market = special->AddComponent<SpecialPackClanMarketManager>();
    shop->special = market;
    engine::Ref<SpecialPackClanMarketManager> page(market);
    market->txtTimeCountDown = AddText(*special, "TxtTimeCountDown");
    market->txtTimeCountDown->SetAlignment(engine::TextAnchor::MiddleLeft);
    market->Reset = AddButton(*special, "Reset", [page] {
        if (page) page->ClickResetpack();
    });
    market->txtPriceReset = AddText(*market->Reset->gameObject(), "TxtPriceReset");
    market->txtPriceReset->SetAlignment(engine::TextAnchor::MiddleRight);
    engine::Button* bell = AddButton(*special, "Noti", [page] {
        if (page) page->ClickNoti();
    });
    market->sprNoti = AddUiChild(*bell->gameObject(), "SprNoti");
    market->sprUnNoti = AddUiChild(*bell->gameObject(), "SprUnNoti");
    for (int f = 1; f <= PackMarketClan::kFamilies; ++f) {
        engine::GameObject* obj = AddUiChild(*special, "Pack" + std::to_string(f), {300, 500});
        auto* pack = obj->AddComponent<PackMarketClan>();
        pack->family = f;
        pack->type = screenkit::AddPicture(*obj, "Type", "IconGold", {130, 130});
        pack->type->SetPreserveAspect(true);
        pack->value = AddText(*obj, "Value");
        pack->value->SetAlignment(engine::TextAnchor::MiddleCenter);
        pack->pricePack = AddText(*obj, "PricePack");
        pack->pricePack->SetAlignment(engine::TextAnchor::MiddleLeft);
        // The price wears its currency: gold for the first two families, gold or crystals for
        // the third by its type.
        pack->typePrice = AddUiChild(*obj, "TypePrice");
        screenkit::AddPicture(*pack->typePrice, "Gold", "IconGold", {60, 60});
        // Starts hidden to match the gold price of the first two families, for which Display never
        // touches these icons.
        screenkit::AddPicture(*pack->typePrice, "Crystal", "IconCrystal", {60, 60})->gameObject()->SetActive(false);
        engine::Ref<PackMarketClan> p(pack);
        AddButton(*obj, "BtnBuy", [p] {
            if (p) p->ConfirmBuy();
        });
        pack->CanNotBuy = AddUiChild(*obj, "CanNotBuy");
        pack->CanNotBuy->SetActive(false);
        market->packs[static_cast<size_t>(f - 1)] = pack;
    }

    // The goods on the other pages, with their prices in member clan gold.
    struct Slot {
        TypeMarket page;
        ClanMarket goods;
        int price;
    };
    static constexpr Slot kSlots[] = {
        {TypeMarket::Other, ClanMarket::Gold500, 5},       {TypeMarket::Other, ClanMarket::Crystal1, 10},
        {TypeMarket::Other, ClanMarket::WingHalloween, 300}, {TypeMarket::Other, ClanMarket::WingAngle, 300},
        {TypeMarket::Other, ClanMarket::WingHawk, 400},    {TypeMarket::Other, ClanMarket::WingCanival, 400},
        {TypeMarket::Skin, ClanMarket::Skin11, 150},       {TypeMarket::Skin, ClanMarket::Skin12, 150},
        {TypeMarket::Skin, ClanMarket::Skin21, 150},       {TypeMarket::Skin, ClanMarket::Skin31, 200},
        {TypeMarket::Skin, ClanMarket::Skin41, 200},       {TypeMarket::Skin, ClanMarket::Skin51, 250},
        {TypeMarket::Card, ClanMarket::SuperTimeS, 60},    {TypeMarket::Card, ClanMarket::SuperTimeG, 120},
        {TypeMarket::Card, ClanMarket::DamageB, 30},       {TypeMarket::Card, ClanMarket::DamageS, 60},
        {TypeMarket::Card, ClanMarket::PowerUpB, 30},      {TypeMarket::Card, ClanMarket::ShiledTimeB, 30},
    };
    for (const Slot& s : kSlots) {
        engine::GameObject* holder = shop->ListMarket[static_cast<size_t>(s.page)];
        engine::GameObject* obj = AddUiChild(*holder, "Slot" + std::to_string(static_cast<int>(s.goods)), {220, 300});
        auto* slot = obj->AddComponent<ExchangeIteClan>();
        // Fields can be filled after AddComponent because the shop is still asleep: the slot's
        // OnEnable, which reads the goods, price and button, has not run yet.
        slot->typePack = s.goods;
        slot->price = s.price;
        slot->txtPrice = AddText(*obj, "TxtPrice");
        // No handler is given because the slot's OnEnable attaches its own.
        slot->btnBuy = AddButton(*obj, "BtnBuy", nullptr);
        slot->inActice = AddUiChild(*obj, "InActice");
        slot->inActice->SetActive(false);
        shop->slots.push_back(slot);
    }
    // Starts at 1 so the market page stays on and is what the player sees first.
    for (size_t i = 1; i < shop->ListMarket.size(); ++i) shop->ListMarket[i]->SetActive(false);
    // Reward shows nothing without this popup, so one is created here unless it already exists or
    // its template is absent.
    if (!UIRewardAll::instance && engine::Resources::HasTemplate("UI/UIRewardAll")) engine::Instantiate("UI/UIRewardAll", parent.transform());
}
