// The shop as the player reaches it: from the home screen's top bar to a pack bought on the
// sandbox store, its tabs, prices, badges and ways out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backend/messages/StoreCatalogue.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/DrawnFrame.h"
#include "engine/Clock.h"
#include "framework/localization/LocalizationManager.h"
#include "liveops/DialogInapp.h"
#include "liveops/InAppManager.h"
#include "liveops/ShopButtons.h"
#include "liveops/StoreSandbox.h"
#include "liveops/SubscriptionScreens.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "services/IronSourceManager.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

// The shop tab a player sees open: the one whose cards are drawn (-1 none, -2 more than one).
int DrawnTab(const DialogInapp& shop) {
    // The answer comes from the texts in the drawn frame and not from activeSelf, so a group that
    // is active but draws no text does not count as open.
    const auto frame = drawn::Frame::Now();
    // The index in this array is the result and is compared with DialogInapp's tab constants, so
    // the order must stay that of Coins, Packs, Items, Crystal.
    const engine::GameObject* groups[] = {shop.groupCoins.get(), shop.groupPacks.get(), shop.groupItems.get(), shop.groupCrystal.get()};
    int shown = -1;
    for (int i = 0; i < 4; ++i) {
        if (!groups[i] || frame.Texts(groups[i]).empty()) continue;
        // A second group with text ends the search. -2 equals no tab, so two tabs drawn over each
        // other fail the comparison instead of passing as the first one.
        if (shown >= 0) return -2;
        shown = i;
    }
    return shown;
}

using VASKPlugins::PopupManager;

// Shared start for the shop tests. Tests that run several cases call TearDown and SetUp again by
// hand inside one test body, so SetUp must be able to run more than once per test.
class ShopScreenTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
    }
    // The home screen with its opening popups closed, then the shop from the top bar's button.
    DialogInapp* OpenShopFromHome(bool gold) {
        // This helper returns a value, and gtest's ASSERT macros need a void function. It
        // therefore uses EXPECT and returns null when the shop is not reached, and callers must
        // check the pointer with ASSERT_NE.
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        // One popup is hidden per pass, with half a second for it to go. The loop ends when no
        // manager exists or when SequenceHidePopup reports nothing more to hide.
        while (PopupManager* m = PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
        GoldInapp* bar = nullptr;
        // Bars that are inactive or disabled are passed over, since a player could not press them.
        // If several are active, the last one found is used.
        for (GoldInapp* b : engine::FindObjectsOfType<GoldInapp>()) {
            if (b->isActiveAndEnabled()) bar = b;
        }
        if (!bar) return nullptr;
        // The gold button leads to the Coins tab and the crystal button to the Crystal tab, so the
        // flag also decides which tab the tests expect to find open.
        EXPECT_TRUE(testsupport::Click((gold ? bar->btnGold : bar->btnCrystal).get()));
        StepSeconds(0.5f);
        PopupManager* m = PopupManager::Instance();
        // Null comes back both when no popup is up and when the one on top is not the shop.
        return m ? dynamic_cast<DialogInapp*>(m->TopPopup()) : nullptr;
    }
    // The path is relative to the shop object and names a card, so "Coins/Gold4000" looks up
    // "Coins/Gold4000/BtnBuy".
    static engine::Button* BuyButton(DialogInapp* shop, const std::string& path) {
        return testsupport::FindUi<engine::Button>(shop->gameObject(), path + "/BtnBuy");
    }
    // A card without a price text yields "(none)", so the comparison fails with a readable value
    // instead of dereferencing null.
    static std::string PriceOf(DialogInapp* shop, const std::string& path) {
        auto* t = testsupport::FindUi<engine::Text>(shop->gameObject(), path + "/Price");
        return t ? t->text() : "(none)";
    }
};

TEST_F(ShopScreenTest, ThePlayerBuysAGoldPackFromTheTopBarOnTheApprovingStore) {
    // These static settings, together with a reachable network, make the purchase succeed. The
    // refusal test further down leaves the store's settings at their defaults.
    StoreSandbox::approves = true;
    StoreSandbox::signingKey = "test-key";
    NetworkReachability::SetReachable(true);
    DialogInapp* shop = OpenShopFromHome(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(DrawnTab(*shop), DialogInapp::Coins);
    EXPECT_TRUE(shop->groupCoins->activeSelf());
    EXPECT_FALSE(shop->groupCrystal->activeSelf());
    EXPECT_EQ(PriceOf(shop, "Coins/Gold4000"), *InAppManager::GetPrice("gold4000")) << "the store's price";
    // Read before the tap, so the gold check measures the gain and holds for any starting balance.
    // The VIP point and first-buy checks below compare whole values and so rely on a profile that
    // starts without them.
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    ASSERT_TRUE(testsupport::Click(BuyButton(shop, "Coins/Gold4000")));
    StepSeconds(0.5f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 4000);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::VIP_POINT, 0), InAppManager::VipPointsOf("gold4000"));
    EXPECT_EQ(DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0), 1);
    EXPECT_EQ(DialogConfirm::Current(), nullptr) << "no failure message";
}

TEST_F(ShopScreenTest, PricesRiseWithWhatAPackGivesOnBothTabs) {
    // What the shop shows comes from the store: a bigger pack costs more, the smallest costs least.
    struct Tab {
        // The flag picks the top bar button, and the group is the first part of the card paths, so
        // both must name the same tab.
        bool gold;
        const char* group;
        std::vector<const char*> cards;  // smallest amount first
    };
    const Tab tabs[] = {
        {true, "Coins", {"Gold4000", "Gold13000", "Gold30000", "Gold70000", "Gold200000", "Gold400000"}},
        {false, "Crystal", {"Crystal6", "Crystal20", "Crystal50", "Crystal120", "Crystal400", "Crystal800"}},
    };
    for (const Tab& tab : tabs) {
        DialogInapp* shop = OpenShopFromHome(tab.gold);
        ASSERT_NE(shop, nullptr);
        // Starting from zero makes the first comparison demand that the smallest pack costs
        // something.
        float last = 0.0f;
        for (const char* card : tab.cards) {
            const std::string shown = PriceOf(shop, std::string(tab.group) + "/" + card);
            // rfind from position 0 matches at the very start, so this is a prefix test. It also
            // stops a text such as "(none)" from reaching std::stof, which throws when it finds no
            // number.
            ASSERT_EQ(shown.rfind("$", 0), 0u) << card << " shows the store's price, not a fallback: " << shown;
            // Dropping the leading sign turns a text such as "$4.99" into 4.99.
            const float price = std::stof(shown.substr(1));
            EXPECT_GT(price, last) << card << " costs more than the smaller pack before it";
            last = price;
        }
    }
    // Every listed price names a product the store sells, and the store asks that price.
    for (const store_catalogue::ListPrice& p : store_catalogue::kListPrices) {
        EXPECT_TRUE(store_catalogue::Sells(p.id)) << p.id;
        // The expected text is built through StoreProduct's own PriceText, so both sides share one
        // format and the comparison is about the amount.
        const StoreProduct listed{p.id, false, p.usd};
        EXPECT_EQ(*InAppManager::GetPrice(p.id), listed.PriceText()) << p.id;
    }
}

TEST_F(ShopScreenTest, TheDefaultStoreRefusesAndThePlayerIsToldAndTheShopCloses) {
    struct Case { const char* name; bool network; bool byBackKey; };
    // Two cases cover both reasons for failure and both ways out: a refusal left through the
    // buttons, and a missing network left with the back key.
    for (const Case c : {Case{"refused", true, false}, Case{"no network", false, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts on a fresh engine. gtest has already run SetUp once and will run
        // TearDown once at the end, so tearing down first and setting up second keeps the calls
        // paired.
        EngineTest::TearDown();
        SetUp();
        NetworkReachability::SetReachable(c.network);
        DialogInapp* shop = OpenShopFromHome(false);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(DrawnTab(*shop), DialogInapp::Crystal);
        const int crystal = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
        ASSERT_TRUE(testsupport::Click(BuyButton(shop, "Crystal/Crystal50")));
        StepSeconds(0.5f);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystal);
        // A refusal by the store leaves a reason behind, while a missing network leaves none. The
        // player gets a message in both cases, which the next lines check.
        EXPECT_EQ(InAppManager::Instance()->lastFailure, c.network ? "not available" : "");
        DialogConfirm* told = DialogConfirm::Current();
        ASSERT_NE(told, nullptr);
        EXPECT_TRUE(told->IsShowed());
        // Out again: the message, then the shop, by its button or the back key.
        for (int i = 0; i < 2; ++i) {
            if (c.byBackKey) engine::Input::InjectKey(engine::KeyCode::Escape);
            else if (i == 0) told->OnClickOk();
            else ASSERT_TRUE(testsupport::Click(shop->btnClose.get()));
            StepSeconds(0.5f);
        }
        EXPECT_EQ(PopupManager::Instance()->TopPopup(), nullptr);
        // The flag outlives the dialog because it is static on ItemManager, so closing the shop
        // has to clear it.
        EXPECT_FALSE(ItemManager::isDialogInappShow);
    }
}

TEST_F(ShopScreenTest, TabsBadgesAndTheVipBanner) {
    // The state is written before the shop opens, because badges and banner are checked right
    // after opening with no further input.
    ItemManager::packBestSaling = 9;
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    DecodeData::Set(GAMESTATE::VIP_POINT, 3);
    // The VIP level is held in the stored profile and in ItemManager::vip, so the two are set to
    // the same value.
    DecodeData::Set(GAMESTATE::VIP, 2);
    ItemManager::vip = 2;
    DialogInapp* shop = OpenShopFromHome(false);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->packCrystal->activeSelf());
    EXPECT_TRUE(shop->notiBestSaleCrystal->activeSelf());
    EXPECT_FALSE(shop->packEpic->activeSelf());
    EXPECT_TRUE(shop->secondBanner->activeSelf());
    EXPECT_FALSE(shop->firstBanner->activeSelf());
    EXPECT_NE(shop->txtSecondBanner->text().find('2'), std::string::npos) << "5 - 3 points to VIP 3";
    auto* best = testsupport::FindUi<BestSaleInShop>(shop->gameObject(), "Crystal/BestSaleCrystal");
    ASSERT_NE(best, nullptr);
    // Best sale 9 decides both the product id and the amount shown on the entry.
    EXPECT_EQ(best->skuBestSale, "crystal9bestsale");
    EXPECT_EQ(best->txtValue->text(), "800");
    // The crystal tab keeps the badge of pack 9; the items tab marks the best sale as seen.
    ASSERT_TRUE(testsupport::Click(shop->btnCrystal.get()));
    EXPECT_TRUE(shop->notiBestSaleCrystal->activeSelf());
    ASSERT_TRUE(testsupport::Click(shop->btnItem.get()));
    EXPECT_EQ(DrawnTab(*shop), DialogInapp::Items);
    EXPECT_TRUE(shop->groupItems->activeSelf());
    EXPECT_FALSE(shop->groupCrystal->activeSelf());
    EXPECT_TRUE(ItemManager::isClickTabBestSale);
}

// The open tab shows its cards alone, three to a row from the top, each saying what it gives;
// its tab button is the lit one.
TEST_F(ShopScreenTest, TheOpenTabShowsItsCardsInRowsOfThreeAndLightsItsButton) {
    DialogInapp* shop = OpenShopFromHome(false);
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(DrawnTab(*shop), DialogInapp::Crystal);
    // DrawnTab has shown that the other groups draw no text. This adds that their objects are
    // switched off as well.
    for (engine::GameObject* other : {shop->groupCoins.get(), shop->groupPacks.get(), shop->groupItems.get()})
        EXPECT_FALSE(other->activeSelf()) << other->name();
    // A tab button's state is read from the alpha of its image: 1 is lit and anything less is
    // dimmed.
    auto face = [](engine::Button* b) { return b->gameObject()->GetComponent<engine::Image>()->color().a; };
    EXPECT_FLOAT_EQ(face(shop->btnCrystal.get()), 1.0f);
    EXPECT_LT(face(shop->btnGold.get()), 1.0f);
    // Positions are kept in card order, so indexes 0 to 2 are the first row and index 3 is the
    // first card of the second.
    std::vector<engine::Vector2> at;
    for (const char* card : {"Crystal6", "Crystal20", "Crystal50", "Crystal120"}) {
        auto* rect = testsupport::FindUi<engine::RectTransform>(shop->gameObject(), std::string("Crystal/") + card);
        ASSERT_NE(rect, nullptr) << card;
        at.push_back(rect->anchoredPosition());
    }
    // Equal y values put three cards in one row, and rising x values put them in order from left
    // to right.
    EXPECT_FLOAT_EQ(at[0].y, at[1].y);
    EXPECT_FLOAT_EQ(at[1].y, at[2].y);
    EXPECT_LT(at[0].x, at[1].x);
    EXPECT_LT(at[1].x, at[2].x);
    EXPECT_LT(at[3].y, at[0].y) << "the fourth card starts the second row";
    // Sharing the first card's x shows that the row wrapped back to the first column after three
    // cards.
    EXPECT_FLOAT_EQ(at[3].x, at[0].x);
    auto* amount = testsupport::FindUi<engine::Text>(shop->gameObject(), "Crystal/Crystal50/BtnBuy/Amount");
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), "50");
    // Switching tabs must move both the visible group and the light, so the crystal button that
    // was lit above has to be dim afterwards.
    ASSERT_TRUE(testsupport::Click(shop->btnPack.get()));
    EXPECT_TRUE(shop->groupPacks->activeSelf());
    EXPECT_FALSE(shop->groupCrystal->activeSelf());
    EXPECT_FLOAT_EQ(face(shop->btnPack.get()), 1.0f);
    EXPECT_LT(face(shop->btnCrystal.get()), 1.0f);
}

TEST_F(ShopScreenTest, PackButtonsSellTheDoubledOrSaleId) {
    // sku and pack are what the button is given, sold and badge what it must end up with. A null
    // flag sets no doubling, and a negative itemSale means the case is not about the sale of the
    // day.
    struct Case { const char* name; int pack; const char* sku; int group; const char* flag; int itemSale; const char* sold; bool badge; };
    // With the crystal flag set, "crystal400" in group 1 becomes "crystal800x2" and shows the
    // badge, while "crystal6" keeps its id under the same flag. Sale number 0 turns "gunpack" into
    // "gunpacksale", and number 3 leaves it alone.
    const Case cases[] = {
        {"crystal doubled", 107, "crystal400", 1, stored_keys::X2_CRYSTAL, -1, "crystal800x2", true},
        {"crystal 112 never doubled for group 1", 112, "crystal6", 1, stored_keys::X2_CRYSTAL, -1, "crystal6", false},
        {"crystal 109 not for group 3", 109, "crystal50", 3, stored_keys::X2_CRYSTAL, -1, "crystal50", false},
        {"gold doubled once", 4000, "gold4000", 1, "x2Inapp1", -1, "gold8000x2", true},
        {"sale of the day", 0, "gunpack", 1, nullptr, 0, "gunpacksale", false},
        {"not the sale of the day", 0, "gunpack", 1, nullptr, 3, "gunpack", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        if (c.flag) engine::Prefs::SetInt(c.flag, 1);
        // Cases without a sale store 99 explicitly, so that the gun pack's number 0 does not apply
        // by default.
        if (c.itemSale >= 0) engine::Prefs::SetInt(stored_keys::ITEM_SALE, c.itemSale);
        else engine::Prefs::SetInt(stored_keys::ITEM_SALE, 99);
        // Buyer group 1: VIP 0 below level 41; group 3: VIP 3 to 7 up to level 120.
        DecodeData::Set(GAMESTATE::VIP, c.group == 3 ? 4 : 0);
        // Checked as a precondition, so a wrong buyer group is reported here and not as a puzzling
        // product id below.
        ASSERT_EQ(ItemManager::GetGroupUserInapp(), c.group);
        // The button is built on its own, without the shop around it, so its fields must be filled
        // in before the first frame runs.
        auto* go = engine::GameObject::Create("Pack");
        auto* b = go->AddComponent<InappButton>();
        b->sku = c.sku;
        b->coin = c.pack;
        b->gobPlus = engine::GameObject::Create("Badge");
        // The badge starts hidden, so finding it active later proves that the button switched it
        // on.
        b->gobPlus->SetActive(false);
        b->saleactive = engine::GameObject::Create("Sale");
        b->saleactive->SetActive(false);
        StepFrames(1);
        EXPECT_EQ(b->sku, c.sold);
        EXPECT_EQ(b->gobPlus->activeSelf(), c.badge);
    }
}

TEST_F(ShopScreenTest, CrystalExchangesAskFirstAndOfferTheExactShortfall) {
    // The results follow from the price. 15 crystals less 10 leave 5, 20 less 20 leave 0, and 9
    // against a price of 10 are 1 short, so nothing is exchanged.
    struct Case { const char* name; const char* path; int crystals; int goldGained, powerGained, crystalsLeft; int shortBy; };
    for (const Case c : {Case{"gold for crystals", "Coins/ExchangeGold1", 15, 10000, 0, 5, 0},
                         Case{"ten power boosters", "Items/ExchangePower", 20, 0, 10, 0, 0},
                         Case{"one crystal short", "Coins/ExchangeGold1", 9, 0, 0, 9, 1}}) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::CRYSTAl, c.crystals);
        // The balance is kept in the profile and in this static field, so both get the case's
        // amount before the shop opens.
        GoldInapp::crystal = c.crystals;
        DialogInapp* shop = OpenShopFromHome(true);
        ASSERT_NE(shop, nullptr);
        // The shop opens on Coins, so a card whose path begins with "Items" needs its tab opened
        // before it can be tapped.
        if (std::string(c.path).rfind("Items", 0) == 0) {
            ASSERT_TRUE(testsupport::Click(shop->btnItem.get()));
            StepSeconds(0.5f);
        }
        const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
        const int power = ItemManager::numPower;
        ASSERT_TRUE(testsupport::Click(testsupport::FindUi<engine::Button>(shop->gameObject(), c.path)));
        StepSeconds(0.5f);
        // A shortfall skips the question and goes straight to the purchase dialog, which offers
        // the missing amount: 9 crystals against 10 give "x1".
        if (c.shortBy > 0) {
            UIDialogBuyItem* buy = UIDialogBuyItem::Current();
            ASSERT_NE(buy, nullptr);
            EXPECT_TRUE(buy->IsShowed());
            EXPECT_EQ(buy->txtValueItem->text(), "x" + std::to_string(c.shortBy));
        } else {
            DialogConfirm* ask = DialogConfirm::Current();
            ASSERT_NE(ask, nullptr);
            EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), c.crystals) << "nothing before the yes";
            ask->OnClickYes();
            StepSeconds(0.5f);
        }
        // These checks serve both branches. In the shortfall case the gains are 0 and the 9
        // crystals must still be there.
        EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + c.goldGained);
        EXPECT_EQ(ItemManager::numPower, power + c.powerGained);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), c.crystalsLeft);
    }
}

TEST_F(ShopScreenTest, TheSubscriptionPacksShowTheStorePriceAndOpenTheirOffer) {
    DialogInapp* shop = OpenShopFromHome(true);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(testsupport::Click(shop->btnPack.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(PriceOf(shop, "Packs/Subscription3"), *InAppManager::GetPrice(InAppManager::SubClientLegendary));
    // The card itself is the button here, with no BtnBuy below it, and the tap leads to the
    // subscription offer.
    ASSERT_TRUE(testsupport::Click(testsupport::FindUi<engine::Button>(shop->gameObject(), "Packs/Subscription3")));
    StepSeconds(0.5f);
    ASSERT_NE(dynamic_cast<UiSubscription*>(PopupManager::Instance()->TopPopup()), nullptr);
}


// Free gold for a rewarded video. Without a video the card is locked and no cool-down starts. Only a reward the ad SDK reports pays, after its waits, even when the shop
// has been closed meanwhile, and the cool-down then counts on the trusted clock.
class FreeGoldTest : public ShopScreenTest {
protected:
    // The trusted time for these tests. The function set in SetUp reads this field at each call,
    // so assigning to it moves the clock.
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    void SetUp() override {
        ShopScreenTest::SetUp();
        ItemManager::trustedNow = [this] { return now; };
        // The start-up's remote defaults: free gold is on.
        FBRemoteConfigManager::Instance()->InitDefault();
        // Level 10 fixes the figures used below: 600 gold and a cool-down of 600 seconds.
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        ads = IronSourceManager::Instance();
        StepFrames(1);
    }
    void TearDown() override {
        // The function holds a pointer to this fixture while ItemManager::trustedNow is static, so
        // it must be cleared before the fixture is destroyed.
        ItemManager::trustedNow = nullptr;
        ShopScreenTest::TearDown();
    }
    IronSourceManager* ads = nullptr;
};

TEST_F(FreeGoldTest, TheAmountAndTheCoolDownFollowTheCampaignLevel) {
    struct Case {
        int level, gold, coolDown;  // gold -1: not pinned
    };
    // The levels sit on both sides of each cool-down step: 25 and 26, 50 and 51, 80 and 81, 120
    // and 121. The cool-down is in seconds and grows by 600 at each step.
    const Case cases[] = {{0, 300, 600},   {1, 300, 600},   {10, 600, 600},  {25, 900, 600},   {26, -1, 1200},
                          {50, -1, 1200},  {51, -1, 1800},  {60, 1500, 1800}, {80, -1, 1800},  {81, -1, 2400},
                          {100, 1800, 2400}, {120, -1, 2400}, {121, -1, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(DialogInapp::GetCooldownFreeGold(c.level), c.coolDown);
        if (c.gold >= 0) {
            EXPECT_EQ(DialogInapp::FreeGoldAmount(c.level), c.gold);
        }
        EXPECT_GT(DialogInapp::FreeGoldAmount(c.level), 0) << "never nothing";
    }
}

TEST_F(FreeGoldTest, WithoutAVideoTheCardIsLockedAndNoCoolDownStarts) {
    DialogInapp* shop = OpenShopFromHome(true);
    ASSERT_NE(shop, nullptr);
    // interactable() is the button's own switch, which the cool-down controls. IsInteractable() is
    // the effective answer, and it is false here because no video is available.
    EXPECT_TRUE(shop->btnFreeGold->interactable()) << "first opening: awake at once";
    EXPECT_FALSE(shop->btnFreeGold->IsInteractable()) << "but no video can play";
    EXPECT_EQ(shop->txtCountVideo->text(), "");
    EXPECT_EQ(shop->txtContentFreeGold->text(), "600");
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    const int clicks = ItemManager::GetCountClickVideoReward();
    // The tap itself must be turned away, and the click counter must not move either.
    EXPECT_FALSE(testsupport::Click(shop->btnFreeGold.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(ItemManager::GetCountClickVideoReward(), clicks);
    // As long as the wait in the reward test below, so a late payment or a late cool-down would
    // show up here.
    StepSeconds(4.0f);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::COUNT_DOWN_FREE_GOLD, ""), "") << "nothing stored";
    EXPECT_TRUE(shop->btnFreeGold->interactable());
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold) << "no video, no gold";
}

TEST_F(FreeGoldTest, AnEarnedRewardPaysEvenAfterTheShopClosesAndTheCoolDownRunsOnTrustedTime) {
    ads->sdk.SetRewardedVideoFill(true);
    DialogInapp* shop = OpenShopFromHome(true);
    ASSERT_NE(shop, nullptr);
    StepSeconds(0.2f);
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    ASSERT_TRUE(testsupport::Click(shop->btnFreeGold.get()));
    StepSeconds(0.5f);
    // The tap may bring up a message first. It is dismissed if present, and its absence is
    // accepted.
    if (DialogConfirm* told = DialogConfirm::Current()) told->OnClickOk();
    StepSeconds(0.5f);
    // The SDK reports the reward (as a network with fill would).
    ads->sdk.Send(mediation::AdEvent::RewardedVideoAdOpened);
    ads->sdk.Send(mediation::AdEvent::RewardedVideoAdRewarded);
    StepSeconds(0.5f);
    // The cool-down is stored as an end time, here 12:10:00, and is already in place while the
    // gold is still waiting to be paid.
    EXPECT_EQ(ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_FREE_GOLD, now), now.AddSeconds(600));
    EXPECT_TRUE(shop->fxReceiveGold->activeSelf());
    EXPECT_EQ(shop->txtCountVideo->text(), "00:10:00");
    // True while the payment is pending. It must fall back to false once the gold has arrived,
    // even though the shop is gone by then.
    EXPECT_TRUE(ItemManager::isAnimGoldReceive);
    shop->ClickClose();  // closed during the wait
    StepSeconds(4.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 600) << "paid once, shop or no shop";
    EXPECT_FALSE(ItemManager::isAnimGoldReceive);

    // A shop opened during the cool-down counts down; the device clock does not shorten it.
    now = now.AddSeconds(60);
    // The device clock jumps an hour while trusted time moves one minute. 600 less 60 leaves 540
    // seconds, shown as "00:09:00"; had the device clock counted, the wait would be over.
    engine::Clock::Advance(3600);
    ASSERT_TRUE(DialogInapp::Instance());
    DialogInapp::Instance()->Show(0, true);
    StepSeconds(0.5f);
    // The earlier pointer belongs to the shop that was closed, so the current one is fetched
    // again.
    shop = DialogInapp::Current();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->btnFreeGold->interactable());
    EXPECT_EQ(shop->txtCountVideo->text(), "00:09:00");
    // 60 and 541 make 601 seconds since the reward, one past the stored end.
    now = now.AddSeconds(541);
    StepFrames(2);
    EXPECT_TRUE(shop->btnFreeGold->interactable()) << "awake on the first frame after the stored time";
    EXPECT_EQ(shop->txtCountVideo->text(), "");
    // Reopening the shop and waking the card pays nothing more; another reward would be needed.
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 600);
}

}  // namespace
