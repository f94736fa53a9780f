// The channel views of the home's chat panel: how messages become rows, what a conversation
// does with its chat head, and the layout for the number of open conversations.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../clans/DrawnFrame.h"
#include "chat/ChatHandler.h"
#include "chat/ChatPanelBuilder.h"
#include "chat/ChatPanelManager.h"
#include "chat/EmotionManager.h"
#include "chat/PlayWithMe.h"
#include "chat/UIChannelManager.h"
#include "chat/UIChatChannel.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/input/Screen.h"
#include "framework/backkey/EventManager.h"
#include "framework/dialogs/DialogConfirm.h"
#include "liveops/DialogInapp.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/GoldInapp.h"
#include "profile/ItemManager.h"
#include "framework/StoredKeys.h"
#include "support/HomeScreen.h"
#include "support/UiDriver.h"

namespace {

// The ids are ten characters long, like the other player ids in these tests, and the stored
// opponent text further down relies on that length to split id from name.
const ChatUserData kMe{"mmmmmmmmmm", "Me"};
const ChatUserData kAnn{"aaaaaaaaaa", "Ann"};
const ChatUserData kBob{"bbbbbbbbbb", "Bob"};

// Opens a home screen for each test and hands out raw pointers to its chat panel, handler, manager
// and two public views. The fixture owns none of them; they are fetched again in SetUp, so a test
// must not keep them beyond its own run.
class ChatViewTest : public testsupport::HomeScreenTest {
protected:
    // The order matters: the id is stored before the home opens, so whatever reads it during
    // opening finds kMe's, and the panel and manager are fetched only once the home exists. The
    // handler also gets myInfo, which the views need to tell the player's own messages from those
    // of others.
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
        // View 0 is the world's and view 1 the clan's; the tests rely on these places, and a view
        // added later becomes number 2.
        world = manager->publicChannels[0].get();
        clan = manager->publicChannels[1].get();
        world->AssignChannel(ChannelData("BDIDIDIDA0", "World"), 30);
        clan->AssignChannel(ChannelData("12YYYYYYYY", "Clan"), 30);
    }
    // The two hooks are static members of UIChatChannel, so one set by a test would still be in
    // force in the next test if it were not cleared here.
    void TearDown() override {
        UIChatChannel::emotionSprite = nullptr;
        UIChatChannel::playWithMeRow = nullptr;
        HomeScreenTest::TearDown();
    }
    static MessageData Text(const std::string& text) { return MessageData(MessageCmd::Chat, text); }
    // A row of another kind, or one without a text component, gives the placeholder, so a wrong
    // row shows up as a readable mismatch and not as a null access. An index past the end makes
    // at() throw.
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

// Eight messages become seven rows. "two" joins "one" because the sender is the same and the last
// row is text; the emotion and the challenge each break that run, so "three" and "after the
// challenge" start new rows although their sender has not changed.
TEST_F(ChatViewTest, TextsOfOneSenderShareARowUntilAnotherKindOfMessageComes) {
    // This hook decides what counts as an emotion: a code with a sprite gets a picture row, and
    // null leaves the message as text. Here "e1" alone has one.
    UIChatChannel::emotionSprite = [](const std::string& code) -> engine::SpriteRef {
        return code == "e1" ? std::make_shared<engine::Sprite>() : nullptr;
    };
    // A challenge row stands in for the rows other screens make.
    struct PwmRow : UIMessageBase {
        // The row carries just what closing a challenge needs: the code that is compared with the
        // incoming one, and a flag that records the DisablePWM call.
        std::string code;
        bool disabled = false;
        MessageRowKind Kind() const override { return MessageRowKind::PlayWithMe; }
        std::string RoomCode() const override { return code; }
        void DisablePWM() override { disabled = true; }
    };
    // The hook builds the row object under the view's content and returns the bare component
    // pointer; the view then lists the row in mMessages with its own text rows.
    UIChatChannel::playWithMeRow = [](UIChatChannel&, engine::Transform& content, const std::string& name, const ChatUserData&,
                                      const MessageData& m) -> UIMessageBase* {
        auto* obj = engine::GameObject::Create(name);
        obj->transform()->SetParent(&content, false);
        auto* row = obj->AddComponent<PwmRow>();
        // Thirteen characters stand before the code, counting the opening brace, the quoted key,
        // the colon and the quote, so five characters from position 13 give "00042". This works
        // only while roomCode is the first key and the code has five digits.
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
    // By index: 0 "one" and "two", 1 the emotion, 2 "three", 3 "bob", 4 the challenge, 5 "after
    // the challenge", 6 "e1e1e". The checks below use these numbers.
    ASSERT_EQ(world->mMessages.size(), 7u);
    EXPECT_EQ(RowText(world, 0), "one\ntwo");
    EXPECT_TRUE(dynamic_cast<UIMessageItem*>(world->mMessages[1].get())->isEmotionMsg);
    EXPECT_EQ(RowText(world, 2), "three");
    EXPECT_EQ(RowText(world, 3), "bob");
    EXPECT_EQ(RowText(world, 5), "after the challenge");
    EXPECT_EQ(RowText(world, 6), "e1e1e");
    // Rows are named by their running number, starting at zero.
    EXPECT_EQ(world->mMessages[0]->gameObject()->name(), "0");
    EXPECT_EQ(world->mMessages[6]->gameObject()->name(), "6");

    // The user line: another player's name and time; the own row shows the time alone.
    auto* annRow = dynamic_cast<UIMessageItem*>(world->mMessages[0].get());
    MessageData timed = Text("x");
    timed.time = "09:15:00 AM";
    // Ann sent the last row, so the own message opens an eighth one, which back() then returns.
    world->AddNewMessage(kMe, timed);
    auto* mine = dynamic_cast<UIMessageItem*>(world->mMessages.back().get());
    EXPECT_EQ(mine->userInfo->text(), "09:15:00 AM");
    EXPECT_NE(annRow->userInfo->text().find("<color=#fb078b>Ann</color> "), std::string::npos);

    // Taking or withdrawing the challenge closes every row with its code.
    auto* pwm = static_cast<PwmRow*>(world->mMessages[4].get());
    // A code that no row carries must leave the waiting challenge alone; the withdrawal with the
    // matching "00042" then closes it. Neither message becomes a row, so the count stays at seven
    // plus the own one.
    world->AddNewMessage(kAnn, MessageData(MessageCmd::JointPWM, R"({"roomCode":"99999"})"));
    EXPECT_FALSE(pwm->disabled);
    world->AddNewMessage(kAnn, MessageData(MessageCmd::CancelPWM, R"({"roomCode":"00042"})"));
    EXPECT_TRUE(pwm->disabled);
    EXPECT_EQ(world->mMessages.size(), 8u) << "a withdrawal adds no row";
}

// A text row's bubble fits its text plus its margin every frame, also as more lines come, and the
// user line stays under the bubble's right edge (after the avatar on another player's row).
TEST_F(ChatViewTest, ATextBubbleFitsItsLinesAndTheUserLineFollowsItsEdge) {
    // Looks up the RectTransform on the component's own object; the sizes and positions below are
    // all read through it.
    const auto rectOf = [](engine::Component* c) { return c->gameObject()->GetComponent<engine::RectTransform>(); };
    world->AddNewMessage(kAnn, Text("one"));
    ASSERT_EQ(world->mMessages.size(), 1u);
    auto* ann = dynamic_cast<UIMessageItem*>(world->mMessages[0].get());
    ASSERT_NE(ann, nullptr);
    // The bubble is fitted while frames run, so a size read straight after AddNewMessage would
    // still be the old one.
    StepFrames(2);
    const float oneLine = rectOf(ann->background.get())->rect().height;
    world->AddNewMessage(kAnn, Text("two"));
    world->AddNewMessage(kAnn, Text("three"));
    world->AddNewMessage(kMe, Text("mine"));
    // Ann's three lines share one row and the own message makes the second.
    ASSERT_EQ(world->mMessages.size(), 2u);
    auto* mine = dynamic_cast<UIMessageItem*>(world->mMessages[1].get());
    ASSERT_NE(mine, nullptr);
    StepFrames(2);
    EXPECT_GT(rectOf(ann->background.get())->rect().height, oneLine) << "the bubble grows with its lines";
    for (UIMessageItem* row : {ann, mine}) {
        SCOPED_TRACE(row == ann ? "Ann's row" : "my row");
        const engine::Rect text = rectOf(row->chatMessage.get())->rect();
        const engine::Rect bubble = rectOf(row->background.get())->rect();
        // The margin is 40 wide and 30 high in total. A text of 100 by 30 would give a bubble of
        // 140 by 60, with the user line at y -66 and at x 140 on the own row or 260 on Ann's.
        EXPECT_FLOAT_EQ(bubble.width, text.width + 40.0f);
        EXPECT_FLOAT_EQ(bubble.height, text.height + 30.0f);
        const engine::Vector2 line = rectOf(row->userInfo.get())->anchoredPosition();
        // The 120 is the room the avatar takes on another player's row; the own row has no avatar
        // and starts at zero.
        EXPECT_FLOAT_EQ(line.x, bubble.width + (row == ann ? 120.0f : 0.0f));
        EXPECT_FLOAT_EQ(line.y, -bubble.height - 6.0f);
    }
}

TEST_F(ChatViewTest, AViewKeepsItsNewestRowsAndAppendedLinesDoNotCount) {
    // Set here so that the numbers below do not depend on the limit the view was given when it was
    // built.
    world->messageLimit = 30;
    // The senders alternate, Bob on even numbers and Ann on odd ones, so no message is appended to
    // the row before it. m0 to m30 make 31 rows, one over the limit, and m0 is dropped.
    for (int i = 0; i < 31; ++i) world->AddNewMessage(i % 2 ? kAnn : kBob, Text("m" + std::to_string(i)));
    ASSERT_EQ(world->mMessages.size(), 30u);
    EXPECT_EQ(RowText(world, 0), "m1");
    // Dropping a row has to remove its object from the content as well as its entry from
    // mMessages; otherwise the two counts would drift apart.
    EXPECT_EQ(world->content->childCount(), 30) << "the oldest row is destroyed";
    world->AddNewMessage(kBob, Text("more from Bob"));  // Bob sent m30: appended
    // The limit counts rows and not messages: 32 have been sent, yet appending a line pushes out
    // no further row.
    EXPECT_EQ(world->mMessages.size(), 30u);
    EXPECT_EQ(RowText(world, 29), "m30\nmore from Bob");
}

// The panel builds the world's and the clan's views; a screen may carry a further one, which
// takes the messages the manager routes to view 2 one at a time. Carried here as a screen
// would: its tab beside the others, a finger on it, the list dragged to its last row.
TEST_F(ChatViewTest, AFurtherPublicViewAScreenCarriesTakesItsMessagesAndDragsToItsLastRow) {
    // The new view is added to the manager's list behind the world's and the clan's, which gives
    // it index 2, the one the manager routes to.
    UIChatChannel* other = chat_ui::AddPublicView(*panel, "Other", ChannelType::World, "chat_tab_world");
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(manager->publicChannels.size(), 3u);
    other->messageLimit = manager->publicChannelLimitMesssage;
    const int sent = manager->publicChannelLimitMesssage + 5;
    for (int i = 0; i < sent; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "Line %02d", i);
        // Despite the method's name these messages land in the further public view, as the checks
        // after the loop show. Alternating the senders keeps one line to a row.
        manager->UpdatePrivateChannel(i % 2 ? kAnn : kBob, Text(line));
    }
    EXPECT_EQ(other->mMessages.size(), static_cast<size_t>(manager->publicChannelLimitMesssage)) << "the newest rows are kept";
    EXPECT_TRUE(world->mMessages.empty() && clan->mMessages.empty()) << "nothing reaches the other views";

    ASSERT_TRUE(other->tabToggle);
    // A real touch on the tab, not a call to SetIsOn, so the check also shows that the tab can be
    // reached by a finger where it was placed.
    engine::Tap(other->tabToggle->gameObject());
    StepFrames(2);
    ASSERT_TRUE(other->tabToggle->isOn()) << "the tab takes the touch";
    auto* scroll = testsupport::FindUi<engine::ScrollRect>(other->gameObject(), "Content");
    ASSERT_NE(scroll, nullptr);
    // The number is not padded here while the sent lines use two digits; the two agree as long as
    // the last number is 10 or more.
    const std::string last = "Line " + std::to_string(sent - 1);
    const std::string oldest = "Line 05";
    // Newest at the bottom: drag towards the top first so the oldest kept row shows, then back to
    // the end for the newest.
    testsupport::DragScroll(scroll, {0, -static_cast<float>(engine::Screen::height()) * 10.0f}, 40, true);
    StepFrames(30);
    EXPECT_TRUE(clanframe::ShowsTextIn(other->gameObject(), oldest)) << "the oldest kept row is drawn at the top";
    // Checking that the newest row is out of sight proves that the list really moved; otherwise
    // the check after the second drag could pass without any scrolling.
    EXPECT_FALSE(clanframe::ShowsTextIn(other->gameObject(), last));
    testsupport::DragScroll(scroll, {0, static_cast<float>(engine::Screen::height()) * 10.0f}, 40, true);
    StepFrames(30);
    EXPECT_TRUE(clanframe::ShowsTextIn(other->gameObject(), last)) << "the last row is drawn after a drag to the end";
}

TEST_F(ChatViewTest, ClanMessagesFromOthersShowTheClanBadgeWhileAnotherTabIsSelected) {
    ASSERT_TRUE(world->tabToggle && clan->tabToggle && clan->notification);
    // With the world tab on, the clan tab is not selected, which is the state in which the badge
    // may appear.
    world->tabToggle->SetIsOn(true);
    // The player's own message comes first, while no badge is up, to show that it raises none;
    // after Ann's message the two cases could not be told apart.
    clan->AddNewMessage(kMe, Text("mine"));
    EXPECT_FALSE(clan->notification->activeSelf());
    clan->AddNewMessage(kAnn, Text("hers"));
    EXPECT_TRUE(clan->notification->activeSelf());
    // Selecting the tab clears the badge, and as long as it stays selected Bob's later message
    // does not bring it back.
    ASSERT_TRUE(testsupport::SetToggle(clan->tabToggle.get(), true));
    StepFrames(1);
    EXPECT_FALSE(clan->notification->activeSelf());
    clan->AddNewMessage(kBob, Text("while the clan tab is open"));
    EXPECT_FALSE(clan->notification->activeSelf());
}

TEST_F(ChatViewTest, ConversationsOpenWithAHeadAndTheLayoutFollowsTheirCount) {
    std::vector<ChatUserData> senders{kAnn};
    std::vector<MessageData> messages{Text("hi")};
    // Sender i belongs to message i, so both lists have one entry. They are handed over as named
    // variables because the manager empties them after taking the messages in.
    manager->OnGetMessages(ChannelData::Parse(kAnn), senders, messages);
    EXPECT_TRUE(senders.empty() && messages.empty()) << "the handler's buffers are emptied";
    ASSERT_NE(manager->Conversation(kAnn.id), nullptr);
    // This is a reference into the manager's container. Its last use is the badge check after the
    // own echo, before further conversations are added and Ann's is deleted.
    auto& ann = manager->actIndivChannel.at(kAnn.id);
    EXPECT_EQ(ann.chatHead->nickNameText->text(), "Ann");
    EXPECT_TRUE(ann.chatHead->notification->activeSelf()) << "another player's first message";
    EXPECT_TRUE(ann.chatHead->addFriendButton->gameObject()->activeSelf()) << "not a friend yet";

    // The own echo adds to the conversation without a badge.
    ann.chatHead->HideNotification();
    // The channel is Ann's while the sender is the player: the channel picks the conversation, and
    // the sender decides about the badge.
    manager->OnGetPrivateMessages(ChannelData::Parse(kAnn), kMe, Text("hello back"));
    EXPECT_EQ(manager->Conversation(kAnn.id)->mMessages.size(), 2u);
    EXPECT_FALSE(ann.chatHead->notification->activeSelf());

    auto* scale = ChatPanelScaleManager::Instance();
    // The layout index is read after two frames because the scale manager applies a changed count
    // while frames run.
    StepFrames(2);
    EXPECT_EQ(scale->appliedIndex, 1);
    manager->ShowOrCreatePrivateChannel(ChannelData::Parse(kBob));
    manager->ShowOrCreatePrivateChannel(ChannelData("cccccccccc", "Cid"));
    manager->ShowOrCreatePrivateChannel(ChannelData("dddddddddd", "Dee"));
    // Four conversations are open now: Ann, Bob, Cid and Dee. Index 1 belonged to Ann's alone.
    StepFrames(2);
    EXPECT_EQ(scale->appliedIndex, 2) << "three or more conversations use the last sizes";
    EXPECT_EQ(manager->chatHeadContent->GetChild(0)->GetComponent<UIChatHeadItem>()->info.id, "dddddddddd")
        << "the newest head is first";

    // Deleting closes it; the next message from Ann opens a fresh, empty-history conversation.
    EventManager::TriggerEvent(EventName::DeleteChatConversationEvent, ChannelData::Parse(kAnn));
    EXPECT_EQ(manager->Conversation(kAnn.id), nullptr);
    manager->OnGetPrivateMessages(ChannelData::Parse(kAnn), kAnn, Text("again"));
    ASSERT_NE(manager->Conversation(kAnn.id), nullptr);
    // A count of one shows that the two earlier messages did not come back with the new
    // conversation.
    EXPECT_EQ(manager->Conversation(kAnn.id)->mMessages.size(), 1u);
}

TEST_F(ChatViewTest, AnAvatarInAPublicChannelOpensTheConversationWithThatPlayer) {
    MessageData withAvatar = Text("tap me");
    world->AddNewMessage(kBob, withAvatar);
    auto* row = world->mMessages.back().get();
    // The button is searched for inside Bob's row alone, so an avatar elsewhere on the screen
    // cannot be the one clicked.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(row->gameObject(), "Avatar")));
    ASSERT_NE(manager->Conversation(kBob.id), nullptr);
    // The own row has no avatar to tap; the conversation's rows open nothing.
    world->AddNewMessage(kMe, Text("mine"));
    EXPECT_EQ(testsupport::FindButton(world->mMessages.back()->gameObject(), "Avatar"), nullptr);
}

TEST_F(ChatViewTest, TheChatPlayerFromAMatchIsOpenedOnceWhenTheChannelsLoad) {
    // One text holds both values: the first ten characters are the id and what follows is the
    // name, "Opponent".
    engine::Prefs::SetString(stored_keys::OPT_ID, "eeeeeeeeeeOpponent");
    manager->LoadStart();
    ASSERT_NE(manager->Conversation("eeeeeeeeee"), nullptr);
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::OPT_ID, "x"), "");
    EventManager::TriggerEvent(EventName::DeleteChatConversationEvent, ChannelData("eeeeeeeeee", "Opponent"));
    // The conversation is deleted before the second load. If the stored opponent were still there,
    // this load would open it again, so finding none proves that it is used once.
    manager->LoadStart();
    EXPECT_EQ(manager->Conversation("eeeeeeeeee"), nullptr);
}

TEST_F(ChatViewTest, LongTextsAreCutForChannelsOnALetterBoundary) {
    const std::string ascii(150, 'a');
    EXPECT_EQ(UIChatChannel::GetCutChatMsg(ascii), std::string(100, 'a'));
    std::string accented;
    // 120 letters take 240 bytes in UTF-8. The cut counts letters, so 100 of them remain in 200
    // bytes; a cut at 100 bytes would have kept only 50 letters.
    for (int i = 0; i < 120; ++i) accented += "é";
    EXPECT_EQ(UIChatChannel::GetCutChatMsg(accented).size(), 200u) << "100 letters of two bytes";
    EXPECT_EQ(UIChatChannel::GetCutChatMsg("short"), "short");
}

// --- play-with-me rows ---

MessageData Challenge(const std::string& code, int bet = 20000, const std::string& type = "Gold", int combat = 123456,
                      const std::string& time = "08:00:00 PM") {
    // Builds the JSON by joining text without escaping, so code, type and time must hold no quotes
    // or backslashes. The level is fixed at 12, which is the figure the row checks expect.
    return MessageData(MessageCmd::RaisePWM, R"({"bet":)" + std::to_string(bet) + R"(,"betType":")" + type +
                                                 R"(","combat":)" + std::to_string(combat) + R"(,"level":12,"roomCode":")" +
                                                 code + R"(","time":")" + time + R"("})");
}

// Gives null when the row is of another kind. The first test has a local struct of the same name,
// which hides nothing here because its scope ends with that test.
UIPlayWithMeItem* PwmRow(UIChatChannel* view, std::size_t i) { return dynamic_cast<UIPlayWithMeItem*>(view->mMessages.at(i).get()); }

TEST_F(ChatViewTest, AChallengeRowShowsTheChallengersFiguresAndATakenOrWithdrawnChallengeClosesEveryRowWithItsCode) {
    world->AddNewMessage(kAnn, Challenge("00042"));
    world->AddNewMessage(kMe, Challenge("00042"));
    world->AddNewMessage(kBob, Challenge("77777", 4, "Crystal", 0, ""));
    // A stake below zero is refused before a row is made, so four challenges leave three rows.
    world->AddNewMessage(kBob, MessageData(MessageCmd::RaisePWM, R"({"bet":-5,"betType":"Gold","combat":0,"level":1,"roomCode":"12345","time":""})"));
    ASSERT_EQ(world->mMessages.size(), 3u) << "a challenge the game does not make gets no row";

    UIPlayWithMeItem* ann = PwmRow(world, 0);
    ASSERT_NE(ann, nullptr);
    // The two groups exclude each other: another player's challenge shows the figures, and the own
    // one shows the raised-challenge part in their place.
    EXPECT_TRUE(ann->FullInfoGroup->activeSelf());
    EXPECT_FALSE(ann->pwmRaiseEvent->activeSelf());
    EXPECT_EQ(ann->userInfo->text(), "<color=#fb078b>Ann</color> 08:00:00 PM");
    EXPECT_EQ(ann->level->text(), "12");
    EXPECT_EQ(ann->cp->text(), "123,456");
    EXPECT_EQ(ann->betText->text(), "PvP 20,000");
    UIPlayWithMeItem* mine = PwmRow(world, 1);
    EXPECT_FALSE(mine->FullInfoGroup->activeSelf());
    EXPECT_TRUE(mine->pwmRaiseEvent->activeSelf());
    EXPECT_EQ(mine->userInfo->text(), "08:00:00 PM") << "the own challenge shows its time alone";
    UIPlayWithMeItem* bob = PwmRow(world, 2);
    EXPECT_EQ(bob->betText->text(), "PvP 4");
    const std::string shown = bob->userInfo->text();
    EXPECT_EQ(shown.rfind("<color=#fb078b>Bob</color> ", 0), 0u);
    // The clock cannot be foretold, so only the length is compared: 11 characters, as in "08:00:00
    // PM".
    EXPECT_EQ(shown.size(), std::string("<color=#fb078b>Bob</color> ").size() + 11) << "no time: the local time now, " << shown;
    // The bet line is laid out a moment later.
    EXPECT_FALSE(ann->betLayoutGroup->GetComponent<engine::HorizontalLayoutGroup>()->enabled());
    StepSeconds(0.2f);
    EXPECT_TRUE(ann->betLayoutGroup->GetComponent<engine::HorizontalLayoutGroup>()->enabled());

    // Whoever takes it (the player's own row included) closes every row with its code.
    world->AddNewMessage(kBob, MessageData(MessageCmd::JointPWM, Challenge("00042").msg));
    EXPECT_FALSE(ann->isWaitingForOpt);
    EXPECT_FALSE(mine->isWaitingForOpt);
    EXPECT_FALSE(ann->pwmButton->interactable());
    EXPECT_TRUE(bob->isWaitingForOpt);
    world->AddNewMessage(kBob, MessageData(MessageCmd::CancelPWM, Challenge("77777", 4, "Crystal").msg));
    EXPECT_FALSE(bob->isWaitingForOpt);
    EXPECT_EQ(world->mMessages.size(), 3u);
}

// The checks before accepting, in order: the campaign level, the combat-power window around the
// challenger's, the stake. A refused check leaves the row waiting; a passed one closes it.
TEST_F(ChatViewTest, AcceptingAChallengeChecksLevelCombatPowerAndFundsInThatOrder) {
    struct Case {
        const char* what;
        int level, ownCP, gold, crystal;
        int bet;
        const char* type;
        const char* message;  // empty: every check passes
        int shopTab;          // -1: no shop offered
    };
    // The challenger's combat power is 200,000 throughout, so the window runs from 100,000 to
    // 300,000 with both ends allowed. Each refused case breaks a single condition and meets the
    // others, so the message shown can be traced to that condition.
    const Case cases[] = {
        {"level 4", 4, 200000, 50000, 10, 1000, "Gold", "Pass campaign level 4 first.", -1},
        {"the lowest combat power allowed", 5, 100000, 50000, 10, 1000, "Gold", "", -1},
        {"one below the window", 5, 99999, 50000, 10, 1000, "Gold", "Your combat power must be within 100,000 of the challenger's to accept.", -1},
        {"the highest combat power allowed", 5, 300000, 50000, 10, 1000, "Gold", "", -1},
        {"one above the window", 5, 300001, 50000, 10, 1000, "Gold", "Your combat power must be within 100,000 of the challenger's to accept.", -1},
        {"exactly the stake", 5, 200000, 20000, 0, 20000, "Gold", "", -1},
        {"one gold short", 5, 200000, 19999, 0, 20000, "Gold", "Not enough gold!", 0},
        {"one crystal short", 5, 200000, 0, 3, 4, "Crystal", "Not enough crystals!", 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DecodeData::Set(GAMESTATE::LEVEL, c.level);
        ItemManager::combatPower = c.ownCP;
        GoldInapp::gold = c.gold;
        GoldInapp::crystal = c.crystal;
        // The loop's number is added to "1000", giving "10000" to "10007". Separate codes matter
        // because earlier refused rows are still waiting in the view, and a shared code would
        // close them as well.
        const std::string code = "1000" + std::to_string(n++);
        world->AddNewMessage(kAnn, Challenge(code, c.bet, c.type, 200000));
        // Challenges from the same sender never share a row, so the one just sent is the last.
        UIPlayWithMeItem* row = PwmRow(world, world->mMessages.size() - 1);
        ASSERT_NE(row, nullptr);
        row->OnClickJointPWM();
        if (*c.message == 0) {
            EXPECT_FALSE(row->isWaitingForOpt);
            EXPECT_FALSE(row->pwmButton->interactable());
        } else {
            EXPECT_TRUE(row->isWaitingForOpt);
            auto* box = dynamic_cast<DialogConfirm*>(Top());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->textContent->text(), c.message);
            // Only the two funds refusals lead on to the shop, through the Yes button: tab 0 for
            // gold and tab 3 for crystals. The other boxes are simply hidden.
            if (c.shopTab >= 0) {
                ASSERT_TRUE(testsupport::Click(box->YesButton.get()));
                StepSeconds(0.5f);
                auto* shop = DialogInapp::Current();
                ASSERT_NE(shop, nullptr);
                EXPECT_EQ(shop->indexShow, c.shopTab);
                shop->Hide();
            } else {
                box->Hide();
            }
            // Time has to pass for the popup to leave the stack; otherwise Top() could still
            // return it in the next case.
            StepSeconds(0.5f);
        }
        // What a passed check starts is closed again for the next case.
        while (auto* top = Top()) {
            top->Hide();
            StepSeconds(0.5f);
        }
    }
}

// --- emotions ---

TEST_F(ChatViewTest, OnlyAKnownCodeOfUpToFourCharactersIsShownAsItsPicture) {
    EmotionManager* emotions = EmotionManager::Existing();
    ASSERT_NE(emotions, nullptr) << "the panel carries the picker";
    // ":):)" is short enough at four characters but is not a code. ":)   " is a known code with
    // three spaces, five characters in all, and is refused because the text is not trimmed.
    const std::pair<const char*, bool> cases[] = {{"", false}, {":)", true}, {"xD", true}, {":):)", false}, {":)   ", false},
                                                   {"hello", false}};
    for (const auto& [code, picture] : cases) EXPECT_EQ(emotions->GetEmotionSprite(code) != nullptr, picture) << code;
    world->AddNewMessage(kAnn, Text(":)"));
    world->AddNewMessage(kAnn, Text(":D"));
    // Both come from Ann, yet they do not join as two texts would.
    ASSERT_EQ(world->mMessages.size(), 2u) << "an emotion is a row of its own";
    auto* row = dynamic_cast<UIMessageItem*>(world->mMessages[0].get());
    EXPECT_TRUE(row->isEmotionMsg);
    EXPECT_EQ(row->emotion->sprite(), emotions->GetEmotionSprite(":)"));
    EXPECT_EQ(row->chatMessage->text(), "");
}

TEST_F(ChatViewTest, ThePickerSendsTheTappedCodeToItsLatestCallerOnceAndClosingItSendsNothing) {
    EmotionManager* emotions = EmotionManager::Existing();
    ASSERT_NE(emotions, nullptr);
    // The view's emotion button opens it.
    ASSERT_TRUE(testsupport::Click(world->emotionButton.get()));
    EXPECT_TRUE(emotions->panel->activeSelf());
    EXPECT_TRUE(emotions->transparent->activeSelf());
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(emotions->panel.get(), "BtnClose")));
    EXPECT_FALSE(emotions->panel->activeSelf());

    std::vector<std::string> first, second;
    // The callbacks write to the local vectors by reference. Closing drops the first one, so the
    // tap after the second Show must reach the second vector alone.
    emotions->Show([&](const std::string& c) { first.push_back(c); });
    emotions->OnCloseClick();
    emotions->Show([&](const std::string& c) { second.push_back(c); });
    // "Emotion2" is the button that sends ":D". A single entry in the vector shows that one tap
    // sends the code once.
    ASSERT_TRUE(testsupport::Click(testsupport::FindButton(emotions->panel.get(), "Emotion2")));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<std::string>{":D"});
    EXPECT_FALSE(emotions->panel->activeSelf());
    EXPECT_FALSE(emotions->transparent->activeSelf());

    // The panel's layout moves the picker up and down, never sideways.
    auto* rt = emotions->panel->GetComponent<engine::RectTransform>();
    // Read before the move, so the comparison does not depend on where the layout has placed the
    // picker.
    const float x = rt->anchoredPosition().x;
    ChatPanelScaleManager::changeEmotionPosition(285.0f);
    EXPECT_EQ(rt->anchoredPosition().y, 285.0f);
    EXPECT_EQ(rt->anchoredPosition().x, x);
}

}  // namespace
