// The dive planner's event set-up: every value follows the event level, fractions included.
#include <gtest/gtest.h>

#include "enemies/EnemyAttackDesign.h"
#include "enemies/RoundFixture.h"
#include "engine/GameObject.h"

namespace enemytest {
namespace {

using DivePlanner = RoundFixture;

// The rows fit 10 - level/8 for timeFly, 3 + level/10 for speedFlyBullet and 3 - level/20 for
// delayFlyBullet. Level 19 tells the divisions apart: timeFly is 7.625, where whole-number
// division would give 8. maxFlyAttack does drop its fraction, as 4 + 19/2 gives 13.
TEST_F(DivePlanner, EventLevelSetsDiveValuesWithRealDivision) {
    struct Case {
        int level;
        int maxEnemyFly, maxFlyAttack;
        float timeFly, speedFlyBullet, delayFlyBullet;
    };
    const Case cases[] = {
        {12, 3, 10, 8.5f, 4.2f, 2.4f},
        {19, 3, 13, 7.625f, 4.9f, 2.05f},
        {1, 1, 4, 9.875f, 3.1f, 2.95f},
        {20, 3, 14, 7.5f, 5.0f, 2.0f},
    };
    for (const Case& c : cases) {
        // Mode and level must be in place before the planner is made, since its set-up takes its
        // values from them.
        round->isCampaign = false;
        round->isEvent = true;
        GameManager::levelScene = c.level;
        auto* planner = engine::GameObject::Create("Planner")->AddComponent<EnemyAttackDesign>();
        StepFrames(1);  // the set-up runs when the planner first becomes active
        EXPECT_EQ(planner->maxEnemyFly, c.maxEnemyFly) << "level " << c.level;
        EXPECT_EQ(planner->maxFlyAttack, c.maxFlyAttack) << "level " << c.level;
        EXPECT_FLOAT_EQ(planner->timeFly, c.timeFly) << "level " << c.level;
        EXPECT_FLOAT_EQ(planner->speedFlyBullet, c.speedFlyBullet) << "level " << c.level;
        EXPECT_FLOAT_EQ(planner->delayFlyBullet, c.delayFlyBullet) << "level " << c.level;
        // Destroyed at once, so the next row's planner does not share the scene with this one.
        engine::DestroyImmediate(planner->gameObject());
    }
}

}  // namespace
}  // namespace enemytest
