// A crowd on the server program's WebSocket port, as an attacker would bring it, within every
// per-player limit: chat readers that subscribe to public channels, publish, watch one player's
// presence, and never read their sockets. Their queues fill while the chat fans each message and
// each presence change out to all of them; the readers that fall behind are dropped, in the
// middle of those fan-outs, and the server, its other readers and its HTTP clients go on. Raw sockets with tiny receive buffers, so the server's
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
    // Says hello, subscribes to every channel and watches `watched` (chat ids) for presence.
    void Hello(const Player& p, const std::vector<std::string>& watched = {}) {
        ws_.Send(Pack({{"op", "hello"}, {"token", p.token}, {"appId", "voidrush-chat"}, {"version", "1.1"}, {"userId", p.id + "Crowd"}}));
        std::vector<std::string> channels;
        for (int i = 0; i < kChannels; ++i) channels.push_back(Channel(i));
        ws_.Send(Pack({{"op", "subscribe"}}, {{"channels", channels}}));
        if (!watched.empty()) ws_.Send(Pack({{"op", "watch"}}, {{"add", watched}}));
    }
    // A presence change (with its message), which goes to every watcher at once.
    void Status(int status, const std::string& message) {
        msgpack::sbuffer out;
        msgpack::packer<msgpack::sbuffer> pk(out);
        pk.pack_map(3);
        pk.pack(std::string("op"));
        pk.pack(std::string("status"));
        pk.pack(std::string("status"));
        pk.pack(status);
        pk.pack(std::string("message"));
        pk.pack(message);
        ws_.Send(std::string_view(out.data(), out.size()));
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

class WebSocketCrowd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("voidrush-crowd-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Under the address sanitizer, freed memory is overwritten in the server, so that a walk
        // over a set that lost the element it stood on fails at once rather than reading what was
        // left.
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string options = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "max_free_fill_size=4096:free_fill_byte=255";
        ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(dir); }
    void Run(const std::string& budgetMib);
    void RunRooms(const std::string& budgetMib);
    fs::path dir;
};

// The crowd against a server of `budgetMib` of memory budget.
void WebSocketCrowd::Run(const std::string& budgetMib) {
    fs::remove_all(dir);
    fs::create_directories(dir);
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
    // The crowd also watches the reader that keeps up, whose presence changes go to all of them
    // in one fan-out of their own.
    std::vector<std::unique_ptr<RawChat>> slow;
    for (int i = 1; i <= kSlow; ++i) {
        slow.push_back(std::make_unique<RawChat>(server.WsPort(), 2048));
        ASSERT_TRUE(slow.back()->open()) << i;
        slow.back()->Hello(players[static_cast<size_t>(i)], {players[0].id});
    }
    int ignored = 0;
    fast.Drain(500ms, "-", ignored);

    // Every member of the crowd publishes once a round on each channel, as often as the chat's
    // limits allow, one after another over the round; the reader that keeps up changes its
    // presence all the while (within its frames a second) and says something too, after them.
    const std::string filler(1800, 'x');
    const std::string away(200, 'a');
    constexpr int kRounds = 2;
    int own = 0;
    int changes = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        auto nextStatus = start;
        for (int i = 0; i < kSlow * kChannels; ++i) {
            slow[static_cast<size_t>(i % kSlow)]->Publish("crowd-" + std::to_string(round) + "-" + filler, i / kSlow);
            const auto next = start + 5200ms * (i + 1) / (kSlow * kChannels);
            while (std::chrono::steady_clock::now() < next) {
                if (std::chrono::steady_clock::now() >= nextStatus) {
                    fast.Status(1 + changes++ % 2, away);
                    nextStatus += 25ms;
                }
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

// One map of texts and integers, as the rooms' frames are.
std::string PackRoomFrame(const std::vector<std::pair<std::string, std::string>>& texts,
                          const std::vector<std::pair<std::string, int>>& numbers = {}) {
    msgpack::sbuffer out;
    msgpack::packer<msgpack::sbuffer> pk(out);
    pk.pack_map(static_cast<uint32_t>(texts.size() + numbers.size()));
    for (const auto& [key, value] : texts) {
        pk.pack(key);
        pk.pack(value);
    }
    for (const auto& [key, value] : numbers) {
        pk.pack(key);
        pk.pack(value);
    }
    return std::string(out.data(), out.size());
}

// Rooms of four: in each, the master raises large events as often as the rooms allow, and its
// three companions never read. Each event goes to the others of its room in one fan-out, which
// drops a companion that fell behind in its middle; the masters, the server and a newcomer's
// room go on.
void WebSocketCrowd::RunRooms(const std::string& budgetMib) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    loopback::ServerProcess server(VOIDRUSH_SERVER_EXE, (dir / "server.sqlite").string(), dir, {"--body-budget-mib", budgetMib});
    ASSERT_TRUE(server.Ready());
    constexpr int kRooms = 6;
    struct Room {
        std::unique_ptr<loopback::RawWebSocket> master;
        std::vector<std::unique_ptr<loopback::RawWebSocket>> companions;
    };
    std::vector<Room> rooms(kRooms);
    const auto hello = [&](loopback::RawWebSocket& ws, const std::string& wanted) {
        const auto player = Register(server.Port(), wanted);
        ASSERT_TRUE(player.has_value()) << wanted;
        ws.Send(PackRoomFrame({{"op", "hello"}, {"token", player->token}, {"version", "1.25"}}));
    };
    std::string seen;
    const auto drain = [&seen](loopback::RawWebSocket& ws, std::chrono::milliseconds wait) {
        return ws.Drain(wait, [&seen](std::string_view frame) {
            if (frame.find("closed") != std::string_view::npos || frame.find("joined") != std::string_view::npos)
                seen = std::string(frame.substr(0, 64));
        });
    };
    for (int r = 0; r < kRooms; ++r) {
        char wanted[16];
        std::snprintf(wanted, sizeof wanted, "ROOMS%05d", r * 10);
        rooms[r].master = std::make_unique<loopback::RawWebSocket>(server.WsPort(), "/mp/v1");
        ASSERT_TRUE(rooms[r].master->open());
        hello(*rooms[r].master, wanted);
        rooms[r].master->Send(PackRoomFrame({{"op", "create"}, {"name", std::string("crowd-room-") + wanted}}, {{"maxPlayers", 4}}));
        for (int c = 1; c <= 3; ++c) {
            std::snprintf(wanted, sizeof wanted, "ROOMS%05d", r * 10 + c);
            rooms[r].companions.push_back(std::make_unique<loopback::RawWebSocket>(server.WsPort(), "/mp/v1", 2048));
            ASSERT_TRUE(rooms[r].companions.back()->open());
            hello(*rooms[r].companions.back(), wanted);
        }
    }
    for (auto& room : rooms) ASSERT_TRUE(drain(*room.master, 200ms)) << seen;
    for (int r = 0; r < kRooms; ++r) {
        char wanted[16];
        std::snprintf(wanted, sizeof wanted, "ROOMS%05d", r * 10);
        for (auto& companion : rooms[r].companions)
            companion->Send(PackRoomFrame({{"op", "join"}, {"name", std::string("crowd-room-") + wanted}}));
    }
    for (auto& room : rooms) ASSERT_TRUE(drain(*room.master, 200ms)) << seen;

    // Some 5 s of events of 15 KB, 18 a second from each master.
    const std::string event = PackRoomFrame({{"op", "raise"}, {"content", std::string(15000, 'e')}}, {{"code", 30}});
    const auto start = std::chrono::steady_clock::now();
    // The companions keep saying they are there (a ping every 2 s), so none goes for silence.
    const std::string ping = PackRoomFrame({{"op", "ping"}}, {{"t", 1}});
    for (int tick = 0; tick < 90; ++tick) {
        for (auto& room : rooms) room.master->Send(event);
        if (tick % 36 == 0)
            for (auto& room : rooms)
                for (auto& companion : room.companions) companion->Send(ping);
        const auto next = start + 55ms * (tick + 1);
        while (std::chrono::steady_clock::now() < next)
            for (auto& room : rooms) ASSERT_TRUE(drain(*room.master, 1ms)) << "a master was dropped: " << seen;
    }
    int dropped = 0;
    for (auto& room : rooms)
        for (auto& companion : room.companions) dropped += companion->ClosedWithin(50ms) ? 1 : 0;
    EXPECT_GT(dropped, 0) << "the companions that fell behind are dropped";

    // A newcomer's room works: two players, one event from one to the other.
    loopback::RawWebSocket a(server.WsPort(), "/mp/v1"), b(server.WsPort(), "/mp/v1");
    ASSERT_TRUE(a.open() && b.open());
    hello(a, "ROOMSLATEA");
    hello(b, "ROOMSLATEB");
    // Whether `ws` hears a frame holding `text` (within 5 s).
    const auto hears = [](loopback::RawWebSocket& ws, std::string_view text) {
        bool heard = false;
        for (int i = 0; i < 100 && !heard; ++i)
            if (!ws.Drain(50ms, [&](std::string_view frame) { heard = heard || frame.find(text) != std::string_view::npos; })) break;
        return heard;
    };
    a.Send(PackRoomFrame({{"op", "create"}, {"name", "crowd-room-late"}}, {{"maxPlayers", 2}}));
    ASSERT_TRUE(hears(a, "joined"));
    b.Send(PackRoomFrame({{"op", "join"}, {"name", "crowd-room-late"}}));
    ASSERT_TRUE(hears(b, "joined"));
    a.Send(PackRoomFrame({{"op", "raise"}, {"content", "late-event"}}, {{"code", 31}}));
    EXPECT_TRUE(hears(b, "late-event")) << "a newcomer's event reaches the other of its room";
    EXPECT_EQ(server.Stop(), 0) << "the server stops cleanly, with no fault found by the sanitizers";
}

TEST_F(WebSocketCrowd, SlowReadersThatPublishAreDroppedMidFanOutAndTheServerAndItsOtherReadersGoOn) {
    // Each slow reader is owed some 1.9 MB. With room to spare in the budget, each is dropped by
    // its own queue's cap, in the middle of the fan-out that overflows it (what once crashed the
    // server); with a small budget, the readers owing the most go to make room for the frames of
    // the others.
    for (const char* budget : {"128", "1"}) {
        SCOPED_TRACE(std::string("a budget of ") + budget + " MiB");
        Run(budget);
    }
}

TEST_F(WebSocketCrowd, RoomCompanionsThatNeverReadAreDroppedMidFanOutAndTheRoomsGoOn) {
    for (const char* budget : {"128", "1"}) {
        SCOPED_TRACE(std::string("a budget of ") + budget + " MiB");
        RunRooms(budget);
    }
}

}  // namespace
