// The busiest boss-hazard fight: the Weaver in boss mode at its hardest difficulty, held in its
// last phase with its electro matrix cycling, its laser wheel lit and its laser matrix firing,
// while its densest special-bullet pattern (bouncing, growing bullets and bullets that burst
// into rings) is fired twice a second, against a ship that cannot be hit. Reports the median
// and 99th-percentile frame cost and the live enemy-bullet count (median and peak).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BossFight.h"
#include "bosses/MGBossController.h"
#include "bosses/hazards/MGLaserMatrix.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/bullets/BaseShot.h"

namespace {

constexpr int kFrames = 60 * 30;

struct Fight {
    MGBossController* boss = nullptr;
    MGLaserMatrix* lasers = nullptr;
    MGLaserWheel* wheel = nullptr;
    std::vector<engine::bullets::BaseShot*> special;
};

Fight StartFight() {
    Fight f;
    MGBossController* c = bench::StartBossFight(20, 3, 17);  // the Weaver at its hardest
    if (!c) return f;
    for (auto& phase : c->phaseObjects) {
        for (auto& m : phase) {
            if (m) m->gameObject()->SetActive(true);
        }
    }
    c->SetCanTakeDamage(false);
    engine::Transform* root = c->transform();
    root->Find("Hazards/Electro")->gameObject()->SetActive(true);
    f.lasers = root->Find("Hazards/Lasers")->gameObject()->GetComponent<MGLaserMatrix>();
    f.wheel = root->Find("Body/Core/Wheel")->gameObject()->GetComponent<MGLaserWheel>();
    f.wheel->ShowLasers();
    for (const char* gun : {"Guns/Bounce", "Guns/Burst"}) {
        f.special.push_back(root->Find(gun)->gameObject()->GetComponent<engine::bullets::BaseShot>());
    }
    f.boss = c;
    return f;
}

void BM_BossHazardsBusiestFight(benchmark::State& state) {
    std::vector<double> cost;
    std::vector<int> bullets;
    for (auto _ : state) {
        state.PauseTiming();
        Fight f = StartFight();
        state.ResumeTiming();
        if (!f.boss) {
            state.SkipWithError("the hazard boss fight did not start");
            return;
        }
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % 30 == 0) {
                for (auto* s : f.special) s->Shot();
            }
            if (frame % 240 == 0) f.lasers->Play();
            const auto t0 = std::chrono::steady_clock::now();
            engine::World::Step();
            const auto t1 = std::chrono::steady_clock::now();
            cost.push_back(std::chrono::duration<double>(t1 - t0).count());
            bullets.push_back(bench::LiveEnemyBullets());
        }
    }
    std::sort(cost.begin(), cost.end());
    std::sort(bullets.begin(), bullets.end());
    auto q = [](const auto& v, double p) {
        return v.empty() ? 0.0
                         : static_cast<double>(
                               v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))]);
    };
    state.counters["frame_median_us"] = q(cost, 0.5) * 1e6;
    state.counters["frame_p99_us"] = q(cost, 0.99) * 1e6;
    state.counters["live_bullets_median"] = q(bullets, 0.5);
    state.counters["live_bullets_peak"] = bullets.empty() ? 0.0 : bullets.back();
    engine::World::Reset();
}

BENCHMARK(BM_BossHazardsBusiestFight)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
