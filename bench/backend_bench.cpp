// The backend endpoint under load and the client's cost per frame.
//
// BM_GeneralApiUnderLoad: 50 clients, each on its own thread with its own token, post a mix of
// general-API codes to a real in-process voidrush-server on loopback: a cloud save of an 8 KiB
// document (each taking the version the last one answered), a load of it and a leaderboard read
// (answered "not available" until the boards exist); reported: requests per second and the 50th
// and 99th percentile latency. Each request opens its own connection, as the server's pool of 4 threads
// holds a thread for as long as a kept-alive connection stays open.
//
// BM_PollTwentyRequestsInFlight: one frame of the game (the world step, which pumps the HTTP
// client and resumes the waiting sends) while 20 sends wait on a peer that never answers.
#include <benchmark/benchmark.h>
#include "LoadReport.h"
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "LoadReport.h"
#include "backend/CheckVersionUpdate.h"
#include "backend/messages/LeaderboardMessages.h"
#include "backend/messages/PingMessages.h"
#include "backend/messages/SaveMessages.h"
#include "backend/messages/VersionMessages.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/net/MsgPack.h"
#include "engine/net/WebRequest.h"
#include "framework/time/WebServiceConfig.h"
#include "server/http/VoidrushServer.h"
#include "engine/Prefs.h"
#include "scenes/GameStatics.h"

namespace {

using namespace VaskClientLib::Message;
using namespace VaskClientLib::Message::Impl;

void FreshWorld() {
    scenes::RegisterGameStaticResets();
    engine::World::Reset();
    engine::Prefs::UseMemory();
}

std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

void BM_GeneralApiUnderLoad(benchmark::State& state) {
    constexpr int kClients = 50;
    const int perClient = static_cast<int>(state.range(0));
    auto started = server::VoidrushServer::Start({});
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    const int port = started.server->Port();

    // A profile document of the size a played game stores.
    nlohmann::json document = nlohmann::json::object();
    for (int i = 0; document.dump().size() < 8 * 1024; ++i) document["key" + std::to_string(i)] = std::to_string(i * 7919);
    const std::string documentText = document.dump();

    for (auto _ : state) {
        std::vector<std::vector<double>> latencies(kClients);
        std::atomic<int> failures{0};
        std::string firstFailure;
        const auto begin = std::chrono::steady_clock::now();
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client http("127.0.0.1", port);
                const std::string device = "bench-device-" + std::to_string(c);
                const std::string secret(64, static_cast<char>('a' + c % 26));
                auto registered = http.Post("/auth/v1/register",
                                            nlohmann::json{{"deviceId", device}, {"installSecret", secret}}.dump(),
                                            "application/json");
                if (!registered || registered->status != 200) {
                    if (failures++ == 0) {
                        firstFailure = "registration: " + (registered ? "HTTP " + std::to_string(registered->status) + " " + registered->body
                                                                       : httplib::to_string(registered.error()));
                    }
                    return;
                }
                const auto answer = nlohmann::json::parse(registered->body);
                const httplib::Headers auth{{"Authorization", "Bearer " + answer["token"].get<std::string>()}};
                LoadGameVersionedRequest load;
                load.id = device;
                load.deviceType = VaskClientLib::Data::DeviceType::ANDROID;
                const std::string loadBody = Bytes(engine::net::Pack(load));
                QueryLeaderboardRequest board;
                board.id = device;
                board.global = true;
                board.size = 50;
                const std::string boardBody = Bytes(engine::net::Pack(board));
                int32_t version = 0;
                latencies[c].reserve(static_cast<size_t>(perClient));
                for (int i = 0; i < perClient; ++i) {
                    std::string saveBody;
                    if (i % 3 == 0) {
                        SaveGameVersionedRequest save;
                        save.data = SavedDataVersioned{device, documentText, version};
                        save.deviceType = VaskClientLib::Data::DeviceType::ANDROID;
                        saveBody = Bytes(engine::net::Pack(save));
                    }
                    const std::string& body = i % 3 == 0 ? saveBody : i % 3 == 1 ? loadBody : boardBody;
                    const auto t0 = std::chrono::steady_clock::now();
                    auto res = http.Post("/api1/as/pack", auth, body, "application/json");
                    const auto t1 = std::chrono::steady_clock::now();
                    if (res && res->status == 200 && i % 3 == 0) {
                        const std::vector<uint8_t> bytes(res->body.begin(), res->body.end());
                        const auto saved = engine::net::TryUnpack<SaveGameVersionedResponse>(bytes);
                        if (saved && saved->status == 0 && saved->accepted) version = saved->version;
                        else if (failures++ == 0) firstFailure = "a save was not taken";
                    }
                    if (!res || res->status != 200) {
                        if (failures++ == 0) {
                            firstFailure = res ? "HTTP " + std::to_string(res->status) + " " + res->body
                                               : httplib::to_string(res.error());
                        }
                    }
                    latencies[c].push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
                }
            });
        }
        for (auto& t : clients) t.join();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (!ReportLoad(state, latencies, seconds, failures.load(), firstFailure, "requests_per_s", "requests")) return;
    }
    started.server->Stop();
}
BENCHMARK(BM_GeneralApiUnderLoad)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A loopback listener that takes connections into its backlog and never answers.
struct SilentPeer {
    int fd = -1;
    int port = 0;
    SilentPeer() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 64);
        socklen_t size = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
    }
    ~SilentPeer() { ::close(fd); }
};

void BM_PollTwentyRequestsInFlight(benchmark::State& state) {
    FreshWorld();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    SilentPeer peer;
    const std::string base = "http://127.0.0.1:" + std::to_string(peer.port);
    WebServiceConfig::Override(WebServiceConfig::kBackendHost1, base);
    WebServiceConfig::Override(WebServiceConfig::kBackendHost2, base);
    auto* host = engine::GameObject::Create("registry");
    std::vector<CheckVersionUpdate*> senders;
    for (int i = 0; i < 20; ++i) senders.push_back(host->AddComponent<CheckVersionUpdate>());
    engine::World::Step();
    for (auto* s : senders) s->PostRequest(CheckVersionRequest{}, 60, 1);
    // Let every transfer connect and send before measuring.
    for (int i = 0; i < 50; ++i) {
        engine::World::Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) engine::World::Step();
    state.counters["in_flight"] = static_cast<double>(engine::net::WebRequest::InFlight());
    engine::net::WebRequest::AbortAll();
    FreshWorld();
}
BENCHMARK(BM_PollTwentyRequestsInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace
