// The language picker, reached from the home screen's settings button: a choice is stored and
// marked, a language whose file is not shipped leaves the English texts in place, and the picker
// closes by its button and by the back key.
#include <gtest/gtest.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/UIChooseLanguage.h"
#include "framework/settings/UISetting.h"
#include "framework/popups/PopupManager.h"
#include "liveops/HomeOffers.h"
#include "profile/StoredKeys.h"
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

TEST_F(LanguagePickerTest, PickingALanguageStoresAndMarksItAndKeepsEnglishWhenItsFileIsMissing) {
    UIChooseLanguage* picker = OpenFromSettings();
    ASSERT_NE(picker, nullptr);
    ASSERT_EQ(picker->listImgSelect.size(), 14u);
    EXPECT_EQ(Marked(*picker), std::vector<int>{0}) << "the stored language (English) is marked";
    EXPECT_EQ(picker->listName[4]->text(), "中文");
    EXPECT_EQ(picker->listName[13]->text(), "Turkish");

    auto* loc = LocalizationManager::Instance();
    const std::string english = loc->GetLocalizedValue("setting_language");
    ASSERT_NE(english, loc->missingTextString);

    // Only English ships: every other choice is stored and marked, and the texts stay English.
    for (int index : {4, 14, 2}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(Pick(*picker, index));
        EXPECT_EQ(Stored(), index - 1);
        EXPECT_EQ(Marked(*picker), std::vector<int>{index - 1});
        EXPECT_EQ(loc->GetLocalizedValue("setting_language"), english);
    }
    EXPECT_TRUE(log.Contains("'Indonesian' is missing"));
    EXPECT_EQ(Top(), picker) << "a choice leaves the picker open";

    // Reopened, it marks the stored choice.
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
