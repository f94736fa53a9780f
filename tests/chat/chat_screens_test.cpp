// The chat panel on the multiplayer hub and on the clan home as on home: its button connects to
// the real server and opens it, the back key closes an open panel before it does anything else,
// and the clan home's panel preselects the clan tab for as long as it exists.
#include <gtest/gtest.h>

#include <string>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "profile/StoredKeys.h"
#include "chat/ChatScreenTest.h"
#include "support/UiDriver.h"

namespace {

using ChatScreensTest = chattest::ChatScreenTest;

TEST_F(ChatScreensTest, TheMultiplayerAndClanScreensCarryThePanelAndTheirBackKeyClosesItFirst) {
    struct Case {
        const char* scene;
        ScreenLocate where;
        int clanTab;
    };
    for (const Case& c : {Case{"EndLessChose", ScreenLocate::Multiplayer, 0}, Case{"ClanHome", ScreenLocate::Clan, 1}}) {
        SCOPED_TRACE(c.scene);
        OpenHome();
        ChatHandler::Disconnected();
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.scene));
        StepFrames(5);
        ChatPanelManager* panel = ChatPanelManager::Instance.get();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->screenLocate, c.where);
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::SHOW_CLAN_TAB, -1), c.clanTab);

        ASSERT_EQ(PressChat(), panel);
        EXPECT_FALSE(panel->isFirstRequest);

        // The first back key closes the panel and the screen stays.
        engine::Input::InjectKey(engine::KeyCode::Escape);
        StepFrames(3);
        EXPECT_FALSE(panel->isShowed);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.scene);
        // The chat button only opens the panel again, the connection is up.
        ASSERT_TRUE(testsupport::Click(panel->showButton.get()));
        EXPECT_TRUE(panel->isShowed);
        panel->OnHideClick();

        // The next one leaves for home, and the clan tab is no longer preselected.
        engine::Input::InjectKey(engine::KeyCode::Escape);
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 1800));
        StepFrames(3);
        EXPECT_EQ(engine::Prefs::GetInt(stored_keys::SHOW_CLAN_TAB, -1), 0);
    }
}

}  // namespace
