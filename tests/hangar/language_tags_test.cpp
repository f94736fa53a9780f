// The colour, size and style tags in the shipped words are read by the labels, never drawn as
// text: every value of every language file, shown as a label shows it, keeps no tag; and the
// loadout's weekly quest line, which wraps the item's name in a colour tag, draws the words only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "ResourceDir.h"
#include "engine/Json.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "hangar/DrawnFrame.h"
#include "hangar/HangarTest.h"
#include "hangar/UIChooseLevel.h"
#include "hangar/UICustomItem.h"
#include "liveops/WeekyQuestManager.h"
#include "profile/DecodeData.h"
#include "support/UiDriver.h"
#include "framework/screenkit/ScreenKit.h"

namespace {

// Something shaped like a markup tag: "<name>", "</name>" or "<name=value>".
const std::regex kTagShape(R"(</?[A-Za-z]+(=[^<>]*)?>)");

TEST(LanguageTags, EveryLanguageFileShowsNoTagTheLabelsDoNotRead) {
    const std::filesystem::path dir = std::filesystem::path(VOIDRUSH_RESOURCE_DIR) / "Localization";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const auto doc = engine::ParseJson(bytes.str());
        ASSERT_TRUE(doc && doc->contains("items"));
        for (const auto& item : (*doc)["items"]) {
            const std::string value = item.value("value", "");
            const std::string shown = engine::Text::Visible(value, true);
            std::smatch m;
            EXPECT_FALSE(std::regex_search(shown, m, kTagShape)) << item.value("key", "") << " shows " << m.str();
        }
    }
    EXPECT_GE(files, 14) << "every shipped language is read";
}

TEST(LanguageTags, TheCheckFindsATagTheLabelsDoNotRead) {
    // The pattern the check above looks for, against what the labels make of a few values.
    struct Case { const char* value; bool tagLeft; };
    const Case cases[] = {{"Collect <Color=#13FF00FF>Star Shard</Color>", false},
                          {"<B>Bold</B>", false},
                          {"<u>under</u>", true},
                          {"<font=Arial>x</font>", true},
                          {"3 < 5 > 2", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(std::regex_search(engine::Text::Visible(c.value, true), kTagShape), c.tagLeft) << c.value;
    }
}

class QuestLineTest : public HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
    }
};

TEST_F(QuestLineTest, TheLoadoutsQuestLineDrawsTheItemsNameWithoutItsColourTag) {
    const DateTime now = *DateTime::FromParts(2026, 3, 10, 12, 0, 0);
    ItemManager::trustedNow = [now] { return now; };
    DecodeData::Set(GAMESTATE::LEVEL, 20);
    engine::Prefs::SetInt("CurrentWeekyQuest", 3);
    engine::Prefs::SetInt("CurrentWeek", 2);
    ItemManager::WriteTimestamp("TimeWeekyQuest", now + TimeSpan::FromWholeSeconds(3 * 86400));
    ItemManager::WriteTimestamp("TimeWaittingQuest", now - TimeSpan::FromWholeSeconds(1));
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ChoseLevel"));
    StepFrames(1);
    ASSERT_TRUE(testsupport::Click(UIChooseLevel::instance->listLevel[4]->button.get()));
    StepFrames(2);
    auto* p = UICustomItem::Current();
    ASSERT_NE(p, nullptr);
    const auto frame = drawn::Frame::Now();
    const auto texts = frame.Texts(p->requireObj.get());
    ASSERT_FALSE(texts.empty()) << "the quest line is drawn";
    for (const std::string& t : texts) {
        EXPECT_EQ(t.find('<'), std::string::npos) << t;
        EXPECT_NE(t.find(screenkit::Localize(WeekyQuestManager::Quest(2)->questName)), std::string::npos) << t;
        EXPECT_EQ(t.find("not found"), std::string::npos) << t;
    }
}

}  // namespace
