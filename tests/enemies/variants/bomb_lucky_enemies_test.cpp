// The enemies released without set-up: the falling bomb of the bomb spawner (it drops into the
// field and bursts, or is shot down) and the lucky enemy (it pays the lucky pickup or flees).
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/ExtraRound.h"
#include "enemies/spawners/SpawnBombLucky.h"
#include "enemies/variants/BombingEnemy.h"
#include "enemies/variants/LuckyEnemy.h"
#include "engine/bullets/BulletPool.h"
#include "framework/utils/PoolUtils.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "round/pickups/ItemLuckyController.h"
#include "round/pickups/PickupTemplates.h"

namespace levels_extra {
namespace {

// Drives the bomb and the lucky enemy from spawn to end, releasing them straight from the pool or
// through their spawners. The tests follow timelines counted from the spawn, so changing one step
// shifts the checks after it. Outcomes are read from the shared SpawnEnemy::count and from pool
// counts, which show whether a death counted as a kill and which effects or pickups appeared.
class BombLuckyEnemyTest : public ExtraRound {
protected:
    // The one live copy of a pooled template, or nullptr.
    template <class T>
    T* Live() {
        // Copies waiting in the pool are inactive and must be skipped, or a returned enemy would
        // pass for a live one.
        for (T* t : engine::FindObjectsOfType<T>()) {
            if (t->gameObject()->activeInHierarchy()) return t;
        }
        return nullptr;
    }
    static int Shards() {
        // Adds shards in flight to those already returned, so the total does not fall when a shard
        // goes back to the pool.
        engine::Pool* p = engine::bullets::BulletPool::Get();
        return p->SpawnedCount("EnemyBombShard") + p->DespawnedCount("EnemyBombShard");
    }
    // Gives the enemy no data after the spawn, so its hit points and movement come from the
    // template and its own components. Returns nullptr if the pool spawned nothing.
    Enemy* SpawnBomb(const engine::Vector3& at) {
        engine::Transform* t = PoolUtils::Spawn("EnemyBomb", at, engine::Quaternion::identity());
        return t ? t->gameObject()->GetComponent<Enemy>() : nullptr;
    }
};

TEST_F(BombLuckyEnemyTest, BombSpawnerReleasesBombThatDropsAndBurstsOverTheShip) {
    // Set before the spawner exists, as the bomb spawner runs in a ship-skin mission.
    ItemManager::isSpecialSkin = true;
    Player* player = SpawnShip({0.0f, -5.0f, 0.0f});
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->isDie);
    auto* spawnerObj = engine::GameObject::Create("BombSpawner");
    spawnerObj->transform()->SetPosition({0.0f, 8.0f, 0.0f});
    auto* spawner = spawnerObj->AddComponent<SpawnEnemyBomb>();
    SpawnEnemy::count = 3;

    StepUntil([this] { return Live<EnemySpecial>() != nullptr; }, 60 * 10);
    EnemySpecial* bomb = Live<EnemySpecial>();
    ASSERT_NE(bomb, nullptr) << "a cycle waits at most 9 s";
    // Stops further cycles, so a second bomb cannot add shards or disturb the count of 8 below.
    spawner->StopAction();
    const engine::Vector3 start = bomb->transform()->position();
    EXPECT_NEAR(start.y, 8.0f, 1e-4f);
    EXPECT_LE(std::abs(start.x), 3.2f);
    Enemy* enemy = bomb->GetComponent<Enemy>();
    EXPECT_FLOAT_EQ(enemy->hp, 30.0f) << "the template's own hit points, without any set-up";
    // Stand right under it.
    ship->transform()->SetPosition({start.x, -5.0f, 0.0f});

    // 0.5 s before the first move, which takes 1 s; the drop starts 1 s into that move's start.
    StepSeconds(0.5f + 0.95f);
    // At 1.45 s the first move is almost done and the drop, due at 1.5 s, has not begun.
    EXPECT_NEAR(bomb->transform()->position().y, bomb->posYStart, 0.05f);
    EXPECT_GE(bomb->posYEnd, -2.5f);
    EXPECT_LE(bomb->posYEnd, 1.5f);
    StepSeconds(2.0f);  // the 2 s drop
    // At 3.45 s the drop has 0.05 s left, so the bomb is nearly at its end height and still
    // active. The next 0.25 s carry it past 3.5 s, where it bursts.
    EXPECT_NEAR(bomb->transform()->position().y, bomb->posYEnd, 0.1f);
    EXPECT_TRUE(bomb->gameObject()->activeInHierarchy());
    StepSeconds(0.25f);
    EXPECT_FALSE(bomb->gameObject()->activeInHierarchy()) << "back in the pool after its burst";
    EXPECT_EQ(Shards(), 8);
    EXPECT_EQ(SpawnEnemy::count, 3) << "bursting is not a kill";

    // The shard heading straight down reaches the ship at 2 units per second.
    StepSeconds(4.0f);
    // The burst is at a height from -2.5 to 1.5 and the ship at -5, so the shard has 2.5 to 6.5
    // units to fall. At 2 units per second that takes 1.25 to 3.25 s, within the 4 s stepped.
    EXPECT_TRUE(player->isDie);
}

TEST_F(BombLuckyEnemyTest, ShotDownBombCountsAsKillAndComesBackWhole) {
    MakeRound();
    SpawnEnemy::count = 3;
    Enemy* bomb = SpawnBomb({1.0f, 8.0f, 0.0f});
    ASSERT_NE(bomb, nullptr);
    StepSeconds(1.6f);  // dropping, its shield up
    ASSERT_TRUE(bomb->objShield->activeSelf());
    // Three hits of 10 use up the 30 hit points exactly, even with the shield showing.
    for (int i = 0; i < 3; ++i) testsupport::ShootAt(bomb, 10.0f);
    EXPECT_FALSE(bomb->gameObject()->activeInHierarchy());
    EXPECT_EQ(SpawnEnemy::count, 2) << "an outsider's kill lowers the wave's count too";
    EXPECT_EQ(Taken("FxEnemyBombDestroy"), 1);

    Enemy* again = SpawnBomb({-1.0f, 8.0f, 0.0f});
    // Getting the same copy back matters: the checks that follow prove that hit points, shield,
    // position and movement were reset for the second life.
    ASSERT_EQ(again, bomb) << "the same pooled copy";
    EXPECT_FLOAT_EQ(again->hp, 30.0f);
    EXPECT_FALSE(again->objShield->activeSelf());
    EXPECT_NEAR(again->transform()->position().x, -1.0f, 1e-4f);
    StepSeconds(0.4f);
    // A new bomb waits 0.5 s before it moves, so at 0.4 s a change in height could come only from
    // the first life.
    EXPECT_NEAR(again->transform()->position().y, 8.0f, 1e-3f) << "no drop left over from its last life";
    testsupport::ShootAt(again, 10.0f);
    EXPECT_FLOAT_EQ(again->hp, 20.0f);
    StepSeconds(4.0f);
    // By now 4.4 s have passed in the second life, beyond the burst at about 3.5 s.
    EXPECT_EQ(Shards(), 8) << "only the second life bursts: a bomb shot down never does";
}

// Adds a direct spawn of the lucky enemy, again without set-up, so its hit points must come from
// the ship being flown.
class LuckyEnemyTest : public BombLuckyEnemyTest {
protected:
    Enemy* SpawnLucky(const engine::Vector3& at) {
        engine::Transform* t = PoolUtils::Spawn("EnemyLucky", at, engine::Quaternion::identity());
        return t ? t->gameObject()->GetComponent<Enemy>() : nullptr;
    }
};

TEST_F(LuckyEnemyTest, HitPointsFollowTheShipFlown) {
    MakeRound();
    auto* shipObj = engine::GameObject::Create("Ship");
    auto* pc = shipObj->AddComponent<PlayerController>();
    // The controller is needed only for its ship type, so it is disabled and installed as the
    // instance by hand.
    pc->SetEnabled(false);
    PlayerController::Instance = pc;
    struct Case {
        int ship;
        float hp;
    };
    // The values follow 250 + 100 per ship type: type 4 gives 650 and type 9 gives 1150.
    for (Case c : {Case{0, 250.0f}, Case{4, 650.0f}, Case{9, 1150.0f}}) {
        // Must come before the spawn, since the hit points are set as the enemy is released.
        // Despawning at the end of each pass makes the next spawn work them out again.
        pc->typeBull = c.ship;
        Enemy* e = SpawnLucky({0.0f, 8.0f, 0.0f});
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->hp, c.hp) << "ship type " << c.ship;
        EXPECT_FLOAT_EQ(e->maxHp, c.hp);
        PoolUtils::Despawn(e->transform(), true);
    }
}

// The whole lucky path in a playing round: shot down, the enemy leaves the real lucky pickup
// (never an ordinary one) and the ship that touches it banks the reward once.
TEST_F(LuckyEnemyTest, ShotLuckyEnemyPaysTheLuckyPickupThatTheShipCollects) {
    Player* player = SpawnShip({0.0f, -5.0f, 0.0f});
    ASSERT_NE(player, nullptr);
    SpawnEnemy::count = 2;
    Enemy* e = SpawnLucky({0.0f, 8.0f, 0.0f});
    ASSERT_NE(e, nullptr);
    e->percentBonus = 100;  // even a sure drop chance makes no ordinary drop
    StepSeconds(1.5f);
    // Stored before the shot, because the pickup's place is checked against where the enemy died.
    const engine::Vector3 at = e->transform()->position();
    EXPECT_NEAR(at.y, 4.0f, 0.05f) << "glided in along its own down direction";
    testsupport::ShootAt(e, 1000.0f);
    EXPECT_FALSE(e->gameObject()->activeInHierarchy());
    EXPECT_EQ(SpawnEnemy::count, 2) << "the lucky enemy is no part of any wave";
    EXPECT_EQ(Spawned("Bonus"), 0);
    ItemLuckyController* lucky = Live<ItemLuckyController>();
    ASSERT_NE(lucky, nullptr);
    EXPECT_EQ(Taken(pickup_templates::kLucky), 1);
    EXPECT_NEAR(lucky->transform()->position().y, at.y + 0.5f, 1e-3f);

    // Whatever it rolled, this copy pays a crystal, so the profile shows exactly one payment.
    lucky->typeLucky = ItemLuckyController::Crystal;
    const int crystals = DecodeData::Get(GAMESTATE::CRYSTAl, 0);
    // The ship is put back on the pickup each frame, so contact does not depend on how the pickup
    // drifts.
    StepUntil([&] { return lucky->isMoveToPlayer; }, 60,
              [&] { ship->transform()->SetPosition(lucky->transform()->position()); });
    ASSERT_TRUE(lucky->isMoveToPlayer) << "the ship touched the pickup";
    StepSeconds(1.0f);
    EXPECT_FALSE(lucky->gameObject()->activeInHierarchy()) << "collected and back in the pool";
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystals + 1);
    StepSeconds(2.0f);
    EXPECT_EQ(DecodeData::Get(GAMESTATE::CRYSTAl, 0), crystals + 1) << "paid once";
    // The enemy's pending flight away ended with it.
    StepSeconds(8.0f);
    // More than 12 s have passed since the spawn, beyond the 10 s after which a living lucky enemy
    // flees, so a flight left running would have shown its effect by now.
    EXPECT_EQ(Taken("FxEnemyTele"), 0);
}

// The times add up to 1.6 + 1.0 + 7.5 = 10.1 s, just past the flight. Starting at x = 1, the enemy
// must first move left by more than half a unit.
TEST_F(LuckyEnemyTest, UntouchedLuckyEnemySwaysThenFleesAfterTenSeconds) {
    MakeRound();
    SpawnEnemy::count = 1;
    Enemy* e = SpawnLucky({1.0f, 8.0f, 0.0f});
    ASSERT_NE(e, nullptr);
    StepSeconds(1.6f);
    const float x0 = e->transform()->position().x;
    StepSeconds(1.0f);
    EXPECT_LT(e->transform()->position().x, x0 - 0.5f) << "sways towards the far side first";
    StepSeconds(7.5f);
    EXPECT_FALSE(e->gameObject()->activeInHierarchy());
    EXPECT_EQ(Taken("FxEnemyTele"), 1);
    EXPECT_EQ(SpawnEnemy::count, 1);
    // The fled enemy is back in the pool, and an entry left in the alive list would still point at
    // it.
    for (const auto& alive : GameManager::aliveEnemies) EXPECT_NE(alive.get(), e);
}

TEST_F(LuckyEnemyTest, LuckySpawnerRunsInLaterLevelsAndStopsAtTheDailyLimit) {
    struct Case {
        int level;
        bool runs;
    };
    for (Case c : {Case{29, false}, Case{30, true}}) {
        MakeRound()->isCampaign = true;
        GameManager::levelScene = c.level;
        // The leading :: is required: inside this fixture the plain name SpawnLucky finds the
        // helper method, not the spawner class.
        auto* s = engine::GameObject::Create("LuckySpawner")->AddComponent<::SpawnLucky>();
        StepFrames(1);
        EXPECT_EQ(s->running(), c.runs) << "campaign level " << c.level;
        // Spawner and round are both removed and a frame is run, so the second case starts without
        // leftovers from the first.
        engine::Destroy(s->gameObject());
        engine::Destroy(round->gameObject());
        round = nullptr;
        StepFrames(1);
    }

    MakeRound()->endless = true;
    // One below the limit of seven, so a single release fills the day.
    ItemManager::SetCollectLucky(6);
    auto* spawnerObj = engine::GameObject::Create("LuckySpawner");
    spawnerObj->transform()->SetPosition({-2.0f, 7.0f, 0.0f});
    auto* spawner = spawnerObj->AddComponent<::SpawnLucky>();
    // A cycle waits 50 to 199 s and releases with a chance of 5 in 100.
    for (int i = 0; i < 600 && ItemManager::GetCollectLucky() < 7; ++i) StepSeconds(10.0f);
    // The wait above advances 10 s at a time, less than the shortest cycle of 50 s, so it cannot
    // step over two releases.
    ASSERT_EQ(ItemManager::GetCollectLucky(), 7);
    EXPECT_EQ(Taken("EnemyLucky"), 1);
    StepFrames(2);
    EXPECT_FALSE(spawner->running()) << "the seventh of the day was the last";
    StepSeconds(400.0f);
    // The 400 s stepped exceed two of the longest cycles (2 x 199 = 398 s), and no further enemy
    // may appear.
    EXPECT_EQ(Taken("EnemyLucky"), 1);
}

}  // namespace
}  // namespace levels_extra
