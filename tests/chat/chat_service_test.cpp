// The chat service through the real in-process server: real sockets, the game's chat client
// (through ChatBot), the clan endpoint for the clan history, and raw frames where a client does
// not keep to the protocol.
#include <gtest/gtest.h>


#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "server/StoreCase.h"
#include "backend/messages/ClanChatMessages.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/ClanStatus.h"
#include "engine/net/WebSocket.h"
#include "server/ClanPeer.h"
#include "server/chat/ChatStore.h"
#include "server/store/Store.h"
#include "support/ChatBot.h"
#include "support/ClanSteps.h"
#include "support/VoidrushServer.h"

namespace {

using nlohmann::json;
using testsupport::ChatBot;
using testsupport::ChatPayload;
using testsupport::PumpChatUntil;

// The first ten characters form the id part and the rest is a label, the same shape as the chat
// user ids used here. The SQL in the replay test spells this value out again, so the two have to
// change together.
constexpr const char* kWorld = "BDIDIDIDA0World";

// A client that speaks the frames itself, so it can send what the game's client never would.
class RawChat {
public:
    explicit RawChat(const testsupport::VoidrushServer& server)
        : ws_(engine::net::WebSocket::Connect(server.chatUrl(), std::size_t{1} << 20)) {}
    // Packs the frame as MessagePack. The string is built from a byte range, so zero bytes inside
    // the packed data survive.
    void Send(const json& frame) {
        const auto bytes = json::to_msgpack(frame);
        ws_->Send(std::string(bytes.begin(), bytes.end()));
    }
    // Skips the packing step, which is how a test gets bytes onto the wire that are not valid
    // MessagePack.
    void SendBytes(std::string bytes) { ws_->Send(std::move(bytes)); }
    // Only sends. The caller waits for "connected" or "closed" to learn the outcome, and may pass
    // a user id that does not belong to the token.
    void Hello(const std::string& token, const std::string& userId, const std::string& version = "1.1") {
        Send({{"op", "hello"}, {"token", token}, {"appId", testsupport::kChatAppId}, {"version", version}, {"userId", userId}});
    }
    // The first frame with this op that arrived (waiting for it), or nullopt.
    std::optional<json> WaitFor(const std::string& op, int timeoutMs = 5000) {
        // The search runs over everything kept in `frames`, so a frame that arrived before the
        // call counts too. To wait for a second frame of the same op, clear `frames` first, or the
        // old one is returned at once.
        std::optional<json> found;
        PumpChatUntil(
            [&] {
                Drain();
                for (const auto& f : frames)
                    if (f.value("op", "") == op) {
                        found = f;
                        return true;
                    }
                // A closed connection also ends the wait, so asking for an op that will not come
                // any more does not use up the whole timeout.
                return Closed();
            },
            timeoutMs);
        // Frames can arrive between the last drain and the moment the close or the timeout is
        // noticed. One more drain and scan catches them, for instance a "closed" frame sent just
        // ahead of the close itself.
        if (!found) Drain();
        for (const auto& f : frames)
            if (!found && f.value("op", "") == op) found = f;
        return found;
    }
    bool Closed() const { return ws_->state() == engine::net::WebSocket::State::Closed; }
    void Drain() {
        std::string bytes;
        while (ws_->Receive(bytes)) {
            // The flags ask for the whole input to be consumed and for a discarded value instead
            // of an exception, so an unreadable answer is skipped and does not abort the test.
            json f = json::from_msgpack(bytes, true, false);
            if (!f.is_discarded()) frames.push_back(std::move(f));
        }
    }
    // Grows with each drain and is public so that a test can clear it between cases.
    std::vector<json> frames;

private:
    std::shared_ptr<engine::net::WebSocket> ws_;
};

// GoogleTest builds a new fixture for each test and each parameter, so every test starts its own
// server. The bots and raw clients are locals of the test body and are gone before the server
// member is destroyed.
class ChatServiceTest : public servertest::StoreCase {
protected:
    // Registers a new install under `wantedId` and speaks as that id followed by the name, so
    // "ANNANNANN1" and "Ann" give "ANNANNANN1Ann". The wait also ends on a disconnect, so a
    // refused hello fails quickly. The checks are non-fatal and the bot is returned either way.
    std::unique_ptr<ChatBot> Bot(const std::string& wantedId, const std::string& name, const std::string& version = "1.1") {
        auto bot = std::make_unique<ChatBot>(server, wantedId, wantedId + name, version);
        EXPECT_TRUE(PumpChatUntil([&] { return bot->Connected() || !bot->disconnects.empty(); })) << wantedId;
        EXPECT_TRUE(bot->Connected()) << wantedId << " was not let in";
        return bot;
    }
    // Connects a bot as the player behind a clan peer.
    std::unique_ptr<ChatBot> BotOf(const servertest::ClanPeer& peer, const std::string& userId, const std::string& version = "1.1") {
        // Uses the peer's existing id and token, so the chat session and the clan endpoint see the
        // same player. Nothing is asserted here because some callers expect the connection to be
        // refused; they check Connected() themselves.
        auto bot = std::make_unique<ChatBot>(server, testsupport::Registered{peer.id, peer.token}, userId, version);
        PumpChatUntil([&] { return bot->Connected() || !bot->disconnects.empty(); });
        return bot;
    }
    static void Subscribe(ChatBot& bot, const std::vector<std::string>& channels, int history = 30) {
        // Waits for one more answer than before, which lets a test subscribe the same bot several
        // times. The fatal assertion leaves this helper only, so the calling test carries on after
        // a failure.
        const std::size_t before = bot.subscribed.size();
        bot.client().Subscribe(channels, history);
        ASSERT_TRUE(PumpChatUntil([&] { return bot.subscribed.size() > before; }));
    }
    // A clan led by `leader` (its member name `leaderName`) with `members` joined.
    Clan::LoadChannelHistoryResponse History(servertest::ClanPeer& who, const std::string& channel) {
        // Asks over the clan endpoint, not over the chat socket. The status in the response tells
        // a refusal from an answer, so callers check it as well as the records.
        Clan::LoadChannelHistoryRequest request;
        request.channelName = channel;
        return who.Send<Clan::LoadChannelHistoryResponse>(request);
    }

    // Base classes are constructed before members, so the store case is ready when its options are
    // read here.
    testsupport::VoidrushServer server{ServerOptions()};
};

TEST_P(ChatServiceTest, SubscribeReplaysTheLastThirtyMessagesOldestFirst) {
    // Writing straight to the store puts the history in place before any client connects, and
    // avoids the per-channel publish limit that 33 quick publishes would run into.
    for (int i = 1; i <= 33; ++i)
        server::chat::AppendMessage(server.store(), testsupport::kChatAppId, "1.1", kWorld, "OLDSENDER0Old",
                                    ChatPayload("old " + std::to_string(i)), false, i);
    auto ann = Bot("ANNANNANN1", "Ann");
    Subscribe(*ann, {kWorld});
    ann->client().PublishMessage(kWorld, ChatPayload("fresh"));
    // 31 is the 30 replayed messages plus the live echo of "fresh". Waiting for the echo makes
    // "fresh" the newest stored message before the first reader subscribes.
    ASSERT_TRUE(PumpChatUntil([&] { return ann->PayloadsOn(kWorld).size() == 31; }));

    struct Case {
        int asked;
        std::size_t replayed;
    };
    // The channel now holds 34 messages. Asking for 100 is capped at 30: "old 5" to "old 33" and
    // then "fresh". Asking for 3 gives "old 32", "old 33" and "fresh".
    for (const Case c : {Case{100, 30}, Case{30, 30}, Case{3, 3}}) {
        // Pads the number to four characters so that each id is ten long: "READER100x",
        // "READER30xx" and "READER3xxx".
        auto reader = Bot("READER" + std::to_string(c.asked).append(4 - std::to_string(c.asked).size(), 'x'), "R");
        Subscribe(*reader, {kWorld}, c.asked);
        ASSERT_TRUE(PumpChatUntil([&] { return !reader->batches.empty(); })) << c.asked;
        ASSERT_EQ(reader->batches.size(), 1u) << "one batch per channel";
        const auto& batch = reader->batches.front();
        ASSERT_EQ(batch.payloads.size(), c.replayed) << c.asked;
        ASSERT_EQ(batch.senders.size(), c.replayed);
        EXPECT_EQ(batch.payloads.back(), ChatPayload("fresh"));
        EXPECT_EQ(batch.senders.back(), "ANNANNANN1Ann");
        // Oldest first, ending with the newest: the old ones counted up to 33.
        for (std::size_t i = 0; i + 1 < c.replayed; ++i)
            EXPECT_EQ(batch.payloads[i], ChatPayload("old " + std::to_string(33 - (c.replayed - 1) + 1 + i))) << i;
    }
    // The store keeps the last 200 of a channel.
    for (int i = 0; i < 210; ++i)
        server::chat::AppendMessage(server.store(), testsupport::kChatAppId, "1.1", kWorld, "OLDSENDER0Old", ChatPayload("x"), false, 100 + i);
    // Counted in the database because a replay stops at 30 messages and cannot show how many are
    // stored. With the 34 from before, 244 messages were written in all.
    const int64_t kept = server.store().WithDb([](server::db::Connection& db) {
        server::db::Statement s(db, "SELECT count(*) FROM chat_messages WHERE channel = 'BDIDIDIDA0World'");
        s.Step();
        const int64_t n = s.ColumnInt(0);
        return n;
    });
    EXPECT_EQ(kept, server::chat::kKeptPerChannel);
}

// Two players share a channel, and one of them adds a `sender` field naming the other. Both the
// listener's copy and the speaker's own echo are checked.
TEST_P(ChatServiceTest, TheSenderIsStampedFromTheSessionWhateverTheFrameClaims) {
    auto bob = Bot("BOBBOBBOB1", "Bob");
    Subscribe(*bob, {kWorld});
    const auto mallory = testsupport::RegisterInstall(server, "MALLORY001");
    RawChat raw(server);
    raw.Hello(mallory.token, "MALLORY001Mallory");
    ASSERT_TRUE(raw.WaitFor("connected"));
    // With no history asked for, the first "messages" frame this client gets is the live echo
    // checked at the end.
    raw.Send({{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}});
    ASSERT_TRUE(raw.WaitFor("subscribed"));
    raw.Send({{"op", "publish"}, {"channel", kWorld}, {"payload", ChatPayload("I am Bob")}, {"sender", "BOBBOBBOB1Bob"}});
    ASSERT_TRUE(PumpChatUntil([&] { return !bob->PayloadsOn(kWorld).empty(); }));
    // Comparing the whole list also shows that the message arrived once and under no second name.
    EXPECT_EQ(bob->SendersOn(kWorld), std::vector<std::string>{"MALLORY001Mallory"});
    // The echo to the sender carries the same stamp.
    const auto echo = raw.WaitFor("messages");
    ASSERT_TRUE(echo);
    EXPECT_EQ((*echo)["senders"][0], "MALLORY001Mallory");
}

// Each case opens a new connection, because a refused hello ends it. The reason has to match as
// well, which keeps a wrong identity apart from a malformed id and from a missing session.
TEST_P(ChatServiceTest, AUserIdOfAnotherPlayerIsRefusedAtHello) {
    auto bob = Bot("BOBBOBBOB2", "Bob");
    const auto mallory = testsupport::RegisterInstall(server, "MALLORY002");
    struct Case {
        const char* what;
        std::string userId;
        std::string token;
        const char* reason;
    };
    // The first ten characters of a plain user id name the player, so "BOBBOBBOB2Bobby" is refused
    // for Mallory although that exact string was never used. The lobby identities are JSON text
    // and are checked by their `id` and `idClan` fields.
    const std::vector<Case> cases = {
        {"another player's chat id, any name", "BOBBOBBOB2Bobby", mallory.token, "notYourIdentity"},
        {"a lobby identity naming another player", R"({"name":"Bob","id":"BOBBOBBOB2","idClan":1})", mallory.token,
         "notYourIdentity"},
        {"a lobby identity of a player in no clan", R"({"name":"Mal","id":"MALLORY002","idClan":1})", mallory.token,
         "notYourIdentity"},
        {"a chat id too short", "BOB", mallory.token, "badUserId"},
        {"a control character", std::string("MALLORY002M\x01"), mallory.token, "badUserId"},
        {"no session", "MALLORY002Mal", "not-a-token", "unauthorized"},
    };
    for (const auto& c : cases) {
        RawChat raw(server);
        raw.Hello(c.token, c.userId);
        const auto closed = raw.WaitFor("closed");
        ASSERT_TRUE(closed) << c.what;
        EXPECT_EQ((*closed)["reason"], c.reason) << c.what;
        // The search covers all frames received so far, so this also catches a "connected" that
        // came before the "closed".
        EXPECT_FALSE(raw.WaitFor("connected", 100)) << c.what;
    }
    // Bob is still connected as himself, and may change his display name.
    EXPECT_TRUE(bob->Connected());
    // The ten-character id stays the same and only the name after it changes. `connects` counts
    // the first connection too, hence 2.
    bob->Reconnect("BOBBOBBOB2Robert");
    EXPECT_TRUE(PumpChatUntil([&] { return bob->connects == 2; }));
}

// Saying another player's id first, before that player ever connected, once made the id the
// speaker's and locked its owner out: the id a player speaks under comes from the token.
TEST_P(ChatServiceTest, AnotherPlayersIdSaidFirstNeitherSpeaksAsThemNorLocksThemOut) {
    // Bob is registered but has not connected, so the server has not yet heard his chat id from
    // him when Mallory says it.
    const auto bob = testsupport::RegisterInstall(server, "BOBBOBBOB4");
    const auto mallory = testsupport::RegisterInstall(server, "MALLORY004");
    {
        RawChat raw(server);
        raw.Hello(mallory.token, "BOBBOBBOB4Bob");
        const auto closed = raw.WaitFor("closed");
        ASSERT_TRUE(closed);
        EXPECT_EQ((*closed)["reason"], "notYourIdentity");
    }
    // Mallory's own id still works for her, and Bob is let in under his.
    RawChat own(server);
    own.Hello(mallory.token, "MALLORY004Mallory");
    EXPECT_TRUE(own.WaitFor("connected"));
    auto real = std::make_unique<ChatBot>(server, bob, "BOBBOBBOB4Bob", "1.1");
    ASSERT_TRUE(PumpChatUntil([&] { return real->Connected() || !real->disconnects.empty(); }));
    EXPECT_TRUE(real->Connected()) << (real->disconnects.empty() ? "" : real->disconnects[0]);

    // An id a player held before anyone else said it is given back to that player.
    server.store().WithDb([](server::db::Connection& db) {
        return db.Exec("UPDATE chat_identities SET player_id = 'MALLORY004' WHERE chat_id = 'BOBBOBBOB4'");
    });
    real->Reconnect("BOBBOBBOB4Bob");
    EXPECT_TRUE(PumpChatUntil([&] { return real->connects == 2; }));
}

// The channel name is built per receiver, with the own user id first and the partner's after the
// colon. One message therefore shows up as "Bob:Ann" for Bob and "Ann:Bob" for Ann, each with the
// full ids.
TEST_P(ChatServiceTest, APrivateMessageReachesBothEndsOnTheirOwnPartnerChannel) {
    auto ann = Bot("ANNANNANN3", "Ann");
    auto bob = Bot("BOBBOBBOB3", "Bob");
    ann->client().SendPrivateMessage("BOBBOBBOB3Bob", ChatPayload("hi Bob"));
    ASSERT_TRUE(PumpChatUntil([&] { return !ann->privates.empty() && !bob->privates.empty(); }));
    EXPECT_EQ(bob->privates[0].sender, "ANNANNANN3Ann");
    EXPECT_EQ(bob->privates[0].channel, "BOBBOBBOB3Bob:ANNANNANN3Ann");
    EXPECT_EQ(bob->privates[0].payload, ChatPayload("hi Bob"));
    EXPECT_EQ(ann->privates[0].sender, "ANNANNANN3Ann");
    EXPECT_EQ(ann->privates[0].channel, "ANNANNANN3Ann:BOBBOBBOB3Bob");
    // Nobody of that id is online: the sender is told, nothing is echoed.
    ann->client().SendPrivateMessage("NOBODYNOB1Nobody", ChatPayload("anyone?"));
    ASSERT_TRUE(PumpChatUntil([&] { return ann->Refused("private", "offline"); }));
    // Still the one echo from the first message, so the undelivered one left no trace on the
    // sender's side.
    EXPECT_EQ(ann->privates.size(), 1u);
}

TEST_P(ChatServiceTest, TheServerHoldsAClientThatSkipsItsOwnLimitAndSaysHowLongToWait) {
    auto ann = Bot("ANNANNANN4", "Ann");
    auto bob = Bot("BOBBOBBOB4", "Bob");
    Subscribe(*ann, {kWorld});
    Subscribe(*bob, {kWorld});
    ann->client().PublishMessage(kWorld, ChatPayload("one"));
    // Sent directly behind the first on the same channel, so it falls inside the waiting time that
    // the first one started.
    ann->client().PublishMessage(kWorld, ChatPayload("two"));
    ASSERT_TRUE(PumpChatUntil([&] { return !ann->refusals.empty(); }));
    EXPECT_EQ(ann->refusals[0].operation, "publish");
    EXPECT_EQ(ann->refusals[0].reason, "rateLimit");
    // The wait is what remains of 5000 ms since the accepted message. The lower bound leaves up to
    // a second between the two publishes, for a slow machine.
    EXPECT_GT(ann->refusals[0].retryAfterMs, 4000);
    EXPECT_LE(ann->refusals[0].retryAfterMs, 5000);
    // A predicate that is never true pumps for the full 200 ms. That gives an unwanted message
    // time to arrive, which an immediate check would miss.
    PumpChatUntil([] { return false; }, 200);
    // "two" is missing altogether, so a refused message is dropped and not delivered later.
    EXPECT_EQ(bob->PayloadsOn(kWorld), std::vector<std::string>{ChatPayload("one")});
    // The limit is per channel: another channel takes a message at once, and so does another user.
    Subscribe(*ann, {"BDIDIDIDB0World"});
    ann->client().PublishMessage("BDIDIDIDB0World", ChatPayload("elsewhere"));
    bob->client().PublishMessage(kWorld, ChatPayload("bob too"));
    ASSERT_TRUE(PumpChatUntil([&] { return bob->PayloadsOn(kWorld).size() == 2 && ann->PayloadsOn("BDIDIDIDB0World").size() == 1; }));
    // The count is unchanged from the first refusal, so the publish to the other channel was not
    // held.
    EXPECT_EQ(ann->refusals.size(), 1u);
}

TEST_P(ChatServiceTest, OnlyAClansMembersEnterItsChannelAndReadItsHistory) {
    servertest::ClanPeer leader(server.url(), "LEADER0001");
    servertest::ClanPeer member(server.url(), "MEMBER0001");
    servertest::ClanPeer outsider(server.url(), "OUTSIDE001");
    const int32_t clanId = testsupport::MakeClan(leader, "Lea", "Chatters", {&member});
    const std::string channel = server::chat::ClanChannelName(clanId);
    // Ten characters of id and four of label, the same length as the made-up clan channel used
    // below.
    ASSERT_EQ(channel.size(), 14u);
    auto lea = BotOf(leader, "LEADER0001Lea");
    auto mem = BotOf(member, "MEMBER0001Mem");
    auto out = BotOf(outsider, "OUTSIDE001Out");
    Subscribe(*lea, {channel});
    Subscribe(*mem, {channel});
    // One request mixes a real clan's channel, a clan channel name of no clan of his and the open
    // one. Refusals are per channel, so the allowed one still goes through.
    out->client().Subscribe({channel, "12345YYYYXClan", kWorld});
    ASSERT_TRUE(PumpChatUntil([&] { return !out->subscribed.empty(); }));
    EXPECT_EQ(out->subscribed[0], std::vector<std::string>{kWorld}) << "only the open channel";
    // This count has no wait of its own: it relies on both refusals having arrived by the time the
    // "subscribed" answer does.
    EXPECT_EQ(std::count_if(out->refusals.begin(), out->refusals.end(), [](const auto& r) { return r.reason == "notMember"; }), 2);
    // Not subscribed, so not heard either.
    out->client().PublishMessage(channel, ChatPayload("let me in"));
    ASSERT_TRUE(PumpChatUntil([&] { return out->Refused("publish", "notSubscribed"); }));

    // A message with the web hook goes to the clan history, which only members read (code 1002).
    lea->client().PublishMessage(channel, ChatPayload("welcome", "ClanAid"), true);
    ASSERT_TRUE(PumpChatUntil([&] { return mem->PayloadsOn(channel).size() == 1; }));
    const auto history = History(member, channel);
    ASSERT_EQ(history.status, 0);
    ASSERT_TRUE(history.records);
    ASSERT_EQ(history.records->size(), 1u);
    EXPECT_EQ(history.records->front().Sender.value_or(""), "LEADER0001Lea");
    EXPECT_EQ(history.records->front().Message.value_or(""), ChatPayload("welcome", "ClanAid"));
    EXPECT_EQ(history.channelName.value_or(""), channel);
    EXPECT_EQ(History(outsider, channel).status, static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN));
    // The world channel is not a clan's, so the answer is a bad parameter and not a missing
    // membership, even for a clan member.
    EXPECT_EQ(History(member, kWorld).status, static_cast<int32_t>(ClanStt::INVALID_PARAM));
    // What the clan history holds is not replayed by the channel as well.
    auto again = BotOf(member, "MEMBER0001Mem");
    // The helper asks for 30 messages of history by default, so the empty result below is not for
    // want of asking.
    Subscribe(*again, {channel});
    PumpChatUntil([] { return false; }, 200);
    EXPECT_TRUE(again->PayloadsOn(channel).empty());
}

// Bob watches by the full user id and Cat by the ten-character chat id. Cat's reports still carry
// the full user id once Ann is online, which is why both look up "ANNANNANN5Ann".
TEST_P(ChatServiceTest, PresenceReachesWatchersByUserIdOrChatId) {
    auto ann = Bot("ANNANNANN5", "Ann");
    auto bob = Bot("BOBBOBBOB5", "Bob");
    auto cat = Bot("CATCATCAT5", "Cat");
    bob->client().AddFriends({"ANNANNANN5Ann"});
    // Two watched ids mean two first reports. The id nobody uses is reported as 0, offline, and
    // not refused.
    cat->client().AddFriends({"ANNANNANN5", "NOBODYNOB5"});
    // A watch reports the state as it is now: Ann has set none, nobody is offline.
    ASSERT_TRUE(PumpChatUntil([&] { return bob->statuses.size() == 1 && cat->statuses.size() == 2; }));
    EXPECT_EQ(cat->LastStatusOf("NOBODYNOB5"), 0);
    ann->client().SetOnlineStatus(ChatClient::kStatusOnline);
    ASSERT_TRUE(PumpChatUntil([&] { return bob->LastStatusOf("ANNANNANN5Ann") == 2 && cat->LastStatusOf("ANNANNANN5Ann") == 2; }));
    ann->client().SetOnlineStatus(6, "in a match");
    ASSERT_TRUE(PumpChatUntil([&] { return bob->LastStatusOf("ANNANNANN5Ann") == 6; }));
    EXPECT_TRUE(bob->statuses.back().gotMessage);
    EXPECT_EQ(bob->statuses.back().message, "in a match");
    // A status out of range is refused; going away reads offline.
    ann->client().SetOnlineStatus(11);
    ASSERT_TRUE(PumpChatUntil([&] { return ann->Refused("status", "badStatus"); }));
    ann->client().Disconnect();
    ASSERT_TRUE(PumpChatUntil([&] { return bob->LastStatusOf("ANNANNANN5Ann") == 0 && cat->LastStatusOf("ANNANNANN5Ann") == 0; }));
    // A removed friend is no longer reported.
    const std::size_t seen = bob->statuses.size();
    bob->client().RemoveFriends({"ANNANNANN5Ann"});
    // No answer to the removal is awaited, so this pause gives it time to reach the server before
    // Ann comes back.
    PumpChatUntil([] { return false; }, 100);
    // Reuses Ann's registration, so this is the same player on a new connection and Cat's watch
    // still applies.
    auto back = std::make_unique<ChatBot>(server, ann->install(), "ANNANNANN5Ann");
    ASSERT_TRUE(PumpChatUntil([&] { return back->Connected(); }));
    back->client().SetOnlineStatus(2);
    // Cat's report is the sign that the status was sent out. Without it, Bob's unchanged count
    // could just mean that nothing had happened yet.
    ASSERT_TRUE(PumpChatUntil([&] { return cat->statuses.back().status == 2; }));
    EXPECT_EQ(bob->statuses.size(), seen);
}

// "Home" and "Other" share version 1.1 while "Lobby" is on 1.0, and all three subscribe to the
// same channel name. "Other" is the control: its copy shows that the publish was delivered, so the
// empty list for "Lobby" means something.
TEST_P(ChatServiceTest, VersionsNeverMeet) {
    auto home = Bot("HOMEHOME01", "Home", "1.1");
    auto lobby = Bot("LOBBYLOB01", "Lobby", "1.0");
    auto other = Bot("OTHEROTH01", "Other", "1.1");
    for (ChatBot* b : {home.get(), lobby.get(), other.get()}) Subscribe(*b, {kWorld});
    home->client().PublishMessage(kWorld, ChatPayload("home only"));
    // "Home" is connected, but in the other version, so the sender gets the same "offline" as for
    // an id nobody uses.
    lobby->client().SendPrivateMessage("HOMEHOME01Home", ChatPayload("across?"));
    lobby->client().AddFriends({"HOMEHOME01Home"});
    ASSERT_TRUE(PumpChatUntil([&] { return other->PayloadsOn(kWorld).size() == 1 && lobby->Refused("private", "offline"); }));
    home->client().SetOnlineStatus(2);
    PumpChatUntil([] { return false; }, 200);
    EXPECT_TRUE(lobby->PayloadsOn(kWorld).empty());
    EXPECT_TRUE(home->privates.empty());
    EXPECT_EQ(lobby->LastStatusOf("HOMEHOME01Home"), 0) << "only the first report: offline in its own version";
}

TEST_P(ChatServiceTest, MalformedFramesGetAnErrorAndTheConnectionLives) {
    const auto who = testsupport::RegisterInstall(server, "RAWRAWRAW1");
    RawChat raw(server);
    raw.Hello(who.token, "RAWRAWRAW1Raw");
    ASSERT_TRUE(raw.WaitFor("connected"));
    // Subscribing first matters: otherwise the publish cases below could be refused as
    // "notSubscribed" before their payload is looked at. It also leaves out `history`, which the
    // server accepts.
    raw.Send({{"op", "subscribe"}, {"channels", {kWorld}}});
    ASSERT_TRUE(raw.WaitFor("subscribed"));
    struct Case {
        const char* what;
        std::string bytes;  // empty: `frame` packed
        json frame;
        const char* reason;
    };
    // 3000 characters are over the 2 KiB payload limit but still within the frame size limit, so
    // the message is refused and the connection stays open.
    const std::string bigPayload = ChatPayload(std::string(3000, 'a'));
    // The raw byte strings are built with explicit lengths, because one of them contains a zero
    // byte that would otherwise cut it short.
    const std::vector<Case> cases = {
        {"not MessagePack", std::string("\xc1\xc1\xc1", 3), {}, "badFrame"},
        {"a map claiming a million entries", std::string("\xdf\x00\x0f\x42\x40", 5), {}, "badFrame"},
        {"no op", {}, {{"channel", kWorld}}, "badFrame"},
        {"an unknown op", {}, {{"op", "explode"}}, "unknownOp"},
        {"channels that are not a list", {}, {{"op", "subscribe"}, {"channels", 7}}, "badFrame"},
        {"a payload that is not the message record", {}, {{"op", "publish"}, {"channel", kWorld}, {"payload", "hello"}}, "badPayload"},
        {"a command out of range", {}, {{"op", "publish"}, {"channel", kWorld}, {"payload", R"({"cmd":9,"msg":"x"})"}}, "badPayload"},
        {"a payload over 2 KiB", {}, {{"op", "publish"}, {"channel", kWorld}, {"payload", bigPayload}}, "badPayload"},
        {"a private message without a partner", {}, {{"op", "private"}, {"payload", ChatPayload("x")}}, "badFrame"},
    };
    for (const auto& c : cases) {
        // Without this, the wait would find the refusal of the previous case and compare the wrong
        // reason.
        raw.frames.clear();
        if (c.bytes.empty()) {
            raw.Send(c.frame);
        } else {
            raw.SendBytes(c.bytes);
        }
        const auto refused = raw.WaitFor("refused");
        ASSERT_TRUE(refused) << c.what;
        EXPECT_EQ((*refused)["reason"], c.reason) << c.what;
        ASSERT_FALSE(raw.Closed()) << c.what;
    }
    // Still served: a ping is answered.
    raw.Send({{"op", "ping"}, {"t", 7}});
    const auto pong = raw.WaitFor("pong");
    ASSERT_TRUE(pong);
    EXPECT_EQ((*pong)["t"], 7);
    // A frame past the size bound ends the connection.
    raw.Send({{"op", "publish"}, {"channel", kWorld}, {"payload", std::string(10000, 'z')}});
    const auto closed = raw.WaitFor("closed");
    ASSERT_TRUE(closed);
    EXPECT_EQ((*closed)["reason"], "frameTooLarge");
}

TEST_P(ChatServiceTest, TheDuelLobbyAdmitsTheTwoClansUnderTheirOwnIdentities) {
    servertest::ClanPeer ann(server.url(), "DUELANN001");
    servertest::ClanPeer bob(server.url(), "DUELBOB001");
    servertest::ClanPeer cat(server.url(), "DUELCAT001");
    const int32_t clanA = testsupport::MakeClan(ann, "Ann", "Reds");
    const int32_t clanB = testsupport::MakeClan(bob, "Bob", "Blues");
    testsupport::MakeClan(cat, "Cat", "Greens");
    // The match row is written directly, with a time window that covers the present. Its id 77 is
    // what gives the channel the name "CPVP77". The assertion leaves only the lambda, so the test
    // body continues after a failed insert.
    server.store().WithDb([&](server::db::Connection& db) {
        const std::string sql = "INSERT INTO clan_pvp_matches (id, clan_a, clan_b, begin_ms, end_ms) VALUES (77, " +
                                std::to_string(clanA) + ", " + std::to_string(clanB) + ", 0, 9999999999999)";
        std::string error;
        ASSERT_TRUE(db.Exec(sql.c_str(), error)) << error;
    });
    // Builds the text by hand, so the field order is fixed. The test later compares senders with
    // the exact string, for example {"name":"Ann","id":"DUELANN001","idClan":5} if the clan's id
    // were 5.
    const auto identity = [](const std::string& name, const std::string& id, int32_t clan) {
        return R"({"name":")" + name + R"(","id":")" + id + R"(","idClan":)" + std::to_string(clan) + "}";
    };
    const std::string annId = identity("Ann", "DUELANN001", clanA);
    const std::string bobId = identity("Bob", "DUELBOB001", clanB);
    // The identity must carry the member name the clan knows.
    auto wrongName = BotOf(ann, identity("Annie", "DUELANN001", clanA), "1.0");
    EXPECT_FALSE(wrongName->Connected());
    ASSERT_FALSE(wrongName->disconnects.empty());
    EXPECT_EQ(wrongName->disconnects[0], "notYourIdentity");

    auto a = BotOf(ann, annId, "1.0");
    auto b = BotOf(bob, bobId, "1.0");
    // Cat does belong to a clan, but the identity says 0, so the hello is refused although name
    // and id are right.
    auto c = BotOf(cat, identity("Cat", "DUELCAT001", 0), "1.0");
    ASSERT_TRUE(a->Connected());
    ASSERT_TRUE(b->Connected());
    EXPECT_FALSE(c->Connected()) << "a clan id that is not the player's";
    // The match's channel carries plain text between the two clans.
    Subscribe(*a, {"CPVP77"});
    Subscribe(*b, {"CPVP77"});
    // Plain text passes here, while the world channel refuses the plain "hello" in the
    // malformed-frame test with "badPayload". The web hook argument also puts the message into the
    // history read below.
    a->client().PublishMessage("CPVP77", "good luck", true);
    ASSERT_TRUE(PumpChatUntil([&] { return b->PayloadsOn("CPVP77").size() == 1; }));
    EXPECT_EQ(b->SendersOn("CPVP77"), std::vector<std::string>{annId});
    // Bob reads a message that Ann sent, so both clans share one history for the match. Missing
    // records count as an empty list and fail the comparison without an exception.
    EXPECT_EQ(History(bob, "CPVP77").records.value_or(std::vector<Clan::ChannelMsg>{}).size(), 1u);
    EXPECT_EQ(History(cat, "CPVP77").status, static_cast<int32_t>(ClanStt::USER_NOT_JOIN_CLAN));
    // The handshake: an invitation arrives with the stamped identity; a body of another shape does not.
    b->client().AddFriends({annId});
    a->client().SetOnlineStatus(2);
    ASSERT_TRUE(PumpChatUntil([&] { return b->LastStatusOf(annId) == 2; }));
    // In this exchange a private message has to be a handshake record with `type` and `idRoom`.
    // The ordinary chat record sent next is refused, the reverse of the private message test on
    // version 1.1.
    b->client().SendPrivateMessage(annId, R"({"type":0,"idRoom":""})");
    b->client().SendPrivateMessage(annId, ChatPayload("not a handshake"));
    ASSERT_TRUE(PumpChatUntil([&] { return !a->privates.empty() && b->Refused("private", "badPayload"); }));
    EXPECT_EQ(a->privates[0].sender, bobId);
    EXPECT_EQ(a->privates[0].payload, R"({"type":0,"idRoom":""})");
    // A third clan's member is not let into the match's channel.
    servertest::ClanPeer dan(server.url(), "DUELDAN001");
    // Dan's identity is correct in every part, so he connects. The refusal then comes from the
    // subscription, where the match's two clans are what counts.
    const int32_t clanD = testsupport::MakeClan(dan, "Dan", "Yellows");
    auto d = BotOf(dan, identity("Dan", "DUELDAN001", clanD), "1.0");
    ASSERT_TRUE(d->Connected());
    // Calls the client directly, because the Subscribe helper insists on a "subscribed" answer and
    // this request is meant to be refused.
    d->client().Subscribe({"CPVP77"});
    ASSERT_TRUE(PumpChatUntil([&] { return d->Refused("subscribe", "notMember"); }));
}

// TEST_P bodies run only for the parameters an instantiation supplies, so without this line none
// of the tests above would run.
VOIDRUSH_ON_EACH_STORE(ChatServiceTest);

}  // namespace
