// The timed and targeted offers on the home screen: the starter packs, the sale price label, the
// best sale with its home badge, the PvP sale and the grateful gift, bought on the sandbox store.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/screenkit/ScreenKit.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/popups/PopupManager.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HomeController.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "liveops/InAppManager.h"
#include "engine/input/Device.h"
#include "round/actions/ButtonActions.h"
#include "engine/Transform.h"
#include "engine/ui/PointerTap.h"
#include "liveops/AchivermentManager.h"
#include "liveops/OfferPopups.h"
#include "liveops/SalePackRecommender.h"
#include "liveops/ShopButtons.h"
#include "liveops/StoreSandbox.h"
#include "liveops/UIPVPSale.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "pvp/UIMultiplayer.h"
#include "scenes/GameRegistry.h"
#include "hangar/DrawnFrame.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using VASKPlugins::PopupManager;

// Runs offer popups against a loaded Home scene with a fixed time and no popup left open. A test
// usually prepares stored values, takes a popup from Instance(), shows it, steps time so that it
// settles, clicks its buttons and then reads labels, flags and balances. Tests that need store
// prices or purchases call ReadyStore first, with approval on or off. The string helpers turn a
// missing price or label into a visible placeholder, so a comparison fails with a readable text.
class OfferTest : public testsupport::EngineTest {
protected:
    DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    void SetUp() override {
        EngineTest::SetUp();
        // The lambda captures the fixture and reads the member at each call, so timestamps built
        // from now in a test agree with the time ItemManager gets. engine::Clock is set separately
        // where a test depends on the calendar day.
        ItemManager::trustedNow = [this] { return now; };
        scenes::RegisterGame();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        // Whatever the home screen opened by itself is put away, so a test's clicks and its checks
        // on the top popup concern only what it shows itself.
        CloseAll();
        ItemManager::time_grateful = 24;  // the remote value: a day's window for the grateful gift
    }
    // Hides one popup per round and steps half a second before the next. The loop ends when there
    // is no manager or when SequenceHidePopup reports false.
    void CloseAll() {
        while (PopupManager* m = PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
    }
    // The store front, ready as the game has it from start-up; `approve` lets it sell.
    void ReadyStore(bool approve) {
        // The approval, key and network state are in place before the manager is first asked for
        // and given its frame to initialise. A repeated call also switches the network back on, so
        // a test that wants to be offline must cut it afterwards.
        StoreSandbox::approves = approve;
        StoreSandbox::signingKey = "test-key";
        NetworkReachability::SetReachable(true);
        InAppManager::Instance();
        StepFrames(1);
        ASSERT_TRUE(InAppManager::IsInitialized());
    }
    static std::string Price(const char* sku) { return InAppManager::GetPrice(sku).value_or("(no price)"); }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : "(none)"; }
    static std::string Loc(const char* key) {
        return Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view(key));
    }
    // The message the confirm dialog shows, "" when none is up.
    static std::string Told() {
        // An existing dialog that is not showing counts as no message, so old text left in it is
        // not mistaken for a new one.
        DialogConfirm* d = DialogConfirm::Current();
        return d && d->IsShowed() ? Text(d->textContent) : "";
    }
};

// ---------------------------------------------------------------- starter packs

// What each starter pack gives stands as its good's icon over its amount: an icon no taller than
// two and a half of its amount's lines (glow and all), not a backdrop behind a bare number.
TEST_F(OfferTest, TheStarterOfferShowsEachGoodAsAnIconOverItsAmount) {
    const drawn::GameLooks looks;
    struct Case {
        int pack;
        int type1;
        std::vector<std::pair<const char*, const char*>> goods;  // picture, amount
    };
    // The variant matters for pack 1: type 1 shows gold and crystals, type 4 gold alone.
    const Case cases[] = {{1, 1, {{"IconGold", "15,000"}, {"IconCrystal", "10"}}},
                          {1, 4, {{"IconGold", "30,000"}}},
                          {3, 1, {{"IconCrystal", "10"}}}};
    for (const Case& c : cases) {
        // Packs both numbers into one trace value: pack 1 with variant 4 reads 14.
        SCOPED_TRACE(c.pack * 10 + c.type1);
        ItemManager::typeStarterPack1 = c.type1;
        UIRecommendStartpack* p = UIRecommendStartpack::Instance();
        ASSERT_NE(p, nullptr);
        p->Show(c.pack, nullptr);
        StepSeconds(0.5f);
        const auto frame = drawn::Frame::Now();
        engine::GameObject* root = p->gameObject();
        for (size_t i = 0; i < c.goods.size(); ++i) {
            SCOPED_TRACE(c.goods[i].second);
            const engine::Graphic* amount = nullptr;
            const engine::Graphic* picture = nullptr;
            float amountTop = 0, amountHeight = 0, pictureTop = 0, pictureBottom = 0;
            // Searches the drawn frame for the first text equal to the amount and the first
            // picture with the good's name. Only active elements under the popup's root count, so
            // a gold or crystal icon on the home screen behind it cannot satisfy the check.
            for (const drawn::Item& item : frame.items) {
                if (!item.element || !drawn::Frame::Under(item.element, root) || !item.element->gameObject()->activeInHierarchy()) continue;
                if (item.text && item.words == c.goods[i].second && !amount) {
                    amount = item.element, amountTop = item.minY, amountHeight = item.maxY - item.minY;
                }
                if (!item.text && item.drawing && item.picture == c.goods[i].first && !picture) {
                    picture = item.element, pictureTop = item.minY, pictureBottom = item.maxY;
                }
            }
            ASSERT_NE(amount, nullptr) << "the amount is drawn";
            ASSERT_NE(picture, nullptr) << "its good's picture is drawn";
            // Smaller y is higher on the screen. The picture's middle, not its lower edge, must
            // lie above the amount, so the two may overlap a little. A picture from 100 to 160 has
            // its middle at 130 and passes over an amount starting at 140; with an amount 24 high
            // its limit is 60, which it just meets.
            EXPECT_LT(0.5f * (pictureTop + pictureBottom), amountTop) << "the icon stands over its amount";
            EXPECT_LE(pictureBottom - pictureTop, 2.5f * amountHeight) << "an icon, not a backdrop";
        }
        // Closed before the next case, which shows another pack on a popup taken afresh from
        // Instance().
        p->ClickClose();
        StepSeconds(0.5f);
    }
}

TEST_F(OfferTest, TheStarterOfferShowsEachPacksPanelWithItsPriceAndTheHigherSecondPrice) {
    struct Case {
        int pack;
        int type1;  // starter_pack1_type
        int panel;  // -1, -2: pack 1's first and second variant; else listPack entry
        const char* price;
        const char* second;
    };
    const Case cases[] = {
        {1, 1, -1, "1.99 $", "3.99 $"}, {1, 4, -2, "1.99 $", "3.99 $"}, {2, 1, 1, "1.99 $", "3.99 $"},
        {3, 1, 2, "0.99 $", "2.99 $"},  {4, 1, 3, "0.99 $", "5.99 $"},
    };
    // No store yet: every price falls back to the popup's own text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack * 10 + c.type1);
        ItemManager::typeStarterPack1 = c.type1;
        UIRecommendStartpack* p = UIRecommendStartpack::Instance();
        ASSERT_NE(p, nullptr);
        p->Show(c.pack, nullptr);
        StepSeconds(0.5f);
        EXPECT_TRUE(ItemManager::isStarterPackShow);
        // Starts at 1 because pack 1 is shown through the two entries of listPack1, checked below.
        // For panel -1 or -2 no k matches, so entries 1 to 3 must all be off.
        for (int k = 1; k < 4; ++k) EXPECT_EQ(p->listPack[static_cast<size_t>(k)]->activeSelf(), k == c.panel) << k;
        EXPECT_EQ(p->listPack1[0]->activeSelf(), c.panel == -1);
        EXPECT_EQ(p->listPack1[1]->activeSelf(), c.panel == -2);
        EXPECT_EQ(Text(p->txtSku), c.price);
        EXPECT_EQ(Text(p->txtSkuSale), c.second);
        ASSERT_TRUE(testsupport::Click(p->btnClose.get()));
        StepSeconds(0.5f);
        // The flag has to follow the popup both ways: set while the offer is up and cleared once
        // it has closed.
        EXPECT_FALSE(ItemManager::isStarterPackShow);
    }
    // With the store, the pack's own price; pack 1's second price stays the third pack's sale
    // twin's, whatever product pack 1 sells.
    ReadyStore(false);
    UIRecommendStartpack* p = UIRecommendStartpack::Instance();
    // Gives pack 1 another product, so the first price must follow the list while the second price
    // must not.
    p->listSkuPack[0] = "starterpack2";
    p->Show(1, nullptr);
    StepFrames(1);
    EXPECT_EQ(Text(p->txtSku), Price("starterpack2"));
    // The id here is startpack3sale, which is a different product id from the starterpack3sale
    // built in the loop below; the two spellings are not interchangeable.
    EXPECT_EQ(Text(p->txtSkuSale), Price("startpack3sale"));
    CloseAll();
    // Every pack's second price is the store's: the catalogue sells each twin the offer names.
    for (int pack = 2; pack <= 4; ++pack) {
        SCOPED_TRACE(pack);
        p = UIRecommendStartpack::Instance();
        p->Show(pack, nullptr);
        StepFrames(1);
        // Builds the id from the pack number, so pack 2 gives starterpack2sale. Its existence is
        // asserted first, because Price() would otherwise hand the comparison its placeholder.
        const std::string twin = "starterpack" + std::to_string(pack) + "sale";
        ASSERT_TRUE(InAppManager::GetPrice(twin)) << twin;
        EXPECT_EQ(Text(p->txtSkuSale), Price(twin.c_str()));
        // Compares the numeric values, since price texts such as \"10\" and \"9\" would not sort
        // by amount.
        EXPECT_GT(InAppManager::GetPriceValue(twin), InAppManager::GetPriceValue("starterpack" + std::to_string(pack)))
            << "the second price is the higher one";
        CloseAll();
    }
}

TEST_F(OfferTest, AStarterPackBoughtGrantsOnceAndTheCloseActionRunsOnceHoweverTheOfferGoes) {
    ReadyStore(true);
    int closed = 0;
    UIRecommendStartpack* p = UIRecommendStartpack::Instance();
    // The close action counts into a local, so the popup must run it while this test is still on
    // the stack. The counter is set back to zero before each further way of closing.
    p->Show(2, [&closed] { ++closed; });
    StepSeconds(0.5f);
    // Read after the offer is up and before the click, so the difference below is the purchase's
    // own.
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    ASSERT_TRUE(testsupport::Click(p->btnBuy.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 30000);
    // Looks through Current(), which can be null; Instance() is the call that supplies a popup to
    // show.
    EXPECT_EQ(UIRecommendStartpack::Current(), nullptr) << "the purchase closed the offer";
    EXPECT_EQ(closed, 1);
    // Clears anything the purchase left on screen, so the next offer opens on an empty stack.
    CloseAll();

    // Closed by its button: once too.
    closed = 0;
    p = UIRecommendStartpack::Instance();
    p->Show(3, [&closed] { ++closed; });
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(p->btnClose.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(closed, 1);

    // A pack number outside 1 to 4 opens nothing and lets the caller go on.
    closed = 0;
    UIRecommendStartpack::Instance()->Show(0, [&closed] { ++closed; });
    StepSeconds(0.5f);
    EXPECT_EQ(closed, 1);
    // Accepts either outcome for the unused popup, gone or present but not showing, because only
    // its visibility matters here.
    EXPECT_EQ(UIRecommendStartpack::Current() && UIRecommendStartpack::Current()->IsShowed(), false);
}

TEST_F(OfferTest, AFailedStarterPurchaseSaysWhyAndGrantsNothing) {
    struct Case { const char* name; bool network; const char* message; };
    // The first case has a network but a store that declines, the second has no network at all;
    // each must give its own message.
    for (const Case c : {Case{"refused by the store", true, "msg_payment_fail"}, Case{"offline", false, "msg_check_internet"}}) {
        SCOPED_TRACE(c.name);
        ReadyStore(false);
        // Comes after ReadyStore, which makes the network reachable and needs the store
        // initialised. Set earlier, the offline case would be overwritten and run online.
        NetworkReachability::SetReachable(c.network);
        const int crystals = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
        UIRecommendStartpack* p = UIRecommendStartpack::Instance();
        p->Show(4, nullptr);
        StepSeconds(0.5f);
        ASSERT_TRUE(testsupport::Click(p->btnBuy.get()));
        StepSeconds(0.5f);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystals);
        EXPECT_EQ(Told(), Loc(c.message));
        EXPECT_TRUE(p->IsShowed()) << "the offer stays";
        // A failed purchase leaves both the message and the offer up, so both are put away before
        // the next case.
        CloseAll();
    }
}

TEST_F(OfferTest, TheShopsStarterElementsShowBoughtPacksAndSellTheOthers) {
    ReadyStore(true);
    // Marks pack 1 as bought before the shop is shown, so its element has to take the state from
    // the stored key and not from a purchase in this session.
    engine::Prefs::SetInt(stored_keys::START_PACK_NEW + std::string("1"), 1);
    DialogInapp* shop = DialogInapp::Instance();
    shop->Show(DialogInapp::Packs, true);
    StepSeconds(0.5f);
    // Finds the buy button by its path and takes the element component from the button's parent.
    // An unknown path gives null, which the assertions below catch before a field is read.
    auto element = [shop](int pack) {
        auto* go = testsupport::FindUi<engine::Button>(shop->gameObject(), "Packs/StarterPack" + std::to_string(pack) + "/BtnBuy");
        return go ? go->gameObject()->transform()->parent()->gameObject()->GetComponent<UIElementStartpack>() : nullptr;
    };
    UIElementStartpack* first = element(1);
    UIElementStartpack* third = element(3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(first->iconBuyed->activeSelf());
    EXPECT_FALSE(first->iconSale->activeSelf());
    EXPECT_FALSE(third->iconBuyed->activeSelf());
    EXPECT_EQ(Text(third->txtPrice), Price("starterpack3"));

    const int crystals = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
    // The button of a bought pack still takes the click; the refusal comes as a message, with the
    // balance unchanged even though the store would approve.
    ASSERT_TRUE(testsupport::Click(first->btnBuy.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(Told(), Loc("msg_have_got_this"));
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystals) << "a bought pack sells nothing";
    // Puts the message away first, so the next click goes to the shop and not to a dialog above
    // it.
    DialogConfirm::Current()->OnClickOk();
    StepSeconds(0.5f);

    ASSERT_TRUE(testsupport::Click(third->btnBuy.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystals + 10);
    // The shop has stayed open since the purchase, so the element must update itself without being
    // shown again.
    EXPECT_TRUE(third->iconBuyed->activeSelf());
}

TEST_F(OfferTest, TheSalePriceLabelFollowsTheSaleOfTheDay) {
    ReadyStore(false);
    using T = SalePackType;
    struct Case {
        const char* name;
        T type;
        T saleOfDay;
        bool line;
        const char* sellsSku;  // the id the label sells at
        bool struck;           // the normal price beside it
    };
    // The three rows are an item on its own sale day, the same item on another item's day, and the
    // x2 gold offer on another item's day.
    const Case cases[] = {
        {"on sale", T::GunPack, T::GunPack, true, "gunpacksale", true},
        {"not on sale", T::GunPack, T::SupplyPack, false, "gunpack", false},
        {"x2 gold not on sale", T::X2InappGold, T::SupplyPack, false, "x2gold", false},
    };
    engine::GameObject* host = engine::GameObject::Create("labels");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, static_cast<int>(c.saleOfDay));
        // The label is assembled by hand. Its sku, type and child objects are filled in before the
        // frame is stepped, and the results are read only after that frame.
        auto* label = engine::GameObject::Create("label")->AddComponent<UIElementSale>();
        label->gameObject()->transform()->SetParent(host->transform());
        label->sku = c.type == T::X2InappGold ? "x2gold" : "gunpack";
        label->type = static_cast<int>(c.type);
        label->textTrue = engine::GameObject::Create("t")->AddComponent<engine::Text>();
        label->textSale = engine::GameObject::Create("s")->AddComponent<engine::Text>();
        label->lineSale = engine::GameObject::Create("line");
        StepFrames(1);
        EXPECT_EQ(label->lineSale->activeSelf(), c.line);
        // The label rewrites its own sku: on its sale day gunpack becomes gunpacksale, otherwise
        // the id stays as it was set.
        EXPECT_EQ(label->sku, c.sellsSku);
        // Price texts are compared for the gun pack only; for the x2 gold label the id, the line
        // and the stored flag are what count.
        if (c.type != T::X2InappGold) {
            EXPECT_EQ(Text(label->textTrue), Price(c.sellsSku));
            EXPECT_EQ(Text(label->textSale), c.struck ? Price("gunpack") : "");
        }
        // None of these cases makes x2 gold the sale of the day, so the doubling must stay off,
        // even for the label whose own type is x2 gold.
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::X2_INAPP + std::string("1"), 0), 0);
    }
    // The x2 gold offer as the sale of the day doubles all six gold packs and strikes nothing.
    engine::Prefs::SetInt(stored_keys::ITEM_SALE, static_cast<int>(T::X2InappGold));
    auto* label = engine::GameObject::Create("x2")->AddComponent<UIElementSale>();
    // This label has no text fields and no sku, as only the line and the stored doubling flags are
    // looked at.
    label->type = static_cast<int>(T::X2InappGold);
    label->lineSale = engine::GameObject::Create("line");
    StepFrames(1);
    EXPECT_FALSE(label->lineSale->activeSelf());
    for (int pack = 1; pack <= 6; ++pack) EXPECT_EQ(engine::Prefs::GetInt(stored_keys::X2_INAPP + std::to_string(pack), 0), 1) << pack;
    // The doubling covers the gold packs alone; the crystal flag must stay untouched.
    EXPECT_EQ(engine::Prefs::GetInt(stored_keys::X2_CRYSTAL, 0), 0);
}

// ---------------------------------------------------------------- best sale

TEST_F(OfferTest, ABestSaleCountsDownItsWholeWindowWhileTheHomeBadgeCountsItsFirstDay) {
    ReadyStore(true);
    GAMESTATE::dataBestSale = DataBestSale{};
    GAMESTATE::dataBestSale->totalDaySale = 3;
    // Three days are 72 hours, and 30 of them are gone, which leaves 42, or one day and 18 hours.
    // The same 30 hours lie past the badge's 24, so one start time tests both windows.
    GAMESTATE::timeStartBestSaleInDevice = now - TimeSpan::FromHMS(30, 0, 0);
    // The special panel depends on the engine clock's date, not on the fixture's now. Both stand
    // at noon on the same day here, so the two time sources agree.
    engine::Clock::SetFixed(engine::Clock::TicksFromUnixSeconds(1773144000));  // 2026-03-10: not a special-panel day
    UIBestSale* sale = UIBestSale::Instance();
    int closed = 0;
    sale->Show(8, [&closed] { ++closed; });
    StepSeconds(0.5f);
    EXPECT_TRUE(ItemManager::isBestSaleShow);
    // Packs count from 1 and the list from 0, so pack 8 is entry 7.
    EXPECT_TRUE(sale->listPack[7]->activeSelf());
    EXPECT_FALSE(sale->packFriday->activeSelf());
    EXPECT_EQ(Text(sale->txtTimeSale), "18:00:00") << "42 hours left: the hours part";
    auto* panel = sale->listPack[7]->GetComponent<InappBestSale>();
    EXPECT_EQ(Text(panel->textSale), Price("crystal8bestsale"));

    // The badge's window is one day: past it, the starter-pack button takes its place.
    HomeController* home = HomeController::Existing();
    ASSERT_NE(home, nullptr);
    // Hidden beforehand, so finding it active later proves that the expired badge switched it on.
    home->btnFirsttime->gameObject()->SetActive(false);
    auto* badge = engine::GameObject::Create("badge")->AddComponent<CountTimeBestSale>();
    StepFrames(2);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_TRUE(home->btnFirsttime->gameObject()->activeSelf());

    // Bought from its panel: the pack's crystals, the offer closed, the close action once.
    const int crystals = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
    ASSERT_TRUE(testsupport::Click(panel->btnBuy.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystals + 70);
    EXPECT_EQ(UIBestSale::Current(), nullptr);
    EXPECT_EQ(closed, 1);

    // Four days of the year show the special panel whatever the pack.
    engine::Clock::SetFixed(engine::Clock::TicksFromUnixSeconds(1795392000));  // 2026-11-23, day 327
    CloseAll();
    sale = UIBestSale::Instance();
    // Pack 3 would use entry 2, which must stay off while the special panel stands in for it.
    sale->Show(3, nullptr);
    StepSeconds(0.5f);
    EXPECT_TRUE(sale->packFriday->activeSelf());
    EXPECT_FALSE(sale->listPack[2]->activeSelf());
}

// ---------------------------------------------------------------- PvP sale

TEST_F(OfferTest, ThePvPSaleSellsTheLeaguesPackAndLetsTheCallerGoOn) {
    ReadyStore(true);
    struct Case { int league; int pack; const char* sku; };
    // Leagues 1 and 2 have packs of their own, while 0 and 5 both get pack 3. The cases cover a
    // league below and one above the numbers that have their own pack.
    for (const Case c : {Case{0, 3, "pvpsale3"}, Case{1, 1, "pvpsale1"}, Case{2, 2, "pvpsale2"}, Case{5, 3, "pvpsale3"}}) {
        SCOPED_TRACE(c.league);
        ItemManager::tournamentLeague = c.league;
        UIPVPSale* sale = UIPVPSale::Instance();
        int closed = 0;
        // The counter belongs to this round of the loop and is captured by reference, so the popup
        // has to close, as it does below, before the round ends.
        sale->Show([&closed] { ++closed; });
        StepSeconds(0.5f);
        EXPECT_TRUE(ItemManager::isPVPInappShow);
        EXPECT_EQ(sale->currentPack, c.pack);
        EXPECT_EQ(sale->skuCurrent, c.sku);
        EXPECT_EQ(Text(sale->txtCost), Price(c.sku));
        ASSERT_TRUE(testsupport::Click(sale->btnClose.get()));
        StepSeconds(0.5f);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(ItemManager::isPVPInappShow);
    }
    // Bought: the doubled matches are stored and the caller goes on once.
    ItemManager::tournamentLeague = 2;
    // Cleared so that the ten matches read afterwards come from this purchase alone.
    DecodeData::Set(GAMESTATE::PVP_MATCH_X2, 0);
    UIPVPSale* sale = UIPVPSale::Instance();
    int closed = 0;
    sale->Show([&closed] { ++closed; });
    StepSeconds(0.5f);
    ASSERT_TRUE(testsupport::Click(sale->btnBuy.get()));
    StepSeconds(1.0f);
    EXPECT_EQ(ItemManager::GetPVPMatchX2(), 10);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(UIPVPSale::Current(), nullptr);
}

// ---------------------------------------------------------------- grateful gift

TEST_F(OfferTest, TheGratefulGiftOpensItsTiersByTheVipPointsEarnedInItsWindow) {
    ReadyStore(false);
    // The value 1 goes with a gift that can be shown; the test of the window's end expects 2 once
    // it is over.
    DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
    struct Case { int earned; bool tier2; bool tier3; };
    // The pairs sit on both sides of each threshold: 4 and 5 around tier 2, 14 and 15 around tier
    // 3.
    for (const Case c : {Case{4, false, false}, Case{5, true, false}, Case{14, true, false}, Case{15, true, true}}) {
        SCOPED_TRACE(c.earned);
        // Without the key the next Show opens a new window and notes the points held then. If it
        // stayed, the case would carry on with the window of the one before.
        engine::Prefs::DeleteKey(stored_keys::SHOW_GRATEFUL);
        DecodeData::Set(GAMESTATE::VIP_POINT, 20);
        UIGrateful* g = UIGrateful::Instance();
        g->Show();
        StepSeconds(0.5f);
        // The window opened now, for time_grateful hours, from the points held now.
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::SHOW_GRATEFUL, 0), 1);
        EXPECT_EQ(ItemManager::ReadTimestamp(stored_keys::COUNT_DOWN_GRATEFUL, DateTime{}),
                  now + TimeSpan::FromHMS(ItemManager::time_grateful, 0, 0));
        // The 20 points held at the start do not count towards the tiers. With 25 held later, the
        // count is 5 and tier 2 opens.
        EXPECT_EQ(g->countVipPoint, 0);
        EXPECT_TRUE(g->TierOpen(1));
        EXPECT_FALSE(g->TierOpen(2));
        // The gift is closed and shown again because the check is on the count taken when it
        // opens.
        CloseAll();
        // Points earned by later purchases open the tiers when the gift is seen again.
        DecodeData::Set(GAMESTATE::VIP_POINT, 20 + c.earned);
        g = UIGrateful::Instance();
        g->Show();
        StepSeconds(0.5f);
        EXPECT_EQ(g->countVipPoint, c.earned);
        EXPECT_EQ(g->TierOpen(2), c.tier2);
        EXPECT_EQ(g->TierOpen(3), c.tier3);
        // The lists run from 0 and the tiers from 1, so entry 1 is tier 2's lock and entry 2 is
        // tier 3's.
        EXPECT_EQ(g->disableInfo[1]->activeSelf(), !c.tier2);
        EXPECT_EQ(g->disableInfo[2]->activeSelf(), !c.tier3);
        if (!c.tier3) {
            // A locked tier's label carries a store price in its localised text, so the expected
            // text is built through the same localisation call.
            EXPECT_EQ(Text(g->txtChoose[2]), Localization::LocalizationManager::Instance()->GetLocalizedValue(
                                                 std::string_view("txt_more_inapp"), Price("pack121sale"), ""));
        }
        CloseAll();
    }
}

TEST_F(OfferTest, EachGratefulTierPaysOneRewardOnce) {
    ReadyStore(false);
    DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
    DecodeData::Set(GAMESTATE::VIP_POINT, 0);
    using Read = int (*)();
    // These lambdas capture nothing, so they convert to plain function pointers and fit the same
    // table column as the ItemManager getters.
    const Read gold = [] { return DecodeData::Get(GAMESTATE::GOLD, 0); };
    const Read crystals = [] { return DecodeData::Get(GAMESTATE::CRYSTAl, 0); };
    const Read card = [] { return DecodeData::Get(GAMESTATE::CARD_SLOW_BULLET, 0); };
    struct Case {
        int index;
        Read read;
        int gain;
        int cardBefore;  // the slow-bullet card's level first (-1: left)
    };
    // Rewards 1 to 9 fall into three tiers of three. Reward 7 appears twice: a card at level 1
    // gains a level, while one at level 3 gains nothing and the tier still counts as claimed.
    const Case cases[] = {
        {1, gold, 6000, -1},   {2, crystals, 2, -1}, {3, &ItemManager::GetNormalChest, 1, -1},
        {4, gold, 30000, -1},  {5, crystals, 10, -1}, {6, &ItemManager::GetEpicChest, 1, -1},
        {7, card, 1, 1},       {7, card, 0, 3},      {8, &ItemManager::GetTicketMiniship, 10, -1},
        {9, &ItemManager::GetPiece, 5, -1},
    };
    for (const Case& c : cases) {
        // Separates the two card rows in a failure: reward 7 reads 71 with the card at level 1 and
        // 73 at level 3.
        SCOPED_TRACE(c.index * 10 + c.cardBefore);
        // Integer division groups the rewards by three: 3 gives tier 1, 4 gives tier 2 and 9 gives
        // tier 3.
        const int tier = (c.index - 1) / 3 + 1;
        const char* claimKeys[] = {stored_keys::CLAIM_GRATEFUL1, stored_keys::CLAIM_GRATEFUL2, stored_keys::CLAIM_GRATEFUL3};
        // Claims and the window are stored, so they would outlast the popup; each row clears them
        // to start with three unclaimed tiers.
        for (const char* k : claimKeys) engine::Prefs::DeleteKey(k);
        engine::Prefs::DeleteKey(stored_keys::SHOW_GRATEFUL);
        if (c.cardBefore >= 0) DecodeData::Set(GAMESTATE::CARD_SLOW_BULLET, c.cardBefore);
        DecodeData::Set(GAMESTATE::VIP_POINT, 0);
        UIGrateful* g = UIGrateful::Instance();
        g->Show();
        StepSeconds(0.5f);
        EXPECT_EQ(g->TierOpen(tier), tier == 1) << "tiers 2 and 3 wait for further purchases";
        // Writes the count straight into the open popup. Fifteen is enough for tier 3, so the
        // reward of any row can now be claimed.
        g->countVipPoint = 15;  // earned meanwhile
        const int before = c.read();
        g->ClickReward(c.index);
        EXPECT_EQ(c.read(), before + c.gain);
        EXPECT_EQ(engine::Prefs::GetInt(claimKeys[tier - 1], 0), 1);
        EXPECT_TRUE(g->disableTier[static_cast<size_t>(tier - 1)]->activeSelf());
        EXPECT_EQ(Text(g->txtChoose[static_cast<size_t>(tier - 1)]), Loc("txt_claimed"));
        // The tier pays once: its rewards pay nothing now.
        const int after = c.read();
        // Clicks all three rewards of the tier, for tier 2 numbers 4 to 6, so neither the claimed
        // reward nor its neighbours may raise the balance again.
        for (int other = (tier - 1) * 3 + 1; other <= tier * 3; ++other) g->ClickReward(other);
        EXPECT_EQ(c.read(), after);
        CloseAll();
    }
}

TEST_F(OfferTest, TheGratefulWindowEndsWhenItsTimeHasPassedOrItsEndLiesTooFarAhead) {
    ReadyStore(false);
    struct Case { const char* name; TimeSpan endFromNow; bool over; };
    // SetUp sets the window to 24 hours, so the last row puts the end 25 hours ahead, further than
    // a window opened now could reach. That has to count as over, just as an end one second ago
    // does.
    const Case cases[] = {
        {"an hour left", TimeSpan::FromHMS(1, 0, 0), false},
        {"passed", -TimeSpan::FromHMS(0, 0, 1), true},
        {"beyond the window now configured", TimeSpan::FromHMS(ItemManager::time_grateful + 1, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
        // Marks the window as already opened, so Show judges the end written on the next line and
        // does not begin a new window.
        engine::Prefs::SetInt(stored_keys::SHOW_GRATEFUL, 1);
        ItemManager::WriteTimestamp(stored_keys::COUNT_DOWN_GRATEFUL, now + c.endFromNow);
        UIGrateful* g = UIGrateful::Instance();
        g->Show();
        StepSeconds(0.5f);
        EXPECT_EQ(DecodeData::Get(GAMESTATE::FIRST_BUY_INAPP, 0), c.over ? 2 : 1);
        EXPECT_EQ(UIGrateful::Current() != nullptr && UIGrateful::Current()->IsShowed(), !c.over);
        if (!c.over) {
            EXPECT_EQ(Text(g->txtTime), "01:00:00");
            // Only a running window leaves a popup to dismiss. After this both outcomes must come
            // to the same result, no popup on top.
            ASSERT_TRUE(testsupport::Click(g->btnLater.get()));
        }
        StepSeconds(0.5f);
        EXPECT_EQ(PopupManager::Instance()->TopPopup(), nullptr);
    }
}

// ---------------------------------------------------------------- the sale offer's close

TEST_F(OfferTest, ClosingTheSaleOfferPastLevel11SwitchesTheHomeCardEntryOn) {
    struct Case { int level; bool on; };
    // Level 11 is the last that changes nothing and level 12 the first that switches the entry on.
    for (const Case c : {Case{11, false}, Case{12, true}}) {
        SCOPED_TRACE(c.level);
        // Both the stored flag and the button start off in each case, so what is found on after
        // the close was switched on by it.
        engine::Prefs::SetInt(stored_keys::ACTIVE_CARD, 0);
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        HomeController* home = HomeController::Existing();
        ASSERT_NE(home, nullptr);
        home->btnCard->gameObject()->SetActive(false);
        DialogSaleItem* d = DialogSaleItem::Instance();
        d->Show(static_cast<int>(SalePackType::GunPack), false, nullptr);
        StepSeconds(0.5f);
        ASSERT_TRUE(testsupport::Click(d->close.get()));
        StepSeconds(0.5f);
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::ACTIVE_CARD, 0), c.on ? 1 : 0);
        EXPECT_EQ(home->btnCard->gameObject()->activeSelf(), c.on);
    }
}

// ---------------------------------------------------------------- the prices the screens ask for

// Every product id a screen asks the store for a price is one the store sells, so no screen is
// left showing its fallback text.
TEST_F(OfferTest, TheStoreSellsEveryPriceIdTheOffersAskFor) {
    ReadyStore(false);
    for (const char* id : {"pack9sale", "pack121sale", "startpack3sale", "starterpack2sale", "starterpack3sale",
                           "starterpack4sale", "starterpack1", "starterpack2", "starterpack3", "starterpack4"}) {
        EXPECT_TRUE(InAppManager::GetPrice(id)) << id;
    }
    // The grateful gift's two locked tiers name the store's prices.
    DecodeData::Set(GAMESTATE::FIRST_BUY_INAPP, 1);
    UIGrateful* g = UIGrateful::Instance();
    g->Show();
    StepSeconds(0.5f);
    auto& loc = *Localization::LocalizationManager::Instance();
    // The window opens with this Show and no points are earned in it yet, so tiers 2 and 3 are
    // both locked and show their prices.
    EXPECT_EQ(Text(g->txtChoose[1]), loc.GetLocalizedValue(std::string_view("txt_more_inapp"), Price("pack9sale"), ""));
    EXPECT_EQ(Text(g->txtChoose[2]), loc.GetLocalizedValue(std::string_view("txt_more_inapp"), Price("pack121sale"), ""));
}

// The starter-pack screen's four buy elements: the store's price, a purchase that turns the
// element to bought, and a bought pack that says so instead of selling again.
TEST_F(OfferTest, TheStarterPackScreensBuyElementsSellOnceEach) {
    ReadyStore(true);
    StartPackController* screen = StartPackController::Instance();
    ASSERT_NE(screen, nullptr);
    screen->Show();
    StepSeconds(0.5f);
    // The list counts from 0, so entry 1 is pack 2, whose price and 30000 gold are checked below.
    BuyStartPack* second = screen->listPack[1].get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Text(second->txtPrice), Price("starterpack2"));
    EXPECT_TRUE(second->activeBuy->activeSelf());
    EXPECT_FALSE(second->doneBuy->activeSelf());
    const int gold = DecodeData::Get(GAMESTATE::GOLD, 0);
    ASSERT_TRUE(engine::Tap(second->gameObject()));
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 30000) << "starter pack 2's gold";
    EXPECT_TRUE(second->doneBuy->activeSelf());
    EXPECT_FALSE(second->activeBuy->activeSelf());
    // The same element is tapped again after turning to bought, with the store still approving, so
    // the refusal must come from the element's own state.
    ASSERT_TRUE(engine::Tap(second->gameObject()));
    StepSeconds(0.5f);
    EXPECT_EQ(Told(), Loc("msg_have_got_this"));
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 30000) << "nothing sold twice";

    // The next start: the bought pack still shows bought and is not sold again.
    engine::World::Reset();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(2);
    CloseAll();
    ReadyStore(true);
    screen = StartPackController::Instance();
    screen->Show();
    StepSeconds(0.5f);
    // Both pointers are fetched anew, since the earlier ones belong to the world that was just
    // reset.
    second = screen->listPack[1].get();
    EXPECT_TRUE(second->doneBuy->activeSelf());
    EXPECT_FALSE(second->activeBuy->activeSelf());
    EXPECT_FALSE(screen->listPack[2]->doneBuy->activeSelf()) << "only the pack bought";
    ASSERT_TRUE(engine::Tap(second->gameObject()));
    StepSeconds(0.5f);
    EXPECT_EQ(Told(), Loc("msg_have_got_this"));
    EXPECT_EQ(DecodeData::Get(GAMESTATE::GOLD, 0), gold + 30000);
}

// Bought from the PvP hub, the doubled matches show on the hub at once: its offer button gives
// way to the "left" counter.
TEST_F(OfferTest, ThePvPSaleBoughtFromTheHubShowsItsMatchesOnTheOpenHub) {
    ReadyStore(true);
    ItemManager::tournamentLeague = 2;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLessChose"));
    StepFrames(2);
    UIMultiplayer* hub = UIMultiplayer::instance.get();
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->btnPVPSaleX2->activeInHierarchy());
    EXPECT_FALSE(hub->currentPVPSaleX2->activeInHierarchy());
    ASSERT_TRUE(testsupport::Click(hub->btnPVPSaleX2->GetComponent<engine::Button>()));
    StepSeconds(0.5f);
    // Current() and not Instance(), so the check proves that the hub's button opened the sale.
    UIPVPSale* sale = UIPVPSale::Current();
    ASSERT_NE(sale, nullptr);
    ASSERT_TRUE(testsupport::Click(sale->btnBuy.get()));
    StepSeconds(1.0f);
    // The hub scene is not loaded again after the purchase, so the open screen itself has to swap
    // the button for the counter.
    EXPECT_FALSE(hub->btnPVPSaleX2->activeInHierarchy()) << "the offer is not made again";
    ASSERT_TRUE(hub->currentPVPSaleX2->activeInHierarchy());
    EXPECT_EQ(Text(hub->txtMatchX2), "10/10");
}

// The shop's sale packs carry the price label of the sale of the day: the sale twin's price with
// the normal one struck through beside it, and the twin is what the buy button sells.
TEST_F(OfferTest, TheShopsSalePackShowsAndSellsItsTwinOnTheSaleOfTheDay) {
    ReadyStore(true);
    // Sale number 0 is the gun pack's own day and 3 is some other item's, which gives the label
    // with and without a sale.
    for (int saleOfTheDay : {0, 3}) {
        SCOPED_TRACE(saleOfTheDay);
        engine::Prefs::SetInt(stored_keys::ITEM_SALE, saleOfTheDay);
        DialogInapp* shop = DialogInapp::Instance();
        ASSERT_NE(shop, nullptr);
        shop->Show(1, true);
        StepSeconds(0.5f);
        engine::GameObject* card = shop->groupPacks->transform()->Find("GunPack")->gameObject();
        UIElementSale* label = card->GetComponent<UIElementSale>();
        ASSERT_NE(label, nullptr);
        const bool onSale = saleOfTheDay == 0;
        EXPECT_EQ(label->lineSale->activeSelf(), onSale);
        EXPECT_EQ(Text(label->textTrue), Price(onSale ? "gunpacksale" : "gunpack"));
        EXPECT_EQ(Text(label->textSale), onSale ? Price("gunpack") : "");
        EXPECT_EQ(label->sku, onSale ? "gunpacksale" : "gunpack");
        // Closed so that the next round shows the shop again with the new sale number already
        // stored.
        CloseAll();
    }
}

// The home screen's quest button carries the achievements' badge while a tier can be claimed.
TEST_F(OfferTest, TheHomesQuestButtonShowsTheAchievementBadgeWhileATierIsClaimable) {
    for (bool claimable : {false, true}) {
        SCOPED_TRACE(claimable);
        AchivermentManager::coutChickenKill = claimable ? 600 : 0;  // goal 9's first target is 500
        // Confirms that the count really gives or withholds a claim before the scene is involved,
        // so a later failure points at the badge.
        ASSERT_EQ(AchivermentManager::AnyClaimable(), claimable);
        // Home is loaded again because the count was changed after the fixture had opened it.
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        engine::GameObject* quests = engine::GameObject::Find("Home/BtnDailyTask");
        ASSERT_NE(quests, nullptr);
        engine::Transform* dot = quests->transform()->Find("NotiAchievement");
        // The badge object has to exist in both cases; only its active state may differ.
        ASSERT_NE(dot, nullptr);
        engine::GameObject* badge = dot->gameObject();
        EXPECT_EQ(badge->activeSelf(), claimable);
        CloseAll();
    }
}

// The service popup's outside links go to the device: the fan group, the store page, the video
// channel, the microblog account and a feedback mail naming the game's version.
TEST_F(OfferTest, TheServicePopupsLinksGoToTheDevice) {
    UIService* service = UIService::Instance();
    ASSERT_NE(service, nullptr);
    service->Show();
    StepSeconds(0.5f);
    struct Case {
        // A pointer to member, so the table can name a button without a popup; the button is
        // looked up on the live service popup at each click.
        engine::Ref<engine::Button> UIService::*button;
        std::string link;
    };
    const Case cases[] = {
        {&UIService::btnFanpage, ButtonActions::kSocialPage},
        {&UIService::btnRate, ButtonActions::kStorePage},
        {&UIService::btnYoutube, UIService::kVideoChannelPage},
        {&UIService::btnTwitter, UIService::kMicroblogPage},
        {&UIService::btnFeedBack, UIService::FeedbackMailLink(engine::Device::appVersion())},
    };
    // Each link says where it went: into the browser when the device takes links, else that it
    // cannot be opened here; the message's OK puts it away and leaves the service popup open.
    std::vector<std::string> handedOver;
    for (const bool browser : {false, true}) {
        handedOver.clear();
        // Runs in the second round only, so the first one covers a device without a link handler.
        // The handler records the links instead of opening them.
        if (browser) ButtonActions::openUrl = [&handedOver](const std::string& u) { handedOver.push_back(u); };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.link + (browser ? " (browser)" : " (no browser)"));
            // Emptied before each click, so an equal link afterwards was set by this click and not
            // left by an earlier one.
            ButtonActions::lastOpenedUrl.clear();
            ASSERT_TRUE(testsupport::Click((service->*c.button).get()));
            EXPECT_EQ(ButtonActions::lastOpenedUrl, c.link);
            StepSeconds(0.5f);
            DialogConfirm* told = DialogConfirm::Current();
            ASSERT_TRUE(told && told->isShowed);
            EXPECT_EQ(told->textContent->text(),
                      screenkit::Localize(browser ? "msg_link_opens_in_browser" : "msg_link_cannot_open_here", c.link));
            // The expected text above comes from the same localisation call as the shown one, so
            // this separately makes sure that the link itself appears in the message.
            EXPECT_NE(told->textContent->text().find(c.link), std::string::npos);
            ASSERT_TRUE(testsupport::Click(told->OkButton.get()));
            StepSeconds(0.5f);
            EXPECT_FALSE(DialogConfirm::Current() && DialogConfirm::Current()->isShowed);
            EXPECT_TRUE(service->IsShowed());
        }
        // With the handler each of the five clicks hands over one link; without it the list stays
        // empty, although lastOpenedUrl was set in both rounds.
        EXPECT_EQ(handedOver.size(), browser ? std::size(cases) : 0u);
    }
    // The handler is static and refers to a local list, so it is removed before the list goes out
    // of scope.
    ButtonActions::openUrl = nullptr;
    // The subject is percent-encoded, with spaces as %20 and brackets as %28 and %29, so version
    // 1.2 stands between the last pair. The body stays empty.
    EXPECT_EQ(UIService::FeedbackMailLink("1.2"),
              "mailto:feedback@voidrush.example?subject=Feedback%20for%20Voidrush%20%28Android%29%20version%20%281.2%29&body=");
}

}  // namespace
