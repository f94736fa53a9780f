#include "scenes/BossTemplates.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string_view>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGAnimHelpers.h"
#include "bosses/MGAttach.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossMove.h"
#include "bosses/MGBossVariant.h"
#include "bosses/MGDimBurnEffect.h"
#include "enemies/effects/MGEffects.h"
#include "bosses/MGEnemy.h"
#include "bosses/MGPongGame.h"
#include "bosses/MGShield.h"
#include "bosses/MGShots.h"
#include "bosses/MGTweens.h"
#include "bosses/hazards/MGBossDisc.h"
#include "bosses/hazards/MGCloaking.h"
#include "bosses/hazards/MGElectroMatrix.h"
#include "bosses/hazards/MGLaserMatrix.h"
#include "bosses/hazards/MGRingBlow.h"
#include "bosses/hazards/MGWebs.h"
#include "enemies/utility/MGMaterial.h"
#include "bosses/utility/MGOptimize_Particle.h"
#include "bosses/utility/MGSetupHelpers.h"
#include "bosses/utility/MGTriggerBox.h"
#include "bosses/utility/MGVibrator.h"
#include "bosses/utility/MGSpin.h"
#include "bosses/utility/MGTransformHelpers.h"
#include "enemies/boss/BossScripts.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/BossMove.h"
#include "enemies/MoveWave.h"
#include "enemies/SpaceShip.h"
#include "enemies/boss/PathMovement.h"
#include "enemies/leveldata/LevelPlan.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/LinearShot.h"
#include "engine/bullets/NwayShot.h"
#include "engine/bullets/RandomShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "framework/Registrar.h"
#include "player/templates/PlayerTemplates.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/BossHazardTemplates.h"

namespace boss_templates {

namespace {

using engine::GameObject;
using engine::Vector3;
namespace eb = engine::bullets;

constexpr const char* kBullet = "EnemyShotBullet";
constexpr const char* kCoreGlow = "MGBoss/CoreGlow";
constexpr const char* kBurning = "MGBoss/Burning";

// ---------------------------------------------------------------- pieces

GameObject* Child(GameObject& parent, const std::string& name, Vector3 at = {}) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(at);
    return g;
}

struct ModuleSpec {
    const char* name;
    int phase;
    Vector3 at;
    float w, h;
    bool critical = false;
    bool shieldGen = false;
    bool jumper = false;
    int mainShotPhase = -1;
    std::vector<int> shotsOnDes{};
    float percToChangePhase = 0.0f;
};

MGBaseModule* Module(GameObject& body, const ModuleSpec& s) {
    GameObject* g = Child(body, s.name, s.at);
    g->SetTag("Enemy");
    auto* box = g->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({s.w, s.h});
    auto* sr = g->AddComponent<engine::SpriteRenderer>();
    Child(*g, "Broken")->SetActive(false);
    auto* m = g->AddComponent<MGBaseModule>();
    m->boss = true;
    m->hp = m->maxHp = 1.0f;
    m->hitFlash = sr;
    m->hitBox = box;
    m->isCritical = s.critical;
    m->isShieldGen = s.shieldGen;
    m->isJumper = s.jumper;
    m->phaseMainShot = s.mainShotPhase;
    m->disableShotsOnDes = s.shotsOnDes;
    m->percToChangePhase = s.percToChangePhase;
    m->objDisabled = g->transform()->Find("Broken")->gameObject();
    // Later phases wait, hidden, until their phase begins.
    if (s.phase > 0) g->SetActive(false);
    return m;
}

template <class Shot>
Shot* Gun(GameObject& parent, const std::string& name, Vector3 at, int bullets, float speed) {
    GameObject* g = Child(parent, name, at);
    auto* s = g->AddComponent<Shot>();
    s->bulletTemplate = kBullet;
    s->bulletNum = bullets;
    s->bulletSpeed = speed;
    s->autoReleaseTime = 8.0f;
    return s;
}

// ---------------------------------------------------------------- animation

struct Ev {
    float time;
    const char* fn;
    engine::MessageArg arg{};
};

struct ShotClip {
    int phase;
    int shot;
    float length;
    std::vector<Ev> events;
};

// A boss's state machine: per phase a looping main shot "P<p>_S0" that reports its loops, shot
// states that return to it, and a move to the next phase's main shot when "phase" passes p.
class AnimBuilder {
public:
    explicit AnimBuilder(std::string name) : c_(std::make_shared<engine::AnimatorController>(std::move(name))) {
        c_->AddInt("phase");
        c_->AddInt("rndVar");
        c_->AddBool("isShielded");
        c_->AddBool("flyAwayEnabled");
        c_->AddBool("isPlayerDead");
    }
    void Shot(const ShotClip& s) {
        const std::string name = "P" + std::to_string(s.phase) + "_S" + std::to_string(s.shot);
        engine::AnimationClip clip{name, s.length, s.shot == 0, {}};
        for (const Ev& e : s.events) clip.events.push_back({e.time, e.fn, e.arg});
        if (s.shot == 0) clip.events.push_back({s.length, "OnShotTypeEnd", std::string{}});
        c_->AddClip(clip);
        c_->AddState(name);
        states_.push_back({s.phase, name, s.shot == 0});
    }
    void Extra(const std::string& name, float length, std::vector<Ev> events, int phase) {
        engine::AnimationClip clip{name, length, false, {}};
        for (const Ev& e : events) clip.events.push_back({e.time, e.fn, e.arg});
        c_->AddClip(clip);
        c_->AddState(name);
        states_.push_back({phase, name, false});
    }
    // The state a boss starts in, when not its first main shot.
    void StartIn(std::string state) { start_ = std::move(state); }
    void Bool(const std::string& name) { c_->AddBool(name); }
    std::shared_ptr<const engine::AnimatorController> Build(int phases) {
        c_->SetDefaultState(0, start_);
        for (const auto& st : states_) {
            if (st.name == "Die") continue;
            const std::string main = "P" + std::to_string(st.phase) + "_S0";
            if (!st.main) c_->AddTransition(0, st.name, main, {}, 1.0f);
            if (st.phase + 1 < phases) {
                engine::AnimatorCondition next{"phase", engine::AnimatorConditionMode::Greater, static_cast<float>(st.phase)};
                c_->AddTransition(0, st.name, "P" + std::to_string(st.phase + 1) + "_S0", {next});
            }
        }
        return c_;
    }

private:
    struct St {
        int phase;
        std::string name;
        bool main;
    };
    std::shared_ptr<engine::AnimatorController> c_;
    std::vector<St> states_;
    std::string start_ = "P0_S0";
};

// ---------------------------------------------------------------- the boss frame

struct Frame {
    GameObject* boss = nullptr;
    GameObject* body = nullptr;
    GameObject* guns = nullptr;
    MGBossController* ctrl = nullptr;
    MGAnimEvent* events = nullptr;
    MGBossMove* move = nullptr;
    std::vector<MGBaseModule*> modules;
};

// The wave's start point and waypoints, and the boss above the screen with its controller,
// receiver, mover and body.
Frame BossFrame(GameObject& wave, const std::string& name, float baseHp, int phases) {
    Frame f;
    GameObject* start = Child(wave, "StartPoint", {0.0f, 3.3f, 0.0f});
    std::vector<engine::Ref<engine::Transform>> points;
    for (Vector3 p : {Vector3{-1.8f, 3.6f, 0.0f}, Vector3{1.8f, 3.6f, 0.0f}, Vector3{0.0f, 2.8f, 0.0f},
                      Vector3{-1.2f, 2.6f, 0.0f}, Vector3{1.2f, 2.6f, 0.0f}}) {
        points.emplace_back(Child(wave, "Waypoint", p)->transform());
    }
    f.boss = Child(wave, name, {0.0f, 9.0f, 0.0f});
    f.boss->SetTag("Enemy");
    f.body = Child(*f.boss, "Body");
    f.guns = Child(*f.boss, "Guns");
    f.move = f.boss->AddComponent<MGBossMove>();
    f.move->startPoint = start->transform();
    f.move->oriPoint = start->transform();
    f.move->speed = 2.5f;
    f.move->NewBossMove = true;
    f.move->listtranform = points;
    f.move->waypointLists.push_back({points});
    f.ctrl = f.boss->AddComponent<MGBossController>();
    f.ctrl->boss = true;
    f.ctrl->hp = f.ctrl->maxHp = baseHp;
    f.ctrl->pointForDie = 2000;
    f.ctrl->dropBonus = true;
    f.ctrl->percentBonus = 100;
    f.ctrl->shakeOnceTarget = f.body->transform();
    f.ctrl->phaseShots.assign(static_cast<size_t>(phases), 1);
    f.ctrl->phaseAngry.assign(static_cast<size_t>(phases), false);
    f.ctrl->jumpRate.assign(3, 0.0f);
    f.events = f.boss->AddComponent<MGAnimEvent>();
    return f;
}

void AddModules(Frame& f, const std::vector<ModuleSpec>& specs) {
    for (const ModuleSpec& s : specs) {
        MGBaseModule* m = Module(*f.body, s);
        f.modules.push_back(m);
        f.ctrl->childModules.emplace_back(m);
        auto& list = s.phase == 0 ? f.ctrl->phase0Objs : (s.phase == 1 ? f.ctrl->phase1Objs : f.ctrl->phase2Objs);
        list.emplace_back(m);
    }
}

void Register(Frame& f, std::initializer_list<eb::BaseShot*> shots) {
    for (eb::BaseShot* s : shots) f.events->baseShots.emplace_back(s);
}

// The controller's animator and its events, added last so the boss's receivers exist.
void Animate(Frame& f, AnimBuilder& ab, int phases) {
    auto* anim = f.boss->AddComponent<engine::Animator>();
    anim->SetController(ab.Build(phases));
    f.ctrl->anim = anim;
}

// Module shares and multipliers from the boss's configuration file.
void ApplyConfigFile(Frame& f, const std::string& name) {
    const std::optional<std::string> text = engine::Resources::LoadText("DataBoss/" + name);
    if (!text || !f.ctrl->ApplyConfig(*text)) engine::Log::Error("Boss " + name + " keeps its built-in shares");
}

// Shares used when the configuration file cannot be read: an even split.
void EvenShares(Frame& f) {
    for (MGBaseModule* m : f.modules) m->parentHealthShare = 1.0f / static_cast<float>(f.modules.size());
}

// ---------------------------------------------------------------- dressing

// The boss's name card: it leaves the boss to stay where it came in, shows after `delay` and
// is gone once its clip has played.
void AddTitle(Frame& f, float delay) {
    GameObject* title = Child(*f.boss, "Title", {0.0f, -1.8f, 0.0f});
    title->AddComponent<engine::SpriteRenderer>();
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("BossTitle");
        c->AddClip({"Idle", 1.0f, true, {}});
        engine::AnimationClip show{"UI_Show", 1.5f, false, {}};
        show.events = {{1.5f, "OnFinish", {}}};
        c->AddClip(show);
        c->AddState("Idle");
        c->AddState("UI_Show");
        c->SetDefaultState(0, "Idle");
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    auto* anim = title->AddComponent<engine::Animator>();
    anim->SetController(controller);
    auto* card = title->AddComponent<MGAnimEventDialog>();
    card->separateFromBoss = true;
    card->showDelay = delay;
    card->anim = anim;
    card->container = title;
}

// A light's clips: dark, and a flash that an arm's kick plays.
std::shared_ptr<const engine::AnimatorController> LightController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("KickLight");
        c->AddClip({"Dark", 1.0f, true, {}});
        c->AddClip({"Kick_Fire", 0.25f, false, {}});
        c->AddState("Dark");
        c->AddState("Kick_Fire");
        c->SetDefaultState(0, "Dark");
        c->AddTransition(0, "Kick_Fire", "Dark", {}, 1.0f);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Bastion's core, the last phase: it comes in at full health, its guns drop to its muzzle, its
// vent jitters and both exhausts burn while it shows, and a bulwark on its left eats the
// ship's bullets.
void DressBastionCore(Frame& f) {
    MGBaseModule* core = f.modules[4];
    GameObject* c = core->gameObject();
    c->AddComponent<MGSetHealthOnEnable>()->module = core;
    auto* drop = c->AddComponent<MGSetPositions>();
    drop->transPos.push_back({f.guns->transform(), {0.0f, -0.3f, 0.0f}});
    GameObject* vent = Child(*c, "Vent", {0.0f, 0.45f, 0.0f});
    vent->AddComponent<engine::SpriteRenderer>();
    auto* shake = vent->AddComponent<MGAnimShake>();
    shake->target = vent->transform();
    shake->oriPos = vent->transform()->localPosition();
    shake->distance = 0.04f;
    GameObject* exhaust = Child(*c, "Exhaust", {0.0f, 0.6f, 0.0f});
    auto* burn = exhaust->AddComponent<MGParticleGroup>();
    burn->playOnEnable = true;
    for (float x : {-0.3f, 0.3f}) {
        auto* ps = Child(*exhaust, "Flame", {x, 0.0f, 0.0f})->AddComponent<engine::ParticleSystem>();
        ps->main.playOnAwake = false;
        // Short, hot flames: a ship that flies in close over the core heats up, one that keeps
        // its distance does not.
        ps->main.startLifetime = 0.5f;
        ps->main.startSpeed = 2.5f;
        ps->gameObject()->AddComponent<MGFlameParticle>()->ps = ps;
        burn->pss.emplace_back(ps);
    }
    GameObject* bulwark = Child(*c, "Bulwark", {-0.75f, -0.35f, 0.0f});
    bulwark->AddComponent<engine::SpriteRenderer>();
    bulwark->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* wall = bulwark->AddComponent<engine::BoxCollider2D>();
    wall->SetIsTrigger(true);
    wall->SetSize({0.5f, 0.3f});
    bulwark->AddComponent<MGObstructor>();
}

// ---------------------------------------------------------------- the four bosses

// Warden: two wing turrets that aim at the ship, then a critical core.
void BuildWarden(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Warden", 380.0f + 80.0f * static_cast<float>(d), 2);
    AddModules(f, {{"WingL", 0, {-1.1f, 0.0f, 0.0f}, 0.9f, 0.8f, false, false, false, 0, {1}},
                   {"WingR", 0, {1.1f, 0.0f, 0.0f}, 0.9f, 0.8f, false, false, false, 0, {}},
                   {"Core", 1, {0.0f, 0.1f, 0.0f}, 1.2f, 1.0f, true, false, false, 1, {}}});
    EvenShares(f);
    f.ctrl->phaseShots = {2, 2};
    auto* recoil = f.guns->AddComponent<MGRecoilController>();
    recoil->recoilRecoverSpeed = 6.0f;
    auto* ring = Gun<eb::CircleShot>(*f.guns, "Ring", {}, 10 + 2 * d, 2.2f);
    auto* spread = Gun<MGUbhSpreadNwayShot>(*f.guns, "Spread", {0.0f, -0.4f, 0.0f}, 16, 3.0f);
    spread->recoilDistance = 0.15f;
    for (const char* wing : {"WingL", "WingR"}) {
        GameObject* w = f.body->transform()->Find(wing)->gameObject();
        auto* aim = w->AddComponent<MGModuleAim>();
        aim->aimOnStart = true;
        aim->trackSpeed = 90.0f;
        auto* shot = Gun<eb::LinearShot>(*w, std::string("Aim") + wing, {0.0f, -0.3f, 0.0f}, 2 + d, 4.0f);
        shot->aim = true;
        Register(f, {shot});
        f.events->allModuleAims.emplace_back(aim);
    }
    auto* random = Gun<eb::RandomShot>(*f.guns, "Random", {}, 14, 3.0f);
    random->randomSpeedMin = 2.0f;
    random->randomAccelTurn = {-30.0f, 30.0f};
    Register(f, {ring, spread, random});
    // The visor over the wings keeps its eye on the ship.
    GameObject* visor = Child(*f.body, "Visor", {0.0f, 0.55f, 0.0f});
    visor->AddComponent<engine::SpriteRenderer>();
    auto* look = visor->AddComponent<BossMinimove>();
    look->rotSpeed = 4.0f;
    look->nonLerpDegPerSec = 120.0f;
    // Each wing's trim flashes with its wing, and the left one is drawn mirrored.
    for (MGBaseModule* wing : {f.modules[0], f.modules[1]}) {
        GameObject* trim = Child(*wing->gameObject(), "Trim", {0.0f, 0.35f, 0.0f});
        trim->AddComponent<engine::SpriteRenderer>();
        trim->AddComponent<MGAttachColor>()->target = wing->hitFlash;
        trim->AddComponent<MGFlipOnNegX>();
    }
    // A sentry under the core with a mind of its own: while the ship is in the cone below it, it
    // fires one of its two volleys every few seconds.
    GameObject* sentry = Child(*f.body, "Sentry", {0.0f, -0.9f, 0.0f});
    sentry->transform()->SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    sentry->AddComponent<engine::SpriteRenderer>();
    static const auto sentryClips = [] {
        auto c = std::make_shared<engine::AnimatorController>("WardenSentry");
        c->AddClip({"P0_S0", 1.0f, true, {}});
        engine::AnimationClip aimed{"P0_S1", 0.8f, false, {}};
        aimed.events = {{0.3f, "OnFire", std::string("SentryAim")}};
        engine::AnimationClip fan{"P0_S2", 1.0f, false, {}};
        fan.events = {{0.4f, "OnFire", std::string("SentryFan")}};
        c->AddClip(aimed);
        c->AddClip(fan);
        for (const char* st : {"P0_S0", "P0_S1", "P0_S2"}) c->AddState(st);
        c->SetDefaultState(0, "P0_S0");
        c->AddTransition(0, "P0_S1", "P0_S0", {}, 1.0f);
        c->AddTransition(0, "P0_S2", "P0_S0", {}, 1.0f);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    sentry->AddComponent<engine::Animator>()->SetController(sentryClips);
    auto* mind = sentry->AddComponent<MGMiniBoss>();
    mind->skills = 2;
    auto* sentryAim = Gun<eb::LinearShot>(*sentry, "SentryAim", {}, 2 + d, 3.5f);
    sentryAim->aim = true;
    auto* sentryFan = Gun<eb::NwayShot>(*sentry, "SentryFan", {}, 5, 2.5f);
    sentryFan->wayNum = 5;
    sentryFan->aim = true;
    mind->shots = {sentryAim, sentryFan};
    AddTitle(f, 0.5f);
    AnimBuilder ab("Warden");
    ab.Shot({0, 0, 1.6f, {{0.5f, "OnFire", std::string("AimWingL")}, {0.9f, "OnFire", std::string("AimWingR")}}});
    ab.Shot({0, 1, 1.8f, {{0.3f, "OnFire", std::string("Spread")}, {1.1f, "OnFire", std::string("Spread")}}});
    ab.Shot({1, 0, 1.4f, {{0.4f, "OnFire", std::string("Ring")}}});
    ab.Shot({1, 1, 2.0f, {{0.2f, "OnFire", std::string("Random")}, {0.9f, "OnShakeScreen"}}});
    Animate(f, ab, 2);
    ApplyConfigFile(f, "Warden");
}

// Hive: a shield generator with two pods, then a hatch that spawns drifting minions and a
// healer, then an angry critical core.
void BuildHive(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Hive", 460.0f + 90.0f * static_cast<float>(d), 3);
    AddModules(f, {{"ShieldGen", 0, {0.0f, 0.6f, 0.0f}, 0.8f, 0.6f, false, true, false, 0, {}},
                   {"PodL", 0, {-1.2f, -0.1f, 0.0f}, 0.7f, 0.7f, false, false, false, 0, {}},
                   {"PodR", 0, {1.2f, -0.1f, 0.0f}, 0.7f, 0.7f, false, false, false, 0, {}},
                   {"Hatch", 1, {0.0f, -0.3f, 0.0f}, 1.2f, 0.7f, false, false, false, 1, {}},
                   {"Core", 2, {0.0f, 0.1f, 0.0f}, 1.1f, 1.1f, true, false, false, 2, {}}});
    EvenShares(f);
    f.ctrl->phaseShots = {2, 2, 2};
    f.ctrl->phaseAngry = {false, false, true};
    // The shield: particles and a collider that show where bullets meet it.
    GameObject* sh = Child(*f.boss, "Shield");
    auto* shield = sh->AddComponent<MGShield>();
    shield->psShield = Child(*sh, "Bubble")->AddComponent<engine::ParticleSystem>();
    shield->psImpact = Child(*sh, "Impact")->AddComponent<engine::ParticleSystem>();
    shield->fadeDur = 0.3f;
    auto* col = sh->AddComponent<engine::CircleCollider2D>();
    col->SetIsTrigger(true);
    col->SetRadius(1.8f);
    col->SetEnabled(false);
    shield->col = col;
    f.ctrl->shield = shield;
    // The hatch's spawners: minions up to a cap, and a healer for the boss.
    GameObject* hatch = f.body->transform()->Find("Hatch")->gameObject();
    auto* minions = Child(*hatch, "Minions", {0.0f, -0.5f, 0.0f})->AddComponent<MGSpawner>();
    minions->prefabShip = "MGBoss/Minion";
    minions->maxShipCount = 3 + d;
    minions->gap = 2.5f;
    minions->spawnPhaseShot = {1, 1};
    f.ctrl->mainSpawner = minions;
    auto* healers = Child(*hatch, "Healers", {0.6f, -0.4f, 0.0f})->AddComponent<MGSpawner>();
    healers->prefabShip = "MGBoss/Healer";
    healers->maxShipCount = 1;
    healers->gap = 6.0f;
    healers->spawnDelay = 3.0f;
    // The healers come out of a point that loops a figure eight beside the hatch.
    auto* eight = healers->gameObject()->AddComponent<MoveFigure8>();
    eight->m_Speed = 1.5f;
    eight->m_XScale = 0.8f;
    eight->m_YScale = 0.3f;
    // The minions and the healer are built before the fight, not at the first spawn.
    auto* pool = f.boss->AddComponent<MGExtraPool>();
    pool->objsToPool = {{"MGBoss/Minion", 3 + d, 0}, {"MGBoss/Healer", 1, 0}};
    // The bubble thins its particles while the game runs slowly.
    shield->psShield->gameObject()->AddComponent<MGOptimize_Particle>()->ps = shield->psShield;
    // A dead hatch stays on the boss as a wreck; its spawners go with it, or minions and healers
    // would keep coming (and healing) all through the core's phase.
    if (auto* hatchModule = hatch->GetComponent<MGBaseModule>()) {
        hatchModule->deactivateOnDes.emplace_back(minions->gameObject());
        hatchModule->deactivateOnDes.emplace_back(healers->gameObject());
    }
    // A scout that flies by at random across the boss.
    GameObject* scout = Child(*f.boss, "Scout");
    auto* scoutTween = scout->AddComponent<MGTweenPosition>();
    auto* flyBy = scout->AddComponent<MGRandomFlyBy>();
    flyBy->twn = scoutTween;
    flyBy->runOnEnabled = true;
    flyBy->pairs = {{{-3.0f, 1.0f, 0.0f}, {3.0f, -1.0f, 0.0f}}, {{3.0f, 1.5f, 0.0f}, {-3.0f, 0.0f, 0.0f}}};
    // Its trail starts clean on every flight: no streak across the screen from the last one.
    GameObject* trailObj = Child(*scout, "Trail");
    auto* trail = trailObj->AddComponent<engine::TrailRenderer>();
    trailObj->AddComponent<MGAutoClearTrail>()->tr = trail;
    auto* clear = trailObj->AddComponent<MGAutoClearEffect>();
    clear->trs.emplace_back(trail);
    flyBy->effectClears.emplace_back(clear);
    // Where the trail sweeps across the ship and its shots it throws sparks; they play from the
    // boss, not the scout, so they stay where they were struck.
    auto* sweep = trailObj->AddComponent<MGTrailCollider>();
    sweep->tr = trail;
    sweep->width = 0.3f;
    sweep->layer = (1 << player_templates::kBulletLayer) | (1 << player_templates::kPlayerLayer);
    sweep->psHit = Child(*f.boss, "ScoutSparks")->AddComponent<engine::ParticleSystem>();
    sweep->psHit->main.playOnAwake = false;
    auto* nway = Gun<eb::NwayShot>(*f.guns, "Fan", {}, 12 + 3 * d, 2.6f);
    nway->wayNum = 6;
    auto* burst = Gun<eb::CircleShot>(*f.guns, "Burst", {}, 14, 2.0f);
    auto* spray = Gun<eb::RandomShot>(*f.guns, "Spray", {}, 18, 3.0f);
    spray->randomRangeSize = 100.0f;
    Register(f, {nway, burst, spray});
    AnimBuilder ab("Hive");
    ab.Shot({0, 0, 1.6f, {{0.05f, "OnEngageShield", 1}, {0.6f, "OnFire", std::string("Fan")}}});
    ab.Shot({0, 1, 1.5f, {{0.3f, "OnFire", std::string("Burst")}}});
    ab.Shot({1, 0, 1.5f, {{0.5f, "OnFire", std::string("Fan")}}});
    ab.Shot({1, 1, 1.2f, {{0.1f, "OnInvoke", std::string("Body/Hatch/Minions|StartSpawning")}}});
    ab.Shot({2, 0, 1.2f, {{0.3f, "OnFire", std::string("Spray")}}});
    ab.Shot({2, 1, 1.4f, {{0.2f, "OnFire", std::string("Burst")}, {0.8f, "OnFire", std::string("Burst")}}});
    Animate(f, ab, 3);
    ApplyConfigFile(f, "Hive");
}

// Leaper: two legs that let it jump at the ship, then a core that chases down and shoots from
// shuffled points; it dies through its death animation.
void BuildLeaper(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Leaper", 520.0f + 100.0f * static_cast<float>(d), 2);
    AddModules(f, {{"LegL", 0, {-1.0f, -0.4f, 0.0f}, 0.7f, 0.9f, false, false, true, 0, {}},
                   {"LegR", 0, {1.0f, -0.4f, 0.0f}, 0.7f, 0.9f, false, false, true, 0, {}},
                   {"Core", 1, {0.0f, 0.0f, 0.0f}, 1.2f, 1.2f, true, false, false, 1, {}, 0.0f}});
    EvenShares(f);
    f.ctrl->phaseShots = {2, 2};
    f.ctrl->jumpRate = {0.3f + 0.05f * static_cast<float>(d), 0.0f, 0.0f};
    f.ctrl->hasDieAnim = true;
    f.move->chaseSpeed = 1.2f;
    f.move->jumpDuration = 0.9f;
    auto* points = Child(*f.guns, "Points");
    auto* shuffle = Child(*f.guns, "Shuffle")->AddComponent<MGShuffleShot>();
    auto* pellet = Gun<eb::LinearShot>(*f.guns, "Pellet", {}, 1, 3.5f);
    pellet->aim = true;
    shuffle->shot = pellet;
    for (float x : {-1.5f, -0.5f, 0.5f, 1.5f}) shuffle->shotPoints.emplace_back(Child(*points, "P", {x, -0.6f, 0.0f})->transform());
    shuffle->totalShotDur = 1.2f;
    auto* stomp = Gun<eb::CircleShot>(*f.guns, "Stomp", {}, 12 + 2 * d, 2.4f);
    auto* fan = Gun<MGUbhSpreadNwayShot>(*f.guns, "Fan", {}, 18, 3.2f);
    fan->_WayNum = 6;
    Register(f, {pellet, stomp, fan});
    // The legs cannot be hit while the boss is in the air.
    auto* legs = f.body->AddComponent<MGModuleGroup>();
    legs->modules = {f.modules[0], f.modules[1]};
    // A landing shakes the phone once.
    GameObject* landing = Child(*f.boss, "Landing");
    landing->SetActive(false);
    auto* buzz = landing->AddComponent<MGVibrator>();
    buzz->loop = false;
    buzz->stopOnDisable = false;
    buzz->amplitude = 120;
    // A ship that slips under its belly is stomped.
    GameObject* belly = Child(*f.boss, "Belly", {0.0f, -1.2f, 0.0f});
    belly->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* bellyBox = belly->AddComponent<engine::BoxCollider2D>();
    bellyBox->SetIsTrigger(true);
    bellyBox->SetSize({1.8f, 0.8f});
    auto* stompZone = belly->AddComponent<MGTriggerBox>();
    stompZone->triggerTag = "Player";
    stompZone->onTriggered = [stompRef = engine::Ref<eb::BaseShot>(stomp)] {
        if (GameManager::state == GameManager::State::Playing && stompRef) stompRef->Shot();
    };
    // Its shadow on the floor follows it across the screen.
    GameObject* shadow = Child(wave, "Shadow", {0.0f, -4.6f, 0.0f});
    shadow->AddComponent<engine::SpriteRenderer>();
    auto* follow = shadow->AddComponent<MGAttachTransform>();
    follow->target = f.body->transform();
    follow->posXonly = true;
    follow->lerpSpeedPos = 6.0f;
    AnimBuilder ab("Leaper");
    ab.Shot({0, 0, 1.5f, {{0.5f, "OnFire", std::string("Fan")}}});
    ab.Shot({0, 1, 1.6f, {{0.1f, "OnInvoke", std::string("Guns/Shuffle|StartShooting")}}});
    ab.Extra("P0_Jump", 1.0f,
             {{0.0f, "OnJump", 1},
              {0.0f, "OnInvoke", std::string("Body|HideAllHitBoxes")},
              {0.95f, "OnFire", std::string("Stomp")},
              {0.95f, "OnEnableObject", std::string("Landing")},
              {1.0f, "OnInvoke", std::string("Body|ShowAllHitBoxes")},
              {1.0f, "OnDisableObject", std::string("Landing")},
              {1.0f, "OnJump", 0}},
             0);
    ab.Shot({1, 0, 1.3f, {{0.4f, "OnFire", std::string("Stomp")}}});
    ab.Shot({1, 1, 2.2f,
             {{0.0f, "OnChasePlayer", 1}, {0.5f, "OnFire", std::string("Fan")}, {1.6f, "OnChasePlayer", 0},
              {2.1f, "OnReturnToStart"}}});
    ab.Extra("Die", 1.0f, {{0.3f, "OnShakeScreen"}, {1.0f, "OnForceKill"}}, 1);
    Animate(f, ab, 2);
    ApplyConfigFile(f, "Leaper");
}

// Bastion (through a difficulty variant): turrets and a plate whose damage advances the phase,
// an arm that fires in timed sequences within a time limit, then an angry critical core.
void BuildBastion(GameObject& root) {
    Frame f = BossFrame(root, "Bastion", 600.0f, 3);
    AddModules(f, {{"TurretL", 0, {-1.3f, 0.0f, 0.0f}, 0.7f, 0.7f, false, false, false, 0, {1}},
                   {"TurretR", 0, {1.3f, 0.0f, 0.0f}, 0.7f, 0.7f, false, false, false, 0, {1}},
                   {"Plate", 0, {0.0f, 0.5f, 0.0f}, 1.0f, 0.5f, false, false, false, -1, {}},
                   {"Arm", 1, {0.0f, -0.5f, 0.0f}, 1.3f, 0.6f, false, false, false, 1, {}, 0.0f},
                   {"Core", 2, {0.0f, 0.2f, 0.0f}, 1.1f, 1.0f, true, false, false, 2, {}}});
    EvenShares(f);
    f.ctrl->phaseShots = {2, 2, 2};
    f.ctrl->phaseAngry = {false, false, true};
    f.ctrl->phaseDuration = {0.0f, 30.0f, 0.0f};
    f.ctrl->phaseShotGap = {MGArrayInt{{0, 1}}, MGArrayInt{}, MGArrayInt{}};
    // Hitting the core's plate below half of its hit points in phase 0 opens phase 1 early.
    f.modules[4]->percToChangePhase = 0.0f;
    f.modules[3]->percToChangePhase = 0.5f;
    auto* ring = Gun<eb::CircleShot>(*f.guns, "Ring", {}, 12, 2.3f);
    auto* volley = Gun<eb::NwayShot>(*f.guns, "Volley", {}, 15, 3.0f);
    volley->wayNum = 5;
    auto* burst = Gun<MGUbhSpreadNwayShot>(*f.guns, "Burst", {}, 24, 3.4f);
    GameObject* arm = f.body->transform()->Find("Arm")->gameObject();
    auto* armGun = Gun<eb::LinearShot>(*arm, "ArmGun", {0.0f, -0.3f, 0.0f}, 3, 4.2f);
    armGun->aim = true;
    auto* kick = Child(*arm, "Kick")->AddComponent<MGAnimFire>();
    kick->target = arm->transform();
    kick->from = {0.0f, -0.5f, 0.0f};
    kick->to = {0.0f, -0.35f, 0.0f};
    kick->duration = 0.25f;
    kick->loops = 3;
    kick->shot = armGun;
    // The arm's two lights flash together with each kick.
    auto* lights = Child(*arm, "Lights")->AddComponent<MGSimpleAnimGroup>();
    for (float x : {-0.4f, 0.4f}) {
        GameObject* light = Child(*lights->gameObject(), "Light", {x, -0.2f, 0.0f});
        light->AddComponent<engine::SpriteRenderer>();
        auto* a = light->AddComponent<engine::Animator>();
        a->SetController(LightController());
        lights->anims.emplace_back(a);
    }
    kick->animGroup = lights;
    kick->animId = "Kick";
    auto* group = Child(*arm, "Sequence")->AddComponent<MGAnimGroup>();
    group->anims = {{kick, 1.0f}};
    auto* wobble = arm->AddComponent<MGTweenPosition>();
    wobble->to = {0.0f, -0.65f, 0.0f};
    wobble->duration = 0.4f;
    wobble->isPingPong = true;
    f.modules[3]->awakeTweens.emplace_back(wobble);
    Register(f, {ring, volley, burst, armGun});
    // The ring and the volley are tuned together by the difficulty variants.
    auto* pair = f.guns->AddComponent<MGShotGroupSetting>();
    pair->shots = {ring, volley};
    DressBastionCore(f);
    AnimBuilder ab("Bastion");
    ab.Shot({0, 0, 1.6f, {{0.5f, "OnFire", std::string("Volley")}}});
    ab.Shot({0, 1, 1.4f, {{0.3f, "OnFire", std::string("Ring")}}});
    ab.Shot({1, 0, 1.6f, {{0.2f, "OnAnimGroupPlay", std::string("Body/Arm/Sequence")}}});
    ab.Shot({1, 1, 1.4f, {{0.4f, "OnFire", std::string("Burst")}}});
    ab.Shot({2, 0, 1.2f, {{0.3f, "OnFire", std::string("Ring")}, {0.9f, "OnFire", std::string("Volley")}}});
    ab.Shot({2, 1, 1.5f, {{0.2f, "OnFire", std::string("Burst")}, {0.6f, "OnMiniShakeScreen", 0.3f}}});
    Animate(f, ab, 3);
    ApplyConfigFile(f, "Bastion");
}

// The difficulty variants of Bastion: hit points, multipliers and, on the easiest, fewer
// shots (phase 0 without the ring) and a smaller burst.
void BuildBastionVariant(GameObject& wave, int d) {
    auto* v = wave.AddComponent<MGBossVariant>();
    v->prefab = "MGBoss/Bastion";
    v->maxHP = 560.0f + 120.0f * static_cast<float>(d);
    v->healthMult = 1.0f;
    v->bulletSpeedMult = 0.9f + 0.1f * static_cast<float>(d);
    v->animSpeedMult = 0.95f + 0.05f * static_cast<float>(d);
    if (d == 1) {
        v->disabledShots = {MGListInt{{1}}, MGListInt{}, MGListInt{}};
        v->shotSettings = {{"Guns/Burst", 16, -1.0f, -1.0f, {}, -1.0f, -1.0f}, {"Guns", 8, -1.0f, -1.0f, {}, -1.0f, -1.0f}};
    }
}

// ---------------------------------------------------------------- hazard pieces

// A hurting trigger box: tagged "Ebull" on the enemy layer (the ship's hit test treats it as lethal).
engine::BoxCollider2D* HarmfulBox(GameObject& g, engine::Vector2 size, engine::Vector2 offset = {}) {
    g.SetTag("Ebull");
    g.SetLayer(kEnemyLayer);
    g.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* box = g.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetOffset(offset);
    return box;
}

// A laser matrix of vertical beams below the boss, fired in two alternating groups.
MGLaserMatrix* LaserMatrix(GameObject& parent, const std::vector<float>& xs) {
    GameObject* root = Child(parent, "Lasers");
    std::vector<engine::Ref<MGLaserMatrixBeam>> beams;
    for (float x : xs) {
        GameObject* g = Child(*root, "Beam", {x, -0.4f, 0.0f});
        auto* beam = g->AddComponent<MGLaserMatrixBeam>();
        GameObject* aim = Child(*g, "Aim");
        auto* aimLine = aim->AddComponent<engine::LineRenderer>();
        aimLine->SetWidth(0.05f, 0.05f);
        // The aiming line runs from the muzzle to the floor, kept on its two ends.
        auto* ends = aim->AddComponent<MGLineRendererPoints>();
        ends->lr = aimLine;
        ends->points = {Child(*aim, "From")->transform(), Child(*aim, "To", {0.0f, -12.0f, 0.0f})->transform()};
        GameObject* ray = Child(*g, "Ray");
        HarmfulBox(*ray, {0.35f, 12.0f}, {0.0f, -6.0f});
        GameObject* muzzle = Child(*g, "Muzzle");
        muzzle->AddComponent<engine::SpriteRenderer>();
        for (GameObject* part : {aim, ray, muzzle}) part->SetActive(false);
        beam->laser = aim;
        beam->ray = ray;
        beam->muzzle = muzzle;
        beams.emplace_back(beam);
    }
    auto* m = root->AddComponent<MGLaserMatrix>();
    m->playOnAwake = false;
    m->chargeTime = 0.7f;
    m->lifeTime = 0.8f;
    for (size_t g = 0; g < 2; ++g) {
        MGLaserMatrixSeq seq;
        for (size_t i = g; i < beams.size(); i += 2) seq.beams.push_back(beams[i]);
        seq.delayAfter = 1.6f;
        m->sequences.push_back(seq);
    }
    return m;
}

// A spinning wheel of laser arms, each with its aiming line ("LaserPainter").
MGLaserWheel* LaserWheel(GameObject& parent, int arms) {
    GameObject* root = Child(parent, "Wheel");
    auto* spin = root->AddComponent<MGSpin>();
    spin->speed = 40.0f;
    for (int i = 0; i < arms; ++i) {
        GameObject* arm = Child(*root, "Arm");
        arm->transform()->SetLocalEulerAngles({0.0f, 0.0f, 360.0f * static_cast<float>(i) / static_cast<float>(arms)});
        HarmfulBox(*Child(*arm, "Laser"), {0.3f, 7.0f}, {0.0f, -3.5f});
        Child(*arm, "LaserPainter")->AddComponent<engine::LineRenderer>()->SetWidth(0.04f, 0.04f);
    }
    GameObject* charge = Child(*root, "Charge");
    charge->AddComponent<engine::ParticleSystem>();
    auto* w = root->AddComponent<MGLaserWheel>();
    w->charge = charge;
    return w;
}

// An electro matrix of three nodes on two layouts, cycling until its boss dies.
MGElectroMatrix* ElectroMatrix(GameObject& parent) {
    GameObject* root = Child(parent, "Electro");
    root->SetActive(false);
    auto* m = root->AddComponent<MGElectroMatrix>();
    m->prefabNode = boss_hazard_templates::kElectroNode;
    m->nodeContainer = root->transform();
    m->lingerDelay = 2.5f;
    m->swapDelay = 2.0f;
    for (const auto& layout : {std::vector<Vector3>{{-2.6f, -1.0f, 0.0f}, {0.0f, -2.2f, 0.0f}, {2.6f, -1.0f, 0.0f}},
                               std::vector<Vector3>{{-2.6f, -3.0f, 0.0f}, {0.0f, -1.4f, 0.0f}, {2.6f, -3.0f, 0.0f}}}) {
        MGWaypointList l;
        for (const Vector3& p : layout) l.waypoints.emplace_back(Child(*root, "WP", p)->transform());
        m->waypointLists.push_back(l);
    }
    return m;
}

// A web below the boss that drags the ship in when it touches it.
MGSpiderWeb* Web(GameObject& parent, Vector3 at) {
    GameObject* g = Child(parent, "Web", at);
    g->SetActive(false);
    g->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = g->AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.9f);
    g->AddComponent<engine::SpriteRenderer>();
    auto* web = g->AddComponent<MGSpiderWeb>();
    GameObject* strand = Child(*g, "Strand");
    strand->SetActive(false);
    strand->AddComponent<engine::LineRenderer>();
    strand->AddComponent<MGSpiderWebLink>()->lrs.emplace_back(strand->GetComponent<engine::LineRenderer>());
    web->objLink = strand;
    // A caught ship's controls are turned about for a while, and the web glints while it is out.
    auto* tangle = g->AddComponent<MGSetPlayerDebuff>();
    tangle->debuffType = PlayerDebuff::Disoriented;
    tangle->duration = 3.0f;
    GameObject* glint = Child(*g, "Glint");
    auto* glintPs = glint->AddComponent<engine::ParticleSystem>();
    glintPs->main.playOnAwake = false;
    glint->AddComponent<MGAutoPlayParticle>()->ps = glintPs;
    return web;
}

// The wheel's lasers fade to nothing at the end of a sweep (they stop hurting at once) and
// come back whole before the next; the first arm's aiming line narrows as it charges.
MGFadeOutLaser* FadingLasers(MGLaserWheel& wheel) {
    GameObject* root = wheel.gameObject();
    auto* fade = root->AddComponent<MGFadeOutLaser>();
    fade->duration = 0.3f;
    bool first = true;
    for (engine::Transform* arm : root->transform()->children()) {
        engine::Transform* laser = arm->Find("Laser");
        if (!laser) continue;
        auto* look = laser->gameObject()->AddComponent<engine::LineRenderer>();
        look->SetWidth(0.3f, 0.3f);
        fade->beams.emplace_back(look);
        fade->cols.emplace_back(laser->gameObject()->GetComponent<engine::BoxCollider2D>());
        if (engine::Transform* painter = arm->Find("LaserPainter"); painter && first) {
            auto* narrow = painter->gameObject()->AddComponent<MGTweenLineWidth>();
            narrow->lr = painter->gameObject()->GetComponent<engine::LineRenderer>();
            narrow->to = 0.3f;
            narrow->duration = 0.5f;
            first = false;
        }
    }
    return fade;
}

MGCloaking* Cloak(Frame& f, float autoDisengage) {
    auto* cloak = Child(*f.boss, "Cloak")->AddComponent<MGCloaking>();
    cloak->boss = f.ctrl;
    cloak->mat = std::make_shared<MGMaterial>();
    cloak->duration = 0.5f;
    cloak->minAlpha = 0.15f;
    cloak->autoDisengage = autoDisengage;
    GameObject* shimmer = Child(*cloak->gameObject(), "Shimmer");
    shimmer->AddComponent<engine::ParticleSystem>();
    shimmer->SetActive(false);
    cloak->enableOnCloak.emplace_back(shimmer);
    f.ctrl->cloak = cloak;
    return cloak;
}

// Weaver: two spinners that throw mines and fire a laser matrix, then a core that spins a
// laser wheel, raises an electro matrix, casts a web and cloaks.
void BuildWeaver(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Weaver", 520.0f + 100.0f * static_cast<float>(d), 2);
    AddModules(f, {{"SpinnerL", 0, {-1.2f, 0.0f, 0.0f}, 0.9f, 0.8f, false, false, false, 0, {}},
                   {"SpinnerR", 0, {1.2f, 0.0f, 0.0f}, 0.9f, 0.8f, false, false, false, 0, {}},
                   {"Core", 1, {0.0f, 0.1f, 0.0f}, 1.2f, 1.1f, true, false, false, 1, {}}});
    EvenShares(f);
    f.ctrl->phaseShots = {3, 3};
    f.ctrl->phaseAngry = {false, true};
    // Each spinner's shell flickers out and back on its own now and then; the spinner itself
    // stays open to hits.
    const auto shellLook = std::make_shared<MGMaterial>();
    for (MGBaseModule* spinner : {f.modules[0], f.modules[1]}) {
        GameObject* shell = Child(*spinner->gameObject(), "Shell");
        shell->SetActive(false);  // built whole before it wakes and takes its own copy of the look
        shell->AddComponent<engine::SpriteRenderer>();
        auto* flicker = shell->AddComponent<MGCloakingInstance>();
        flicker->mat = shellLook;
        flicker->duration = 0.4f;
        flicker->minAlpha = 0.2f;
        flicker->autoDisengage = 1.5f;
        flicker->randomAutoCloak = {2.0f, 4.0f};
        shell->SetActive(true);
    }
    GameObject* hazards = Child(*f.boss, "Hazards");
    auto* thrower = Child(*hazards, "Mines")->AddComponent<MGMineThrower>();
    thrower->prefabMine = boss_hazard_templates::kAttractMine;
    thrower->mineCount = 2 + d;
    LaserMatrix(*hazards, {-2.4f, -1.2f, 0.0f, 1.2f, 2.4f});
    ElectroMatrix(*hazards);
    Web(*hazards, {0.0f, -3.6f, 0.0f});
    GameObject* core = f.body->transform()->Find("Core")->gameObject();
    f.ctrl->fadeOutLasers.emplace_back(FadingLasers(*LaserWheel(*core, 3)));
    Cloak(f, 3.0f);
    // The walls the bouncing bullets turn at stand outside the boss but live and go with it.
    auto* walls = f.boss->AddComponent<MGAttachExistanceGrp>();
    for (GameObject* w : boss_hazard_templates::AddBounceWalls(wave, 3.7f)) walls->targets.emplace_back(w);
    auto* ring = Gun<eb::CircleShot>(*f.guns, "Ring", {}, 10 + 2 * d, 2.2f);
    auto* fan = Gun<MGUbhSpreadNwayShot>(*f.guns, "Fan", {0.0f, -0.4f, 0.0f}, 12, 2.8f);
    // Bullets that bounce off the sides and grow, and bullets that burst into rings.
    auto* bounce = Gun<eb::NwayShot>(*f.guns, "Bounce", {}, 8 + 2 * d, 2.4f);
    bounce->bulletTemplate = boss_hazard_templates::kBounceBullet;
    bounce->wayNum = 8 + 2 * d;
    auto* burst = Gun<eb::NwayShot>(*f.guns, "Burst", {}, 4 + d, 2.0f);
    burst->bulletTemplate = boss_hazard_templates::kBurstBullet;
    burst->wayNum = 4 + d;
    Register(f, {ring, fan, bounce, burst});
    AnimBuilder ab("Weaver");
    ab.Shot({0, 0, 1.6f, {{0.5f, "OnFire", std::string("Ring")}, {1.2f, "OnFire", std::string("Bounce")}}});
    ab.Shot({0, 1, 2.4f,
             {{0.2f, "OnInvoke", std::string("Hazards/Mines|ThrowMines")}, {1.4f, "OnFire", std::string("Burst")}}});
    ab.Shot({0, 2, 4.0f, {{0.1f, "OnInvoke", std::string("Hazards/Lasers|Play")}, {2.0f, "OnFire", std::string("Fan")}}});
    ab.Shot({1, 0, 1.5f,
             {{0.0f, "OnEnableObject", std::string("Hazards/Electro")},
              {0.4f, "OnFire", std::string("Bounce")},
              {0.9f, "OnFire", std::string("Burst")}}});
    ab.Shot({1, 1, 3.2f,
             {{0.0f, "OnInvoke", std::string("Body/Core/Wheel|ShowCharges")},
              {0.3f, "OnInvoke", std::string("Body/Core/Wheel/Arm/LaserPainter|Play")},
              {0.85f, "OnInvoke", std::string("Body/Core/Wheel|Restore")},
              {0.9f, "OnInvoke", std::string("Body/Core/Wheel|ShowLasers")},
              {2.6f, "OnInvoke", std::string("Body/Core/Wheel|FadeOut")},
              {2.9f, "OnInvoke", std::string("Body/Core/Wheel|HideAll")}}});
    ab.Shot({1, 2, 5.2f,
             {{0.0f, "OnEnableObject", std::string("Hazards/Web")},
              {0.6f, "OnInvoke", std::string("Cloak|Engage")},
              {1.2f, "OnFire", std::string("Ring")},
              {5.1f, "OnDisableObject", std::string("Hazards/Web")}}});
    Animate(f, ab, 2);
    ApplyConfigFile(f, "Weaver");
}


// Discus: four modules on a disc, each with its own round of shots; between rounds the disc
// spins a turn and a quarter to bring the next one round while the buffer ring fires. When the
// disc's modules are gone the disc settles and the core fights on.
void BuildDiscus(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Discus", 500.0f + 100.0f * static_cast<float>(d), 2);
    GameObject* disc = Child(*f.body, "Disc");
    std::vector<MGBaseModule*> pods;
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 90.0f * engine::Mathf::Deg2Rad;
        ModuleSpec s{"Pod", 0, {1.3f * std::sin(a), -1.3f * std::cos(a), 0.0f}, 0.7f, 0.7f};
        MGBaseModule* m = Module(*disc, s);
        m->gameObject()->SetName("Pod" + std::to_string(i));
        f.modules.push_back(m);
        f.ctrl->childModules.emplace_back(m);
        f.ctrl->phase0Objs.emplace_back(m);
        pods.push_back(m);
        // Each pod's lamp stays upright however the disc turns.
        GameObject* lamp = Child(*m->gameObject(), "Lamp", {0.0f, 0.35f, 0.0f});
        lamp->AddComponent<engine::SpriteRenderer>();
        lamp->AddComponent<MGKeepRotation>();
    }
    AddModules(f, {{"Core", 1, {0.0f, 0.0f, 0.0f}, 1.0f, 1.0f, true, false, false, 1, {}}});
    EvenShares(f);
    // The core's glow is built with it, its sparks left behind in the world as it moves, and
    // lit when the core comes out.
    auto* glow = f.modules.back()->gameObject()->AddComponent<MGInstantiateOnAwake>();
    if (const engine::Template* t = engine::Resources::Load(kCoreGlow)) glow->prefab = *t;
    glow->activateChildOnEnabled = true;
    glow->psSimSpace = MGParticleSimulationSpace::World;
    f.ctrl->phaseShots = {1, 2};
    f.ctrl->phaseAngry = {false, true};
    auto* script = Child(*f.boss, "DiscScript")->AddComponent<MGBoss_Disc>();
    script->owner = f.ctrl;
    script->rotContainer = disc->transform();
    script->rotDuration = 3.0f;
    script->canRev = d > 1;
    // One shot set per pod, each on its own animator: a fan from the pod, then the set's end.
    auto shotSet = [&](const std::string& name, std::vector<MGBaseModule*> mods, const std::string& gunName,
                       eb::BaseShot* gun, float length) {
        GameObject* g = Child(*f.boss, name);
        auto* ev = g->AddComponent<MGAnimEvent>();
        ev->baseShots.emplace_back(gun);
        auto c = std::make_shared<engine::AnimatorController>(name);
        c->AddClip({"Fire", length, false, {{0.3f, "OnFire", gunName}, {length * 0.6f, "OnFire", gunName}, {length, "OnComplete", std::string{}}}});
        c->AddClip({"Idle", 1.0f, true, {}});
        c->AddState("Idle");
        c->AddState("Fire");
        c->SetDefaultState(0, "Idle");
        auto* anim = g->AddComponent<engine::Animator>();
        anim->SetController(c);
        auto* set = g->AddComponent<MGBossShotSet>();
        set->anim = anim;
        for (MGBaseModule* m : mods) {
            set->modules.emplace_back(m);
            set->animNames.push_back("Fire");
        }
        return set;
    };
    for (size_t i = 0; i < pods.size(); ++i) {
        auto* gun = Gun<MGUbhSpreadNwayShot>(*pods[i]->gameObject(), "PodGun" + std::to_string(i), {0.0f, -0.3f, 0.0f},
                                             10 + 2 * d, 2.8f);
        script->mainShotSets.emplace_back(shotSet("Round" + std::to_string(i), {pods[i]}, gun->gameObject()->name(), gun, 2.0f));
    }
    auto* ring = Gun<eb::CircleShot>(*f.guns, "Ring", {}, 12 + 2 * d, 2.0f);
    script->bufferShotSets.emplace_back(shotSet("Buffer", pods, "Ring", ring, 1.2f));
    auto* burst = Gun<eb::CircleShot>(*f.guns, "Burst", {}, 16, 2.4f);
    auto* spray = Gun<eb::RandomShot>(*f.guns, "Spray", {}, 16, 3.0f);
    Register(f, {burst, spray});
    // Its death flourish: beams from the wreck to the ship, and the ship's bomb turns electric.
    GameObject* flourish = Child(*f.boss, "DieFlourish");
    auto* die = flourish->AddComponent<MGBoss_Disc_Die>();
    for (float x : {-0.8f, 0.8f}) {
        GameObject* beam = Child(*flourish, "Beam", {x, 0.0f, 0.0f});
        beam->AddComponent<engine::LineRenderer>();
        auto* lba = beam->AddComponent<LineBeamAnimator>();
        lba->startObj = beam->transform();
        lba->minWidth = 0.2f;
        lba->maxWidth = 0.4f;
        beam->SetActive(false);
        die->lbas.emplace_back(lba);
    }
    f.ctrl->hasDieAnim = true;
    AnimBuilder ab("Discus");
    ab.Extra("Die", 1.2f,
             {{0.0f, "OnInvoke", std::string("DiscScript|Die")},
              {0.1f, "OnInvoke", std::string("DieFlourish|Play")},
              {0.4f, "OnShakeScreen"},
              {1.2f, "OnForceKill"}},
             1);
    ab.Extra("P0_Intro", 0.6f, {{0.5f, "OnInvoke", std::string("DiscScript|PlayShotSet")}}, 0);
    ab.StartIn("P0_Intro");
    ab.Shot({0, 0, 2.0f, {}});
    ab.Shot({1, 0, 1.4f, {{0.0f, "OnInvoke", std::string("DiscScript|Die")}, {0.5f, "OnFire", std::string("Burst")}}});
    ab.Shot({1, 1, 1.6f, {{0.3f, "OnFire", std::string("Spray")}}});
    Animate(f, ab, 2);
    ApplyConfigFile(f, "Discus");
}


// The moth's flutters: each variant's clip asks for the next at its end.
std::shared_ptr<const engine::AnimatorController> FlutterController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("MothFlutter");
        c->AddClip({"Rest", 1.0f, true, {}});
        c->AddState("Rest");
        for (int i = 0; i < 3; ++i) {
            engine::AnimationClip clip{"Flutter" + std::to_string(i), 0.5f, false, {}};
            clip.events = {{0.5f, "PlayNext", {}}};
            c->AddClip(clip);
            c->AddState(clip.name);
        }
        c->SetDefaultState(0, "Rest");
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Moth: a body with four mirrored wings that it loses one at a time as it fights, charging and
// blowing the last off in one explosion; then a core behind a shield ring that it blows apart.
void BuildMoth(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Moth", 480.0f + 100.0f * static_cast<float>(d), 2);
    AddModules(f, {{"Thorax", 0, {0.0f, 0.2f, 0.0f}, 1.4f, 0.9f, false, false, false, 0, {}},
                   {"Core", 1, {0.0f, 0.0f, 0.0f}, 1.1f, 1.0f, true, false, false, 1, {}}});
    EvenShares(f);
    f.ctrl->phaseShots = {2, 2};
    f.ctrl->phaseAngry = {false, true};
    for (const char* side : {"WingsL", "WingsR"}) {
        GameObject* holder = Child(*f.body, side);
        holder->AddComponent<MGMirrorContainer>();
        const float sx = side[5] == 'L' ? -1.0f : 1.0f;
        for (int i = 0; i < 2; ++i) {
            GameObject* w = Child(*holder, "W" + std::to_string(i), {sx * (1.0f + 0.3f * static_cast<float>(i)), 0.4f - 0.7f * static_cast<float>(i), 0.0f});
            GameObject* c = Child(*w, "C");
            GameObject* sprite = Child(*c, "Sprite");
            sprite->AddComponent<engine::SpriteRenderer>();
            sprite->transform()->SetLocalEulerAngles({0.0f, 0.0f, -sx * 60.0f});
        }
    }
    // Its antennae twitch to a new pose with every main-shot loop.
    GameObject* antennae = Child(*f.body, "Antennae", {0.0f, 0.8f, 0.0f});
    antennae->AddComponent<engine::SpriteRenderer>();
    auto* twitch = antennae->AddComponent<MGTweenRotation>();
    twitch->playOnEnable = false;
    twitch->duration = 0.4f;
    twitch->randomPairs = {{{0.0f, 0.0f, -12.0f}, {0.0f, 0.0f, 12.0f}},
                           {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -8.0f}},
                           {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 20.0f}}};
    // Between its wing-losses it flutters two of three ways, never the same one twice running,
    // then rests.
    GameObject* flutterObj = Child(*f.body, "Flutter");
    auto* flutterAnim = flutterObj->AddComponent<engine::Animator>();
    flutterAnim->SetController(FlutterController());
    auto* flutter = flutterObj->AddComponent<MGRandomAnim>();
    flutter->anim = flutterAnim;
    flutter->variants = 3;
    flutter->loops = 2;
    flutter->prefix = "Flutter";
    flutter->finishState = "Rest";
    GameObject* scriptObj = Child(*f.body, "Script");
    auto* script = scriptObj->AddComponent<MGBossES2019_P0_P1>();
    script->psCharge = Child(*scriptObj, "Charge")->AddComponent<engine::ParticleSystem>();
    script->psExplosion = Child(*scriptObj, "Explosion")->AddComponent<engine::ParticleSystem>();
    script->psDetach = Child(*scriptObj, "Detach")->AddComponent<engine::ParticleSystem>();
    // The shield ring around the core: eight plates flung outward when phase 1 begins.
    GameObject* ringObj = Child(*f.body, "Ring");
    auto* ring = ringObj->AddComponent<MGRingBlowPhysic>();
    ring->owner = f.ctrl;
    ring->stunDuration = 1.0f;
    ring->blowDelay = 0.4f;
    ring->psBlow = Child(*ringObj, "Blow")->AddComponent<engine::ParticleSystem>();
    for (int i = 0; i < 8; ++i) {
        GameObject* plate = Child(*ringObj, "Plate");
        const float a = static_cast<float>(i) * 45.0f;
        plate->transform()->SetLocalEulerAngles({0.0f, 0.0f, a});
        plate->transform()->SetLocalPosition(plate->transform()->up() * 1.2f);
        plate->AddComponent<engine::SpriteRenderer>();
        ring->pieces.emplace_back(plate);
    }
    // Lost wings burn on; once the core is out their fires are dimmed so the core reads clearly.
    f.ctrl->prefabBurning = engine::Resources::Load(kBurning);
    Child(*f.boss, "Dimmer")->AddComponent<MGDimBurnEffect>()->alpha = 0.35f;
    auto* fan = Gun<eb::NwayShot>(*f.guns, "Fan", {}, 10 + 2 * d, 2.6f);
    fan->wayNum = 5;
    auto* ringShot = Gun<eb::CircleShot>(*f.guns, "Ring", {}, 12 + 2 * d, 2.2f);
    auto* spray = Gun<eb::RandomShot>(*f.guns, "Spray", {}, 16, 3.0f);
    Register(f, {fan, ringShot, spray});
    AnimBuilder ab("Moth");
    ab.Shot({0, 0, 1.6f, {{0.1f, "OnInvoke", std::string("Body/Antennae|Play")}, {0.5f, "OnFire", std::string("Fan")}}});
    ab.Shot({0, 1, 1.8f,
             {{0.1f, "OnInvoke", std::string("Body/Flutter|StartPlaying")},
              {0.2f, "OnInvoke", std::string("Body/Script|Next")},
              {0.6f, "OnFire", std::string("Ring")}}});
    ab.Shot({1, 0, 1.4f,
             {{0.0f, "OnInvoke", std::string("Body/Ring|Blow")},
              {0.05f, "OnInvoke", std::string("Dimmer|Dim")},
              {0.6f, "OnFire", std::string("Spray")}}});
    ab.Shot({1, 1, 1.6f, {{0.3f, "OnFire", std::string("Ring")}, {1.0f, "OnFire", std::string("Fan")}}});
    Animate(f, ab, 2);
    ApplyConfigFile(f, "Moth");
}

// Starfish: a star that now and then turns the fight into a game of pong. It shrinks behind a
// paddle shield at the top, the ship's front shield becomes the other paddle, a ball bounces
// between the field's walls and each goal bursts from the ball; only the bursts at its own goal
// reach the star then. Between games its arms fire rings; when the star is gone its core fights
// on without pong.
constexpr float kPongRest = 5.0f;

void BuildStarfish(GameObject& wave, int d) {
    Frame f = BossFrame(wave, "Starfish", 420.0f + 90.0f * static_cast<float>(d), 2);
    AddModules(f, {{"Star", 0, {0.0f, 0.0f, 0.0f}, 1.6f, 1.2f, false, false, false, 0, {}},
                   {"Core", 1, {0.0f, 0.0f, 0.0f}, 1.1f, 1.0f, true, false, false, 1, {}}});
    EvenShares(f);
    f.ctrl->phaseShots = {2, 2};
    f.ctrl->phaseAngry = {false, true};
    f.ctrl->pongScaleT = f.body->transform();
    f.ctrl->pongScale = 0.5f;
    // The boss's paddle: a solid shield under the star, up only while it plays.
    GameObject* paddle = Child(*f.boss, "Paddle", {0.0f, -1.0f, 0.0f});
    paddle->SetLayer(boss_hazard_templates::kPongLayer);
    auto* paddleBox = paddle->AddComponent<engine::BoxCollider2D>();
    paddleBox->SetSize({1.6f, 0.35f});
    paddleBox->SetSharedMaterial({0.0f, 1.0f});
    paddleBox->SetEnabled(false);
    auto* shield = paddle->AddComponent<MGBounceShield>();
    shield->col = paddleBox;
    shield->psShield = Child(*paddle, "Shield")->AddComponent<engine::ParticleSystem>();
    shield->psImpact = Child(*paddle, "Impact")->AddComponent<engine::ParticleSystem>();
    shield->bounceLayer = 1 << boss_hazard_templates::kPongLayer;
    shield->pierceSpeedLimit = 12.0f;
    f.ctrl->shield = shield;
    auto* mover = f.boss->AddComponent<MGBossMovePong>();
    mover->owner = f.ctrl;
    // In pong the star's own hit box gives way to a smaller one the goal bursts reach.
    GameObject* star = f.body->transform()->Find("Star")->gameObject();
    auto* pongBox = star->AddComponent<engine::BoxCollider2D>();
    pongBox->SetIsTrigger(true);
    pongBox->SetSize({1.4f, 0.8f});
    pongBox->SetEnabled(false);
    auto* switches = Child(*f.boss, "StarFish")->AddComponent<MGBoss_StarFish>();
    switches->pongBox = pongBox;
    switches->hitBoxes.emplace_back(f.modules[0]->hitBox);
    boss_hazard_templates::AddPongStarter(*Child(*f.boss, "Pong"));
    boss_hazard_templates::AddPongField(wave)->mgbc = f.ctrl;
    auto* ring = Gun<eb::CircleShot>(*f.guns, "Ring", {}, 10 + 2 * d, 2.2f);
    auto* fan = Gun<MGUbhSpreadNwayShot>(*f.guns, "Fan", {0.0f, -0.4f, 0.0f}, 12, 2.8f);
    Register(f, {ring, fan});
    AnimBuilder ab("Starfish");
    ab.Bool("isPlayingPong");
    ab.Shot({0, 0, 1.6f, {{0.5f, "OnFire", std::string("Ring")}}});
    // A rest first, so the field is clear of its shots when the game starts.
    ab.Shot({0, 1, 18.0f,
             {{kPongRest, "OnInvoke", std::string("StarFish|PlayPong")},
              {kPongRest + 0.05f, "OnInvoke", std::string("Pong|StartGame")},
              {17.8f, "OnInvoke", std::string("StarFish|StopPong")}}});
    // A game cut short by the star's end stops here.
    ab.Shot({1, 0, 1.4f, {{0.0f, "OnInvoke", std::string("StarFish|StopPong")}, {0.4f, "OnFire", std::string("Ring")}}});
    ab.Shot({1, 1, 1.8f, {{0.3f, "OnFire", std::string("Fan")}, {1.0f, "OnFire", std::string("Fan")}}});
    Animate(f, ab, 2);
    ApplyConfigFile(f, "Starfish");
}

// ---------------------------------------------------------------- minions

// A healer mends half a percent of its target's hit points a second: a campaign ship at its
// weakest weapon still out-damages it, where two percent a second undid that ship's fire and
// held the fight open for ever.
constexpr float kHealerRate = 0.005f;

void BuildMinion(GameObject& root, bool healer) {
    root.SetTag("Enemy");
    auto* box = root.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.5f, 0.5f});
    root.AddComponent<engine::SpriteRenderer>();
    MGEnemy* e = healer ? root.AddComponent<MGHealer>() : root.AddComponent<MGEnemy>();
    // A released ship blows up in the round's explosion when it is shot down.
    root.AddComponent<SpaceShip>();
    e->hp = e->maxHp = healer ? 60.0f : 25.0f;
    e->pointForDie = 50;
    e->autoMoveSpeed = healer ? Vector3{0.0f, -0.15f, 0.0f} : Vector3{};
    if (!healer) {
        // Minions patrol a loop below where the first of them came out, flying to it from the
        // hatch; the path keeps that place when a pooled minion comes back.
        auto* path = root.AddComponent<PathMovement>();
        path->paths = {{-1.5f, -1.5f, 0.0f}, {1.5f, -1.5f, 0.0f}, {1.5f, -3.0f, 0.0f}, {-1.5f, -3.0f, 0.0f}};
        path->speed = 2.0f;
        path->dynamicStartPoint = true;
        // A minion still flying three seconds after its release bursts into a ring and is gone.
        auto* ring = GameObject::Create("Ring", root.transform())->AddComponent<eb::CircleShot>();
        ring->bulletTemplate = kBullet;
        ring->bulletNum = 8;
        ring->bulletSpeed = 2.2f;
        ring->autoReleaseTime = 6.0f;
        auto* burst = root.AddComponent<MGShotTrigger>();
        burst->shot = ring;
        burst->desOnFire = e;
        static const auto controller = [] {
            auto c = std::make_shared<engine::AnimatorController>("MinionFuse");
            engine::AnimationClip fuse{"Fuse", 3.0f, false, {}};
            fuse.events = {{3.0f, "Fire", {}}};
            c->AddClip(fuse);
            c->AddState("Fuse");
            return std::shared_ptr<const engine::AnimatorController>(c);
        }();
        auto* anim = root.AddComponent<engine::Animator>();
        anim->SetController(controller);
        burst->anim = anim;
    }
    if (auto* h = dynamic_cast<MGHealer*>(e)) {
        h->healingToolContainer = Child(root, "Beam")->transform();
        h->healingTool = h->healingToolContainer->gameObject()->AddComponent<engine::ParticleSystem>();
        h->healingRate = kHealerRate;
    }
}

// A core's glow: sparks that stay where they were shed.
void BuildCoreGlow(GameObject& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->main.loop = true;
    root.SetActive(false);
}

using Builder = void (*)(GameObject&, int);
struct Entry {
    AuthoredBoss boss;
    Builder build;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"Warden", 8, 2, 2}, BuildWarden},
        {{"Hive", 12, 3, 3}, BuildHive},
        {{"Leaper", 4, 4, 2}, BuildLeaper},
        {{"Bastion", 16, 5, 3}, BuildBastionVariant},
        {{"Weaver", 20, 0, 2}, BuildWeaver},
        {{"Discus", 24, 0, 2}, BuildDiscus},
        {{"Moth", 28, 0, 2}, BuildMoth},
        {{"Starfish", 36, 0, 2}, BuildStarfish},
    };
    return entries;
}

// The last wave of a campaign level: wave 6 of levels 2, 3 and 5.
std::string CampaignBossWavePath(int level) { return LevelManager::CampaignWavePath(level, 6); }

}  // namespace

const std::vector<AuthoredBoss>& AuthoredBosses() {
    static const std::vector<AuthoredBoss> bosses = [] {
        std::vector<AuthoredBoss> out;
        for (const Entry& e : Entries()) out.push_back(e.boss);
        return out;
    }();
    return bosses;
}

std::string BossLevelPath(const AuthoredBoss& b, int difficulty) {
    return LevelManager::BossWavePath(b.bossLevel, difficulty);
}

}  // namespace boss_templates

void RegisterBossTemplates(Registrar& r) {
    using namespace boss_templates;
    RegisterBossHazardTemplates(r);
    engine::Resources::RegisterTemplate("MGBoss/Minion", [](engine::GameObject& root) { BuildMinion(root, false); });
    engine::Resources::RegisterTemplate("MGBoss/Healer", [](engine::GameObject& root) { BuildMinion(root, true); });
    engine::Resources::RegisterTemplate("MGBoss/Bastion", [](engine::GameObject& root) { BuildBastion(root); });
    engine::Resources::RegisterTemplate(kCoreGlow, BuildCoreGlow);
    engine::Resources::RegisterTemplate(kBurning, [](engine::GameObject& root) { root.AddComponent<engine::ParticleSystem>(); });
    for (const Entry& e : Entries()) {
        for (int d = 1; d <= 3; ++d) {
            // Level 4's last wave is its boss level's path: the campaign sequencer registered a
            // classic boss there, which this boss replaces.
            engine::Resources::ReplaceTemplate(BossLevelPath(e.boss, d),
                                               [b = e.build, d](engine::GameObject& root) { b(root, d); });
            // The later boss-campaign slots the roster gives this boss.
            for (const leveldata::BossSlot& slot : leveldata::BossRoster()) {
                if (slot.level == e.boss.bossLevel || e.boss.name != std::string_view(slot.boss)) continue;
                // Some later slots add a timed script of their own to the boss.
                engine::Resources::ReplaceTemplate(LevelManager::BossWavePath(slot.level, d),
                                                   [b = e.build, d, level = slot.level](engine::GameObject& root) {
                                                       b(root, d);
                                                       boss_scripts::AddLevelScript(root, level);
                                                   });
            }
        }
        if (e.boss.campaignLevel > 0 && e.boss.campaignLevel != 4) {
            engine::Resources::ReplaceTemplate(CampaignBossWavePath(e.boss.campaignLevel),
                                               [b = e.build](engine::GameObject& root) { b(root, 1); });
        }
    }
}
