#pragma once
// A playing round for the special enemies, the level sequencer and the banners: the shared pool
// with the enemy templates, the real lucky pickup and stand-ins for the other pickups and
// effects, a round controller and, on demand, the player's ship from its template (flown in,
// standing still: nothing touches the screen).
#include <string>

#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/Engine.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "framework/startup/GameContext.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/pickups/PickupTemplates.h"
#include "support/EngineTest.h"

namespace levels_extra {

class ExtraRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyTemplates();
        RegisterPlayerTemplates();
        RegisterPickupTemplates();  // the real lucky pickup, end to end
        for (const char* name : {"BonusQuest", "EffHitShield"}) {
            if (!engine::Resources::HasTemplate(name)) {
                engine::Resources::RegisterTemplate(name, [](engine::GameObject&) {});
            }
        }
        if (!engine::Resources::HasTemplate("Bonus")) {
            engine::Resources::RegisterTemplate("Bonus",
                                                [](engine::GameObject& g) { g.AddComponent<BonusController>(); });
        }
        pool = engine::PoolManager::Create("Pools");
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        cam->AddComponent<engine::Camera>();
        GameContext::Instance()->isTutorial = false;
    }

    GameManager* MakeRound() {
        round = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        GameManager::Instance = round;
        return round;
    }

    // The ship at `at`, flown in and past its arrival.
    Player* SpawnShip(const engine::Vector3& at) {
        if (!round) MakeRound();
        ship = engine::Instantiate(*engine::Resources::Load(player_templates::kShip), engine::Vector3{},
                                   engine::Quaternion::identity());
        StepSeconds(1.6f);
        ship->transform()->SetPosition(at);
        GameManager::state = GameManager::State::Playing;
        return ship->GetComponent<Player>();
    }

    // A player bullet delivered at once to the enemy's trigger handler.
    void Shoot(Enemy* e, float dmg) {
        auto* g = engine::GameObject::Create("PlayerBullet");
        g->SetTag("bull");
        g->transform()->SetPosition({50.0f, 50.0f, 0.0f});
        auto* c = g->AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(0.1f);
        auto* b = g->AddComponent<BulletController>();
        b->SetEnabled(false);  // it stays where it is put
        b->dmg = dmg;
        e->OnTriggerEnter2D(c);
    }

    int Spawned(const char* tpl) const { return pool->SpawnedCount(tpl); }
    // Copies of `tpl` taken from the pool so far, live or back.
    int Taken(const char* tpl) const { return pool->SpawnedCount(tpl) + pool->DespawnedCount(tpl); }

    engine::Pool* pool = nullptr;
    GameManager* round = nullptr;
    engine::GameObject* ship = nullptr;
};

}  // namespace levels_extra
