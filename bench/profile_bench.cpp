// The profile's per-frame cost (the one-second tick of the item manager) and the cost of the
// encoded store's writes through the durable SQLite preferences, beside raw string writes of
// the same texts, so the encoding's own share is visible. Files live under $TMPDIR.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "TempPrefsFile.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "framework/time/DateTime.h"
#include "profile/DecodeData.h"
#include "profile/ItemManager.h"

namespace {


void ResetWorld() {
    engine::World::Reset();
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    // The trusted clock would ask a web server; the device clock stands in.
    ItemManager::trustedNow = [] { return DateTime::DeviceNow(); };
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
}

// One frame of a running game whose only object is the started item manager: what the profile
// adds to every frame, with the one-second tick (and its stored free-spin countdown) on every
// 60th frame.
void BM_ProfileFrame(benchmark::State& state) {
    ResetWorld();
    bench::TempPrefsFile dir;
    if (state.range(0) == 1 && (!dir.ok() || !engine::Prefs::OpenFile(dir.path()))) {
        state.SkipWithError("no temporary preferences file");
        return;
    }
    engine::GameObject::Create("ItemManager")->AddComponent<ItemManager>();
    engine::World::Step();  // Start: the one-time corrections and the state load
    for (auto _ : state) engine::World::Step();
    state.SetLabel(state.range(0) == 1 ? "sqlite store" : "memory store");
    engine::World::Reset();
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_ProfileFrame)->Arg(0)->Arg(1);

// One full second of frames, tick included.
void BM_ProfileSecond(benchmark::State& state) {
    ResetWorld();
    bench::TempPrefsFile dir;
    if (!dir.ok() || !engine::Prefs::OpenFile(dir.path())) {
        state.SkipWithError("no temporary preferences file");
        return;
    }
    engine::GameObject::Create("ItemManager")->AddComponent<ItemManager>();
    engine::World::Step();
    for (auto _ : state) engine::World::StepFrames(60);
    engine::World::Reset();
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_ProfileSecond)->Unit(benchmark::kMicrosecond);

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 1; i <= 1000; ++i) keys.push_back("PassCampaignDC" + std::to_string(i));
    return keys;
}

// 1,000 encoded writes, each durable, through DecodeData (encode + store), switch off.
void BM_DecodeDataSet1000(benchmark::State& state) {
    ResetWorld();
    bench::TempPrefsFile dir;
    if (!dir.ok() || !engine::Prefs::OpenFile(dir.path())) {
        state.SkipWithError("no temporary preferences file");
        return;
    }
    const auto keys = Keys();
    int round = 0;
    for (auto _ : state) {
        ++round;  // SQLite skips a write whose bytes are unchanged
        for (int i = 0; i < 1000; ++i) DecodeData::Set(keys[static_cast<size_t>(i)], round * 1000 + i);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_DecodeDataSet1000)->Unit(benchmark::kMillisecond);

// The same 1,000 texts written straight through Prefs::SetString.
void BM_RawSetString1000(benchmark::State& state) {
    ResetWorld();
    bench::TempPrefsFile dir;
    if (!dir.ok() || !engine::Prefs::OpenFile(dir.path())) {
        state.SkipWithError("no temporary preferences file");
        return;
    }
    const auto keys = Keys();
    int round = 0;
    std::vector<std::string> texts(1000);
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 1000; ++i) texts[static_cast<size_t>(i)] = DecodeData::Encode(round * 1000 + i);
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) engine::Prefs::SetString(keys[static_cast<size_t>(i)], texts[static_cast<size_t>(i)]);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    engine::Prefs::UseMemory();
}
BENCHMARK(BM_RawSetString1000)->Unit(benchmark::kMillisecond);

// Reads of encoded values, as the star total and combat power do in loops.
void BM_DecodeDataGet1000(benchmark::State& state) {
    ResetWorld();
    const auto keys = Keys();
    for (int i = 0; i < 1000; ++i) DecodeData::Set(keys[static_cast<size_t>(i)], i);
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 1000; ++i) sum += DecodeData::Get(keys[static_cast<size_t>(i)], 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DecodeDataGet1000)->Unit(benchmark::kMicrosecond);

}  // namespace
