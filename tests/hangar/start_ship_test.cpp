// The loadout's gold award and start ship: what the award line promises and what a start-ship
// pick costs.
#include <gtest/gtest.h>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/UIDialogBuyItem.h"
#include "hangar/HangarTest.h"
#include "hangar/HangarUi.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UIChooseSpaceship.h"
#include "hangar/UICustomItem.h"
#include "hangar/UpgradeWP.h"
#include "profile/DecodeData.h"
#include "round/results/EndGameGoldManager.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"
#include "hangar/DrawnFrame.h"

namespace {

using engine::Prefs;
using testsupport::Click;
using testsupport::FindButton;

// Two numberings meet in these tests. startShip is the ship number less one, with 0 for none, so
// ship 5 is stored as 4. The chooser's buttons begin at ship 2, so ship 5 is button 3.
class LoadoutShipTest : public HangarTest {
protected:
    // The ship picture the start-ship button draws, and whether it draws its chosen frame.
    static void ExpectShipShown(UICustomItem* p, int startShip) {
        // The frame is a picture of this moment, so callers let the screen settle before they
        // call.
        const auto frame = drawn::Frame::Now();
        engine::GameObject* button = p->btnSpaceship->gameObject();
        EXPECT_TRUE(frame.ShowsPicture(UICustomItem::ShipPicture(startShip), button)) << "start ship " << startShip;
        EXPECT_TRUE(frame.ShowsPicture(startShip ? UICustomItem::kSprSelect : UICustomItem::kSprUnSelect, button));
    }
    // Takes the level as the player counts it, from 1. The checks are EXPECT because gtest's fatal
    // ones cannot be used in a function that returns a value, so the result may be null and
    // callers assert on it.
    UICustomItem* OpenLoadout(int level) {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        EXPECT_TRUE(Click(UIChooseLevel::instance->listLevel[static_cast<size_t>(level - 1)]->button.get()));
        StepFrames(2);
        return UICustomItem::Current();
    }
    // Opening the chooser is not a neutral step: it hands back a start ship already picked,
    // raising its count and clearing startShip.
    UIChooseSpaceship* OpenChooser(UICustomItem* p) {
        EXPECT_TRUE(Click(p->btnSpaceship.get()));
        StepFrames(2);
        return UIChooseSpaceship::Current();
    }
};

TEST_F(LoadoutShipTest, GoldAwardIsWhatTheRoundPays) {
    struct Case { int level, stars, vip; };
    // Stars 0: a first win at every difficulty; 3: every difficulty replayed. Level 8 is a boss
    // level, doubled from VIP 4.
    const Case cases[] = {{3, 0, 0}, {8, 0, 0}, {8, 3, 4}, {25, 1, 0}, {120, 3, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EngineTest::TearDown();
        SetUp();
        // A campaign level of 160 leaves every level in the table open, up to 120.
        DecodeData::Set(GAMESTATE::LEVEL, 160);
        DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + std::to_string(c.level), c.stars);
        Prefs::SetInt("vipUpdate1", 1);  // the VIP level stands as stored
        DecodeData::Set(GAMESTATE::VIP, c.vip);
        ItemManager::vip = c.vip;
        auto* p = OpenLoadout(c.level);
        ASSERT_NE(p, nullptr);
        while (p->index > 0) p->ClickBackMode();
        // The loadout may open on a later difficulty, depending on the stars, so it is first wound
        // back to index 0. Each pass then moves one difficulty on, keeping d in step with the
        // screen.
        for (int d = 0; d <= 2; ++d) {
            // With 1 star, difficulty 0 has been won and takes the replay ratio 10, while
            // difficulties 1 and 2 are still first wins and take 1.
            const int ratio = c.stars < d + 1 ? 1 : 10;
            const int paid = EndGameGoldManager{}.TotalCampainGoldReward(c.level, d, ratio, c.vip);
            // The sum must be above zero, or an award line of 0 could match a reward that was
            // never worked out.
            EXPECT_GT(paid, 0);
            EXPECT_EQ(p->txtGoldAward->text(), screenkit::Thousands(paid)) << "difficulty " << d;
            p->ClickNextMode();
        }
    }
}

TEST_F(LoadoutShipTest, ChooserHandsBackTheCurrentShipWhenItOpens) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    Prefs::SetInt("NumSpaceship5", 2);
    auto* p = OpenLoadout(3);
    ASSERT_NE(p, nullptr);
    auto* chooser = OpenChooser(p);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(Click(chooser->btnSpaceship[3].get()));  // ship 5
    StepSeconds(0.5f);
    // Picking ship 5 spends one of its two uses at once, so the count reads 1 while the ship is
    // chosen.
    EXPECT_EQ(ItemManager::startShip, 4);
    // The default of -9 is a count no test expects, so a missing key fails instead of passing for
    // a real value.
    EXPECT_EQ(Prefs::GetInt("NumSpaceship5", -9), 1);
    ExpectShipShown(p, 4);
    chooser = OpenChooser(p);
    ASSERT_NE(chooser, nullptr);
    // The use is back as soon as the chooser opens, before anything is tapped: the count goes from
    // 1 to 2 and startShip to 0.
    EXPECT_EQ(Prefs::GetInt("NumSpaceship5", -9), 2);
    EXPECT_EQ(ItemManager::startShip, 0);
    StepSeconds(0.5f);
    ExpectShipShown(p, 0);
    EXPECT_EQ(chooser->txtCountSpaceship[3]->text(), "x2");
}

// Each ship's count stands under the word that says what it counts; a ship with no use left,
// tapped, opens the buy dialog with that ship's picture and its price beside the gold coin.
TEST_F(LoadoutShipTest, EachCountSaysWhatItCountsAndTheBuyDialogShowsWhatItSells) {
    const drawn::GameLooks looks;
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    Prefs::SetInt("NumSpaceship5", 2);
    GoldInapp::UpdateGold(5000, CollectGold::Chest);
    auto* p = OpenLoadout(3);
    ASSERT_NE(p, nullptr);
    auto* chooser = OpenChooser(p);
    ASSERT_NE(chooser, nullptr);
    StepSeconds(0.5f);
    auto frame = drawn::Frame::Now();
    const std::string quantity = screenkit::Localize("txt_quantity");
    for (int ship = 2; ship <= 10; ++ship) {
        SCOPED_TRACE("ship " + std::to_string(ship));
        // There is no button for ship 1, hence the shift by two: ship 2 is button 0 and ship 10 is
        // button 8.
        engine::GameObject* tile = chooser->btnSpaceship[static_cast<size_t>(ship - 2)]->gameObject();
        // Only ship 5 was given uses above, so every other tile has to read x0 rather than stay
        // blank.
        EXPECT_TRUE(frame.ShowsText(ship == 5 ? "x2" : "x0", tile));
        EXPECT_TRUE(frame.ShowsText(quantity, tile)) << "the count's word";
    }
    ASSERT_TRUE(Click(chooser->btnSpaceship[2].get()));  // ship 4: no use left
    StepSeconds(0.5f);
    auto* buy = UIDialogBuyItem::Current();
    ASSERT_NE(buy, nullptr);
    // The earlier frame was taken before the dialog opened, so a new one is needed to see it.
    frame = drawn::Frame::Now();
    EXPECT_TRUE(frame.DrawsItsPicture(buy->imgItem->gameObject())) << "the ship on offer";
    EXPECT_TRUE(frame.ShowsPicture("item_7", buy->gameObject()));
    EXPECT_TRUE(frame.DrawsItsPicture(buy->iconBuy->gameObject())) << "the price's coin";
    EXPECT_TRUE(frame.ShowsPicture("IconGold", buy->btnBuy->gameObject()));
    // The expected price comes from the chooser itself, so the dialog has to show the very amount
    // the chooser works out for ship 4.
    EXPECT_TRUE(frame.ShowsText(screenkit::Thousands(chooser->Price(4)), buy->btnBuy->gameObject()));
    EXPECT_TRUE(frame.BlankPictures(buy->gameObject()).empty());
}

TEST_F(LoadoutShipTest, FreeAndBoughtPicks) {
    struct Case {
        const char* name;
        int ship, vip, uses, stars;
        bool owned;
        int expectedStart;  // startShip after the tap (and a yes to any offer)
        int expectedUses;
        int expectedPrice;  // 0: no offer
    };
    // Opened on Medium (stars 0), Hard (1) or Crazy (3): the pick prices scale like the items'.
    const Case cases[] = {
        {"free from VIP, count goes negative", 4, 6, 0, 0, false, 3, -1, 0},
        {"owned ship, Medium", 4, 5, 0, 0, true, 3, 0, 1500},
        {"owned ship, Hard", 4, 5, 0, 1, true, 3, 0, 1500},
        {"owned ship, Crazy", 4, 5, 0, 3, true, 3, 0, 2000},
        {"not owned, Medium", 4, 5, 0, 0, false, 3, 0, 2000},
        {"not owned, Hard", 4, 5, 0, 1, false, 3, 0, 2500},
        {"not owned, Crazy", 4, 5, 0, 3, false, 3, 0, 3000},
        {"ship 3 on Crazy", 3, 0, 0, 3, true, 2, 0, 500},
        {"a use is spent", 10, 0, 1, 0, false, 9, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        // The stars are stored for level 4, the level opened below, because they decide the
        // difficulty the loadout opens on and with it the price.
        DecodeData::Set(GAMESTATE::PASS_CAMPAIGN + "4", c.stars);
        if (c.owned) DecodeData::Set(UpgradeWP::GetSpaceShipPrefsNew(c.ship), 1);
        Prefs::SetInt("NumSpaceship" + std::to_string(c.ship), c.uses);
        ItemManager::vip = c.vip;
        GoldInapp::UpdateGold(5000, CollectGold::Chest);
        auto* p = OpenLoadout(4);
        ASSERT_NE(p, nullptr);
        auto* chooser = OpenChooser(p);
        ASSERT_NE(chooser, nullptr);
        ASSERT_TRUE(Click(chooser->btnSpaceship[static_cast<size_t>(c.ship - 2)].get()));
        StepFrames(2);
        // With a price the tap alone does not choose the ship: the offer must be accepted first.
        // Without one the gold has to stay at 5000.
        if (c.expectedPrice) {
            auto* buy = UIDialogBuyItem::Current();
            ASSERT_NE(buy, nullptr);
            EXPECT_EQ(chooser->Price(c.ship), c.expectedPrice);
            buy->OnClickYes();
            StepSeconds(0.5f);
            EXPECT_EQ(GoldInapp::gold, 5000 - c.expectedPrice);
        } else {
            EXPECT_EQ(GoldInapp::gold, 5000);
        }
        StepSeconds(0.5f);
        EXPECT_EQ(ItemManager::startShip, c.expectedStart);
        EXPECT_EQ(Prefs::GetInt("NumSpaceship" + std::to_string(c.ship), -9), c.expectedUses);
        EXPECT_EQ(UIChooseSpaceship::Current(), nullptr) << "a pick closes the chooser";
    }
}

TEST_F(LoadoutShipTest, LastRoundsStartShipIsChosenAgainWhenItCanBe) {
    struct Case { int uses, vip; bool chosen; int usesAfter; };
    // Ship 4 is free from VIP 6.
    const Case cases[] = {{1, 0, true, 0}, {0, 5, false, 0}, {0, 6, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vip);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        // The record uses the same numbering as startShip, so 3 means ship 4.
        Prefs::SetInt("RecordItemStartShip", 3);
        Prefs::SetInt("NumSpaceship4", c.uses);
        ItemManager::vip = c.vip;
        auto* p = OpenLoadout(2);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(ItemManager::startShip, c.chosen ? 3 : 0);
        ExpectShipShown(p, c.chosen ? 3 : 0);
        EXPECT_EQ(Prefs::GetInt("NumSpaceship4", -9), c.usesAfter);
        // Closing hands the use back.
        p->ClickClose();
        StepSeconds(0.5f);
        // The count returns to where it began in each case: 0 back to 1, -1 back to 0, and an
        // unchosen ship's 0 untouched.
        EXPECT_EQ(Prefs::GetInt("NumSpaceship4", -9), c.uses);
        EXPECT_EQ(ItemManager::startShip, 0);
    }
}

TEST_F(LoadoutShipTest, ShortOfGoldLeavesNoStartShip) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    auto* p = OpenLoadout(2);
    ASSERT_NE(p, nullptr);
    auto* chooser = OpenChooser(p);
    // The wallet was never filled, so the tap can only lead to the offer.
    ASSERT_TRUE(Click(chooser->btnSpaceship[5].get()));  // ship 7, 5000 gold
    StepFrames(2);
    auto* buy = UIDialogBuyItem::Current();
    ASSERT_NE(buy, nullptr);
    buy->OnClickYes();
    StepSeconds(0.5f);
    // Saying yes without the gold must choose nothing and leave no use behind. The default of 0
    // also covers a count that was never written.
    EXPECT_EQ(ItemManager::startShip, 0);
    EXPECT_EQ(Prefs::GetInt("NumSpaceship7", 0), 0);
}

}  // namespace
