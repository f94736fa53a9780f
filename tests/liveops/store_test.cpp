// The store front on the sandbox store: a purchase from the button to the stored goods, its
// failures, a purchase delivered twice or after a restart, and the VIP points it earns.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "backend/messages/StoreCatalogue.h"
#include "competitions/Manager.h"
#include "liveops/InAppManager.h"
#include "liveops/SubscriptionScreens.h"
#include "liveops/VipController.h"
#include "liveops/StoreSandbox.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/EngineTest.h"

namespace {

using engine::Prefs;

// Tests that need a delayed answer set holdPurchases before they buy; the rest get their answer
// inside PurchaseProduct. Gold is compared with the amount read just before the purchase, so no
// test relies on a starting balance.
class StoreTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A sale needs both settings: with approves off, or with an empty key, the purchase ends
        // at once as "not available".
        StoreSandbox::approves = true;
        StoreSandbox::signingKey = "test-signing-key";
    }
    // The store front as the game has it: a manager whose first frame readies the store.
    InAppManager* Front() {
        InAppManager* m = InAppManager::Instance();
        // Creating the manager is not enough: prices and purchases work only after this frame.
        StepFrames(1);
        return m;
    }
    // Buys and records the answer.
    PurchaseCallBack Buy(InAppManager* m, const std::string& sku, int pack, IapStatus status, bool sale = true) {
        // Count and answer are cleared first, so a second Buy in one test never reads the answer
        // of the first. While purchases are held, the returned value is only the blank answer; the
        // real one lands in `last` when the store delivers or fails the purchase.
        answers = 0;
        last = PurchaseCallBack{};
        m->PurchaseProduct(sku, pack, status, [this](PurchaseCallBack r) { last = r; ++answers; }, sale);
        return last;
    }
    // Callbacks since the last Buy: 0 means the store still has the purchase, 1 is a finished one,
    // and 2 would mean it was answered twice.
    int answers = 0;
    PurchaseCallBack last;
};

TEST_F(StoreTest, ThePricesComeFromTheCatalogueOnceTheStoreIsReady) {
    // No manager exists yet. A price is then absent, while currency and description fall back to
    // fixed texts.
    EXPECT_FALSE(InAppManager::GetPrice("gold4000")) << "no price before the store is ready";
    EXPECT_EQ(InAppManager::GetCurrencyCode("gold4000"), "USD");
    EXPECT_EQ(InAppManager::GetDescription("gold4000"), "UnKnow");
    Front();
    ASSERT_TRUE(InAppManager::IsInitialized());
    ASSERT_TRUE(InAppManager::GetPrice("removeads"));
    EXPECT_EQ(*InAppManager::GetPrice("removeads"), "$0.99");
    EXPECT_EQ(*InAppManager::GetPrice(InAppManager::SubLengendary), "$29.99");
    EXPECT_FALSE(InAppManager::GetPrice("no-such-pack"));
    // The numeric price has no empty state, so an unknown id reads as 0; only GetPrice tells an
    // unknown product apart.
    EXPECT_EQ(InAppManager::GetPriceValue("no-such-pack"), 0.0f);
    // Every product id the screens build is sold.
    for (const char* id : {"crystal40x2", "crystal1600x2", "gold8000x2", "gold800000x2", "crystal2499", "crystal7499",
                           "crystal7bestsale", "crystal10bestsale", "starterpack1", "starterpack4", "ship4sale",
                           "gunpacksale", InAppManager::SubGold})
        EXPECT_TRUE(InAppManager::GetPrice(id)) << id;
    // Adding or removing a product id has to change this number too. The order counts as well,
    // since VipPointsAndLevels reads the list by index.
    EXPECT_EQ(InAppManager::skuListAndroid().size(), 145u);
}

// The product ids the screens carry of their own (not built from a pack number) are all sold:
// a screen naming an id the store lacks would quote a fallback price or sell nothing.
TEST_F(StoreTest, EveryProductTheScreensNameIsInTheCatalogue) {
    Front();
    ASSERT_TRUE(InAppManager::IsInitialized());
    // No frame runs after the screens are added, so the ids read below are those they hold
    // straight after creation.
    auto* help = engine::GameObject::Create("Help")->AddComponent<UIDialogHelpVip>();
    auto* subscription = engine::GameObject::Create("Subscription")->AddComponent<UiSubscription>();
    for (const std::string& id : {help->skuInapp, subscription->skuGolden, subscription->skuCrystal, subscription->skuLegendary}) {
        EXPECT_TRUE(InAppManager::GetPrice(id)) << id;
        // The manager's price and the catalogue's Sells are asked separately, because a product
        // known to one only could be bought without its points being counted.
        EXPECT_TRUE(store_catalogue::Sells(id)) << id << " is sold, so the server counts its points";
    }
    EXPECT_EQ(store_catalogue::VipPointsOf(help->skuInapp), 1) << "the help quotes it as one point's price";
}

TEST_F(StoreTest, AnApprovedPurchaseGrantsOnceAndEarnsVipPoints) {
    InAppManager* m = Front();
    const int gold = GoldInapp::gold;
    // Nothing is held here, so the callback has already run when Buy returns and r is the final
    // answer.
    PurchaseCallBack r = Buy(m, "gold4000", 4000, IapStatus::BuyItem);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.vipPoint, InAppManager::VipPointsOf("gold4000"));
    // Without this the comparison above would also pass if both sides were 0.
    EXPECT_GT(r.vipPoint, 0);
    EXPECT_EQ(GoldInapp::gold, gold + 4000);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0), 1);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP_POINT, 0), r.vipPoint);
    // The stored level has to follow from the stored points, which here come from this one
    // purchase.
    EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP, 0), ItemManager::VipLevelForPoints(r.vipPoint));
    // A purchase still open here would be delivered again at the next start.
    EXPECT_FALSE(InAppManager::Store().OpenPurchase()) << "the store was told the purchase is complete";
    EXPECT_EQ(Prefs::GetInt(stored_keys::TIMES_PURCHASE), 1);
}

TEST_F(StoreTest, RefusedFailedAndCancelledPurchasesGrantNothingAndSayWhy) {
    struct Case {
        const char* name;
        bool approves;
        // An empty key refuses the purchase even when approves is true, as the second row shows.
        const char* key;
        bool fail;  // the store takes it, then the payment fails with `reason`
        // Read only when `fail` is true; in the first two rows the store gives its own answer
        // during PurchaseProduct.
        StoreFailure reason;
        bool cancel;
        const char* why;
    };
    const Case cases[] = {
        {"the default store", false, "k", false, StoreFailure::NotAvailable, false, "not available"},
        {"no signing key", true, "", false, StoreFailure::NotAvailable, false, "not available"},
        {"declined", true, "k", true, StoreFailure::PaymentDeclined, false, "payment declined"},
        {"cancelled", true, "k", true, StoreFailure::UserCancelled, true, "user cancelled"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh engine, so gold, first-buy flag and manager do not carry over. The
        // calls name EngineTest to bypass the fixture's own SetUp, whose approving settings are
        // replaced by the row's values below. The test framework's closing TearDown then pairs
        // with the last SetUp.
        EngineTest::TearDown();
        EngineTest::SetUp();
        StoreSandbox::approves = c.approves;
        StoreSandbox::signingKey = c.key;
        // Has to be set before the purchase: only a held one is still open to be failed by hand.
        StoreSandbox::holdPurchases = c.fail;
        InAppManager* m = Front();
        const int gold = GoldInapp::gold;
        PurchaseCallBack r = Buy(m, "gold4000", 4000, IapStatus::BuyItem);
        if (c.fail) {
            EXPECT_EQ(answers, 0) << "waiting for the payment";
            ASSERT_TRUE(InAppManager::Store().OpenPurchase());
            InAppManager::Store().FailOpenPurchase(c.reason);
            // r was copied before the payment failed and is still blank; the callback has since
            // written the real answer to `last`.
            r = last;
        }
        EXPECT_EQ(answers, 1);
        EXPECT_FALSE(r.success);
        EXPECT_EQ(r.cancel, c.cancel);
        EXPECT_EQ(m->lastFailure, c.why);
        EXPECT_EQ(GoldInapp::gold, gold);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0), 0);
        // A failure closes the purchase too, so it neither blocks the next one nor returns at a
        // later start.
        EXPECT_FALSE(InAppManager::Store().OpenPurchase());
    }
}

TEST_F(StoreTest, TheFailureAnswerSaysCancelOnlyForACancel) {
    StoreSandbox::holdPurchases = true;
    InAppManager* m = Front();
    for (StoreFailure reason : {StoreFailure::UserCancelled, StoreFailure::PaymentDeclined}) {
        // The 9 points would fail the last check if the callback never ran. The second pass also
        // needs the first failure to have closed its purchase, or PurchaseProduct would start
        // nothing.
        PurchaseCallBack got{true, false, 9};
        m->PurchaseProduct("gold4000", 4000, IapStatus::BuyItem, [&got](PurchaseCallBack r) { got = r; }, true);
        InAppManager::Store().FailOpenPurchase(reason);
        EXPECT_FALSE(got.success);
        EXPECT_EQ(got.cancel, reason == StoreFailure::UserCancelled);
        EXPECT_EQ(got.vipPoint, 0);
    }
}

TEST_F(StoreTest, OneOpenPurchaseAtATimeAndEachAnswersItsOwnCaller) {
    StoreSandbox::holdPurchases = true;
    InAppManager* m = Front();
    const int gold = GoldInapp::gold;
    int firstAnswers = 0;
    PurchaseCallBack first;
    EXPECT_TRUE(m->PurchaseProduct("gold4000", 4000, IapStatus::BuyItem, [&](PurchaseCallBack r) { first = r; ++firstAnswers; }, true));
    EXPECT_TRUE(m->PurchaseOpen());
    // A second product while the first is with the store starts nothing and is never answered.
    int secondAnswers = 0;
    EXPECT_FALSE(m->PurchaseProduct("gold13000", 13000, IapStatus::BuyItem, [&](PurchaseCallBack) { ++secondAnswers; }, true));
    EXPECT_EQ(m->lastFailure, "") << "not a failed payment";
    // The refused call must not replace what the store holds, or the first caller would be
    // answered for 13000 gold.
    EXPECT_EQ(InAppManager::Store().OpenPurchase()->productId, "gold4000");
    InAppManager::Store().DeliverOpenPurchase();
    EXPECT_EQ(firstAnswers, 1);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(first.vipPoint, InAppManager::VipPointsOf("gold4000"));
    EXPECT_EQ(secondAnswers, 0);
    EXPECT_EQ(GoldInapp::gold, gold + 4000) << "the first product's goods, not the second's";
    EXPECT_FALSE(m->PurchaseOpen());
    // Purchases are still held, so this one stays open when the test ends; it passes no callback
    // that could refer to the test's locals.
    EXPECT_TRUE(m->PurchaseProduct("gold13000", 13000, IapStatus::BuyItem, nullptr, true)) << "free again";
}

// What a purchase grants travels with it: a text of plain characters that reads back as itself,
// and an unreadable one reads as nothing.
TEST(PurchaseContextText, ReadsBackWhatWasWrittenAndRefusesTheRest) {
    PurchaseContext c;
    c.status = IapStatus::Card;
    c.pack = 100;
    c.sale = true;
    c.card = "CardPower";
    c.level = 4;
    c.answered = true;
    c.ticket = "0a1b-7";
    const std::optional<std::string> text = c.Encode();
    ASSERT_TRUE(text);
    const std::optional<PurchaseContext> back = PurchaseContext::Decode(*text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->status, c.status);
    EXPECT_EQ(back->pack, 100);
    EXPECT_TRUE(back->sale);
    EXPECT_EQ(back->card, "CardPower");
    EXPECT_EQ(back->level, 4);
    EXPECT_TRUE(back->answered);
    EXPECT_EQ(back->ticket, "0a1b-7");
    // The bar also separates the fields of the stored pending purchase. Encode gives nothing
    // instead of altering the name.
    c.card = "Card|Power";
    EXPECT_FALSE(c.Encode()) << "a card the store could not keep";
    // Each text breaks one rule of a form with eight comma-separated parts: empty, too short,
    // another leading tag, a number out of range, a letter for a number, a flag of 2, a ninth
    // part, a negative number. 0100 and -0 are refused although they would parse as 100 and 0, so
    // a value has just one spelling.
    for (const char* bad : {"", "p1", "p2,2,100,1,4,1,t,CardPower", "p1,9,100,1,4,1,t,C", "p1,2,x,1,4,1,t,C",
                            "p1,2,100,2,4,1,t,C", "p1,2,100,1,4,1,t,C,extra", "p1,-1,100,1,4,1,t,C", "p1,2,0100,1,4,1,t,C",
                            "p1,2,100,1,-0,1,t,C"}) {
        EXPECT_FALSE(PurchaseContext::Decode(bad)) << bad;
    }
}

TEST_F(StoreTest, APurchaseDeliveredTwiceGrantsOnce) {
    StoreSandbox::holdPurchases = true;
    InAppManager* m = Front();
    const int gold = GoldInapp::gold;
    Buy(m, "gold4000", 4000, IapStatus::BuyItem);
    // A copy, because the delivery clears the open purchase and its ids are needed to put it back.
    const StorePurchase open = *InAppManager::Store().OpenPurchase();
    // The completion arrives, the store forgets it was told, and it arrives again.
    InAppManager::Store().DeliverOpenPurchase();
    // Puts the same transaction back as product, transaction and receipt joined by bars, so the
    // second delivery is a repeat and not a new sale.
    Prefs::SetString(stored_keys::STORE_PENDING_PURCHASE, open.productId + "|" + open.transactionId + "|" + open.receipt);
    InAppManager::Store().DeliverOpenPurchase();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(GoldInapp::gold, gold + 4000);
    // The repeat grants nothing but is still closed; otherwise it would come back again and again.
    EXPECT_FALSE(InAppManager::Store().OpenPurchase());
    EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP_POINT, 0), InAppManager::VipPointsOf("gold4000"));
}

TEST_F(StoreTest, APurchaseLeftOpenIsCompletedAtTheNextStartOnce) {
    StoreSandbox::holdPurchases = true;
    InAppManager* m = Front();
    const int gold = GoldInapp::gold;
    m->PurchaseProduct("gold4000", 4000, IapStatus::BuyItem, nullptr, true);
    ASSERT_TRUE(InAppManager::Store().OpenPurchase());
    // The app stops before the store answers; the profile stays.
    engine::DestroyImmediate(m->gameObject());
    StepFrames(1);
    // The ready state goes with the manager, so the next Instance has to ready the store anew. m
    // must not be used from here on.
    EXPECT_FALSE(InAppManager::IsInitialized());
    StoreSandbox::holdPurchases = false;
    // What the purchase grants came back from the store with it.
    InAppManager* next = InAppManager::Instance();
    // The first frame of the new manager finds the open purchase and grants its goods without any
    // screen asking.
    StepFrames(1);
    EXPECT_FALSE(InAppManager::Store().OpenPurchase());
    EXPECT_EQ(GoldInapp::gold, gold + 4000);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0), 1);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP_POINT, 0), 0) << "no callback: no VIP points";
    // A third start finds nothing open.
    engine::DestroyImmediate(next->gameObject());
    StepFrames(1);
    InAppManager::Instance();
    StepFrames(1);
    EXPECT_EQ(GoldInapp::gold, gold + 4000);
}

// The event shop's coin pack carries its coins with the purchase: a store answering only at
// the next start still credits them, once.
TEST_F(StoreTest, AnEventCoinPackFinishedAtTheNextStartCreditsItsCoinsOnce) {
    StoreSandbox::holdPurchases = true;
    GAMESTATE::nameEvent = "Spring";
    // A balance other than 0 shows that the coins are added and do not overwrite it: 300 + 2000 =
    // 2300.
    Manager::StoreCoins(300);
    InAppManager* m = Front();
    PurchaseContext pack;
    pack.status = IapStatus::Event;
    pack.pack = 100;
    pack.sale = true;
    // For an event pack the level field carries the coins to credit; the 100 in pack is not added
    // to the balance.
    pack.level = 2000;
    // Hides the fixture's counter of the same name; this purchase does not go through Buy.
    int answers = 0;
    ASSERT_TRUE(m->PurchaseProduct("eventcoin2", pack, [&answers](PurchaseCallBack) { ++answers; }));
    ASSERT_TRUE(InAppManager::Store().OpenPurchase());
    engine::DestroyImmediate(m->gameObject());
    StepFrames(1);
    StoreSandbox::holdPurchases = false;
    InAppManager* next = InAppManager::Instance();
    StepFrames(1);
    EXPECT_FALSE(InAppManager::Store().OpenPurchase());
    EXPECT_EQ(Manager::StoredCoins(), 2300);
    EXPECT_EQ(answers, 0) << "the screen of the earlier run is gone";
    engine::DestroyImmediate(next->gameObject());
    StepFrames(1);
    InAppManager::Instance();
    StepFrames(1);
    EXPECT_EQ(Manager::StoredCoins(), 2300);
}

TEST_F(StoreTest, VipPointsAndLevels) {
    // A product listed in two slots earns both; the subscriptions earn fixed points.
    const auto& ids = InAppManager::skuListAndroid();
    // The indexes tie these checks to the order of the product list: moving a product means
    // changing them too.
    EXPECT_EQ(InAppManager::VipPointsOf("removeads"), InAppManager::valueVip[7]);
    EXPECT_EQ(InAppManager::VipPointsOf(ids[65]), 150);
    EXPECT_EQ(InAppManager::VipPointsOf(InAppManager::SubGold), 5);
    EXPECT_EQ(InAppManager::VipPointsOf(InAppManager::SubCrystal), 10);
    EXPECT_EQ(InAppManager::VipPointsOf(InAppManager::SubLengendary), 30);
    struct Level { int points, level; };
    // The pairs sit on both sides of several steps: 4 points are level 2 and 5 are level 3, 99 are
    // level 6 and 100 are level 7. From 2000 points the level stays at 12. Only the first entry
    // names Level, since the loop takes its element type from it.
    for (Level l : {Level{0, 0}, {1, 1}, {4, 2}, {5, 3}, {19, 4}, {20, 5}, {99, 6}, {100, 7}, {499, 8}, {999, 9},
                    {1000, 10}, {1999, 11}, {2000, 12}, {90000, 12}})
        EXPECT_EQ(ItemManager::VipLevelForPoints(l.points), l.level) << l.points;
}

TEST_F(StoreTest, AfterARestoreTheNextPurchaseEarnsNoVipPoints) {
    InAppManager* m = Front();
    m->RestorePurchases();
    EXPECT_TRUE(m->isClickRestore);
    PurchaseCallBack r = Buy(m, "gold4000", 4000, IapStatus::BuyItem);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.vipPoint, 0);
    // The restore mark is used up by one purchase, so the one after it earns its full points
    // again.
    EXPECT_FALSE(m->isClickRestore);
    EXPECT_EQ(Buy(m, "gold4000", 4000, IapStatus::BuyItem).vipPoint, InAppManager::VipPointsOf("gold4000"));
}

TEST(StoreReceipt, ASignedReceiptVerifiesOnlyWithItsKeyAndUnchanged) {
    const std::string body = "gold4000.sandbox-1.1700000000";
    // A receipt is the body, a dot and the signature made over that body with the key.
    const std::string receipt = body + "." + StoreSandbox::Sign(body, "key-a");
    EXPECT_TRUE(StoreSandbox::VerifyReceipt(receipt, "key-a"));
    EXPECT_FALSE(StoreSandbox::VerifyReceipt(receipt, "key-b"));
    EXPECT_FALSE(StoreSandbox::VerifyReceipt(receipt, ""));
    std::string forged = receipt;
    // "gold4000" and "gold9999" both have 8 characters, so only the product changes while the old
    // signature stays in place.
    forged.replace(0, 8, "gold9999");
    EXPECT_FALSE(StoreSandbox::VerifyReceipt(forged, "key-a"));
    EXPECT_FALSE(StoreSandbox::VerifyReceipt("no-dot", "key-a"));
}

}  // namespace
