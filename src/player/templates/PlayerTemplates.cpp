#include "player/templates/PlayerTemplates.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "player/BulletController.h"
#include "player/MGBulletConfig.h"
#include "player/MiniShipController.h"
#include "player/Player.h"
#include "player/PlayerController.h"

namespace {

engine::GameObject* Child(engine::GameObject& root, const std::string& name, bool active) {
    engine::GameObject* go = engine::GameObject::Create(name, root.transform());
    go->SetActive(active);
    return go;
}

engine::ParticleSystem* Particle(engine::GameObject& root, const std::string& name) {
    auto* ps = Child(root, name, true)->AddComponent<engine::ParticleSystem>();
    ps->main.playOnAwake = false;
    return ps;
}

void BuildBullet(engine::GameObject& root) {
    root.SetTag("bull");
    root.SetLayer(player_templates::kBulletLayer);
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0.0f);
    root.AddComponent<engine::SpriteRenderer>();
    auto* b = root.AddComponent<BulletController>();
    for (int i = 0; i < player_templates::kBulletColliders; ++i) {
        auto* box = root.AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.2f + 0.02f * static_cast<float>(i), 0.4f});
        box->SetEnabled(false);
        b->coll.emplace_back(box);
    }
}

void BuildShip(engine::GameObject& root) {
    root.SetTag("Player");
    auto* rb = root.AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* hit = root.AddComponent<engine::CircleCollider2D>();
    hit->SetIsTrigger(true);
    hit->SetRadius(0.25f);
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    // The controller first: its round start runs before the ship's, so the ship's start-up
    // level rules see the controller's boss-campaign level.
    auto* pc = root.AddComponent<PlayerController>();
    auto* p = root.AddComponent<Player>();
    for (int i = 0; i < 10; ++i) p->playerType.emplace_back(Child(root, "Ship" + std::to_string(i + 1), i == 0));
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* d = Child(root, "Drone" + std::to_string(i + 1), false);
        d->AddComponent<MiniShipController>();
        p->miniShip.emplace_back(d);
    }
    p->safeZone = Child(root, "SafeZone", false);
    p->safeSpaceShip8 = Child(root, "SafeSpaceShip8", false);
    p->superWing = Child(root, "SuperWing", false);
    p->goldenWingsEff = Child(root, "GoldenWings", false);
    p->cooldownGolden = Child(root, "CooldownGolden", false);
    pc->fxBeFrozen = Child(root, "FxBeFrozen", false);
    p->psTempBurned = Particle(root, "TempBurned");
    p->psTempChilled = Particle(root, "TempChilled");
    p->psTempFrozen = Particle(root, "TempFrozen");
    pc->psEBomb = Particle(root, "EBomb");
    p->objsToPool.push_back({player_templates::kBullet, 64, 0});
}

void BuildDebuff(engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>()->main.playOnAwake = false; }

void BuildOverlay(engine::GameObject& root) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddClip(engine::AnimationClip{"Effect", 9.0f, false, {}});
    controller->AddState("Effect");
    root.AddComponent<engine::Animator>()->SetController(controller);
}

}  // namespace

void RegisterPlayerTemplates() {
    engine::Physics2D::SetLayerName(player_templates::kBulletLayer, "PlayerBullet");
    engine::Physics2D::IgnoreLayerCollision(player_templates::kBulletLayer, player_templates::kBulletLayer);
    engine::Resources::RegisterTemplate(player_templates::kBullet, BuildBullet);
    engine::Resources::RegisterTemplate(player_templates::kShip, BuildShip);
    engine::Resources::RegisterTemplate("MG/MGBulletConfig", [](engine::GameObject& root) {
        auto* c = root.AddComponent<MGBulletConfig>();
        for (int i = 0; i < 110; ++i) {
            c->imageBull.push_back(std::make_shared<engine::Sprite>(engine::Sprite{"Bullet" + std::to_string(i), {0.2f, 0.4f}, {0.5f, 0.5f}, 100.0f}));
        }
        for (int i = 0; i < 8; ++i) {
            c->imageBullMini.push_back(std::make_shared<engine::Sprite>(engine::Sprite{"BulletMini" + std::to_string(i), {0.2f, 0.4f}, {0.5f, 0.5f}, 100.0f}));
        }
    });
    engine::Resources::RegisterTemplate("MG/Debuffs/Disoriented", BuildDebuff);
    engine::Resources::RegisterTemplate("MG/Debuffs/Jammed", BuildDebuff);
    engine::Resources::RegisterTemplate("MG/ScreenEffect/Blind", BuildOverlay);
    engine::Resources::RegisterTemplate("MG/ScreenEffect/Frozen", BuildOverlay);
}
