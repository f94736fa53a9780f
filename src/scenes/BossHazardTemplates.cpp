#include "scenes/BossHazardTemplates.h"

#include "bosses/hazards/MGAttractMine.h"
#include "bosses/hazards/MGElectroMatrix.h"
#include "bosses/hazards/MGSpecialBullets.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/bullets/CircleShot.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Registrar.h"

namespace boss_hazard_templates {

namespace {

using engine::GameObject;

GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, parent.transform()); }

// A hurting trigger: tagged "Ebull" on the enemy layer, which the ship's hit test treats as lethal.
void Harmful(GameObject& g) {
    g.SetTag("Ebull");
    g.SetLayer(kEnemyLayer);
    g.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
}

void BuildAttractMine(GameObject& root) {
    auto* mine = root.AddComponent<MGAttractMine>();
    GameObject* body = Child(root, "Sprite");
    body->AddComponent<engine::SpriteRenderer>();
    body->SetActive(false);
    mine->spriteContainer = body->transform();
    GameObject* reach = Child(root, "Reach");
    mine->scaleContainer = reach->transform();
    GameObject* blast = Child(*reach, "Explosion");
    Harmful(*blast);
    auto* c = blast->AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.7f);
    blast->SetActive(false);
    mine->colExplosion = blast;
    mine->psExplosion = Child(*reach, "Blast")->AddComponent<engine::ParticleSystem>();
    mine->psCore = Child(root, "Core")->AddComponent<engine::ParticleSystem>();
    mine->psGlow = Child(root, "Glow")->AddComponent<engine::ParticleSystem>();
    mine->psTrigger = Child(root, "Trigger")->AddComponent<engine::ParticleSystem>();
    auto* tether = Child(root, "Tether")->AddComponent<engine::LineRenderer>();
    tether->SetEnabled(false);
    mine->tetherLine = tether;
}

void BuildElectroNode(GameObject& root) {
    auto* node = root.AddComponent<MGElectroMatrix_Node>();
    GameObject* hover = Child(root, "Float");
    node->floatContainer = hover->transform();
    GameObject* body = Child(*hover, "Container");
    body->AddComponent<engine::SpriteRenderer>();
    node->container = body->transform();
    node->psPrepLink = Child(root, "Prep")->AddComponent<engine::ParticleSystem>();
    node->psLinked = Child(root, "Linked")->AddComponent<engine::ParticleSystem>();
    GameObject* beam = Child(root, "Beam");
    beam->AddComponent<engine::LineRenderer>();
    auto* lba = beam->AddComponent<LineBeamAnimator>();
    lba->startObj = root.transform();
    lba->minWidth = 0.25f;
    lba->maxWidth = 0.5f;
    node->lbaLink = lba;
    GameObject* box = Child(root, "LinkBox");
    Harmful(*box);
    auto* col = box->AddComponent<engine::BoxCollider2D>();
    col->SetIsTrigger(true);
    col->SetEnabled(false);
    auto* line = box->AddComponent<MGBoxCol2DLine>();
    line->box = col;
    line->width = 0.25f;
    node->lineBox = line;
}

// The emitters' own enemy bullet, for the special bullets to add to.
void FromEnemyBullet(GameObject& root) {
    if (const engine::Template* t = engine::Resources::Load("EnemyShotBullet")) t->build(root);
}

void BuildBounceBullet(GameObject& root) {
    FromEnemyBullet(root);
    auto* b = root.AddComponent<MGBouncingBullet>();
    b->layer = 1 << kBounceWallLayer;
    b->maxBounces = 2;
    b->rayLength = 0.6f;
    auto* grow = root.AddComponent<MGBulletGrow>();
    grow->target = root.transform();
    grow->growRate = 0.15f;
}

void BuildBurstBullet(GameObject& root) {
    FromEnemyBullet(root);
    auto* b = root.AddComponent<MGEBull>();
    b->explodeDelayRange = {0.9f, 1.4f};
    b->prefabExplosion = kBulletBurst;
}

void BuildBulletBurst(GameObject& root) {
    auto* e = root.AddComponent<MGEBullExplosion>();
    auto* ring = root.AddComponent<engine::bullets::CircleShot>();
    ring->bulletTemplate = "EnemyShotBullet";
    ring->bulletNum = 6;
    ring->bulletSpeed = 2.0f;
    ring->autoReleaseTime = 6.0f;
    e->shot = ring;
    e->explosionRotateStep = 15.0f;
    e->explosionId = "BulletBurst";
    e->ps = root.AddComponent<engine::ParticleSystem>();
}

}  // namespace

void AddBounceWalls(GameObject& parent, float halfWidth) {
    for (float side : {-1.0f, 1.0f}) {
        GameObject* w = Child(parent, kBounceWall);
        w->SetLayer(kBounceWallLayer);
        w->transform()->SetPosition({side * halfWidth, 0.0f, 0.0f});
        // Its right axis is its normal: facing into the field.
        w->transform()->SetEulerAngles({0.0f, 0.0f, side > 0.0f ? 180.0f : 0.0f});
        auto* box = w->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.2f, 30.0f});
    }
}

}  // namespace boss_hazard_templates

void RegisterBossHazardTemplates(Registrar&) {
    using namespace boss_hazard_templates;
    engine::Resources::RegisterTemplate(kAttractMine, BuildAttractMine);
    engine::Resources::RegisterTemplate(kElectroNode, BuildElectroNode);
    engine::Resources::RegisterTemplate(kBounceBullet, BuildBounceBullet);
    engine::Resources::RegisterTemplate(kBurstBullet, BuildBurstBullet);
    engine::Resources::RegisterTemplate(kBulletBurst, BuildBulletBurst);
}
