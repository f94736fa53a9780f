// The language picker, reached from the home screen's settings button: a choice is stored and
// marked and its texts shown on the open screens, and the picker closes by its button and by the
// back key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizedText.h"
#include "framework/localization/UIChooseLanguage.h"
#include "scenes/shell/settings/UISetting.h"
#include "hangar/DrawnFrame.h"
#include "framework/popups/PopupManager.h"
#include "liveops/HomeOffers.h"
#include "framework/StoredKeys.h"
#include "scenes/GameRegistry.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

using Localization::LocalizationManager;
using VASKPlugins::BasePopup;
using VASKPlugins::PopupManager;

class LanguagePickerTest : public testsupport::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        OpenHome();
    }
    // The picker as the player reaches it: the service popup's settings button, then the
    // settings popup's language entry.
    UIChooseLanguage* OpenFromSettings() {
        auto* service = UIService::Instance();
        service->Show();
        StepSeconds(0.5f);
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(service->gameObject(), "btnSetting")));
        StepSeconds(0.5f);
        auto* settingsPopup = UISetting::Current();
        EXPECT_NE(settingsPopup, nullptr);
        if (!settingsPopup) return nullptr;
        EXPECT_TRUE(testsupport::Click(testsupport::FindButton(settingsPopup->gameObject(), "Grid/btnLanguage")));
        StepSeconds(0.5f);
        auto* picker = UIChooseLanguage::Current();
        EXPECT_NE(picker, nullptr);
        EXPECT_EQ(Top(), picker);
        return picker;
    }
    static std::vector<int> Marked(UIChooseLanguage& picker) {
        std::vector<int> out;
        for (size_t i = 0; i < picker.listImgSelect.size(); ++i) {
            if (picker.listImgSelect[i]->activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    static int Stored() { return engine::Prefs::GetInt(stored_keys::LANGUAGE, -1); }
    static bool Pick(UIChooseLanguage& picker, int index) {
        return testsupport::Click(testsupport::FindButton(picker.gameObject(), "Frame/btnLanguage" + std::to_string(index)));
    }
};

// The texts of the open screens that follow the language table (the settings popup's captions,
// Home's labels): each shows the current table's text for its key.
void ExpectScreensShowTheTable(const std::string& language, int* differing) {
    auto* loc = LocalizationManager::Instance();
    // The English file, read beside the current table without changing the player's choice.
    std::map<std::string, std::string> english;
    if (auto raw = engine::Resources::TryLoadText("Localization/English")) {
        if (auto parsed = engine::TryParseJson(*raw)) {
            for (const auto& item : (*parsed.value)["items"]) {
                english.emplace(item.value("key", ""), item.value("value", ""));
            }
        }
    }
    ASSERT_FALSE(english.empty());
    int shown = 0;
    for (auto* label : engine::FindObjectsOfType<Localization::LocalizedText>()) {
        engine::Text* text = label->text.get();
        if (!text || label->key.empty() || !loc->localizedText.count(label->key)) continue;
        ++shown;
        const std::string expected = loc->GetLocalizedValue(label->key, label->replaceValue, label->replaceValue2);
        EXPECT_EQ(text->text(), expected) << language << ": " << label->key;
        auto it = english.find(label->key);
        if (it != english.end() && text->text() != it->second) ++*differing;
    }
    EXPECT_GT(shown, 3) << language << ": the open screens have labels that follow the language";
}

TEST_F(LanguagePickerTest, PickingALanguageStoresMarksAndShowsItsTexts) {
    UIChooseLanguage* picker = OpenFromSettings();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->listImgSelect.size(), 14u);
    EXPECT_EQ(Marked(*picker), std::vector<int>{0}) << "the stored language (English) is marked";
    EXPECT_EQ(picker->listName[4]->text(), "中文");
    // Every language is named in its own script.
    EXPECT_EQ(picker->listName[12]->text(), "ไทย");
    EXPECT_EQ(picker->listName[13]->text(), "Türkçe");

    auto* loc = LocalizationManager::Instance();
    const std::string english = loc->GetLocalizedValue("setting_language");
    ASSERT_NE(english, loc->missingTextString);

    for (int index = 1; index <= 14; ++index) {
        const std::string name(Localization::kLanguageFileNames[static_cast<size_t>(index - 1)]);
        SCOPED_TRACE(name);
        const bool shipped = engine::Resources::TryLoadText("Localization/" + name).has_value();
        const std::string before = loc->GetLocalizedValue("setting_language");
        ASSERT_TRUE(Pick(*picker, index));
        EXPECT_EQ(Stored(), index - 1);
        EXPECT_EQ(Marked(*picker), std::vector<int>{index - 1});
        if (!shipped) {
            // Not shipped yet: the texts already read stay.
            EXPECT_EQ(loc->GetLocalizedValue("setting_language"), before);
            continue;
        }
        int differing = 0;
        ExpectScreensShowTheTable(name, &differing);
        if (index > 1) {
            EXPECT_NE(loc->GetLocalizedValue("setting_language"), english) << "the table is the chosen language's";
            EXPECT_GT(differing, 0) << "the screens' texts are no longer English";
            if (engine::Text* t = UISetting::Current()->txtLanguage.get()) { EXPECT_NE(t->text(), "English"); }
        }
    }
    EXPECT_EQ(Top(), picker) << "a choice leaves the picker open";

    // Reopened, it marks the stored choice.
    ASSERT_TRUE(Pick(*picker, 2));
    ASSERT_TRUE(testsupport::Click(picker->btnClose.get()));
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), UISetting::Current()) << "the close button closes only the picker";
    picker = UIChooseLanguage::Instance();
    picker->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(Marked(*picker), std::vector<int>{1});

    ASSERT_TRUE(Pick(*picker, 1));
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(Marked(*picker), std::vector<int>{0});
    EXPECT_EQ(loc->GetLocalizedValue("setting_language"), english);
}

// A Home opened after the choice is built in the chosen language.
// The chosen language wears a drawn tick, never a blank box, and it moves with the choice.
TEST_F(LanguagePickerTest, TheChosenLanguageWearsATick) {
    const drawn::GameLooks looks;
    UIChooseLanguage* picker = OpenFromSettings();
    ASSERT_NE(picker, nullptr);
    // The buttons are numbered from 1: button 10 is German, 4 Japanese, 1 English.
    for (const int button : {10, 4, 1}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Pick(*picker, button));
        StepSeconds(0.5f);
        ASSERT_EQ(Top(), picker);
        const auto frame = drawn::Frame::Now();
        for (size_t i = 0; i < picker->listImgSelect.size(); ++i) {
            EXPECT_EQ(frame.DrawsItsPicture(picker->listImgSelect[i].get()), static_cast<int>(i) == button - 1) << "language " << i;
        }
        EXPECT_TRUE(frame.BlankPictures(picker->gameObject()).empty());
    }
}

TEST_F(LanguagePickerTest, AHomeOpenedAfterTheChoiceIsInThatLanguage) {
    if (!engine::Resources::TryLoadText("Localization/Japanese")) GTEST_SKIP() << "Japanese.json is not shipped yet";
    UIChooseLanguage* picker = OpenFromSettings();
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(Pick(*picker, 4));
    ASSERT_EQ(Stored(), static_cast<int>(Localization::LanguageSetting::Japanese));
    OpenHome();
    int differing = 0;
    ExpectScreensShowTheTable("Japanese", &differing);
    EXPECT_GT(differing, 0);
}

TEST_F(LanguagePickerTest, ClosesByItsButtonAndByTheBackKey) {
    UIChooseLanguage* picker = OpenFromSettings();
    ASSERT_NE(picker, nullptr);
    BasePopup* settingsPopup = UISetting::Current();
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(picker->gameObject(), "Frame/btnClose")));
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), settingsPopup);

    picker = UIChooseLanguage::Instance();
    picker->Show();
    StepSeconds(0.5f);
    ASSERT_EQ(Top(), picker);
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepSeconds(0.5f);
    EXPECT_EQ(Top(), settingsPopup) << "the back key closes only the picker";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
}

// A stored value from another build or an edited file marks English, the table actually shown.
TEST_F(LanguagePickerTest, AnUnknownStoredLanguageMarksEnglish) {
    engine::Prefs::SetInt(stored_keys::LANGUAGE, 40);
    auto* picker = UIChooseLanguage::Instance();
    picker->Show();
    StepSeconds(0.5f);
    EXPECT_EQ(Marked(*picker), std::vector<int>{0});
    EXPECT_EQ(Stored(), 40) << "opening the picker does not rewrite the choice";
}

}  // namespace
