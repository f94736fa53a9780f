// A modular boss fight at its busiest: the Hive in boss mode at its hardest difficulty, held in
// its last phase with every module alive and its densest pattern (the spray and the bursts)
// looping, against a ship that cannot be hit. Reports the median and 99th-percentile frame
// cost, the live enemy-bullet count (median and peak) and the frames that allocate nothing.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BossFight.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "bosses/MGBossController.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "framework/GameContext.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "scenes/BossTemplates.h"
#include "scenes/GameRegistry.h"

namespace {

constexpr int kFrames = 60 * 30;

MGBossController* StartFight() {
    MGBossController* c = bench::StartBossFight(12, 3, 11);  // the Hive at its hardest
    if (!c) return nullptr;
    // Every module of every phase shown and alive, the last phase's patterns running.
    for (auto& phase : c->phaseObjects) {
        for (auto& m : phase) {
            if (m) m->gameObject()->SetActive(true);
        }
    }
    c->currentPhase = 2;
    c->anim->SetInteger("phase", 2);
    c->SwitchShotType(1, "");
    c->SetCanTakeDamage(false);
    return c;
}

void BM_BossFightBusiestPhase(benchmark::State& state) {
    std::vector<double> cost;
    std::vector<int> bullets;
    long allocationFree = 0, frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MGBossController* c = StartFight();
        state.ResumeTiming();
        if (!c) {
            state.SkipWithError("the boss fight did not start");
            return;
        }
        for (int f = 0; f < kFrames; ++f) {
            const long before = bench::Allocations();
            const auto t0 = std::chrono::steady_clock::now();
            engine::World::Step();
            const auto t1 = std::chrono::steady_clock::now();
            if (bench::Allocations() == before) ++allocationFree;
            ++frames;
            cost.push_back(std::chrono::duration<double>(t1 - t0).count());
            bullets.push_back(bench::LiveEnemyBullets());
        }
    }
    std::sort(cost.begin(), cost.end());
    std::sort(bullets.begin(), bullets.end());
    auto q = [](const auto& v, double p) { return v.empty() ? 0.0 : static_cast<double>(v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))]); };
    state.counters["frame_median_us"] = q(cost, 0.5) * 1e6;
    state.counters["frame_p99_us"] = q(cost, 0.99) * 1e6;
    state.counters["live_bullets_median"] = q(bullets, 0.5);
    state.counters["live_bullets_peak"] = bullets.empty() ? 0.0 : bullets.back();
    state.counters["frames_without_alloc_pct"] = frames ? 100.0 * static_cast<double>(allocationFree) / static_cast<double>(frames) : 0.0;
    engine::World::Reset();
}

BENCHMARK(BM_BossFightBusiestPhase)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
