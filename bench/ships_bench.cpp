// Frame cost of the heaviest ship set-up beside ship 1's: ship 10 at its top level in super mode
// with two drones (the beam drone and the lightning drone) against 50 enemies, and ship 1 at its
// top level in super mode on the same wave. Each run reports the median and 99th-percentile
// frame time; the ratio benchmark flies both on the same wave and reports ship 10's cost over
// ship 1's, so that the lasers' ray casts and the drones' sweeps show as a factor.
#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "enemies/Enemy.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "player/BulletController.h"
#include "player/MiniShipController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "scenes/GameStatics.h"

namespace {

struct Frames {
    double median = 0.0, p99 = 0.0;
};

Frames Summary(std::vector<double> us) {
    if (us.empty()) return {};
    std::sort(us.begin(), us.end());
    const auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))]; };
    return {at(0.5), at(0.99)};
}

// A round with 50 enemies that never die, and the ship at its top level in super mode.
PlayerController* SetUp(int shipType, bool drones) {
    engine::World::Reset();
    // The ship asks the floors above it (a boss's pong game among them) through the hooks the
    // game's start hands down.
    scenes::RegisterGameStaticResets();
    engine::Random::InitState(2024);
    engine::Prefs::UseMemory();
    RegisterEnemyTemplates();
    RegisterPlayerTemplates();
    engine::PoolManager::Create("Pools");
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->isCampaign = true;
    GameManager::state = GameManager::State::Playing;
    DecodeData::Set(GAMESTATE::LIMIT_POWER + std::to_string(shipType + 1), 4);
    for (int i = 0; i < 50; ++i) {
        auto* t = engine::GameObject::Create("Target");
        t->SetTag("Enemy");
        t->transform()->SetPosition({-3.2f + 0.13f * static_cast<float>(i), 1.0f + 0.1f * static_cast<float>(i % 10), 0});
        t->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = t->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.5f, 0.5f});
        Enemy* e = t->AddComponent<Enemy>();
        e->hp = e->maxHp = 1e12f;
    }
    auto* ship = engine::Instantiate(*engine::Resources::Load(player_templates::kShip), engine::Vector3{0, -4, 0},
                                     engine::Quaternion::identity());
    engine::World::StepSeconds(1.6f);
    auto* pc = ship->GetComponent<PlayerController>();
    auto* player = ship->GetComponent<Player>();
    player->SetShip(shipType, 13);
    if (drones) {
        for (int type : {4, 5}) {
            DecodeData::Set(GAMESTATE::POWER_MINI_SHIP + std::to_string(type), 10);
            BonusMiniController::TakeDrone(*player, type - 1);
        }
    }
    player->SuperPower();
    GameManager::state = GameManager::State::Playing;
    engine::World::StepSeconds(2.0f);  // the pool grows to the steady number of bullets
    return pc;
}

Frames Fly(PlayerController* pc, int frames) {
    std::vector<double> us;
    us.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        pc->timesuper = 0.0f;  // stay in super mode
        for (const auto& d : Player::Instance->miniShip) {
            if (!d || !d->activeSelf()) continue;
            if (auto* m = d->GetComponent<MiniShipController>()) m->timeLife = 100.0f;
        }
        const auto t0 = std::chrono::steady_clock::now();
        engine::World::Step();
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    return Summary(std::move(us));
}

void Report(benchmark::State& state, const Frames& f) {
    state.counters["median_us"] = f.median;
    state.counters["p99_us"] = f.p99;
}

}  // namespace

static void BM_Ship1TopSuperInto50Enemies(benchmark::State& state) {
    PlayerController* pc = SetUp(0, false);
    Frames f;
    for (auto _ : state) f = Fly(pc, 300);
    Report(state, f);
    engine::World::Reset();
}
BENCHMARK(BM_Ship1TopSuperInto50Enemies)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_Ship10TopSuperTwoDronesInto50Enemies(benchmark::State& state) {
    PlayerController* pc = SetUp(9, true);
    Frames f;
    for (auto _ : state) f = Fly(pc, 300);
    Report(state, f);
    state.counters["bullets"] = static_cast<double>(engine::FindObjectsOfType<BulletController>().size());
    int drones = 0;
    for (const auto& d : Player::Instance->miniShip) drones += d && d->activeSelf() ? 1 : 0;
    state.counters["drones"] = drones;
    engine::World::Reset();
}
BENCHMARK(BM_Ship10TopSuperTwoDronesInto50Enemies)->Iterations(3)->Unit(benchmark::kMillisecond);

// Ship 10 with two drones over ship 1, frame for frame on the same wave.
static void BM_Ship10OverShip1Ratio(benchmark::State& state) {
    Frames one, ten;
    for (auto _ : state) {
        one = Fly(SetUp(0, false), 300);
        ten = Fly(SetUp(9, true), 300);
    }
    state.counters["median_ratio"] = one.median > 0.0 ? ten.median / one.median : 0.0;
    state.counters["p99_ratio"] = one.p99 > 0.0 ? ten.p99 / one.p99 : 0.0;
    engine::World::Reset();
}
BENCHMARK(BM_Ship10OverShip1Ratio)->Iterations(2)->Unit(benchmark::kMillisecond);
