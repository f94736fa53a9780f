// The chat service's publish limits on its own clock: the service driven frame by frame with the
// times a test chooses (the gateway gives it the wall clock), so minutes pass at once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "server/chat/ChatService.h"
#include "server/store/Store.h"
#include "support/ChatBot.h"

namespace {

using nlohmann::json;
using server::chat::ChatService;
using server::chat::ConnectionId;

constexpr const char* kWorld = "BDIDIDIDA0World";

class Service {
public:
    Service() : store_(server::Store::Open(":memory:").store) {
        ChatService::Callbacks cb;
        cb.authenticate = [](std::string_view token) { return std::optional<std::string>(std::string(token)); };
        cb.send = [this](ConnectionId id, std::string frame) { out[id].push_back(json::from_msgpack(frame)); };
        cb.close = [this](ConnectionId id) { closed.push_back(id); };
        service = std::make_unique<ChatService>(std::move(cb), *store_);
    }
    void Frame(ConnectionId id, const json& frame, int64_t nowMs) {
        const auto bytes = json::to_msgpack(frame);
        service->OnFrame(id, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), nowMs);
    }
    void Join(ConnectionId id, const std::string& player, int64_t nowMs = 0) {
        service->OnOpen(id, nowMs);
        Frame(id, {{"op", "hello"}, {"token", player}, {"appId", "a"}, {"version", "1.1"}, {"userId", player + "Name"}}, nowMs);
        Frame(id, {{"op", "subscribe"}, {"channels", {kWorld}}, {"history", 0}}, nowMs);
    }
    // The wait the service answered a publish at `nowMs` with: 0 when it went out.
    int64_t Publish(ConnectionId id, int64_t nowMs, const std::string& cmd = "Chat") {
        const std::size_t before = out[id].size();
        Frame(id, {{"op", "publish"}, {"channel", kWorld}, {"payload", testsupport::ChatPayload("m", cmd)}}, nowMs);
        for (std::size_t i = before; i < out[id].size(); ++i) {
            const json& f = out[id][i];
            if (f["op"] == "refused") return f["retryAfterMs"].get<int64_t>();
            if (f["op"] == "messages") return 0;
        }
        ADD_FAILURE() << "no answer to a publish";
        return -1;
    }
    // The wait the service answered a private message to `to` (a user id) with: 0 when it went out.
    int64_t Private(ConnectionId id, const std::string& to, int64_t nowMs, const std::string& cmd = "Chat") {
        const std::size_t before = out[id].size();
        Frame(id, {{"op", "private"}, {"to", to}, {"payload", testsupport::ChatPayload("m", cmd)}}, nowMs);
        for (std::size_t i = before; i < out[id].size(); ++i) {
            const json& f = out[id][i];
            if (f["op"] == "refused") return f["retryAfterMs"].get<int64_t>();
            if (f["op"] == "private") return 0;
        }
        ADD_FAILURE() << "no answer to a private message";
        return -1;
    }
    std::map<ConnectionId, std::vector<json>> out;
    std::vector<ConnectionId> closed;
    std::unique_ptr<ChatService> service;

private:
    std::unique_ptr<server::Store> store_;
};

// A challenge is answered or withdrawn within seconds of being posted: the gap does not hold
// those messages back, but they count in the windows like any other.
TEST(ChatLimits, ChallengeMessagesSkipTheGapButCountInTheMinute) {
    Service s;
    s.Join(1, "ALICEALICE");
    EXPECT_EQ(s.Publish(1, 1'000), 0);
    EXPECT_EQ(s.Publish(1, 1'100, "RaisePWM"), 0);
    EXPECT_EQ(s.Publish(1, 1'200, "CancelPWM"), 0);
    EXPECT_EQ(s.Publish(1, 1'300, "JointPWM"), 0);
    EXPECT_EQ(s.Publish(1, 1'400), 4'900) << "a text keeps its gap after the last message, whatever it was";

    Service burst;
    burst.Join(1, "BOBBOBBOBB");
    for (int i = 0; i < 12; ++i) ASSERT_EQ(burst.Publish(1, 1'000 + 100 * i, "RaisePWM"), 0) << i;
    EXPECT_EQ(burst.Publish(1, 2'200, "CancelPWM"), 60'000 - 1'200);
}

TEST(ChatLimits, EachRuleRefusesWithTheTimeLeft) {
    struct Case {
        const char* what;
        int64_t spacingMs;
        int accepted;     // sends that go out at that spacing
        int64_t waitMs;   // what the next one is told
    };
    const std::vector<Case> cases = {
        // 4.4 s after the last one: early even with the half second of slack.
        {"the gap", 4'400, 1, 600},
        // 4.6 s apart, 12 fit in 50.6 s; the 13th at 55.2 s waits until the first leaves the minute.
        {"the minute", 4'600, 12, 60'000 - 55'200},
        // 5 s apart the minute never fills; the 43rd at 210 s waits for the ten minutes.
        {"the ten minutes", 5'000, 42, 600'000 - 210'000},
    };
    for (const auto& c : cases) {
        Service s;
        s.Join(1, "ALICEALICE");
        int64_t t = 1'000;
        for (int i = 0; i < c.accepted; ++i, t += c.spacingMs) ASSERT_EQ(s.Publish(1, t), 0) << c.what << " send " << i;
        EXPECT_EQ(s.Publish(1, t), c.waitMs) << c.what;
        EXPECT_EQ(s.Publish(1, t + c.waitMs), 0) << c.what << ": after the wait";
    }
}

// Quick repeats of a friend request are refused for the gap and use up no allowance: once the
// gap has passed the next request goes out, not an hour's wait.
TEST(ChatLimits, AFriendRequestRefusedForTheGapUsesUpNoAllowance) {
    Service s;
    s.Join(1, "ALICEALICE");
    s.Join(2, "BOBBOBBOBB");
    ASSERT_EQ(s.Private(1, "BOBBOBBOBBName", 1'000, "FriendRequest"), 0);
    for (int i = 1; i <= 40; ++i) {
        const int64_t t = 1'000 + 100 * i;
        ASSERT_EQ(s.Private(1, "BOBBOBBOBBName", t, "FriendRequest"), 5'000 - 100 * i) << "repeat " << i;
    }
    EXPECT_EQ(s.Private(1, "BOBBOBBOBBName", 6'000, "FriendRequest"), 0) << "the gap has passed";
    EXPECT_EQ(s.Private(1, "BOBBOBBOBBName", 11'000), 0) << "the minute's private allowance is not used up";
}

TEST(ChatLimits, AClientKeepingTheGamesOwnLimiterIsNeverRefused) {
    // The game's limiter: fixed windows of 60 s and 600 s counted from the app's start (more than 5
    // and more than 20 sends refuse), 5 s between sends. It sends whenever it allows, starting
    // at an odd moment of its windows, for half an hour, and each send reaches the server up to
    // 0.2 s early or late.
    struct Limiter {
        double ten = 0, one = 0, last = 0;
        int tenCount = 0, oneCount = 0;
        bool Allows(double now) {
            if (now - ten >= 600) {
                ten = now;
                tenCount = 0;
            } else if (tenCount > 20) {
                return false;
            }
            if (now - one >= 60) {
                one = now;
                oneCount = 0;
            } else if (oneCount > 5) {
                return false;
            }
            if (now - last < 5) return false;
            last = now;
            ++tenCount;
            ++oneCount;
            return true;
        }
    };
    Service s;
    s.Join(1, "HONESTHON1");
    Limiter limiter;
    int sent = 0;
    for (int tick = 0; tick < 1800 * 10; ++tick) {
        const double now = 37.3 + tick * 0.1;
        if (!limiter.Allows(now)) continue;
        const int64_t jitter = (sent % 3 - 1) * 200;
        ASSERT_EQ(s.Publish(1, static_cast<int64_t>(now * 1000) + jitter), 0) << "send " << sent << " at " << now;
        ++sent;
    }
    EXPECT_GT(sent, 60);
}

TEST(ChatLimits, LimitsArePerPlayerAndChannelAndFloodsEndTheConnection) {
    Service s;
    s.Join(1, "ALICEALICE");
    s.Join(2, "BOBBOBBOBB");
    ASSERT_EQ(s.Publish(1, 1'000), 0);
    EXPECT_EQ(s.Publish(2, 1'000), 0) << "another player";
    // The same player on a second connection shares the record.
    s.service->OnOpen(3, 1'000);
    s.Frame(3, {{"op", "hello"}, {"token", "ALICEALICE"}, {"appId", "a"}, {"version", "1.1"}, {"userId", "ALICEALICEAlice2"}}, 1'000);
    s.Frame(3, {{"op", "subscribe"}, {"channels", {kWorld}}}, 1'000);
    EXPECT_EQ(s.Publish(3, 2'000), 4'000);
    // A connecting chat registers a full friend list one frame a friend, at once: that is let
    // through, but more than 100 frames in a second, whatever they are, close the connection.
    for (int i = 0; i < 52; ++i) s.Frame(2, {{"op", "watch"}, {"add", {"FRIEND" + std::to_string(1000 + i)}}}, 5'000);
    ASSERT_TRUE(s.closed.empty());
    EXPECT_EQ(s.out[2].back()["op"], "status") << "each watch answered with the friend's state";
    for (int i = 0; i < 50; ++i) s.Frame(2, {{"op", "ping"}, {"t", i}}, 5'500);
    ASSERT_EQ(s.closed, std::vector<ConnectionId>{2});
    EXPECT_EQ(s.out[2].back()["op"], "closed");
    EXPECT_EQ(s.out[2].back()["reason"], "rateLimit");
    // A silent connection is dropped after a minute.
    s.service->Tick(2'000 + 60'000);
    EXPECT_EQ(s.service->ConnectionCount(), 0u);
}

}  // namespace
