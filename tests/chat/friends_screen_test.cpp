// The chat panel's friends tab against the real server: other players (scripted clients speaking
// the chat protocol) ask to be friends, are accepted, denied, added from a conversation's chat
// head and unfriended, and the badge on the tab counts what waits for an answer.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "chat/ChatHandler.h"
#include "chat/ChatPanelManager.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "chat/UIFriendManager.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "framework/StoredKeys.h"
#include "chat/ChatScreenTest.h"
#include "../clans/DrawnFrame.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/RectTransform.h"
#include "support/FingerTap.h"
#include "support/ChatBot.h"
#include "support/StoreQuery.h"
#include "support/UiDriver.h"

namespace {

// The ten-character ids are what the tests look players up by, for example in `actIndivChannel`.
// The names also matter beyond display, because `Bot` derives the player id it asks for from them.
const ChatUserData kBob{"bbbbbbbbbb", "Bob"};
const ChatUserData kCarl{"cccccccccc", "Carl"};

// Each test opens the panel with `OpenChat`, brings in other players with `Bot`, and then compares
// three places that must agree: the panel's rows and badge, the `ChatHandler` singleton, and the
// friend list stored in `Prefs`. What a bot sends arrives only while frames run, so tests wait
// with `StepUntil` before they look, whereas effects of the player's own clicks are mostly checked
// with no frame in between.
class FriendsScreenTest : public chattest::ChatScreenTest {
protected:
    void TearDown() override {
        // The bots were built on the fixture's server, so they go before the base teardown. Left
        // to the destructor, they would outlive it, since members are destroyed only after
        // `TearDown` has run.
        bots.clear();
        ChatScreenTest::TearDown();
    }
    // Home with these friends stored, the chat button, and the panel open on a connection.
    ChatPanelManager* OpenChat(const std::vector<ChatUserData>& stored = {}) {
        // The list is written before the home opens, so it is already there for whatever the
        // start-up reads. With no friends given the key is left untouched instead of being set to
        // an empty list.
        if (!stored.empty()) engine::Prefs::SetString(stored_keys::FRIEND_LIST_B, FriendListData{stored}.ToJson());
        OpenHome();
        return PressChat();
    }
    // Connects a scripted player and returns once it is online. The wanted player id is the name
    // in capitals, padded with zeros to nine characters and closed with a 1, so "Bob" gives
    // BOB0000001 and "Carl" gives CARL000001. Two names that share their first nine letters would
    // ask for the same id. The returned reference stays valid when more bots are added, because
    // the vector holds pointers and moves only those.
    testsupport::ChatBot& Bot(const ChatUserData& who) {
        std::string wanted = who.name;
        // `toupper` is undefined for negative values, hence the step through unsigned char.
        for (char& c : wanted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        wanted = (wanted + "0000000000").substr(0, 9) + "1";
        bots.push_back(std::make_unique<testsupport::ChatBot>(*server, wanted, who.SenderID()));
        testsupport::ChatBot& bot = *bots.back();
        // An EXPECT and not an ASSERT, because a gtest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(StepUntil([&] { return bot.Connected(); }, 1800));
        return bot;
    }
    // Only sends: the caller has to run frames until the request shows up. The receiver's id is
    // read from the handler at the time of the call, so the chat must be open by then. The social
    // id travels inside the message and is empty for a player without one.
    void AskToBeFriends(testsupport::ChatBot& bot, const std::string& fbId = "") {
        MessageData request(MessageCmd::FriendRequest, "Hi");
        request.fbId = fbId;
        bot.client().SendPrivateMessage(ChatHandler::Instance()->myInfo.SenderID(), request.ToMessage());
    }
    // Counts the requests this bot has received from the game's player. Payloads that do not
    // parse, other commands and other senders are passed over, so ordinary chat does not disturb
    // the count.
    static int FriendRequestsFromMe(const testsupport::ChatBot& bot) {
        int n = 0;
        for (const auto& p : bot.privates) {
            auto m = MessageData::Parse(p.payload);
            if (m && m->cmd == MessageCmd::FriendRequest && p.sender == ChatHandler::Instance()->myInfo.SenderID()) ++n;
        }
        return n;
    }
    static UIFriendManager* Friends(ChatPanelManager* panel) { return panel->FriendManager.get(); }
    static engine::Toggle* FriendsTab(ChatPanelManager* panel) {
        return testsupport::FindUi<engine::Toggle>(panel->gameObject(), "Panel/TabFriends");
    }
    static FriendNotification* Badge(ChatPanelManager* panel) {
        return testsupport::FindUi<FriendNotification>(panel->gameObject(), "Panel/TabFriends/Noti");
    }
    // Returns null when no row matches, which the tests use as proof that a row is gone. Answering
    // a request removes its row, so look it up again for each click instead of keeping the
    // pointer.
    static UIFriendRequestItem* RequestRow(UIFriendManager* friends, const ChatUserData& who) {
        for (auto& r : friends->friendRequestList)
            if (r && r->info.IsSameUser(who)) return r.get();
        return nullptr;
    }
    static UIFriendItem* FriendRow(UIFriendManager* friends, const ChatUserData& who) {
        for (auto& r : friends->friendList)
            if (r && r->info.IsSameUser(who)) return r.get();
        return nullptr;
    }
    // The rows as shown, top first: "F:name" for a friend, "R:name" for a request.
    static std::string Shown(UIFriendManager* friends) {
        std::string all;
        engine::Transform* content = friends->friendListContent.get();
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i)->gameObject();
            const char* kind = row->GetComponent<UIFriendItem>() ? "F:" : "R:";
            all += (all.empty() ? "" : "|") + std::string(kind) + row->GetComponent<UIChatUser>()->info.name;
        }
        return all;
    }
    static std::string Stored() { return engine::Prefs::GetString(stored_keys::FRIEND_LIST_B, ""); }

    std::vector<std::unique_ptr<testsupport::ChatBot>> bots;
};

TEST_F(FriendsScreenTest, TwoRequestsAreCountedAcceptingOneMakesAFriendAndDenyingTheOtherHidesTheBadge) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    UIFriendManager* friends = Friends(panel);
    FriendNotification* badge = Badge(panel);
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->Shown()) << "no request yet";
    // The empty-list notice comes 0.2 seconds late, so it can only be judged after a longer wait.
    StepSeconds(0.3f);
    EXPECT_TRUE(friends->friendText->activeSelf()) << "no friend and no request: the empty-list notice";

    testsupport::ChatBot& bob = Bot(kBob);
    testsupport::ChatBot& carl = Bot(kCarl);
    // The store ties Bob's player to the same social id that his request carries in the next step.
    ASSERT_TRUE(testsupport::BindSocialAccount(server->store(), bob.install().playerId, "bob-fb"));  // Bob signed in
    AskToBeFriends(bob, "bob-fb");
    // Bob's request has to be in before Carl asks. Sent together they could arrive in either
    // order, and the check for the newest on top would mean nothing.
    ASSERT_TRUE(StepUntil([&] { return friends->friendRequestCount == 1; }, 1800));
    AskToBeFriends(carl);
    ASSERT_TRUE(StepUntil([&] { return friends->friendRequestCount == 2; }, 1800));
    EXPECT_TRUE(badge->Shown());
    EXPECT_EQ(badge->number->text(), "2");
    EXPECT_EQ(badge->lastAnimation, "NotificationAnimation");
    EXPECT_EQ(Shown(friends), "R:Carl|R:Bob") << "the newest request on top";
    StepSeconds(0.3f);
    EXPECT_FALSE(friends->friendText->activeSelf());

    // The player opens the friends tab and accepts Bob.
    ASSERT_TRUE(testsupport::SetToggle(FriendsTab(panel), true));
    StepFrames(2);
    // A row that is answered goes at once, the button with it.
    testsupport::Click(RequestRow(friends, kBob)->acceptButton.get());
    ChatHandler* handler = ChatHandler::Instance();
    // No frame runs between the click and these checks, so the handler, the stored list, the badge
    // and the rows must all have changed within the click itself.
    EXPECT_TRUE(handler->IsFriend(kBob));
    EXPECT_FALSE(handler->IsWaitingRequestAccept(kBob));
    EXPECT_NE(Stored().find("bob-fb"), std::string::npos) << "the friend is stored with the social id the request carried";
    EXPECT_EQ(badge->number->text(), "1");
    EXPECT_EQ(Shown(friends), "F:Bob|R:Carl");

    // Denying Carl leaves nothing waiting and hides the badge; Carl is no friend.
    testsupport::Click(RequestRow(friends, kCarl)->denyButton.get());
    EXPECT_FALSE(badge->Shown());
    EXPECT_FALSE(handler->IsWaitingRequestAccept(kCarl));
    EXPECT_FALSE(handler->IsFriend(kCarl));
    EXPECT_EQ(Shown(friends), "F:Bob");
    // A message sent by mistake would need time to reach the bots. Without this wait the two zero
    // counts would pass even if one were on its way.
    StepSeconds(0.5f);
    EXPECT_EQ(FriendRequestsFromMe(bob), 0) << "accepting sends nothing back";
    EXPECT_EQ(FriendRequestsFromMe(carl), 0);
}

TEST_F(FriendsScreenTest, AddingFromAChatHeadGreetsUnlessThatPlayerHadAskedFirstWhichItAccepts) {
    auto* panel = OpenChat();
    ASSERT_NE(panel, nullptr);
    UIFriendManager* friends = Friends(panel);
    UIChannelManager* channels = panel->ChannelManager.get();
    ChatHandler* handler = ChatHandler::Instance();
    testsupport::ChatBot& bob = Bot(kBob);
    testsupport::ChatBot& carl = Bot(kCarl);
    // Carl's request must be waiting before the loop below, as it is what makes his case differ
    // from Bob's.
    AskToBeFriends(carl);
    ASSERT_TRUE(StepUntil([&] { return friends->friendRequestCount == 1; }, 1800));

    // Bob's first message opens a conversation whose head carries the attention mark.
    bob.client().SendPrivateMessage(handler->myInfo.SenderID(), MessageData(MessageCmd::Chat, "hello").ToMessage());
    ASSERT_TRUE(StepUntil([&] { return channels->actIndivChannel.count(kBob.id) == 1; }, 1800));
    auto* mark = channels->actIndivChannel.at(kBob.id).chatHead->notification->GetComponent<FriendNotification>();
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->Shown());
    EXPECT_EQ(mark->number->text(), "!");
    EXPECT_EQ(Badge(panel)->number->text(), "1") << "the mark is no count of requests";

    // Holds references only, so the players and bots must outlive the table. They do: the
    // constants are global and the fixture owns the bots.
    struct Case {
        const ChatUserData& who;
        testsupport::ChatBot& bot;
        int greetings;
    };
    // Bob never asked, so adding him sends one greeting. Carl's request is waiting, so adding him
    // accepts it and sends none.
    for (const Case& c : {Case{kBob, bob, 1}, Case{kCarl, carl, 0}}) {
        SCOPED_TRACE(c.who.name);
        // The player taps the other player's avatar in a channel (Bob's conversation is open).
        EventManager::TriggerEvent(EventName::ChatClickEvent, ChannelData::Parse(c.who));
        ASSERT_EQ(channels->actIndivChannel.count(c.who.id), 1u);
        UIChatHeadItem* head = channels->actIndivChannel.at(c.who.id).chatHead.get();
        // The head must start as a stranger's, or the check after the click would prove nothing.
        EXPECT_FALSE(head->isFriend);
        StepFrames(2);
        ASSERT_TRUE(testsupport::Click(head->addFriendButton.get()));
        EXPECT_TRUE(handler->IsFriend(c.who));
        EXPECT_TRUE(head->isFriend) << "the head shows the friend state";
        EXPECT_NE(FriendRow(friends, c.who), nullptr);
        EXPECT_EQ(RequestRow(friends, c.who), nullptr);
        EXPECT_FALSE(handler->IsWaitingRequestAccept(c.who));
        // For Bob this waits until the greeting arrives, and the half second after it would let a
        // second one show. For Carl the condition is true at once (0 >= 0), so his check rests on
        // the half second alone.
        ASSERT_TRUE(StepUntil([&] { return FriendRequestsFromMe(c.bot) >= c.greetings; }, 1800));
        StepSeconds(0.5f);
        EXPECT_EQ(FriendRequestsFromMe(c.bot), c.greetings);
    }
    // The loop has already asserted that Bob received at least one greeting, so the list is not
    // empty here. Adding Carl sends Bob nothing, so the last message is still that greeting.
    auto hi = MessageData::Parse(bob.privates.back().payload);
    ASSERT_TRUE(hi.has_value());
    EXPECT_EQ(hi->msg, "Hi");
    EXPECT_EQ(friends->friendRequestCount, 0);
    EXPECT_FALSE(Badge(panel)->Shown());
}

TEST_F(FriendsScreenTest, AFullListRefusesTheAcceptWithReachMaxFriendAndKeepsTheRequest) {
    std::vector<ChatUserData> full;
    // Ids are filled up with x to ten characters: "f0" gets eight and "f50" gets seven. The index
    // has at most two digits, so the count of x cannot go below zero.
    for (int i = 0; i < 51; ++i) {
        std::string id = "f" + std::to_string(i);
        full.emplace_back(id + std::string(10 - id.size(), 'x'), "F" + std::to_string(i));
    }
    auto* panel = OpenChat(full);
    ASSERT_NE(panel, nullptr);
    UIFriendManager* friends = Friends(panel);
    // All 51 stored friends are loaded; nothing is cut off on the way in.
    EXPECT_EQ(friends->friendList.size(), 51u);
    // A row's object is named after the friend's index in the stored list, so the last of 51 is
    // "50".
    EXPECT_EQ(friends->friendListContent->GetChild(0)->gameObject()->name(), "50") << "the last friend on top";
    testsupport::ChatBot& carl = Bot(kCarl);
    AskToBeFriends(carl);
    ASSERT_TRUE(StepUntil([&] { return friends->friendRequestCount == 1; }, 1800));
    ASSERT_TRUE(testsupport::SetToggle(FriendsTab(panel), true));
    StepFrames(2);
    ASSERT_TRUE(testsupport::Click(RequestRow(friends, kCarl)->acceptButton.get()));
    // The cast gives null if something other than a confirm dialog is on top, and the ASSERT stops
    // the test before the text is read.
    auto* box = dynamic_cast<DialogConfirm*>(Top());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textContent->text(), "Reach max friend");
    // The refusal must leave everything as it was: the row, the count, the handler's waiting entry
    // and the length of the friend list.
    EXPECT_NE(RequestRow(friends, kCarl), nullptr);
    EXPECT_EQ(friends->friendRequestCount, 1);
    EXPECT_TRUE(ChatHandler::Instance()->IsWaitingRequestAccept(kCarl));
    EXPECT_EQ(ChatHandler::Instance()->FriendList().size(), 51u);
}

TEST_F(FriendsScreenTest, AFriendRowShowsPresenceOpensTheConversationAndUnfriendingRemovesItAtOnce) {
    auto* panel = OpenChat({kBob});
    ASSERT_NE(panel, nullptr);
    UIFriendManager* friends = Friends(panel);
    ASSERT_TRUE(testsupport::SetToggle(FriendsTab(panel), true));
    // This pointer is used again after the panel has been closed and reopened, so the test relies
    // on the row object surviving that.
    UIFriendItem* row = FriendRow(friends, kBob);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->nickNameText->text(), "Bob");
    testsupport::ChatBot& bob = Bot(kBob);
    // Status 3 is the one the row words as "Away". The change comes over the connection, so the
    // text is waited for.
    bob.client().SetOnlineStatus(3, "");
    ASSERT_TRUE(StepUntil([&] { return row->onlineStateText->text() == "Away"; }, 1800));

    // The chat button opens the conversation on the chat tab.
    StepFrames(2);
    ASSERT_TRUE(testsupport::Click(row->chatButton.get()));
    UIChannelManager* channels = panel->ChannelManager.get();
    ASSERT_EQ(channels->actIndivChannel.count(kBob.id), 1u);
    UIChatHeadItem* head = channels->actIndivChannel.at(kBob.id).chatHead.get();
    // Bob is a stored friend, so his head starts in the friend state, unlike the heads of
    // strangers in the test above.
    EXPECT_TRUE(head->isFriend);
    EXPECT_FALSE(testsupport::FindUi<engine::Transform>(friends->gameObject(), "List")->gameObject()->activeSelf())
        << "the chat tab is on";

    // Back on the friends tab, the panel closed and reopened (the heads now hear events before
    // the list does), then unfriending: the row goes at once, the head shows a stranger again,
    // the notice waits its 0.2 seconds.
    ASSERT_TRUE(testsupport::SetToggle(FriendsTab(panel), true));
    panel->OnHideClick();
    StepFrames(2);
    ASSERT_TRUE(testsupport::Click(panel->showButton.get()));
    StepFrames(2);
    testsupport::Click(row->unfriendButton.get());
    // Read without running a frame: the row must have left the content already, not just be marked
    // for removal.
    EXPECT_EQ(friends->friendListContent->childCount(), 0);
    EXPECT_TRUE(friends->friendList.empty());
    EXPECT_FALSE(ChatHandler::Instance()->IsFriend(kBob));
    EXPECT_EQ(Stored().find(kBob.id), std::string::npos);
    EXPECT_FALSE(head->isFriend);
    // Hidden right after the click and shown 0.3 seconds later, which brackets the 0.2 second
    // delay from both sides.
    EXPECT_FALSE(friends->friendText->activeSelf());
    StepSeconds(0.3f);
    EXPECT_TRUE(friends->friendText->activeSelf());
}

TEST_F(FriendsScreenTest, ARequestThatCameWhileThePanelWasClosedWaitsOnItAndReconnectsShowEachFriendOnce) {
    auto* panel = OpenChat({kBob});
    ASSERT_NE(panel, nullptr);
    UIFriendManager* friends = Friends(panel);
    panel->OnHideClick();
    testsupport::ChatBot& carl = Bot(kCarl);
    AskToBeFriends(carl);
    // Waits on the handler and not on the panel's request count, because the panel is hidden and
    // the handler is where the request has to be kept until it opens.
    ASSERT_TRUE(StepUntil([&] { return ChatHandler::Instance()->IsWaitingRequestAccept(kCarl); }, 1800));
    ASSERT_TRUE(testsupport::Click(panel->showButton.get()));
    StepFrames(2);
    EXPECT_NE(RequestRow(friends, kCarl), nullptr);
    EXPECT_EQ(Badge(panel)->number->text(), "1");
    // Every connection fills the list again from the handler's.
    panel->Show();
    panel->Show();
    EXPECT_EQ(Shown(friends), "F:Bob|R:Carl");
}

// A full list of 50 friends scrolls: a drag brings the bottom row (the first friend stored, the
// newest row being on top) into sight, and its chat button opens the conversation.
TEST_F(FriendsScreenTest, FiftyFriendsScrollToTheLastWhoseChatButtonOpensTheConversation) {
    std::vector<ChatUserData> stored;
    for (int i = 0; i < 50; ++i) {
        // Two digits for each name, because `ShowsTextIn` looks for a part of a text: an unpadded
        // "Pal 4" would also be found in "Pal 49". The ids come out at ten characters, from
        // "friend0000" to "friend0049".
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        stored.push_back(ChatUserData{"friend00" + n, "Pal " + n});
    }
    auto* panel = OpenChat(stored);
    ASSERT_NE(panel, nullptr);
    UIFriendManager* friends = Friends(panel);
    ASSERT_TRUE(testsupport::SetToggle(FriendsTab(panel), true));
    StepFrames(2);
    UIFriendItem* last = FriendRow(friends, stored.front());
    ASSERT_NE(last, nullptr);
    ASSERT_EQ(friends->friendListContent->GetChild(friends->friendListContent->childCount() - 1)->gameObject(), last->gameObject())
        << "the first friend stored is the bottom row";
    EXPECT_TRUE(clanframe::ShowsTextIn(friends->gameObject(), "Pal 49")) << "the top row is in sight";
    // The row exists but is clipped by the scroll view, and the frame reader keeps only what
    // shows. This makes the later check that it is drawn a proof of the scrolling.
    EXPECT_FALSE(clanframe::ShowsTextIn(last->gameObject(), "Pal 00"));
    auto* scroll = testsupport::FindUi<engine::ScrollRect>(friends->gameObject(), "List");
    // Ten screen heights is meant to be more than the list can move, so the drag ends at the
    // bottom whatever the height of a row. The frame read below confirms that it got there.
    ASSERT_TRUE(testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 10.0f}, 40, true));
    StepFrames(30);
    EXPECT_TRUE(clanframe::ShowsTextIn(last->gameObject(), "Pal 00")) << "the bottom row is drawn";
    EXPECT_FALSE(clanframe::ShowsTextIn(friends->gameObject(), "Pal 49")) << "the top row has scrolled away";
    ASSERT_TRUE(testsupport::FingerTap(last->chatButton.get()));
    EXPECT_EQ(panel->ChannelManager->actIndivChannel.count(stored.front().id), 1u) << "the conversation opens";
}

}  // namespace
