// The sale-pack offer: the recommender's view scores and weighted draw, and the sale popup on
// the home screen with its panels, prices, count-down, sale of the day and purchase.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/UpgradeWP.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "liveops/SalePackRecommender.h"
#include "liveops/ShopButtons.h"
#include "liveops/StoreSandbox.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using VASKPlugins::PopupManager;

// Covers the sale offer from the choice of a pack to its purchase. The recommender tests write
// ships and level into a reset profile, build a SalePackRecommender on it and check its scores and
// draws without loading a scene. The popup tests load the home screen, clear its popups and start
// the store before driving DialogSaleItem. What ShowRandom does depends on state set beforehand:
// ItemManager::showedPack names the pack to start from, and the ITEM_SALE key holds the sale of
// the day.
void Own(int ship) { DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(ship), 1); }
// Gives -1 for a type that is not in the list, which none of the expected scores equals, so a
// missing pack fails instead of passing as a 0.
int ScoreOf(SalePackRecommender& r, SalePackType type) {
    for (const SalePackInfo& info : r.listPacks)
        if (info.packType == type) return info.viewScore;
    return -1;
}

class SaleRecommenderTest : public testsupport::EngineTest {};

TEST_F(SaleRecommenderTest, ViewScoresFollowTheShipsOwnedAndTheLevel) {
    using T = SalePackType;
    // The scores name just the packs a case is about; the others go unchecked.
    struct Case {
        const char* name;
        int level;
        std::vector<int> ships;
        std::map<T, int> scores;
        // A negative total means the case does not check it.
        int total;
    };
    // Levels come in pairs around an edge: FlowShip scores 10 at level 19 and 0 at 20, PirateKing
    // 10 at 80 and 0 at 81. Ships count in combination too: GunPack has 10 for a new player, 2
    // with ship 7 alone and 0 once ships 4 to 7 are owned.
    const Case cases[] = {
        {"a new player", 0, {}, {{T::GunPack, 10}, {T::UltraPack, 10}, {T::FlowShip, 10}, {T::X2InappCrystal, 17}}, 227},
        {"ship 7 with ships 4 to 6", 0, {4, 5, 6, 7},
         {{T::GunPack, 0}, {T::UltraPack, 0}, {T::FlowShip, 0}, {T::LaserShip, 0}, {T::ArrangeShip, 0}, {T::ThroughShip, 0},
          {T::PirateKing, 10}}, -1},
        {"ship 7 alone", 0, {7}, {{T::GunPack, 2}, {T::UltraPack, 0}, {T::ThroughShip, 0}}, -1},
        {"ship 8 without ship 7", 0, {8}, {{T::UltraPack, 5}, {T::PirateKing, 0}, {T::SuperShip, 6}, {T::Terminator, 10}}, -1},
        {"ships 8 and 9", 0, {8, 9}, {{T::SuperShip, 0}, {T::Terminator, 0}}, -1},
        {"level 19", 19, {}, {{T::FlowShip, 10}}, -1},
        {"level 20", 20, {}, {{T::FlowShip, 0}, {T::LaserShip, 10}}, -1},
        {"level 80", 80, {}, {{T::PirateKing, 10}, {T::ThroughShip, 0}}, -1},
        {"level 81", 81, {}, {{T::PirateKing, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        EngineTest::SetUp();
        // The level and ships are written before the recommender is built, since its scores are
        // worked out from them.
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        for (int ship : c.ships) Own(ship);
        SalePackRecommender r;
        // Adding or removing a pack has to be matched here, and the total of 227 looked at again.
        ASSERT_EQ(r.listPacks.size(), 22u);
        // Must run before the scores are read: the x2 crystal pack gets its 17 from this
        // calculation.
        const int total = r.CalculateTotalViewScore(0);
        if (c.total >= 0) {
            EXPECT_EQ(total, c.total);
        }
        for (const auto& [type, score] : c.scores) EXPECT_EQ(ScoreOf(r, type), score) << static_cast<int>(type);
        // The x2 crystal pack's weight comes from the total only: on its own it scores 0.
        for (const auto& [type, score] : c.scores)
            EXPECT_EQ(r.IsPackSaled(static_cast<int>(type)), score == 0 || type == T::X2InappCrystal);
    }
}

TEST_F(SaleRecommenderTest, TheDrawIsWeightedByScoreAndRepeatsOnASeed) {
    DecodeData::Set(GAMESTATE::LEVEL, 25);  // FlowShip outgrown
    Own(7);                                 // UltraPack, the ship packs up to ship 7 and most of GunPack outgrown
    SalePackRecommender r;
    // Serves as the divisor for the expected shares further down.
    const int total = r.CalculateTotalViewScore(0);
    std::map<SalePackType, int> seen;
    constexpr int kDraws = 20000;
    // Seeded just before the first draw, so that the replay at the end of the test starts from the
    // same point in the sequence.
    engine::Random::InitState(1234);
    std::vector<SalePackType> first;
    for (int i = 0; i < kDraws; ++i) {
        const SalePackType p = r.GetRecommendSalePack();
        ++seen[p];
        // Fifty draws are enough for the replay; the counts use all 20000.
        if (i < 50) first.push_back(p);
    }
    // Looking up a pack that was never drawn creates an entry of 0 in the map, so no separate
    // check for a missing key is needed.
    for (SalePackType gone : {SalePackType::FlowShip, SalePackType::UltraPack, SalePackType::LaserShip,
                              SalePackType::ArrangeShip, SalePackType::ThroughShip, SalePackType::X2InappGold,
                              SalePackType::CardGoldSuper})
        EXPECT_EQ(seen[gone], 0) << static_cast<int>(gone);
    // Each pack's share is its score over the total (GoldPack2 also takes the draws of 0).
    for (const SalePackInfo& info : r.listPacks) {
        if (info.viewScore == 0) continue;
        // As an example, a pack scoring 2 out of a total of 100 would be expected 20000 * 2 / 100
        // = 400 times.
        const double expected = kDraws * (info.viewScore + (info.packType == SalePackType::GoldPack2 ? 1 : 0)) /
                                static_cast<double>(total);
        // The fixed 30 gives rarely drawn packs room, where a fifth of a small count would be too
        // tight. An expected 400 may thus be off by 400 * 0.2 + 30 = 110, from 290 to 510.
        EXPECT_NEAR(seen[info.packType], expected, expected * 0.2 + 30) << static_cast<int>(info.packType);
    }
    EXPECT_EQ(seen[SalePackType::GunPack] > 0, true) << "GunPack keeps 2 with ship 7 alone";
    // The same seed draws the same packs.
    engine::Random::InitState(1234);
    // The same recommender is used again after 20000 draws, so this also shows that drawing leaves
    // nothing behind in it that changes later draws.
    for (SalePackType p : first) EXPECT_EQ(r.GetRecommendSalePack(), p);
}

// Brings the game to the point where an offer can be shown: home screen loaded, its own popups
// gone, store ready. The asserts stop a test early if the scene or the store is not there.
class SalePopupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the scene is loaded, which needs the game's registrations.
        scenes::RegisterGame();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        // Popups the home screen opened by itself are closed one at a time, each with half a
        // second to go, so that the sale popup is the one under test.
        while (PopupManager* m = PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
        // The store front, ready as the game has it from start-up.
        InAppManager::Instance();
        StepFrames(1);
        ASSERT_TRUE(InAppManager::IsInitialized());
    }
    static std::string Price(const char* sku) { return InAppManager::GetPrice(sku).value_or("(no price)"); }
    // Panels are indexed by the pack's number, the same number that currentPack holds.
    static engine::GameObject* Panel(DialogSaleItem* d, int pack) { return d->pack[static_cast<size_t>(pack)].get(); }
    static std::string TextAt(engine::GameObject* root, const std::string& path) {
        auto* t = testsupport::FindUi<engine::Text>(root, path);
        return t ? t->text() : "(none)";
    }
};

// The first part runs ShowRandom over the cases and checks what is stored and shown; the second
// opens the stored sale of the day directly and checks its prices.
TEST_F(SalePopupTest, ShowRandomRecordsTheSaleOfTheDayAndShowsItsPrices) {
    using T = SalePackType;
    struct Case {
        const char* name;
        T showed;
        bool isSale;
        int storedSale;
        bool onSale;    // the count-down runs
        bool recorded;  // kept as the sale of the day
    };
    const Case cases[] = {
        {"a ship pack on sale", T::GunPack, true, 5, true, true},
        {"a card pack is always at its normal price", T::CardSilverSuper, true, 5, false, true},
        {"a pack at its normal price is not recorded", T::KingPack, false, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both this key and showedPack must be set before ShowRandom. GunPack is number 0, so when
        // it is recorded the stored 5 becomes 0, while KingPack at its normal price leaves the 5
        // alone.
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, c.storedSale);
        ItemManager::showedPack = c.showed;
        DialogSaleItem* d = DialogSaleItem::Instance();
        ASSERT_NE(d, nullptr);
        d->ShowRandom(nullptr, c.isSale);
        StepSeconds(0.5f);
        EXPECT_TRUE(d->IsShowed());
        EXPECT_TRUE(ItemManager::isSaleInappShow);
        EXPECT_EQ(d->currentPack, static_cast<int>(c.showed));
        EXPECT_TRUE(Panel(d, d->currentPack)->activeSelf());
        EXPECT_EQ(d->startCD, c.onSale);
        EXPECT_EQ(d->endsIn->activeSelf(), c.onSale) << "\"Ends in\" stands over a running count-down only";
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::ITEM_SALE, -1), c.recorded ? static_cast<int>(c.showed) : c.storedSale);
        // Closing must also clear isSaleInappShow, which the next round expects to see set afresh.
        d->ClickClose();
        StepSeconds(0.5f);
        EXPECT_FALSE(ItemManager::isSaleInappShow);
    }
    // A pack on sale when it is the stored sale of the day: the sale twin's price, the normal
    // one struck through.
    engine::Prefs::SetInt(stored_keys::ITEM_SALE, static_cast<int>(T::GunPack));
    DialogSaleItem* d = DialogSaleItem::Instance();
    // The panel switches to the sale product's sku, so textTrue carries the price to be paid and
    // textSale the normal one.
    d->Show(static_cast<int>(T::GunPack), true, nullptr);
    StepFrames(2);
    auto* panel = Panel(d, 0)->GetComponent<InappSaleController>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->sku, "gunpacksale");
    EXPECT_EQ(TextAt(Panel(d, 0), "textTrue"), Price("gunpacksale"));
    EXPECT_EQ(TextAt(Panel(d, 0), "textSale"), Price("gunpack"));
    EXPECT_TRUE(panel->lineSale->activeSelf());
    EXPECT_EQ(d->txtCountdown->text().size(), 8u) << "hh:mm:ss";
}

// Each starting pack here is one that must be replaced by another draw: the free one, the two gold
// packs and the stored sale of the day. Twenty rounds apiece are run because the replacement is
// random, with the seed fixed so that a failure repeats.
TEST_F(SalePopupTest, WithoutTheSaleFlagTheOfferSkipsTheFreeAndGoldPacksAndTheSaleOfTheDay) {
    engine::Random::InitState(7);
    for (SalePackType start : {SalePackType::X2InappCrystal, SalePackType::GoldPack1, SalePackType::GoldPack2,
                               SalePackType::SupplyPack}) {
        for (int i = 0; i < 20; ++i) {
            // (A card pack drawn at its normal price becomes the sale of the day: set it again.)
            engine::Prefs::SetInt(stored_keys::ITEM_SALE, static_cast<int>(SalePackType::SupplyPack));
            ItemManager::showedPack = start;
            DialogSaleItem* d = DialogSaleItem::Instance();
            d->ShowRandom(nullptr, false);
            // Read without stepping a frame, so the choice has to be made inside ShowRandom
            // itself.
            const SalePackType shown = static_cast<SalePackType>(d->currentPack);
            EXPECT_NE(shown, SalePackType::X2InappCrystal);
            EXPECT_NE(shown, SalePackType::GoldPack1);
            EXPECT_NE(shown, SalePackType::GoldPack2);
            EXPECT_NE(shown, SalePackType::SupplyPack);
            // The replacement is written back, so showedPack names the pack on screen and not the
            // one the round started from.
            EXPECT_EQ(ItemManager::showedPack, shown);
            d->ClickClose();
            StepSeconds(0.5f);
        }
    }
}

// Needs no fixture because the time is passed in. Each part is taken from 23:59:59, so 9:54:50
// leaves 14, 5 and 9, written "14:05:09" with leading zeros, and midnight gives "23:59:59" rather
// than 24 hours.
TEST(SaleCountdown, CountsDownToTheEndOfTheLocalDay) {
    struct Case { int h, m, s; const char* text; };
    for (const Case c : {Case{23, 59, 59, "00:00:00"}, Case{0, 0, 0, "23:59:59"}, Case{9, 54, 50, "14:05:09"}})
        EXPECT_EQ(DialogSaleItem::Countdown(c.h, c.m, c.s), c.text);
}

TEST_F(SalePopupTest, APackBoughtFromThePopupIsGrantedAndTheCloseActionRunsOnce) {
    // The sandbox's answer, its key and the network state are set before the click, since the
    // purchase goes through all three.
    StoreSandbox::approves = true;
    StoreSandbox::signingKey = "test-key";
    NetworkReachability::SetReachable(true);
    engine::Prefs::SetInt(stored_keys::ITEM_SALE, 0);
    // The close action holds a reference to this counter, so it has to outlive both dialogs. A
    // purchase closes the popup by itself, and the count shows that the action ran once and not
    // twice.
    int closed = 0;
    DialogSaleItem* d = DialogSaleItem::Instance();
    d->Show(static_cast<int>(SalePackType::GoldPack1), false, [&closed] { ++closed; });
    StepSeconds(0.5f);
    // Taken before the click so that the check measures the gain of 100000 whatever the balance
    // was. GoldPack1 is pack 27, the panel clicked next.
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    ASSERT_TRUE(testsupport::Click(testsupport::FindUi<engine::Button>(Panel(d, 27), "BtnBuy")));
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 100000);
    EXPECT_EQ(DialogSaleItem::Current(), nullptr) << "the purchase closed the offer";
    EXPECT_EQ(closed, 1);

    // The x2 crystal offer costs nothing: it switches the doubling on and closes.
    closed = 0;
    // Cleared first, so that the 1 read afterwards can only come from the click.
    engine::Prefs::SetInt(stored_keys::X2_CRYSTAL, 0);
    d = DialogSaleItem::Instance();
    d->Show(static_cast<int>(SalePackType::X2InappCrystal), false, [&closed] { ++closed; });
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(testsupport::FindUi<engine::Button>(Panel(d, 12), "BtnBuy")));
    StepSeconds(1.0f);
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::X2_CRYSTAL, 0), 1);
    EXPECT_EQ(closed, 1);
    // Holds when no popup is open, and also when the top one is something other than the sale
    // offer.
    EXPECT_EQ(PopupManager::Instance()->TopPopup() == nullptr || !dynamic_cast<DialogSaleItem*>(PopupManager::Instance()->TopPopup()), true);
}

TEST_F(SalePopupTest, ACardPanelSellsOnlyTheGradesThePlayerLacks) {
    // With grade 2 held, the buttons for grades 1 and 2 must be off and the one for grade 3 on.
    DecodeData::Set(GAMESTATE::CARD_DAMAGE, 2);
    DialogSaleItem* d = DialogSaleItem::Instance();
    d->Show(static_cast<int>(SalePackType::CardBronzeDamage), false, nullptr);
    StepFrames(2);
    // The panel of the bronze pack carries the buttons and prices of all three damage grades.
    auto* cards = Panel(d, 18)->GetComponent<InappCardController>();
    ASSERT_NE(cards, nullptr);
    EXPECT_FALSE(cards->btnBuy1->interactable());
    EXPECT_FALSE(cards->btnBuy2->interactable());
    EXPECT_TRUE(cards->btnBuy3->interactable());
    EXPECT_EQ(TextAt(Panel(d, 18), "textPrice3"), Price("cardgolddamage"));
}

}  // namespace
