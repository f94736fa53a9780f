/*
 * Builds the pieces of a round straight from engine objects and components, and applies hits by
 * calling the game's own trigger and damage handlers rather than waiting for a physics contact.
 * The controller, the live enemies, the boss and the player are reached through static members, so
 * the helpers act on whichever round is current. ShootAt builds its bullet with PlayerBullet, and
 * WinningPilot joins KillEverything with ShootAt on the modules of the boss's current phase.
 */
#include "support/Round.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRecords.h"
#include "enemies/rocks/Stone.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Camera.h"
#include "player/BulletController.h"
#include "player/Player.h"
#include "player/PlayerController.h"
#include "player/templates/PlayerTemplates.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"

namespace testsupport {

engine::Pool* MakePool() {
    auto* poolObj = engine::GameObject::Create("Pools");
    auto* pool = poolObj->AddComponent<engine::Pool>();
    pool->poolName = "Pools";
    // Awake ran before the name was set when the object was created active.
    if (!engine::PoolManager::Find("Pools")) engine::PoolManager::Register("Pools", pool);
    return pool;
}

engine::GameObject* MakeMainCamera() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<engine::Camera>();
    return cam;
}

GameManager* PlayingRound(const char* objectName) {
    auto* round = engine::GameObject::Create(objectName)->AddComponent<GameManager>();
    // Assigned by hand so that Instance names this controller when the call returns, whichever
    // round it named before.
    GameManager::Instance = round;
    return round;
}

GameManager* IdleRound(const char* objectName) {
    auto* round = engine::GameObject::Create(objectName)->AddComponent<GameManager>();
    round->SetEnabled(false);
    return round;
}

void RegisterStandIns(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // A template registered earlier keeps its name, so a real one wins over the empty one, and
        // a name listed twice is registered once.
        if (!engine::Resources::HasTemplate(name))
            engine::Resources::RegisterTemplate(name, [](engine::GameObject&) {});
    }
}

engine::GameObject* ShipFromTemplate(const engine::Vector3& at) {
    return engine::Instantiate(*engine::Resources::Load(player_templates::kShip), at, engine::Quaternion::identity());
}

void ApplyRecord(Enemy& e, const EnemyObject& r) {
    // The arguments go by position, so their order has to follow SetInfo's; the 0.0f is the one
    // value that does not come from the record.
    e.SetInfo(r.hp, r.percentBonus, r.dropType, r.pointForDie, r.delayStartFire, r.speedBullet, r.isFire, r.isFireBomb,
              r.isLoop, r.timeLoop, r.isShield, r.timeDelayShield, r.isFrozenAttack, r.typeEnemy, 0.0f,
              static_cast<DropBonusEnemy>(r.dropBonusEnemy));
}

BulletController* PlayerBullet(const engine::Vector3& at, float dmg, int kind) {
    auto* g = engine::GameObject::Create("PlayerBullet");
    g->SetTag("bull");
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.1f);
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* b = g->AddComponent<BulletController>();
    b->SetEnabled(false);  // it stays where it is put
    b->dmg = dmg;
    b->typeBullet = kind;
    return b;
}

namespace {

template <class Target>
BulletController* DeliverBullet(Target* target, float dmg, int kind) {
    BulletController* b = PlayerBullet({50.0f, 50.0f, 0.0f}, dmg, kind);
    // Calling the handler directly means the hit has been dealt with when this returns, with no
    // physics step in between. The bullet is not destroyed here, so the caller can look at what
    // became of it.
    target->OnTriggerEnter2D(b->template GetComponent<engine::Collider2D>());
    return b;
}

}  // namespace

BulletController* ShootAt(Enemy* e, float dmg, int kind) { return DeliverBullet(e, dmg, kind); }

BulletController* ShootAt(Stone* s, float dmg, int kind) { return DeliverBullet(s, dmg, kind); }

void KillEverything(std::string_view removeNamed) {
    // The loop runs over a copy: killing an enemy may change aliveEnemies, and that would upset a
    // loop over the list itself.
    auto alive = GameManager::aliveEnemies;
    for (const auto& e : alive) {
        if (!e) continue;
        // With an empty removeNamed this test fails for every enemy, so they all go to the damage
        // branch. A named enemy is destroyed whatever its hp and takes no damage.
        if (!removeNamed.empty() && e->gameObject()->name() == removeNamed) engine::Destroy(e->gameObject());
        else if (e->hp > 0.0f) e->TakeDamageByLazer(1.0e7f, 100.0f);
    }
    for (Stone* s : engine::FindObjectsOfType<Stone>()) s->TakeDamageByLaser(1.0e7f);
}

std::function<void()> WinningPilot() {
    // The counter is shared because a std::function can be copied: copies of the pilot go on with
    // one count instead of each starting its own.
    auto frame = std::make_shared<int>(0);
    return [frame] {
        ItemManager::isInvi = true;
        // The increment stands first in the condition, so calls count even while the round is not
        // playing; calls 6, 12, 18 and so on get past this part of it.
        if (++*frame % 6 != 0 || GameManager::state != GameManager::State::Playing) return;
        KillEverything();
        MGBossController* c = MGBossController::instance.get();
        // currentPhase may run one past the last phase: with three phases, 0 to 2 index the list
        // and 3 returns here.
        if (!c || c->currentPhase >= static_cast<int>(c->phaseObjects.size())) return;
        for (auto& m : c->phaseObjects[static_cast<size_t>(c->currentPhase)]) {
            // The null checks on the module and its hit box come before their use, so the order of
            // these conditions matters.
            if (m && !m->isDead && m->gameObject()->activeInHierarchy() && m->hitBox && m->hitBox->enabled()) {
                ShootAt(m.get(), 400.0f);
            }
        }
    };
}

void LoseShip(engine::GameObject* ship) {
    // A failed ASSERT leaves only this function; the calling test runs on unless it checks for the
    // failure itself.
    ASSERT_TRUE(ship->activeSelf());
    auto* b = engine::GameObject::Create("EnemyBullet");
    b->SetTag("Ebull");
    // The hit goes to Player::Instance, while `ship` serves only the check above, so the two
    // should be the same ship.
    Player::Instance->OnTriggerEnter2D(b->AddComponent<engine::BoxCollider2D>());
    engine::Destroy(b);
    engine::World::StepFrames(2);
}

void HoldFire() {
    // Only ships found at the moment of the call are switched off; one created later is not
    // affected.
    for (PlayerController* ship : engine::FindObjectsOfType<PlayerController>(false)) ship->SetEnabled(false);
}

}  // namespace testsupport
