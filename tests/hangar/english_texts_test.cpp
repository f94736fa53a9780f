/*
 * Opens real scenes with the English language table, triggers a message in each and reads the
 * dialog that a player would see. The fixture selects the language and loads the table, and every
 * case then runs on a fresh profile: set the level, load the scene, clear away the popups of the
 * opening, act, and compare. The order matters, because a popup left over from the opening would
 * be read in place of the message under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/SceneManager.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/time/NetworkReachability.h"
#include "hangar/HangarTest.h"
#include "hangar/HomeController.h"
#include "hangar/UIChooseLevel.h"
#include "profile/DecodeData.h"

namespace {

// The shipped English file, read as the game reads it: the messages that carry a number show
// it, and the titles the screens name are there.
class EnglishTextsTest : public HangarTest {
protected:
    void SetUp() override {
        HangarTest::SetUp();
        // The language is chosen before this set-up asks for the manager, so that the English
        // texts are the ones in use.
        Localization::LocalizationManager::SetSystemLanguage(Localization::SystemLanguage::English);
        Localization::LocalizationManager::Instance();
        StepFrames(1);
    }
};

TEST_F(EnglishTextsTest, MessagesShowTheirNumberAndTitle) {
    struct Case {
        const char* name;
        const char* scene;
        int level;
        std::function<void()> act;
        const char* content;  // a part the message must show
        const char* title;
    };
    const Case cases[] = {
        {"endless before level 10", "ChoseLevel", 5, [] { UIChooseLevel::instance->ClickPlayEndless(); }, "10", ""},
        {"clan before level 20", "Home", 12,
         [] {
             // With the network up and clans switched on, level 12 is the one reason left for a
             // refusal.
             NetworkReachability::SetReachable(true);
             GAMESTATE::isClan = true;
             HomeController::Instance()->ClickClan();
         },
         "20", "Notice"},
        {"first social login gold", "Home", 12,
         [] {
             ItemManager::isLoginFBInvite = true;
             GoldInapp::ReceiveGoldLogin();
         },
         "1000", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EngineTest::TearDown();
        SetUp();
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.scene));
        StepFrames(2);
        // Whatever the opening put up first is not what this case looks at.
        while (auto* m = VASKPlugins::PopupManager::Instance()) {
            // Popups are hidden one at a time, with half a second for each to go. A false result
            // means this one could not be hidden, and the break keeps the loop from running
            // forever.
            if (!m->SequenceHidePopup()) break;
            StepSeconds(0.5f);
        }
        c.act();
        StepFrames(2);
        auto* dialog = DialogConfirm::Current();
        ASSERT_NE(dialog, nullptr);
        const std::string content = dialog->textContent->text();
        EXPECT_NE(content.find(c.content), std::string::npos) << content;
        // A lookup that failed could still carry the number, so its "not found" text is ruled out
        // separately.
        EXPECT_EQ(content.find("not found"), std::string::npos) << content;
        // The title is compared just where the dialog has a title field.
        if (dialog->txtTit) {
            EXPECT_EQ(dialog->txtTit->text(), c.title);
        }
    }
}

}  // namespace
