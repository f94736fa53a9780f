/*
 * Builds the small round the item and pickup tests share. SetUp registers the templates first,
 * because the ship and the pooled objects are made from them, then keeps pointers to the pool,
 * round, ship, panel and bubble that the helpers and test bodies work through. The spawn helpers
 * place enemies, rocks and pickups at exact points, so a test can predict what touches or hits
 * what.
 */
#include "round/items/ItemsFixture.h"

#include "enemies/EnemyRecords.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/flight/EnemyFlyObject.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/pool/PoolManager.h"
#include "framework/GameContext.h"
#include "liveops/AchivermentManager.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/ItemManager.h"
#include "round/pickups/PickupTemplates.h"
#include "support/Round.h"

namespace {

void RegisterTemplates() {
    // A plain stand-in, so that every bomb explosion is one spawn the test can count.
    engine::Resources::RegisterTemplate("Explosion", [](engine::GameObject&) {});
    RegisterEnemyTemplates();
    RegisterPlayerTemplates();
    RegisterPickupTemplates();
}

}  // namespace

void ItemsTest::SetUp() {
    EngineTest::SetUp();
    RegisterTemplates();
    // Unlike a fresh start: slow motion at half speed, a value remote configuration may set.
    ItemManager::rate_Slow_Motion = 0.5f;
    GameContext::Instance()->isTutorial = false;

    pool = engine::PoolManager::Create("Pools");
    // Idle: no level load and no round states, only its round values.
    round = testsupport::IdleRound("GameManager");
    round->isCampaign = true;

    ship = testsupport::ShipFromTemplate({0.0f, -5.0f, 0.0f});
    pc = ship->GetComponent<PlayerController>();
    pc->SetEnabled(false);
    player = ship->GetComponent<Player>();
    round->player = ship;

    auto* panelObj = engine::GameObject::Create("ItemInGamePlay", ship->transform());
    panel = ItemInGamePlay::Build(*panelObj);
    talk = UIShipTalk::Build(*engine::GameObject::Create("UIShipTalk"));
    StepFrames(1);
}

void ItemsTest::TearDown() {
    // Tests slow the time scale down and it is global, so it goes back to normal speed here.
    engine::Time::SetTimeScale(1.0f);
    EngineTest::TearDown();
}

// The flight path starts and ends at `at` and takes 1000 s, so the enemy holds its place for a
// whole test. The record stores whole health points: 99.5 would become 99 there, while maxHp keeps
// 99.5.
Enemy* ItemsTest::SpawnEnemy(float hp, const engine::Vector3& at, bool boss) {
    Enemy* e = pool->Spawn<Enemy>("EnemyNew", at, engine::Quaternion::identity());
    EnemyObject r;
    r.hp = static_cast<int>(hp);
    testsupport::ApplyRecord(*e, r);
    EnemyFlyObject fly;
    fly.paths = {at, at};
    fly.durationMove = 1000.0f;
    e->GetComponent<EnemyFly>()->StartFly(fly, 5.0f);
    e->StartNew(0.0f, 0);
    e->boss = boss;
    e->maxHp = hp;
    return e;
}

Stone* ItemsTest::MakeRock(float hp, const engine::Vector3& at) {
    auto* g = engine::GameObject::Create("Rock");
    g->transform()->SetPosition(at);
    Stone* s = g->AddComponent<Stone>();
    s->hp = hp;
    return s;
}

// Returns null when the pool spawns nothing.
engine::GameObject* ItemsTest::SpawnPickup(const char* path, const engine::Vector3& at) {
    engine::Transform* t = pool->Spawn(path, at, engine::Quaternion::identity());
    return t ? t->gameObject() : nullptr;
}
