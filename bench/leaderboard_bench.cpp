// The boards and the world boss under load on a real in-process voidrush-server on loopback.
// Board reads: 100,000 players' records on the server, 50 clients each on its own thread reading
// the global top 100 with its own rank, and its country's top 100 with its rank in turn; reported:
// queries per second and the 50th and 99th percentile latency. World boss: 50 clients report turns
// of damage at once; reported: reports per second, the latencies, and whether the shared hit points
// fell by exactly the damage sent. The boards' places in memory: a member moved by a write another
// server told (BM_BoardWriteToldMovesOneMember) against every board read again
// (BM_BoardsReadAgainWhole), on boards of 100,000.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <random>
#include <string>
#include <vector>

#include "LoadReport.h"
#include "backend/messages/EventMessages.h"
#include "backend/messages/LeaderboardMessages.h"
#include "server/backend/WireCodec.h"
#include "server/events/Events.h"
#include "server/http/VoidrushServer.h"
#include "server/store/PlaceIndex.h"
#include "server/store/Statement.h"
#include "server/store/Store.h"

namespace {

using VaskClientLib::Data::UserScore;
namespace wire = VaskClientLib::Message::Impl;
namespace boss = VaskClientLib::Message::Impl::WorldBoss;

constexpr int kClients = 50;
constexpr int kBoardEntries = 100000;
const char* kCountries[] = {"vn", "us", "br", "in", "id", "ph", "th", "fr"};

std::string BenchId(int c) { return "BENCH" + std::to_string(10000 + c); }

// Players who never connect during the run: their records straight into the board's table.
void FillBoard(server::Store& store, int entries) {
    std::mt19937 random(7);
    store.WithConnection([&](sqlite3* db) {
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO leaderboard (player_id, country, weight, record, at_ms) VALUES"
                               " (?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        for (int i = 0; i < entries; ++i) {
            UserScore score;
            score.k = "FILL" + std::to_string(i);
            score.n = "Filler " + std::to_string(i);
            score.c = static_cast<int32_t>(random() % 161);
            score.d = static_cast<int32_t>(random() % static_cast<uint32_t>(score.c * 3 + 1));
            score.b = static_cast<int32_t>(random() % 20000);
            score.idCountry = kCountries[i % 8];
            score.weight = server::events::BoardWeight(score.c, score.d, score.b);
            const std::string bytes = server::backend::Write(score);
            sqlite3_bind_text(insert, 1, score.k.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, score.idCountry.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 3, score.weight);
            sqlite3_bind_blob(insert, 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int64(insert, 5, i);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        return true;
    });
}

template <class Response>
bool Post(httplib::Client& http, const benchload::Player& player, const std::string& body, benchload::Load& load,
          Response& response) {
    auto res = http.Post("/api1/as/pack", player.auth, body, "application/json");
    if (!res || res->status != 200) {
        load.Fail(res ? "HTTP " + std::to_string(res->status) + " " + res->body : httplib::to_string(res.error()));
        return false;
    }
    const auto parsed = server::backend::ParseBody(res->body);
    std::string error;
    if (!parsed || !server::backend::Read(parsed.root(), response, error)) {
        load.Fail("undecodable answer");
        return false;
    }
    return true;
}

void BM_LeaderboardReads(benchmark::State& state) {
    const int perClient = static_cast<int>(state.range(0));
    auto started = server::VoidrushServer::Start({});
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    FillBoard(started.server->store(), kBoardEntries);
    server::events::ReloadLeaderboardPlaces(started.server->store());
    const int port = started.server->Port();
    for (auto _ : state) {
        benchload::Load load(kClients);
        benchload::RunClients(load, kClients, [&](int c) {
            httplib::Client http("127.0.0.1", port);
            const auto player = benchload::Register(http, c, BenchId(c));
            if (!player) return load.Fail("registration");
            wire::UpdateLeaderboardRequest own;
            UserScore record;
            record.n = player->id;
            record.c = 10 + c;
            record.d = 2 * record.c;
            record.idCountry = kCountries[c % 8];
            own.score = record;
            wire::UpdateLeaderboardResponse updated;
            if (!Post(http, *player, server::backend::Write(own), load, updated)) return;
            wire::QueryLeaderboardRequest query;
            query.id = player->id;
            query.idCountry = record.idCountry;
            query.size = 100;
            load.latencies[c].reserve(static_cast<size_t>(perClient));
            for (int i = 0; i < perClient; ++i) {
                query.global = i % 2 == 0;
                const std::string body = server::backend::Write(query);
                load.Time(c, [&] {
                    wire::QueryLeaderboardResponse answer;
                    if (!Post(http, *player, body, load, answer)) return;
                    if (!answer.records || answer.records->size() != 100 || answer.rank.empty()) {
                        load.Fail("a board came back without its top 100 or the reader's rank");
                    }
                });
            }
        });
        if (!load.Report(state, "queries_per_s", "queries")) return;
    }
    started.server->Stop();
}
BENCHMARK(BM_LeaderboardReads)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WorldBossDamageReports(benchmark::State& state) {
    const int perClient = static_cast<int>(state.range(0));
    constexpr int64_t kDamage = 1000;
    auto started = server::VoidrushServer::Start({});
    if (!started) {
        state.SkipWithError(started.error.c_str());
        return;
    }
    int round = 0;
    const int port = started.server->Port();
    for (auto _ : state) {
        ++round;
        // A fresh boss each round, with more hit points than the run can take.
        const int64_t startHp = int64_t{kClients} * perClient * kDamage * 10;
        started.server->store().WithConnection([&](sqlite3* db) {
            server::Statement boss(db, "INSERT INTO world_bosses (id, begin_ms, end_ms, boss_type, start_hp, curr_hp,"
                                       " dead, description, lucky_user, turn_cap) VALUES (?1, 0, ?2, 0, ?3, ?3, 0, '', '',"
                                       " 1000000)");
            boss.Int(1, round);
            boss.Int(2, INT64_MAX / 2);
            boss.Int(3, startHp);
            return boss.Step();
        });
        benchload::Load load(kClients);
        benchload::RunClients(load, kClients, [&](int c) {
            httplib::Client http("127.0.0.1", port);
            const auto player = benchload::Register(http, c, BenchId(c));
            if (!player) return load.Fail("registration");
            load.latencies[c].reserve(static_cast<size_t>(perClient));
            // Damage counts only from a player who joined the fight, as a turn's start does.
            boss::JoinWorldBossRequest join;
            join.bossId = round;
            boss::JoinWorldBossResponse joined;
            if (!Post(http, *player, server::backend::Write(join), load, joined) || joined.status != 0) return load.Fail("join");
            for (int turn = 1; turn <= perClient; ++turn) {
                boss::DamageWorldBossRequest report;
                report.user = WorldBossUser{player->id, player->id, round, kDamage, kDamage * turn};
                report.size = 20;
                const std::string body = server::backend::Write(report);
                load.Time(c, [&] {
                    boss::DamageWorldBossResponse answer;
                    if (Post(http, *player, body, load, answer) && (answer.status != 0 || !answer.boss)) {
                        load.Fail("a report was refused: status " + std::to_string(answer.status));
                    }
                });
            }
        });
        const int64_t left = started.server->store().WithConnection([&](sqlite3* db) {
            server::Statement hp(db, "SELECT curr_hp FROM world_bosses WHERE id = ?1");
            hp.Int(1, round);
            return hp.Step() == SQLITE_ROW ? hp.ColumnInt(0) : -1;
        });
        if (left != startHp - int64_t{kClients} * perClient * kDamage) {
            state.SkipWithError("the shared hit points did not fall by the damage sent");
            return;
        }
        if (!load.Report(state, "reports_per_s", "reports")) return;
    }
    started.server->Stop();
}
BENCHMARK(BM_WorldBossDamageReports)->Arg(40)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a board write told by another server costs this one in memory, on boards of 100,000
// members: the written member moved on its global and country boards (its row read again by key
// is the database's round trip beside it), against reading every board again, as a server did
// before the writes were told member by member.
void FillPlaces(server::PlaceBoards& boards, bool reload) {
    std::mt19937 random(7);
    const auto fill = [&](const auto& set) {
        for (int i = 0; i < kBoardEntries; ++i) {
            const std::string member = "FILL" + std::to_string(i);
            const int64_t weight = server::events::BoardWeight(static_cast<int32_t>(random() % 161), 0, 0);
            set("leaderboard", member, weight);
            set(std::string("leaderboard/") + kCountries[i % 8], member, weight);
        }
    };
    if (reload) boards.Reload("leaderboard", fill);
    else boards.LoadOnce("leaderboard", fill);
}

void BM_BoardWriteToldMovesOneMember(benchmark::State& state) {
    server::PlaceBoards boards;
    FillPlaces(boards, false);
    std::mt19937 random(11);
    for (auto _ : state) {
        const int i = static_cast<int>(random() % kBoardEntries);
        boards.Put("leaderboard", "FILL" + std::to_string(i),
                   {"leaderboard", std::string("leaderboard/") + kCountries[random() % 8]},
                   server::events::BoardWeight(static_cast<int32_t>(random() % 161), 0, 0), server::events::kMaxBoardSize);
    }
}
BENCHMARK(BM_BoardWriteToldMovesOneMember)->Unit(benchmark::kMicrosecond);

void BM_BoardsReadAgainWhole(benchmark::State& state) {
    server::PlaceBoards boards;
    FillPlaces(boards, false);
    for (auto _ : state) FillPlaces(boards, true);
}
BENCHMARK(BM_BoardsReadAgainWhole)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
