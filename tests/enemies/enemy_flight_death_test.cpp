// Death, drops and score; path flight and dives; enemy bullets and bombs; the endless generator.
#include <set>

#include <gtest/gtest.h>

#include "enemies/EnemyAttackDesign.h"
#include "enemies/RoundFixture.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/flight/EnemyFly.h"
#include "enemies/projectiles/EBull.h"
#include "enemies/projectiles/Ebomb.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/CircleCollider2D.h"
#include "framework/GameContext.h"
#include "engine/Time.h"
#include "liveops/AchivermentManager.h"
#include "liveops/DailyQuestManager.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/BonusController.h"
#include "round/RoundScreens.h"
#include "round/LevelManager.h"
#include "round/RoundWidgets.h"
#include "engine/GameObject.h"
#include "support/CaseName.h"
#include "support/Round.h"

namespace enemytest {
namespace {

using EnemyDeath = RoundFixture;

// Lists the kind of each bonus now in the scene, in the order FindObjectsOfType returns them. In
// the drop cases below, 10 is a power item and 11 a super item.
std::vector<int> BonusKinds() {
    std::vector<int> kinds;
    for (BonusController* b : engine::FindObjectsOfType<BonusController>()) kinds.push_back(b->typeBonus);
    return kinds;
}

TEST_F(EnemyDeath, AKillScoresInEndlessCountsAndReturnsToThePool) {
    round->endless = true;
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<UIGameplay>();
    UIGameplay::instance = hud;
    hud->scoreController = engine::GameObject::Create("Score")->AddComponent<Score>();
    // One enemy counted as alive, so the kill brings the count to 0 and a second decrement by Des
    // below would show as -1.
    SpawnEnemy::count = 1;
    EnemyObject rec = Record(20);
    rec.pointForDie = 7;
    Enemy* e = Spawn(rec, StraightPath(0, 3, 1));
    HitWith(e, 25);
    EXPECT_EQ(hud->scoreController->point, 7);
    EXPECT_EQ(ItemManager::enemyDeathCount, 1);
    EXPECT_EQ(SpawnEnemy::count, 0);
    EXPECT_EQ(AchivermentManager::coutChickenKill, 1);
    EXPECT_TRUE(GameManager::aliveEnemies.empty());
    EXPECT_EQ(Spawned("EnemyNew"), 0);
    // A second death path (the screen-clear item on the despawned enemy) does nothing more.
    e->Des();
    EXPECT_EQ(SpawnEnemy::count, 0);
}

// The ship's laser kills count in the wave's death count like bullet kills, so the kill number
// that earns the campaign's power or super drop is reached by laser kills too.
TEST_F(EnemyDeath, LaserKillsCountAndEarnTheCountedDrop) {
    round->levelScene = DecodeData::Get(GAMESTATE::LEVEL, 0);
    round->difficultLevelCampaign = 0;
    // The counted drop is tested under this condition, so the test stops here if the stored level
    // and difficulty do not meet it.
    ASSERT_TRUE(round->IsAffectDiffiult());
    ItemManager::enemyDeathCount = 0;
    // The drop is due at the second kill. Making it sets the index back to 0, which is how the
    // test tells that it was made.
    ItemManager::spawBonusIndex = 2;
    for (int i = 0; i < 2; ++i) {
        Enemy* e = Spawn(Record(20), StraightPath(static_cast<float>(i), 3, 1));
        e->TakeDamageByLazer(25.0f, 0.0f);
    }
    EXPECT_EQ(ItemManager::enemyDeathCount, 2);
    EXPECT_EQ(ItemManager::spawBonusIndex, 0) << "the counted drop was made";
    const std::vector<int> kinds = BonusKinds();
    ASSERT_EQ(kinds.size(), 1u);
    // Either item is accepted, because the choice between power and super is not fixed by a seed
    // here.
    EXPECT_TRUE(kinds[0] == 10 || kinds[0] == 11) << kinds[0];
}

// One enemy record and the bonus kinds its death must leave. percentBonus and dropType drive the
// rolled drop, dropBonusEnemy the forced one: 1 for power, 2 for super.
struct DropCase {
    const char* name;
    int percentBonus;
    int dropType;
    int dropBonusEnemy;
    bool cooldownsFresh;  // false: every family has just dropped
    std::vector<int> kinds;
};

class DropRolls : public RoundFixture, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropRolls, WhatADeathDrops) {
    const DropCase& c = GetParam();
    // Stamps the ship, bonus and super families with the current time, so a rolled drop finds its
    // cooldown still running.
    if (!c.cooldownsFresh) {
        auto* ctx = GameContext::Instance();
        ctx->lastSpawShipTime = ctx->lastSpawBonusTime = ctx->lastSpawSuperTime = engine::Time::realtimeSinceStartup();
    }
    EnemyObject rec = Record(1);
    rec.percentBonus = c.percentBonus;
    rec.dropType = c.dropType;
    rec.dropBonusEnemy = c.dropBonusEnemy;
    Enemy* e = Spawn(rec, StraightPath(0, 3, 1));
    // Seeded after the spawn, so random numbers used while spawning do not shift the ones the
    // death uses.
    engine::Random::InitState(7);
    HitWith(e, 5);
    EXPECT_EQ(BonusKinds(), c.kinds) << c.name;
}

// The chances are 0 or 100, so the outcome does not hang on a lucky roll. The forced rows have a
// chance of 0 and a running cooldown, yet still drop: a forced item passes by both checks, while
// the same cooldown stops the sure power item.
INSTANTIATE_TEST_SUITE_P(Rolls, DropRolls,
                         ::testing::Values(DropCase{"no_chance", 0, 0, 0, true, {}},
                                           DropCase{"sure_super", 100, 2, 0, true, {11}},
                                           DropCase{"sure_power", 100, 1, 0, true, {10}},
                                           DropCase{"sure_power_in_cooldown", 100, 1, 0, false, {}},
                                           DropCase{"forced_super_ignores_cooldown", 0, 0, 2, false, {11}},
                                           DropCase{"forced_power", 0, 0, 1, false, {10}}),
                         testsupport::CaseName{});

// With 200 sure drops the expected super count is 200 * 0.25 = 50. The bounds of 31 to 74 leave
// room for chance but would catch a swapped or even split.
TEST_F(EnemyDeath, SeededItemRollsSplitSuperAndPower) {
    // percentBonus above 49 and no type: 25 in 100 of the successful rolls give a super item.
    int super = 0, power = 0;
    engine::Random::InitState(99);
    for (int i = 0; i < 200; ++i) {
        EnemyObject rec = Record(1);
        rec.percentBonus = 100;
        Enemy* e = Spawn(rec, StraightPath(0, 3, 1));
        auto* ctx = GameContext::Instance();
        // Moved far into the past before each kill, or the cooldown from the previous drop could
        // swallow this one and the total would fall short of 200.
        ctx->lastSpawBonusTime = ctx->lastSpawSuperTime = -1000.0f;
        HitWith(e, 5);
    }
    // The conditional picks which counter to raise; a kind other than 11 counts as power.
    for (int k : BonusKinds()) (k == 11 ? super : power) += 1;
    EXPECT_EQ(super + power, 200);
    EXPECT_GT(super, 30);
    EXPECT_LT(super, 75);
}

TEST_F(EnemyDeath, DronePickupsBringOnlyDronesThePlayerOwns) {
    // Drones 4 and 6 unlocked, not the first two: kills bring 4s and 6s, never 1 or 2.
    ItemManager::SetMiniShip(4);
    ItemManager::SetMiniShip(6);
    // Refreshes the count of owned drones after the two unlocks; the assert makes sure both were
    // seen before any kill is made.
    round->CheckAvaiableMini();
    ASSERT_EQ(ItemManager::countAvaiableMini, 2);
    std::set<int> kinds;
    engine::Random::InitState(7);
    // Drone drops are random, so kills go on until two different drones have appeared, with 600 as
    // the limit. A drone the player does not own would enter the set too and fail the comparison.
    for (int i = 0; i < 600 && kinds.size() < 2; ++i) {
        // Cleared for each kill, so a drone dropped earlier in the round does not stand in the way
        // of another.
        round->isDropMini = false;
        HitWith(Spawn(Record(1), StraightPath(0, 3, 1)), 5);
        // The pickup's type counts from 0 and drone numbers from 1, so type 3 is drone 4. Pickups
        // still in the scene are found again on later passes, which the set absorbs.
        for (BonusMiniController* m : engine::FindObjectsOfType<BonusMiniController>()) kinds.insert(m->type + 1);
    }
    EXPECT_EQ(kinds, (std::set<int>{4, 6}));
}

// Both enemies carry a sure power drop, kind 10. At level 9, wave 9 the first kill gives kind 3 in
// its place, and the second gives the ordinary item, so the gift is not repeated.
TEST_F(EnemyDeath, TheWaveNineShipGiftComesOnce) {
    GameManager::levelScene = 9;
    LevelManager::Instance()->wave = 9;
    EnemyObject rec = Record(1);
    rec.percentBonus = 100;
    rec.dropType = 1;
    HitWith(Spawn(rec, StraightPath(0, 3, 1)), 5);
    HitWith(Spawn(rec, StraightPath(1, 3, 1)), 5);
    EXPECT_EQ(BonusKinds(), (std::vector<int>{3, 10}));
    EXPECT_TRUE(ItemManager::checkDrop);
}

TEST_F(EnemyDeath, ADeathBurstFiresOnlyBeyondThreeUnits) {
    round->endless = true;
    LevelManager::Instance()->wave = 100;  // chances capped at 20
    DailyQuestManager::campain_Quest = 5;  // today's death-burst quest
    // With the player at y -5, the first enemy dies 2 units away and must not burst; the second
    // dies 4 units away and must.
    for (float y : {-3.0f, -1.0f}) {
        Enemy* e = Spawn(Record(1), StraightPath(0, y, 0.2f));
        // Longer than the 0.2 s entry, so the enemy is standing on its end point when it is hit.
        StepSeconds(0.3f);
        e->randomFireSpecial = 1.0f;  // the spawn roll came up
        e->maxRandomFire = 20.0f;
        // The burst is seen through the quest's progress, which carries over between rows, so the
        // change is compared and not the total.
        const int before = DailyQuestManager::Progress(TypeDailyQuest::CAMPAIN, 5);
        HitWith(e, 5);
        EXPECT_EQ(DailyQuestManager::Progress(TypeDailyQuest::CAMPAIN, 5) - before, y == -1.0f ? 1 : 0)
            << "enemy at y " << y << ", player at -5";
    }
}

// ---- path flight and dives ----

using Flight = RoundFixture;

// The two flights last 1.0 s and 1.5 s. At 0.5 s the straight one is halfway, at y 5; after 1.6 s
// both have ended and must rest on the last point of their path.
TEST_F(Flight, StraightAndCurvedPathsEndOnTheirLastPoint) {
    EnemyFlyObject straight = StraightPath(-1, 2, 1.0f);
    EnemyFlyObject curved;
    curved.paths = {{3, 8, 0}, {0, 4, 0}, {-2, 3, 0}, {1, 1, 0}};
    curved.isCuver = true;
    curved.durationMove = 1.5f;
    Enemy* a = Spawn(Record(10), straight);
    Enemy* b = Spawn(Record(10), curved);
    StepSeconds(0.5f);
    EXPECT_NEAR(a->transform()->position().y, 5.0f, 0.1f);
    StepSeconds(1.1f);
    const engine::Vector3 pa = a->transform()->position();
    const engine::Vector3 pb = b->transform()->position();
    EXPECT_NEAR(pa.x, -1.0f, 1e-3f);
    EXPECT_NEAR(pa.y, 2.0f, 1e-3f);
    EXPECT_NEAR(pb.x, 1.0f, 1e-3f);
    EXPECT_NEAR(pb.y, 1.0f, 1e-3f);
    // The stun check is expected to be on once the entry flight has ended.
    EXPECT_TRUE(a->GetComponent<EnemyFly>()->startCheckStun);
}

// The pool hands back the same object, so a marker added on each spawn would pile up. The child
// count after the second spawn must equal the first, which means something only if both pointers
// are the same enemy.
TEST_F(Flight, ARespawnedEnemyKeepsOneDownMarker) {
    Enemy* e = Spawn(Record(10), StraightPath(0, 3, 0.2f));
    const int children = e->transform()->childCount();
    HitWith(e, 50);
    Enemy* again = Spawn(Record(10), StraightPath(0, 3, 0.2f));
    ASSERT_EQ(again, e);
    EXPECT_EQ(again->transform()->childCount(), children);
}

TEST_F(Flight, ATeleportRouteStartingAtIndexZeroUsesTheLastPoint) {
    EnemyFlyObject f;
    f.paths = {{-2, 2, 0}, {0, 3, 0}, {2, 2, 0}};
    f.isTeleEnemy = true;
    f.durationMove = 0.5f;
    f.durationMoveTele = 0.5f;
    Enemy* e = Spawn(Record(10), f, "EnemyGun");
    EnemyFly* fly = e->GetComponent<EnemyFly>();
    // Point 0 has no point before it, so the route has to wrap to the last one, (2, 2), instead of
    // reading index -1.
    fly->nextPosision = 0;
    fly->StartFly(f, 5.0f);
    StepSeconds(0.25f);  // the appearance wait and 0.2 s
    // Placed on the last point, now on its first leg back to point 0.
    EXPECT_GT(e->transform()->position().x, 1.5f);
    // The leg takes 0.5 s and about 0.2 s of it has passed, so 0.6 s more is enough to reach point
    // 0 at x -2.
    StepSeconds(0.6f);
    EXPECT_NEAR(e->transform()->position().x, -2.0f, 1e-3f);
}

TEST_F(Flight, AnEndOutsideTheMiddleBandStartsNoAttack) {
    round->endless = true;
    LevelManager::Instance()->wave = 100;
    Enemy* e = Spawn(Record(10), StraightPath(3.8f, 3, 0.2f));
    e->isFast = true;
    // Well past the 0.2 s entry, so an attack would have had time to begin. The return marker
    // still being a child of the enemy shows that none did: a dive detaches it.
    StepSeconds(5.0f);
    EXPECT_NEAR(e->transform()->position().x, 3.8f, 1e-3f);
    EXPECT_TRUE(e->posReturn->IsChildOf(e->transform()));
}

TEST_F(Flight, AStraightFastDiveLeavesAndReturnsToItsSlot) {
    Enemy* e = Spawn(Record(10), StraightPath(1, 3, 0.5f));
    e->isFast = true;
    // Below any chance roll, so the dive goes straight down instead of towards the player.
    e->rateTargetPlayer = -1.0f;  // never aimed
    e->loopFastAttack = 0.5f;
    StepSeconds(0.6f);
    // The marker is detached to hold the slot while the enemy moves; left as a child it would
    // travel along and there would be no place to return to.
    ASSERT_FALSE(e->posReturn->IsChildOf(e->transform()));
    StepSeconds(0.4f + 0.5f + 1.0f + 0.5f);  // start wait, pause, charge, half the dive
    EXPECT_LT(e->transform()->position().y, 0.0f);
    // The shield is up during the dive and must be down again once the enemy is back in its slot.
    EXPECT_TRUE(e->protectByShield);
    StepSeconds(0.5f + 1.6f);  // rest of the dive, flight back
    EXPECT_NEAR(e->transform()->position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(e->transform()->position().y, 3.0f, 1e-3f);
    EXPECT_TRUE(e->isCheckReturn);
    EXPECT_FALSE(e->protectByShield);
}

// The planner exists before the enemies because the diver is chosen at spawn: the flags are
// checked with no frame in between. With maxEnemyFly at 1, the first enemy takes the one place and
// the second stays in formation.
TEST_F(Flight, APlannedDiverSwoopsAndComesBackToItsSlot) {
    auto* planner = engine::GameObject::Create("Planner")->AddComponent<EnemyAttackDesign>();
    planner->maxEnemyFly = 1;
    planner->maxFlyAttack = 100;
    planner->timeFly = 2.0f;
    // Longer than the 1.6 s stepped after the swoop, so a second dive does not begin before the
    // final position check.
    planner->timeWaitNextFly = 3.0f;
    Enemy* diver = Spawn(Record(10), StraightPath(0, 4, 0.5f));
    Enemy* other = Spawn(Record(10), StraightPath(1, 4, 0.5f));
    EXPECT_TRUE(diver->isFlyAttack);
    EXPECT_FALSE(other->isFlyAttack);
    // The swoop lasts timeFly, 2 s, so this stops 1 s into it, when the enemy must be away from
    // its slot and not yet marked as returned.
    StepSeconds(0.5f + 0.2f + 1.0f);  // entry, start delay, half the swoop
    EXPECT_FALSE(diver->isCheckReturn);
    EXPECT_GT(engine::Vector3::Distance(diver->transform()->position(), {0, 4, 0}), 0.1f);
    StepSeconds(1.0f + 1.6f);
    EXPECT_TRUE(diver->isCheckReturn);
    EXPECT_NEAR(diver->transform()->position().x, 0.0f, 1e-3f);
    EXPECT_NEAR(diver->transform()->position().y, 4.0f, 1e-3f);
}

// ---- enemy bullets and bombs ----

struct BulletCase {
    engine::Vector3 start;
    float seconds;
    bool alive;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BulletCase; without it a failing case would be printed as raw bytes.
void PrintTo(const BulletCase& c, std::ostream* os) { *os << "from " << c.start.x << " after " << c.seconds; }

class EnemyBullets : public RoundFixture, public ::testing::WithParamInterface<BulletCase> {};

TEST_P(EnemyBullets, LivesOnlyInsideThePlayArea) {
    const BulletCase& c = GetParam();
    EBull* b = pool->Spawn<EBull>("BullEnemy", c.start, engine::Quaternion::identity());
    b->speed = 10.0f;
    StepSeconds(c.seconds);
    EXPECT_EQ(b->gameObject()->activeInHierarchy(), c.alive);
}

// The first pair brackets the side limit: x 7.9 lives and 8.0 does not. The second pair brackets
// the length of flight from the centre at speed 10: 13 units after 1.3 s is inside, 14.5 units
// after 1.45 s is outside.
INSTANTIATE_TEST_SUITE_P(Area, EnemyBullets,
                         ::testing::Values(BulletCase{{7.9f, 0, 0}, 1.0f, true}, BulletCase{{8.0f, 0, 0}, 0.05f, false},
                                           BulletCase{{0, 0, 0}, 1.3f, true}, BulletCase{{0, 0, 0}, 1.45f, false}),
                         testsupport::CaseName{});

TEST_F(RoundFixture, ABombArmsLowOnTheScreenAndExplodes) {
    // Set 3.5 to the side, so a straight fall does not bring it within 3 units of the player. What
    // arms it is its height, somewhere between y -3.4 and -4.6.
    Ebomb* bomb = pool->Spawn<Ebomb>("BombEnemy", {3.5f, 5.0f, 0.0f}, engine::Quaternion::identity());
    bomb->speed = 6.0f;
    StepSeconds(1.4f);  // y 5 -> -3.4, more than 3 from the player at (0, -5)
    EXPECT_FALSE(bomb->isActiveBomd);
    StepSeconds(0.2f);
    EXPECT_TRUE(bomb->isActiveBomd);
    StepSeconds(0.7f);
    EXPECT_TRUE(bomb->exploded);
    EXPECT_FLOAT_EQ(bomb->speed, 0.0f);
    // The blast is checked just after the explosion, when the collider has grown to 1.5, and again
    // 0.7 s later, when the bomb must have left the scene.
    StepSeconds(0.1f);
    EXPECT_NEAR(bomb->collider->radius(), 1.5f, 1e-3f);
    StepSeconds(0.7f);
    EXPECT_FALSE(bomb->gameObject()->activeInHierarchy());
}

TEST_F(RoundFixture, AnOrdinaryPlayerBulletDoesNotArmABomb) {
    Ebomb* bomb = pool->Spawn<Ebomb>("BombEnemy", {0, 5, 0}, engine::Quaternion::identity());
    // Held still at y 5, so it cannot arm by falling low and the bullet is the one thing that
    // could arm it.
    bomb->speed = 0.0f;
    BulletController* b = testsupport::PlayerBullet({0, 5, 0}, 10);
    StepFrames(2);
    EXPECT_FALSE(bomb->isActiveBomd);
    player->typeBull = 8;
    b->typeBullet = BulletController::NIGHT_MARE;
    // Calls the contact by hand with the same bullet, so the changed ship and bullet types are
    // what make the difference.
    bomb->OnTriggerEnter2D(b->GetComponent<engine::Collider2D>());
    EXPECT_TRUE(bomb->isActiveBomd);
}

// ---- endless generator ----

TEST_F(RoundFixture, EndlessStageOneIsNineNormalWavesThenItsBoss) {
    auto* gen = EndlessLevelGenerator::Instance();
    gen->GenerateLevel(0, false);
    ASSERT_EQ(gen->levels.size(), 10u);
    // The wave number is one more than its index. The first three waves have levels in a fixed
    // range, 4 to 7, and are left out of the ordering check below.
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(gen->levels[static_cast<size_t>(w)].wave, w + 1);
        EXPECT_GE(gen->levels[static_cast<size_t>(w)].level, 4);
        EXPECT_LE(gen->levels[static_cast<size_t>(w)].level, 7);
    }
    // Starts at 4 so that the first pair compared is indexes 3 and 4; the last is 7 and 8, which
    // leaves out the boss at index 9. Equal sums are allowed.
    for (size_t i = 4; i < 9; ++i) EXPECT_LE(gen->levels[i - 1].SumWaveLevel(), gen->levels[i].SumWaveLevel());
    EXPECT_EQ(gen->levels[9].LevelName(), "DataBossCampaign/LevelBoss8-1");
    // Making the same stage again must not append a second set of ten waves.
    gen->GenerateLevel(0, false);
    EXPECT_EQ(gen->levels.size(), 10u);
    // Index 9 is the boss wave, and asking for it is what the milestone check below follows.
    gen->GetNextWave(9);
    EXPECT_TRUE(gen->IsReachMileStone(0));
    // An index far past the ten waves gives the boss wave's level and does not read outside the
    // list.
    EXPECT_EQ(gen->GetNextWave(57).LevelName(), gen->levels[9].LevelName());
}

TEST_F(RoundFixture, EndlessProgressIsStored) {
    auto* gen = EndlessLevelGenerator::Instance();
    EXPECT_EQ(EndlessLevelGenerator::GetSaveMileStone(), 1);
    EndlessLevelGenerator::SaveMileStone();
    EXPECT_EQ(EndlessLevelGenerator::GetSaveMileStone(), 2);
    EndlessLevelGenerator::SaveHighestWave(7);
    // A lower wave must not replace the stored 7. The checks below depend on it: 17 fits ten waves
    // plus 7, and 0.7 is 7 of 10, where a stored 3 would give 13 and 0.3.
    EndlessLevelGenerator::SaveHighestWave(3);
    EXPECT_EQ(gen->GetTotalPoints(2), 17);
    EXPECT_FLOAT_EQ(gen->GetStageProgress(1), 0.7f);
    // Written straight to the stored value to reach the end of the milestones without playing
    // through them; the reset then steps back by one, from 23 to 22.
    engine::Prefs::SetInt("mileStoneWave", 23);
    EXPECT_TRUE(gen->IsReachAllMileStone());
    EndlessLevelGenerator::ResetFinalMileStone();
    EXPECT_EQ(EndlessLevelGenerator::GetSaveMileStone(), 22);
    EXPECT_TRUE(EndlessLevelGenerator::IsResetFinalMilstone());
    // Waves compare by their sum, so 10 + 4 and 9 + 5 are equal at 14 although both fields differ.
    // A null wave orders before a real one.
    EndlessWave a{10, 4, false}, b{9, 5, false};
    EXPECT_EQ(a.CompareTo(&b), 0);
    EXPECT_EQ(a.CompareTo(nullptr), 1);
}

}  // namespace
}  // namespace enemytest
