// What each pack grants: the purchase's status picks the table, its pack number the row.
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "competitions/Manager.h"
#include "hangar/Cards.h"
#include "hangar/HomeController.h"
#include "hangar/upgrade/UIMiniShip.h"
#include "liveops/DailyQuestManager.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "liveops/UIRewardAll.h"
#include "profile/CurrencyReasons.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "services/AnalysticManager.h"

using engine::Prefs;

namespace {

// TypeRewardAll kinds the grants show.
enum Kind : int {
    // Written as plain ints because Popup takes a vector of ints, where these mix with the numbers
    // UnlockSpace works out for ships.
    GOLD = 1, CRYSTAL = 2, ITEM_POWER = 3, ITEM_SUPER = 4, ITEM_SHIELD = 5, ITEM_LIFE = 6, ITEM_MISSILE = 7,
    NORMAL_CHEST = 24, EPIC_CHEST = 25, COIN_EVENT = 26, ITEM_BOMB = 33, TICKET_MINISHIP = 34, SUPER_WING_3 = 37,
    CARD_POWER_GOLD = 38, CARD_DAMAGE_GOLD = 39, CARD_SUPERTIME_GOLD = 40,
};
// The popup kind that shows a ship as unlocked: ships 4 to 9, the ones shown here, give 17 to 22,
// which stay clear of the kinds listed above.
constexpr int UnlockSpace(int ship) { return ship + 13; }

// The two vectors run in parallel: amounts[i] belongs to kinds[i], with 0 for ships and cards,
// which have no count. With no reward screen present nothing is shown, but goods already granted
// stay granted, so the popup never decides what the player gets.
void Popup(std::vector<int> kinds, std::vector<int> amounts) {
    if (UIRewardAll* r = UIRewardAll::instance.get()) r->ShowItem(std::move(kinds), std::move(amounts));
}
void PopupGold(int n) {
    if (UIRewardAll* r = UIRewardAll::instance.get()) r->ShowGold(n, false);
}
void PopupCrystal(int n) {
    if (UIRewardAll* r = UIRewardAll::instance.get()) r->ShowCrystal(n, false);
}

// The IAP reason goes with each amount, so gold and crystals from purchases are booked as such.
void Gold(int n) { GoldInapp::UpdateGold(n, CollectGold::IAP); }
void Crystal(int n) { GoldInapp::UpdateCrystal(n, CollectCrystal::IAP); }
// Ownership is a stored 1 under the key ending in the ship's number, so granting a ship twice
// changes nothing.
void Ship(int n) { DecodeData::Set(stored_keys::SPACE_SHIP + std::to_string(n), 1); }
// Raises a card to `grade` and never lowers it: with grade 3 stored, a pack that gives grade 1
// leaves the 3 in place.
void Card(const char* key, int grade) {
    if (DecodeData::Get(key, 0) < grade) DecodeData::Set(key, grade);
}
// The order of the arguments is power, super, life, bomb, shield, and a zero skips that item
// altogether. Items(0, 0, 0, 20, 20) therefore touches only numBoom and numShield. The count is
// raised before its UpdateNum call, which takes no amount of its own.
void Items(int power, int super, int life, int bomb, int shield) {
    if (power) { ItemManager::numPower += power; ItemManager::UpdateNumPower(false); }
    if (super) { ItemManager::numSuper += super; ItemManager::UpdateNumSuper(false); }
    if (life) { ItemManager::numLife += life; ItemManager::UpdateNumLife(false); }
    if (bomb) { ItemManager::numBoom += bomb; ItemManager::UpdateNumBoom(false); }
    if (shield) { ItemManager::numShield += shield; ItemManager::UpdateNumShield(false); }
}
// The key ends in the current event's name, so each event has its own balance and the coins go to
// whichever event nameEvent holds at the moment of the grant.
void EventCoins(int n) { DecodeData::Add(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, n); }
void Tickets(int n, const char* where) {
    ItemManager::SetTicketMiniship(n);
    DailyQuestManager::UpdateData(1, TypeDailyQuest::CAMPAIN, 7);
    // A drone panel open behind the shop shows the new ticket count at once.
    if (UIMiniShip* panel = UIMiniShip::instance.get()) panel->SetInfo();
    // `where` tells the sources apart in analytics: "Inapp" for pack 4 of the shared table,
    // "BestSale" for the best-sale pack.
    AnalysticManager::Instance()->LogEvent("CollectTicket", {{"Value", std::to_string(n)}, {"Where", where}});
}

// The goods and popup of a sale pack; false for a pack with none.
bool GrantSaleGoods(int pack) {
    // Both GrantSale and GrantBuyItem use these rows, so a changed row changes both. Goods and
    // popup are written out separately in a row and must be kept equal by hand. Marking the pack
    // as bought is left to the callers, because they do it differently.
    switch (pack) {
        case 0: for (int s : {4, 5, 6, 7}) Ship(s);
            Popup({UnlockSpace(4), UnlockSpace(5), UnlockSpace(6), UnlockSpace(7)}, {0, 0, 0, 0}); return true;
        case 1: Items(10, 10, 10, 10, 10);
            Popup({ITEM_POWER, ITEM_SUPER, ITEM_LIFE, ITEM_MISSILE, ITEM_SHIELD}, {10, 10, 10, 10, 10}); return true;
        case 2: Ship(7); Items(0, 0, 0, 20, 20); Gold(200000);
            Popup({UnlockSpace(7), ITEM_MISSILE, ITEM_SHIELD, GOLD}, {0, 20, 20, 200000}); return true;
        case 3: Items(5, 5, 5, 0, 0); Gold(10000);
            Popup({ITEM_POWER, ITEM_SUPER, ITEM_LIFE, GOLD}, {5, 5, 5, 10000}); return true;
        case 4: Tickets(10, "Inapp"); Popup({TICKET_MINISHIP}, {10}); return true;
        // These packs are numbered one above their ship: pack 5 grants ship 4 and shows kind 17,
        // pack 8 grants ship 7 and shows kind 20.
        case 5: case 6: case 7: case 8: Ship(pack - 1); Popup({UnlockSpace(pack - 1)}, {0}); return true;
        case 9: ItemManager::AddNormalChest(15, "IAP"); ItemManager::AddEpicChest(15, "IAP");
            Popup({NORMAL_CHEST, EPIC_CHEST}, {15, 15}); return true;
        case 11: Gold(100000); Crystal(50); Items(0, 0, 0, 5, 5);
            Popup({GOLD, CRYSTAL, ITEM_BOMB, ITEM_SHIELD}, {100000, 50, 5, 5}); return true;
        case 13: Ship(8); Popup({UnlockSpace(8)}, {0}); return true;
        case 14: Gold(1000000); Ship(8); Ship(9); Popup({GOLD, UnlockSpace(8), UnlockSpace(9)}, {1000000, 0, 0}); return true;
        case 15: Gold(1000000); Crystal(400); Items(0, 0, 50, 0, 0);
            Popup({GOLD, CRYSTAL, ITEM_LIFE}, {1000000, 400, 50}); return true;
        case 16: Ship(9); Popup({UnlockSpace(9)}, {0}); return true;
        case 17: Card(stored_keys::CARD_POWER, 3); Card(stored_keys::CARD_DAMAGE, 3); Card(stored_keys::CARD_SUPER_TIME, 3);
            Popup({CARD_POWER_GOLD, CARD_DAMAGE_GOLD, CARD_SUPERTIME_GOLD}, {0, 0, 0}); return true;
        default: return false;
    }
}

// Tries three sources in turn: the shared goods table, the single-card rows, then the packs
// handled one by one at the end. A number found in none of them grants nothing.
void GrantSale(int pack, bool packSale) {
    if (GrantSaleGoods(pack)) {
        // The bought mark goes to one of two records, depending on whether the pack was sold as a
        // sale. The card rows below use the not-sale record whatever packSale says.
        if (packSale) ItemManager::SetCountSaleShow(pack, true);
        else ItemManager::SetCountNotSaleShow(pack, true);
        return;
    }
    struct CardRow { int pack; const char* key; int grade; };
    static constexpr CardRow kCards[] = {
        {18, stored_keys::CARD_DAMAGE, 1}, {19, stored_keys::CARD_DAMAGE, 2}, {20, stored_keys::CARD_DAMAGE, 3},
        {21, stored_keys::CARD_POWER, 1},  {22, stored_keys::CARD_POWER, 2},  {23, stored_keys::CARD_POWER, 3},
        {25, stored_keys::CARD_SUPER_TIME, 2}, {26, stored_keys::CARD_SUPER_TIME, 3},
    };
    // Pack 22 finds CARD_POWER with grade 2. Card keeps a higher grade already held, yet the pack
    // is still marked as bought.
    for (const CardRow& c : kCards) {
        if (c.pack != pack) continue;
        Card(c.key, c.grade);
        ItemManager::SetCountNotSaleShow(pack, true);
        return;
    }
    // Pack 12 gives no crystals itself: it sets the flag that GrantBuyItem reads to double later
    // crystal packs.
    if (pack == 12) Prefs::SetInt(stored_keys::X2_CRYSTAL, 1);
    else if (pack == 27) { Gold(100000); PopupGold(100000); }
    else if (pack == 28) { Gold(200000); PopupGold(200000); }
}

// One number space serves several kinds of goods: small numbers are packs, 50 to 54 event coins,
// 101 to 106 single items, 107 to 112 crystals, and what is left is an amount of gold. The checks
// run in that order, and a pack that is handled must return, or it would also be paid as gold at
// the end.
void GrantBuyItem(int pack, bool packSale) {
    switch (pack) {
        case 0: case 1: case 2: case 3: case 4: case 9: case 11: case 14: case 15: case 17:
            GrantSaleGoods(pack);
            ItemManager::SetCountNotSaleShow(pack, true);
            return;
        // The same ship and popup as in GrantSaleGoods, but without marking the pack as bought.
        case 5: case 6: case 7: case 8: Ship(pack - 1); Popup({UnlockSpace(pack - 1)}, {0}); return;
        case 10: Prefs::SetInt(stored_keys::X2_GOLD, 1); return;
        case 27: Gold(100000); PopupGold(100000); return;
        case 28: Gold(200000); PopupGold(200000); return;
        // These return here so that they do not reach the gold at the end, where pack 12 would be
        // paid as 12 gold.
        case 12: case 13: case 16: return;
        default: break;
    }
    // 18 to 26 have no row of their own and go on through the tables below, ending as gold.
    switch (pack) {
        case 101: Items(10, 0, 0, 0, 0); Popup({ITEM_POWER}, {10}); return;
        case 102: Items(0, 10, 0, 0, 0); Popup({ITEM_SUPER}, {10}); return;
        case 103: Items(0, 0, 10, 0, 0); Popup({ITEM_LIFE}, {10}); return;
        case 104: Items(0, 0, 0, 10, 0); Popup({ITEM_MISSILE}, {10}); return;
        case 105: Items(0, 0, 0, 0, 10); Popup({ITEM_SHIELD}, {10}); return;
        case 106: Prefs::SetInt(stored_keys::REMOVE_ADS_NEW, 1); Gold(2000); Popup({GOLD}, {2000}); return;
        default: break;
    }
    struct CrystalRow { int pack, crystals; const char* name; };
    static constexpr CrystalRow kCrystals[] = {
        {107, 400, "crystal6"}, {108, 120, "crystal5"}, {109, 50, "crystal4"},
        {110, 20, "crystal3"},  {111, 800, "crystal9999"}, {112, 6, "crystal199"},
    };
    for (const CrystalRow& c : kCrystals) {
        if (c.pack != pack) continue;
        // Doubling needs both the stored flag and a purchase made as a sale: pack 107 then gives
        // 800 crystals instead of 400. The flag is not cleared here, so it keeps working for later
        // purchases, unlike the gold flags below.
        const bool doubled = Prefs::GetInt(stored_keys::X2_CRYSTAL, 0) == 1 && packSale;
        if (doubled) AnalysticManager::Instance()->LogEvent("IapX2Crystal", {{"Name", c.name}});
        const int n = doubled ? c.crystals * 2 : c.crystals;
        Crystal(n);
        PopupCrystal(n);
        return;
    }
    static constexpr int kEventCoins[] = {400, 2000, 5000, 12000, 40000};
    if (pack >= 50 && pack <= 54) {
        // The range check above keeps the index within the five entries: pack 50 reads 400, pack
        // 52 reads 5000 and pack 54 reads 40000.
        const int n = kEventCoins[pack - 50];
        EventCoins(n);
        Popup({COIN_EVENT}, {n});
        return;
    }
    // For gold the pack number is the amount itself. `flag` is the suffix of that amount's own
    // doubling flag and does not follow the order of the amounts: 400000 uses 2.
    struct GoldRow { int gold; int flag; const char* name; };
    static constexpr GoldRow kGold[] = {
        {4000, 1, "item199"}, {13000, 3, "item499"}, {30000, 4, "item999"},
        {70000, 5, "item1999"}, {200000, 6, "item4999"}, {400000, 2, "item9999"},
    };
    for (const GoldRow& g : kGold) {
        if (g.gold != pack) continue;
        const std::string flag = stored_keys::X2_INAPP + std::to_string(g.flag);
        // A doubling is used up by one purchase: with its flag at 1, pack 4000 pays 8000 and
        // resets the flag, so the next one pays 4000. Without the flag the loop ends and the plain
        // payment below takes over.
        if (Prefs::GetInt(flag, 0) == 1) {
            AnalysticManager::Instance()->LogEvent("IapX2Gold", {{"Name", g.name}});
            Gold(pack * 2);
            Prefs::SetInt(flag, 0);
            PopupGold(pack * 2);
            return;
        }
        break;
    }
    // Reached by listed amounts without a doubling and by numbers no table above knows: 13000 pays
    // 13000 gold.
    Gold(pack);
    PopupGold(pack);
}

// Records the purchase first, lets the home screen react, then pays out. Both flags are stored
// before CheckStartpackOrSale runs, so a check that reads them finds the pack already bought.
void GrantStartPack(int pack) {
    Prefs::SetInt(stored_keys::STARTER_PACK_BUYED, 1);
    // The starter-pack screen shows pack `pack` as bought from now on, after a restart too.
    if (pack >= 1 && pack <= 4) Prefs::SetInt(stored_keys::START_PACK_NEW + std::to_string(pack), 1);
    if (ItemManager::isHome) {
        if (HomeController* home = HomeController::Existing()) home->CheckStartpackOrSale();
    }
    AnalysticManager::Instance()->LogEvent("BuyStarterPackSuccess");
    if (pack == 1) {
        // Pack 1 has two variants, told apart by typeStarterPack1: 4 pays the same 30000 gold as
        // pack 2, 3 pays 15000 gold with 10 crystals. `pack` may be changed here only because the
        // bought flag above was already written under the number really bought.
        if (ItemManager::typeStarterPack1 == 4) pack = 2;
        else if (ItemManager::typeStarterPack1 == 3) { Gold(15000); Crystal(10); Popup({GOLD, CRYSTAL}, {15000, 10}); return; }
        else return;
    }
    switch (pack) {
        case 2: Gold(30000); PopupGold(30000); return;
        case 3: Crystal(10); PopupCrystal(10); return;
        case 4: Crystal(20); PopupCrystal(20); return;
        default: return;
    }
}

// A card level bought in the card shop: stored in the encoded key and its plain twin, never lowered.
void GrantCard(const std::string& stem, int level) {
    // Looks for the card whose key is `stem` plus exactly two more characters. Comparing the
    // length as well as the beginning stops a stem from matching a longer key that merely starts
    // the same way.
    for (int c = 0; c < CardManager::kCards; ++c) {
        const std::string key = CardManager::KeyOf(c);
        if (key.size() != stem.size() + 2 || key.compare(0, stem.size(), stem) != 0) continue;
        // The encoded value alone decides. With level 3 stored, a purchase of level 2 or 3 returns
        // before either copy is written.
        if (DecodeData::Get(key, 0) >= level) return;
        DecodeData::Set(key, level);
        Prefs::SetInt(stem, level);
        engine::Log::Info("Card " + stem + " level " + std::to_string(level));
        return;
    }
    engine::Log::Error("a card purchase names no card: " + stem);
}

// Counts from 1. Day 1 of month 3 is 59 + 1 = 60, or 61 in a leap year, when every day after month
// 2 moves up by one. The month must be 1 to 12, since it indexes the table.
int DayOfYear(const DateTime& t) {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const int y = t.Year();
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return kBefore[t.Month() - 1] + t.Day() + (leap && t.Month() > 2 ? 1 : 0);
}

// Best-sale packs have their own numbering, unrelated to the sale table: pack 5 is 200000 gold
// here and ship 4 there.
void GrantBestSale(int pack) {
    switch (pack) {
        case 1: {
            Crystal(400);
            const int day = DayOfYear(DateTime::DeviceNow());
            // Within these four days, by the device's clock, the crystals come with super wing 3,
            // which is also put into use. Day 326 is day 22 of month 11 in a common year (304 +
            // 22) and day 21 in a leap year.
            if (day >= 326 && day <= 329) {
                ItemManager::SetSuperWing(3, 1);
                ItemManager::SetSuperWingUsing(3);
                Popup({CRYSTAL, SUPER_WING_3}, {400, 0});
            } else {
                PopupCrystal(400);
            }
            return;
        }
        case 2: Ship(9); Popup({UnlockSpace(9)}, {0}); return;
        case 3: ItemManager::AddEpicChest(20); Popup({EPIC_CHEST}, {20}); return;
        case 4: EventCoins(12000); Popup({COIN_EVENT}, {12000}); return;
        case 5: Gold(200000); PopupGold(200000); return;
        case 6: Tickets(20, "BestSale"); Popup({TICKET_MINISHIP}, {20}); return;
        case 7: Crystal(160); PopupCrystal(160); return;
        case 8: Crystal(70); PopupCrystal(70); return;
        case 9: Crystal(800); PopupCrystal(800); return;
        case 10: Crystal(600); PopupCrystal(600); return;
        default: return;
    }
}

}  // namespace

// iapStatus must be set before this call, as it decides what `pack` means: a row in one of the
// tables, a ship number for UnLock, a subscription number for Subscription. Card and Event ignore
// `pack` and read `granting` instead, so that has to be filled in first.
void InAppManager::AddItem(int pack) {
    // Set once, whatever the kind of purchase, and before the switch because its branches return.
    if (DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0) == 0) DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
    switch (iapStatus) {
        case IapStatus::Sale: GrantSale(pack, packSale); return;
        case IapStatus::StartPack: GrantStartPack(pack); return;
        case IapStatus::UnLock:
            // The upgrade screen's own answer refreshes its notices and plays the unlock effect.
            Ship(pack);
            return;
        case IapStatus::BuyItem: GrantBuyItem(pack, packSale); return;
        case IapStatus::Subscription:
            if (pack == 3) DecodeData::Set(stored_keys::SUB_LENGEN30, 1);
            ClientSubscriptionManager::GetSubscription(pack);
            return;
        case IapStatus::BestSale: GrantBestSale(pack); return;
        case IapStatus::PVPSale:
            if (pack < 1 || pack > 3) return;
            {
                static constexpr int kMatches[] = {5, 10, 20};
                // Pack 1 gives 5 matches, pack 2 gives 10 and pack 3 gives 20; the check above
                // keeps the index inside the table. The count and its maximum are set to the same
                // number.
                const int n = kMatches[pack - 1];
                ItemManager::SetPVPMatchX2(n);
                ItemManager::SetMaxPVPMatchX2(n);
                engine::Log::Info("Buy PVP Match " + std::to_string(n));
            }
            return;
        case IapStatus::Card: GrantCard(granting.card, granting.level); return;
        case IapStatus::Event:
            // The event shop's coin pack: its coins are the purchase's, whichever screen is open.
            if (granting.level > 0) Manager::StoreCoins(Manager::StoredCoins() + granting.level);
            return;
    }
}
