// Pooled bullets at the rate of a dense boss fight: about 2,000 spawned and returned per second
// of simulated play, with about as many in the air at once. The allocation counter should read
// 0 for the pool's own pair and stay flat (routine frames of the emitter only) for a frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/CircleShot.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"


namespace {

using namespace engine;

constexpr const char* kBullet = "Bench/Bullet";
constexpr int kPerFrame = 34;  // x 60 frames: 2,040 a second

void Setup() {
    World::Reset();
    Resources::RegisterTemplate(kBullet, [](GameObject& root) {
        root.SetTag("Ebull");
        root.AddComponent<bullets::Bullet>();
    });
}

// Launches kPerFrame bullets every frame straight from the pool, each released after 1 s.
class Spray : public Component {
public:
    void Update() override {
        for (int i = 0; i < kPerFrame; ++i) {
            bullets::Bullet* b = bullets::BulletPool::GetBullet(kBullet, {0, 0, 0}, Quaternion::identity());
            if (!b) continue;
            b->Shot(nullptr, 1.0f, angle_);
            b->SetAutoRelease(1.0f);
            angle_ += 10.6f;
        }
    }

private:
    float angle_ = 0.0f;
};

// A ring emitter fired every frame, the way a boss pattern would.
class RingEveryFrame : public Component {
public:
    void Update() override { GetComponent<bullets::CircleShot>()->Shot(); }
};

void BM_PoolSpawnDespawnPair(benchmark::State& state) {
    Setup();
    Pool* pool = PoolManager::Create("Pools");
    pool->AddToPool({kBullet, 8, 0});
    pool->Despawn(pool->Spawn(kBullet, {}, Quaternion::identity()));  // warm every list
    const long before = bench::Allocations();
    for (auto _ : state) {
        Transform* t = pool->Spawn(kBullet, {1, 2, 0}, Quaternion::identity());
        pool->Despawn(t);
        benchmark::DoNotOptimize(t);
    }
    state.counters["allocs/pair"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations());
    World::Reset();
}
BENCHMARK(BM_PoolSpawnDespawnPair);

void RunSeconds(benchmark::State& state) {
    for (int i = 0; i < 120; ++i) World::Step();  // fill the air and the pool
    const long before = bench::Allocations();
    for (auto _ : state) World::StepFrames(60);
    const double frames = static_cast<double>(state.iterations()) * 60.0;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench::Allocations() - before) / frames);
    state.counters["in_air"] = benchmark::Counter(bullets::BulletPool::Get()->SpawnedCount(kBullet));
    state.SetItemsProcessed(state.iterations() * 60 * kPerFrame);
    World::Reset();
}

void BM_OneSecondOfPooledBullets(benchmark::State& state) {
    Setup();
    GameObject::Create("Spray")->AddComponent<Spray>();
    RunSeconds(state);
}
BENCHMARK(BM_OneSecondOfPooledBullets)->Unit(benchmark::kMillisecond);

void BM_OneSecondOfRingEmitter(benchmark::State& state) {
    Setup();
    auto* g = GameObject::Create("Gun");
    auto* ring = g->AddComponent<bullets::CircleShot>();
    ring->bulletTemplate = kBullet;
    ring->bulletNum = kPerFrame;
    ring->bulletSpeed = 1.0f;
    ring->autoReleaseTime = 1.0f;
    g->AddComponent<RingEveryFrame>();
    RunSeconds(state);
}
BENCHMARK(BM_OneSecondOfRingEmitter)->Unit(benchmark::kMillisecond);

}  // namespace
