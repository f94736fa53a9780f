// The ship mission popup's item picker: the five consumables taken into a mission round, their
// bomb and shield kinds, single uses bought for gold, and what closing gives back, on the level
// select and in a round.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/UIDialogBuyItem.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarPopups.h"
#include "hangar/HangarUi.h"
#include "hangar/MissionList.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/RoundScreens.h"
#include "round/endscreens/EndScreensLayout.h"
#include "support/UiDriver.h"
#include "HangarTest.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

using Pick = hangar::ConsumablePicker;
using testsupport::Click;
using testsupport::FindButton;

// Fixture that opens the popup through the level select and works it by its button paths. The item
// counts and choices are statics of ItemManager, so the cases set and read them there directly.
class MissionPopupTest : public HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        GameContext::Instance()->isTutorial = false;
        // The game-wide manager loads the stored counts when it starts: let it start now, so the
        // counts the cases set are the ones the popup sees.
        ItemManager::Instance();
        StepFrames(1);
    }
    // Opens ship mission `n` from its item on the level select, as the player does.
    UILevelSpecial* OpenMission(int n) {
        // Level 100 is there to unlock the mission items the cases press.
        DecodeData::Set(GAMESTATE::LEVEL, 100);
        // EXPECT stands here because gtest's ASSERT macros cannot be used in a function that
        // returns a value. On failure the caller gets whatever popup is open, possibly null, and
        // so has to assert on it.
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(2);
        engine::GameObject* root = engine::GameObject::Find("ChooseLevel");
        if (!root) return nullptr;
        engine::Transform* item = root->transform()->Find("GroupCampaign/ShipMissions/Mission" + std::to_string(n));
        EXPECT_TRUE(item && Click(FindButton(item, "Btn")));
        StepSeconds(0.3f);
        return UILevelSpecial::Current();
    }
    // The path starts at the popup and may be nested: "BtnBomb" is the main button,
    // "PanelBomb/Kind1" a choice within the bomb panel.
    static bool Press(UILevelSpecial* p, const char* path) { return Click(FindButton(p->gameObject(), path)); }
    static std::string Count(UILevelSpecial* p, const char* button) {
        engine::Transform* t = p->gameObject()->transform()->Find(std::string(button) + "/Count");
        engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Reads the saved count without disturbing the live one: it sets the live value aside, lets
    // the loader overwrite the field, and puts the live value back. The -99 marks a loader that
    // wrote nothing, since no case expects it. The loader and the field must belong to the same
    // item.
    static int Stored(void (*load)(bool), int& field) {
        const int live = field;
        field = -99;
        load(true);
        const int stored = field;
        field = live;
        return stored;
    }
};

TEST_F(MissionPopupTest, ChosenItemsReachTheRoundAndClosingGivesBackOnlyWhatWasTaken) {
    ItemManager::vip = 9;  // the super booster is free from VIP 9
    ItemManager::numPower = 2;
    ItemManager::numSuper = 0;
    ItemManager::numLife = 1;
    auto* p = OpenMission(2);
    ASSERT_NE(p, nullptr);
    // An item not chosen shows its stock with a capital X, a chosen one shows what is left with a
    // small x: "X2" turns into "x1" below. The free booster shows the infinity sign although its
    // stock is 0.
    EXPECT_EQ(Count(p, "BtnBullet"), "X2");
    EXPECT_EQ(Count(p, "BtnSuper"), "\u221e");
    EXPECT_EQ(Count(p, "BtnHealth"), "X1");

    ASSERT_TRUE(Press(p, "BtnBullet"));
    ASSERT_TRUE(Press(p, "BtnHealth"));
    // Three presses choose, drop and choose again, so the booster ends up chosen after having been
    // given back once. Counting that return as stock would leave numSuper at 1.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Press(p, "BtnSuper"));
    EXPECT_TRUE(ItemManager::powerUp && ItemManager::life && ItemManager::superPower);
    EXPECT_EQ(Count(p, "BtnBullet"), "x1");
    EXPECT_EQ(Count(p, "BtnHealth"), "x0");
    EXPECT_EQ(ItemManager::numSuper, 0) << "toggling a free item mints nothing";
    // Choosing took the boosters from 2 to 1 in memory, and the saved count must already say 1
    // while the popup is still open.
    EXPECT_EQ(Stored(&ItemManager::UpdateNumPower, ItemManager::numPower), 1) << "every change is stored at once";
    EXPECT_EQ(Stored(&ItemManager::UpdateNumLife, ItemManager::numLife), 0);

    // Closing undoes the choices: the power booster goes from 1 back to 2 and the life from 0 to
    // 1, while the free super booster stays at 0 because nothing was taken for it.
    ASSERT_TRUE(Press(p, "BtnClose"));
    StepSeconds(0.5f);
    EXPECT_EQ(UILevelSpecial::Current(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ChoseLevel");
    EXPECT_FALSE(ItemManager::powerUp || ItemManager::life || ItemManager::superPower);
    EXPECT_EQ(ItemManager::numPower, 2);
    EXPECT_EQ(ItemManager::numLife, 1);
    EXPECT_EQ(ItemManager::numSuper, 0);
    // What is given back must be saved as well, or the next load would bring back the lower count.
    EXPECT_EQ(Stored(&ItemManager::UpdateNumPower, ItemManager::numPower), 2);

    // Chosen again and started: the items go with the mission round.
    p = OpenMission(2);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Press(p, "BtnBullet"));
    ASSERT_TRUE(Press(p, "BtnStart"));
    StepSeconds(1.5f);
    EXPECT_EQ(UILevelSpecial::Current(), nullptr);
    // These two values tell the round that it is a special mission and which one.
    EXPECT_TRUE(ItemManager::isSpecialMode);
    EXPECT_EQ(ItemManager::levelSpecial, 2);
    EXPECT_TRUE(ItemManager::powerUp) << "starting keeps the chosen items";
    // The stock fell from 2 to 1 when the booster was chosen. Starting neither takes a second one
    // nor gives the first back.
    EXPECT_EQ(ItemManager::numPower, 1);
    EXPECT_NE(engine::SceneManager::GetActiveScene().name, "ChoseLevel");
}

TEST_F(MissionPopupTest, BombAndShieldKindsTakeTheirCountsAndGiveThemBack) {
    DecodeData::Set(GAMESTATE::ITEM_BOMB_THUNDER, 1);
    DecodeData::Set(GAMESTATE::ITEM_SHIELD_ICE, 1);
    // Two bombs are exactly what one thunder bomb takes, so choosing it must end at 0. The three
    // shields leave 3 - 2 = 1 after an ice shield.
    ItemManager::numBoom = 2;
    ItemManager::numShield = 3;
    auto* p = OpenMission(1);
    ASSERT_NE(p, nullptr);
    // The markers count from 0 and the panel's kinds from 1: marker 0 belongs to Kind1, the ice
    // shield, and marker 1 to Kind2, the fire shield.
    EXPECT_FALSE(p->shieldItemNoti[0]->activeSelf()) << "the ice shield is owned";
    EXPECT_TRUE(p->shieldItemNoti[1]->activeSelf()) << "the fire shield is not";

    ASSERT_TRUE(Press(p, "BtnBomb"));
    EXPECT_TRUE(p->panelUniqueItem->activeSelf()) << "an owned thunder bomb opens the kind panel";
    ASSERT_TRUE(Press(p, "PanelBomb/Kind1"));
    EXPECT_TRUE(ItemManager::activeBoom);
    EXPECT_EQ(ItemManager::typeActiveBomb, 1);
    EXPECT_EQ(ItemManager::numBoom, 0) << "the thunder bomb takes two";
    EXPECT_FALSE(p->panelUniqueItem->activeSelf());
    // With a bomb chosen the same button takes it off instead of opening the panel, and returns
    // the two it took: 0 + 2 = 2.
    ASSERT_TRUE(Press(p, "BtnBomb"));
    EXPECT_FALSE(ItemManager::activeBoom);
    EXPECT_EQ(ItemManager::numBoom, 2) << "and the bomb button gives both back";

    // The shield's hint points at it until its first press.
    EXPECT_TRUE(drawn::Frame::Now().ShowsPicture("UI/Loadout/HintArrow", p->btnShield->gameObject()));
    // An owned ice shield makes the button open a panel of kinds, so no shield is chosen or taken
    // by this press.
    ASSERT_TRUE(Press(p, "BtnShield"));
    EXPECT_FALSE(drawn::Frame::Now().ShowsPicture("UI/Loadout/HintArrow", p->btnShield->gameObject()));
    EXPECT_TRUE(p->panelUniqueItemShield->activeSelf());
    EXPECT_FALSE(p->panelUniqueItem->activeSelf()) << "the shield button hides the bomb panel";
    ASSERT_TRUE(Press(p, "PanelShield/Kind2"));
    EXPECT_FALSE(ItemManager::activeInvi) << "the fire shield is not owned: nothing happens";
    ASSERT_TRUE(Press(p, "PanelShield/Kind1"));
    EXPECT_TRUE(ItemManager::activeInvi);
    EXPECT_EQ(ItemManager::typeActiveInvi, 1);
    EXPECT_EQ(ItemManager::numShield, 1) << "the ice shield takes two";
    // The label is back to a capital X with the remaining stock, unlike the small x of the
    // boosters after they are chosen.
    EXPECT_EQ(Count(p, "BtnShield"), "X1");
    // The use is kept in the preferences, so it outlasts the popup.
    EXPECT_EQ(engine::Prefs::GetInt("IsUsedItemShield", 0), 1);

    ASSERT_TRUE(Press(p, "BtnShield"));
    EXPECT_FALSE(ItemManager::activeInvi);
    EXPECT_EQ(ItemManager::numShield, 3) << "de-choosing the ice shield gives two back";
    // From the panel a press while a shield is chosen only takes it off.
    p->SelectUniqueShield(1);
    // Kind 1 has just taken the stock from 3 to 1. Pressing kind 0 must drop that shield and
    // return its two, not swap one kind for the other, so the stock is 3 again with nothing
    // chosen.
    p->SelectUniqueShield(0);
    EXPECT_FALSE(ItemManager::activeInvi);
    EXPECT_EQ(ItemManager::numShield, 3);

    // The thunder bomb with one bomb in stock is offered for twice the bomb's price.
    ItemManager::numBoom = 1;
    // One bomb is too few for the thunder bomb's two, so a purchase is offered. A plain bomb costs
    // 4000, which makes this 8,000, and 10000 covers it.
    GoldInapp::UpdateGold(10000, CollectGold::Chest);
    p->SelectUniqueBomb(1);
    auto* buy = UIDialogBuyItem::Current();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->txtGold->text(), "8,000");
    buy->OnClickYes();
    // Pressed again before a frame has passed, while the first purchase is still closing the
    // dialog. The gold must drop once, from 10000 to 2000.
    buy->OnClickYes();
    StepSeconds(0.5f);
    EXPECT_EQ(GoldInapp::gold, 2000) << "two presses of yes buy once";
    EXPECT_TRUE(ItemManager::activeBoom);
    EXPECT_EQ(ItemManager::typeActiveBomb, 1);
    EXPECT_EQ(ItemManager::numBoom, 1) << "a bought use leaves the stock as it was";
    // The use was bought and not taken from stock, so there is nothing to return: the count stays
    // 1, where returning a thunder bomb's two would make it 3.
    ASSERT_TRUE(Press(p, "BtnBomb"));
    EXPECT_EQ(ItemManager::numBoom, 1) << "and de-choosing it adds nothing to the stock";
}

TEST_F(MissionPopupTest, AnEmptyStockOffersAUseForGoldAndTooLittleGoldBuysNothing) {
    // The flag points at the ItemManager static that says the item is chosen, so one loop can
    // check five different items.
    struct Case { const char* name; const char* button; int price; bool* flag; };
    const Case cases[] = {
        {"power booster", "BtnBullet", 1000, &ItemManager::powerUp},
        {"super booster", "BtnSuper", 2000, &ItemManager::superPower},
        {"extra life", "BtnHealth", 5000, &ItemManager::life},
        {"bomb", "BtnBomb", 4000, &ItemManager::activeBoom},
        {"shield", "BtnShield", 3000, &ItemManager::activeInvi},
    };
    ItemManager::numPower = ItemManager::numSuper = ItemManager::numLife = ItemManager::numBoom = ItemManager::numShield = 0;
    // The order of the cases matters, since the gold is carried along: 4500 pays 1000 and then
    // 2000, and the 1500 left is too little for the life, the bomb and the shield.
    GoldInapp::UpdateGold(4500, CollectGold::Chest);
    auto* p = OpenMission(3);
    ASSERT_NE(p, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case because the earlier purchases have lowered it.
        const int before = GoldInapp::gold;
        ASSERT_TRUE(Press(p, c.button));
        auto* buy = UIDialogBuyItem::Current();
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->txtGold->text(), screenkit::Thousands(c.price));
        buy->OnClickYes();
        StepSeconds(0.5f);
        // A price equal to the gold in hand would still count as affordable.
        if (c.price <= before) {
            EXPECT_TRUE(*c.flag);
            EXPECT_EQ(GoldInapp::gold, before - c.price);
        } else {
            EXPECT_FALSE(*c.flag);
            EXPECT_EQ(GoldInapp::gold, before) << "too little gold spends nothing";
            EXPECT_NE(UIDialogBuyItem::Current(), nullptr) << "the shortfall offer shows instead";
            // Declining closes the offer, so the next case does not find this dialog still open.
            // The null check is needed because the EXPECT above does not stop the test.
            if (auto* shortfall = UIDialogBuyItem::Current()) shortfall->OnClickNo();
            StepSeconds(0.5f);
        }
    }
}

// In a round (the replay of a lost mission reopens the popup) closing goes home and leaves a shield
// of a special kind up.
TEST_F(MissionPopupTest, ClosingInARoundGoesHomeAndKeepsASpecialShieldUp) {
    DecodeData::Set(GAMESTATE::ITEM_SHIELD_ICE, 1);
    // Exactly the two that an ice shield takes. The stock therefore reads 0 at the end if the
    // shield stays up, and 2 if it was given back.
    ItemManager::numShield = 2;
    ItemManager::numPower = 1;
    auto* go = engine::GameObject::Create("Round");
    auto* gm = go->AddComponent<GameManager>();
    // The manager is needed as the round's instance, not to run a round, so it is disabled before
    // a frame is stepped.
    gm->SetEnabled(false);
    GameManager::Instance = gm;
    auto* uiGo = engine::GameObject::Create("UI");
    // The object stays inactive while the end screens are built onto it, and the UIGameplay
    // component is disabled before it is activated. The screens are thus complete when they come
    // alive, without the component's own updates.
    uiGo->SetActive(false);
    auto* ui = uiGo->AddComponent<UIGameplay>();
    game_round::BuildEndScreens(*ui, *gm);
    ui->SetEnabled(false);
    uiGo->SetActive(true);
    UIGameplay::instance = ui;
    ItemManager::isSpecialMode = true;
    ItemManager::isSpecialDrone = false;
    ItemManager::levelSpecial = 4;
    ui->dialogSpecialResult->SetActive(true);
    StepFrames(2);
    // The replay button is pressed in place of opening the popup directly, so the popup knows it
    // was opened from a round, which decides where closing leads.
    ASSERT_TRUE(Click(UIEndSpecialMode::instance->btnReplay.get()));
    StepFrames(2);
    auto* p = UILevelSpecial::Current();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Press(p, "BtnBullet"));
    ASSERT_TRUE(Press(p, "BtnShield"));
    ASSERT_TRUE(Press(p, "PanelShield/Kind1"));
    ASSERT_TRUE(ItemManager::activeInvi);
    ASSERT_TRUE(Press(p, "BtnClose"));
    StepSeconds(1.5f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
    EXPECT_FALSE(ItemManager::powerUp);
    // The booster was taken, 1 to 0, and is given back on closing, while the ice shield chosen
    // alongside it is not.
    EXPECT_EQ(ItemManager::numPower, 1);
    EXPECT_TRUE(ItemManager::activeInvi) << "the ice shield stays chosen";
    EXPECT_EQ(ItemManager::numShield, 0);
}

// The reward a mission pays shows its own picture beside its amount: gold, crystals or a chest,
// and gold once the mission is won.
TEST_F(MissionPopupTest, TheRewardShowsThePictureOfWhatItPays) {
    struct Case {
        const char* what;
        int mission;
        // A ship mission has a ship page and a skin page, won separately; the pair decides which
        // page opens and what it pays.
        bool shipWon, skinWon;
        const char* picture;
    };
    // The order matters, since the loop adds wins and does not clear them. Mission 8 comes first
    // with none, then with its ship page won, then with both, and its picture goes from epic chest
    // to crystals to gold.
    const Case ships[] = {
        {"ship mission 1 pays gold", 1, false, false, "IconGold"},
        {"ship mission 4 pays a normal chest", 4, false, false, "IconLucky1"},
        {"ship mission 5 pays crystals", 5, false, false, "IconCrystal"},
        {"ship mission 8 pays an epic chest", 8, false, false, "IconLucky3"},
        {"its won ship page opens the skin page, which pays crystals", 8, true, false, "IconCrystal"},
        {"with both won the replay pays gold", 8, true, true, "IconGold"},
    };
    for (const Case& c : ships) {
        SCOPED_TRACE(c.what);
        if (c.shipWon) ItemManager::SetPassLevelSpecial(c.mission);
        if (c.skinWon) ItemManager::SetPassSkinSpecial(c.mission);
        UILevelSpecial* p = OpenMission(c.mission);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->iconItem.get(), nullptr);
        // The sprite's name is compared because it tells the kind of reward; the next check makes
        // sure the picture is visible too.
        EXPECT_EQ(p->iconItem->spriteName(), c.picture);
        EXPECT_TRUE(p->iconItem->gameObject()->activeInHierarchy());
    }
    // A drone mission's crazy mode pays its own kind; its two first modes and every replay, gold.
    struct Drone {
        const char* what;
        int won;  // modes won so far
        const char* picture;
    };
    // The number of modes won picks the mode offered next: 0 offers the first, 2 offers crazy mode
    // with its crystals, and 3 leaves a replay for gold.
    const Drone drones[] = {{"the first mode", 0, "IconGold"}, {"crazy mode", 2, "IconCrystal"}, {"all won", 3, "IconGold"}};
    for (const Drone& d : drones) {
        SCOPED_TRACE(d.what);
        ItemManager::SetPassDroneSpecial(1, d.won);
        UIPopupSpecialDrone::Instance()->Show(0);
        StepFrames(2);
        UIPopupSpecialDrone* p = UIPopupSpecialDrone::Current();
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->imgCoin.get(), nullptr);
        EXPECT_EQ(p->imgCoin->spriteName(), d.picture);
    }
}

TEST_F(MissionPopupTest, TheDronePopupDrawsTheDroneItsNameTheModesShipsAndTheModesWon) {
    // The language is fixed and the manager started before a popup opens, so the drone names do
    // not depend on the machine's language.
    Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
    Localization::LocalizationManager::Instance();
    StepFrames(1);
    // Mission 3 flies drone 3 with ship 5 and its skins 1 and 2; mission 8's crazy mode is not
    // playable and its ship is drawn black.
    struct Case { int mission, won; float filled; };
    // The bar shows the won modes out of three: 1 of 3 is about 0.33, 2 of 3 about 0.67, and 3 of
    // 3 fills it.
    const Case cases[] = {{3, 0, 0.0f}, {3, 1, 0.33f}, {3, 2, 0.67f}, {8, 3, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mission) + " won " + std::to_string(c.won));
        ItemManager::SetPassDroneSpecial(c.mission, c.won);
        DecodeData::Set(GAMESTATE::LEVEL, 100);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(2);
        engine::Transform* item = engine::GameObject::Find("ChooseLevel")->transform()->Find(
            "GroupCampaign/DroneMissions/Mission" + std::to_string(c.mission));
        ASSERT_TRUE(item && Click(FindButton(item, "Btn")));
        StepSeconds(0.3f);
        UIPopupSpecialDrone* p = UIPopupSpecialDrone::Current();
        ASSERT_NE(p, nullptr);
        // One captured frame serves the checks below, so they judge what is really drawn at a
        // single moment rather than fields of the popup.
        const auto frame = drawn::Frame::Now();
        engine::GameObject* root = p->gameObject();
        EXPECT_TRUE(frame.ShowsPicture(UIPopupSpecialDrone::DronePicture(c.mission), root));
        EXPECT_TRUE(frame.ShowsText(screenkit::Localize("txt_drone" + std::to_string(c.mission)), root));
        // The expected name above goes through the same lookup as the drawn one, so a missing text
        // could match itself. This check catches that.
        EXPECT_EQ(frame.ShowsText("not found", root), false);
        const int ship = UIPopupSpecialDrone::MissionShip(c.mission);
        // The ship and its two skins stand for the three modes. Mission 3 flies ship 5, so the
        // pictures are UI/Ships/Ship5, Ship5_1 and Ship5_2.
        const std::string pictures[3] = {"UI/Ships/Ship" + std::to_string(ship), "UI/Ships/Ship" + std::to_string(ship) + "_1",
                                         "UI/Ships/Ship" + std::to_string(ship) + "_2"};
        for (const std::string& picture : pictures) EXPECT_TRUE(frame.ShowsPicture(picture, root)) << picture;
        // Index 2 is the third mode, crazy. Index 1 is checked next, so that blackening the whole
        // row for mission 8 would fail.
        EXPECT_EQ(frame.DrawnBlack(p->imgShip[2]->gameObject()), c.mission == 8) << "only mission 8's crazy ship is black";
        EXPECT_FALSE(frame.DrawnBlack(p->imgShip[1]->gameObject()));
        // The bar of modes won is drawn across that share of its track.
        const float track = frame.WidthDrawn(root->transform()->Find("ProgressBack")->gameObject());
        const float bar = frame.WidthDrawn(p->imgProgress->gameObject());
        // The track's width is the divisor below, so a track that is not drawn must stop the test
        // here.
        ASSERT_GT(track, 0.0f);
        EXPECT_NEAR(bar / track, c.filled, 0.03f);
        // The popup is closed and given time to go before the next case loads the scene again.
        p->HidePopup();
        StepSeconds(0.5f);
    }
}

}  // namespace
