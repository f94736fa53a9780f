// A crowd on the server program's WebSocket port, as an attacker would bring it, within every
// per-player limit: chat readers that subscribe to one public channel, publish, and never read
// their sockets. Their queues fill while the chat fans each message out to all of them; the
// readers that fall behind are dropped, in the middle of that fan-out, and the server, its other
// readers and its HTTP clients go on. Raw sockets with tiny receive buffers, so the server's
// queues (not the kernel's) take the backlog.
#include <gtest/gtest.h>
#include <msgpack.hpp>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/LoopbackHttp.h"
#include "support/RawWebSocket.h"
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

// A chat client over a raw socket that reads only when told to.
class RawChat {
public:
    RawChat(int port, int receiveBuffer) : ws_(port, "/chat/v1", receiveBuffer) {}
    bool open() const { return ws_.open(); }
    void Hello(const Player& p) {
        ws_.Send(Pack({{"op", "hello"}, {"token", p.token}, {"appId", "voidrush-chat"}, {"version", "1.1"}, {"userId", p.id + "Crowd"}}));
        std::vector<std::string> channels;
        for (int i = 0; i < kChannels; ++i) channels.push_back(Channel(i));
        ws_.Send(Pack({{"op", "subscribe"}}, {{"channels", channels}}));
    }
    void Publish(const std::string& text, int channel = 0) {
        const std::string payload = nlohmann::json{{"cmd", "Chat"}, {"msg", text}, {"fbId", nullptr}, {"time", "10:00:00 AM"}}.dump();
        ws_.Send(Pack({{"op", "publish"}, {"channel", Channel(channel)}, {"payload", payload}}));
    }
    // Reads what has arrived within `wait`, counting the channel messages that hold `mark`;
    // false once the server has closed the connection.
    bool Drain(std::chrono::milliseconds wait, const std::string& mark, int& seen) {
        return ws_.Drain(wait, [&](std::string_view body) {
            if (body.find("messages") != std::string_view::npos && body.find(mark) != std::string_view::npos) ++seen;
            if (body.find("closed") != std::string_view::npos || body.find("refused") != std::string_view::npos) last = std::string(body);
        });
    }
    bool ClosedWithin(std::chrono::milliseconds wait) { return ws_.ClosedWithin(wait); }
    std::string last;  // the last refusal or close the server sent

private:
    loopback::RawWebSocket ws_;
};

class ChatCrowd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("voidrush-crowd-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Run(const std::string& budgetMib);
    fs::path dir;
};

// The crowd against a server of `budgetMib` of memory budget.
void ChatCrowd::Run(const std::string& budgetMib) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Under the address sanitizer, freed memory is overwritten in the server, so that a walk over
    // a set that lost the element it stood on fails at once rather than reading what was left.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "max_free_fill_size=4096:free_fill_byte=255";
    ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, (dir / "server.sqlite").string(), dir, {"--body-budget-mib", budgetMib});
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
    for (int i = 0; i < 300 && heard == 0; ++i) ASSERT_TRUE(late.Drain(50ms, "crowd-late", heard));
    EXPECT_EQ(heard, 1) << "a new reader hears its own message " << late.last;
    EXPECT_EQ(server.Stop(), 0) << "the server stops cleanly, with no fault found by the sanitizers";
}

TEST_F(ChatCrowd, SlowReadersThatPublishAreDroppedMidFanOutAndTheServerAndItsOtherReadersGoOn) {
    // Each slow reader is owed some 1.9 MB. With room to spare in the budget, each is dropped by
    // its own queue's cap, in the middle of the fan-out that overflows it (what once crashed the
    // server); with a small budget, the readers owing the most go to make room for the frames of
    // the others.
    for (const char* budget : {"128", "1"}) {
        SCOPED_TRACE(std::string("a budget of ") + budget + " MiB");
        Run(budget);
    }
}

}  // namespace
