// The home screen's chat button before any connection: what a press asks of the player when
// the chat cannot connect yet, and the chat setting that switches the button off.
#include <gtest/gtest.h>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "engine/Prefs.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/dialogs/DialogConfirm.h"
#include "social/UIInputName.h"
#include "framework/StoredKeys.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

// Clicks the home screen's chat button and checks what ends up on top of the screen and in the
// panel's flags. Network state and prefs are set first, then Panel() opens home and hands back its
// chat panel, so the screen comes up under the conditions being tested. After a click the frames
// are stepped before Top() is read, since the answer to a press is looked for as a dialog there.
class ChatPanelTest : public testsupport::HomeScreenTest {
protected:
    // Opens home on every call, so a loop that changes a pref gets the panel as it stands after
    // that change. The pointer is borrowed from Instance and may be null, which is why callers
    // assert it.
    ChatPanelManager* Panel() {
        OpenHome();
        return ChatPanelManager::Instance.get();
    }
    engine::Button* ChatButton(ChatPanelManager* panel) { return panel ? panel->showButton.get() : nullptr; }
};

TEST_F(ChatPanelTest, APlayerWithoutANameIsAskedForOneAndThePanelStaysClosed) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::Click(ChatButton(panel)));
    StepFrames(2);
    EXPECT_NE(dynamic_cast<UIInputName*>(Top()), nullptr);
    EXPECT_FALSE(panel->isShowed);
    EXPECT_TRUE(panel->isFirstRequest) << "the next press tries again";
    EXPECT_FALSE(ChatHandler::Instance()->IsConnected());
}

TEST_F(ChatPanelTest, WithoutANetworkThePlayerIsToldAndNothingConnects) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // A stored name keeps the missing-name prompt out of the way, leaving the network as the
    // reason for the notice.
    engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(testsupport::Click(ChatButton(panel)));
    StepFrames(2);
    auto* box = dynamic_cast<DialogConfirm*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textContent->text(), "Please check your internet connection.");
    // Stronger than not being connected: no client object was even made.
    EXPECT_EQ(ChatHandler::Instance()->chatClient, nullptr);
    EXPECT_FALSE(panel->isShowed);
}

// An offline game has no chat server: a press says so, the notice closes, nothing opens, and the
// next press asks again.
TEST_F(ChatPanelTest, WithoutAServerThePlayerIsToldAndTheNextPressAsksAgain) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
    ASSERT_TRUE(ChatHandler::ServiceUrl().empty()) << "this test is about a game without a server";
    auto* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // The second pass starts from what the first left behind, so it fails if closing the notice
    // uses up the first request.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(testsupport::Click(ChatButton(panel)));
        StepFrames(2);
        auto* box = dynamic_cast<DialogConfirm*>(Top());
        ASSERT_NE(box, nullptr) << "the press is answered";
        EXPECT_EQ(box->textContent->text(), "The chat needs the game's server, and this game is offline.");
        EXPECT_FALSE(panel->isShowed);
        EXPECT_TRUE(panel->isFirstRequest);
        ASSERT_TRUE(testsupport::Click(box->OkButton.get()));
        StepSeconds(1.0f);
        EXPECT_FALSE(dynamic_cast<DialogConfirm*>(Top())) << "the notice has its way out";
        EXPECT_FALSE(panel->body->activeSelf());
    }
}

TEST_F(ChatPanelTest, TheChatSettingSwitchesTheButtonOff) {
    // Off comes first, then on, so the second pass also shows that the button comes back.
    for (int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        engine::Prefs::SetInt(stored_keys::SHOW_CHAT, setting);
        auto* panel = Panel();
        ASSERT_NE(panel, nullptr);
        StepFrames(1);
        EXPECT_EQ(ChatButton(panel)->interactable(), setting != 0);
        EXPECT_EQ(panel->imgShowButton->activeSelf(), setting != 0);
    }
}

}  // namespace
