// The multiplayer rooms under a match's sync traffic, on a real in-process voidrush-server.
//
// BM_RoomRelay/C: C connections (rooms of four, all in one process on loopback, polled from one
// loop like the game polls its socket once a frame). Each iteration every player publishes its
// table once, as it does about once a second in a wave; reported: the relay latency from a send to
// its arrival at each member of the room (the sender's own echo included), 50th and 99th
// percentile, in microseconds, and the rooms held. Iterations start a quarter of a second apart:
// a match publishes about once a second plus its events, and the server drops a connection that
// sends more than its frame limit in a second, so back-to-back iterations would measure the limiter.
//
// BM_RoomMemory: the server's room state alone (no sockets): heap bytes per room of four players
// with their published tables.
// The rooms among 1,000 connections with readers that never read, timed from outside the server
// program with raw sockets: bench/front_bench.cpp (BM_FrontRoomsEchoCrowd).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <httplib.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/WebSocket.h"
#include "pvp/PropTable.h"
#include "pvp/PvPPlayerData.h"
#include "pvp/RoomClient.h"
#include "server/http/VoidrushServer.h"
#include "server/rooms/RoomService.h"
#include "server/rooms/WsGateway.h"

namespace {

// Microseconds since the program started (small enough for a 32-bit table value).
int64_t NowUs() {
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

struct Member : RoomClient::Listener {
    RoomClient client;
    std::vector<int64_t>* samples = nullptr;
    bool joined = false;
    bool failed = false;
    int received = 0;
    void OnJoinedRoom() override { joined = true; }
    void OnJoinRandomFailed() override { failed = true; }
    void OnPlayerPropertiesChanged(const RoomClient::Player& p) override {
        ++received;
        if (samples) if (const PropTable* g = p.props.Table("g")) samples->push_back(NowUs() - g->Int("t0"));
    }
};

std::string Register(const std::string& base, int i) {
    httplib::Client http(base);
    const std::string id = "bench" + std::to_string(100000 + i);
    const nlohmann::json body{{"deviceId", id}, {"installSecret", std::string(48, 's') + id}, {"wantedId", id}};
    auto res = http.Post("/auth/v1/register", body.dump(), "application/json");
    return res && res->status == 200 ? nlohmann::json::parse(res->body).value("token", "") : std::string();
}

template <class F>
bool Pump(F&& done, int timeoutMs, std::vector<std::unique_ptr<Member>>& members) {
    const int64_t end = NowUs() + int64_t{timeoutMs} * 1000;
    while (!done()) {
        engine::net::WebSocket::PollAll();
        for (auto& m : members) m->client.Poll();
        if (NowUs() > end) return false;
    }
    return true;
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = -1;
    in >> one;
    return one;
}

// The run's own sockets, both ends in this process: more than the usual soft limit.
const bool kRaised = [] {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    return true;
}();

// A server whose every client comes from 127.0.0.1.
server::ServerOptions BenchOptions() {
    server::ServerOptions options;
    options.limits.maxConnectionsPerAddress = 1 << 20;
    return options;
}

void BM_RoomRelay(benchmark::State& state) {
    const int connections = static_cast<int>(state.range(0));
    server::ServerOptions options = BenchOptions();
    auto started = server::VoidrushServer::Start(options);
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    const std::string rooms = started.server->WsUrl() + "/mp/v1";
    std::vector<std::unique_ptr<Member>> members;
    std::vector<int64_t> samples;
    for (int i = 0; i < connections; ++i) {
        auto m = std::make_unique<Member>();
        m->client.SetListener(m.get());
        m->client.Connect(rooms, Register(started.server->BaseUrl(), i), "1.25");
        members.push_back(std::move(m));
    }
    if (!Pump([&] { return std::all_of(members.begin(), members.end(), [](auto& m) { return m->client.IsConnectedAndReady(); }); }, 30000, members)) {
        state.SkipWithError("not every connection got its welcome");
        return;
    }
    // Four at a time: the first makes a room under its own filter, the other three join it.
    for (int i = 0; i < connections; ++i) {
        Member& m = *members[static_cast<std::size_t>(i)];
        PropTable filter;
        filter.Set("a4", i / 4);
        if (i % 4 == 0) {
            m.client.CreateRoom("", 4, 1000, {"a4"}, filter);
        } else {
            m.client.JoinRandomRoom(filter, 4);
        }
        Pump([&] { return m.joined || m.failed; }, 5000, members);
    }
    PvPPlayerData record;
    record.name = "Bench pilot";
    record.id = "bench";
    PropTable g = PvPPlayerData::CreateData(record);
    PropTable table;
    table.Set("c", 3);
    for (auto& m : members) m->samples = &samples;
    constexpr int64_t kIterationGapUs = 250000;
    for (auto _ : state) {
        const int64_t iterationStart = NowUs();
        int expected = 0;
        for (auto& m : members) {
            expected += m->received;
            // The send time rides in the record (the server admits only the sync keys on top).
            g.Set("t0", static_cast<int64_t>(NowUs()));
            table.Set("g", g);
            m->client.SetPlayerProperties(table);
        }
        const int perSend = 4;
        expected += connections * perSend;
        Pump(
            [&] {
                int got = 0;
                for (auto& m : members) got += m->received;
                return got >= expected;
            },
            10000, members);
        state.PauseTiming();
        Pump([&] { return NowUs() - iterationStart >= kIterationGapUs; }, 1000, members);
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    auto pct = [&](double p) { return samples.empty() ? 0.0 : static_cast<double>(samples[static_cast<std::size_t>(p * (samples.size() - 1))]); };
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
    std::size_t held = 0;
    started.server->rooms()->RunOnIoThread([&] { held = started.server->rooms()->rooms().RoomCount(); });
    state.counters["rooms"] = static_cast<double>(held);
    members.clear();
    started.server->Stop();
}
BENCHMARK(BM_RoomRelay)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(20);

// BM_RoomPairsSteady: 1,000 connections in 500 rooms of two, each player publishing its table
// once a second (spread evenly over the second) for 10 s. Reported: the relay latency from a send
// to each arrival (the sender's own echo and the opponent's copy), 50th and 99th percentile, and
// the machine's one-minute load average at the end.
// Figures (g++ Release, loopback, this shared machine, 2026-12-29, one-minute load 33 on 15 cores):
// 10,000 tables published, 20,000 arrivals, p50 0.36 ms, p99 7.0 ms, 500 rooms held.
void BM_RoomPairsSteady(benchmark::State& state) {
    constexpr int kConnections = 1000;
    constexpr int64_t kPaceUs = 1'000'000;
    constexpr int64_t kRunUs = 10'000'000;
    auto started = server::VoidrushServer::Start(BenchOptions());
    if (!started) return state.SkipWithError(started.error.c_str());
    const std::string rooms = started.server->WsUrl() + "/mp/v1";
    std::vector<std::unique_ptr<Member>> members;
    std::vector<int64_t> samples;
    for (int i = 0; i < kConnections; ++i) {
        auto m = std::make_unique<Member>();
        m->client.SetListener(m.get());
        m->client.Connect(rooms, Register(started.server->BaseUrl(), i), "1.25");
        members.push_back(std::move(m));
    }
    if (!Pump([&] { return std::all_of(members.begin(), members.end(), [](auto& m) { return m->client.IsConnectedAndReady(); }); }, 60000, members))
        return state.SkipWithError("not every connection got its welcome");
    for (int i = 0; i < kConnections; ++i) {
        Member& m = *members[static_cast<std::size_t>(i)];
        PropTable filter;
        filter.Set("a2", i / 2);
        if (i % 2 == 0) {
            m.client.CreateRoom("", 2, 1000, {"a2"}, filter);
        } else {
            m.client.JoinRandomRoom(filter, 2);
        }
        Pump([&] { return m.joined || m.failed; }, 5000, members);
    }
    PvPPlayerData record;
    record.name = "Bench pilot";
    record.id = "bench";
    PropTable g = PvPPlayerData::CreateData(record);
    PropTable table;
    table.Set("c", 3);
    for (auto& m : members) m->samples = &samples;
    int64_t published = 0;
    for (auto _ : state) {
        const int64_t begin = NowUs();
        std::vector<int64_t> due(kConnections);
        for (int i = 0; i < kConnections; ++i) due[static_cast<std::size_t>(i)] = begin + kPaceUs * i / kConnections;
        while (NowUs() - begin < kRunUs) {
            const int64_t now = NowUs();
            for (int i = 0; i < kConnections; ++i) {
                auto& at = due[static_cast<std::size_t>(i)];
                if (now < at) continue;
                at += kPaceUs;
                ++published;
                // The record carries the sender's own id, as the server admits no other.
                g.Set("ad", "bench" + std::to_string(100000 + i));
                g.Set("t0", static_cast<int64_t>(NowUs()));
                table.Set("g", g);
                members[static_cast<std::size_t>(i)]->client.SetPlayerProperties(table);
            }
            engine::net::WebSocket::PollAll();
            for (auto& m : members) m->client.Poll();
        }
        Pump([] { return false; }, 500, members);
    }
    std::sort(samples.begin(), samples.end());
    auto pct = [&](double p) { return samples.empty() ? 0.0 : static_cast<double>(samples[static_cast<std::size_t>(p * (samples.size() - 1))]); };
    state.counters["p50_us"] = pct(0.50);
    state.counters["p99_us"] = pct(0.99);
    state.counters["published"] = static_cast<double>(published);
    state.counters["arrivals"] = static_cast<double>(samples.size());
    std::size_t held = 0;
    started.server->rooms()->RunOnIoThread([&] { held = started.server->rooms()->rooms().RoomCount(); });
    state.counters["rooms"] = static_cast<double>(held);
    state.counters["load1"] = LoadAverage();
    members.clear();
    started.server->Stop();
}
BENCHMARK(BM_RoomPairsSteady)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RoomMemory(benchmark::State& state) {
    for (auto _ : state) {
        server::rooms::RoomService::Callbacks cb;
        cb.authenticate = [](std::string_view token) { return std::optional<std::string>(std::string(token)); };
        cb.send = [](server::rooms::ConnectionId, std::string) {};
        cb.close = [](server::rooms::ConnectionId) {};
        const std::size_t before = mallinfo2().uordblks;
        auto service = std::make_unique<server::rooms::RoomService>(cb);
        PvPPlayerData record;
        record.name = "Bench pilot";
        PropTable table;
        table.Set("c", 3);
        table.Set("g", PvPPlayerData::CreateData(record));
        auto frame = [](std::string_view op, const std::function<void(msgpack::packer<msgpack::sbuffer>&)>& fields, uint32_t n) {
            msgpack::sbuffer b;
            msgpack::packer<msgpack::sbuffer> p(b);
            p.pack_map(n + 1);
            p.pack(std::string("op"));
            p.pack(std::string(op));
            fields(p);
            return std::string(b.data(), b.size());
        };
        const int roomsWanted = static_cast<int>(state.range(0));
        int64_t now = 0;
        for (int i = 0; i < roomsWanted * 4; ++i) {
            const auto id = static_cast<server::rooms::ConnectionId>(i + 1);
            service->OnOpen(id, now);
            service->OnFrame(id, frame("hello", [&](auto& p) { p.pack(std::string("token")); p.pack("p" + std::to_string(i)); p.pack(std::string("version")); p.pack(std::string("1.25")); }, 2), now);
            if (i % 4 == 0) {
                service->OnFrame(id, frame("create", [&](auto& p) { p.pack(std::string("name")); p.pack("room" + std::to_string(i)); p.pack(std::string("maxPlayers")); p.pack(4); }, 2), now);
            } else {
                service->OnFrame(id, frame("join", [&](auto& p) { p.pack(std::string("name")); p.pack("room" + std::to_string(i - i % 4)); }, 1), now);
            }
            service->OnFrame(id, frame("setPlayer", [&](auto& p) { p.pack(std::string("props")); table.PackTo(p); }, 1), now);
            now += 100;  // under the frame-rate limit
        }
        state.counters["bytes_per_room"] = static_cast<double>(mallinfo2().uordblks - before) / roomsWanted;
        state.counters["rooms"] = static_cast<double>(service->RoomCount());
    }
}
BENCHMARK(BM_RoomMemory)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
