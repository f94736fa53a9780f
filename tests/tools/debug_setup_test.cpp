// The developer set-up form in its real scene: it fills from the store, writes what it sets
// through the profile's encoded store (and the developer switches as plain values), refuses a form
// it cannot read without writing any of it, asks before leaving with unsaved edits, and opens only
// in a developer build with the developer switch on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/SceneNames.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "tools/MGDebugHotkey.h"
#include "tools/MGDebugSetup.h"

namespace {

namespace k = stored_keys;
using testsupport::Click;

// Per-item keys are the base text with the plain decimal number appended, so Key(k::SPACE_SHIP, 3)
// ends in "3" with no separator or padding.
std::string Key(const char* base, int n) { return base + std::to_string(n); }

// The developer switch is global state that outlives a test, so the fixture turns it on for each
// case and puts back what it found.
class DebugSetup : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Read before it is changed; otherwise TearDown would restore the forced true instead of
        // the value found.
        saved_ = dev_tools::SwitchOn();
        dev_tools::SetSwitch(true);
        scenes::RegisterGame();
    }
    void TearDown() override {
        dev_tools::SetSwitch(saved_);
        EngineTest::TearDown();
    }
    // The form of the real developer scene.
    MGDebugSetup* Open() {
        // Null means either that the scene did not load or that it holds no form, so callers
        // assert on the result. Values the form should show must be in the store before this call,
        // because the form fills itself while the scene comes up.
        if (!engine::SceneManager::LoadSceneImmediate(scene_names::kDebugHome)) return nullptr;
        StepFrames(1);
        return engine::FindObjectOfType<MGDebugSetup>();
    }
    // Types into a field the way a player would (a fresh field: replace what it shows).
    static void Enter(const engine::Ref<engine::InputField>& field, const std::string& text) {
        // An ASSERT returns from this helper only. The failure is recorded, but the calling test
        // carries on with its next line.
        ASSERT_TRUE(field);
        field->SetTextWithoutNotify("");
        ASSERT_TRUE(testsupport::Type(field.get(), text));
        testsupport::EndEdit(field.get());
    }
    bool saved_ = false;
};

TEST_F(DebugSetup, SceneExistsOnlyInDeveloperBuilds) {
    // An equality covers both kinds of build: the scene must be there with the tools and absent
    // without them. That is why this test has no skip, unlike the others.
    EXPECT_EQ(engine::SceneManager::HasScene(scene_names::kDebugHome), dev_tools::BuiltIn())
        << "a release build has no set-up scene to load";
}

TEST_F(DebugSetup, WithoutTheSwitchTheSceneGoesOnToTheNormalStartUp) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    dev_tools::SetSwitch(false);
    // Gold acts as a marker: it is read again after the scene has moved on, to show that passing
    // through left the profile alone.
    DecodeData::Set(k::GOLD, 7);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kDebugHome));
    StepFrames(1);
    EXPECT_EQ(engine::FindObjectOfType<MGDebugSetup>(), nullptr);
    // Only the departure is checked here, not which scene follows. The wait is bounded, so a scene
    // that never leaves fails the test instead of hanging it.
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name != scene_names::kDebugHome; }, 600));
    EXPECT_EQ(DecodeData::Get(k::GOLD, 0), 7);
}

TEST_F(DebugSetup, FillsFromTheStore) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    DecodeData::Set(k::GOLD, 1234);
    DecodeData::Set(k::LEVEL, 9);
    // The owned numbers have gaps, so the expected "1,3,5" can only come from looking at each
    // ship's own key, not from a count or a range.
    for (int n : {1, 3, 5}) DecodeData::Set(Key(k::SPACE_SHIP, n), 1);
    DecodeData::Set(Key(k::MINI_SHIP, 2), 1);
    // These two go through Prefs directly, so the form has to read them as plain integers while
    // the numbers around them are decoded.
    engine::Prefs::SetInt(k::CHEAT_CP, 777);
    engine::Prefs::SetInt(k::SERVER_TEST, 1);
    // The key includes the current event name, so the test builds it from the same GAMESTATE value
    // instead of a fixed text.
    DecodeData::Set(k::EVENT_LEVEL + GAMESTATE::nameEvent, 6);
    MGDebugSetup* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ifGold->text(), "1234");
    EXPECT_EQ(form->ifLevelUnlock->text(), "9");
    EXPECT_EQ(form->ifCrystal->text(), "") << "an absent key leaves the field as laid out";
    EXPECT_EQ(form->ifGunUnlocks->text(), "1,3,5");
    EXPECT_EQ(form->ifDrones->text(), "2");
    EXPECT_EQ(form->ifCombatPower->text(), "777");
    EXPECT_EQ(form->ifEventLevel->text(), "6");
    EXPECT_TRUE(form->tServerTest->isOn());
    // Filling the fields must not count as editing them, or a newly opened form would already ask
    // about unsaved changes.
    EXPECT_EQ(form->txtOutput->text(), "SAVED");
}

TEST_F(DebugSetup, SavingWritesTheProfileThroughItsStores) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    // Ship 7 and drone 1 are owned beforehand and left out of the lists typed below. They show two
    // different rules: a ship list replaces what is owned, a drone list only adds to it.
    DecodeData::Set(Key(k::SPACE_SHIP, 7), 1);
    DecodeData::Set(Key(k::MINI_SHIP, 1), 1);
    MGDebugSetup* form = Open();
    ASSERT_NE(form, nullptr);
    Enter(form->ifGold, "5000");
    Enter(form->ifLevelUnlock, "12");
    // The blank after the first comma is deliberate: spaces around a number are accepted, while an
    // empty entry is refused in the bad-form test.
    Enter(form->ifGunUnlocks, "1, 3,5");
    Enter(form->ifDrones, "2,4");
    Enter(form->ifCombatPower, "99999");
    Enter(form->ifEndlessWaveStage, "30");
    Enter(form->ifPiece, "15");
    EXPECT_EQ(form->txtOutput->text(), "NOT SAVED");
    ASSERT_TRUE(Click(form->btnSave.get()));
    EXPECT_EQ(form->txtOutput->text(), "SAVED");

    EXPECT_EQ(DecodeData::Get(k::GOLD, 0), 5000);
    // Get decodes, so it would return 5000 for any form it can read. Comparing the raw string is
    // what proves how the number is kept.
    EXPECT_EQ(engine::Prefs::GetString(k::GOLD), DecodeData::Encode(5000)) << "gold is kept in its encoded form";
    EXPECT_EQ(DecodeData::Get(k::LEVEL, 0), 12);
    // Nothing has been typed in the boss field yet, so the value is derived: 12 / 4 = 3.
    EXPECT_EQ(DecodeData::Get(k::LEVEL_BOSS, 0), 3) << "an empty boss field gives level / 4";
    // Saving level 12 marks levels 1 to 12 with a 3 each. Level 13, checked after the loop, must
    // still give the default 0, which catches a loop that runs one too far.
    for (int lv = 1; lv <= 12; ++lv) EXPECT_EQ(DecodeData::Get(Key(k::PASS_CAMPAIGN, lv), 0), 3) << lv;
    EXPECT_EQ(DecodeData::Get(Key(k::PASS_CAMPAIGN, 13), 0), 0);
    // Ownership must match the typed list exactly for ships 1 to 10, so ship 7, owned before the
    // save, has to be lost.
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(DecodeData::Get(Key(k::SPACE_SHIP, n), 0) > 0, n == 1 || n == 3 || n == 5) << "ship " << n;
    }
    EXPECT_EQ(DecodeData::Get(Key(k::MINI_SHIP, 1), 0), 1) << "a drone not listed is left as it was";
    EXPECT_EQ(DecodeData::Get(Key(k::MINI_SHIP, 2), 0), 1);
    EXPECT_EQ(DecodeData::Get(Key(k::MINI_SHIP, 4), 0), 1);
    EXPECT_EQ(engine::Prefs::GetInt(k::CHEAT_CP), 99999);
    EXPECT_EQ(engine::Prefs::GetInt(k::MILE_STONE_WAVE), 30);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::GetInt(k::SERVER_TEST, -1), 0) << "the test-server switch is written on every save";
    EXPECT_EQ(ItemManager::GetPiece(), 15);

    // A boss field wins over level / 4; an empty ship list changes no ship; pieces add up
    // while "CheatPiece" keeps the last number.
    Enter(form->ifBossUnlock, "5");
    Enter(form->ifGunUnlocks, "");
    Enter(form->ifPiece, "10");
    ASSERT_TRUE(testsupport::SetToggle(form->tServerTest.get(), true));
    ASSERT_TRUE(form->OnSave());
    EXPECT_EQ(DecodeData::Get(k::LEVEL_BOSS, 0), 5);
    EXPECT_GT(DecodeData::Get(Key(k::SPACE_SHIP, 3), 0), 0);
    EXPECT_EQ(engine::Prefs::GetInt(k::CHEAT_PIECE), 10);
    // The first save gave 15 pieces and this one adds 10, which makes 25, while the cheat key
    // above holds just the 10.
    EXPECT_EQ(ItemManager::GetPiece(), 25);
    EXPECT_EQ(engine::Prefs::GetInt(k::SERVER_TEST), 1);
}

TEST_F(DebugSetup, AFormItCannotReadWritesNothing) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    struct Case {
        const char* name;
        // A pointer to member lets each row name the field it spoils; form->*c.field then picks
        // that field on the newly opened form.
        engine::Ref<engine::InputField> MGDebugSetup::*field;
        const char* text;
    };
    // Each row spoils one field. "1,11" is well formed but names a ship beyond the ten, and
    // 99999999999 is all digits but exceeds the 32-bit limit of 2147483647.
    const Case cases[] = {
        {"a level that is not a number", &MGDebugSetup::ifLevelUnlock, "12a"},
        {"two commas in the ship list", &MGDebugSetup::ifGunUnlocks, "1,,3"},
        {"a trailing comma", &MGDebugSetup::ifGunUnlocks, "1,3,"},
        {"a ship that does not exist", &MGDebugSetup::ifGunUnlocks, "1,11"},
        {"a drone that is not a number", &MGDebugSetup::ifDrones, "2,x"},
        {"pieces past the integer range", &MGDebugSetup::ifPiece, "99999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: wipe, then seed ship 2, then open. Keys left by an earlier row would
        // make the HasKey checks below meaningless.
        engine::Prefs::DeleteAll();
        DecodeData::Set(Key(k::SPACE_SHIP, 2), 1);
        MGDebugSetup* form = Open();
        ASSERT_NE(form, nullptr);
        // Gold is valid on purpose. A form that wrote each field as soon as it had read it would
        // leave this key behind.
        Enter(form->ifGold, "100");
        Enter(form->*c.field, c.text);
        EXPECT_FALSE(form->OnSave());
        EXPECT_EQ(form->txtOutput->text(), "NOT SAVED");
        EXPECT_FALSE(form->txtError->text().empty()) << "the error line names the field";
        EXPECT_FALSE(engine::Prefs::HasKey(k::GOLD)) << "the fields before the bad one are not written either";
        // A successful save writes this key whatever the fields hold, so its absence shows that
        // the save stopped before its first write.
        EXPECT_FALSE(engine::Prefs::HasKey(k::SERVER_TEST));
        // No row lists ship 2, so applying even part of a ship list would have cleared it.
        EXPECT_EQ(DecodeData::Get(Key(k::SPACE_SHIP, 2), 0), 1);
    }
}

TEST_F(DebugSetup, LeavingWithUnsavedEditsAsksFirst) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    MGDebugSetup* form = Open();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(testsupport::Type(form->ifGold.get(), "5"));
    // The field ends as empty as it began, so the form has to remember that an edit took place
    // instead of comparing texts.
    ASSERT_TRUE(form->ifGold->Backspace());
    EXPECT_EQ(form->ifGold->text(), "");
    EXPECT_EQ(form->status(), "NOT SAVED") << "typing and clearing still leaves an edit";

    ASSERT_TRUE(Click(form->btnContinue.get()));
    EXPECT_TRUE(form->warning->activeSelf());
    // These frames give a scene change started by mistake the time to happen before the active
    // scene is checked.
    StepFrames(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, scene_names::kDebugHome);
    ASSERT_TRUE(Click(form->btnWarningBack.get()));
    EXPECT_FALSE(form->warning->activeSelf());

    // Going back keeps the edit unsaved, so the warning has to come up a second time before its
    // own continue button can be used.
    ASSERT_TRUE(Click(form->btnContinue.get()));
    ASSERT_TRUE(Click(form->btnWarningContinue.get()));
    // Checked before any further frame, because the form belongs to the scene that is about to be
    // left.
    EXPECT_TRUE(form->objLoading->activeSelf());
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kLoadStart; }, 600))
        << "the way out is the normal start-up";
}

TEST_F(DebugSetup, ASavedFormContinuesAtOnce) {
    if (!dev_tools::BuiltIn()) GTEST_SKIP() << "a build without developer tools";
    MGDebugSetup* form = Open();
    ASSERT_NE(form, nullptr);
    Enter(form->ifCrystal, "40");
    ASSERT_TRUE(Click(form->btnSave.get()));
    ASSERT_TRUE(Click(form->btnContinue.get()));
    EXPECT_FALSE(form->warning->activeSelf());
    EXPECT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == scene_names::kLoadStart; }, 600));
    EXPECT_EQ(DecodeData::Get(k::CRYSTAl, 0), 40);
}

}  // namespace
