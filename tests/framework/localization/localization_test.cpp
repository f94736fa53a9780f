// Language tables: file format, first-wins keys, formatting, device language and the fallbacks
// for missing or damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "support/EngineTest.h"

namespace {

using Localization::LanguageSetting;
using Localization::LocalizationManager;
using Localization::SystemLanguage;

// Fixture that reads language files from the test data directory instead of the game's own root,
// with English as the device language, so results depend neither on the shipped texts nor on the
// machine.
class LocalizationTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Saved before the override below, because TearDown has no other way to get the old root
        // back.
        savedRoot_ = engine::Resources::root();
        engine::Resources::SetRoot(TEST_DATA_DIR);
        LocalizationManager::SetSystemLanguage(SystemLanguage::English);
    }
    void TearDown() override {
        // The root is static state. Left pointing at the test data, it would also serve later
        // tests in the process.
        engine::Resources::SetRoot(savedRoot_);
        EngineTest::TearDown();
    }
    // Gives the manager one frame after it is requested, so its first load has happened. A test
    // that wants another stored language must write the preference before calling this.
    LocalizationManager* Loaded() {
        auto* m = LocalizationManager::Instance();
        StepFrames(1);
        return m;
    }
    std::string savedRoot_;
};

TEST_F(LocalizationTest, ReadsItemsFirstKeyWinsAndSkipsBadItems) {
    auto* m = Loaded();
    EXPECT_TRUE(m->isReady);
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
    EXPECT_EQ(m->GetLocalizedValue("twice"), "first");
    // Unreadable items are counted into one warning and do not stop the readable ones from
    // loading.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "2 unreadable item(s)"));
}

TEST_F(LocalizationTest, MissingKeyGivesTheMissingTextAndLogsTheKey) {
    auto* m = Loaded();
    EXPECT_EQ(m->GetLocalizedValue("nope"), "Localized text not found");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not find localized text with key: nope"));
    // The overload taking a LocalizationKey looks up the key's name, so a miss logs btn_yes and
    // not a number.
    EXPECT_EQ(m->GetLocalizedValue(LocalizationKey::btn_yes), "Localized text not found");
    EXPECT_TRUE(log.Contains("key: btn_yes"));
}

TEST_F(LocalizationTest, FormatsZeroAndOne) {
    auto* m = Loaded();
    // Ann is the second argument and fills {1}, 12 fills {0}. Braces around anything else, here
    // {not} and {2}, stay as written.
    EXPECT_EQ(m->GetLocalizedValue("score", "12", "Ann"), "Ann scored 12, {not} {2}");
    EXPECT_EQ(m->GetLocalizedValue("hello", "x", "y"), "Hello");
    // Each {0} is replaced, giving aa, while the unclosed {1 is copied through.
    EXPECT_EQ(LocalizationManager::Format("{0}{0}{1", "a", "b"), "aa{1");
    EXPECT_EQ(LocalizationManager::Format("", "a", "b"), "");
}

// A device language and the LanguageSetting index expected when the player has not chosen one.
// Only plain Chinese maps to 4; the simplified and traditional variants get 0, English, as does
// Other.
struct DeviceCase {
    SystemLanguage system;
    int stored;
};

TEST_F(LocalizationTest, DeviceLanguageAppliesOnlyWhileNoneIsStored) {
    const DeviceCase cases[] = {
        {SystemLanguage::ChineseSimplified, 0}, {SystemLanguage::ChineseTraditional, 0},
        {SystemLanguage::Chinese, 4},           {SystemLanguage::Vietnamese, 11},
        {SystemLanguage::German, 9},            {SystemLanguage::Other, 0},
    };
    for (const auto& c : cases) {
        // A stored language wins over the device's, so the key has to go before each row or an
        // earlier result could decide the next.
        engine::Prefs::DeleteKey("Language");
        LocalizationManager::SetSystemLanguage(c.system);
        auto* m = LocalizationManager::Instance();
        m->LoadLanguageSetting();
        EXPECT_EQ(m->GetLanguage(), c.stored);
    }
    // With 11 stored, the German device setting is ignored: the call returns the name for 11 and
    // leaves the preference alone.
    engine::Prefs::SetInt("Language", 11);
    LocalizationManager::SetSystemLanguage(SystemLanguage::German);
    EXPECT_EQ(LocalizationManager::Instance()->LoadLanguageSetting(), "Vietnamese");
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), 11);

    EXPECT_EQ(Localization::SystemLanguageFromLocale("zh"), SystemLanguage::Chinese);
    // The region matters: zh alone gives Chinese, but zh_CN gives ChineseSimplified, which the
    // table above maps to 0. The encoding after the dot does not prevent a match.
    EXPECT_EQ(Localization::SystemLanguageFromLocale("zh_CN.UTF-8"), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Localization::SystemLanguageFromLocale("vi_VN.UTF-8"), SystemLanguage::Vietnamese);
}

TEST_F(LocalizationTest, ChangingLanguageReloadsAndNotifies) {
    auto* m = Loaded();
    int calls = 0;
    m->SubscribeLanguageChange([&] { ++calls; });
    m->ChangeLaguage(LanguageSetting::Vietnamese);
    // No frame is stepped here, so the reload, the notification and the stored preference must all
    // be done when the call returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Xin chao");
    EXPECT_EQ(engine::Prefs::GetInt("Language", -1), 11);
}

// Once a table is loaded, a malformed or absent file changes nothing on screen: the old texts
// stay, the manager stays ready and subscribers are not called.
TEST_F(LocalizationTest, BadFileKeepsTheTextsAlreadyLoaded) {
    auto* m = Loaded();
    int calls = 0;
    m->SubscribeLanguageChange([&] { ++calls; });
    m->ChangeLaguage(LanguageSetting::German);  // malformed JSON
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'German' is not JSON"));
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
    m->ChangeLaguage(LanguageSetting::Thai);  // absent
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'Thai' is missing"));
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(m->isReady);
}

TEST_F(LocalizationTest, FirstLoadOfAMissingLanguageFallsBackToEnglish) {
    // Stored before Loaded() because the first load reads it. Unlike a later change of language,
    // this load has no earlier table to keep, so English is read instead.
    engine::Prefs::SetInt("Language", static_cast<int>(LanguageSetting::Korean));
    auto* m = Loaded();
    EXPECT_TRUE(m->isReady);
    EXPECT_EQ(m->GetLocalizedValue("hello"), "Hello");
    EXPECT_TRUE(log.Contains("falling back to English"));

    // A number outside the language list also resolves to English.
    engine::Prefs::SetInt("Language", 99);
    EXPECT_EQ(m->LoadLanguageSetting(), "English");
}

// An empty name is not treated like a missing file: the current table is emptied, not kept, and
// the manager still reports ready.
TEST_F(LocalizationTest, EmptyFileNameLeavesAnEmptyReadyTable) {
    auto* m = Loaded();
    m->LoadLocalizedText("");
    EXPECT_TRUE(m->isReady);
    EXPECT_TRUE(m->localizedText.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can not find file!"));
}

TEST_F(LocalizationTest, TextCreatedBeforeTheTableShowsItOnceLoaded) {
    auto* go = engine::GameObject::Create("Label");
    auto* t = go->AddComponent<Localization::LocalizedText>();
    t->key = "hello";
    // The label exists before the manager has a table, so it needs a few frames to pick up its
    // text. The later change of language reaches it within the call.
    StepFrames(3);
    EXPECT_EQ(t->text->text(), "Hello");
    LocalizationManager::Instance()->ChangeLaguage(LanguageSetting::Vietnamese);
    EXPECT_EQ(t->text->text(), "Xin chao");
}

// Uses plain TEST, so the root is not switched to the test data and the fixture's setup and
// cleanup are done by hand.
TEST(LocalizationFiles, EnglishHoldsEveryKey) {
    testsupport::ResetEngine();
    auto* m = LocalizationManager::Instance();
    m->LoadLocalizedText("English");
    // Walks the enum by number, which needs its values to run from 0 to kLocalizationKeyCount - 1
    // without gaps.
    for (int i = 0; i < kLocalizationKeyCount; ++i) {
        auto name = LocalizationKeyName(static_cast<LocalizationKey>(i));
        EXPECT_TRUE(m->localizedText.count(std::string(name))) << name;
    }
    // Keys the screens pass by name rather than through the key list.
    const char* byName[] = {"msg_pass3_level", "msg_pass_medium", "msg_video_invalid", "msg_you_want_continue",
                            "pvp_button_replay", "title_firsttime", "title_sale", "title_ongoing",
                            "title_onrewarding", "title_score", "title_tournament", "txt_event", "txt_ready",
                            "txt_level_x", "txt_wave_x", "txt_lifebuoy", "txt_next_tour", "txt_no_tour",
                            "txt_quest_item_1", "txt_quest_item_12"};
    for (const char* key : byName) EXPECT_TRUE(m->localizedText.count(key)) << key;
    engine::World::Reset();
}

}  // namespace
