/*
 * Assembles mini-boss objects in code, with one builder function per kind, and registers two
 * pooled templates. BuildMiniBoss finds the kind in a table, creates an object under the wave and
 * hands it to the builder, which adds colliders, guns, effects and components through shared
 * helpers. The builders only wire references and tuning values; the attacks themselves run later
 * inside the components. The order in which a builder adds the mini-boss component and its Enemy
 * matters, because the mini-boss reads or raises hit points that the Enemy holds.
 */
#include "enemies/miniboss/MiniBossTemplates.h"

#include <string>

#include "enemies/Enemy.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/effects/ThunderEffect.h"
#include "enemies/miniboss/FlyMother.h"
#include "enemies/miniboss/MiniBosses.h"
#include "enemies/rocks/StoneBullet.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/variants/EnemyHelperParts.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/bullets/CircleShot.h"
#include "engine/bullets/LinearShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/SceneComponents.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The offset is in the parent's own space, so parts built this way travel with the mini-boss when
// it moves.
GameObject* Child(GameObject& parent, const std::string& name, const Vector3& local = {}) {
    GameObject* g = GameObject::Create(name, parent.transform());
    g->transform()->SetLocalPosition(local);
    return g;
}

// The shootable body: a trigger box and a look; the enemy itself is added by the caller, after
// or before its mini-boss component as the component needs.
void Body(GameObject& g, engine::Vector2 size) {
    g.SetTag("Enemy");
    auto* box = g.AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    Child(g, "Body")->AddComponent<engine::SpriteRenderer>();
}

// A mini-boss is a boss to the enemy code: every bullet ends on it and its death takes only its
// own object, not the wave around it.
Enemy* BossEnemy(GameObject& g, float hp, int point) {
    auto* e = g.AddComponent<Enemy>();
    e->boss = true;
    e->hp = e->maxHp = hp;
    e->pointForDie = point;
    e->timeDelayAnim = -1.0f;
    e->parentDes = &g;
    return e;
}

// The controller is built on the first call and shared as const by every animator made here. The
// isAttack parameter is the one the attack cycles switch on and off by name, so the two spellings
// must match.
std::shared_ptr<const engine::AnimatorController> AttackController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("MiniBoss");
        c->AddBool("isAttack");
        c->AddInt("state");
        c->AddState(0, "Idle");
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The mini-boss's state machine, started each time the mini-boss comes in.
engine::Animator* AttackAnimator(GameObject& g) {
    auto* a = g.AddComponent<engine::Animator>();
    a->SetController(AttackController());
    g.AddComponent<StartAnimBoss>()->mAnimatior = a;
    return a;
}

// Makes a child holding one shot pattern and a ShotCtrl whose list has that shot as its only
// entry. With ring set it is a CircleShot, otherwise a LinearShot that aims. Looping is off, so by
// default the gun fires when a cycle calls StartShotRoutine; BuildMeteorite changes this for its
// second gun.
engine::bullets::ShotCtrl* Gun(GameObject& parent, const std::string& name, bool ring, int bullets, float speed) {
    GameObject* g = Child(parent, name);
    engine::bullets::BaseShot* shot = nullptr;
    if (ring) {
        auto* c = g->AddComponent<engine::bullets::CircleShot>();
        c->bulletTemplate = "EnemyShotBullet";
        shot = c;
    } else {
        auto* l = g->AddComponent<engine::bullets::LinearShot>();
        l->bulletTemplate = "EnemyShotBullet";
        l->aim = true;
        shot = l;
    }
    shot->bulletNum = bullets;
    shot->bulletSpeed = speed;
    auto* ctrl = g->AddComponent<engine::bullets::ShotCtrl>();
    ctrl->loop = false;
    ctrl->shotList.push_back({shot, 0.0f});
    return ctrl;
}

void BuildMama(GameObject& g, float hp) {
    Body(g, {1.6f, 1.2f});
    auto* mama = g.AddComponent<MiniBossMama>();
    // The attack adds three steps of 0.5 s to this cooldown, so one attack follows another every
    // 3.5 + 1.5 = 5 s.
    mama->cooldownAtt = 3.5f;
    mama->anim = AttackAnimator(g);
    for (int i = 0; i < 2; ++i) {
        GameObject* fx = Child(g, "FxAttack" + std::to_string(i + 1), {i == 0 ? -0.6f : 0.6f, -0.5f, 0.0f});
        fx->AddComponent<engine::SpriteRenderer>();
        // Both effects start hidden; the attack cycle shows them and HideFx puts them away again.
        fx->SetActive(false);
        (i == 0 ? mama->fxAttack1 : mama->fxAttack2) = fx;
    }
    BossEnemy(g, hp, 800);
}

// The Enemy goes on before the mini-boss here, unlike in the builders that raise hit points,
// because MiniBossMeteorite::Start divides the Enemy's maxHp by the number of pieces. A maximum of
// 600 gives bands of 100.
void BuildMeteorite(GameObject& g, float hp) {
    Body(g, {1.8f, 1.8f});
    BossEnemy(g, hp, 900);
    auto* m = g.AddComponent<MiniBossMeteorite>();
    for (int i = 0; i < MiniBossMeteorite::kPieces; ++i) {
        GameObject* piece = Child(g, "Piece" + std::to_string(i));
        piece->AddComponent<engine::SpriteRenderer>();
        // The array order is the order of falling: piece 0 is hidden first and piece 5 last.
        m->pieceMeteorite[static_cast<size_t>(i)] = piece;
    }
    // Three rings on one looping gun; the second gun joins when the third piece falls.
    GameObject* gun = Child(g, "Gun");
    engine::bullets::BaseShot* rings[3];
    for (int i = 0; i < 3; ++i) {
        auto* c = Child(*gun, "Circle" + std::to_string(i + 1))->AddComponent<engine::bullets::CircleShot>();
        c->bulletTemplate = "EnemyShotBullet";
        c->bulletNum = 5;
        // The rings fly at 2.0, 2.3 and 2.6, so they do not travel at one common speed.
        c->bulletSpeed = 2.0f + 0.3f * static_cast<float>(i);
        rings[i] = c;
    }
    auto* ctrl = gun->AddComponent<engine::bullets::ShotCtrl>();
    ctrl->loop = true;
    // No cycle starts this gun. It begins by itself when enabled, and the mini-boss only changes
    // the bullet count of its rings.
    ctrl->startOnEnable = true;
    ctrl->startDelay = 2.0f;
    // Each ring is queued with 1.2, so one pass through the list carries 3 x 1.2 = 3.6 s of delay.
    for (auto* r : rings) ctrl->shotList.push_back({r, 1.2f});
    m->circle1 = rings[0];
    m->circle2 = rings[1];
    m->circle3 = rings[2];
    GameObject* second = Child(g, "Gun2");
    auto* aimed = Gun(*second, "Aimed", false, 3, 4.0f);
    aimed->loop = true;
    aimed->startOnEnable = true;
    // Gun queues its shot with no delay. Once the gun loops, this 1.5 s is what spaces the
    // volleys.
    aimed->shotList[0].afterDelay = 1.5f;
    // The aimed gun sits under this inactive parent, so startOnEnable takes effect only when
    // CheckOnce shows the parent.
    second->SetActive(false);
    m->gun2 = second;
}

void BuildShit(GameObject& g, float hp) {
    Body(g, {1.6f, 1.2f});
    auto* shit = g.AddComponent<MiniBossShit>();
    // The entry target begins as a child of the mini-boss, and BuildMiniBoss moves it to the wave
    // once this builder has returned.
    shit->posStart = Child(g, "PosStart")->transform();
    shit->delaySpawn = 1.0f;
    shit->delayAttack = 1.8f;
    // Both guns stay non-looping because MiniBossShit::Cycle starts them in turn: a ring of 12
    // slower bullets and an aimed group of 4 faster ones.
    shit->gun1 = Gun(g, "Gun1", true, 12, 2.5f);
    shit->gun2 = Gun(g, "Gun2", false, 4, 4.5f);
    shit->animBoss = AttackAnimator(g);
    BossEnemy(g, hp, 800);
}

void BuildStone(GameObject& g, float hp) {
    Body(g, {1.6f, 1.4f});
    auto* stone = g.AddComponent<MiniBossStone>();
    stone->anim = AttackAnimator(g);
    // Shards leave from this point, 0.6 below the centre. Without it the cycle would throw them
    // from the mini-boss's own position.
    stone->posMini = Child(g, "PosMini", {0.0f, -0.6f, 0.0f})->transform();
    stone->cooldownAtt = 2.5f;
    BossEnemy(g, hp, 800);
}

// Builds one twin's bolt, switched off. It returns the effect and hands the line renderer back
// through the reference, since MiniBossTwin keeps both and passes them together to BoltOn and
// BoltOff.
ThunderEffect* Bolt(GameObject& parent, const std::string& name, engine::LineRenderer*& line) {
    GameObject* g = Child(parent, name);
    auto* bolt = g->AddComponent<ThunderEffect>();
    bolt->isCreateBox = true;
    bolt->m_StartObject = Child(*g, "Start");
    // The end point hangs 6 units straight below the start, so the bolt points down from wherever
    // its twin stands.
    bolt->m_EndObject = Child(*g, "End", {0.0f, -6.0f, 0.0f});
    GameObject* sprite = Child(*g, "Line");
    sprite->AddComponent<engine::SpriteRenderer>();
    bolt->m_LineObject = sprite;
    bolt->m_SpriteList = ThunderEffect::Frames();
    line = g->AddComponent<engine::LineRenderer>();
    bolt->m_LineRenderer = line;
    g->SetActive(false);
    return bolt;
}

// The root object gets no body and no Enemy; those sit on the two twins, so each can be hit and
// killed separately. The twins hang under a group that starts 9 units up, and Entry lowers that
// group as a whole.
void BuildTwin(GameObject& g, float hp) {
    auto* twin = g.AddComponent<MiniBossTwin>();
    GameObject* group = Child(g, "Group", {0.0f, 9.0f, 0.0f});
    twin->groupTrans = group->transform();
    GameObject* link = Child(*group, "Link");
    link->AddComponent<engine::LineRenderer>();
    // The link stays hidden until Entry shows it. MiniBossTwin::Update also uses its active state
    // as the condition for the break-up, so showing it early would change when a lost twin is
    // noticed.
    link->SetActive(false);
    twin->lineThunder = link;
    for (int i = 0; i < 2; ++i) {
        GameObject* t = Child(*group, "Twin" + std::to_string(i + 1), {i == 0 ? -0.4f : 0.4f, 0.0f, 0.0f});
        Body(*t, {1.0f, 1.0f});
        // Twins are scene enemies (not bosses) so that an EMP can stop their bolts; they leave
        // by being destroyed rather than pooled.
        auto* e = t->AddComponent<Enemy>();
        e->enemyOld = true;
        // Each twin gets the full amount, not half: an hp of 300 makes a pair with 600 between
        // them before any campaign raise.
        e->hp = e->maxHp = hp;
        e->pointForDie = 500;
        e->timeDelayAnim = -1.0f;
        engine::LineRenderer* line = nullptr;
        ThunderEffect* bolt = Bolt(*t, "Bolt", line);
        if (i == 0) {
            twin->enemy1 = t->transform();
            twin->thunderAttack1 = bolt;
            twin->lineAttack1 = line;
        } else {
            twin->enemy2 = t->transform();
            twin->thunderAttack2 = bolt;
            twin->lineAttack2 = line;
        }
    }
    twin->delaySpawn = 1.0f;
    twin->timeDelayAttack = 2.0f;
    twin->posStart = 3.0f;
}

void BuildMother(GameObject& g, float hp) {
    Body(g, {2.4f, 1.4f});
    auto* mother = g.AddComponent<FlyMother>();
    mother->posSpawn = Child(g, "Hatch", {0.0f, -0.8f, 0.0f})->transform();
    const Vector3 points[] = {{-2.0f, 3.5f, 0.0f}, {2.0f, 3.5f, 0.0f}, {0.0f, 2.5f, 0.0f}, {0.0f, 4.2f, 0.0f}};
    // The route hangs under the mother's parent, so the points stay put while she flies between
    // them. If she has no parent, it falls back to her own object.
    GameObject* route = Child(g.transform()->parent() ? *g.transform()->parent()->gameObject() : g, "MotherRoute");
    for (const Vector3& p : points) mother->posMove.emplace_back(Child(*route, "Point", p)->transform());
    mother->timeStartMove = 1.0f;
    // Three groups of four make at most 12 small enemies over the mother's life.
    mother->timeSpawnMini = 3;
    mother->miniEnemy = 4;
    mother->miniEnemyHp = 12;
    mother->timeWaitMove = 2.5f;
    mother->timeMove = 1.8f;
    BossEnemy(g, hp, 1200);
    // Feathers shed on the way in drift down beside the route, swaying and rocking.
    for (float x : {-1.4f, 1.2f}) {
        GameObject* feather = Child(*route, "Feather", {x, 4.6f, 0.0f});
        feather->AddComponent<engine::SpriteRenderer>();
        feather->AddComponent<ChickenHair>();
    }
    // The small enemies dive as the mother's own planner lays out, side by side along one of
    // two drawn routes or each on points of its own.
    auto* planner = Child(g, "DivePlanner")->AddComponent<EnemyAttackDesign>();
    const Vector3 routes[2][5] = {{{-2.0f, 1.0f, 0.0f}, {-1.0f, -1.5f, 0.0f}, {0.0f, -3.0f, 0.0f}, {1.0f, -1.5f, 0.0f}, {2.0f, 1.0f, 0.0f}},
                                  {{2.0f, 0.5f, 0.0f}, {0.5f, -2.5f, 0.0f}, {-1.5f, -1.0f, 0.0f}, {-0.5f, -3.5f, 0.0f}, {1.5f, -2.0f, 0.0f}}};
    for (const auto& points5 : routes) {
        auto* dive = Child(*route, "DiveRoute")->AddComponent<EnemyFlyPath>();
        for (const Vector3& p : points5) dive->listTrans.emplace_back(Child(*dive->gameObject(), "Point", p)->transform());
        // SpawnGroup draws a route index from the size of the planner's path list, so two entries
        // give index 0 or 1.
        planner->path.emplace_back(dive);
    }
}

// Builder for the pooled shard. The body is kinematic, so forces do not push it and its flight is
// left to StartMove, while the trigger collider still lets overlaps be reported.
void BuildShard(GameObject& root) {
    root.SetTag("Ebull");
    root.SetLayer(kEnemyLayer);
    root.AddComponent<engine::SpriteRenderer>();
    auto* c = root.AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.3f);
    root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    root.AddComponent<StoneBullet>();
}

void BuildEffDie(GameObject& root) { root.AddComponent<EffectRelease>()->time = 0.8f; }

}  // namespace

namespace miniboss {

// The name must match a table row exactly, including case. The object is created only after a
// match, so an unknown kind leaves the wave as it was.
bool BuildMiniBoss(std::string_view kind, GameObject& wave, float hp) {
    struct Kind {
        std::string_view name;
        void (*build)(GameObject&, float);
        Vector3 at;
    };
    // Each row gives a name, its builder and a start position in the wave's space. Twin stands at
    // the origin because its group carries the height itself.
    static constexpr Kind kKinds[] = {
        {"Mama", BuildMama, {0.0f, 3.2f, 0.0f}},   {"Meteorite", BuildMeteorite, {0.0f, 3.0f, 0.0f}},
        {"Shit", BuildShit, {0.0f, 8.5f, 0.0f}},   {"Stone", BuildStone, {0.0f, 3.0f, 0.0f}},
        {"Twin", BuildTwin, {0.0f, 0.0f, 0.0f}},   {"Mother", BuildMother, {0.0f, 4.0f, 0.0f}},
    };
    for (const Kind& k : kKinds) {
        if (k.name != kind) continue;
        GameObject* g = Child(wave, "MiniBoss" + std::string(kind), k.at);
        k.build(*g, hp);
        // PosStart was made at zero offset under the mini-boss, where the target would equal the
        // mini-boss's own position and the entry would go nowhere. Under the wave it stays fixed,
        // and the mini-boss comes down from y 8.5 to y 3.
        if (kind == "Shit") {
            // It enters from above the screen to its start point.
            g->GetComponent<MiniBossShit>()->posStart->SetParent(wave.transform(), false);
            g->GetComponent<MiniBossShit>()->posStart->SetLocalPosition({0.0f, 3.0f, 0.0f});
        }
        return true;
    }
    engine::Log::Error("wave \"" + wave.name() + "\": no mini-boss \"" + std::string(kind) + "\"");
    return false;
}

}  // namespace miniboss

void RegisterMiniBossTemplates() {
    // A template already registered under either name is kept, and the builder here is then not
    // used.
    if (!engine::Resources::HasTemplate("StoneBullet")) engine::Resources::RegisterTemplate("StoneBullet", BuildShard);
    if (!engine::Resources::HasTemplate("EffDie")) engine::Resources::RegisterTemplate("EffDie", BuildEffDie);
}
