// The realtime tree under load: 50 clients on loopback against a real in-process voidrush-server,
// each on its own thread, doing a mix of reads of the switches node, writes of their own board
// entry and transactions on a board they share with four others (read with the tag, write with
// If-Match, re-run on 412). Reported: operations per second, the 50th and 99th percentile
// latency of one operation (a transaction counts its retries in its latency), and how many
// transaction attempts were refused as stale.
#include <benchmark/benchmark.h>
#include "LoadReport.h"
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "server/http/VoidrushServer.h"
#include "server/rtdb/RealtimeTree.h"

namespace {

using nlohmann::json;

// Each client gets its own thread, HTTP client and player. One iteration with an argument of 100
// therefore makes 50 * 100 = 5,000 timed operations.
constexpr int kClients = 50;
constexpr int kPerBoard = 5;
const char* kBoards[] = {"PvPGlobalLeaderboard", "PvPCopperLeaderboard", "PvPSilverLeaderboard",
                         "PvPGoldLeaderboard",   "PvPPlatiumLeaderboard", "PvPDiamondLeaderboard"};

// One server and its store serve every iteration, so the boards written by one iteration are still
// there when the next one starts. The failure counts and latencies are made anew each time.
void BM_RealtimeTreeUnderLoad(benchmark::State& state) {
    const int perClient = static_cast<int>(state.range(0));
    auto started = server::VoidrushServer::Start({});
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    const int port = started.server->Port();
    // Written straight into the server's store before a client starts, so the reads have a node to
    // find.
    server::rtdb::RealtimeTree(started.server->store())
        .Put(server::rtdb::ParsePath("Control"), json::parse(R"({"isClan":1,"isBestSale":1,"isLiveOps":1})"));

    for (auto _ : state) {
        benchload::Load load(kClients);
        // Atomic because the client threads increment them at the same time.
        std::atomic<int> stale{0}, gaveUp{0};
        benchload::RunClients(load, kClients, [&](int c) {
            httplib::Client http("127.0.0.1", port);
            // Without keep-alive each request opens its own connection, so that cost is part of
            // every latency.
            http.set_keep_alive(false);
            char wanted[16];
            std::snprintf(wanted, sizeof wanted, "BENCH%05d", c);
            const auto player = benchload::Register(http, std::string("bench-") + wanted,
                                                    std::string(64, static_cast<char>('a' + c % 26)), wanted);
            // Ends this client only; the other threads carry on.
            if (!player) return load.Fail("registration failed");
            const std::string me = player->id;
            const httplib::Headers& auth = player->auth;
            // Consecutive clients share a board, and the index wraps after six: clients 0 to 4 and
            // 30 to 34 both get the first one. With 50 clients the first four boards have ten
            // writers each, the last two five.
            const std::string board = std::string("/rtdb/v1/PvPLeaderboard_V8/") + kBoards[(c / kPerBoard) % 6];
            const auto entry = [&me](int points) {
                return json{{"id", me}, {"nickname", me}, {"userId", me}, {"badge", "Gold"},
                            {"stars", 1}, {"pvpPoint", points}, {"rank", 0}};
            };
            load.latencies[c].reserve(static_cast<size_t>(perClient));
            for (int i = 0; i < perClient; ++i) {
                load.Time(c, [&] {
                    // Out of five operations three are reads, one a plain write and one a
                    // transaction: 60, 20 and 20 for 100 operations.
                    switch (i % 5) {
                        case 0:
                        case 1:
                        case 2: {
                            auto res = http.Get("/rtdb/v1/Control.json");
                            if (!res || res->status != 200) load.Fail("read failed");
                            break;
                        }
                        case 3: {
                            // Carries no If-Match, so it does not depend on a tag. It sets the
                            // points to i, and the transaction that follows adds one: 3 is written
                            // at i = 3, then 4 at i = 4.
                            auto res = http.Put(board + "/" + me + ".json", auth, entry(i).dump(), "application/json");
                            if (!res || res->status != 200) load.Fail("write failed: " + (res ? res->body : std::string("no answer")));
                            break;
                        }
                        default: {
                            auto read = http.Get(board + ".json");
                            if (!read || read->status != 200) {
                                load.Fail("transaction read failed");
                                break;
                            }
                            json value = json::parse(read->body);
                            std::string tag = read->get_header_value("ETag");
                            bool done = false;
                            for (int attempt = 0; attempt < 25 && !done; ++attempt) {
                                // A board that is null or otherwise not an object is replaced,
                                // since the entry below is set by key.
                                if (!value.is_object()) value = json::object();
                                value[me] = entry(value.contains(me) ? value[me]["pvpPoint"].get<int>() + 1 : 1);
                                // Copied afresh for each attempt: Headers is a multimap, so adding
                                // to the same one again would keep the old tag beside the new.
                                httplib::Headers headers = auth;
                                headers.emplace("If-Match", tag);
                                // Sends the whole board back, the other players' entries included,
                                // which is why it must be tied to the tag it was read with.
                                auto res = http.Put(board + ".json", headers, value.dump(), "application/json");
                                if (!res) break;
                                if (res->status == 200) {
                                    done = true;
                                } else if (res->status == 412) {
                                    ++stale;
                                    // The 412 answer is taken as the current board with its tag,
                                    // so the retry needs no second read.
                                    value = json::parse(res->body);
                                    tag = res->get_header_value("ETag");
                                } else {
                                    break;
                                }
                            }
                            // Reached after 25 stale attempts, a missing answer or any other
                            // status. These are counted, not reported through Fail as a failed
                            // read is.
                            if (!done) ++gaveUp;
                        }
                    }
                });
            }
        });
        if (!load.Report(state, "ops_per_s", "ops")) return;
        // Assigned, not summed: the figures left at the end are those of the last iteration.
        state.counters["stale_retries"] = stale.load();
        state.counters["gave_up"] = gaveUp.load();
    }
    started.server->Stop();
}
// Wall time is used because the work happens on the client threads, which the benchmark thread's
// CPU time would not show.
BENCHMARK(BM_RealtimeTreeUnderLoad)->Arg(100)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
