/*
 * Checks what an upgrade button charges, refuses and stores for a ship's power, limit and unlock
 * steps, and how a store purchase grants a ship. A test writes the campaign level, stored ship
 * levels and wallet first, then builds a button, clicks it and reads the balances and the saved
 * profile back. The profile must be in place before the button exists, since the button takes its
 * state from it as it starts. Tests that run a table tear the fixture down and set it up again for
 * each row, so that no balance, dialog or ownership carries over.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "profile/UIDialogBuyItem.h"
#include "hangar/HangarPopups.h"
#include "hangar/HangarTest.h"
#include "hangar/ShipRules.h"
#include "hangar/UpgradeWP.h"
#include "engine/Prefs.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupTemplates.h"
#include "liveops/InAppManager.h"
#include "services/AnalysticManager.h"
#include "profile/DecodeData.h"

namespace {

using hangar::ship::Currency;

class ShipRulesTest : public HangarTest {
protected:
    // The fields are set before the one frame is stepped, so the button's first frame already sees
    // which ship and which kind of step it stands for.
    UpgradeWP* Button(int ship, bool unlock, bool limit) {
        auto* wp = engine::GameObject::Create("WP")->AddComponent<UpgradeWP>();
        wp->typeSpaceship = ship;
        wp->unlock = unlock;
        wp->isLimit = limit;
        StepFrames(1);
        return wp;
    }
    // Goes through the game's own wallet calls. The tests compare exact balances afterwards, so it
    // is called once on a fresh profile.
    static void Wallet(int gold, int crystal, int pieces) {
        GoldInapp::UpdateGold(gold, CollectGold::Chest);
        GoldInapp::UpdateCrystal(crystal, CollectCrystal::Chest);
        ItemManager::AddPiece(pieces);
    }
    // Reads the saved profile, not the button's fields, so a step that only changed the button
    // would fail. A level never stored reads as 0.
    static int Stored(const std::string& key, int ship) { return DecodeData::Get(key + std::to_string(ship), 0); }
};

TEST_F(ShipRulesTest, CurrencyOfEachStep) {
    struct Case { int ship; int level; bool limit; Currency expected; };
    // The level is the one the step starts from. Power turns to crystals at level 7 for ships 1
    // and 9 but not for ship 8, and the limit of ship 9 turns at level 3. Ship 10 takes pieces for
    // both kinds.
    const Case cases[] = {
        {1, 6, false, Currency::Gold},   {1, 7, false, Currency::Crystal}, {9, 7, false, Currency::Crystal},
        {8, 7, false, Currency::Gold},   {10, 0, false, Currency::Piece},  {5, 3, true, Currency::Gold},
        {9, 3, true, Currency::Crystal}, {9, 2, true, Currency::Gold},     {10, 3, true, Currency::Piece},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ship) + "/" + std::to_string(c.level));
        EXPECT_EQ(c.limit ? hangar::ship::LimitCurrency(c.ship, c.level) : hangar::ship::PowerCurrency(c.ship, c.level), c.expected);
    }
    EXPECT_EQ(hangar::ship::UnlockCurrency(7), Currency::Gold);
    EXPECT_EQ(hangar::ship::UnlockCurrency(8), Currency::Crystal);
    EXPECT_EQ(hangar::ship::UnlockCurrency(10), Currency::Piece);
}

TEST_F(ShipRulesTest, StepsChargeTheTablePriceAndStoreTheLevel) {
    struct Case {
        const char* name;
        int ship, level, campaign; bool limit;
        int gold, crystal, pieces;          // wallet before
        int goldAfter, crystalAfter, piecesAfter, storedAfter;
    };
    // Most wallets sit at the edge of a rule: ship 4 is refused at campaign level 4 and passes at
    // 5, where exactly 4000 gold is spent down to 0. The short rows expect wallet and stored level
    // unchanged.
    const Case cases[] = {
        {"ship 2 power 0->1 for 2000 gold", 2, 0, 1, false, 5000, 0, 0, 3000, 0, 0, 1},
        {"ship 1 power 7->8 for 20 crystals", 1, 7, 28, false, 99999, 25, 0, 99999, 5, 0, 8},
        {"ship 10 power 0->1 for 2 pieces", 10, 0, 72, false, 0, 0, 3, 0, 0, 1, 1},
        {"ship 5 limit 3->4 for 100000 gold", 5, 3, 50, true, 100000, 0, 0, 0, 0, 0, 4},
        {"ship 9 limit 3->4 for 100 crystals", 9, 3, 110, true, 0, 100, 0, 0, 0, 0, 4},
        {"level below condition: refused", 4, 0, 4, false, 99999, 0, 0, 99999, 0, 0, 0},
        {"level equal to condition passes", 4, 0, 5, false, 4000, 0, 0, 0, 0, 0, 1},
        {"gold short: refused", 3, 1, 99, false, 3999, 0, 0, 3999, 0, 0, 1},
        {"crystals short: refused", 9, 8, 99, false, 0, 49, 0, 0, 49, 0, 8},
        {"pieces short: the button is not live", 10, 2, 99, false, 0, 0, 5, 0, 0, 5, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, c.campaign);
        // Power and limit levels live under separate keys, each followed by the ship number, so a
        // row seeds only the kind it tests.
        DecodeData::Set((c.limit ? GAMESTATE::LIMIT_POWER : GAMESTATE::POWER_UP_SHIP) + std::to_string(c.ship), c.level);
        Wallet(c.gold, c.crystal, c.pieces);
        auto* wp = Button(c.ship, false, c.limit);
        wp->ClickUpgrade();
        EXPECT_EQ(GoldInapp::gold, c.goldAfter);
        EXPECT_EQ(GoldInapp::crystal, c.crystalAfter);
        EXPECT_EQ(ItemManager::GetPiece(), c.piecesAfter);
        EXPECT_EQ(Stored(c.limit ? GAMESTATE::LIMIT_POWER : GAMESTATE::POWER_UP_SHIP, c.ship), c.storedAfter);
        // A paid step is recognised by its stored level having moved, for example from 7 to 8.
        const bool paid = c.storedAfter != c.level;
        // Ship 10's buttons take no click while the pieces fall short, so nothing is said then.
        const bool says = !paid && !(c.ship == 10 && c.piecesAfter < hangar::ship::CostPower(10, c.level));
        // Either dialog counts as an explanation, since a refusal may use the plain message or the
        // buy offer. A paid step must leave neither open.
        EXPECT_EQ(DialogConfirm::Current() != nullptr || UIDialogBuyItem::Current() != nullptr, says) << "refusals say why";
    }
}

TEST_F(ShipRulesTest, SecondStepWaitsForTheUpgradeEffect) {
    DecodeData::Set(GAMESTATE::LEVEL, 50);
    Wallet(100000, 0, 0);
    auto* wp = Button(2, false, false);
    wp->ClickUpgrade();
    // This click lands while the first step's effect is still running, so the level stays at 1 and
    // nothing is charged.
    wp->ClickUpgrade();
    EXPECT_EQ(Stored(GAMESTATE::POWER_UP_SHIP, 2), 1);
    StepSeconds(2.1f);
    wp->ClickUpgrade();
    EXPECT_EQ(Stored(GAMESTATE::POWER_UP_SHIP, 2), 2);
    // Only two of the three clicks are paid: 2000 for the first step and 3000 for the second,
    // leaving 95000.
    EXPECT_EQ(GoldInapp::gold, 100000 - 2000 - 3000);
}

TEST_F(ShipRulesTest, StoredLevelsAreClampedAndFull) {
    // Both stored values lie one above their maximum, 11 against 10 for power and 5 against 4 for
    // the limit. The button reads them as the maximum.
    DecodeData::Set(GAMESTATE::POWER_UP_SHIP + std::string("3"), 11);
    DecodeData::Set(GAMESTATE::LIMIT_POWER + std::string("3"), 5);
    // A high campaign level and a full wallet leave being full as the only reason for the clicks
    // to spend nothing.
    DecodeData::Set(GAMESTATE::LEVEL, 160);
    Wallet(999999, 0, 0);
    auto* power = Button(3, false, false);
    auto* limit = Button(3, false, true);
    EXPECT_EQ(power->power, 10);
    EXPECT_EQ(limit->limitPower, 4);
    EXPECT_TRUE(power->IsFull());
    power->ClickUpgrade();
    limit->ClickUpgrade();
    EXPECT_EQ(GoldInapp::gold, 999999);
}

TEST_F(ShipRulesTest, UnlockNeedsLevelAndCurrencyAndConfirmation) {
    struct Case { int ship; int campaign; int gold, crystal, pieces; bool owned; int goldAfter, crystalAfter, piecesAfter; };
    // Ship 4 needs campaign level 10 and exactly 10000 gold: one level less refuses it and keeps
    // the gold. Ships 7, 9 and 10 each have a row one unit short of their price, in gold, crystals
    // and pieces.
    const Case cases[] = {
        {4, 10, 10000, 0, 0, true, 0, 0, 0},
        {4, 9, 10000, 0, 0, false, 10000, 0, 0},
        {7, 33, 59999, 0, 0, false, 59999, 0, 0},
        {8, 41, 0, 180, 0, true, 0, 0, 0},
        {9, 57, 0, 319, 0, false, 0, 319, 0},
        {10, 71, 0, 0, 50, true, 0, 0, 0},
        {10, 71, 0, 0, 49, false, 0, 0, 49},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ship);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, c.campaign);
        Wallet(c.gold, c.crystal, c.pieces);
        auto* wp = Button(c.ship, true, false);
        wp->ClickUpgrade();
        // Only a dialog that carries a yes action is answered. A refusal without one is left
        // alone, and with no dialog the first test stops the check.
        if (auto* d = DialogConfirm::Current(); d && d->YesAction) ConfirmYes();
        EXPECT_EQ(hangar::ship::IsOwned(c.ship), c.owned);
        EXPECT_EQ(GoldInapp::gold, c.goldAfter);
        EXPECT_EQ(GoldInapp::crystal, c.crystalAfter);
        EXPECT_EQ(ItemManager::GetPiece(), c.piecesAfter);
    }
}

TEST_F(ShipRulesTest, FreshProfileOwnsShipsOneToThree) {
    // The profile is brought up to date first, as the starting ships are read from it right after.
    ItemManager::Instance()->UpdateData();
    for (int ship = 1; ship <= 10; ++ship) EXPECT_EQ(hangar::ship::IsOwned(ship), ship <= 3) << ship;
}

TEST_F(ShipRulesTest, InAppUnlockTakesTheSaleProductAndGrantsOnSuccessOnly) {
    // A failed payment and a cancelled one both grant nothing, but only the failure shows a
    // message.
    struct Case { const char* name; bool success, cancel; bool owned; bool failMessage; };
    const Case cases[] = {
        {"paid", true, false, true, false},
        {"payment failed", false, false, false, true},
        {"cancelled", false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        engine::Prefs::SetInt("ItemSale", 5);  // ship 4's sale pack
        auto* wp = engine::GameObject::Create("WP")->AddComponent<UpgradeWP>();
        wp->typeSpaceship = 4;
        wp->unlock = true;
        wp->isInapp = true;
        wp->skuInapp = "ship4";
        wp->priceDefault = "4.99$";
        wp->priceSale = "2.99$";
        wp->txtCoin = VASKPlugins::AddText(*wp->gameObject(), "Price");
        StepFrames(1);
        // The sale product replaces the normal one in the button's first frame, which is why the
        // sale pref is written before the button is created.
        EXPECT_EQ(wp->skuInapp, "ship4sale");
        EXPECT_EQ(wp->txtCoin->text(), "2.99$") << "no store price: the sale text";
        wp->ClickUpgrade();
        auto* store = InAppManager::Instance();
        EXPECT_EQ(store->lastSku, "ship4sale");
        // The purchase stays open until this callback runs. The test plays the store's answer
        // itself, so it can first check that the ship is not yet owned.
        ASSERT_TRUE(store->inAppCallback);
        EXPECT_FALSE(hangar::ship::IsOwned(4)) << "nothing before the store answers";
        store->inAppCallback(PurchaseCallBack{c.success, c.cancel, 0});
        StepFrames(2);
        EXPECT_EQ(hangar::ship::IsOwned(4), c.owned);
        // Once the ship is owned the button leaves its unlock state. After a failure or a cancel
        // it keeps it, so the player can try again.
        EXPECT_EQ(wp->unlock, !c.owned);
        EXPECT_EQ(DialogConfirm::Current() != nullptr, c.failMessage);
        bool unlockEvent = false;
        // The loop gathers over all recorded events, so the unlock event may stand anywhere among
        // them. It must be absent when nothing was bought.
        for (const auto& e : AnalysticManager::Instance()->events()) unlockEvent |= e.name == "Ship_Unlock4";
        EXPECT_EQ(unlockEvent, c.owned);
    }
}

}  // namespace
