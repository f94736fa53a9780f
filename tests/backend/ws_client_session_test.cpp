// The client session the chat and the rooms share, against the real in-process server: frames
// handed on by their op, pings only while open, one report of the end, and a session opened again
// from its own end handler.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "backend/WsClientSession.h"
#include "backend/messages/WsFrames.h"
#include "support/ChatBot.h"
#include "support/PvPBot.h"
#include "support/VoidrushServer.h"

namespace {

using testsupport::PumpUntil;

std::string ChatHello(const std::string& token, const std::string& userId) {
    wsframes::Frame hello("hello", 4);
    hello.Key("token").Str(token).Key("appId").Str(testsupport::kChatAppId).Key("version").Str("1.1").Key("userId").Str(userId);
    return hello.Take();
}

std::string RoomsHello(const std::string& token) {
    wsframes::Frame hello("hello", 2);
    hello.Key("token").Str(token).Key("version").Str("1.25");
    return hello.Take();
}

// A session whose handlers write down what they were told.
struct Recorder {
    explicit Recorder(int64_t pingEveryMs, std::size_t maxFrameBytes = std::size_t{64} << 10)
        : session("test", pingEveryMs, maxFrameBytes,
                  [this](const std::string& op, const msgpack::object&) { ops.push_back(op); },
                  [this](const std::string& error) {
                      ends.push_back(error);
                      if (onEnd) onEnd();
                  }) {}
    int Count(const std::string& op) const {
        int n = 0;
        for (const auto& o : ops) n += o == op ? 1 : 0;
        return n;
    }
    std::vector<std::string> ops;
    std::vector<std::string> ends;
    std::function<void()> onEnd;
    WsClientSession session;
};

TEST(WsClientSession, BothServicesAnswerTheHelloAndThePingsWhileTheSessionIsOpen) {
    testsupport::VoidrushServer server;
    const testsupport::Registered chatter = testsupport::RegisterInstall(server, "wschat0001");
    const testsupport::Registered player = testsupport::RegisterInstall(server, "wsroom0001");
    struct Case {
        const char* name;
        std::string url;
        std::string hello;
        const char* welcome;
    } cases[] = {
        {"chat", server.chatUrl(), ChatHello(chatter.token, "wschat0001Pilot"), "connected"},
        {"rooms", server.roomsUrl(), RoomsHello(player.token), "welcome"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r(0);  // a ping on every poll once open
        EXPECT_FALSE(r.session.IsAlive()) << "nothing is connected before Open";
        r.session.Open(c.url, c.hello);
        EXPECT_TRUE(r.session.IsAlive());
        ASSERT_TRUE(PumpUntil([&] {
            r.session.Poll();
            return r.Count(c.welcome) == 1 && r.Count("pong") >= 2;
        }));
        EXPECT_EQ(r.ops.front(), c.welcome) << "no ping went out before the socket was open and the hello answered";
        EXPECT_TRUE(r.session.IsOpen());
        EXPECT_TRUE(r.ends.empty());
    }
}

TEST(WsClientSession, AnEndIsReportedOnceAndTheEndHandlerMayOpenTheSessionAgain) {
    testsupport::VoidrushServer server;
    const testsupport::Registered chatter = testsupport::RegisterInstall(server, "wschat0002");
    Recorder r(60'000);
    // The first hello carries a token the server never issued: it refuses and closes.
    r.onEnd = [&] {
        if (r.ends.size() == 1) r.session.Open(server.chatUrl(), ChatHello(chatter.token, "wschat0002Pilot"));
    };
    r.session.Open(server.chatUrl(), ChatHello("not-a-token", "wschat0002Pilot"));
    ASSERT_TRUE(PumpUntil([&] {
        r.session.Poll();
        return r.Count("connected") == 1;
    })) << "the session opened from the end handler was not let in";
    EXPECT_EQ(r.Count("closed"), 1) << "the refusal came as a frame before the end";
    ASSERT_EQ(r.ends.size(), 1u);

    // Closed from this side: one more end, however often it is polled after.
    r.session.Close();
    EXPECT_FALSE(r.session.IsAlive());
    for (int i = 0; i < 5; ++i) r.session.Poll();
    EXPECT_EQ(r.ends.size(), 2u);
    EXPECT_EQ(r.ends.back(), "") << "a close from this side is no socket failure";
}

TEST(WsClientSession, AnAddressOffThisMachineEndsWithoutAConnection) {
    Recorder r(0);
    r.session.Open("ws://192.0.2.1:9/chat/v1", ChatHello("t", "u"));
    r.session.Poll();
    EXPECT_FALSE(r.session.IsAlive());
    ASSERT_EQ(r.ends.size(), 1u);
    EXPECT_NE(r.ends.front().find("not a ws:// address on this machine"), std::string::npos) << r.ends.front();
    EXPECT_TRUE(r.ops.empty());
}

}  // namespace
