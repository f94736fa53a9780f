// The modular boss's parts on small bosses built here: the shot pool's gap, delay and limit
// counters, the animation-event commands resolving their paths, the tuning configuration,
// module damage and shared-boss hit points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGAnimHelpers.h"
#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossVariant.h"
#include "bosses/MGDimBurnEffect.h"
#include "enemies/effects/MGEffects.h"
#include "bosses/MGEnemy.h"
#include "bosses/MGShots.h"
#include "bosses/MGTweens.h"
#include "enemies/boss/PathMovement.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullets/BulletPool.h"
#include "engine/bullets/CircleShot.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/GameContext.h"
#include "framework/utils/PoolUtils.h"
#include "round/GameManager.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using engine::GameObject;

// A boss of three modules over two phases under a wave object; no animator unless asked.
struct SmallBoss {
    // The root of the whole boss. Tests keep a Ref to it and take the boss as dead once that Ref
    // turns false.
    GameObject* wave = nullptr;
    MGBossController* ctrl = nullptr;
    // a and b make up phase 0, core is phase 1. The pointers own nothing and may not be used after
    // the wave is destroyed.
    MGBaseModule* a = nullptr;
    MGBaseModule* b = nullptr;
    MGBaseModule* core = nullptr;

    explicit SmallBoss(float baseHp = 100.0f) {
        wave = GameObject::Create("Wave");
        GameObject* boss = GameObject::Create("Boss", wave->transform());
        // The boss stays off until Start(), so a test can still change the controller and its
        // modules before the start-up code reads them.
        boss->SetActive(false);
        ctrl = boss->AddComponent<MGBossController>();
        ctrl->boss = true;
        ctrl->hp = ctrl->maxHp = baseHp;
        // Shots per phase, counting shot 0, which is the main shot and is not drawn. A count of 3
        // therefore leaves shots 1 and 2 to draw from.
        ctrl->phaseShots = {3, 2};
        GameObject* body = GameObject::Create("Body", boss->transform());
        auto module = [&](const char* name, float share) {
            GameObject* g = GameObject::Create(name, body->transform());
            auto* m = g->AddComponent<MGBaseModule>();
            m->boss = true;
            // These values last only until the start, when the boss's total is dealt out to the
            // modules by parentHealthShare.
            m->hp = m->maxHp = 1.0f;
            m->parentHealthShare = share;
            ctrl->childModules.emplace_back(m);
            return m;
        };
        // The shares add up to 1, so the modules together hold exactly the boss's total. A test
        // that changes one share changes that sum.
        a = module("A", 0.25f);
        b = module("B", 0.25f);
        core = module("Core", 0.5f);
        // The death of a critical module ends its phase; as the core is in the last phase, the
        // boss dies with it.
        core->isCritical = true;
        ctrl->phase0Objs = {a, b};
        ctrl->phase1Objs = {core};
    }
    void Start() { ctrl->gameObject()->SetActive(true); }
};

class BossParts : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameManager::state = GameManager::State::Playing;
    }
};

// ---- hit points ----

TEST_F(BossParts, StartMultipliesDistributesAndKeepsTheSum) {
    SmallBoss s(100.0f);
    s.Start();
    StepFrames(1);
    // The start multiplies the total first, 100 * 1.8 = 180, and then deals it out: 0.25 * 180 =
    // 45 for a and 0.5 * 180 = 90 for the core.
    EXPECT_FLOAT_EQ(s.ctrl->hp, 180.0f);
    EXPECT_FLOAT_EQ(s.a->hp, 45.0f);
    EXPECT_FLOAT_EQ(s.core->hp, 90.0f);
    // A module with dmgRecvMult 0.5 hit for 10 loses 5, the boss too, and counts 10 taken.
    s.a->dmgRecvMult = 0.5f;
    s.a->AddHealth(-10.0f);
    EXPECT_FLOAT_EQ(s.a->hp, 40.0f);
    EXPECT_FLOAT_EQ(s.ctrl->hp, 175.0f);
    EXPECT_FLOAT_EQ(s.a->damageTaken, 10.0f);
    // Damage while damage is off changes nothing but is still counted; healing raises the boss.
    s.ctrl->SetCanTakeDamage(false);
    s.b->AddHealth(-10.0f);
    EXPECT_FLOAT_EQ(s.b->hp, 45.0f);
    EXPECT_FLOAT_EQ(s.b->damageTaken, 10.0f);
    s.ctrl->SetCanTakeDamage(true);
    // The boss stood at 175 after the first hit and the refused one took nothing, so healing 5
    // makes 180. Had the refused hit passed through, the total would be lower.
    s.b->AddHealth(5.0f);
    EXPECT_FLOAT_EQ(s.ctrl->hp, 180.0f);
    // Kill(true) leaves a module at 1.
    s.b->Kill(true);
    EXPECT_FLOAT_EQ(s.b->hp, 1.0f);
    EXPECT_FALSE(s.b->isDead);
}

// A boss met in the tutorial holds off the ship's first hits: its parts take nothing for its
// first four seconds in play; after them they give way as anywhere else.
TEST_F(BossParts, InTheTutorialABossShrugsOffHitsForItsFirstFourSeconds) {
    GameContext::Instance()->isTutorial = true;
    SmallBoss s(100.0f);
    s.Start();
    StepFrames(1);
    // Read after the start, so it holds the total as the start left it and not the 100 passed in.
    const float full = s.ctrl->hp;
    s.a->AddHealth(-10.0f);
    EXPECT_FLOAT_EQ(s.ctrl->hp, full) << "a hit in the first seconds";
    EXPECT_FLOAT_EQ(s.a->damageTaken, 10.0f) << "still counted";
    // One frame has already run since the start, so four more seconds end just past the limit.
    StepSeconds(4.0f);
    s.a->AddHealth(-10.0f);
    EXPECT_FLOAT_EQ(s.ctrl->hp, full - 10.0f) << "a hit once the four seconds are over";
}

// With modulesCanDie off the total is not multiplied, and modules serve only as places to hurt the
// boss. Module a has 25 of the 100 points, yet a hit of 30 followed by CheckDie leaves it alive.
// The hit of 200 on the core then takes the total to 0, and that is what kills the boss.
TEST_F(BossParts, ModulesThatCannotDieLeaveTheBossToDieAtZero) {
    SmallBoss s(100.0f);
    s.ctrl->modulesCanDie = false;
    s.Start();
    StepFrames(1);
    EXPECT_FLOAT_EQ(s.ctrl->hpMult, 1.0f);
    EXPECT_FLOAT_EQ(s.ctrl->hp, 100.0f);
    s.a->AddHealth(-30.0f);
    s.a->CheckDie();
    EXPECT_FALSE(s.a->isDead);
    engine::Ref<GameObject> wave(s.wave);
    s.core->AddHealth(-200.0f);
    StepFrames(2);
    EXPECT_FALSE(wave) << "the boss died when its total reached 0";
}

// Only a is brought to 0 in phase 0, but it is critical, so b dies with it and currentPhase
// becomes 1. The core is critical too and no phase follows, so its death destroys the wave.
TEST_F(BossParts, CriticalModuleKillsItsPhaseAndInTheLastPhaseTheBoss) {
    SmallBoss s;
    s.a->isCritical = true;
    s.Start();
    StepFrames(1);
    s.a->SetHealth(0.0f);
    s.a->CheckDie();
    EXPECT_TRUE(s.b->isDead) << "the whole phase dies";
    EXPECT_EQ(s.ctrl->currentPhase, 1);
    engine::Ref<GameObject> wave(s.wave);
    s.core->SetHealth(0.0f);
    s.core->CheckDie();
    StepFrames(2);
    EXPECT_FALSE(wave);
}

TEST_F(BossParts, SharedBossHitPoints) {
    SmallBoss s;
    s.Start();
    StepFrames(1);
    // Damage taken is reported per module in the order a, b, core, as whole numbers with the
    // fraction cut off: 0.9 gives 0 and 2.7 gives 2, not 3.
    s.a->damageTaken = 0.9f;
    s.b->damageTaken = 2.7f;
    const auto taken = s.ctrl->Multi_GetDamageTaken();
    EXPECT_EQ(taken, (std::vector<long long>{0, 2, 0}));
    // The clan boss's record is restored as it is, whatever a module's damage multiplier.
    s.a->dmgRecvMult = 0.5f;
    s.ctrl->Multi_SetBossHP(1000, {100, 200, 300});
    EXPECT_FLOAT_EQ(s.a->hp, 100.0f);
    // The boss's hit points follow from the modules, 100 + 200 + 300 = 600, and not from the 1000
    // passed as the first argument.
    EXPECT_FLOAT_EQ(s.ctrl->hp, 600.0f);
    EXPECT_EQ(s.ctrl->Multi_GetBossHP(), (std::vector<long long>{100, 200, 300}));
    // Restoring hit points must not pass for damage: the modules are alive, so the fight stays in
    // its first phase.
    EXPECT_EQ(s.ctrl->currentPhase, 0);
    // World boss: the total is shared by the shares.
    s.ctrl->SetHP_BossWorld(-1.0f, 400.0f);
    // The core's share of 0.5 gives 0.5 * 400 = 200.
    EXPECT_FLOAT_EQ(s.core->maxHp, 200.0f);
    EXPECT_FLOAT_EQ(s.ctrl->hp, 400.0f);
}

// ---- configuration ----

TEST_F(BossParts, ConfigurationSetsSharesAndMultipliersAndRejectsBadText) {
    SmallBoss s;
    // Numbers are given as text, and modules are keyed by their path starting at the boss's own
    // name. B is not mentioned and keeps 0.25, which the export below still lists.
    ASSERT_TRUE(s.ctrl->ApplyConfig(
        R"({"hp":"2","anim":"1.5","bullet":"0.8","modules":{"Boss/Body/A":{"hp":"0.1"},"Boss/Body/Core":{"hp":"0.7"}}})"));
    EXPECT_FLOAT_EQ(s.a->parentHealthShare, 0.1f);
    EXPECT_FLOAT_EQ(s.core->parentHealthShare, 0.7f);
    EXPECT_FLOAT_EQ(s.ctrl->healthMult, 2.0f);
    EXPECT_FLOAT_EQ(s.ctrl->animSpeedMult, 1.5f);
    EXPECT_FLOAT_EQ(s.ctrl->bulletSpeedMult, 0.8f);
    const std::string exported = s.ctrl->ExportConfig();
    // With position 0, rfind can match only at the very start of the text. This pins the order of
    // the keys, the lack of spaces and the short number format, such as 1.5 and not 1.500000.
    EXPECT_EQ(exported.rfind("{\"hp\":\"2\",\"anim\":\"1.5\",\"bullet\":\"0.8\",\"modules\":", 0), 0u) << exported;
    EXPECT_NE(exported.find("\"Boss/Body/B\":{\"hp\":\"0.25\"}"), std::string::npos) << exported;
    // In turn: no JSON, a value that is not a number, an unknown module path, and no modules
    // entry. The last two carry valid multipliers of 1, so a configuration has to be checked as a
    // whole before any of it is applied; otherwise healthMult would no longer be 2.
    const char* bad[] = {
        "not json",
        R"({"hp":"x","anim":"1","bullet":"1","modules":{}})",
        R"({"hp":"1","anim":"1","bullet":"1","modules":{"Boss/Body/Nope":{"hp":"0.1"}}})",
        R"({"hp":"1","anim":"1","bullet":"1"})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(s.ctrl->ApplyConfig(text)) << text;
        EXPECT_FLOAT_EQ(s.ctrl->healthMult, 2.0f) << "nothing changed: " << text;
        EXPECT_FLOAT_EQ(s.a->parentHealthShare, 0.1f);
    }
}

// ---- the shot pool ----

struct PoolCase {
    const char* name;
    // The position in a list is the shot's index, and a shot without an entry counts as 0, no
    // restriction: {0, 1} restricts shot 1 alone.
    std::vector<int> gap, delay, limit;  // entries for shots 0..3 of phase 0
    bool sequential;
    std::vector<std::vector<int>> pools;  // the pool after each rebuild
};

class ShotPool : public BossParts, public ::testing::WithParamInterface<PoolCase> {};

// Calls InitPhaseShotRandom once for each expected pool. The counters live on in the controller
// between the calls, so each result depends on the rebuilds before it and the order of a row's
// pools matters.
TEST_P(ShotPool, RebuildsFollowGapDelayAndLimit) {
    const PoolCase& c = GetParam();
    SmallBoss s;
    s.ctrl->phaseShots = {4, 1};
    // The outer list has one array per phase. Only phase 0 gets one, since phase 1 has a single
    // shot and nothing to draw.
    s.ctrl->phaseShotGap = {MGArrayInt{c.gap}};
    s.ctrl->phaseShotDelay = {MGArrayInt{c.delay}};
    s.ctrl->phaseShotLimit = {MGArrayInt{c.limit}};
    s.ctrl->useRandomShot = !c.sequential;
    s.Start();
    StepFrames(1);
    for (size_t i = 0; i < c.pools.size(); ++i) {
        s.ctrl->InitPhaseShotRandom();
        EXPECT_EQ(s.ctrl->phaseShotRandom, c.pools[i]) << "rebuild " << i + 1;
    }
}

// A gap of 1 keeps shot 1 out of every second rebuild: out, in, out, in. A delay of 2 comes on top
// of that gap at the beginning, so the shot is missing from three rebuilds and appears in the
// fourth. A limit of 1 lets shot 2 into the first pool and none after it.
INSTANTIATE_TEST_SUITE_P(
    Table, ShotPool,
    ::testing::Values(PoolCase{"NoCounters", {}, {}, {}, false, {{1, 2, 3}, {1, 2, 3}}},
                      PoolCase{"GapOne", {0, 1}, {}, {}, false, {{2, 3}, {1, 2, 3}, {2, 3}, {1, 2, 3}}},
                      PoolCase{"DelayTwoGapOne", {0, 1}, {0, 2}, {}, false, {{2, 3}, {2, 3}, {2, 3}, {1, 2, 3}}},
                      PoolCase{"LimitOne", {}, {}, {0, 0, 1}, false, {{1, 2, 3}, {1, 3}, {1, 3}}}),
    testsupport::CaseName{});

TEST_F(BossParts, DrawsWithoutRepeatsSequentiallyAndSkipsDisabledShots) {
    SmallBoss s;
    s.ctrl->phaseShots = {4, 1};
    // Drawing in order makes every result below predictable; random drawing would allow only
    // checks on the set of shots.
    s.ctrl->useRandomShot = false;
    s.Start();
    StepFrames(1);
    EXPECT_EQ(s.ctrl->GetNextShotIndex(), 1);
    // No shot is played here, so the test itself notes the drawn shot as the current one before it
    // asks for the next.
    s.ctrl->currentShotTypeIndex = 1;
    EXPECT_EQ(s.ctrl->GetNextShotIndex(), 2);
    s.ctrl->currentShotTypeIndex = 2;
    EXPECT_EQ(s.ctrl->GetNextShotIndex(), 3);
    // The pool 1, 2, 3 is used up at this point. The next draw rebuilds it, and with shot 2
    // disabled for phase 0 the draws are 1 and then 3.
    s.ctrl->tmpDisabledShots[0].array = {2};
    EXPECT_EQ(s.ctrl->GetNextShotIndex(), 1) << "rebuilt when empty";
    EXPECT_EQ(s.ctrl->GetNextShotIndex(), 3);
    // A phase whose only shot is the main shot never draws.
    s.ctrl->KillCurrentPhase(false);
    EXPECT_EQ(s.ctrl->GetNextShotIndex(), -1);
}

// ---- spawners ----

TEST_F(BossParts, ASpawnedShipStartsItsPathOverEachTimeItLeavesTheSpawner) {
    // Spawned ships come from the pool and go back to it, so it has to exist before the first
    // Spawn.
    testsupport::MakePool();
    engine::Resources::RegisterTemplate("Test/PathMinion", [](GameObject& root) {
        auto* e = root.AddComponent<MGEnemy>();
        e->hp = e->maxHp = 10.0f;
        auto* path = root.AddComponent<PathMovement>();
        path->paths = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}};
        path->LoopPath = false;
        path->speed = 20.0f;
    });
    GameObject* at = GameObject::Create("Hatch");
    at->transform()->SetPosition({-1.0f, 3.0f, 0.0f});
    auto* spawner = at->AddComponent<MGSimpleSpawner>();
    spawner->prefabShip = "Test/PathMinion";
    MGEnemy* ship = spawner->Spawn();
    ASSERT_NE(ship, nullptr);
    auto* path = ship->GetComponent<PathMovement>();
    // The path has three points, so i reaching 3 means that the last one is behind the ship. As
    // LoopPath is off, it does not begin again by itself.
    ASSERT_TRUE(StepUntil([&] { return path->i >= 3; }, 120)) << "the first flight reaches its path's end";
    // The points count from where the ship leaves the spawner: -1 + 2 = 1.
    EXPECT_NEAR(ship->transform()->position().x, 1.0f, 0.06f);
    // Despawning keeps the object, so the path pointer stays valid and i is still 3 while the ship
    // waits in the pool.
    PoolUtils::Despawn(ship->transform());
    StepFrames(1);
    MGEnemy* again = spawner->Spawn();
    // If another ship came out, the check for i == 0 would prove nothing, as a new path starts at
    // 0 anyway. It has to be the same object.
    ASSERT_EQ(again, ship) << "the pooled ship comes back";
    EXPECT_EQ(path->i, 0) << "its path starts over";
    ASSERT_TRUE(StepUntil([&] { return path->i >= 3; }, 120)) << "and is flown again";
}

// ---- animation-event commands ----

struct CommandBoss : SmallBoss {
    MGAnimEvent* ev = nullptr;
    engine::bullets::CircleShot* ring = nullptr;
    engine::Animator* child = nullptr;
    // Adds to the boss, still switched off, one object for each kind of command: an emitter, an
    // animator, particles, a picture, a sound and a scripted part. The names given here are the
    // paths used in the command table, so the two have to change together.
    CommandBoss() {
        GameObject* boss = ctrl->gameObject();
        ev = boss->AddComponent<MGAnimEvent>();
        GameObject* guns = GameObject::Create("Guns", boss->transform());
        ring = GameObject::Create("Ring", guns->transform())->AddComponent<engine::bullets::CircleShot>();
        ring->bulletTemplate = "EnemyShotBullet";
        // Ring is listed here for OnFire, which is given the bare name. It sits under Guns, so a
        // path from the boss has to be Guns/Ring, as OnFirePath gets it.
        ev->baseShots.emplace_back(ring);
        auto ctrlr = std::make_shared<engine::AnimatorController>("Child");
        ctrlr->AddClip({"Idle", 1.0f, true, {}});
        ctrlr->AddClip({"Open", 1.0f, false, {}});
        // The first state added is the one the animator starts in. The test of a disabled state
        // relies on that being Idle.
        ctrlr->AddState("Idle");
        ctrlr->AddState("Open");
        // Body already exists: the SmallBoss constructor runs before this one.
        GameObject* arm = GameObject::Create("Arm", boss->transform()->Find("Body"));
        child = arm->AddComponent<engine::Animator>();
        child->SetController(ctrlr);
        GameObject::Create("Fx", boss->transform())->AddComponent<engine::ParticleSystem>();
        GameObject* lamp = GameObject::Create("Lamp", boss->transform());
        lamp->AddComponent<engine::SpriteRenderer>();
        // The volume starts below 1 so that the command for full volume has something to change.
        GameObject::Create("Hum", boss->transform())->AddComponent<engine::AudioSource>()->SetVolume(0.2f);
        // A part whose engine pieces come before its first script.
        GameObject* spinner = GameObject::Create("Spinner", boss->transform());
        spinner->AddComponent<engine::SpriteRenderer>();
        spinner->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        // The order of the components matters. The script commands act on the first script, which
        // is this tween, and not on the picture or collider added before it; the tween after it
        // shows that later scripts are left alone.
        spin = spinner->AddComponent<MGTweenRotation>();
        spinner->AddComponent<MGTweenLineWidth>();
    }
    MGTweenRotation* spin = nullptr;
    // Only the first script was switched: the transform, the picture, the collider and the
    // second script keep what they had.
    bool OnlyTheFirstScriptIs(bool on) const {
        GameObject* g = spin->gameObject();
        return spin->enabled() == on && g->transform()->enabled() && g->GetComponent<engine::SpriteRenderer>()->enabled() &&
               g->GetComponent<engine::BoxCollider2D>()->enabled() && g->GetComponent<MGTweenLineWidth>()->enabled();
    }
};

struct CommandCase {
    const char* name;
    const char* command;
    engine::MessageArg arg;
    // Tells whether the command had its effect. It runs right after the call with no frame
    // between, and it may act on the boss itself, as the EnableScript row does.
    std::function<bool(CommandBoss&)> check;
};

class Commands : public BossParts, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(Commands, ResolveTheirPathAndActOnIt) {
    const CommandCase& c = GetParam();
    CommandBoss b;
    b.Start();
    StepFrames(1);
    // CallHandler looks the command up by name and returns false for one that is not registered,
    // so a misspelt name fails here and not as a missing effect.
    ASSERT_TRUE(b.ev->CallHandler(c.command, c.arg)) << c.command << " is a registered command";
    EXPECT_TRUE(c.check(b)) << c.command;
    // A path that leads nowhere is only written to the log and does not change the result of the
    // call, so the log is checked too.
    EXPECT_FALSE(log.Contains("Object not found")) << c.command;
}

// Text arguments with a bar carry a path and a value: Lamp|7 sets sorting order 7 on Lamp,
// Body/Arm|Open plays the state Open. For OnSetEnableAnimator the value True switches the animator
// off, as the row's check expects.
INSTANTIATE_TEST_SUITE_P(
    Table, Commands,
    ::testing::Values(
        CommandCase{"FireByName", "OnFire", std::string("Ring"),
                    [](CommandBoss&) { return engine::bullets::BulletPool::root()->childCount() > 0; }},
        CommandCase{"FireByPath", "OnFirePath", std::string("Guns/Ring"),
                    [](CommandBoss&) { return engine::bullets::BulletPool::root()->childCount() > 0; }},
        CommandCase{"PlayChildAnimator", "OnPlayAnimator", std::string("Body/Arm|Open"),
                    [](CommandBoss& b) { return b.child->GetCurrentAnimatorStateInfo(0).IsName("Open"); }},
        CommandCase{"DisableChildAnimator", "OnSetEnableAnimator", std::string("Body/Arm|True"),
                    [](CommandBoss& b) { return !b.child->enabled(); }},
        CommandCase{"HideModule", "OnHideModule", std::string("Body/A"),
                    [](CommandBoss& b) { return !b.a->gameObject()->activeSelf(); }},
        CommandCase{"DisableObject", "OnDisableObject", std::string("Lamp"),
                    [](CommandBoss& b) { return !b.ctrl->transform()->Find("Lamp")->gameObject()->activeSelf(); }},
        CommandCase{"PlayParticle", "OnPlayParticle", std::string("Fx"),
                    [](CommandBoss& b) {
                        return b.ctrl->transform()->Find("Fx")->gameObject()->GetComponent<engine::ParticleSystem>()->isPlaying();
                    }},
        CommandCase{"SortingOrder", "OnSetLayer", std::string("Lamp|7"),
                    [](CommandBoss& b) {
                        return b.ctrl->transform()->Find("Lamp")->gameObject()->GetComponent<engine::SpriteRenderer>()->sortingOrder == 7;
                    }},
        CommandCase{"PlayAudioAtFullVolume", "OnPlayAudioMaxVol", std::string("Hum"),
                    [](CommandBoss& b) {
                        auto* a = b.ctrl->transform()->Find("Hum")->gameObject()->GetComponent<engine::AudioSource>();
                        return a->volume() == 1.0f;
                    }},
        CommandCase{"DisableScript", "OnDisableScript", std::string("Spinner"),
                    [](CommandBoss& b) { return b.OnlyTheFirstScriptIs(false); }},
        CommandCase{"EnableScript", "OnEnableScript", std::string("Spinner"),
                    [](CommandBoss& b) {
                        // The command has already run once, on a script that was enabled, which
                        // shows nothing. The script is switched off here and the command called
                        // again, so that the change can be seen.
                        b.spin->SetEnabled(false);
                        b.ev->OnEnableScript("Spinner");
                        return b.OnlyTheFirstScriptIs(true);
                    }},
        CommandCase{"UseBeam", "OnUseBeam", 1, [](CommandBoss& b) { return b.ctrl->isUsingBeam; }},
        CommandCase{"Jump", "OnJump", 1, [](CommandBoss& b) { return b.ctrl->isJumping; }},
        CommandCase{"ForceKill", "OnForceKill", std::monostate{},
                    [](CommandBoss& b) { return b.ctrl->hp <= 0.0f && !b.ctrl->hasDieAnim; }}),
    testsupport::CaseName{});

TEST_F(BossParts, CommandsRefuseWhatTheyMustAndReportMissingPaths) {
    CommandBoss b;
    b.Start();
    StepFrames(1);
    // While jumping only listed emitters fire.
    b.ctrl->isJumping = true;
    b.ev->OnFire("Ring");
    EXPECT_EQ(engine::bullets::BulletPool::root()->childCount(), 0);
    // The list is the only thing that changes between the two calls. The first was refused with an
    // empty list, so the bullets now in the pool come from the entry for Ring.
    b.ev->jumpingShotIds = {"Ring"};
    b.ev->OnFire("Ring");
    EXPECT_GT(engine::bullets::BulletPool::root()->childCount(), 0);
    b.ctrl->isJumping = false;
    // A disabled path|state is ignored; the same path with another state still plays.
    b.ev->OnDisableAnimator("Body/Arm|Open");
    b.ev->OnPlayAnimator("Body/Arm|Open");
    // Idle is the starting state, so still being in it shows that playing Open was refused.
    EXPECT_TRUE(b.child->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    b.ev->OnPlayAnimator("Body/Arm|Idle");
    // A missing path is logged on every call and searched again.
    b.ev->OnEnableObject("Nowhere");
    b.ev->OnEnableObject("Nowhere");
    // Two calls give two messages, so a failed search is not remembered. Otherwise the object
    // created next under the same path would never be found.
    EXPECT_EQ(log.Count("Object not found: Nowhere"), 2);
    // Created switched off, so the command has something to change, and so the search must also
    // find inactive objects.
    GameObject::Create("Nowhere", b.ctrl->transform())->SetActive(false);
    b.ev->OnEnableObject("Nowhere");
    EXPECT_TRUE(b.ctrl->transform()->Find("Nowhere")->gameObject()->activeSelf());
    // Only registered operations are reachable by name.
    EXPECT_FALSE(b.ev->CallHandler("Destroy"));
}

}  // namespace

namespace {

// ---- effects ----

TEST_F(BossParts, DimSetsTheAlphaOfEveryModulesBurningEffectFromAnAnimationEvent) {
    SmallBoss boss;
    for (MGBaseModule* m : {boss.a, boss.b, boss.core}) {
        auto* fx = GameObject::Create("Burning", m->transform())->AddComponent<engine::ParticleSystem>();
        // The colour channels have different values, so a dim that touched more than the alpha
        // would show below.
        fx->main.startColor = engine::Color(1.0f, 0.5f, 0.2f, 1.0f);
        m->effectBurning = fx;
    }
    // Only the module's reference is dropped; its Burning object still exists. The dim has to step
    // over the empty reference and go on to the core, which comes after b.
    boss.b->effectBurning.Reset();  // a module without one is left alone
    GameObject* anim = GameObject::Create("Anim", boss.ctrl->transform());
    anim->AddComponent<MGDimBurnEffect>()->alpha = 0.25f;
    boss.Start();
    // SendMessage calls the method by its name, as an animation event does, so renaming Dim breaks
    // the link without a compile error.
    anim->SendMessage("Dim");
    for (MGBaseModule* m : {boss.a, boss.core}) {
        const engine::Color c = m->effectBurning->main.startColor;
        EXPECT_FLOAT_EQ(c.a, 0.25f);
        EXPECT_FLOAT_EQ(c.r, 1.0f);
        EXPECT_FLOAT_EQ(c.g, 0.5f);
        EXPECT_FLOAT_EQ(c.b, 0.2f);
    }
}

TEST_F(BossParts, AVariantScalesTheHeatOfEveryFlameBelowItsBossInactiveOnesToo) {
    engine::Resources::ReplaceTemplate("Test/FlameBoss", [](GameObject& root) {
        root.AddComponent<MGBossController>()->boss = true;
        GameObject* on = GameObject::Create("FlameOn", root.transform());
        on->AddComponent<engine::ParticleSystem>();
        // One flame heats and the other cools. Both must be scaled with their sign kept: a
        // multiplier of 2.5 turns 3 into 7.5 and -2 into -5, and 1 leaves them as they are.
        on->AddComponent<MGFlameParticle>()->tempPerHit = 3.0f;
        GameObject* off = GameObject::Create("FlameOff", root.transform());
        off->AddComponent<engine::ParticleSystem>();
        off->AddComponent<MGFlameParticle>()->tempPerHit = -2.0f;
        off->SetActive(false);
    });
    for (float mult : {1.0f, 2.5f}) {
        SCOPED_TRACE(mult);
        GameObject* g = GameObject::Create("Variant");
        // The variant builds its boss as soon as it is enabled; boss is read below without a frame
        // in between. Prefab, hit points and multiplier therefore have to be set while the object
        // is off.
        g->SetActive(false);
        auto* v = g->AddComponent<MGBossVariant>();
        v->prefab = "Test/FlameBoss";
        v->maxHP = 100.0f;
        v->tempPerHitMult = mult;
        g->SetActive(true);
        ASSERT_NE(v->boss.get(), nullptr);
        std::vector<float> heat;
        // The argument true includes inactive children. Without it FlameOff would be left out and
        // the list would hold one value instead of two.
        for (MGFlameParticle* f : v->boss->gameObject()->GetComponentsInChildren<MGFlameParticle>(true)) heat.push_back(f->tempPerHit);
        EXPECT_EQ(heat, (std::vector<float>{3.0f * mult, -2.0f * mult}));
        engine::Destroy(g);
        StepFrames(1);
    }
}

}  // namespace
