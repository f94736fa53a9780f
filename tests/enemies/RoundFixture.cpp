/*
 * Sets up the scene an enemy test runs in and drives single enemies through it by direct calls.
 * SetUp registers the templates, then makes the pool, the round, the player and the spawner, which
 * the helpers use through the fixture's pointers. A test combines a Record and a StraightPath in
 * Spawn, passes the enemy it gets to HitWith, and reads from Spawned what the pool has out as a
 * result.
 */
#include "enemies/RoundFixture.h"

#include "enemies/effects/MGEffects.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/Resources.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "round/BonusController.h"
#include "engine/GameObject.h"
#include "support/Round.h"

namespace enemytest {

namespace {

void RegisterStandIns() {
    RegisterEnemyTemplates();
    testsupport::RegisterStandIns({"Explosion", "ExplosionSpecial", "EffHitBull8", "EffBossHit", "EffHitBull7",
                                   "EffHitBull8Skin1", "FxEnemyTele", "FxNotiTele", "FxEnemyBombDestroy",
                                   "BurnedImpact", "ChilledImpact", "BonusQuest", "BonusLucky", "ElemDBomb_Fire",
                                   "ElemDBomb_Ice", "ElemDBomb_Electric", "ElemDBomb_Oil"});
    // Bonus and BonusMini carry their real controllers, unlike the bare names listed above. The
    // check keeps a template that an earlier registration already put in place.
    if (!engine::Resources::HasTemplate("Bonus")) {
        engine::Resources::RegisterTemplate("Bonus", [](engine::GameObject& g) { g.AddComponent<BonusController>(); });
    }
    if (!engine::Resources::HasTemplate("BonusMini")) {
        engine::Resources::RegisterTemplate("BonusMini",
                                            [](engine::GameObject& g) { g.AddComponent<BonusMiniController>(); });
    }
}

}  // namespace

void RoundFixture::SetUp() {
    EngineTest::SetUp();
    RegisterStandIns();

    pool = testsupport::MakePool();
    round = testsupport::PlayingRound("Round");
    auto* ctx = GameContext::Instance();
    // Every drop cooldown has long passed.
    ctx->lastSpawShipTime = ctx->lastSpawBonusTime = ctx->lastSpawSuperTime = -1000.0f;
    ctx->isTutorial = false;

    auto* ship = engine::GameObject::Create("Player");
    ship->SetTag("Player");
    ship->transform()->SetPosition({0.0f, -5.0f, 0.0f});
    player = ship->AddComponent<PlayerController>();
    // The singleton and TransformPref are filled in by hand, so code that looks up the player
    // finds this ship although its controller is disabled.
    player->SetEnabled(false);
    PlayerController::Instance = player;
    player->TransformPref = ship->transform();

    spawner = engine::GameObject::Create("Spawner");
}

EnemyObject RoundFixture::Record(int hp) {
    EnemyObject r;
    r.hp = hp;
    return r;
}

EnemyFlyObject RoundFixture::StraightPath(float x, float y, float duration) {
    EnemyFlyObject f;
    // Every path enters at height 8, so StraightPath(2, 3, 1) covers 5 units straight down in one
    // second.
    f.paths = {{x, 8.0f, 0.0f}, {x, y, 0.0f}};
    f.durationMove = duration;
    return f;
}

Enemy* RoundFixture::Spawn(const EnemyObject& r, const EnemyFlyObject& fly, const char* tpl, float timeFlyEnd) {
    Enemy* e = pool->Spawn<Enemy>(tpl, {8.0f, 0.0f, 0.0f}, engine::Quaternion::identity(), spawner->transform());
    // An empty result from the pool is handed on as null, so a test should check it before using
    // the enemy. The record is applied before the flight and the enemy are started, so both start
    // with its values in place.
    if (!e) return nullptr;
    testsupport::ApplyRecord(*e, r);
    e->GetComponent<EnemyFly>()->StartFly(fly, 5.0f);
    e->StartNew(timeFlyEnd, 0);
    return e;
}

BulletController* RoundFixture::HitWith(Enemy* e, float dmg, int kind) {
    BulletController* b = testsupport::ShootAt(e, dmg, kind);
    // The shot reaches the enemy's own handlers; the flight is a separate component and gets the
    // same bullet here. An enemy without a flight skips this step.
    if (auto* fly = e->GetComponent<EnemyFly>()) fly->OnTriggerEnter2D(b->GetComponent<engine::Collider2D>());
    return b;
}

int RoundFixture::Spawned(const char* tpl) const { return pool->SpawnedCount(tpl); }

}  // namespace enemytest
