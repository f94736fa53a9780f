// A whole campaign round of level 1, from loading the "Level" scene to the win, simulated
// headless at the fixed step with a pilot that destroys every enemy and rock each frame.
// Reports simulated seconds per wall second, the median and 99th-percentile frame cost, and the
// heap allocations the frames make (a frame in which nothing spawns or dies should make none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/rocks/Stone.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"


namespace {

constexpr int kMaxFrames = 60 * 300;  // a round that has not ended after 5 minutes is a failure

void KillEverything() {
    auto alive = GameManager::aliveEnemies;
    for (const auto& e : alive) {
        if (e && e->hp > 0.0f) e->TakeDamageByLazer(1.0e7f, 100.0f);
    }
    for (Stone* s : engine::FindObjectsOfType<Stone>()) s->TakeDamageByLaser(1.0e7f);
}

bool StartRound() {
    engine::World::Reset();
    engine::Random::InitState(7);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 1;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 1);
    return engine::SceneManager::LoadSceneImmediate("Level") && GameManager::Instance;
}

void BM_CampaignRoundLevel1(benchmark::State& state) {
    std::vector<double> frameCost;
    frameCost.reserve(static_cast<size_t>(kMaxFrames) * 4);
    std::vector<long> frameAllocations;
    frameAllocations.reserve(static_cast<size_t>(kMaxFrames) * 4);
    double simulated = 0.0;
    double wall = 0.0;
    int rounds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartRound();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the Level scene did not start a round");
            return;
        }
        const double simStart = engine::Time::time();
        int frames = 0;
        for (; frames < kMaxFrames && GameManager::state != GameManager::State::Win; ++frames) {
            const auto t0 = std::chrono::steady_clock::now();
            KillEverything();
            const long allocationsBefore = bench::Allocations();
            engine::World::Step();
            frameAllocations.push_back(bench::Allocations() - allocationsBefore);
            const auto t1 = std::chrono::steady_clock::now();
            const double cost = std::chrono::duration<double>(t1 - t0).count();
            frameCost.push_back(cost);
            wall += cost;
        }
        if (GameManager::state != GameManager::State::Win) {
            state.SkipWithError("level 1 was not won within five simulated minutes");
            return;
        }
        simulated += engine::Time::time() - simStart;
        ++rounds;
    }
    std::sort(frameCost.begin(), frameCost.end());
    auto at = [&frameCost](double q) {
        if (frameCost.empty()) return 0.0;
        return frameCost[std::min(frameCost.size() - 1, static_cast<size_t>(q * static_cast<double>(frameCost.size())))];
    };
    const auto allocationFree = std::count(frameAllocations.begin(), frameAllocations.end(), 0L);
    state.counters["frames_without_alloc_pct"] =
        frameAllocations.empty() ? 0.0 : 100.0 * static_cast<double>(allocationFree) / static_cast<double>(frameAllocations.size());
    std::sort(frameAllocations.begin(), frameAllocations.end());
    state.counters["allocs_median_per_frame"] =
        frameAllocations.empty() ? 0.0 : static_cast<double>(frameAllocations[frameAllocations.size() / 2]);
    state.counters["sim_s_per_wall_s"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["frame_median_us"] = at(0.5) * 1e6;
    state.counters["frame_p99_us"] = at(0.99) * 1e6;
    state.counters["frames_per_round"] = rounds ? static_cast<double>(frameCost.size()) / rounds : 0.0;
    state.counters["sim_s_per_round"] = rounds ? simulated / rounds : 0.0;
    engine::World::Reset();
}

BENCHMARK(BM_CampaignRoundLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same level with enemies left alive for three seconds each, flying their paths and shooting
// at a ship that cannot be hit or burn: the steady state of a round. Reports what share of frames make no
// heap allocation at all and how many the frames make over the whole round.
void BM_CampaignRoundLevel1LiveEnemies(benchmark::State& state) {
    constexpr int kLifeFrames = 180;
    long allocationFree = 0;
    long frameCount = 0;
    long allocationsTotal = 0;
    // Frame each enemy or rock was first seen alive; a pooled one that comes back is seen anew.
    std::unordered_map<const void*, int> bornAt, seen;
    auto age = [&](const void* thing, int frame) {
        auto it = bornAt.find(thing);
        const int born = it != bornAt.end() ? it->second : frame;
        seen.emplace(thing, born);
        return frame - born;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartRound();
        ItemManager::isInvi = true;
        bornAt.clear();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the Level scene did not start a round");
            return;
        }
        for (int frame = 0; frame < kMaxFrames && GameManager::state != GameManager::State::Win; ++frame) {
            seen.clear();
            auto alive = GameManager::aliveEnemies;
            for (const auto& e : alive) {
                if (!e || e->hp <= 0.0f) continue;
                if (age(e.get(), frame) >= kLifeFrames) e->TakeDamageByLazer(1.0e7f, 100.0f);
            }
            for (Stone* s : engine::FindObjectsOfType<Stone>()) {
                if (age(s, frame) >= kLifeFrames) s->TakeDamageByLaser(1.0e7f);
            }
            bornAt.swap(seen);
            // The round clears the protection now and then (an item running out), and fire shots
            // heat the ship whatever protects it: renew both every frame.
            ItemManager::isInvi = true;
            if (Player* ship = Player::Instance.get()) ship->SetTemperature(Player::TEMPERATURE_DEFAULT);
            const long before = bench::Allocations();
            engine::World::Step();
            const long made = bench::Allocations() - before;
            allocationsTotal += made;
            allocationFree += made == 0 ? 1 : 0;
            ++frameCount;
        }
        ItemManager::isInvi = false;
        if (GameManager::state != GameManager::State::Win) {
            state.SkipWithError("level 1 was not won within five simulated minutes");
            return;
        }
    }
    state.counters["frames_without_alloc_pct"] =
        frameCount ? 100.0 * static_cast<double>(allocationFree) / static_cast<double>(frameCount) : 0.0;
    state.counters["allocs_per_frame"] =
        frameCount ? static_cast<double>(allocationsTotal) / static_cast<double>(frameCount) : 0.0;
    state.counters["frames_per_round"] = static_cast<double>(frameCount) / static_cast<double>(state.iterations());
    engine::World::Reset();
}

BENCHMARK(BM_CampaignRoundLevel1LiveEnemies)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
