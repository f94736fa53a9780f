// What every pack grants, as one table: the stored profile before and after a completed purchase
// of (status, pack number, sale flag), compared as the list of what changed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/EngineTest.h"

namespace {

using engine::Prefs;

// Buys packs one at a time on a freshly reset profile and compares two readings of the stored
// values, taken just before and just after InAppManager::AddItem, as one line of text. Snapshot
// reads the values in a fixed order, Diff writes what changed between two of them, and a Grant row
// holds the purchase to make with the text expected from it. The order in the loop matters: reset,
// seed the gold and the counters, run the row's own preparation, set the manager's fields, and
// then take the first reading, so that no preparation is counted as a grant. A second test fixes
// the clock for a pack whose award depends on the date.
struct Snapshot {
    std::vector<std::pair<std::string, int>> values;
    // The pack number selects just the two show counters read at the end. Both readings of a
    // comparison must be taken for the same pack, or the counters of two different packs would be
    // compared.
    static Snapshot Take(int pack) {
        Snapshot s;
        // The order of these calls is the order of the words in the expected strings, and Diff
        // pairs values by position. Moving a call changes the text of rows that hold more than one
        // change.
        auto add = [&s](std::string name, int v) { s.values.emplace_back(std::move(name), v); };
        // Gold and crystal are read from the fields in memory, while the rest goes through Prefs,
        // DecodeData or ItemManager. A grant that wrote its gold to the store alone would not show
        // here.
        add("gold", GoldInapp::gold);
        add("crystal", GoldInapp::crystal);
        add("power", Prefs::GetInt("NumPower"));
        add("super", Prefs::GetInt("NumSuper"));
        add("life", Prefs::GetInt("NumLife"));
        add("bomb", Prefs::GetInt("NumBoom"));
        add("shield", Prefs::GetInt("NumShield"));
        // A change to a ship outside 4 to 9 would go unnoticed by the table.
        for (int ship = 4; ship <= 9; ++ship)
            add("ship" + std::to_string(ship), DecodeData::Get(stored_keys::SPACE_SHIP + std::to_string(ship), 0));
        add("cardDamage", DecodeData::Get(stored_keys::CARD_DAMAGE, 0));
        add("cardPower", DecodeData::Get(stored_keys::CARD_POWER, 0));
        add("cardSuper", DecodeData::Get(stored_keys::CARD_SUPER_TIME, 0));
        add("tickets", ItemManager::GetTicketMiniship());
        add("normalChest", ItemManager::GetNormalChest());
        add("epicChest", ItemManager::GetEpicChest());
        // The key ends in the current event's name, so that name must not change between the two
        // readings.
        add("eventCoin", DecodeData::Get(stored_keys::EVENT_COIN + GAMESTATE::nameEvent, 0));
        add("x2Gold", Prefs::GetInt(stored_keys::X2_GOLD));
        add("x2Crystal", Prefs::GetInt(stored_keys::X2_CRYSTAL));
        // Of the keys built from X2_INAPP, just the one ending in 1 is watched. The second row for
        // pack 4000 sets it and expects it back at 0 after the purchase.
        add("x2Inapp1", Prefs::GetInt(std::string(stored_keys::X2_INAPP) + "1"));
        add("removeAds", Prefs::GetInt(stored_keys::REMOVE_ADS_NEW));
        add("starterBought", Prefs::GetInt(stored_keys::STARTER_PACK_BUYED));
        add("pvpX2", ItemManager::GetPVPMatchX2());
        add("pvpX2Max", ItemManager::GetMaxPVPMatchX2());
        add("subLegend30", DecodeData::Get(stored_keys::SUB_LENGEN30, 0));
        add("subGold", Prefs::GetInt(stored_keys::GOLDEN_SUBSCRIPTION));
        add("subLegendary", Prefs::GetInt(stored_keys::LEGENDARY_SUBSCRIPTION));
        add("wing3", ItemManager::GetSuperWing(3));
        add("saleShown", ItemManager::GetCountSaleShow(pack));
        add("notSaleShown", ItemManager::GetCountNotSaleShow(pack));
        return s;
    }
    // "name+delta" (or "name=value" for flags and counters) for every value that changed.
    static std::string Diff(const Snapshot& a, const Snapshot& b) {
        std::string out;
        // b is indexed without a check, which holds because Take adds the same list of names on
        // each call.
        for (size_t i = 0; i < a.values.size(); ++i) {
            const auto& [name, before] = a.values[i];
            const int after = b.values[i].second;
            if (before == after) continue;
            // A prefix test, since rfind with position 0 matches at the start alone: cardDamage
            // going from 0 to 3 gives "cardDamage=3", while crystal going from 0 to 400 gives
            // "crystal+400". "shield" does not begin with "ship", nor "pvpX2" with "x2", so both
            // stay differences. A new name must be checked against these prefixes.
            const bool absolute = name.rfind("ship", 0) == 0 || name.rfind("card", 0) == 0 || name.rfind("x2", 0) == 0 ||
                                  name.find("Shown") != std::string::npos || name == "removeAds" ||
                                  name == "starterBought" || name == "pvpX2Max" || name == "subLegend30" ||
                                  name.rfind("sub", 0) == 0 || name == "wing3";
            // The space goes between entries only, so two equal readings give an empty string,
            // which is what the rows expecting "" rely on.
            if (!out.empty()) out += " ";
            // A value that fell would read like "gold+-5", so a loss cannot pass for a gain.
            out += absolute ? name + "=" + std::to_string(after) : name + "+" + std::to_string(after - before);
        }
        return out;
    }
};

struct Grant {
    IapStatus status;
    int pack;
    bool sale;
    const char* expected;
    // Runs after the reset and before the first reading. What it sets therefore changes how the
    // pack is granted but does not itself appear in the expected text.
    std::function<void()> before = nullptr;
};

// Adds nothing to the base fixture; deriving from it lets the tests below call its SetUp and
// TearDown between rows.
class PurchaseGrantsTest : public testsupport::EngineTest {};

TEST_F(PurchaseGrantsTest, EveryPackGrantsItsRow) {
    using S = IapStatus;
    // Rows do not build on each other. Pack 2 appears with both sale flags because the flag
    // decides which show counter goes back to 0, yet card packs such as 18 and 19 clear
    // notSaleShown even with the flag set. Pack 19 gives cardDamage=2, but a profile already at 3
    // keeps its 3 and just the counter changes. With its doubling flag set, pack 4000 gives 8000
    // gold and uses the flag up.
    const Grant grants[] = {
        // sale packs (the two show counters start at 5)
        {S::Sale, 0, true, "ship4=1 ship5=1 ship6=1 ship7=1 saleShown=0"},
        {S::Sale, 1, false, "power+10 super+10 life+10 bomb+10 shield+10 notSaleShown=0"},
        {S::Sale, 2, true, "gold+200000 bomb+20 shield+20 ship7=1 saleShown=0"},
        {S::Sale, 2, false, "gold+200000 bomb+20 shield+20 ship7=1 notSaleShown=0"},
        {S::Sale, 3, true, "gold+10000 power+5 super+5 life+5 saleShown=0"},
        {S::Sale, 4, true, "tickets+10 saleShown=0"},
        {S::Sale, 5, true, "ship4=1 saleShown=0"},
        {S::Sale, 8, true, "ship7=1 saleShown=0"},
        {S::Sale, 9, true, "normalChest+15 epicChest+15 saleShown=0"},
        {S::Sale, 10, true, ""},
        {S::Sale, 11, true, "gold+100000 crystal+50 bomb+5 shield+5 saleShown=0"},
        {S::Sale, 12, true, "x2Crystal=1"},
        {S::Sale, 13, true, "ship8=1 saleShown=0"},
        {S::Sale, 14, true, "gold+1000000 ship8=1 ship9=1 saleShown=0"},
        {S::Sale, 15, true, "gold+1000000 crystal+400 life+50 saleShown=0"},
        {S::Sale, 16, true, "ship9=1 saleShown=0"},
        {S::Sale, 17, true, "cardDamage=3 cardPower=3 cardSuper=3 saleShown=0"},
        {S::Sale, 18, true, "cardDamage=1 notSaleShown=0"},
        {S::Sale, 19, true, "cardDamage=2 notSaleShown=0"},
        {S::Sale, 19, true, "notSaleShown=0", [] { DecodeData::Set(stored_keys::CARD_DAMAGE, 3); }},
        {S::Sale, 23, false, "cardPower=3 notSaleShown=0"},
        {S::Sale, 24, true, ""},
        {S::Sale, 25, true, "cardSuper=2 notSaleShown=0"},
        {S::Sale, 27, true, "gold+100000"},
        {S::Sale, 28, true, "gold+200000"},
        {S::Sale, 29, true, ""},
        // starter packs
        {S::StartPack, 1, true, "starterBought=1", [] { ItemManager::typeStarterPack1 = 1; }},
        {S::StartPack, 1, true, "gold+30000 starterBought=1", [] { ItemManager::typeStarterPack1 = 4; }},
        {S::StartPack, 1, true, "gold+15000 crystal+10 starterBought=1", [] { ItemManager::typeStarterPack1 = 3; }},
        {S::StartPack, 2, true, "gold+30000 starterBought=1"},
        {S::StartPack, 3, true, "crystal+10 starterBought=1"},
        {S::StartPack, 4, true, "crystal+20 starterBought=1"},
        // the card and event shops grant in their own answers
        {S::Card, 100, true, ""},
        {S::Event, 100, true, ""},
        {S::UnLock, 6, true, "ship6=1"},
        // shop pack buttons
        {S::BuyItem, 2, true, "gold+200000 bomb+20 shield+20 ship7=1 notSaleShown=0"},
        {S::BuyItem, 7, true, "ship6=1"},
        {S::BuyItem, 10, true, "x2Gold=1"},
        {S::BuyItem, 12, true, ""},
        {S::BuyItem, 20, true, "gold+20"},
        {S::BuyItem, 27, true, "gold+100000"},
        {S::BuyItem, 101, true, "power+10"},
        {S::BuyItem, 104, true, "bomb+10"},
        {S::BuyItem, 106, true, "gold+2000 removeAds=1"},
        {S::BuyItem, 107, true, "crystal+400"},
        {S::BuyItem, 107, true, "crystal+800", [] { Prefs::SetInt(stored_keys::X2_CRYSTAL, 1); }},
        {S::BuyItem, 109, false, "crystal+50", [] { Prefs::SetInt(stored_keys::X2_CRYSTAL, 1); }},
        {S::BuyItem, 112, true, "crystal+12", [] { Prefs::SetInt(stored_keys::X2_CRYSTAL, 1); }},
        {S::BuyItem, 50, true, "eventCoin+400"},
        {S::BuyItem, 54, true, "eventCoin+40000"},
        {S::BuyItem, 4000, true, "gold+4000"},
        {S::BuyItem, 4000, true, "gold+8000 x2Inapp1=0", [] { Prefs::SetInt(std::string(stored_keys::X2_INAPP) + "1", 1); }},
        {S::BuyItem, 12345, true, "gold+12345"},
        // subscriptions
        // (the one-time award with the first day's)
        {S::Subscription, 1, true, "gold+23000 power+1 super+1 subGold=1"},
        {S::Subscription, 3, true, "normalChest+4 epicChest+4 subLegend30=1 subLegendary=1"},
        // best sale
        {S::BestSale, 2, true, "ship9=1"},
        {S::BestSale, 3, true, "epicChest+20"},
        {S::BestSale, 4, true, "eventCoin+12000"},
        {S::BestSale, 5, true, "gold+200000"},
        {S::BestSale, 6, true, "tickets+20"},
        {S::BestSale, 7, true, "crystal+160"},
        {S::BestSale, 10, true, "crystal+600"},
        {S::BestSale, 11, true, ""},
        // PvP sale
        {S::PVPSale, 1, true, "pvpX2+5 pvpX2Max=5"},
        {S::PVPSale, 3, true, "pvpX2+20 pvpX2Max=20"},
        {S::PVPSale, 4, true, ""},
    };
    for (const Grant& g : grants) {
        // All rows share the same assertions, so this text is what tells which row failed.
        SCOPED_TRACE("status " + std::to_string(static_cast<int>(g.status)) + " pack " + std::to_string(g.pack) +
                     (g.sale ? " on sale" : ""));
        // The framework has already run SetUp for this test and will run TearDown after it, so
        // tearing down first keeps the two calls paired.
        EngineTest::TearDown();
        EngineTest::SetUp();
        GoldInapp::UpdateGold(1000, CollectGold::IAP);
        // Starting from 5 makes a counter that is put back to 0 visible; starting from 0, the same
        // reset would leave no difference.
        Prefs::SetInt(stored_keys::COUNT_SALE_SHOW + std::to_string(g.pack), 5);
        Prefs::SetInt(stored_keys::COUNT_NOT_SALE_SHOW + std::to_string(g.pack), 5);
        // Most rows leave this null, and calling an empty std::function throws.
        if (g.before) g.before();
        InAppManager* m = InAppManager::Instance();
        // AddItem receives the pack number alone, so the kind of purchase and the sale flag have
        // to be on the manager before the call. Pack 2 is granted under both Sale and BuyItem, and
        // pack 10 gives nothing as a Sale but x2Gold as a BuyItem.
        m->iapStatus = g.status;
        m->packSale = g.sale;
        m->coin = g.pack;
        const Snapshot before = Snapshot::Take(g.pack);
        m->AddItem(g.pack);
        EXPECT_EQ(Snapshot::Diff(before, Snapshot::Take(g.pack)), g.expected);
        // This mark is not part of the snapshot, so it is checked apart, and it must be set even
        // where the pack grants nothing.
        EXPECT_EQ(DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0), 1);
    }
}

// The rows stand on both sides of each edge: 21 and 26 November give the crystals alone, 22 and 25
// November add the wing.
TEST_F(PurchaseGrantsTest, TheFirstBestSalePackAddsTheWingOnlyInItsDays) {
    struct Day { int month, day; bool wing; };
    for (Day d : {Day{11, 21, false}, Day{11, 22, true}, Day{11, 25, true}, Day{11, 26, false}}) {
        SCOPED_TRACE(std::to_string(d.month) + "/" + std::to_string(d.day));
        // Without a reset, the wing won on the 22nd would still be owned on the 25th, and the
        // comparison would show no change for it.
        EngineTest::TearDown();
        EngineTest::SetUp();
        // 2026 is not a leap year: 22 to 25 November are days 326 to 329.
        engine::Clock::SetFixed(*engine::Clock::FromParts(2026, d.month, d.day, 12));
        InAppManager* m = InAppManager::Instance();
        m->iapStatus = IapStatus::BestSale;
        const Snapshot before = Snapshot::Take(1);
        m->AddItem(1);
        EXPECT_EQ(Snapshot::Diff(before, Snapshot::Take(1)), d.wing ? "crystal+400 wing3=1" : "crystal+400");
        // The wing is also put on, not merely owned. The snapshot does not hold the wing in use,
        // so it is read here.
        if (d.wing) {
            EXPECT_EQ(ItemManager::GetSuperWingUsing(), 3);
        }
    }
}

}  // namespace
