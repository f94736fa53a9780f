// The cards screen: every buy button's price and currency, a purchase charging once and setting
// the level, the star and currency refusals, the store-only levels, the preselection from the
// home screen and the card entry that shows past level 11.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/WaitScene.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/time/NetworkReachability.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/Cards.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/HomeController.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using testsupport::Click;
using testsupport::FindButton;

// The helpers look widgets up by path under the root of the loaded scene on every call and keep no
// pointers, so they still work after a test tears the engine down and opens the screen again.
class CardsTest : public HangarTest {
protected:
    // The preselection is a static that has to be written before the load, because the screen
    // takes it up while opening. The two frames let the new scene start before a test reads it.
    // The returned pointer belongs to this load; a test that opens the screen again must take the
    // new one.
    CardManager* Open(int preselect = 0) {
        // The language table is up, as it is from the start-up scene on.
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        ItemManager::cardRecommend = preselect;
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("Card"));
        StepFrames(2);
        return CardManager::instance.get();
    }
    static engine::GameObject* Root() { return engine::GameObject::Find("Card"); }
    // Path(5, 3) gives "Panel5/Level3"; the buy button, its label, the owned mark and the star
    // requirement are children of that node.
    static std::string Path(int card, int level) {
        return "Panel" + std::to_string(card) + "/Level" + std::to_string(level);
    }
    static engine::Button* Buy(int card, int level) { return FindButton(Root(), Path(card, level) + "/BtnBuy"); }
    static std::string Label(int card, int level) {
        auto* t = testsupport::FindUi<engine::Text>(Root(), Path(card, level) + "/BtnBuy/TxtLabel");
        // A missing label yields a visible marker instead of a null dereference, so a comparison
        // with a price fails with a readable message.
        return t ? t->text() : "<missing>";
    }
    static bool Owned(int card, int level) {
        engine::Transform* t = Root()->transform()->Find(Path(card, level) + "/HaveThis");
        // A missing mark counts as not owned, the same as a hidden one.
        return t && t->gameObject()->activeSelf();
    }
    // Stars as the campaign counts them: one per level up to the player's own when none are stored.
    static void Stars(int stars) { DecodeData::Set(GAMESTATE::LEVEL, stars); }
    // ASSERT_TRUE needs a void function and leaves just this helper, not the calling test. The
    // frame after the click lets the menu's choice take effect before the panel is read.
    void Select(int card) {
        ASSERT_TRUE(Click(FindButton(Root(), "Menu/Card" + std::to_string(card))));
        StepFrames(1);
    }
};

TEST_F(CardsTest, EveryButtonShowsItsPrice) {
    struct Case { int card, level; const char* label; int typeBuy; int stars; };
    // The crystal levels ask for 30, 90 and 180 stars, while the gold level and the store levels
    // ask for none. Card 9 repeats card 0's level 3 row to show that the price goes with the level
    // there, not with the card.
    const Case cases[] = {
        {0, 1, "20,000", BuyCardManager::Gold, 0},     {0, 2, "50", BuyCardManager::Crystal, 30},
        {0, 3, "150", BuyCardManager::Crystal, 90},    {0, 4, "300", BuyCardManager::Crystal, 180},
        {2, 4, "$9.99", BuyCardManager::Store, 0},     {3, 4, "$9.99", BuyCardManager::Store, 0},
        {1, 4, "$9.99", BuyCardManager::Store, 0},     {9, 3, "150", BuyCardManager::Crystal, 90},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("card " + std::to_string(c.card) + " level " + std::to_string(c.level));
        Select(c.card);
        auto* b = Buy(c.card, c.level)->gameObject()->GetComponent<BuyCardManager>();
        EXPECT_EQ(b->typeBuy, c.typeBuy);
        EXPECT_EQ(b->requireStar, c.stars);
        // The store's own price when it has one, else the fallback text.
        const std::string label = Label(c.card, c.level);
        // The label column of the store rows is not compared, since the store may supply a price
        // text of its own.
        if (c.typeBuy == BuyCardManager::Store) EXPECT_FALSE(label.empty());
        else EXPECT_EQ(label, c.label);
    }
}

TEST_F(CardsTest, AGoldBuySetsTheLevelOnceAndMarksLowerLevelsOwned) {
    // 100 stars clear the 30 and 90 that the price table lists for levels 2 and 3 of card 0, but
    // not the 180 of level 4.
    Stars(100);
    // Both balances equal one price exactly, 20,000 gold for level 1 and 150 crystals for level 3,
    // so a balance of 0 afterwards proves that the full price was taken and that an exact amount
    // is enough.
    GoldInapp::UpdateGold(20000, CollectGold::Chest);
    GoldInapp::UpdateCrystal(150, CollectCrystal::Chest);
    Open();
    Select(5);
    EXPECT_TRUE(Click(Buy(5, 1)));
    EXPECT_FALSE(Click(Buy(5, 1))) << "the bought level's button is gone";
    EXPECT_EQ(GoldInapp::gold, 0);
    EXPECT_EQ(DecodeData::Get(stored_keys::CARD_SLOW_ENEMY, 0), 1);
    // The level must also be readable as a plain preference under this literal name, so renaming
    // the key constant or changing how the value is stored shows up here.
    EXPECT_EQ(engine::Prefs::GetInt("CardSlowEnemy", 0), 1);
    EXPECT_TRUE(Owned(5, 1));
    // A crystal buy of exactly its price, straight to level 3.
    EXPECT_TRUE(Click(Buy(5, 3)));
    EXPECT_EQ(GoldInapp::crystal, 0);
    EXPECT_EQ(DecodeData::Get(stored_keys::CARD_SLOW_ENEMY, 0), 3);
    EXPECT_TRUE(Owned(5, 2)) << "a higher level owns the lower ones";
    // Ownership reaches down from the bought level, never up: level 3 marks level 2 but leaves
    // level 4 for sale.
    EXPECT_FALSE(Owned(5, 4));
    EXPECT_EQ(CardManager::Level(5), 3);
}

TEST_F(CardsTest, TooFewStarsOrTooLittleCurrencyChangeNothing) {
    // Both currencies far exceed the prices, so the 29 stars, one short of level 2's 30, are the
    // one thing that can refuse the purchase.
    GoldInapp::UpdateGold(100000, CollectGold::Chest);
    GoldInapp::UpdateCrystal(1000, CollectCrystal::Chest);
    Stars(29);
    Open();
    Select(0);
    auto* require = testsupport::FindUi<engine::Text>(Root(), Path(0, 2) + "/TxtRequire");
    ASSERT_NE(require, nullptr);
    EXPECT_TRUE(require->gameObject()->activeSelf());
    // The click is accepted even without the stars: the button stays pressable and the refusal
    // comes as a message.
    EXPECT_TRUE(Click(Buy(0, 2)));
    auto* msg = DialogConfirm::Current();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->textContent->text(), "Require 30 stars");
    EXPECT_EQ(GoldInapp::crystal, 1000);
    EXPECT_EQ(DecodeData::Get(stored_keys::CARD_SHEILD_TIME, 0), 0);

    // A second round on a fresh profile inside one test. Without it the 100,000 gold from above
    // would still be there and the shortfall below could not occur. The framework's own TearDown
    // later closes this second SetUp.
    EngineTest::TearDown();
    SetUp();
    // One gold short of the 20,000 for level 1, which needs no stars, so the gold alone decides.
    GoldInapp::UpdateGold(19999, CollectGold::Chest);
    Open();
    Select(0);
    EXPECT_TRUE(Click(Buy(0, 1)));
    EXPECT_NE(UIDialogBuyItem::Current(), nullptr) << "the gold shortfall offer";
    EXPECT_EQ(GoldInapp::gold, 19999);
    EXPECT_EQ(DecodeData::Get(stored_keys::CARD_SHEILD_TIME, 0), 0);
}

TEST_F(CardsTest, StoreLevelsIgnoreStarsAndARefusedPurchaseChangesNothing) {
    Open();
    Select(2);
    // The network goes away after the screen has opened, so the purchase is what meets the missing
    // connection. The setting is static and has to be switched back for the second attempt.
    NetworkReachability::SetReachable(false);
    EXPECT_TRUE(Click(Buy(2, 4)));
    auto* msg = DialogConfirm::Current();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->textContent->text(), screenkit::Localize("msg_check_internet"));
    msg->OnClickOk();
    StepSeconds(0.5f);
    NetworkReachability::SetReachable(true);
    // The default store refuses every purchase: nothing is granted.
    Click(Buy(2, 4));
    // Leaves the store time to answer before the level is read; the check then covers the offline
    // attempt as well as the refused one.
    StepSeconds(1.0f);
    EXPECT_EQ(DecodeData::Get(stored_keys::CARD_DAMAGE, 0), 0);
}

TEST_F(CardsTest, PreselectionAndComingSoon) {
    auto* m = Open(4);
    EXPECT_EQ(m->selected, 4);
    EXPECT_TRUE(m->listCard[4]->activeSelf());
    // Opening the screen uses the recommendation up, so a later visit does not jump to card 4
    // again.
    EXPECT_EQ(ItemManager::cardRecommend, 0);
    Select(10);
    auto* msg = DialogConfirm::Current();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(m->selected, 4) << "coming soon changes no selection";

    // The reload replaces the screen, so the pointer is taken anew. 0 doubles as "nothing
    // recommended", which is why the selection stays at -1.
    m = Open(0);
    EXPECT_EQ(m->selected, -1) << "card 0 is no preselection";
    ASSERT_TRUE(Click(FindButton(Root(), "BtnClose")));
    // Checks the scene that was asked for, without waiting for the change itself.
    EXPECT_EQ(WaitScene::Instance()->nameSceneNext, "Home");
}

TEST_F(CardsTest, TheHomeCardEntryShowsPastLevelEleven) {
    // The two levels on either side of the limit. Each runs on a fresh profile, so the stored flag
    // read below comes from this opening of the home screen.
    for (int level : {11, 12}) {
        SCOPED_TRACE(level);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, level);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
        StepFrames(2);
        auto* home = HomeController::Existing();
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->btnCard->gameObject()->activeSelf(), level > 11);
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::ACTIVE_CARD, 0), level > 11 ? 1 : 0);
    }
}

}  // namespace

namespace {

// The clan entries of the cards screen and the upgrade screen: switched off, before level 20 (a
// message, titled "Clan" on the cards screen), and without a server id the name entry first.
TEST_F(CardsTest, TheClanEntriesOfTheCardsAndUpgradeScreens) {
    // An empty text stands for the localized level message with 20 filled in; nameEntry marks the
    // row where no message is expected.
    struct Case { const char* name; const char* scene; const char* button; bool clanOn; int level; std::string text, title; bool nameEntry; };
    // Level 30 in the first row shows that the switch refuses even a player of sufficient level.
    // Levels 19 and 20 are the two sides of the limit, and at 20 the missing server id is what
    // brings up the name entry.
    const Case cases[] = {
        {"cards, clans off", "Card", "BtnClan", false, 30, "Coming soon!", "", false},
        {"cards, level 19", "Card", "BtnClan", true, 19, "", "Clan", false},
        {"upgrade, level 19", "Upgrade", "Screen/BtnClan", true, 19, "", "Clan", false},
        {"upgrade, no server id", "Upgrade", "Screen/BtnClan", true, 20, "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        Localization::LocalizationManager::Instance();
        StepFrames(1);
        GAMESTATE::isClan = c.clanOn;
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.scene));
        StepFrames(2);
        // The scene's name is also the name of its root object, so one field serves both the load
        // and the lookup.
        ASSERT_TRUE(Click(FindButton(engine::GameObject::Find(c.scene), c.button)));
        StepSeconds(0.3f);
        if (c.nameEntry) {
            EXPECT_NE(UIInputName::Current(), nullptr);
            EXPECT_EQ(DialogConfirm::Current(), nullptr);
            continue;
        }
        auto* d = DialogConfirm::Current();
        ASSERT_NE(d, nullptr);
        const std::string text = c.text.empty() ? screenkit::Localize("msg_pass_x_lv_campaign_first", "20") : c.text;
        EXPECT_EQ(d->textContent->text(), text);
        EXPECT_EQ(d->txtTit->text(), c.title);
        EXPECT_EQ(UIInputName::Current(), nullptr);
    }
}

}  // namespace
