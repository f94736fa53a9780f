// The clan endpoint under load: 50 clients, each on its own thread with its own token and its own
// clan, post a mix of reads and writes (the own clan, a clan search, the unread mail count, a
// point contribution and a mail to the next client) to a real in-process voidrush-server on
// loopback; reported: requests per second and the 50th and 99th percentile latency.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "LoadReport.h"
#include "backend/messages/ClanMessages.h"
#include "backend/messages/MailMessages.h"
#include "server/backend/WireCodec.h"
#include "server/http/VoidrushServer.h"

namespace {

using namespace Clan;

std::string Id(int c) { return "BENCH" + std::to_string(10000 + c); }

void BM_ClanEndpointUnderLoad(benchmark::State& state) {
    constexpr int kClients = 50;
    const int perClient = static_cast<int>(state.range(0));
    auto started = server::VoidrushServer::Start({});
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    const int port = started.server->Port();
    int round = 0;
    for (auto _ : state) {
        ++round;
        benchload::Load load(kClients);
        benchload::RunClients(load, kClients, [&](int c) {
            httplib::Client http("127.0.0.1", port);
            const auto player = benchload::Register(http, c, Id(c));
            if (!player) return load.Fail("registration");
            const httplib::Headers& auth = player->auth;
            CreateClanRequest create;
            create.name = Id(c);
            ClanInfo clan;
            clan.name = "Bench " + std::to_string(c) + " " + std::to_string(round);
            create.clan = clan;
            SearchClanRequest search;
            search.clanName = "Bench 1";
            search.limit = 10;
            ContributeClanPointRequest contribute;
            contribute.supply = ClanPointSupply::Event;
            contribute.point = 1;
            SendInboxRequest mail;
            mail.data = Inbox("", Id(c), Id((c + 1) % kClients), "Hello", "From the bench");
            const std::vector<std::string> bodies{
                server::backend::Write(ReadClanInfoRequest{}), server::backend::Write(search),
                server::backend::Write(CountUnreadInboxRequest{}), server::backend::Write(contribute),
                server::backend::Write(mail)};
            // Its own clan first (the second round's is refused: one clan per player).
            http.Post("/api1/krendle/pack", auth, server::backend::Write(create), "application/json");
            load.latencies[c].reserve(static_cast<size_t>(perClient));
            for (int i = 0; i < perClient; ++i) {
                load.Time(c, [&] {
                    auto res = http.Post("/api1/krendle/pack", auth, bodies[static_cast<size_t>(i) % bodies.size()],
                                         "application/json");
                    if (!res || res->status != 200) {
                        load.Fail(res ? "HTTP " + std::to_string(res->status) + " " + res->body
                                      : httplib::to_string(res.error()));
                    }
                });
            }
        });
        if (!load.Report(state, "requests_per_s", "requests")) return;
    }
    started.server->Stop();
}
BENCHMARK(BM_ClanEndpointUnderLoad)->Arg(200)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
