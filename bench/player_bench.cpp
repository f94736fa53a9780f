// One frame of ship 1 at its highest level in super mode, firing into 100 trigger targets
// (plain colliders standing in for enemies), physics pass included.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/GameManager.h"
#include "scenes/GameStatics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"

static void BM_Ship1SuperFrameInto100Targets(benchmark::State& state) {
    engine::World::Reset();
    // The ship asks the floors above it (a boss's pong game among them) through the hooks the
    // game's start hands down.
    scenes::RegisterGameStaticResets();
    engine::Random::InitState(12345);
    engine::Prefs::UseMemory();
    RegisterPlayerTemplates();
    engine::PoolManager::Create("Pools");
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    engine::GameObject::Create("GameManager")->AddComponent<GameManager>()->isCampaign = true;
    GameManager::state = GameManager::State::Playing;
    DecodeData::Set(GAMESTATE::LIMIT_POWER + "1", 4);
    for (int i = 0; i < 100; ++i) {
        auto* t = engine::GameObject::Create("Target");
        t->transform()->SetPosition({-3.5f + 0.07f * static_cast<float>(i), 2.0f + 0.03f * static_cast<float>(i % 10), 0});
        t->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        t->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    }
    auto* ship = engine::Instantiate(*engine::Resources::Load(player_templates::kShip), engine::Vector3{0, -4, 0},
                                     engine::Quaternion::identity());
    engine::World::StepSeconds(1.6f);
    auto* pc = ship->GetComponent<PlayerController>();
    pc->levelBull = 13;
    ship->GetComponent<Player>()->SuperPower();
    engine::World::StepSeconds(1.0f);  // the pool grows to the steady number of bullets
    for (auto _ : state) {
        pc->timesuper = 0.0f;  // stay in super mode
        engine::World::Step();
    }
    state.counters["bullets"] = static_cast<double>(engine::FindObjectsOfType<BulletController>().size());
    engine::World::Reset();
}
BENCHMARK(BM_Ship1SuperFrameInto100Targets);
