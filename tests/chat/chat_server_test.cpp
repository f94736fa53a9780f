// The home chat against the real server: another player (a scripted client speaking the same
// protocol) and the game meet in the world channel, in private conversations and in presence.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/flags/FlagManager.h"
#include "profile/StoredKeys.h"
#include "support/HomeScreen.h"
#include "backend/identity/BackendIdentity.h"
#include "backend/messages/ClanChatMessages.h"
#include "backend/messages/ClanMessages.h"
#include "profile/GAMESTATE.h"
#include "server/ClanPeer.h"
#include "server/chat/ChatStore.h"
#include "support/ChatBot.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"

namespace {

const ChatUserData kBob{"bbbbbbbbbb", "Bob"};

class ChatServerTest : public testsupport::HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        engine::Device::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        server = std::make_unique<testsupport::VoidrushServer>();
        server->UseForGame();
        engine::Prefs::SetString(stored_keys::NAME_USER, "Pilot");
        // Sends in the first seconds after start are inside the limiter's gap.
        StepSeconds(6.0f);
    }
    void TearDown() override {
        bob.reset();
        HomeScreenTest::TearDown();
        server.reset();
    }
    // Opens home, presses the chat button and waits for the panel to open on a connection.
    ChatPanelManager* OpenChat() {
        OpenHome();
        return PressChat();
    }
    ChatPanelManager* PressChat() {
        auto* panel = ChatPanelManager::Instance.get();
        if (!panel || !testsupport::Click(panel->showButton.get())) return nullptr;
        if (!StepUntil([panel] { return panel->isShowed && ChatHandler::Instance()->IsConnected(); }, 1800)) return nullptr;
        return panel;
    }
    testsupport::ChatBot& Bob() {
        if (!bob) bob = std::make_unique<testsupport::ChatBot>(*server, "BOB0000001", kBob.SenderID());
        EXPECT_TRUE(StepUntil([this] { return bob->Connected(); }, 1800));
        return *bob;
    }
    static UIChatChannel* World(ChatPanelManager* panel) { return panel->ChannelManager->publicChannels[0].get(); }
    static std::string Lines(UIChatChannel* view) {
        std::string all;
        for (auto& row : view->mMessages)
            if (auto* item = dynamic_cast<UIMessageItem*>(row.get())) all += (all.empty() ? "" : "|") + item->chatMessage->text();
        return all;
    }
    bool Send(UIChatChannel* view, const std::string& text) {
        return testsupport::Type(view->InputFieldChat.get(), text) && testsupport::EndEdit(view->InputFieldChat.get());
    }

    std::unique_ptr<testsupport::VoidrushServer> server;
    std::unique_ptr<testsupport::ChatBot> bob;
};

TEST_F(ChatServerTest, AnotherPlayersMessageArrivesInTheWorldViewAndTheOwnComesBackStamped) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    auto* handler = ChatHandler::Instance();
    ASSERT_EQ(handler->DefaultChannelToJoint().size(), 1u) << "no clan: the world channel alone";
    EXPECT_EQ(handler->ClanChannelInfo(), nullptr);
    const std::string world = handler->DefaultChannelToJoint()[0].ToChannelInfo();
    EXPECT_EQ(world.substr(9), "0World");

    testsupport::ChatBot& bobChat = Bob();
    bobChat.client().Subscribe({world});
    ASSERT_TRUE(StepUntil([&] { return !bobChat.subscribed.empty(); }, 1800));
    bobChat.client().PublishMessage(world, MessageData(MessageCmd::Chat, "hello from Bob").ToMessage());
    UIChatChannel* view = World(panel);
    ASSERT_TRUE(StepUntil([&] { return view->mMessages.size() == 1; }, 1800));
    auto* row = dynamic_cast<UIMessageItem*>(view->mMessages[0].get());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->chatMessage->text(), "hello from Bob");
    EXPECT_EQ(row->info.name, "Bob");
    EXPECT_TRUE(row->isOptMessage);

    // The player's text goes out cut to 100 characters and is shown when the service echoes it.
    ASSERT_TRUE(Send(view, std::string(150, 'x')));
    EXPECT_EQ(view->InputFieldChat->text(), "");
    ASSERT_TRUE(StepUntil([&] { return view->mMessages.size() == 2 && bobChat.PayloadsOn(world).size() == 2; }, 1800));
    auto* mine = dynamic_cast<UIMessageItem*>(view->mMessages[1].get());
    EXPECT_FALSE(mine->isOptMessage);
    EXPECT_EQ(mine->chatMessage->text(), std::string(100, 'x'));
    EXPECT_EQ(bobChat.SendersOn(world).at(1), handler->myInfo.SenderID()) << "the server names the sender from the session";
}

TEST_F(ChatServerTest, TheViewsOwnLimitRefusesASecondSendWithinFiveSecondsAndSaysHowLong) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    const std::string world = ChatHandler::Instance()->DefaultChannelToJoint()[0].ToChannelInfo();
    testsupport::ChatBot& bobChat = Bob();
    bobChat.client().Subscribe({world});
    ASSERT_TRUE(StepUntil([&] { return !bobChat.subscribed.empty(); }, 1800));
    UIChatChannel* view = World(panel);
    ASSERT_TRUE(Send(view, "first"));
    ASSERT_TRUE(Send(view, "second"));
    auto* box = dynamic_cast<DialogConfirm*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textContent->text(), "Waiting 5 seconds...");
    EXPECT_EQ(view->InputFieldChat->text(), "second") << "the refused text stays for a later send";
    ASSERT_TRUE(StepUntil([&] { return view->mMessages.size() == 1; }, 1800));
    StepSeconds(1.0f);
    EXPECT_EQ(bobChat.PayloadsOn(world).size(), 1u);
    EXPECT_EQ(Lines(view), "first");
}

TEST_F(ChatServerTest, SubscribingShowsTheLastThirtyMessagesInTheirOrder) {
    // Bob's 35 messages are already in the world channel of the game's group when it comes in.
    OpenHome();
    const std::string world = ChatHandler::WorldGroupId(FlagManager::Instance()->GetMyContryCode()) + "0World";
    for (int i = 0; i < 35; ++i)
        server::chat::AppendMessage(server->store(), testsupport::kChatAppId, ChatHandler::kAppVersion, world, kBob.SenderID(),
                                    MessageData(MessageCmd::Chat, "m" + std::to_string(i)).ToMessage(), false, 1000 + i);
    auto* panel = PressChat();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(ChatHandler::Instance()->DefaultChannelToJoint()[0].ToChannelInfo(), world);
    UIChatChannel* view = World(panel);
    std::string expected;
    for (int i = 5; i < 35; ++i) expected += (expected.empty() ? "" : "\n") + ("m" + std::to_string(i));
    ASSERT_TRUE(StepUntil([&] { return !view->mMessages.empty() && Lines(view) == expected; }, 1800)) << Lines(view);
}

TEST_F(ChatServerTest, APrivateMessageOpensAConversationAndTheReplyReachesTheSender) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    const std::string me = ChatHandler::Instance()->myInfo.SenderID();
    testsupport::ChatBot& bobChat = Bob();
    bobChat.client().SendPrivateMessage(me, MessageData(MessageCmd::Chat, "psst").ToMessage());
    auto* manager = panel->ChannelManager.get();
    ASSERT_TRUE(StepUntil([&] { return manager->Conversation(kBob.id) != nullptr; }, 1800));
    UIChatChannel* conversation = manager->Conversation(kBob.id);
    EXPECT_EQ(conversation->channelInfo.channelName, "Bob");
    // The player taps its chat head.
    EventManager::TriggerEvent(EventName::ChatClickEvent, ChannelData::Parse(kBob));
    StepFrames(1);
    EXPECT_EQ(Lines(conversation), "psst");
    // A conversation sends the whole text, and both ends get it.
    const std::string longText(150, 'y');
    ASSERT_TRUE(Send(conversation, longText));
    ASSERT_TRUE(StepUntil([&] { return bobChat.privates.size() >= 2 && conversation->mMessages.size() == 2; }, 1800));
    auto back = MessageData::Parse(bobChat.privates.back().payload);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->msg, longText);
    EXPECT_EQ(bobChat.privates.back().sender, me);
}

TEST_F(ChatServerTest, AFriendsPresenceAndRequestsReachTheFriendList) {
    FriendListData stored;
    stored.friendsList.push_back(kBob);
    engine::Prefs::SetString(stored_keys::FRIEND_LIST_B, stored.ToJson());
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    auto* handler = ChatHandler::Instance();
    ASSERT_EQ(handler->FriendList().size(), 1u);
    std::vector<StatusData> reports;
    std::vector<float> reportedAt;
    handler->FriendStatusUpdateDelegate.AddListener([&](const StatusData& s) {
        reports.push_back(s);
        reportedAt.push_back(engine::Time::unscaledTime());
    });
    testsupport::ChatBot& bobChat = Bob();
    bobChat.client().SetOnlineStatus(3, "back soon");
    ASSERT_TRUE(StepUntil([&] { return handler->GetFriendStatus(kBob) == 3; }, 1800));
    const float storedAt = engine::Time::unscaledTime();
    ASSERT_TRUE(StepUntil([&] { return !reports.empty() && reports.back().status == 3; }, 1800));
    EXPECT_GE(reportedAt.back() - storedAt, ChatHandler::kStatusDelaySeconds - 0.05f) << "listeners hear half a second later";
    EXPECT_TRUE(reports.back().user.IsSameUser(kBob));
    EXPECT_EQ(reports.back().GetReadableStatus(), "Away");

    // A friend request from somebody else waits for an answer; the echo of the player's own
    // request to that player raises nothing.
    auto carl = std::make_unique<testsupport::ChatBot>(*server, "CARL000001", "ccccccccccCarl");
    ASSERT_TRUE(StepUntil([&] { return carl->Connected(); }, 1800));
    std::vector<std::string> requests;
    handler->FriendRequestDelegate.AddListener([&](const ChatUserData& u) { requests.push_back(u.SenderID()); });
    MessageData request(MessageCmd::FriendRequest, "Hi");
    request.fbId = "carl-fb";
    carl->client().SendPrivateMessage(handler->myInfo.SenderID(), request.ToMessage());
    ASSERT_TRUE(StepUntil([&] { return !requests.empty(); }, 1800));
    EXPECT_EQ(requests, std::vector<std::string>{"ccccccccccCarl"});
    const ChatUserData carlUser = ChatUserData::Parse("ccccccccccCarl");
    ASSERT_TRUE(handler->IsWaitingRequestAccept(carlUser));
    EXPECT_EQ(handler->waitingRequestList.front().fbId, "carl-fb");
    handler->SendFriendRequest(ChannelData::Parse(kBob), "Hi");
    ASSERT_TRUE(StepUntil([&] { return !bobChat.privates.empty(); }, 1800));
    StepFrames(10);
    EXPECT_EQ(requests.size(), 1u) << "the own request comes back and is not a request to answer";
    EXPECT_EQ(MessageData::Parse(bobChat.privates.back().payload)->cmd, MessageCmd::FriendRequest);
    EXPECT_EQ(panel->ChannelManager->Conversation("cccccccccc"), nullptr) << "a request is not a conversation";
}

TEST_F(ChatServerTest, OpeningHomeClosesTheChatWithoutAskingToReconnect) {
    ASSERT_NE(OpenChat(), nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Home"));
    StepFrames(5);
    auto* handler = ChatHandler::Instance();
    EXPECT_FALSE(handler->IsConnected());
    auto* box = dynamic_cast<DialogConfirm*>(Top());
    EXPECT_TRUE(box == nullptr || box->textContent->text() != "Disconnect chat msg");
}

}  // namespace

namespace {

class ClanChatServerTest : public ChatServerTest {};

// The clan channel: only members enter it, and its stored history comes from the clan server
// (code 1002) in front of what the channel itself brings.
TEST_F(ClanChatServerTest, AMembersClanTabShowsTheStoredHistoryThenTheLiveMessages) {
    OpenHome();
    auto identity = BackendIdentity::Acquire();
    ASSERT_TRUE(identity);
    ASSERT_TRUE(StepUntil([&] { return identity->isDone(); }, 1800));
    BackendIdentity::Settle(identity);
    ASSERT_FALSE(BackendIdentity::Token().empty());
    // The game's player joins a clan another player leads.
    servertest::ClanPeer leader(server->url(), "LEADER0001");
    servertest::ClanPeer self(server->url(), "UNUSED0001");
    self.id = BackendIdentity::PlayerId();
    self.token = BackendIdentity::Token();
    Clan::CreateClanRequest create;
    create.name = "Lea";
    Clan::ClanInfo info;
    info.name = "Chatters";
    create.clan = info;
    ASSERT_EQ(leader.Send<Clan::CreateClanResponse>(create).status, 0);
    const int32_t clanId = leader.Send<Clan::ReadClanInfoResponse>(Clan::ReadClanInfoRequest{}).clan->clanId;
    Clan::AskJoinClanRequest ask;
    ask.name = self.id;
    ask.clanId = clanId;
    ASSERT_EQ(self.Send<Clan::AskJoinClanResponse>(ask).status, 0);
    Clan::FetchJoinClanRequest fetch;
    fetch.limit = 50;
    Clan::ApproveJoinClanRequest approve;
    approve.reqId = leader.Send<Clan::FetchJoinClanResponse>(fetch).records->front().reqId;
    approve.accept = true;
    ASSERT_EQ(leader.Send<Clan::ApproveJoinClanResponse>(approve).status, 0);
    const std::string channel = server::chat::ClanChannelName(clanId);
    engine::Prefs::SetString(stored_keys::CLAN_NAME, "Chatters");
    engine::Prefs::SetString(stored_keys::CLAN_CHANNEL_ID, channel.substr(0, 10));

    // Two messages already kept as the clan's history.
    const std::pair<const char*, const char*> stored[] = {{"LEADER0001Lea", "stored one"}, {"MEMBER0002Max", "stored two"}};
    int64_t at = 1;
    for (const auto& [sender, text] : stored)
        server::chat::AppendMessage(server->store(), testsupport::kChatAppId, ChatHandler::kAppVersion, channel, sender,
                                    MessageData(MessageCmd::Chat, text).ToMessage(), true, at++);

    auto* panel = PressChat();
    ASSERT_NE(panel, nullptr);
    auto* handler = ChatHandler::Instance();
    ASSERT_NE(handler->ClanChannelInfo(), nullptr);
    EXPECT_EQ(handler->ClanChannelInfo()->ToChannelInfo(), channel);
    UIChatChannel* clanView = panel->ChannelManager->publicChannels[1].get();
    ASSERT_TRUE(StepUntil([&] { return clanView->mMessages.size() == 2; }, 1800));
    EXPECT_EQ(Lines(clanView), "stored one|stored two");
    const auto& fetched = GAMESTATE::firstTimeInitChat;
    EXPECT_NE(std::find(fetched.begin(), fetched.end(), channel), fetched.end()) << "asked once per connection";

    // A live message of the clan follows the history, and the player's own publish asks the
    // server to keep it as history too.
    auto lea = std::make_unique<testsupport::ChatBot>(*server, testsupport::Registered{leader.id, leader.token}, "LEADER0001Lea");
    ASSERT_TRUE(StepUntil([&] { return lea->Connected(); }, 1800));
    lea->client().Subscribe({channel});
    ASSERT_TRUE(StepUntil([&] { return !lea->subscribed.empty(); }, 1800));
    lea->client().PublishMessage(channel, MessageData(MessageCmd::Chat, "live").ToMessage(), true);
    ASSERT_TRUE(StepUntil([&] { return clanView->mMessages.size() == 3; }, 1800));
    EXPECT_EQ(Lines(clanView), "stored one|stored two|live");
    ASSERT_TRUE(Send(clanView, "from me"));
    ASSERT_TRUE(StepUntil([&] { return lea->PayloadsOn(channel).size() == 2; }, 1800));
    const auto history = self.Send<Clan::LoadChannelHistoryResponse>([&] {
        Clan::LoadChannelHistoryRequest r;
        r.channelName = channel;
        return r;
    }());
    ASSERT_TRUE(history.records);
    ASSERT_EQ(history.records->size(), 4u);
    EXPECT_EQ(MessageData::Parse(history.records->back().Message.value_or(""))->msg, "from me");
}

}  // namespace

namespace {

// A connection the app did not close asks on the home screen whether to connect again.
TEST_F(ChatServerTest, AnUnaskedDropOnHomeOffersToReconnectAndNoClosesThePanel) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    auto* handler = ChatHandler::Instance();
    const testsupport::Registered me{BackendIdentity::PlayerId(), BackendIdentity::Token()};
    for (bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // The same identity connecting elsewhere replaces this connection.
        auto elsewhere = std::make_unique<testsupport::ChatBot>(*server, me, handler->myInfo.SenderID());
        ASSERT_TRUE(StepUntil([&] { return !handler->IsConnected(); }, 1800));
        auto* box = dynamic_cast<DialogConfirm*>(Top());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textContent->text(), "Disconnect chat msg");
        elsewhere.reset();
        if (yes) {
            ASSERT_TRUE(testsupport::Click(box->YesButton.get()));
            ASSERT_TRUE(StepUntil([&] { return handler->IsConnected(); }, 1800));
            EXPECT_TRUE(panel->isShowed);
        } else {
            ASSERT_TRUE(testsupport::Click(box->NoButton.get()));
            EXPECT_TRUE(StepUntil([&] { return !panel->isShowed; }, 300));
            EXPECT_FALSE(handler->IsConnected());
        }
    }
}

}  // namespace
