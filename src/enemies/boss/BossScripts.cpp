#include "enemies/boss/BossScripts.h"

#include <memory>
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "enemies/boss/ScriptedBossHelpers.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/variants/EnemyHelperParts.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/NwayShot.h"
#include "engine/bullets/RandomShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "round/TimeController.h"
#include "round/hooks/ModularBoss.h"

namespace boss_scripts {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace eb = engine::bullets;

constexpr const char* kBullet = "EnemyShotBullet";

GameObject* Child(GameObject& parent, const std::string& name, Vector3 at = {}, bool active = true) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(at);
    g->SetActive(active);
    return g;
}

// The wave's boss: its first root controller, as the enemy it is.
Enemy* BossOf(GameObject& wave) {
    const std::vector<MGBossController*> roots = modular_boss::controllersIn(wave);
    return roots.empty() ? nullptr : &modular_boss::enemyOf(*roots.front());
}

// A gun that fires on its own while it is shown: its sequence starts each time it is shown and
// stops when it is hidden.
template <class Shot>
GameObject* SelfFiringGun(GameObject& parent, const std::string& name, Vector3 at, int bullets, float speed,
                          float every, bool shown) {
    GameObject* g = Child(parent, name, at, false);
    auto* shot = g->AddComponent<Shot>();
    shot->bulletTemplate = kBullet;
    shot->bulletNum = bullets;
    shot->bulletSpeed = speed;
    shot->autoReleaseTime = 8.0f;
    auto* ctrl = g->AddComponent<eb::ShotCtrl>();
    ctrl->shotList = {{engine::Ref<eb::BaseShot>(shot), every}};
    ctrl->loop = true;
    ctrl->startOnEnable = true;
    g->SetActive(shown);
    return g;
}

// A harmful beam below its parent, hidden until its script shows it.
GameObject* Beam(GameObject& parent, const std::string& name, float width) {
    GameObject* g = Child(parent, name, {}, false);
    g->SetTag("Ebull");
    g->SetLayer(kEnemyLayer);
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({width, 12.0f});
    box->SetOffset({0.0f, -6.0f});
    return g;
}

// The script's own animator, with the parameters the scripts write.
// A controller handed in already holds what its script writes.
engine::Animator* ScriptAnimator(GameObject& g, std::shared_ptr<engine::AnimatorController> c = nullptr) {
    if (!c) {
        c = std::make_shared<engine::AnimatorController>("BossScript");
        c->AddState(0, "Idle");
        c->AddInt("State");
        c->AddInt("NextState");
        c->AddBool("IsSpeed");
    }
    auto* a = g.AddComponent<engine::Animator>();
    a->SetController(c);
    return a;
}

// Boss 120: the body grows and the script's fast mode starts at half of the boss's hit points.
void AddGrowth(GameObject& boss, Enemy& enemy) {
    GameObject* script = Child(boss, "Script120");
    auto* grow = script->AddComponent<Boss120Controller>();
    grow->enemy = engine::Ref<Enemy>(&enemy);
    engine::Transform* body = boss.transform()->Find("Body");
    grow->bossTrans = body ? body : boss.transform();
    grow->animBoss = ScriptAnimator(*script);
}

// Boss 128: the state cycle's clips switch three self-firing guns (state 1: the fan, 2: the ring,
// 5: the spray), and a laser comes down every 2 + 3 + 6 seconds, each announced for 2 s.
void AddStateCycleAndLaser(GameObject& boss) {
    GameObject* script = Child(boss, "Script128");
    auto c = std::make_shared<engine::AnimatorController>("Boss128");
    c->AddInt("State");
    c->AddState(0, "Idle");
    struct Clip {
        const char* name;
        int state;
        const char* on;
        const char* off;
    };
    for (const Clip& k : {Clip{"Guns1", 1, "SetActivceGun1", "SetinActivceGun3"}, Clip{"Guns2", 2, "SetActivceGun2", "SetinActivceGun1"},
                          Clip{"Guns5", 5, "SetActivceGun3", "SetinActivceGun2"}}) {
        engine::AnimationClip clip{k.name, 0.5f, false, {}};
        clip.events.push_back({0.0f, k.off, {}});
        clip.events.push_back({0.05f, k.on, {}});
        c->AddClip(clip);
        c->AddState(0, k.name, k.name);
        engine::AnimatorCondition when{"State", engine::AnimatorConditionMode::Equals, static_cast<float>(k.state)};
        c->AddTransition(0, engine::AnimatorController::kAnyState, k.name, {when}, {}, 0.0f, false);
    }
    auto* cycle = script->AddComponent<Boss128controller>();
    cycle->Gun1 = SelfFiringGun<eb::NwayShot>(*script, "Gun1", {0.0f, -0.6f, 0.0f}, 9, 2.8f, 1.2f, false);
    cycle->Gun2 = SelfFiringGun<eb::CircleShot>(*script, "Gun2", {}, 16, 2.2f, 1.6f, false);
    cycle->Gun3 = SelfFiringGun<eb::RandomShot>(*script, "Gun3", {}, 12, 3.0f, 1.0f, false);
    cycle->animBoss = ScriptAnimator(*script, c);

    auto* laser = boss.AddComponent<BossLaserControl>();
    laser->obNotiLaser = Child(boss, "LaserWarning", {}, false);
    laser->obNotiLaser->AddComponent<engine::SpriteRenderer>();
    laser->obLaser = Beam(boss, "Laser", 0.5f);
    laser->timeDelayStart = 8.0f;
    laser->timeLife = 3.0f;
    laser->timeNextTurn = 6.0f;
}

// Boss 136: one gun set for the first half of the fight, another for the second.
void AddGunSwap(GameObject& boss, Enemy& enemy) {
    auto* swap = boss.AddComponent<ctrl_gun>();
    swap->currentBoss = engine::Ref<Enemy>(&enemy);
    swap->Gun100 = {SelfFiringGun<eb::NwayShot>(boss, "GunFirstHalf", {0.0f, -0.6f, 0.0f}, 7, 2.6f, 2.0f, true)};
    swap->Gun50 = {SelfFiringGun<eb::CircleShot>(boss, "GunSecondHalfL", {-0.9f, -0.3f, 0.0f}, 12, 2.4f, 1.6f, false),
                   SelfFiringGun<eb::CircleShot>(boss, "GunSecondHalfR", {0.9f, -0.3f, 0.0f}, 12, 2.4f, 1.6f, false)};
}

// World boss 1: one gun to a minute of play, two to two and a half minutes, three after.
void AddGunStages(GameObject& boss, TimeController* clock) {
    GameObject* script = Child(boss, "GunStages");
    auto* stages = script->AddComponent<BossWorldGunController>();
    stages->anim = ScriptAnimator(*script);
    stages->timeController = engine::Ref<TimeController>(clock);
    stages->Gun1 = SelfFiringGun<eb::RandomShot>(*script, "Stage1", {0.0f, -0.6f, 0.0f}, 8, 2.6f, 2.0f, false);
    for (float x : {-1.0f, 1.0f})
        stages->Gun2.emplace_back(SelfFiringGun<eb::NwayShot>(*script, "Stage2", {x, -0.4f, 0.0f}, 6, 2.8f, 1.8f, false));
    for (float x : {-1.2f, 0.0f, 1.2f})
        stages->Gun3.emplace_back(SelfFiringGun<eb::CircleShot>(*script, "Stage3", {x, -0.4f, 0.0f}, 12, 2.4f, 1.5f, false));
}

// World boss 2: its second gun set after a minute with laser phases, and three companions that
// spin above the screen and dive into it in turn.
void AddLaserPhasesAndCompanions(GameObject& wave, GameObject& boss) {
    GameObject* script = Child(boss, "GunSet2");
    auto* guns = script->AddComponent<BossWorldGunController1>();
    guns->anim = ScriptAnimator(*script);
    guns->Gun1 = SelfFiringGun<eb::NwayShot>(*script, "Set1", {0.0f, -0.6f, 0.0f}, 5, 2.6f, 2.2f, true);
    for (float x : {-1.0f, 1.0f})
        guns->Gun2.emplace_back(SelfFiringGun<eb::RandomShot>(*script, "Set2", {x, -0.4f, 0.0f}, 8, 3.0f, 1.6f, false));
    guns->Lazer = Beam(*script, "BeamLaser", 0.8f);

    auto* cup = wave.AddComponent<BossWorldCup>();
    cup->timeDelayAtt = 4.0f;
    cup->timeDurationAtt = 2.5f;
    cup->timeNextAtt = 3.0f;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = Child(wave, "Companion" + std::to_string(i), {-2.2f + 2.2f * static_cast<float>(i), 9.8f, 0.0f});
        c->SetTag("Ebull");
        c->SetLayer(kEnemyLayer);
        c->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* box = c->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({0.8f, 0.8f});
        c->AddComponent<tazo_rotate>()->rotate_z = 180.0f;
        cup->miniBoss[static_cast<size_t>(i)] = c->transform();
    }
}

}  // namespace

void AddLevelScript(GameObject& wave, int bossLevel) {
    if (bossLevel != kGrowingBossLevel && bossLevel != kCyclingBossLevel && bossLevel != kGunSwapBossLevel) return;
    Enemy* boss = BossOf(wave);
    if (!boss) {
        engine::Log::Error("Boss level " + std::to_string(bossLevel) + " has no boss for its script");
        return;
    }
    GameObject& g = *boss->gameObject();
    if (bossLevel == kGrowingBossLevel) AddGrowth(g, *boss);
    else if (bossLevel == kCyclingBossLevel) AddStateCycleAndLaser(g);
    else AddGunSwap(g, *boss);
}

void AddWorldBossScript(GameObject& wave, int bossType, TimeController* clock) {
    Enemy* boss = BossOf(wave);
    if (!boss) {
        engine::Log::Error("The world boss has no boss for its gun stages");
        return;
    }
    if (bossType == 0) AddGunStages(*boss->gameObject(), clock);
    else AddLaserPhasesAndCompanions(wave, *boss->gameObject());
}

}  // namespace boss_scripts
