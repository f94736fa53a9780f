#include "enemies/templates/EnemyTemplates.h"

#include <string>
#include <vector>

#include "enemies/effects/MGEffects.h"
#include "enemies/effects/MGImpactEffect.h"
#include "enemies/Enemy.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/flight/EnemyGunCtr.h"
#include "enemies/projectiles/EBull.h"
#include "enemies/projectiles/EShoot.h"
#include "enemies/projectiles/Ebomb.h"
#include "enemies/templates/BombLuckyTemplates.h"
#include "enemies/variants/EnemyHelperParts.h"
#include "enemies/variants/EnemyPupple.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/LinearShot.h"
#include "engine/bullets/RandomShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/ImageChange.h"
#include "framework/SceneComponents.h"

namespace {

using engine::GameObject;

GameObject* Child(GameObject& parent, const char* name, bool active = true) {
    GameObject* g = GameObject::Create(name, parent.transform());
    if (!active) g->SetActive(false);
    return g;
}

engine::bullets::ShotCtrl* Emitter(GameObject& parent, const char* name, engine::bullets::BaseShot* shot) {
    auto* ctrl = parent.AddComponent<engine::bullets::ShotCtrl>();
    ctrl->loop = false;
    ctrl->shotList.push_back({shot, 0.0f});
    (void)name;
    return ctrl;
}

// A registered clip, or a silent placeholder of that length when nobody registered one.
engine::AudioClipRef SoundClip(const std::string& path, const std::string& name, float length) {
    if (engine::AudioClipRef clip = engine::AudioClips::TryLoad(path)) return clip;
    return engine::AudioClips::Register(path, engine::AudioClip{name, length});
}

// The pictures the look index switches between: 0..12, with 11 the bomb enemy and 12 the aiming
// one. Placeholders stand in for pictures nobody registered.
std::vector<engine::SpriteRef> LookSprites() {
    std::vector<engine::SpriteRef> out;
    for (int i = 0; i <= 12; ++i) {
        const std::string path = "Enemies/Look" + std::to_string(i);
        engine::SpriteRef s = engine::Sprites::TryLoad(path);
        if (!s) s = engine::Sprites::Register(path, engine::Sprite{"Look" + std::to_string(i)});
        out.push_back(std::move(s));
    }
    return out;
}

// The parts every wave enemy carries. Child 0 is the look (the hit reaction jumps it), its first
// child the picture the look index switches; the slot marker travels with the enemy until it
// leaves the formation.
Enemy* BuildEnemy(GameObject& root, const char* tag) {
    root.SetTag(tag);
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.8f, 0.8f});

    // No animator: the looks' animations are not part of the headless game.
    GameObject* body = Child(root, "Body");
    auto* bodySprite = body->AddComponent<engine::SpriteRenderer>();
    GameObject* look = Child(*body, "Look");
    look->AddComponent<engine::SpriteRenderer>();
    auto* lookChange = look->AddComponent<ImageChange>();
    lookChange->notUi = true;
    lookChange->listSprite = LookSprites();
    GameObject* left = Child(*body, "WingLeft");
    auto* leftSprite = left->AddComponent<engine::SpriteRenderer>();
    GameObject* right = Child(*body, "WingRight");
    auto* rightSprite = right->AddComponent<engine::SpriteRenderer>();

    GameObject* slot = Child(root, "PosReturn");
    GameObject* shield = Child(root, "Shield", false);
    GameObject* frozen = Child(root, "FrozenBlock", false);
    auto* frozenSprite = frozen->AddComponent<engine::SpriteRenderer>();
    GameObject* frost = Child(root, "FrostAura", false);
    GameObject* fire = Child(root, "FireAura", false);

    // The dive weapon: a short aimed line while swooping.
    GameObject* flyWeaponObj = Child(root, "FlyWeapon", false);
    auto* flyShot = flyWeaponObj->AddComponent<engine::bullets::LinearShot>();
    flyShot->bulletTemplate = "EnemyShotBullet";
    flyShot->bulletNum = 3;
    flyShot->bulletSpeed = 5.0f;
    flyShot->aim = true;
    auto* flyCtrl = Emitter(*flyWeaponObj, "FlyWeapon", flyShot);
    flyCtrl->loop = true;
    flyCtrl->shotList[0].afterDelay = 1.0f;

    // The death burst: one ring of eight bullets.
    GameObject* burstObj = Child(root, "DeathBurst");
    auto* ring = burstObj->AddComponent<engine::bullets::CircleShot>();
    ring->bulletTemplate = "EnemyShotBullet";
    ring->bulletNum = 8;
    ring->bulletSpeed = 3.0f;
    auto* burstCtrl = Emitter(*burstObj, "DeathBurst", ring);

    root.AddComponent<EnemyFly>();
    auto* e = root.AddComponent<Enemy>();
    e->sprBody = bodySprite;
    e->sprLeft = leftSprite;
    e->sprRight = rightSprite;
    e->posReturn = slot->transform();
    e->objShield = shield;
    e->frozenObj = frozen;
    e->frozenSpr = frozenSprite;
    e->fxFrozenAtt = frost;
    e->fxFire = fire;
    e->flyWeapon = flyCtrl;
    e->shotFly = flyShot;
    e->fireSpecial = burstCtrl;
    // Documented template values: entry animation within 0.7..2 s, the dive resumes 8 units above
    // its slot, aimed dives tint red.
    e->timeDelayAnim = 0.0f;
    e->posReFastAttack = {0.0f, 8.0f, 0.0f};
    e->red = engine::Color::red();
    e->white = engine::Color::white();
    return e;
}

// The short one-shot effects that enemies spawn from the pool (explosions, hit sparks, teleport
// flashes). Each plays once and goes back to the pool after a second.
void BuildPooledEffect(GameObject& root) {
    auto* fx = root.AddComponent<engine::ParticleSystem>();
    fx->main.loop = false;
    fx->main.duration = 1.0f;
    root.AddComponent<EffectRelease>()->time = 1.0f;
}

// An enemy's elemental death bomb: a one-shot that goes back to its pool when it has played.
void BuildElementBomb(GameObject& root) {
    auto* fx = root.AddComponent<engine::ParticleSystem>();
    fx->main.loop = false;
    fx->main.duration = 1.0f;
    auto* shot = root.AddComponent<MGEffectOneShot>();
    shot->ps = fx;
    shot->duration = 1.0f;
}

// Hit sparks and death blasts also count themselves in the impact budget while they are out.
void BuildBulletImpact(GameObject& root) {
    BuildPooledEffect(root);
    root.AddComponent<MGImpactEffect>()->iType = ImpactType::BulletImpact;
}

void BuildDeadExplosion(GameObject& root) {
    BuildPooledEffect(root);
    root.AddComponent<MGImpactEffect>()->iType = ImpactType::DeadExplosion;
}

// Enemy bullets are tagged "Ebull" on the "Enemy" layer: the ship's hit test and the player
// bullets that burst on enemy shots look for both.
void OnEnemyLayer(GameObject& root) { root.SetLayer(kEnemyLayer); }

// The heading marker one unit ahead of the enemy (its local down), which its slides aim along.
void AddHeadingMarker(GameObject& root, EnemyFly& fly) {
    GameObject* marker = Child(root, "VectorDown");
    marker->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    fly.vectorDown = marker->transform();
}

// The teleporting shooter: it fades in facing the ship, fires one random volley, fades out,
// slides unseen along a new heading and fades in again.
void BuildTeleShootingEnemy(GameObject& root) {
    BuildEnemy(root, "Enemy");
    auto* fly = root.GetComponent<EnemyFly>();
    AddHeadingMarker(root, *fly);
    GameObject* gunObj = Child(root, "Gun");
    auto* gun = gunObj->AddComponent<engine::bullets::RandomShot>();
    gun->bulletTemplate = "EnemyShotBullet";
    gun->bulletNum = 5;
    gun->bulletSpeed = 4.0f;
    gun->randomRangeSize = 40.0f;
    auto* tele = root.AddComponent<TeleShootingEnemy>();
    tele->eneFly = fly;
    tele->gunEnemy = gun;
    tele->colider = root.GetComponent<engine::BoxCollider2D>();
}

// The pupple: it wanders in straight legs and now and then locks on the ship for a laser or a
// volley; its animation's clips end each attack through their events.
void BuildPuppleEnemy(GameObject& root) {
    BuildEnemy(root, "Enemy");
    auto* fly = root.GetComponent<EnemyFly>();
    AddHeadingMarker(root, *fly);
    GameObject* gunObj = Child(root, "Gun");
    auto* gun = gunObj->AddComponent<engine::bullets::LinearShot>();
    gun->bulletTemplate = "EnemyShotBullet";
    gun->bulletNum = 3;
    gun->bulletSpeed = 4.5f;
    gun->aim = true;
    auto* pupple = root.AddComponent<EnemyPupple>();
    pupple->eneFly = fly;
    pupple->gunShot = gun;
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Pupple");
        c->AddInt("NextStep");
        c->AddState(0, "Move");
        // Step 1: the laser (look, then end); step 2: the volley (look, fire, end).
        engine::AnimationClip laser{"Laser", 1.6f, false, {}};
        laser.events = {{1.0f, "StopLookAtChar", {}}, {1.6f, "EndLaser", {}}};
        engine::AnimationClip volley{"Shot", 1.2f, false, {}};
        volley.events = {{0.5f, "StartShotBullet", {}}, {1.2f, "EndShootBullet", {}}};
        for (const auto& [clip, step] : {std::pair{laser, 1}, std::pair{volley, 2}}) {
            c->AddClip(clip);
            c->AddState(0, clip.name, clip.name);
            c->AddTransition(0, "Move", clip.name,
                             {{"NextStep", engine::AnimatorConditionMode::Equals, static_cast<float>(step)}});
            // Back once the clip has played out, so its end event always comes.
            c->AddTransition(0, clip.name, "Move", {{"NextStep", engine::AnimatorConditionMode::Equals, 0.0f}}, 1.0f);
        }
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    auto* anim = root.AddComponent<engine::Animator>();
    anim->SetController(controller);
    pupple->anim = anim;
    root.AddComponent<PupbleEneAnimCtr>()->pupple = pupple;
}

void BuildStatusEffect(GameObject& root) {
    root.AddComponent<engine::SpriteRenderer>();
    root.AddComponent<MGEffectAttacher>();
}

}  // namespace

void RegisterEnemyTemplates() {
    engine::Physics2D::SetLayerName(kEnemyLayer, "Enemy");
    // Nothing on this layer reacts to anything else on it (shots, hazards and traps react to the
    // ship, its shields and its shots), so its members need never be paired: a screen of shots
    // would otherwise make every two overlapping shots a pair.
    engine::Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    for (const char* name : {"ExplosionSpecial", "FxEnemyTele", "FxNotiTele", "FxEnemyBombDestroy"}) {
        if (!engine::Resources::HasTemplate(name)) engine::Resources::RegisterTemplate(name, BuildPooledEffect);
    }
    for (const char* name : {"ElemDBomb_Fire", "ElemDBomb_Ice", "ElemDBomb_Electric", "ElemDBomb_Oil"}) {
        if (!engine::Resources::HasTemplate(name)) engine::Resources::RegisterTemplate(name, BuildElementBomb);
    }
    for (const char* name : {"EffHitBull7", "EffHitBull8", "EffHitBull8Skin1", "EffHitBull10", "EffBossHit",
                             "EffHitShield", "BurnedImpact", "ChilledImpact"}) {
        if (!engine::Resources::HasTemplate(name)) engine::Resources::RegisterTemplate(name, BuildBulletImpact);
    }
    if (!engine::Resources::HasTemplate("Explosion")) engine::Resources::RegisterTemplate("Explosion", BuildDeadExplosion);
    engine::Resources::RegisterTemplate("EnemyNew", [](GameObject& root) { BuildEnemy(root, "Enemy"); });
    engine::Resources::RegisterTemplate("EnemySquid", [](GameObject& root) {
        Enemy* e = BuildEnemy(root, "Enemy");
        e->squid = true;
        e->timeDelayAnim = -1.0f;
    });
    engine::Resources::RegisterTemplate("EnemyGun", [](GameObject& root) {
        Enemy* e = BuildEnemy(root, "Enemy");
        GameObject* gunObj = GameObject::Create("Gun", root.transform());
        auto* shot = gunObj->AddComponent<engine::bullets::LinearShot>();
        shot->bulletTemplate = "EnemyShotBullet";
        shot->bulletNum = 3;
        shot->bulletSpeed = 4.0f;
        shot->aim = true;
        auto* gun = gunObj->AddComponent<EnemyGunCtr>();
        gun->shot = shot;
        EnemyFly* fly = root.GetComponent<EnemyFly>();
        gun->enemFly = fly;
        fly->enemeGunCtr = gun;
        (void)e;
    });
    engine::Resources::RegisterTemplate("MiniEnemy", [](GameObject& root) {
        Enemy* e = BuildEnemy(root, "Enemy");
        e->isMiniEnemy = true;
    });
    engine::Resources::RegisterTemplate("BullEnemy", [](GameObject& root) {
        root.SetTag("Ebull");
        OnEnemyLayer(root);
        root.AddComponent<engine::SpriteRenderer>();
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(0.15f);
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        root.AddComponent<EShoot>();
        root.AddComponent<EBull>();
    });
    engine::Resources::RegisterTemplate("BombEnemy", [](GameObject& root) {
        root.SetTag("Ebull");
        OnEnemyLayer(root);
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(0.2f);
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        GameObject* l1 = GameObject::Create("Bomb1", root.transform());
        GameObject* l2 = GameObject::Create("Bomb2", root.transform());
        GameObject* fx = GameObject::Create("Explosion", root.transform());
        fx->SetActive(false);
        auto* bomb = root.AddComponent<Ebomb>();
        bomb->bomb1 = l1->AddComponent<engine::SpriteRenderer>();
        bomb->bomb2 = l2->AddComponent<engine::SpriteRenderer>();
        bomb->collider = c;
        bomb->effect = fx;
        bomb->explodeDelay = 0.6f;
        bomb->bomdExplo = SoundClip("Sounds/BombExplosion", "BombExplosion", 0.5f);
    });
    engine::Resources::RegisterTemplate("EnemyShotBullet", [](GameObject& root) {
        root.SetTag("Ebull");
        OnEnemyLayer(root);
        root.AddComponent<engine::SpriteRenderer>();
        auto* c = root.AddComponent<engine::CircleCollider2D>();
        c->SetIsTrigger(true);
        c->SetRadius(0.12f);
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        root.AddComponent<EShoot>();
        root.AddComponent<engine::bullets::Bullet>();
    });
    engine::Resources::RegisterTemplate(kTeleShootingEnemy, BuildTeleShootingEnemy);
    engine::Resources::RegisterTemplate(kPuppleEnemy, BuildPuppleEnemy);
    for (const char* name : {"EnemyChilledEffect", "EnemyBurnedEffect", "EnemyInjExpEffect", "EnemyEmpEffect"}) {
        engine::Resources::RegisterTemplate(name, BuildStatusEffect);
    }
    RegisterBombLuckyTemplates();
}
