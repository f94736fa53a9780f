// The home chat against the real server: another player (a scripted client speaking the same
// protocol) and the game meet in the world channel, in private conversations and in presence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/EmotionManager.h"
#include "chat/PlayWithMe.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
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
#include "framework/StoredKeys.h"
#include "support/HomeScreen.h"
#include "support/StoreQuery.h"
#include "backend/identity/BackendIdentity.h"
#include "backend/messages/ClanChatMessages.h"
#include "backend/messages/ClanMessages.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "pvp/PvPGameFlowHandler.h"
#include "pvp/PvPPhotonEventHandler.h"
#include "pvp/RoomManager.h"
#include "server/ClanPeer.h"
#include "server/chat/ChatStore.h"
#include "support/ChatBot.h"
#include "support/ClanSteps.h"
#include "support/PvPBot.h"
#include "support/UiDriver.h"
#include "support/VoidrushServer.h"
#include "../clans/DrawnFrame.h"
#include "backend/PeyroRequestBehaviour.h"
#include "clans/ClanHomeManager.h"
#include "framework/localization/LocalizationManager.h"
#include "support/FingerTap.h"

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
    // Bob, subscribed to the game's world channel; that channel's full name.
    std::string BobListensToTheWorld() {
        const std::string world = ChatHandler::Instance()->DefaultChannelToJoint()[0].ToChannelInfo();
        testsupport::ChatBot& bobChat = Bob();
        bobChat.client().Subscribe({world});
        EXPECT_TRUE(StepUntil([&] { return !bobChat.subscribed.empty(); }, 1800));
        return world;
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

// A player at the panel: types into the world channel's input and taps Send. The text reaches
// another player listening on the server's world channel, the input empties, and the panel
// shows the message once the server echoes it.
TEST_F(ChatServerTest, AMessageTypedAndSentFromThePanelReachesAnotherPlayer) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    const std::string world = BobListensToTheWorld();
    UIChatChannel* view = World(panel);
    ASSERT_NE(view->sendButton.get(), nullptr);
    // The first message goes however soon after the start it is sent: the gap between two
    // sends runs from a send, not from the app's start. That case needs the panel to be up within
    // the gap; on a loaded machine the connection may take longer, and the send below then checks
    // only the rest (the limiter's own table covers the early send either way).
    if (engine::Time::unscaledTime() >= static_cast<float>(ChatTimeValidator::twoMsgsTimeLimit))
        std::printf("the chat panel was up only at %.2f s: the send right after the start is not played here\n",
                    engine::Time::unscaledTime());
    ASSERT_TRUE(testsupport::Type(view->InputFieldChat.get(), "hello Bob, from the panel"));
    ASSERT_TRUE(testsupport::Click(view->sendButton.get()));
    EXPECT_FALSE(dynamic_cast<DialogConfirm*>(Top())) << "no wait asked of the first message";
    EXPECT_EQ(view->InputFieldChat->text(), "");
    ASSERT_TRUE(StepUntil([&] { return !bob->PayloadsOn(world).empty(); }, 1800)) << "Bob never heard the message";
    const auto payload = engine::ParseJson(bob->PayloadsOn(world).back());
    ASSERT_TRUE(payload);
    EXPECT_EQ(engine::JsonGet(*payload, "msg", std::string()), "hello Bob, from the panel");
    ASSERT_TRUE(StepUntil([&] { return view->mMessages.size() == 1; }, 1800));
    EXPECT_EQ(Lines(view), "hello Bob, from the panel");
    // An empty input sends nothing.
    ASSERT_TRUE(testsupport::Click(view->sendButton.get()));
    StepSeconds(7.0f);
    EXPECT_EQ(bob->PayloadsOn(world).size(), 1u);
    EXPECT_FALSE(dynamic_cast<DialogConfirm*>(Top())) << "no refusal for an empty send";
    // The panel closes with its close button.
    ASSERT_TRUE(testsupport::Click(panel->hideButton.get()));
    EXPECT_FALSE(panel->isShowed);
    EXPECT_FALSE(panel->body->activeSelf());
}

TEST_F(ChatServerTest, TheViewsOwnLimitRefusesASecondSendWithinFiveSecondsAndSaysHowLong) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    const std::string world = BobListensToTheWorld();
    testsupport::ChatBot& bobChat = *bob;
    ASSERT_FALSE(bobChat.subscribed.empty());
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
    EventManager::TriggerEvent(EventName::ChatClickEvent, ChannelData::Parse(kBob));
    StepFrames(1);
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
    ASSERT_TRUE(testsupport::BindSocialAccount(server->store(), carl->install().playerId, "carl-fb"));  // Carl signed in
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
    EXPECT_TRUE(box == nullptr || box->textContent->text() != "Chat disconnected. Reconnect?");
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
    const int32_t clanId = testsupport::MakeClan(leader, "Lea", "Chatters", {&self});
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
    // Each public view the panel carries takes its messages from one of the channels joined,
    // and none is left without a channel to fill it.
    const auto& joined = handler->DefaultChannelToJoint();
    ASSERT_EQ(panel->ChannelManager->publicChannels.size(), joined.size());
    for (size_t i = 0; i < joined.size(); ++i) EXPECT_EQ(panel->ChannelManager->publicChannels[i]->channelInfo.id, joined[i].id) << i;
    // The player goes to the clan tab: the views lie one over another and only the open one is in sight.
    StepFrames(1);  // the opened views start on the next frame
    ASSERT_TRUE(testsupport::SetToggle(clanView->tabToggle.get(), true));
    EXPECT_TRUE(clanView->Seen());
    EXPECT_FALSE(World(panel)->Seen());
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

// A member kicked while away: the server's word on membership holds on the device. Reading the
// clan (as the clan button does) forgets the old clan, so the clan tab of the chat shows the
// "no clan" notice, takes no message, offers no aid, and the old channel's talk no longer comes.
TEST_F(ClanChatServerTest, AMemberKickedWhileAwayIsOutOfTheClanChatOnTheDevice) {
    OpenHome();
    auto identity = BackendIdentity::Acquire();
    ASSERT_TRUE(identity);
    ASSERT_TRUE(StepUntil([&] { return identity->isDone(); }, 1800));
    BackendIdentity::Settle(identity);
    servertest::ClanPeer leader(server->url(), "LEADER0001");
    servertest::ClanPeer self(server->url(), "UNUSED0001");
    self.id = BackendIdentity::PlayerId();
    self.token = BackendIdentity::Token();
    const int32_t clanId = testsupport::MakeClan(leader, "Lea", "Chatters", {&self});
    const std::string channel = server::chat::ClanChannelName(clanId);
    // What the device kept from the last time it read its clan.
    engine::Prefs::SetString(stored_keys::CLAN_NAME, "Chatters");
    engine::Prefs::SetString(stored_keys::CLAN_CHANNEL_ID, channel.substr(0, 10));
    engine::Prefs::SetInt(stored_keys::ID_CLAN, clanId);
    ASSERT_NE(PressChat(), nullptr);
    ASSERT_NE(ChatHandler::Instance()->ClanChannelInfo(), nullptr) << "a member enters the clan channel";

    Clan::KickMemberRequest kick;
    kick.kickUserId = self.id;
    ASSERT_EQ(leader.Send<Clan::KickMemberResponse>(kick).status, 0);
    PeyroRequestBehaviour::InitClan();
    ASSERT_TRUE(StepUntil([] {
        ClanHomeManager* home = ClanHomeManager::Existing();
        return home && home->noClan && home->noClan->activeInHierarchy() && ChatPanelManager::Instance;
    }, 1800)) << "the clan home opens on the no-clan view";
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CLAN_CHANNEL_ID, ""), "");

    StepSeconds(1.0f);
    ChatPanelManager* panel = ChatPanelManager::Instance.get();
    ASSERT_TRUE(testsupport::FingerTap(panel->showButton.get())) << "the clan home's chat button";
    ASSERT_TRUE(StepUntil([panel] { return panel->isShowed && ChatHandler::Instance()->IsConnected(); }, 1800));
    StepFrames(2);
    UIChatChannel* clanView = panel->ChannelManager->publicChannels[1].get();
    ASSERT_TRUE(testsupport::SetToggle(clanView->tabToggle.get(), true));
    StepSeconds(1.0f);
    const auto words = [](const char* key) { return Localization::LocalizationManager::Instance()->GetLocalizedValue(std::string_view(key)); };
    EXPECT_TRUE(clanframe::ShowsTextIn(clanView->gameObject(), words("chat_join_a_clan"))) << "the no-clan notice";
    EXPECT_FALSE(clanframe::ShowsTextIn(clanView->gameObject(), words("txt_clan_aid_title"))) << "no aid to ask for";
    EXPECT_FALSE(testsupport::Type(clanView->InputFieldChat.get(), "still here?")) << "the input takes nothing";
    EXPECT_FALSE(testsupport::FingerTap(clanView->sendButton.get())) << "Send takes no tap";

    // The old clan's talk no longer reaches the device.
    auto lea = std::make_unique<testsupport::ChatBot>(*server, testsupport::Registered{leader.id, leader.token}, "LEADER0001Lea");
    ASSERT_TRUE(StepUntil([&] { return lea->Connected(); }, 1800));
    lea->client().Subscribe({channel});
    ASSERT_TRUE(StepUntil([&] { return !lea->subscribed.empty(); }, 1800));
    lea->client().PublishMessage(channel, MessageData(MessageCmd::Chat, "members only").ToMessage(), true);
    StepSeconds(2.0f);
    EXPECT_FALSE(clanframe::ShowsText("members only"));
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
        EXPECT_EQ(box->textContent->text(), "Chat disconnected. Reconnect?");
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

namespace {

// A chat id restored from another player's cloud save is bound to that player on the server.
TEST_F(ChatServerTest, AChatIdOfAnotherPlayerIsReplacedByAFreshOneAndTheChatConnects) {
    // Bob holds his chat id before the game starts with a copy of it.
    bob = std::make_unique<testsupport::ChatBot>(*server, "BOB0000001", kBob.SenderID());
    ASSERT_TRUE(testsupport::PumpChatUntil([this] { return bob->Connected(); }));
    testsupport::ChatBot& bobChat = *bob;
    engine::Prefs::SetString(stored_keys::CHAT_ID, kBob.id);
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr) << "the refused hello is followed by one with a fresh id";
    auto* handler = ChatHandler::Instance();
    EXPECT_NE(handler->myInfo.id, kBob.id);
    EXPECT_EQ(handler->myInfo.id.size(), ChatUserData::kIdLength);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CHAT_ID, ""), handler->myInfo.id) << "kept for the next start";
    auto* box = dynamic_cast<DialogConfirm*>(Top());
    EXPECT_TRUE(box == nullptr || box->textContent->text() != "Chat disconnected. Reconnect?") << "no reconnect prompt";
    EXPECT_TRUE(bobChat.Connected()) << "Bob keeps his own connection";
    // The fresh id speaks as the game's own player.
    const std::string world = handler->DefaultChannelToJoint()[0].ToChannelInfo();
    bobChat.client().Subscribe({world});
    ASSERT_TRUE(StepUntil([&] { return !bobChat.subscribed.empty(); }, 1800));
    ASSERT_TRUE(Send(World(panel), "new me"));
    ASSERT_TRUE(StepUntil([&] { return !bobChat.SendersOn(world).empty(); }, 1800));
    EXPECT_EQ(bobChat.SendersOn(world).front(), handler->myInfo.SenderID());
}

// Play-with-me: a challenge is a chat message whose text is the challenge; its room code is the
// name of the coded room on the rooms service where the two players meet.
class PlayWithMeServerTest : public ChatServerTest {
protected:
    // The home opens with the player's stored profile; a player who may take part is put in place then.
    ChatPanelManager* OpenChatAsAPlayerWhoMayChallenge() {
        auto* panel = OpenChat();
        DecodeData::Set(GAMESTATE::LEVEL, 12);
        GoldInapp::gold = 50000;
        ItemManager::combatPower = 60000;
        return panel;
    }
    static UIPlayWithMeItem* ChallengeRow(UIChatChannel* view) {
        for (auto& row : view->mMessages)
            if (auto* r = dynamic_cast<UIPlayWithMeItem*>(row.get())) return r;
        return nullptr;
    }
    static std::optional<PWMData> Sent(const std::string& payload, MessageCmd cmd) {
        auto message = MessageData::Parse(payload);
        return message && message->cmd == cmd ? PWMData::Parse(message->msg) : std::nullopt;
    }
    static RoomClient& Rooms() { return PvPPhotonEventHandler::Instance()->client(); }
};

TEST_F(PlayWithMeServerTest, AChallengeAcceptedOpensOneRoomBothPlayersJoin) {
    auto* panel = OpenChatAsAPlayerWhoMayChallenge();
    ASSERT_NE(panel, nullptr);
    const std::string world = BobListensToTheWorld();
    testsupport::ChatBot& bobChat = *bob;
    ASSERT_FALSE(bobChat.subscribed.empty());
    // Bob waits in the coded room of his challenge, then posts it.
    testsupport::PvPBot bobRooms(*server, "BOBROOMS01");
    ASSERT_TRUE(StepUntil([&] { return bobRooms.Ready(); }, 1800));
    bobRooms.client().CreateRoom("04321", 2, 1000, {}, {}, {});
    ASSERT_TRUE(StepUntil([&] { return bobRooms.client().InRoom(); }, 1800));
    const std::string challenge = R"({"bet":1000,"betType":"Gold","combat":50000,"level":9,"roomCode":"04321","time":"07:00:00 PM"})";
    bobChat.client().PublishMessage(world, MessageData(MessageCmd::RaisePWM, challenge).ToMessage());

    UIChatChannel* view = World(panel);
    ASSERT_TRUE(StepUntil([&] { return ChallengeRow(view) != nullptr; }, 1800));
    UIPlayWithMeItem* row = ChallengeRow(view);
    EXPECT_TRUE(row->FullInfoGroup->activeSelf());
    EXPECT_EQ(row->level->text(), "9");
    EXPECT_EQ(row->cp->text(), "50,000");
    EXPECT_EQ(row->betText->text(), "PvP 1,000");

    ASSERT_TRUE(testsupport::Click(row->pwmButton.get()));
    EXPECT_FALSE(row->isWaitingForOpt) << "the row closes before the server is asked";
    EXPECT_FALSE(testsupport::Click(row->pwmButton.get())) << "and takes no second press";
    // The acceptance reaches the channel with the challenge's own text.
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& p : bobChat.PayloadsOn(world))
                if (auto joint = Sent(p, MessageCmd::JointPWM)) return joint->roomCode == "04321";
            return false;
        },
        3600));
    EXPECT_TRUE(ItemManager::fromChat);
    ASSERT_TRUE(PWMHandOver::pwmData);
    EXPECT_EQ(PWMHandOver::pwmData->roomCode, "04321");
    EXPECT_FALSE(PWMHandOver::pwmChannelInfo) << "only the challenger withdraws";
    // The game goes to the waiting room and joins Bob's room: one room, both players.
    ASSERT_TRUE(StepUntil([&] { return Rooms().InRoom() && Rooms().players().size() == 2; }, 3600));
    EXPECT_EQ(Rooms().roomName(), "04321");
    EXPECT_EQ(bobRooms.client().players().size(), 2u);
    EXPECT_EQ(ItemManager::maxPlayer, 2);
    ASSERT_TRUE(PvPGameFlowHandler::Instance()->Config());
    EXPECT_EQ(PvPGameFlowHandler::Instance()->Config()->pvpType, PVPType::PvP1vs1Chat);
    EXPECT_EQ(PvPGameFlowHandler::Instance()->Config()->bet, 1000);
}

TEST_F(PlayWithMeServerTest, AChallengeInAConversationWaitsInItsRoomAndLeavingWithdrawsItPrivately) {
    auto* panel = OpenChatAsAPlayerWhoMayChallenge();
    ASSERT_NE(panel, nullptr);
    auto* handler = ChatHandler::Instance();
    testsupport::ChatBot& bobChat = Bob();
    bobChat.client().SendPrivateMessage(handler->myInfo.SenderID(), MessageData(MessageCmd::Chat, "fancy a match?").ToMessage());
    auto* manager = panel->ChannelManager.get();
    ASSERT_TRUE(StepUntil([&] { return manager->Conversation(kBob.id) != nullptr; }, 1800));
    UIChatChannel* conversation = manager->Conversation(kBob.id);
    EventManager::TriggerEvent(EventName::ChatClickEvent, ChannelData::Parse(kBob));
    StepFrames(1);

    // The challenge button opens the bet chooser; a 60,000 player gets the first group.
    ASSERT_TRUE(testsupport::Click(conversation->pwmButton.get()));
    auto* chooser = dynamic_cast<PWMModePopup*>(Top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->showsGroup2);
    EXPECT_TRUE(chooser->button1k->gameObject()->activeSelf());
    EXPECT_FALSE(chooser->button20k->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::Click(chooser->button3k.get()));

    // Posted privately to Bob, then the game waits in the room named by its code.
    std::optional<PWMData> raised;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& p : bobChat.privates)
                if (p.sender == handler->myInfo.SenderID() && (raised = Sent(p.payload, MessageCmd::RaisePWM))) return true;
            return false;
        },
        3600));
    EXPECT_EQ(raised->bet, 3000);
    EXPECT_EQ(raised->level, 12);
    EXPECT_FALSE(ItemManager::pwmPublicChannel);
    ASSERT_TRUE(PWMHandOver::pwmChannelInfo);
    EXPECT_EQ(PWMHandOver::pwmChannelInfo->id, kBob.id);
    ASSERT_TRUE(StepUntil([&] { return Rooms().InRoom(); }, 3600));
    EXPECT_EQ(Rooms().roomName(), raised->roomCode);

    // Leaving the waiting room withdraws it where it was posted.
    ASSERT_TRUE(ChatHandler::Existing() && ChatHandler::Existing()->IsConnected()) << "the chat stays connected in the waiting room";
    EXPECT_TRUE(ItemManager::fromChat);
    auto* room = engine::FindObjectOfType<RoomManager>();
    ASSERT_NE(room, nullptr);
    room->ClickLeave();
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& p : bobChat.privates)
                if (auto cancel = Sent(p.payload, MessageCmd::CancelPWM)) return cancel->roomCode == raised->roomCode;
            return false;
        },
        3600));
    EXPECT_FALSE(PWMHandOver::pwmChannelInfo);
    EXPECT_TRUE(StepUntil([&] { return !Rooms().InRoom(); }, 1800));
}

TEST_F(PlayWithMeServerTest, AWorldChallengeNobodyTakesWithinFiveMinutesIsWithdrawnFromTheChannel) {
    auto* panel = OpenChatAsAPlayerWhoMayChallenge();
    ASSERT_NE(panel, nullptr);
    const std::string world = BobListensToTheWorld();
    testsupport::ChatBot& bobChat = *bob;
    ASSERT_FALSE(bobChat.subscribed.empty());
    ItemManager::combatPower = 80000;  // the second group of stakes
    ASSERT_TRUE(testsupport::Click(World(panel)->pwmButton.get()));
    auto* chooser = dynamic_cast<PWMModePopup*>(Top());
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->showsGroup2);
    EXPECT_FALSE(chooser->button1k->gameObject()->activeSelf());
    ASSERT_TRUE(testsupport::Click(chooser->button20k.get()));
    std::optional<PWMData> raised;
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& p : bobChat.PayloadsOn(world))
                if ((raised = Sent(p, MessageCmd::RaisePWM))) return true;
            return false;
        },
        3600));
    EXPECT_EQ(raised->bet, 20000);
    EXPECT_TRUE(ItemManager::pwmPublicChannel);
    ASSERT_TRUE(StepUntil([&] { return Rooms().InRoom(); }, 3600));
    // The coded room's wait runs out with nobody come.
    StepSeconds(RoomManager::WAIT_JOIN_WITH_CODE_MINUTES * 60 + 2);
    ASSERT_TRUE(StepUntil(
        [&] {
            for (const auto& p : bobChat.PayloadsOn(world))
                if (auto cancel = Sent(p, MessageCmd::CancelPWM)) return cancel->roomCode == raised->roomCode;
            return false;
        },
        3600));
    EXPECT_FALSE(PWMHandOver::pwmChannelInfo);
    EXPECT_TRUE(StepUntil([&] { return !Rooms().InRoom(); }, 1800));
}

}  // namespace
