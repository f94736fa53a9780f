// A trap-heavy round: campaign level 149 with its own trap cycle, every launcher fired in turn
// every 1.5 s on top of it, and the stone-throwing mini-boss's wave in play, for one simulated
// minute with a ship that cannot be hit. Reports the median and 99th-percentile frame cost and
// the share of frames that make no heap allocation.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "enemies/SpawnEnemy.h"
#include "enemies/TrapManager.h"
#include "enemies/traps/TrapLaunchers.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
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

constexpr int kFrames = 60 * 60;
constexpr int kLauncherEvery = 90;  // frames between two hand-fired waves

bool StartRound() {
    engine::World::Reset();
    engine::Random::InitState(11);
    engine::Clock::SetFixed(*engine::Clock::FromParts(2026, 1, 15, 10, 0, 0, 0), 0);
    engine::Prefs::UseMemory();
    scenes::RegisterGame();
    GameContext::Instance()->isTutorial = false;
    GameManager::levelScene = 149;
    GameManager::difficultLevelCampaign = 0;
    GameManager::state = GameManager::State::StartGame;
    DecodeData::Set(GAMESTATE::LEVEL, 149);
    if (!engine::SceneManager::LoadSceneImmediate("Level") || !GameManager::Instance) return false;
    engine::World::Step();
    ItemManager::isInvi = true;
    if (Player* ship = Player::Instance.get()) ship->canDie = false;
    // The stone thrower's wave beside the level's own waves.
    engine::GameObject* wave = engine::Instantiate(*engine::Resources::Load("Level6-2"), nullptr);
    engine::World::Step();
    wave->SetActive(true);
    wave->GetComponent<SpawnEnemy>()->StartSpawn();
    return GameManager::Instance->trapManager != nullptr;
}

void BM_TrapHeavyRoundWithMiniBoss(benchmark::State& state) {
    std::vector<double> frameCost;
    frameCost.reserve(static_cast<size_t>(kFrames) * 3);
    long allocationFree = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool started = StartRound();
        state.ResumeTiming();
        if (!started) {
            state.SkipWithError("the Level scene did not start a round with traps");
            return;
        }
        TrapManager* traps = GameManager::Instance->trapManager.get();
        for (int f = 0; f < kFrames; ++f) {
            if (f % kLauncherEvery == 0) {
                if (TrapLauncher* l = traps->Launcher((f / kLauncherEvery) % TrapManager::kTrapCount)) l->Active();
            }
            const auto t0 = std::chrono::steady_clock::now();
            const long before = bench::Allocations();
            engine::World::Step();
            if (bench::Allocations() == before) ++allocationFree;
            frameCost.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
            ++frames;
        }
    }
    std::sort(frameCost.begin(), frameCost.end());
    auto at = [&frameCost](double q) {
        return frameCost.empty()
                   ? 0.0
                   : frameCost[std::min(frameCost.size() - 1, static_cast<size_t>(q * static_cast<double>(frameCost.size())))];
    };
    state.counters["frame_median_us"] = at(0.5) * 1e6;
    state.counters["frame_p99_us"] = at(0.99) * 1e6;
    state.counters["frames_without_alloc_pct"] = frames ? 100.0 * static_cast<double>(allocationFree) / static_cast<double>(frames) : 0.0;
    engine::World::Reset();
}

BENCHMARK(BM_TrapHeavyRoundWithMiniBoss)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
