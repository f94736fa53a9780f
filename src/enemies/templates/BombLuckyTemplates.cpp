/*
 * Builds the bomb, its shard, the lucky enemy and the element trails by adding components to a
 * root object. Both shootable enemies start from the same hit box, body and Enemy component, then
 * add the components that drive them. The register function ties each builder to the name that
 * spawners and guns ask for, so the names have to agree on both sides.
 */
#include "enemies/templates/BombLuckyTemplates.h"

#include <string>

#include "enemies/effects/MGElementalTrail.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyRecords.h"
#include "enemies/projectiles/EShoot.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/variants/BombingEnemy.h"
#include "enemies/variants/FallingBomb.h"
#include "enemies/variants/LuckyEnemy.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::GameObject;

// Enemy hazards sit on the "Enemy" layer like the enemies' bullets.
void OnEnemyLayer(GameObject& g) { g.SetLayer(kEnemyLayer); }

engine::CircleCollider2D* Trigger(GameObject& g, float radius) {
    auto* c = g.AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(radius);
    return c;
}

// The hit box and picture every shootable one of these carries; child 0 is the body.
Enemy* BuildShootable(GameObject& root, GameObject*& body) {
    root.SetTag("Enemy");
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.8f, 0.8f});
    // Created before any other child so that it takes index 0; the bomb adds its shield and blast
    // only after this returns. The pointer also goes back to the caller through the reference
    // parameter.
    body = GameObject::Create("Body", root.transform());
    auto* sprite = body->AddComponent<engine::SpriteRenderer>();
    auto* e = root.AddComponent<Enemy>();
    e->sprBody = sprite;
    // No entry animation: these looks have no animator.
    e->timeDelayAnim = -1.0f;
    return e;
}

void BuildFallingBomb(GameObject& root) {
    GameObject* body = nullptr;
    Enemy* e = BuildShootable(root, body);

    GameObject* shield = GameObject::Create("Shield", root.transform());
    shield->SetTag("ShieldEnemy");
    OnEnemyLayer(*shield);
    // Wider than the hit box: the corners of the 0.8 square lie about 0.57 from its centre, so a
    // radius of 0.6 covers it whole.
    Trigger(*shield, 0.6f);
    shield->SetActive(false);
    e->objShield = shield;

    // The burst: one ring of eight shards, the first straight up, so one always heads down.
    GameObject* blast = GameObject::Create("Blast", root.transform());
    auto* ring = blast->AddComponent<engine::bullets::CircleShot>();
    // Has to equal the name registered for BuildBombShard below.
    ring->bulletTemplate = "EnemyBombShard";
    ring->bulletNum = 8;
    ring->bulletSpeed = 4.0f;
    auto* gun = blast->AddComponent<engine::bullets::ShotCtrl>();
    // With no loop and a single entry, one firing gives one ring and then stops.
    gun->loop = false;
    gun->shotList.push_back({ring, 0.0f});

    auto* drop = root.AddComponent<EnemySpecial>();
    drop->enemy = e;
    drop->body = body;
    drop->isShield = true;
    drop->timeDelayShield = 1.0f;
    // The same object that Enemy holds in objShield, so both components switch one shield.
    drop->objShield = shield;
    drop->isDestroyAtt = true;
    drop->posYStart = 4.5f;
    drop->timeDelayStartMove = 0.5f;
    drop->timeStartMove = 1.0f;
    drop->timeDelayDestroy = 2.0f;
    drop->gunAttack = gun;

    auto* bomb = root.AddComponent<FallingBomb>();
    bomb->enemy = e;
    // Hit points and score are set on FallingBomb here, while the lucky enemy below has its score
    // set directly on Enemy.
    bomb->hp = 30.0f;
    bomb->pointForDie = 20;
}

void BuildBombShard(GameObject& root) {
    root.SetTag("Ebull");
    OnEnemyLayer(root);
    root.AddComponent<engine::SpriteRenderer>();
    Trigger(root, 0.15f);
    // Kinematic, so gravity does not pull the shard off the course its bullet component gives it.
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<EShoot>();
    root.AddComponent<engine::bullets::Bullet>();
}

void BuildLuckyEnemy(GameObject& root) {
    GameObject* body = nullptr;
    Enemy* e = BuildShootable(root, body);
    e->isLucky = true;
    e->pointForDie = 100;
    root.AddComponent<LuckyEnemy>();
}

void BuildTrail(GameObject& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    // Played by the trail component, not by being created.
    ps->main.playOnAwake = false;
}

}  // namespace

void RegisterBombLuckyTemplates() {
    engine::Resources::RegisterTemplate("EnemyBomb", BuildFallingBomb);
    engine::Resources::RegisterTemplate("EnemyBombShard", BuildBombShard);
    engine::Resources::RegisterTemplate("EnemyLucky", BuildLuckyEnemy);
    for (ElementType e : {ElementType::Fire, ElementType::Ice, ElementType::Electric, ElementType::Oil}) {
        // Prefix and name come from MGElementalTrail itself, so the registered path follows any
        // change made there.
        const std::string path = std::string(MGElementalTrail::kResourcePrefix) + MGElementalTrail::TrailName(e);
        engine::Resources::RegisterTemplate(path, BuildTrail);
    }
}
