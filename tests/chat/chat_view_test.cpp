// The channel views of the home's chat panel: how messages become rows, what a conversation
// does with its chat head, and the layout for the number of open conversations.
#include <gtest/gtest.h>

#include <string>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/backkey/EventManager.h"
#include "profile/StoredKeys.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

const ChatUserData kMe{"mmmmmmmmmm", "Me"};
const ChatUserData kAnn{"aaaaaaaaaa", "Ann"};
const ChatUserData kBob{"bbbbbbbbbb", "Bob"};

class ChatViewTest : public testsupport::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        engine::Prefs::SetString(stored_keys::CHAT_ID, kMe.id);
        OpenHome();
        panel = ChatPanelManager::Instance.get();
        ASSERT_NE(panel, nullptr) << "the home screen has the chat panel";
        handler = ChatHandler::Instance();
        handler->myInfo = kMe;
        manager = panel->ChannelManager.get();
        // The panel and its channels as they are once shown.
        if (auto* body = panel->body.get()) body->SetActive(true);
        manager->gameObject()->SetActive(true);
        StepFrames(1);
        world = manager->publicChannels[0].get();
        clan = manager->publicChannels[1].get();
        world->AssignChannel(ChannelData("BDIDIDIDA0", "World"), 30);
        clan->AssignChannel(ChannelData("12YYYYYYYY", "Clan"), 30);
    }
    void TearDown() override {
        UIChatChannel::emotionSprite = nullptr;
        UIChatChannel::playWithMeRow = nullptr;
        HomeScreenTest::TearDown();
    }
    static MessageData Text(const std::string& text) { return MessageData(MessageCmd::Chat, text); }
    static std::string RowText(UIChatChannel* view, std::size_t i) {
        auto* row = dynamic_cast<UIMessageItem*>(view->mMessages.at(i).get());
        return row && row->chatMessage ? row->chatMessage->text() : "<not a text row>";
    }

    ChatPanelManager* panel = nullptr;
    ChatHandler* handler = nullptr;
    UIChannelManager* manager = nullptr;
    UIChatChannel* world = nullptr;
    UIChatChannel* clan = nullptr;
};

TEST_F(ChatViewTest, TextsOfOneSenderShareARowUntilAnotherKindOfMessageComes) {
    UIChatChannel::emotionSprite = [](const std::string& code) -> engine::SpriteRef {
        return code == "e1" ? std::make_shared<engine::Sprite>() : nullptr;
    };
    // A challenge row stands in for the rows other screens make.
    struct PwmRow : UIMessageBase {
        std::string code;
        bool disabled = false;
        MessageRowKind Kind() const override { return MessageRowKind::PlayWithMe; }
        std::string RoomCode() const override { return code; }
        void DisablePWM() override { disabled = true; }
    };
    UIChatChannel::playWithMeRow = [](UIChatChannel&, engine::Transform& content, const std::string& name, const ChatUserData&,
                                      const MessageData& m) -> UIMessageBase* {
        auto* obj = engine::GameObject::Create(name);
        obj->transform()->SetParent(&content, false);
        auto* row = obj->AddComponent<PwmRow>();
        row->code = m.msg.substr(13, 5);  // {"roomCode":"NNNNN"}
        return row;
    };
    world->AddNewMessage(kAnn, Text("one"));
    world->AddNewMessage(kAnn, Text("two"));
    world->AddNewMessage(kAnn, Text("e1"));  // an emotion: a row of its own
    world->AddNewMessage(kAnn, Text("three"));
    world->AddNewMessage(kBob, Text("bob"));
    world->AddNewMessage(kBob, MessageData(MessageCmd::RaisePWM, R"({"roomCode":"00042"})"));
    world->AddNewMessage(kBob, Text("after the challenge"));
    world->AddNewMessage(kAnn, Text("e1e1e"));  // too long to be an emotion code
    ASSERT_EQ(world->mMessages.size(), 7u);
    EXPECT_EQ(RowText(world, 0), "one\ntwo");
    EXPECT_TRUE(dynamic_cast<UIMessageItem*>(world->mMessages[1].get())->isEmotionMsg);
    EXPECT_EQ(RowText(world, 2), "three");
    EXPECT_EQ(RowText(world, 3), "bob");
    EXPECT_EQ(RowText(world, 5), "after the challenge");
    EXPECT_EQ(RowText(world, 6), "e1e1e");
    EXPECT_EQ(world->mMessages[0]->gameObject()->name(), "0");
    EXPECT_EQ(world->mMessages[6]->gameObject()->name(), "6");

    // The user line: another player's name and time; the own row shows the time alone.
    auto* annRow = dynamic_cast<UIMessageItem*>(world->mMessages[0].get());
    MessageData timed = Text("x");
    timed.time = "09:15:00 AM";
    world->AddNewMessage(kMe, timed);
    auto* mine = dynamic_cast<UIMessageItem*>(world->mMessages.back().get());
    EXPECT_EQ(mine->userInfo->text(), "09:15:00 AM");
    EXPECT_NE(annRow->userInfo->text().find("<color=#fb078b>Ann</color> "), std::string::npos);

    // Taking or withdrawing the challenge closes every row with its code.
    auto* pwm = static_cast<PwmRow*>(world->mMessages[4].get());
    world->AddNewMessage(kAnn, MessageData(MessageCmd::JointPWM, R"({"roomCode":"99999"})"));
    EXPECT_FALSE(pwm->disabled);
    world->AddNewMessage(kAnn, MessageData(MessageCmd::CancelPWM, R"({"roomCode":"00042"})"));
    EXPECT_TRUE(pwm->disabled);
    EXPECT_EQ(world->mMessages.size(), 8u) << "a withdrawal adds no row";
}

TEST_F(ChatViewTest, AViewKeepsItsNewestRowsAndAppendedLinesDoNotCount) {
    world->messageLimit = 30;
    for (int i = 0; i < 31; ++i) world->AddNewMessage(i % 2 ? kAnn : kBob, Text("m" + std::to_string(i)));
    ASSERT_EQ(world->mMessages.size(), 30u);
    EXPECT_EQ(RowText(world, 0), "m1");
    EXPECT_EQ(world->content->childCount(), 30) << "the oldest row is destroyed";
    world->AddNewMessage(kBob, Text("more from Bob"));  // Bob sent m30: appended
    EXPECT_EQ(world->mMessages.size(), 30u);
    EXPECT_EQ(RowText(world, 29), "m30\nmore from Bob");
}

TEST_F(ChatViewTest, ClanMessagesFromOthersShowTheClanBadgeWhileAnotherTabIsSelected) {
    ASSERT_TRUE(world->tabToggle && clan->tabToggle && clan->notification);
    world->tabToggle->SetIsOn(true);
    clan->AddNewMessage(kMe, Text("mine"));
    EXPECT_FALSE(clan->notification->activeSelf());
    clan->AddNewMessage(kAnn, Text("hers"));
    EXPECT_TRUE(clan->notification->activeSelf());
    ASSERT_TRUE(testsupport::SetToggle(clan->tabToggle.get(), true));
    StepFrames(1);
    EXPECT_FALSE(clan->notification->activeSelf());
    clan->AddNewMessage(kBob, Text("while the clan tab is open"));
    EXPECT_FALSE(clan->notification->activeSelf());
}

TEST_F(ChatViewTest, ConversationsOpenWithAHeadAndTheLayoutFollowsTheirCount) {
    std::vector<ChatUserData> senders{kAnn};
    std::vector<MessageData> messages{Text("hi")};
    manager->OnGetMessages(ChannelData::Parse(kAnn), senders, messages);
    EXPECT_TRUE(senders.empty() && messages.empty()) << "the handler's buffers are emptied";
    ASSERT_NE(manager->Conversation(kAnn.id), nullptr);
    auto& ann = manager->actIndivChannel.at(kAnn.id);
    EXPECT_EQ(ann.chatHead->nickNameText->text(), "Ann");
    EXPECT_TRUE(ann.chatHead->notification->activeSelf()) << "another player's first message";
    EXPECT_TRUE(ann.chatHead->addFriendButton->gameObject()->activeSelf()) << "not a friend yet";

    // The own echo adds to the conversation without a badge.
    ann.chatHead->HideNotification();
    manager->OnGetPrivateMessages(ChannelData::Parse(kAnn), kMe, Text("hello back"));
    EXPECT_EQ(manager->Conversation(kAnn.id)->mMessages.size(), 2u);
    EXPECT_FALSE(ann.chatHead->notification->activeSelf());

    auto* scale = ChatPanelScaleManager::Instance();
    StepFrames(2);
    EXPECT_EQ(scale->appliedIndex, 1);
    manager->ShowOrCreatePrivateChannel(ChannelData::Parse(kBob));
    manager->ShowOrCreatePrivateChannel(ChannelData("cccccccccc", "Cid"));
    manager->ShowOrCreatePrivateChannel(ChannelData("dddddddddd", "Dee"));
    StepFrames(2);
    EXPECT_EQ(scale->appliedIndex, 2) << "three or more conversations use the last sizes";
    EXPECT_EQ(manager->chatHeadContent->GetChild(0)->GetComponent<UIChatHeadItem>()->info.id, "dddddddddd")
        << "the newest head is first";

    // Deleting closes it; the next message from Ann opens a fresh, empty-history conversation.
    EventManager::TriggerEvent(EventName::DeleteChatConversationEvent, ChannelData::Parse(kAnn));
    EXPECT_EQ(manager->Conversation(kAnn.id), nullptr);
    manager->OnGetPrivateMessages(ChannelData::Parse(kAnn), kAnn, Text("again"));
    ASSERT_NE(manager->Conversation(kAnn.id), nullptr);
    EXPECT_EQ(manager->Conversation(kAnn.id)->mMessages.size(), 1u);
}

TEST_F(ChatViewTest, AnAvatarInAPublicChannelOpensTheConversationWithThatPlayer) {
    MessageData withAvatar = Text("tap me");
    world->AddNewMessage(kBob, withAvatar);
    auto* row = world->mMessages.back().get();
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(row->gameObject(), "Avatar")));
    ASSERT_NE(manager->Conversation(kBob.id), nullptr);
    // The own row has no avatar to tap; the conversation's rows open nothing.
    world->AddNewMessage(kMe, Text("mine"));
    EXPECT_EQ(testsupport::FindButton(world->mMessages.back()->gameObject(), "Avatar"), nullptr);
}

TEST_F(ChatViewTest, TheChatPlayerFromAMatchIsOpenedOnceWhenTheChannelsLoad) {
    engine::Prefs::SetString(stored_keys::OPT_ID, "eeeeeeeeeeOpponent");
    manager->LoadStart();
    ASSERT_NE(manager->Conversation("eeeeeeeeee"), nullptr);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::OPT_ID, "x"), "");
    EventManager::TriggerEvent(EventName::DeleteChatConversationEvent, ChannelData("eeeeeeeeee", "Opponent"));
    manager->LoadStart();
    EXPECT_EQ(manager->Conversation("eeeeeeeeee"), nullptr);
}

TEST_F(ChatViewTest, LongTextsAreCutForChannelsOnALetterBoundary) {
    const std::string ascii(150, 'a');
    EXPECT_EQ(UIChatChannel::GetCutChatMsg(ascii), std::string(100, 'a'));
    std::string accented;
    for (int i = 0; i < 120; ++i) accented += "é";
    EXPECT_EQ(UIChatChannel::GetCutChatMsg(accented).size(), 200u) << "100 letters of two bytes";
    EXPECT_EQ(UIChatChannel::GetCutChatMsg("short"), "short");
}

}  // namespace
