// The level bands and drone levels that set an enemy's special-attack chances and health, read
// the way a spawned enemy reads them when it starts.
#include <gtest/gtest.h>

#include "enemies/RoundFixture.h"
#include "profile/ItemManager.h"

namespace enemytest {
namespace {

using EnemyModeTables = RoundFixture;

TEST_F(EnemyModeTables, LateCampaignLevelsArmSpecialAttacksAndToughenNewEnemies) {
    struct Case {
        int level;
        float chance;  // special fire and teleport attack chance, percent
        float maxHp;   // of a 100-health record
    };
    const Case cases[] = {{1, 0.0f, 100.0f},    {120, 0.0f, 100.0f},  {121, 10.0f, 150.0f}, {128, 10.0f, 150.0f},
                          {129, 11.0f, 100.0f}, {132, 11.0f, 100.0f}, {133, 12.0f, 100.0f}, {160, 12.0f, 100.0f}};
    round->isCampaign = true;
    GameManager::difficultLevelCampaign = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameManager::levelScene = c.level;
        Enemy* e = Spawn(Record(100), StraightPath(0, 3, 1));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->maxRandomFire, c.chance);
        EXPECT_FLOAT_EQ(e->maxTeleAttack, c.chance);
        EXPECT_FLOAT_EQ(e->maxHp, c.maxHp);
    }
}

TEST_F(EnemyModeTables, DroneMissionHealthFollowsTheDroneLevel) {
    struct Case {
        int droneLevel;
        float maxHp;  // of a 100-health record in a mode-1 mission: 100 * (1.5 + the level's extra)
    };
    const Case cases[] = {{0, 400.0f}, {1, 280.0f}, {2, 330.0f}, {3, 330.0f},
                          {4, 350.0f}, {5, 350.0f}, {6, 400.0f}, {10, 400.0f}};
    ItemManager::isSpecialMode = ItemManager::isSpecialDrone = true;
    ItemManager::droneSpecialMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.droneLevel);
        ItemManager::levelDroneSpecial = c.droneLevel;
        Enemy* e = Spawn(Record(100), StraightPath(0, 3, 1));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->maxHp, c.maxHp);
    }
}

}  // namespace
}  // namespace enemytest
