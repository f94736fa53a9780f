// One frame of a busy wave: 200 enemies holding formation with their shot timers running and 50
// of them swooping on their dive paths, with the tweens that move them.
#include <benchmark/benchmark.h>

#include "enemies/Enemy.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"

namespace {

// Builds formation + divers enemies, all set up alike; the split shows only in the planner's
// maxEnemyFly. The statics GameManager::Instance and PlayerController::Instance are pointed at
// this round's objects by hand, as no scene is loaded here.
void BuildRound(int formation, int divers) {
    engine::World::Reset();
    engine::Random::InitState(1);
    RegisterEnemyTemplates();
    auto* poolObj = engine::GameObject::Create("Pools");
    auto* pool = poolObj->AddComponent<engine::Pool>();
    // The name is registered only if no pool holds it yet.
    if (!engine::PoolManager::Find("Pools")) engine::PoolManager::Register("Pools", pool);
    GameManager::aliveEnemies.clear();
    GameManager::state = GameManager::State::Playing;
    GameManager::Instance = engine::GameObject::Create("Round")->AddComponent<GameManager>();
    auto* ship = engine::GameObject::Create("Player");
    ship->transform()->SetPosition({0.0f, -5.0f, 0.0f});
    auto* pc = ship->AddComponent<PlayerController>();
    pc->SetEnabled(false);
    PlayerController::Instance = pc;
    pc->TransformPref = ship->transform();

    auto* planner = engine::GameObject::Create("Planner")->AddComponent<EnemyAttackDesign>();
    planner->maxEnemyFly = divers;
    planner->maxFlyAttack = 100;
    planner->timeFly = 4.0f;
    planner->timeWaitNextFly = 0.5f;
    auto* spawner = engine::GameObject::Create("Spawner");
    for (int i = 0; i < formation + divers; ++i) {
        Enemy* e = pool->Spawn<Enemy>("EnemyNew", {8.0f, 0.0f, 0.0f}, engine::Quaternion::identity(),
                                      spawner->transform());
        // Shooters with a long first delay: the timers count down without filling the screen.
        e->SetInfo(100, 0, 0, 0, 1000.0f, 3.0f, true, false, false, 2.0f, false, 0.0f, false, i % 5, 0.0f,
                   DropBonusEnemy::normal);
        // Slots run 20 to a row, 0.35 apart, from x = -3.4 to 3.25, with rows 0.5 apart going up.
        // Enemy 45 is column 5 of row 2: x = -1.65, y = 2.0.
        const float x = -3.4f + static_cast<float>(i % 20) * 0.35f;
        const float y = 1.0f + static_cast<float>(i / 20) * 0.5f;
        EnemyFlyObject fly;
        // Each entry path comes down from y = 9, swings to half its x at y = 6 and ends at the
        // enemy's own slot.
        fly.paths = {{x, 9.0f, 0.0f}, {x * 0.5f, 6.0f, 0.0f}, {x, y, 0.0f}};
        fly.isCuver = true;
        fly.durationMove = 0.5f;
        e->GetComponent<EnemyFly>()->StartFly(fly, 5.0f);
        e->StartNew(0.0f, 0);
    }
    // Entry flights over, divers on their swoops.
    engine::World::StepSeconds(1.5f);
}

// Makes 250 enemies, 200 + 50, once before the timed loop, so each iteration is one further frame
// of the same running wave.
void BM_EnemyWaveFrame(benchmark::State& state) {
    BuildRound(200, 50);
    for (auto _ : state) engine::World::Step();
    // Read before the list is cleared; it shows how many enemies were still alive after the last
    // frame.
    state.counters["enemies"] = static_cast<double>(GameManager::aliveEnemies.size());
    // The list is static and would otherwise still hold this round's enemies when the world is
    // reset.
    GameManager::aliveEnemies.clear();
    engine::World::Reset();
}
BENCHMARK(BM_EnemyWaveFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
