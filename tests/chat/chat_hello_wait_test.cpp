// A chat server that takes the connection and never answers the hello (hung or stopped) ends the
// wait as a failed connection, so the screen waiting on it can tell the player and let them go.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "chat/ChatClient.h"
#include "support/EngineTest.h"

namespace {

struct Ends : ChatClient::Listener {
    int connected = 0;
    int ended = 0;
    std::string reason;
    void OnConnected() override { ++connected; }
    void OnDisconnected(const std::string& why) override {
        ++ended;
        reason = why;
    }
};

class ChatHelloWait : public testsupport::EngineTest {};

TEST_F(ChatHelloWait, AServerThatNeverAnswersTheHelloEndsAsAFailedConnection) {
    // A port that completes the TCP handshake (the kernel's backlog) and never reads or answers.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::listen(fd, 8), 0);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    Ends ends;
    ChatClient client;
    client.SetListener(&ends);
    client.Connect("ws://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/chat/v1", "token", "app", "1.1", "USER000001");
    // Half the wait: still waiting.
    StepUntil([&] {
        client.Poll();
        return ends.ended > 0;
    }, 60 * ChatClient::kHelloWaitSeconds / 2,
              [] { std::this_thread::sleep_for(std::chrono::milliseconds(8)); });
    EXPECT_EQ(ends.ended, 0) << "a slow answer is waited for";
    const bool ended = StepUntil([&] {
        client.Poll();
        return ends.ended > 0;
    }, 60 * ChatClient::kHelloWaitSeconds * 3, [] { std::this_thread::sleep_for(std::chrono::milliseconds(8)); });
    EXPECT_TRUE(ended) << "the wait ends";
    EXPECT_EQ(ends.connected, 0);
    EXPECT_EQ(ends.ended, 1) << "reported once";
    EXPECT_EQ(ends.reason, "timeout");
    ::close(fd);
}

}  // namespace
