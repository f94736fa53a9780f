#include "scenes/BossHazardTemplates.h"

#include "bosses/hazards/MGAttractMine.h"
#include "bosses/hazards/MGElectroMatrix.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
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

}  // namespace

}  // namespace boss_hazard_templates

void RegisterBossHazardTemplates(Registrar&) {
    using namespace boss_hazard_templates;
    engine::Resources::RegisterTemplate(kAttractMine, BuildAttractMine);
    engine::Resources::RegisterTemplate(kElectroNode, BuildElectroNode);
}
