// A crowd on the server program's WebSocket port, as an attacker would bring it, within every
// per-player limit: chat readers that subscribe to one public channel, publish, and never read
// their sockets. Their queues fill while the chat fans each message out to all of them; the
// readers that fall behind are dropped, in the middle of that fan-out, and the server, its other
// readers and its HTTP clients go on. Raw sockets with tiny receive buffers, so the server's
// queues (not the kernel's) take the backlog.
#include <gtest/gtest.h>
#include <msgpack.hpp>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttp.h"
#include "support/ServerProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Public channels: the chat's limits are per player and channel, so a member of the crowd may
// speak on each of them in turn.
constexpr int kChannels = 8;
std::string Channel(int i) { return "World" + std::to_string(i); }

struct Player {
    std::string id, token;
};

std::optional<Player> Register(int port, const std::string& wanted) {
    loopback::Client http(port);
    std::string secret(48, 's');
    secret.replace(0, wanted.size(), wanted);
    const auto answer = http.Request("POST", "/auth/v1/register",
                                     nlohmann::json{{"deviceId", "dev-" + wanted}, {"installSecret", secret}, {"wantedId", wanted}}.dump());
    if (!answer || answer->status != 200) return std::nullopt;
    const auto body = nlohmann::json::parse(answer->body, nullptr, false);
    if (!body.is_object()) return std::nullopt;
    return Player{body.value("playerId", ""), body.value("token", "")};
}

// One MessagePack map of text values (and one integer), as the chat's frames are.
std::string Pack(const std::vector<std::pair<std::string, std::string>>& texts,
                 const std::vector<std::pair<std::string, std::vector<std::string>>>& lists = {}) {
    msgpack::sbuffer out;
    msgpack::packer<msgpack::sbuffer> pk(out);
    pk.pack_map(static_cast<uint32_t>(texts.size() + lists.size()));
    for (const auto& [key, value] : texts) {
        pk.pack(key);
        pk.pack(value);
    }
    for (const auto& [key, values] : lists) {
        pk.pack(key);
        pk.pack(values);
    }
    return std::string(out.data(), out.size());
}

// A WebSocket client over a raw socket: it writes masked binary frames and reads only when told.
class RawChat {
public:
    // `receiveBuffer`: the socket's receive buffer, set before connecting (0: the system's).
    RawChat(int port, int receiveBuffer) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0) setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return;
        const std::string upgrade =
            "GET /chat/v1 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        if (!loopback::SendAll(fd_, upgrade, 2s)) return;
        std::string head;
        const auto until = std::chrono::steady_clock::now() + 5s;
        while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < until) {
            char byte;
            if (::recv(fd_, &byte, 1, 0) != 1) return;  // one byte at a time: nothing past the head
            head += byte;
        }
        open_ = head.rfind("HTTP/1.1 101", 0) == 0;
    }
    ~RawChat() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool open() const { return open_; }

    bool Send(const std::string& payload) {
        std::string frame;
        frame += static_cast<char>(0x82);
        if (payload.size() < 126) {
            frame += static_cast<char>(0x80 | payload.size());
        } else {
            frame += static_cast<char>(0x80 | 126);
            frame += static_cast<char>(payload.size() >> 8);
            frame += static_cast<char>(payload.size() & 0xff);
        }
        const unsigned char mask[4] = {0x37, 0xfa, 0x21, 0x3d};
        frame.append(reinterpret_cast<const char*>(mask), 4);
        for (size_t i = 0; i < payload.size(); ++i) frame += static_cast<char>(payload[i] ^ mask[i % 4]);
        return loopback::SendAll(fd_, frame, 2s);
    }
    void Hello(const Player& p) {
        Send(Pack({{"op", "hello"}, {"token", p.token}, {"appId", "voidrush-chat"}, {"version", "1.1"}, {"userId", p.id + "Crowd"}}));
        std::vector<std::string> channels;
        for (int i = 0; i < kChannels; ++i) channels.push_back(Channel(i));
        Send(Pack({{"op", "subscribe"}}, {{"channels", channels}}));
    }
    void Publish(const std::string& text, int channel = 0) {
        const std::string payload = nlohmann::json{{"cmd", "Chat"}, {"msg", text}, {"fbId", nullptr}, {"time", "10:00:00 AM"}}.dump();
        Send(Pack({{"op", "publish"}, {"channel", Channel(channel)}, {"payload", payload}}));
    }

    // Reads whatever has arrived once something arrives within `wait`, counting the channel's messages whose text begins
    // with `mark`; false once the server has closed the connection.
    bool Drain(std::chrono::milliseconds wait, const std::string& mark, int& seen) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) return false;
            if (n < 0) break;
            in_.append(buffer, static_cast<size_t>(n));
        }
        for (;;) {
            if (in_.size() < 2) break;
            size_t length = static_cast<unsigned char>(in_[1]) & 0x7f, at = 2;
            if (length == 126) {
                if (in_.size() < 4) break;
                length = (static_cast<unsigned char>(in_[2]) << 8) | static_cast<unsigned char>(in_[3]);
                at = 4;
            } else if (length == 127) {
                if (in_.size() < 10) break;
                length = 0;
                for (int i = 0; i < 8; ++i) length = (length << 8) | static_cast<unsigned char>(in_[2 + i]);
                at = 10;
            }
            if (in_.size() < at + length) break;
            const std::string body = in_.substr(at, length);
            in_.erase(0, at + length);
            if (body.find("messages") != std::string::npos && body.find(mark) != std::string::npos) ++seen;
            if (body.find("closed") != std::string::npos || body.find("refused") != std::string::npos) last = body;
        }
        return true;
    }
    // Whether the server closed the connection within `wait` (what it sent first is dropped).
    bool ClosedWithin(std::chrono::milliseconds wait) { return loopback::ClosedWithin(fd_, wait); }

private:
    int fd_ = -1;
    bool open_ = false;
    std::string in_;

public:
    std::string last;  // the last refusal or close the server sent
};

class ChatCrowd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("voidrush-crowd-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ChatCrowd, SlowReadersThatPublishAreDroppedMidFanOutAndTheServerAndItsOtherReadersGoOn) {
    // A small memory budget, so the readers' queues reach it within a few rounds.
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, (dir / "server.sqlite").string(), dir, {"--body-budget-mib", "1"});
    ASSERT_TRUE(server.Ready());
    constexpr int kSlow = 60;
    std::vector<Player> players;
    for (int i = 0; i <= kSlow; ++i) {
        char wanted[16];
        std::snprintf(wanted, sizeof wanted, "CROWD%05d", i);
        auto p = Register(server.Port(), wanted);
        ASSERT_TRUE(p.has_value()) << wanted;
        players.push_back(*p);
    }
    // One reader that keeps up, and the crowd that never reads.
    RawChat fast(server.WsPort(), 0);
    ASSERT_TRUE(fast.open());
    fast.Hello(players[0]);
    std::vector<std::unique_ptr<RawChat>> slow;
    for (int i = 1; i <= kSlow; ++i) {
        slow.push_back(std::make_unique<RawChat>(server.WsPort(), 2048));
        ASSERT_TRUE(slow.back()->open()) << i;
        slow.back()->Hello(players[static_cast<size_t>(i)]);
    }
    int ignored = 0;
    fast.Drain(500ms, "-", ignored);

    // Every member of the crowd publishes once a round on each channel, as often as the chat's
    // limits allow, one after another over the round; the reader that keeps up says something
    // too, after them.
    const std::string filler(1800, 'x');
    constexpr int kRounds = 2;
    int own = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kSlow * kChannels; ++i) {
            slow[static_cast<size_t>(i % kSlow)]->Publish("crowd-" + std::to_string(round) + "-" + filler, i / kSlow);
            const auto next = start + 5200ms * (i + 1) / (kSlow * kChannels);
            while (std::chrono::steady_clock::now() < next) {
                ASSERT_TRUE(fast.Drain(5ms, "fast-", own)) << "the reader that keeps up was dropped " << fast.last;
            }
        }
        fast.Publish("fast-" + std::to_string(round));
    }
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(fast.Drain(10ms, "fast-", own)) << "the reader that keeps up was dropped " << fast.last;
    EXPECT_EQ(own, kRounds) << "the reader that keeps up hears each of its messages";
    int dropped = 0;
    for (auto& reader : slow) dropped += reader->ClosedWithin(50ms) ? 1 : 0;
    EXPECT_GT(dropped, 0) << "the readers that fell behind are dropped";

    // The server answers on: a plain request, and a new chat client's hello.
    loopback::Client http(server.Port());
    const auto answer = http.Request("GET", "/");
    ASSERT_TRUE(answer.has_value()) << "the server went down under the crowd";
    EXPECT_EQ(answer->status, 200);
    RawChat late(server.WsPort(), 0);
    ASSERT_TRUE(late.open());
    auto latecomer = Register(server.Port(), "CROWDLATE1");
    ASSERT_TRUE(latecomer.has_value());
    late.Hello(*latecomer);
    late.Publish("crowd-late");
    int heard = 0;
    for (int i = 0; i < 100 && heard == 0; ++i) ASSERT_TRUE(late.Drain(50ms, "crowd-late", heard));
    EXPECT_EQ(heard, 1) << "a new reader hears its own message " << late.last;
    EXPECT_EQ(server.Stop(), 0) << "the server stops cleanly, with no fault found by the sanitizers";
}

}  // namespace
