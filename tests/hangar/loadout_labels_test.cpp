/*
 * Checks the letter and the number on the loadout popup's count labels for plain, special and
 * re-chosen items. Each row supplies a function that writes the profile, one that taps and one
 * that picks the label to read. They run in that order, with the popup opened after the profile is
 * written, since the labels and the items chosen again come from what is stored by then.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "hangar/HangarTest.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "profile/DecodeData.h"
#include "framework/StoredKeys.h"
#include "support/UiDriver.h"

namespace {

class LoadoutLabelTest : public HangarTest {
protected:
    // The level must be open in the profile, or the tap brings up no popup and the result is null.
    UICustomItem* OpenLoadout(int level) {
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
        StepFrames(1);
        auto* screen = UIChooseLevel::instance.get();
        EXPECT_TRUE(testsupport::Click(screen->listLevel[static_cast<size_t>(level - 1)]->button.get()));
        StepFrames(2);
        return UICustomItem::Current();
    }
};

// The count labels after the player's taps: "X" and the count, a lower-case "x" only after a
// tap on the bullet, super or health button or for an item chosen again from the last round,
// and a bomb or shield of a special kind always "X", also at the VIP levels that make the plain
// kind unlimited.
TEST_F(LoadoutLabelTest, CountLabelsFollowTheItemAndHowItWasChosen) {
    struct Case {
        const char* name;
        std::function<void()> profile;
        std::function<void(UICustomItem&)> taps;
        std::function<engine::Text*(UICustomItem&)> label;
        const char* expected;
    };
    // These pick a label from the popup at hand, because each row opens a new one and a stored
    // pointer would belong to an earlier popup.
    auto bomb = [](UICustomItem& p) { return p.txtBomb.get(); };
    auto shield = [](UICustomItem& p) { return p.txtShield.get(); };
    auto bullet = [](UICustomItem& p) { return p.txtBullet.get(); };
    // The expected number is the stock less what the choice takes: a plain item takes 1, the
    // thunder bomb 2 (5 - 2 = 3), the ice shield 2 (4 - 2 = 2) and the fire shield 3 (4 - 3 = 1).
    const Case cases[] = {
        {"untouched bomb", [] { ItemManager::numBoom = 3; }, [](UICustomItem&) {}, bomb, "X3"},
        {"tapped plain bomb", [] { ItemManager::numBoom = 3; }, [](UICustomItem& p) { p.ClickBomb(); }, bomb, "X2"},
        {"tapped plain shield", [] { ItemManager::numShield = 2; }, [](UICustomItem& p) { p.ClickShield(); }, shield,
         "X1"},
        {"thunder bomb",
         [] {
             DecodeData::Set(GAMESTATE::ITEM_BOMB_THUNDER, 1);
             ItemManager::numBoom = 5;
         },
         [](UICustomItem& p) { p.SelectUniqueBomb(1); }, bomb, "X3"},
        {"thunder bomb at VIP 7",
         [] {
             DecodeData::Set(GAMESTATE::ITEM_BOMB_THUNDER, 1);
             ItemManager::numBoom = 5;
             ItemManager::vip = 7;
         },
         [](UICustomItem& p) { p.SelectUniqueBomb(1); }, bomb, "X3"},
        {"ice shield",
         [] {
             DecodeData::Set(GAMESTATE::ITEM_SHIELD_ICE, 1);
             ItemManager::numShield = 4;
         },
         [](UICustomItem& p) { p.SelectUniqueShield(1); }, shield, "X2"},
        {"fire shield at VIP 8",
         [] {
             DecodeData::Set(GAMESTATE::ITEM_SHIELD_FIRE, 1);
             ItemManager::numShield = 4;
             ItemManager::vip = 8;
         },
         [](UICustomItem& p) { p.SelectUniqueShield(2); }, shield, "X1"},
        {"tapped bullet", [] { ItemManager::numPower = 3; }, [](UICustomItem& p) { p.ClickBullet(); }, bullet, "x2"},
        {"bomb chosen again from the last round",
         [] {
             ItemManager::numBoom = 3;
             // The record makes the popup choose the bomb while opening, so the label reads 3 - 1
             // = 2 without a tap.
             engine::Prefs::SetInt(stored_keys::RECORD_ITEM_ACTIVE_BOOM, 1);
         },
         [](UICustomItem&) {}, bomb, "x2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, 10);
        // Has to follow the reset, which would otherwise undo it, and come before the popup opens.
        c.profile();
        UICustomItem* p = OpenLoadout(2);
        ASSERT_NE(p, nullptr);
        c.taps(*p);
        engine::Text* text = c.label(*p);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(), c.expected);
    }
}

}  // namespace
