// The chat panel on the multiplayer hub and on the clan home as on home: its button connects to
// the real server and opens it, the back key closes an open panel before it does anything else,
// and the clan home's panel preselects the clan tab for as long as it exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/EmotionManager.h"
#include "clans/ClanHomeManager.h"
#include "framework/screenkit/ScreenKit.h"
#include "chat/PlayWithMe.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "../clans/DrawnFrame.h"
#include "support/FingerTap.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "framework/StoredKeys.h"
#include "chat/ChatScreenTest.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/Toggle.h"
#include "framework/flags/FlagManager.h"
#include "server/chat/ChatStore.h"
#include "support/VoidrushServer.h"
#include "support/ChatBot.h"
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

// The chat's emotions and its duel button on the home screen, as a player sees them: the picker
// is a card over the panel, not a row of the message list, and shows each emotion it sends; the
// duel's bet popup lies over the open chat, and the back key closes that popup first and the
// chat only with the next press.
TEST_F(ChatScreensTest, TheEmotionPickerShowsItsEmotionsAndTheBackKeyClosesTheBetPopupBeforeTheChat) {
    OpenHome();
    ChatPanelManager* panel = PressChat();
    ASSERT_NE(panel, nullptr);
    StepFrames(3);
    UIChatChannel* world = panel->ChannelManager->publicChannels[0].get();
    ASSERT_TRUE(world->gameObject()->activeInHierarchy());
    const size_t rows = world->mMessages.size();
    EmotionManager* emotions = EmotionManager::Existing();
    ASSERT_NE(emotions, nullptr);

    ASSERT_TRUE(testsupport::FingerTap(world->emotionButton.get()));
    StepFrames(2);
    ASSERT_TRUE(emotions->panel->activeInHierarchy());
    EXPECT_FALSE(emotions->panel->transform()->IsChildOf(world->content.get())) << "the picker is no row of the list";
    EXPECT_EQ(world->mMessages.size(), rows) << "opening the picker adds no row";
    for (const std::string& code : EmotionManager::Codes()) {
        EXPECT_TRUE(clanframe::ShowsTextIn(emotions->panel.get(), code)) << code << " is drawn on its button";
    }
    // A touch off the card closes it, and nothing of it stays drawn.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(emotions->transparent.get(), "BtnCloseEmotion")));
    StepFrames(2);
    for (const std::string& code : EmotionManager::Codes()) EXPECT_FALSE(clanframe::ShowsText(code)) << code;
    EXPECT_EQ(world->mMessages.size(), rows);

    // The duel's bet popup over the chat.
    ASSERT_TRUE(testsupport::FingerTap(world->pwmButton.get()));
    StepFrames(2);
    PWMModePopup* bets = PWMModePopup::Current();
    ASSERT_TRUE(bets && bets->IsShowed()) << "the bet popup";
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(30);
    EXPECT_FALSE(PWMModePopup::Current() && PWMModePopup::Current()->IsShowed()) << "the back key closed the bet popup";
    EXPECT_TRUE(panel->isShowed) << "and left the chat open under it";
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(30);
    EXPECT_FALSE(panel->isShowed) << "the next press closes the chat";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
}

// On the clan home, a clan popup opened over the chat closes first on the back key, then the
// chat, and only then does the key leave for home.
TEST_F(ChatScreensTest, OnTheClanHomeTheBackKeyClosesTheTopClanPopupThenTheChatThenLeaves) {
    OpenHome();
    ChatHandler::Disconnected();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("ClanHome"));
    StepFrames(5);
    ChatPanelManager* panel = PressChat();
    ASSERT_NE(panel, nullptr);
    ClanHomeManager* home = ClanHomeManager::Existing();
    ASSERT_NE(home, nullptr);
    home->ShowCreatClan();
    StepFrames(2);
    ASSERT_TRUE(clanframe::ShowsTextIn(home->popupCreatClan, screenkit::Localize("txt_create_clan"))) << "the popup drawn over the chat";
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(3);
    EXPECT_FALSE(home->popupCreatClan->activeSelf()) << "the popup first";
    EXPECT_TRUE(panel->isShowed);
    engine::Input::InjectKey(engine::KeyCode::Escape);
    StepFrames(3);
    EXPECT_FALSE(panel->isShowed) << "then the chat";
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "ClanHome");
    engine::Input::InjectKey(engine::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 1800)) << "then home";
}

}  // namespace

namespace {

// Which elements the frame paints, beside what the shared reader keeps: the bar under a tab
// is a plain coloured shape and names no picture.
class PaintedElements : public clanframe::Recorder {
public:
    std::vector<const engine::Graphic*> painted;
    void BeginElement(const engine::Graphic* element) override {
        current_ = element;
        Recorder::BeginElement(element);
    }
    void FillFan(std::span<const engine::Vector2> points, engine::Color color) override {
        if (color.a > 0.0f) painted.push_back(current_);
        Recorder::FillFan(points, color);
    }
    void DrawImage(const engine::AtlasImage& atlas, const engine::Rect& source, const engine::Vector2 (&corners)[4], engine::Color tint,
                   bool flip) override {
        if (tint.a > 0.0f) painted.push_back(current_);
        Recorder::DrawImage(atlas, source, corners, tint, flip);
    }

private:
    const engine::Graphic* current_ = nullptr;
};

// Whether the frame paints the bar that marks `tab` as the one on.
bool TabMarkedOn(engine::Toggle* tab) {
    if (!tab || !tab->graphic() || !tab->gameObject()->activeInHierarchy()) return false;
    PaintedElements painter;
    engine::FrameDrawer drawer;
    drawer.Draw(painter);
    return std::find(painter.painted.begin(), painter.painted.end(), tab->graphic()) != painter.painted.end();
}

// A finger on the middle of `tab` as drawn now: false when something else is on top there.
bool FingerTapTab(engine::Toggle* tab) {
    if (!tab || !tab->gameObject()->activeInHierarchy()) return false;
    engine::GameObject* target = tab->gameObject();
    engine::FrameDrawer drawer;
    for (const auto& t : drawer.Touchables()) {
        if (t.object != target) continue;
        engine::GameObject* hit = drawer.ElementAt({t.bounds.x + t.bounds.width * 0.5f, t.bounds.y + t.bounds.height * 0.5f});
        if (!hit || (hit != target && !hit->transform()->IsChildOf(target->transform()))) return false;
        return engine::Tap(target);
    }
    return false;
}

// On every screen that carries the chat, the tab marked on is the channel in sight, and a tap on
// another tab brings that channel's lines into sight: the clan home opens on the clan's channel
// and its world tab still brings the world back.
TEST_F(ChatScreensTest, OnEveryScreenWithTheChatTheMarkedTabIsTheChannelShownAndAnotherTabShowsItsChannel) {
    struct Case {
        const char* scene;
        size_t opensOn;  // 0 the world, 1 the clan
    };
    for (const Case& c : {Case{"Home", 0}, Case{"EndLessChose", 0}, Case{"ClanHome", 1}}) {
        SCOPED_TRACE(c.scene);
        OpenHome();
        const std::string world = ChatHandler::WorldGroupId(FlagManager::Instance()->GetMyContryCode()) + "0World";
        const std::string line = std::string("Over ") + c.scene;
        server::chat::AppendMessage(server->store(), testsupport::kChatAppId, ChatHandler::kAppVersion, world, "bbbbbbbbbbBob",
                                    MessageData(MessageCmd::Chat, line).ToMessage(), false, 1000);
        if (std::string(c.scene) != "Home") {
            ChatHandler::Disconnected();
            ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(c.scene));
            StepFrames(5);
        }
        ChatPanelManager* panel = PressChat();
        ASSERT_NE(panel, nullptr);
        UIChannelManager* channels = panel->ChannelManager.get();
        ASSERT_TRUE(channels && channels->publicChannels.size() >= 2);
        engine::Toggle* tabs[] = {channels->publicChannels[0]->tabToggle.get(), channels->publicChannels[1]->tabToggle.get()};
        engine::GameObject* views[] = {channels->publicChannels[0]->gameObject(), channels->publicChannels[1]->gameObject()};
        // The world's line has come, and the clan tab's choice has had its moment.
        ASSERT_TRUE(StepUntil([&] { return !channels->publicChannels[0]->mMessages.empty(); }, 1800)) << "the world's line";
        StepSeconds(1.0f);
        StepFrames(2);

        auto expectShown = [&](size_t shown, const char* when) {
            SCOPED_TRACE(when);
            const size_t other = 1 - shown;
            EXPECT_TRUE(TabMarkedOn(tabs[shown])) << "the shown channel's tab is marked on";
            EXPECT_FALSE(TabMarkedOn(tabs[other])) << "and the other tab is not";
            EXPECT_EQ(clanframe::ShowsTextIn(views[0], line), shown == 0) << "the world's line in sight";
        };
        expectShown(c.opensOn, "opened");
        const size_t other = 1 - c.opensOn;
        ASSERT_TRUE(FingerTapTab(tabs[other]));
        StepFrames(2);
        expectShown(other, "after a tap on the other tab");
        ASSERT_TRUE(FingerTapTab(tabs[c.opensOn]));
        StepFrames(2);
        expectShown(c.opensOn, "after a tap back");
        panel->OnHideClick();
        StepFrames(2);
    }
}

}  // namespace
