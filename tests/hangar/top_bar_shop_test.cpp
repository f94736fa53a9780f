// The home screen's top bar: its balances, and its gold and crystal buttons opening the shop at
// their tab (after a click, unless something else holds the screen).
#include <gtest/gtest.h>

#include <functional>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HomeController.h"
#include "liveops/DialogInapp.h"
#include "liveops/HomeOffers.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

class TopBarTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
    }
    // The home screen of a fresh profile with whatever its opening put up closed again, and its
    // live top bar.
    GoldInapp* OpenHome() {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        while (PopupManager* m = PopupManager::Instance()) {
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
        for (GoldInapp* bar : engine::FindObjectsOfType<GoldInapp>()) {
            if (bar->isActiveAndEnabled()) return bar;
        }
        return nullptr;
    }
    // A fresh world for each case of a table, then the home screen.
    GoldInapp* FreshHome() {
        EngineTest::TearDown();
        SetUp();
        return OpenHome();
    }
    static BasePopup* Top() {
        PopupManager* m = PopupManager::Instance();
        return m ? m->TopPopup() : nullptr;
    }
    static engine::Button* Button(GoldInapp* bar, bool gold) { return (gold ? bar->btnGold : bar->btnCrystal).get(); }
};

TEST_F(TopBarTest, HomeShowsBothBalances) {
    DecodeData::Set(GAMESTATE::GOLD, 1234567);
    DecodeData::Set(GAMESTATE::CRYSTAl, 4321);
    GoldInapp* bar = OpenHome();
    ASSERT_NE(bar, nullptr) << "the home screen has the top bar";
    ASSERT_NE(bar->txtGold.get(), nullptr);
    ASSERT_NE(bar->txtCrystal.get(), nullptr);
    EXPECT_EQ(bar->txtGold->text(), "1,234,567");
    EXPECT_EQ(bar->txtCrystal->text(), "4,321");
    GoldInapp::UpdateGold(-234567, SpendGold::Card);
    EXPECT_EQ(bar->txtGold->text(), "1,000,000") << "a spend shows at once";
}

// Each button clicks and opens the shop at its own tab; the shop closes by its close button and
// by the back key, and the home screen stays.
TEST_F(TopBarTest, ShopButtonsOpenTheShopAtTheirTab) {
    struct Case {
        const char* name;
        bool gold;
        int tab;
        bool byBackKey;
    };
    const Case cases[] = {
        {"gold, closed by its button", true, 0, false},
        {"gold, closed by the back key", true, 0, true},
        {"crystal, closed by its button", false, 3, false},
        {"crystal, closed by the back key", false, 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoldInapp* bar = FreshHome();
        ASSERT_NE(bar, nullptr);
        SoundManager* sound = SoundManager::Instance();
        sound->uiSource->clip = nullptr;
        ASSERT_TRUE(testsupport::Click(Button(bar, c.gold)));
        StepSeconds(0.5f);
        ASSERT_NE(sound->uiSource->clip, nullptr);
        EXPECT_EQ(sound->uiSource->clip->name, GAMESTATE::SOUND_CLICK);
        auto* shop = dynamic_cast<DialogInapp*>(Top());
        ASSERT_NE(shop, nullptr) << "the shop is on top";
        EXPECT_EQ(shop->indexShow, c.tab);
        EXPECT_TRUE(ItemManager::isDialogInappShow);
        if (c.byBackKey) {
            engine::Input::InjectKey(engine::KeyCode::Escape);
        } else {
            ASSERT_NE(shop->btnClose.get(), nullptr);
            EXPECT_TRUE(testsupport::Click(shop->btnClose.get()));
        }
        StepSeconds(0.5f);
        EXPECT_EQ(Top(), nullptr);
        EXPECT_FALSE(ItemManager::isDialogInappShow);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
    }
}

// The shop's cards say what they give: gold on the coins tab wears the gold coin; the items
// tab's coin packs are event coins, drawn with the event's coin and named so, never mistaken for
// gold at a dearer price.
TEST_F(TopBarTest, TheShopsCoinCardsSayWhichCoinTheyGive) {
    const drawn::GameLooks looks;
    Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    Localization::LocalizationManager::Instance();
    GoldInapp* bar = OpenHome();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(testsupport::Click(Button(bar, true)));
    StepSeconds(0.5f);
    auto* shop = dynamic_cast<DialogInapp*>(Top());
    ASSERT_NE(shop, nullptr);
    struct Case { const char* card; engine::Button* tab; bool eventCoins; };
    const Case cases[] = {
        {"Gold4000", shop->btnGold.get(), false},      {"Gold200000", shop->btnGold.get(), false},
        {"EventCoin400", shop->btnItem.get(), true},   {"EventCoin12000", shop->btnItem.get(), true},
        {"EventCoin40000", shop->btnItem.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        ASSERT_TRUE(testsupport::Click(c.tab));
        StepSeconds(0.3f);
        engine::GameObject* group = (c.eventCoins ? shop->groupItems : shop->groupCoins).get();
        engine::Transform* card = group->transform()->Find(c.card);
        ASSERT_NE(card, nullptr);
        const auto frame = drawn::Frame::Now();
        EXPECT_EQ(frame.ShowsText("Event coins", card->gameObject()), c.eventCoins);
        EXPECT_EQ(frame.ShowsPicture("IconEventCoin", card->gameObject()), c.eventCoins);
        EXPECT_EQ(frame.ShowsPicture("IconGold", card->gameObject()), !c.eventCoins);
        EXPECT_TRUE(frame.BlankPictures(card->gameObject()).empty());
    }
}

// While the rating popup, the daily gift, a busy spin or chest or a blocked shop holds the
// screen, the buttons only click.
TEST_F(TopBarTest, ShopStaysShutWhileSomethingHoldsTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> hold;
    };
    const Case cases[] = {
        {"rating popup", [] { ItemManager::isShowRate = true; }},
        {"shop clicks blocked", [] { ItemManager::allowClickShop = false; }},
        {"daily gift", [] { ItemManager::isShowDailyGift = true; }},
        {"spinning", [] { ItemManager::isSpinChest = true; HomeController::Existing()->isSpinning = true; }},
        {"opening a chest", [] { ItemManager::isSpinChest = true; HomeController::Existing()->isOpenChest = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoldInapp* bar = FreshHome();
        ASSERT_NE(bar, nullptr);
        c.hold();
        for (bool gold : {true, false}) {
            ASSERT_TRUE(testsupport::Click(Button(bar, gold)));
            StepSeconds(0.5f);
            EXPECT_EQ(Top(), nullptr);
            EXPECT_FALSE(ItemManager::isDialogInappShow);
        }
    }
}

// Over the sale or subscription popup, the shop opens once that popup has closed.
TEST_F(TopBarTest, AnOfferOnTopClosesBeforeTheShopOpens) {
    struct Case {
        const char* name;
        std::function<BasePopup*()> open;
    };
    const Case cases[] = {
        {"sale item", [] { auto* p = DialogSaleItem::Instance(); p->Show(3, true, nullptr); return p; }},
        {"subscription", [] { auto* p = UiSubscription::Instance(); p->Show(1, nullptr); return p; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoldInapp* bar = FreshHome();
        ASSERT_NE(bar, nullptr);
        BasePopup* offer = c.open();
        ASSERT_NE(offer, nullptr);
        StepSeconds(0.5f);
        ASSERT_EQ(Top(), offer);
        ASSERT_TRUE(testsupport::Click(bar->btnGold.get()));
        StepSeconds(1.0f);
        auto* shop = dynamic_cast<DialogInapp*>(Top());
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(PopupManager::Instance()->TopPopup(), shop);
        EXPECT_EQ(DialogSaleItem::Current() && DialogSaleItem::Current()->IsShowed(), false);
        EXPECT_EQ(UiSubscription::Current() && UiSubscription::Current()->IsShowed(), false);
    }
}

// Notched screens carry the bar 60 units lower; tablets widen the crystal panel and its text.
TEST_F(TopBarTest, LayoutFollowsTheScreen) {
    GoldInapp* plain = FreshHome();
    ASSERT_NE(plain, nullptr);
    const engine::Vector3 plainPosition = plain->transform()->localPosition();
    const engine::Vector2 plainCrystal = engine::RectTransform::Of(plain->rectCrystal.get())->sizeDelta();
    const engine::Vector2 plainText = engine::RectTransform::Of(plain->rectTextCrystal.get())->sizeDelta();
    struct Case {
        const char* name;
        bool notch, tablet;
        float drop;
        engine::Vector2 crystalPanel, crystalText;
    };
    const Case cases[] = {
        {"notched phone", true, false, 60.0f, plainCrystal, plainText},
        {"tablet", false, true, 0.0f, {313.0f, 76.0f}, {220.0f, 76.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        ItemManager::isIphoneX = c.notch;
        ItemManager::isIpad = c.tablet;
        GoldInapp* bar = OpenHome();
        ASSERT_NE(bar, nullptr);
        const engine::Vector3 position = bar->transform()->localPosition();
        EXPECT_FLOAT_EQ(position.x, plainPosition.x);
        EXPECT_FLOAT_EQ(position.y, plainPosition.y - c.drop);
        const engine::Vector2 panel = engine::RectTransform::Of(bar->rectCrystal.get())->sizeDelta();
        const engine::Vector2 text = engine::RectTransform::Of(bar->rectTextCrystal.get())->sizeDelta();
        EXPECT_FLOAT_EQ(panel.x, c.crystalPanel.x);
        EXPECT_FLOAT_EQ(panel.y, c.crystalPanel.y);
        EXPECT_FLOAT_EQ(text.x, c.crystalText.x);
        EXPECT_FLOAT_EQ(text.y, c.crystalText.y);
    }
}

}  // namespace
