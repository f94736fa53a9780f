// What an enemy does after its entry flight (chase, jumps, place swaps, move-around, squid
// darts, the slot walk on the event bus), plus its looks, sounds and developer-channel logs.
#include <gtest/gtest.h>

#include <set>

#include <functional>
#include <string>
#include <vector>

#include "enemies/RoundFixture.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/TrapManager.h"
#include "enemies/flight/EnemyFly.h"
#include "profile/ItemManager.h"
#include "enemies/projectiles/Ebomb.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/backkey/EventManager.h"
#include "framework/sound/SoundManager.h"
#include "profile/GAMESTATE.h"
#include "support/CaseName.h"

namespace enemytest {
namespace {

const engine::Vector3 kPlayer{0.0f, -5.0f, 0.0f};
const engine::Vector3 kSlot{1.0f, 3.0f, 0.0f};

// ---- timed manoeuvres: entry flight to (1, 3) in 0.5 s, then what the parameters select ----

struct Checkpoint {
    float t;  // seconds since the spawn
    engine::Vector3 at;
    float tolerance;
};

struct ManoeuvreCase {
    const char* name;
    std::function<void(EnemyFlyObject&)> set;
    std::vector<Checkpoint> checks;
};

class Manoeuvres : public RoundFixture, public ::testing::WithParamInterface<ManoeuvreCase> {};

TEST_P(Manoeuvres, WhereTheEnemyIs) {
    const ManoeuvreCase& c = GetParam();
    EnemyFlyObject f = StraightPath(kSlot.x, kSlot.y, 0.5f);
    c.set(f);
    Enemy* e = Spawn(Record(1000), f);
    float now = 0.0f;
    for (const Checkpoint& p : c.checks) {
        StepSeconds(p.t - now);
        now = p.t;
        const engine::Vector3 pos = e->transform()->position();
        EXPECT_LE(engine::Vector3::Distance(pos, p.at), p.tolerance)
            << "at " << p.t << " s: (" << pos.x << ", " << pos.y << ")";
    }
}

const engine::Vector3 kBelowSlot{0.38f, -1.96f, 0.0f};  // one second at 5 u/s toward the player

INSTANTIATE_TEST_SUITE_P(
    Table, Manoeuvres,
    ::testing::Values(ManoeuvreCase{"NoManoeuvreHoldsTheSlot", [](EnemyFlyObject&) {}, {{3.0f, kSlot, 1e-3f}}},
                      // 2 s plus a whole second drawn from {-1, 0}; the chase then follows the player.
                      ManoeuvreCase{"ChaseEndsOnThePlayer",
                                    [](EnemyFlyObject& f) {
                                        f.moveToChar = true;
                                        f.durationMoveToChar = 2.0f;
                                    },
                                    {{2.55f, kPlayer, 1e-3f}, {4.6f, kPlayer, 1e-3f}}},
                      ManoeuvreCase{"NewKindOfChaseStopsThreeAboveThePlayer",
                                    [](EnemyFlyObject& f) {
                                        f.moveToChar = f.newType = true;
                                        f.durationMoveToChar = 2.0f;
                                    },
                                    {{2.55f, {0.0f, -2.0f, 0.0f}, 0.81f}}},
                      // Jump after 0.5 s, land after 1 s, 1 s back, the next jump 0.5 s later.
                      ManoeuvreCase{
                          "RepeatedJumpLandsOnThePlayerAndComesBack",
                          [](EnemyFlyObject& f) {
                              f.jumpToChar = true;
                              f.delayJump = 0.5f;
                              f.durationHit = 1.0f;
                          },
                          // Just landed at 2.02 s; at 4 s off the slot again (the slot is 8 from the player).
                          {{0.95f, kSlot, 1e-3f}, {2.02f, kPlayer, 1.0f}, {3.1f, kSlot, 1e-3f}, {4.0f, kPlayer, 7.0f}}},
                      // Flies along its down axis, leaves the screen, reappears above and settles in its slot.
                      ManoeuvreCase{"MoveAroundPassesThePlayerAndReturnsFromAbove",
                                    [](EnemyFlyObject& f) {
                                        f.isMoveRound = true;
                                        f.delayStartMoveAround = 0.2f;
                                    },
                                    {{1.7f, kBelowSlot, 0.5f}, {9.5f, kSlot, 1e-3f}}},
                      // Turns 0.5 s, darts at most 1.5 s to near a point within 2 of the player, then rests.
                      ManoeuvreCase{"SquidDartsNearThePlayer",
                                    [](EnemyFlyObject& f) {
                                        f.isSquidMove = true;
                                        f.timeDelayMoveSquid = 0.1f;
                                        f.durationSquidMove = 1.0f;
                                        f.durationBetweentSquidMove = 5.0f;
                                    },
                                    {{0.55f, kSlot, 1e-3f}, {2.7f, kPlayer, 5.2f}}}),
    testsupport::CaseName{});

using Manoeuvre = RoundFixture;

// A teleporting gunner whose route starts above the screen, as generated waves' gunners do,
// keeps hopping from point to point after each attack: it never waits up there for an attack
// animation it does not have, so it comes down where the ship can reach it, again and again.
TEST_F(Manoeuvre, AGunnerKeepsHoppingAndComesOnTheScreen) {
    EnemyFlyObject f = StraightPath(0.0f, 3.0f, 1.5f);
    f.paths = {{0.0f, 8.5f, 0.0f}, {0.0f, 3.0f, 0.0f}, {1.5f, 2.0f, 0.0f}};
    f.isTeleEnemy = true;
    f.timeBetwenMove = 1.0f;
    f.durationMoveTele = 0.3f;
    Enemy* e = Spawn(Record(1000), f, "EnemyGun");
    ASSERT_NE(e, nullptr);
    int onScreen = 0;
    std::set<int> points;
    for (int i = 0; i < 60 * 12; ++i) {
        StepFrames(1);
        const engine::Vector3 p = e->transform()->position();
        if (p.y < ItemManager::sizeYCamera) ++onScreen;
        for (size_t k = 0; k < f.paths.size(); ++k) {
            if (engine::Vector3::Distance(p, f.paths[k]) < 0.05f) points.insert(static_cast<int>(k));
        }
    }
    EXPECT_EQ(points.size(), f.paths.size()) << "it visits every point of its route";
    EXPECT_GT(onScreen, 60 * 4) << "mostly where the ship's bullets reach";
}

TEST_F(Manoeuvre, HitToFlyJumpsOnlyWhenHitAndRearmsOnReturn) {
    EnemyFlyObject f = StraightPath(kSlot.x, kSlot.y, 0.5f);
    f.hitTofly = true;
    f.durationHit = 1.0f;
    Enemy* e = Spawn(Record(1000), f);
    StepSeconds(2.0f);
    EXPECT_NEAR(engine::Vector3::Distance(e->transform()->position(), kSlot), 0.0f, 1e-3f);
    for (int hit = 0; hit < 2; ++hit) {
        HitWith(e, 0.1f);
        StepSeconds(1.02f);  // landed; the eased way back has just begun
        EXPECT_LT(engine::Vector3::Distance(e->transform()->position(), kPlayer), 1.0f) << "hit " << hit;
        StepSeconds(1.1f);
        EXPECT_NEAR(engine::Vector3::Distance(e->transform()->position(), kSlot), 0.0f, 1e-3f) << "hit " << hit;
    }
}

TEST_F(Manoeuvre, APlaceSwapperTradesSlotsWithAnOrdinaryNeighbourOnce) {
    const engine::Vector3 left{-0.5f, 3.0f, 0.0f}, right{0.5f, 3.0f, 0.0f};
    EnemyFlyObject f = StraightPath(left.x, left.y, 0.5f);
    f.isSwapped = true;
    f.nextSwad = 0.3f;
    Enemy* swapper = Spawn(Record(1000), f);
    Enemy* neighbour = Spawn(Record(1000), StraightPath(right.x, right.y, 0.5f));
    StepSeconds(6.0f);
    EXPECT_NEAR(engine::Vector3::Distance(swapper->transform()->position(), right), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(neighbour->transform()->position(), left), 0.0f, 1e-3f);
    // The last partner is never drawn again and there is no other one.
    StepSeconds(4.0f);
    EXPECT_NEAR(engine::Vector3::Distance(swapper->transform()->position(), right), 0.0f, 1e-3f);
}

// ---- the slot walk, started by the wave's "SwappedEnemy" event ----

TEST_F(Manoeuvre, TheSwappedEnemyEventStartsTheSlotWalkOfSubscribedEnemiesOnly) {
    const engine::Vector3 a0{-1.0f, 3.0f, 0.0f}, b0{1.0f, 3.0f, 0.0f};
    auto walker = [](const engine::Vector3& slot, int id, std::vector<int> route) {
        EnemyFlyObject f = StraightPath(slot.x, slot.y, 0.5f);
        f.isSwappedEnemy = true;
        f.idSwapp = id;
        f.pathsPointSwap = std::move(route);
        f.totalPointSwapp = 2;
        f.durationSwap = 0.5f;
        return f;
    };
    Enemy* a = Spawn(Record(1000), walker(a0, 0, {1, 0}));
    Enemy* b = Spawn(Record(1000), walker(b0, 1, {0, 1}));
    StepSeconds(1.0f);
    ASSERT_EQ(GAMESTATE::listSwappEne.size(), 2u);
    EXPECT_EQ(EventManager::Instance()->eventDic["SwappedEnemy"].listenerCount(), 2);
    EXPECT_NEAR(engine::Vector3::Distance(a->transform()->position(), a0), 0.0f, 1e-3f);  // waits for the event

    EventManager::TriggerEvent("SwappedEnemy");
    StepSeconds(0.55f);
    EXPECT_NEAR(engine::Vector3::Distance(a->transform()->position(), b0), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(b->transform()->position(), a0), 0.0f, 1e-3f);
    StepSeconds(1.55f);  // 1 s rest, then the next leg of the route
    EXPECT_NEAR(engine::Vector3::Distance(a->transform()->position(), a0), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Vector3::Distance(b->transform()->position(), b0), 0.0f, 1e-3f);

    // A disabled walker leaves the bus; one whose next slot is unknown ends its walk.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(EventManager::Instance()->eventDic["SwappedEnemy"].listenerCount(), 1);
    GAMESTATE::listSwappEne.erase(1);
    StepSeconds(3.0f);
    EXPECT_NEAR(engine::Vector3::Distance(a->transform()->position(), a0), 0.0f, 1e-3f);
}

TEST_F(Manoeuvre, ASwapWaveEmptiesTheSlotTableAndRaisesTheEventAfterItsDelay) {
    int raised = 0;
    EventManager::AddListener("SwappedEnemy", [&raised] { ++raised; });
    auto* g = engine::GameObject::Create("SwapWave");
    g->SetActive(false);
    auto* wave = g->AddComponent<SpawnEnemy>();
    wave->isWaveSwapp = true;
    wave->delayStartSwapp = 0.5f;
    wave->nameData = "NoSuchWave";
    g->SetActive(true);
    StepFrames(1);  // its first run switches it off
    ASSERT_FALSE(g->activeSelf());
    GAMESTATE::listSwappEne[7] = {1.0f, 1.0f, 0.0f};
    raised = 0;
    g->SetActive(true);
    EXPECT_TRUE(GAMESTATE::listSwappEne.empty());
    StepSeconds(0.45f);
    EXPECT_EQ(raised, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(raised, 1);
}

// ---- looks, sounds, logs ----

std::string LookName(Enemy* e) {
    auto* r = e->transform()->GetChild(0)->GetChild(0)->gameObject()->GetComponent<engine::SpriteRenderer>();
    return r && r->sprite ? r->sprite->name : std::string("(none)");
}

TEST_F(Manoeuvre, TheLookFollowsTheEnemyTypeExceptForSquids) {
    EnemyObject rec = Record(10);
    rec.typeEnemy = 3;
    EXPECT_EQ(LookName(Spawn(rec, StraightPath(0, 3, 0.5f))), "Look3");
    rec.typeEnemy = 12;
    EXPECT_EQ(LookName(Spawn(rec, StraightPath(1, 3, 0.5f))), "Look12");
    EXPECT_EQ(LookName(Spawn(rec, StraightPath(2, 3, 0.5f), "EnemySquid")), "(none)");
    // The mini enemy takes its look at its first frame.
    Enemy* mini = Spawn(rec, StraightPath(-1, 3, 0.5f), "MiniEnemy");
    StepFrames(1);
    EXPECT_EQ(LookName(mini), "Look12");
}

int OneShots(const std::string& clip) {
    int n = 0;
    for (const auto& r : SoundManager::Instance()->fxSource->oneShots()) n += r.clip && r.clip->name == clip;
    return n;
}

TEST_F(Manoeuvre, DeathsTeleportsAndBombsPlayTheirSounds) {
    SoundManager::Instance();
    Enemy* dying = Spawn(Record(10), StraightPath(0, 3, 0.2f));
    HitWith(dying, 50);
    EXPECT_EQ(OneShots(GAMESTATE::SOUND_ENEMY_DIE), 1);

    Enemy* tele = Spawn(Record(1000), StraightPath(1, 3, 0.2f));
    tele->isTeleAttack = true;  // the attack starts where the entry ends
    StepSeconds(0.2f + 4.1f);   // 3 s + 1 s: it vanishes
    EXPECT_EQ(OneShots(GAMESTATE::SOUND_TELEPORT), 1);
    StepSeconds(3.1f);  // 0.6 + 1.5 + 1 s: it reappears
    EXPECT_EQ(OneShots(GAMESTATE::SOUND_TELEPORT), 2);

    auto* bomb = pool->Spawn<Ebomb>("BombEnemy", {0, 0, 0}, engine::Quaternion::identity());
    ASSERT_NE(bomb, nullptr);
    ASSERT_NE(bomb->bomdExplo, nullptr);
    bomb->Explosive();
    bomb->Explosive();  // once only
    EXPECT_EQ(OneShots(bomb->bomdExplo->name), 1);
}

TEST_F(Manoeuvre, TrapWindowsLogOnTheLumisChannel) {
    auto* trap = engine::GameObject::Create("Traps")->AddComponent<TrapManager>();
    trap->isFrozen = trap->isShield = true;
    Enemy* e = Spawn(Record(10), StraightPath(0, 3, 0.5f));
    for (int i = 0; i < 600 && !(e->isFrozenAttack && e->isShield); ++i) StepFrames(1);
    ASSERT_TRUE(e->isFrozenAttack && e->isShield);
    // Log lines are plain text; the Lumis channel is on, so both lines are written.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Enemy Be Frozen"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Enemy Be Shield"));
}

}  // namespace
}  // namespace enemytest
