/*
 * Assembles the boss hazards and pong pieces in code. Each Build function fills an empty root with
 * components and child objects and points the main script's fields at them;
 * RegisterBossHazardTemplates binds these functions to the names they are spawned by.
 * AddPongField, AddPongStarter and AddBounceWalls are instead called directly by the boss builders
 * to place fixed pieces in a wave. The pong parts depend on one another through a shared layer, a
 * lossless bounce material and MGPongGame::instance, through which the starter finds the game.
 */
#include "scenes/BossHazardTemplates.h"

#include "bosses/MGPongGame.h"
#include "bosses/MGShield.h"
#include "bosses/hazards/MGAttractMine.h"
#include "bosses/hazards/MGElectroMatrix.h"
#include "bosses/hazards/BossBulletKinds.h"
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
#include "player/BulletController.h"
#include "player/templates/PlayerTemplates.h"

namespace boss_hazard_templates {

namespace {

using engine::GameObject;

GameObject* Child(GameObject& parent, const char* name) { return GameObject::Create(name, parent.transform()); }

// A hurting trigger: tagged "Ebull" on the enemy layer, which the ship's hit test treats as lethal.
void Harmful(GameObject& g) {
    // Adds no collider: each caller attaches its own and makes it a trigger. The kinematic body
    // keeps gravity and collisions from moving the object.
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
    // The hurting circle and the blast particles both hang under Reach, so a scale put on
    // scaleContainer applies to the two together. The circle's object starts inactive, so a fresh
    // mine does not hurt yet.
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
    // The beam starts at the root, not at the Float child, so moving floatContainer shifts the
    // sprite without dragging the beam's start or the hurting box along.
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
    // Equal to the beam's minWidth, so the hurting strip is no wider than the beam at its
    // thinnest. Its collider stays off until something enables it.
    line->width = 0.25f;
    node->lineBox = line;
}

// The emitters' own enemy bullet, for the special bullets to add to.
void FromEnemyBullet(GameObject& root) {
    // Runs the plain bullet's builder on this same root, so callers add their parts on top of a
    // complete bullet. If the name is not found, the root gets only the caller's parts.
    if (const engine::Template* t = engine::Resources::Load("EnemyShotBullet")) t->build(root);
}

void BuildBounceBullet(GameObject& root) {
    FromEnemyBullet(root);
    auto* b = root.AddComponent<MGBouncingBullet>();
    // A layer mask, not a layer number: bit 13 is set, matching the layer AddBounceWalls gives its
    // walls.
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
    // A template name, built by BuildBulletBurst. That ring fires the plain enemy bullet, so its
    // bullets do not burst again.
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

// ---------------------------------------------------------------- pong

// A solid surface the ball bounces off without losing speed.
void Solid(engine::Collider2D& c) { c.SetSharedMaterial({0.0f, 1.0f}); }

// The burst's player bullets take their damage when they are taken from the pool (the bullet
// controller clears it on every use).
class PongBulletDamage : public engine::Component {
public:
    float damage = 25.0f;
    void OnEnable() override {
        if (auto* b = GetComponent<BulletController>()) {
            b->dmg = damage;
            b->typeBullet = 1;
        }
    }
};

void BuildPongBall(GameObject& root) {
    root.SetLayer(kPongLayer);
    root.AddComponent<engine::SpriteRenderer>();
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    // No gravity and no drag, together with the lossless material, so the ball does not slow down
    // between bounces or fall towards the player's goal.
    rb->SetGravityScale(0.0f);
    rb->SetDrag(0.0f);
    rb->SetAngularDrag(0.0f);
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->SetRadius(0.3f);
    Solid(*c);
    auto* burst = root.AddComponent<engine::bullets::CircleShot>();
    burst->bulletNum = 10;
    burst->bulletSpeed = 4.0f;
    burst->autoReleaseTime = 3.0f;
    burst->bulletTemplate = "EnemyShotBullet";
    auto* ball = root.AddComponent<MGPongBall>();
    ball->col = c;
    ball->rig = rb;
    ball->shot = burst;
    ball->prefabPlayerBullet = kPongPlayerBullet;
    ball->prefabEnemyBullet = "EnemyShotBullet";
    ball->psImpact = Child(root, "Impact")->AddComponent<engine::ParticleSystem>();
}

void BuildPongPlayerBullet(GameObject& root) {
    root.SetTag("bull");
    root.SetLayer(player_templates::kBulletLayer);
    root.AddComponent<engine::SpriteRenderer>();
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.15f);
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* b = root.AddComponent<BulletController>();
    // The ball's burst gives its bullets a release time of 3 seconds, so their life is bounded
    // without this check; at speed 4 they cover about 12 units.
    b->destroyOffScreen = false;
    // Added after BulletController, because OnEnable looks that component up and sets no damage if
    // it is absent.
    root.AddComponent<PongBulletDamage>();
    // The ball knows the bursts of its goal that are still in flight.
    root.AddComponent<MGPongFragment>();
}

void BuildFrontShield(GameObject& root) {
    // A body of its own: what touches the paddle is the paddle's business, not the ship's (on
    // the ship's body an enemy bullet grazing the paddle would count as a hit on the ship).
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetSize({1.6f, 0.3f});
    Solid(*box);
    box->SetEnabled(false);
    auto* shield = root.AddComponent<MGBounceShield>();
    shield->col = box;
    shield->psShield = Child(root, "Shield")->AddComponent<engine::ParticleSystem>();
    shield->psImpact = Child(root, "Impact")->AddComponent<engine::ParticleSystem>();
    // Also a mask: kPongLayer is 0, so this is 1, whereas the bare layer number would be an empty
    // mask.
    shield->bounceLayer = 1 << kPongLayer;
}

// Wiring of the boss's animation to the field: its event starts the scene's pong game.
class PongStarter : public engine::Component {
public:
    void Awake() override {
        RegisterHandler("StartGame", [] {
            // The game is looked up when the event arrives, not in Awake, so the starter may be
            // built before the field, as BuildStarfish does. With no game in the scene the event
            // does nothing.
            if (MGPongGame* g = MGPongGame::instance.get()) g->StartGame();
        });
    }
};

GameObject* SolidBox(GameObject& parent, const char* name, engine::Vector3 at, engine::Vector2 size) {
    GameObject* g = Child(parent, name);
    g->SetLayer(kPongLayer);
    g->transform()->SetLocalPosition(at);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    Solid(*box);
    return g;
}

}  // namespace

MGPongGame* AddPongField(GameObject& parent) {
    GameObject* field = Child(parent, "PongField");
    // SolidBox places a box by its middle, so half the thickness is added to put the inner face on
    // the line: the middle is at 4.10 and the face at 3.95. The walls reach from -10 to 10, past
    // both goals.
    for (float side : {-1.0f, 1.0f}) SolidBox(*field, "Wall", {side * (kPongWallX + 0.15f), 0.0f, 0.0f}, {0.3f, 20.0f});
    // The same shift puts the goals' inner faces exactly at 6.2 and -8.2. At 9 wide they reach 4.5
    // to each side, beyond the walls' outer faces at 4.25, which leaves no gap at the corners.
    SolidBox(*field, "EnemyGoal", {0.0f, kEnemyGoalY + 0.2f, 0.0f}, {9.0f, 0.4f});
    SolidBox(*field, "PlayerGoal", {0.0f, kPlayerGoalY - 0.2f, 0.0f}, {9.0f, 0.4f});
    auto* game = field->AddComponent<MGPongGame>();
    game->prefabBall = kPongBall;
    game->psStartGame = Child(*field, "Start")->AddComponent<engine::ParticleSystem>();
    game->psScore = Child(*field, "Score")->AddComponent<engine::ParticleSystem>();
    return game;
}

void AddPongStarter(GameObject& g) { g.AddComponent<PongStarter>(); }

std::vector<GameObject*> AddBounceWalls(GameObject& parent, float halfWidth) {
    std::vector<GameObject*> walls;
    for (float side : {-1.0f, 1.0f}) {
        GameObject* w = Child(parent, kBounceWall);
        walls.push_back(w);
        w->SetLayer(kBounceWallLayer);
        // A world position, unlike the pong boxes' local ones, so an offset of the parent does not
        // move the walls. halfWidth is the box's middle: 3.7 puts the inner face of the 0.2 wide
        // box at 3.6.
        w->transform()->SetPosition({side * halfWidth, 0.0f, 0.0f});
        // Its right axis is its normal: facing into the field.
        w->transform()->SetEulerAngles({0.0f, 0.0f, side > 0.0f ? 180.0f : 0.0f});
        auto* box = w->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.2f, 30.0f});
    }
    // Returned so that the caller can tie the walls' life to its boss, since they hang under the
    // wave and not under the boss.
    return walls;
}

}  // namespace boss_hazard_templates

void RegisterBossHazardTemplates(Registrar&) {
    using namespace boss_hazard_templates;
    // Some pieces name others: the burst bullet needs kBulletBurst and the pong ball needs
    // kPongPlayerBullet, so those entries belong together.
    engine::Resources::RegisterTemplate(kAttractMine, BuildAttractMine);
    engine::Resources::RegisterTemplate(kElectroNode, BuildElectroNode);
    engine::Resources::RegisterTemplate(kBounceBullet, BuildBounceBullet);
    engine::Resources::RegisterTemplate(kBurstBullet, BuildBurstBullet);
    engine::Resources::RegisterTemplate(kBulletBurst, BuildBulletBurst);
    engine::Resources::RegisterTemplate(kPongBall, BuildPongBall);
    engine::Resources::RegisterTemplate(kPongPlayerBullet, BuildPongPlayerBullet);
    engine::Resources::RegisterTemplate(kFrontShield, BuildFrontShield);
}
