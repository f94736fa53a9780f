// The chat's vocabulary: payload text, channel and user ids cut by position, the world groups of
// countries, the stored friend list and the send limiter's windows.
#include <gtest/gtest.h>

#include <string>

#include "chat/ChatHandler.h"
#include "chat/ChatRecords.h"
#include "chat/ChatTimeValidator.h"
#include "chat/PWMData.h"
#include "engine/Clock.h"
#include "engine/Prefs.h"
#include "framework/StoredKeys.h"
#include "support/EngineTest.h"

namespace {

using testsupport::EngineTest;

// Pins down the texts the chat exchanges and stores, and the rules for friends, requests,
// challenges and send rate. Records are built, written to text and parsed back, while malformed
// input has to come back empty. The friend tests go through the shared ChatHandler and the prefs
// it saves to, so they read both the list in memory and the stored text. Where a record stamps its
// own time, the clock is fixed before the record is built; the limiter takes its time as an
// argument instead.
class ChatRecordsTest : public EngineTest {};

TEST_F(ChatRecordsTest, APayloadSurvivesItsTextAndReadsItsFourMembersInAnyOrder) {
    // 2026-01-15 14:05:09 local: a 12-hour clock with the designator.
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 14, 5, 9));
    // The constructor stamps the time from the clock, so 14:05:09 becomes 02:05:09 PM.
    MessageData plain(MessageCmd::Chat, "hello");
    EXPECT_EQ(plain.time, "02:05:09 PM");
    // The whole text is compared, so member order counts, and an fbId that was never set is
    // written as null rather than as an empty string.
    EXPECT_EQ(plain.ToMessage(), R"({"cmd":"Chat","msg":"hello","fbId":null,"time":"02:05:09 PM"})");

    struct Case {
        MessageCmd cmd;
        std::string msg, fbId;
    };
    // Several messages are JSON themselves, and one holds a quote, a line break and non-ASCII
    // letters, so the round trip fails if escaping loses anything.
    const Case cases[] = {{MessageCmd::FriendRequest, "Hi", "1234567"},
                          {MessageCmd::UnFriends, "", ""},
                          {MessageCmd::RaisePWM, R"({"bet":1000,"roomCode":"00042"})", ""},
                          {MessageCmd::JointPWM, "{}", "fb"},
                          {MessageCmd::CancelPWM, "{}", ""},
                          {MessageCmd::Chat, "quote \" and line\nbreak, ünïcode", ""},
                          {MessageCmd::ClanAid, R"({"aidType":"CHEST_EPIC"})", "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MessageCmdName(c.cmd));
        MessageData sent(c.cmd, c.msg);
        sent.fbId = c.fbId;
        auto back = MessageData::Parse(sent.ToMessage());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->cmd, c.cmd);
        EXPECT_EQ(back->msg, c.msg);
        EXPECT_EQ(back->fbId, c.fbId);
        EXPECT_EQ(back->time, sent.time);
    }
    // Another writer's order, and the command as a number.
    auto reordered = MessageData::Parse(R"({"time":"01:00:00 AM","fbId":"77","msg":"m","cmd":6})");
    ASSERT_TRUE(reordered.has_value());
    // Number 6 is the highest command taken here: 7 and -1 are among the refused payloads of the
    // next test.
    EXPECT_EQ(reordered->cmd, MessageCmd::ClanAid);
    EXPECT_EQ(reordered->fbId, "77");
    EXPECT_EQ(reordered->time, "01:00:00 AM");
}

TEST_F(ChatRecordsTest, APayloadThatIsNotOneIsRefusedInsteadOfGuessed) {
    // The command decides: a missing or unknown one, a number out of range, or a boolean (not read
    // as 1) refuses the payload, as does text that is no JSON object or breaks off before its
    // closing brace.
    for (const char* bad : {"", "not json", "[]", "\"Chat\"", R"({"msg":"no command"})", R"({"cmd":"Shout","msg":"x"})",
                            R"({"cmd":7,"msg":"x"})", R"({"cmd":-1})", R"({"cmd":true})", R"({"cmd":"Chat")"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(MessageData::Parse(bad).has_value());
    }
    // Members of the wrong kind read as empty; the message stays.
    auto odd = MessageData::Parse(R"({"cmd":"Chat","msg":5,"fbId":{},"time":null})");
    ASSERT_TRUE(odd.has_value());
    EXPECT_EQ(odd->msg, "");
    EXPECT_EQ(odd->fbId, "");
}

TEST_F(ChatRecordsTest, IdsAreCutAfterTheTenthCharacter) {
    // The cut is by position, with no separator: ten characters of id, then the name. A world
    // channel's id is the nine-character country group plus one more character, here BDIDIDIDA and
    // 0.
    const ChannelData world = ChannelData::Parse("BDIDIDIDA0World");
    EXPECT_EQ(world.id, "BDIDIDIDA0");
    EXPECT_EQ(world.channelName, "World");
    EXPECT_EQ(world.ToChannelInfo(), "BDIDIDIDA0World");
    const ChatUserData user = ChatUserData::Parse("abcdefghijPilot One");
    EXPECT_EQ(user.id, "abcdefghij");
    EXPECT_EQ(user.Nickname(), "Pilot One");
    EXPECT_EQ(user.SenderID(), "abcdefghijPilot One");
    // A short text is all id: it can never pass for a real 10-character user.
    const ChatUserData shortOne = ChatUserData::Parse("abc");
    EXPECT_EQ(shortOne.id, "abc");
    EXPECT_FALSE(shortOne.IsSameUser(ChatUserData::Parse("abcdefghijX")));

    ChatUserData withAvatar = user;
    withAvatar.fbId = "fb1";
    // A private conversation is built from the other user: their id, name and fbId become the
    // channel's.
    const ChannelData conversation = ChannelData::Parse(withAvatar);
    EXPECT_EQ(conversation.id, "abcdefghij");
    EXPECT_EQ(conversation.channelName, "Pilot One");
    EXPECT_EQ(conversation.fbId, "fb1");

    // The first Create draws an id and stores it under CHAT_ID; the second reuses it although the
    // name differs.
    const ChatUserData first = ChatUserData::Create("A");
    const ChatUserData second = ChatUserData::Create("B");
    EXPECT_EQ(first.id.size(), 10u);
    EXPECT_EQ(first.id, second.id) << "the chat id is drawn once per install";
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::CHAT_ID, ""), first.id);
}

TEST_F(ChatRecordsTest, CountriesJoinTheWorldChannelOfTheirGroup) {
    // Codes match in either case. ES and CN get the same group as an unknown or empty code, while
    // SP has a different one from ES.
    const std::pair<const char*, const char*> cases[] = {
        {"US", "BDIDIDIDA"}, {"us", "BDIDIDIDA"}, {"Jp", "BDIDIDIDA"}, {"GB", "BDIDIDIDA"}, {"SP", "BDIDIDIDB"},
        {"ES", "BDIDIDIDI"}, {"AE", "BDIDIDIDB"}, {"ru", "BDIDIDIDB"}, {"VN", "BDIDIDIDC"}, {"vn", "BDIDIDIDC"},
        {"BR", "BDIDIDIDC"}, {"CN", "BDIDIDIDI"}, {"unknown", "BDIDIDIDI"}, {"", "BDIDIDIDI"}};
    for (const auto& [code, group] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ChatHandler::WorldGroupId(code), group);
    }
}

TEST_F(ChatRecordsTest, PresenceNumbersReadAsTheirTexts) {
    // Numbers just outside the range, 7 and -1, read as Offline like 0 does.
    const std::pair<int, const char*> cases[] = {{0, "Offline"}, {1, "Invisible"}, {2, "Online"}, {3, "Away"},
                                                 {4, "Do not disturb"}, {5, "Looking For Game/Group"}, {6, "Playing"},
                                                 {7, "Offline"}, {-1, "Offline"}};
    for (const auto& [status, text] : cases) EXPECT_EQ(StatusData::ReadableStatus(status), text) << status;
}

TEST_F(ChatRecordsTest, TheFriendListIsStoredAsJsonAndABadOneIsKeptAside) {
    FriendListData list;
    ChatUserData a{"aaaaaaaaaa", "Ann"};
    a.fbId = "fbA";
    a.status = 2;
    list.friendsList = {a, ChatUserData{"bbbbbbbbbb", "Bob"}};
    const std::string json = list.ToJson();
    // An empty fbId is stored as an empty string here, unlike in a message, where an unset one is
    // null. The status is stored too, which is how it survives the load below.
    EXPECT_EQ(json, R"({"friendsList":[{"id":"aaaaaaaaaa","name":"Ann","fbId":"fbA","status":2},)"
                    R"({"id":"bbbbbbbbbb","name":"Bob","fbId":"","status":0}]})");
    // Each friend is listed as id and name run together, the form ChatUserData::Parse cuts apart
    // again.
    EXPECT_EQ(list.FriendListString(), (std::vector<std::string>{"aaaaaaaaaaAnn", "bbbbbbbbbbBob"}));

    auto* handler = ChatHandler::Instance();
    // The pref is written directly, so the load below has only the stored text to work from.
    engine::Prefs::SetString(stored_keys::FRIEND_LIST_B, json);
    handler->LoadLocalFriendListData();
    ASSERT_EQ(handler->FriendList().size(), 2u);
    EXPECT_EQ(handler->FriendList()[0].fbId, "fbA");
    EXPECT_EQ(handler->GetFriendStatus(a), 2);

    engine::Prefs::SetString(stored_keys::FRIEND_LIST_B, "{broken");
    handler->LoadLocalFriendListData();
    EXPECT_TRUE(handler->FriendList().empty());
    // The unreadable text is copied under a key of its own, because adding a friend writes the
    // list's usual key again and would otherwise destroy the only copy.
    EXPECT_EQ(engine::Prefs::GetString(ChatHandler::kUnreadableFriendListKey, ""), "{broken");
    handler->AddFriend(a, nullptr);
    EXPECT_EQ(engine::Prefs::GetString(ChatHandler::kUnreadableFriendListKey, ""), "{broken")
        << "the damaged list outlives the next save";
}

TEST_F(ChatRecordsTest, TheFriendLimitAcceptsTheFiftyFirstAndRefusesTheNext) {
    auto* handler = ChatHandler::Instance();
    int accepted = 0;
    std::string refusal;
    // Ids run from user000000 to user000051. An add passes while the list holds 50 or fewer, so
    // the one ending in 50 becomes the 51st friend and the one ending in 51 is refused.
    for (int i = 0; i < 52; ++i) {
        std::string id = std::to_string(i);
        // Zero padding makes every id exactly ten characters: 7 becomes user000007.
        id = "user" + std::string(6 - id.size(), '0') + id;
        handler->AddFriend(ChatUserData{id, "n"}, [&](bool ok, const std::string& text) {
            if (ok)
                ++accepted;
            else
                refusal = text;
        });
    }
    EXPECT_EQ(accepted, 51);
    EXPECT_EQ(refusal, "Reach max friend");
    // The stored list agrees with the accepted count, so the refused friend was not saved either.
    EXPECT_EQ(FriendListData::Parse(engine::Prefs::GetString(stored_keys::FRIEND_LIST_B, "")).friendsList.size(), 51u);

    const std::string before = engine::Prefs::GetString(stored_keys::FRIEND_LIST_B, "");
    handler->RemoveFriend(ChatUserData{"stranger00", "x"});
    EXPECT_EQ(engine::Prefs::GetString(stored_keys::FRIEND_LIST_B, ""), before) << "not a friend: nothing saved";
    handler->RemoveFriend(ChatUserData{"user000050", "n"});
    EXPECT_EQ(handler->FriendList().size(), 50u);

    // A stored friend again: refreshed only when it brings a social id, and never called back.
    ChatUserData again{"user000003", "Renamed"};
    int calls = 0;
    handler->AddFriend(again, [&](bool, const std::string&) { ++calls; });
    // Without an fbId the stored friend keeps the old name; with one, the name and fbId are both
    // replaced in place, still at index 3, and saved.
    EXPECT_EQ(handler->FriendList()[3].name, "n");
    again.fbId = "fb3";
    handler->AddFriend(again, [&](bool, const std::string&) { ++calls; });
    EXPECT_EQ(handler->FriendList()[3].name, "Renamed");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FriendListData::Parse(engine::Prefs::GetString(stored_keys::FRIEND_LIST_B, "")).friendsList[3].fbId, "fb3");
    handler->RemoveFriend(again);
    EXPECT_FALSE(handler->IsFriend(again));
    // One fewer than the 50 before: the two repeated adds made no duplicate entry.
    EXPECT_EQ(handler->FriendList().size(), 49u);
}

// Sends tried at given seconds since start: which are accepted and the wait a refusal reports.
TEST_F(ChatRecordsTest, TheLimiterKeepsFixedWindowsAndAGap) {
    struct Try {
        float at;
        bool accepted;
        int wait;  // checked on refusals
    };
    struct Case {
        const char* name;
        std::vector<Try> tries;
    };
    // Sends at 5, 10, up to 30 s fill the minute. The try at 35 s is told 60 - 35 = 25, so the
    // window runs from the start and not from the first send, which would give 30.
    std::vector<Try> minute;
    for (int i = 0; i < 6; ++i) minute.push_back({5.0f + 5.0f * i, true, 0});
    minute.push_back({35.0f, false, 25});  // the seventh in the first minute
    minute.push_back({65.0f, true, 0});    // a new minute
    // Sends 20 s apart, from 5 to 405 s, put at most three in a minute, so only the ten-minute
    // count can refuse. At 430 s the wait is 600 - 430 = 170.
    std::vector<Try> tenMinutes;
    for (int i = 0; i < 21; ++i) tenMinutes.push_back({5.0f + 20.0f * i, true, 0});
    tenMinutes.push_back({430.0f, false, 170});  // the 22nd in the first ten minutes
    tenMinutes.push_back({605.0f, true, 0});     // a new ten-minute window
    // The gap is 5 s and a send exactly 5 s later passes. Waits are whole seconds rounded down: at
    // 14.5 after a send at 10, half a second is left and 0 is reported. Refused tries do not
    // restart the gap, as 15.0 still goes out.
    const Case cases[] = {
        {"the first send goes at once, right after the start", {{0.5f, true, 0}, {4.5f, false, 1}, {5.5f, true, 0}}},
        {"gap after an accepted send", {{10.0f, true, 0}, {14.5f, false, 0}, {12.0f, false, 3}, {15.0f, true, 0}}},
        {"six a minute", minute},
        {"twenty-one in ten minutes", tenMinutes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new limiter for each case, since its windows and last send carry over between tries.
        ChatTimeValidator v;
        for (const Try& t : c.tries) {
            SCOPED_TRACE(t.at);
            EXPECT_EQ(v.IsCanSendNextMsg(t.at), t.accepted);
            if (!t.accepted) {
                EXPECT_EQ(v.WaitingTimeForNextMsg(), t.wait);
            }
        }
    }
    ChatTimeValidator reset;
    ASSERT_TRUE(reset.IsCanSendNextMsg(100.0f));
    reset.Reset();
    // Half a second after an accepted send would fall inside the gap if the reset had kept it.
    EXPECT_TRUE(reset.IsCanSendNextMsg(100.5f)) << "after a reset the next send goes as the first one does";
}

}  // namespace

namespace {

// What the handler does with private messages as the service hands them over.
TEST_F(ChatRecordsTest, FriendRequestsAreHeldOnceAndOnlyFromStrangers) {
    auto* handler = ChatHandler::Instance();
    // The handler needs to know its own user, because one of the requests below comes from that
    // same id.
    handler->myInfo = ChatUserData{"mmmmmmmmmm", "Me"};
    handler->AddFriend(ChatUserData{"ffffffffff", "Friend"}, nullptr);
    int raised = 0, conversations = 0;
    handler->FriendRequestDelegate.AddListener([&](const ChatUserData&) { ++raised; });
    handler->PrivateMessagesDelegate.AddListener([&](const ChannelData&, const ChatUserData&, const MessageData&) { ++conversations; });
    const std::string request = MessageData(MessageCmd::FriendRequest, "Hi").ToMessage();
    struct Case {
        const char* sender;
        int raisedAfter;
    };
    // The rows share one handler, so the counts are running totals: a friend and the player raise
    // nothing, the stranger raises one, and the same stranger again leaves it at one.
    const Case cases[] = {{"ffffffffffFriend", 0}, {"mmmmmmmmmmMe", 0}, {"ssssssssssStranger", 1}, {"ssssssssssStranger", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        handler->OnPrivateMessage(c.sender, request, "mmmmmmmmmmMe:" + std::string(c.sender));
        EXPECT_EQ(raised, c.raisedAfter);
    }
    EXPECT_EQ(conversations, 0) << "a request is never a conversation message";
    EXPECT_EQ(handler->waitingRequestList.size(), 1u);
    // Unreadable payloads are dropped without touching what came before.
    handler->OnPrivateMessage("ssssssssssStranger", "{not json", "mmmmmmmmmmMe:ssssssssssStranger");
    // An ordinary chat line from a sender whose request is still waiting does reach the
    // conversation listeners.
    handler->OnPrivateMessage("ssssssssssStranger", MessageData(MessageCmd::Chat, "hello").ToMessage(), "mmmmmmmmmmMe:ssssssssssStranger");
    EXPECT_EQ(conversations, 1);
    // Accepting takes the request off the waiting list.
    handler->AcceptFriend(ChatUserData::Parse("ssssssssssStranger"));
    EXPECT_TRUE(handler->waitingRequestList.empty());
}

}  // namespace

namespace {

class PWMDataTest : public testsupport::EngineTest {};

TEST_F(PWMDataTest, AChallengeKeepsItsSixMembersInOrderAndItsRoomCodesLeadingZeros) {
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 21, 30, 5));
    const PWMData fresh(3000, BetType::Gold, 12, 45000);
    EXPECT_EQ(fresh.time, "09:30:05 PM");
    // The code is generated, so only its form can be checked: five characters, digits only.
    ASSERT_EQ(fresh.roomCode.size(), 5u);
    EXPECT_EQ(fresh.roomCode.find_first_not_of("0123456789"), std::string::npos);

    PWMData zeros = fresh;
    // A fixed code with leading zeros replaces the generated one; handled as a number it would
    // come back as 420.
    zeros.roomCode = "00420";
    EXPECT_EQ(zeros.ToJson(), R"({"bet":3000,"betType":"Gold","combat":45000,"level":12,"roomCode":"00420","time":"09:30:05 PM"})");
    const auto back = PWMData::Parse(zeros.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->roomCode, "00420");
    EXPECT_EQ(back->ToJson(), zeros.ToJson());
    // The bet type may come as its number; members in any order.
    const auto numbered = PWMData::Parse(R"({"time":"","roomCode":"12345","level":5,"combat":0,"betType":1,"bet":4})");
    ASSERT_TRUE(numbered);
    // Number 1 reads as Crystal, and a stake of 4 is accepted with it. The empty time shows that
    // the time's text is not checked.
    EXPECT_EQ(numbered->betType, BetType::Crystal);
    EXPECT_EQ(numbered->bet, 4);
}

TEST_F(PWMDataTest, ATextThatIsNotAChallengeTheGameMakesIsRefused) {
    const std::string good = R"({"bet":1000,"betType":"Gold","combat":1,"level":5,"roomCode":"01234","time":"x"})";
    // The baseline has to parse, or the refusals below would prove nothing about the member each
    // row changes.
    ASSERT_TRUE(PWMData::Parse(good));
    // Past the first two rows, each text departs from the good one in a single member, apart from
    // the empty time, which is accepted elsewhere. The stake is checked against its bet type: 1000
    // passes as Gold and is refused as Crystal.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "{"},
        {"not an object", "[1]"},
        {"a room code of four digits", R"({"bet":1000,"betType":"Gold","combat":1,"level":5,"roomCode":"1234","time":""})"},
        {"a room code with a letter", R"({"bet":1000,"betType":"Gold","combat":1,"level":5,"roomCode":"12a45","time":""})"},
        {"a room naming another room", R"({"bet":1000,"betType":"Gold","combat":1,"level":5,"roomCode":"BOBBBBBBBB","time":""})"},
        {"a negative stake", R"({"bet":-1000,"betType":"Gold","combat":1,"level":5,"roomCode":"12345","time":""})"},
        {"a stake the chooser does not offer", R"({"bet":5000,"betType":"Gold","combat":1,"level":5,"roomCode":"12345","time":""})"},
        {"a gold stake as crystals", R"({"bet":1000,"betType":"Crystal","combat":1,"level":5,"roomCode":"12345","time":""})"},
        {"an unknown bet type", R"({"bet":1000,"betType":"Diamond","combat":1,"level":5,"roomCode":"12345","time":""})"},
        {"no bet type", R"({"bet":1000,"combat":1,"level":5,"roomCode":"12345","time":""})"},
        {"a negative combat power", R"({"bet":1000,"betType":"Gold","combat":-1,"level":5,"roomCode":"12345","time":""})"},
        {"no level", R"({"bet":1000,"betType":"Gold","combat":1,"roomCode":"12345","time":""})"},
    };
    for (const auto& [what, json] : cases) EXPECT_FALSE(PWMData::Parse(json)) << what;
}

}  // namespace
