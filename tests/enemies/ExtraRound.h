#pragma once
// A playing round for the special enemies, the level sequencer and the banners: the shared pool
// with the enemy templates, the real lucky pickup and stand-ins for the other pickups and
// effects, a round controller and, on demand, the player's ship from its template (flown in,
// standing still: nothing touches the screen). testsupport::ShootAt hits an enemy.
#include <string>

#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/Engine.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "framework/GameContext.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "round/GameManager.h"
#include "round/pickups/PickupTemplates.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace levels_extra {

class ExtraRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyTemplates();
        RegisterPlayerTemplates();
        RegisterPickupTemplates();  // the real lucky pickup, end to end
        testsupport::RegisterStandIns({"BonusQuest", "EffHitShield"});
        if (!engine::Resources::HasTemplate("Bonus")) {
            engine::Resources::RegisterTemplate("Bonus",
                                                [](engine::GameObject& g) { g.AddComponent<BonusController>(); });
        }
        pool = engine::PoolManager::Create("Pools");
        testsupport::MakeMainCamera();
        GameContext::Instance()->isTutorial = false;
    }

    GameManager* MakeRound() {
        round = testsupport::PlayingRound("GameManager");
        return round;
    }

    // The ship at `at`, flown in and past its arrival.
    Player* SpawnShip(const engine::Vector3& at) {
        if (!round) MakeRound();
        ship = testsupport::ShipFromTemplate();
        StepSeconds(1.6f);
        ship->transform()->SetPosition(at);
        GameManager::state = GameManager::State::Playing;
        return ship->GetComponent<Player>();
    }

    int Spawned(const char* tpl) const { return pool->SpawnedCount(tpl); }
    // Copies of `tpl` taken from the pool so far, live or back.
    int Taken(const char* tpl) const { return pool->SpawnedCount(tpl) + pool->DespawnedCount(tpl); }

    engine::Pool* pool = nullptr;
    GameManager* round = nullptr;
    engine::GameObject* ship = nullptr;
};

}  // namespace levels_extra
