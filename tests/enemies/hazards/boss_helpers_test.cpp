// The scripted boss helpers, the world-boss gun stages and the special enemy helpers, each on a
// small boss object in a playing round.
#include <gtest/gtest.h>

#include <memory>

#include "enemies/Enemy.h"
#include "enemies/boss/ScriptedBossHelpers.h"
#include "enemies/variants/EnemyHelperParts.h"
#include "engine/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "round/TimeController.h"
#include "round/GameManager.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using engine::GameObject;

// Builds a bare boss object for each scenario, attaches the helper component to be tested, wires
// its guns, lasers or body parts, and then steps the game clock and checks what was switched,
// moved or scaled. The fixture supplies a round plus two factories, one for animators and one for
// named parts that start on or off. References are assigned before the first frame is stepped, so
// the helpers find them when they first run. Timed checks sit shortly before or after a change,
// which pins down the moment without depending on a single frame.
class BossHelpers : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        round = testsupport::IdleRound("Round");
    }
    // One controller declares the parameters for the different helpers, so each test can use the
    // same animator. Parameter names are case-sensitive, so "State" and "state" are two separate
    // values. The tests read parameters back and need no animation beyond the idle state.
    static engine::Animator* Anim(GameObject& g) {
        auto c = std::make_shared<engine::AnimatorController>("Boss");
        c->AddInt("State");
        c->AddInt("NextState");
        c->AddInt("state");
        c->AddBool("IsSpeed");
        c->AddState(0, "Idle");
        auto* a = g.AddComponent<engine::Animator>();
        a->SetController(c);
        return a;
    }
    // Parts that a helper should switch on are created inactive, so finding them active later
    // proves the switch.
    static GameObject* Part(const char* name, bool active = true) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(active);
        return g;
    }
    // Recreated for each test by SetUp; the boss-round test changes its flag.
    GameManager* round = nullptr;
};

// The upper bounds belong to the earlier stage: 60 is still stage one and 150 still stage two.
TEST_F(BossHelpers, WorldBossGunStagesFollowThePlayClock) {
    using G = BossWorldGunController::GunBossWorld;
    EXPECT_EQ(BossWorldGunController::StageAt(60), G::State1);
    EXPECT_EQ(BossWorldGunController::StageAt(61), G::State2);
    EXPECT_EQ(BossWorldGunController::StageAt(150), G::State2);
    EXPECT_EQ(BossWorldGunController::StageAt(151), G::State3);

    // A boss that enters late goes straight to its last stage in its first frame.
    GameObject* boss = Part("Boss");
    auto* clock = Part("Clock")->AddComponent<TimeController>();
    // A clock of 200 is past both bounds, so one frame must lead from the first stage to the third
    // without a stop at the second.
    clock->timebonus = 200;
    auto* guns = boss->AddComponent<BossWorldGunController>();
    guns->anim = Anim(*boss);
    guns->timeController = clock;
    guns->Gun1 = Part("Gun1");
    guns->Gun2 = {Part("Gun2a"), Part("Gun2b")};
    guns->Gun3 = {Part("Gun3", false)};
    StepFrames(1);
    EXPECT_EQ(guns->GunState, G::State3);
    // The animator counts stages from zero, so the third stage is 2.
    EXPECT_EQ(guns->anim->GetInteger("State"), 2);
    EXPECT_FALSE(guns->Gun1->activeSelf() || guns->Gun2[0]->activeSelf());
    EXPECT_TRUE(guns->Gun3[0]->activeSelf());
}

// The second set takes over at 60 s. The laser is on by 66.1 s with NextState at 1, and 3.78 s
// later NextState is 2. The two parts, 6 and 3.78, make up the 9.78 s turn.
TEST_F(BossHelpers, SecondGunSetAfterSixtySecondsThenALaserEveryNinePointSevenEight) {
    GameObject* boss = Part("Boss");
    auto* c = boss->AddComponent<BossWorldGunController1>();
    c->anim = Anim(*boss);
    c->Gun1 = Part("Gun1");
    c->Gun2 = {Part("Gun2", false)};
    c->Lazer = Part("Laser", false);
    StepSeconds(59.9f);
    EXPECT_TRUE(c->Gun1->activeSelf());
    EXPECT_FALSE(c->Gun2[0]->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(c->Gun1->activeSelf());
    EXPECT_TRUE(c->Gun2[0]->activeSelf());
    EXPECT_FALSE(c->Lazer->activeSelf());
    StepSeconds(6.0f);
    EXPECT_TRUE(c->Lazer->activeSelf());
    EXPECT_EQ(c->anim->GetInteger("NextState"), 1);
    StepSeconds(3.78f);
    EXPECT_EQ(c->anim->GetInteger("NextState"), 2);
}

// Both helpers run on one boss and one clock. The laser warns at 3 s, fires at 5 s, stops at 9 s
// after its life of 4, and warns again 5 s later at 14 s, a turn of 11 s. The state cycle is still
// at 0 at 20.1 s and is then seen at 1, 2, 5 and 1 again.
TEST_F(BossHelpers, WarnedLaserAndStateCycleKeepTheirTimes) {
    GameObject* boss = Part("Boss");
    auto* laser = boss->AddComponent<BossLaserControl>();
    laser->obNotiLaser = Part("Noti", false);
    laser->obLaser = Part("Laser", false);
    laser->timeDelayStart = 3.0f;
    laser->timeLife = 4.0f;
    laser->timeNextTurn = 5.0f;
    auto* cycle = boss->AddComponent<Boss128controller>();
    cycle->animBoss = Anim(*boss);
    struct Check {
        float at;
        bool noti, on;
        int state;
    } checks[] = {{2.9f, false, false, 0}, {3.1f, true, false, 0},  {5.1f, false, true, 0},
                  {8.9f, false, true, 0},  {9.1f, false, false, 0}, {14.1f, true, false, 0},
                  {16.1f, false, true, 0}, {20.1f, false, false, 0}, {35.1f, false, false, 1},
                  {45.1f, false, false, 2}, {55.1f, false, false, 5}, {90.1f, false, false, 1}};
    float now = 0.0f;
    for (const Check& k : checks) {
        // Row times count from the start, so just the difference to the previous row is stepped;
        // the rows must stay in rising order.
        StepSeconds(k.at - now);
        now = k.at;
        // Later rows test the state cycle alone, and their laser flags are not compared.
        if (k.at < 21.0f) {
            EXPECT_EQ(laser->obNotiLaser->activeSelf(), k.noti) << k.at;
            EXPECT_EQ(laser->obLaser->activeSelf(), k.on) << k.at;
        }
        EXPECT_EQ(cycle->animBoss->GetInteger("State"), k.state) << k.at;
    }
}

// Exactly half health is enough to trigger the change. The speed flag is set in the next frame,
// while the body keeps its 0.8 scale through 0.95 s and has reached 0.9 by 1.35 s.
TEST_F(BossHelpers, HalfHealthSpeedsTheBossUpAndGrowsItASecondLater) {
    GameObject* boss = Part("Boss");
    auto* e = boss->AddComponent<Enemy>();
    e->boss = true;
    e->hp = e->maxHp = 100.0f;
    GameObject* body = Part("Body");
    auto* grow = boss->AddComponent<Boss120Controller>();
    grow->enemy = e;
    grow->bossTrans = body->transform();
    grow->animBoss = Anim(*boss);
    // This frame runs at full health and gives the body its starting scale of 0.8.
    StepFrames(1);
    EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0.8f);
    e->hp = 50.0f;
    StepFrames(1);
    EXPECT_TRUE(grow->isChangeState);
    EXPECT_TRUE(grow->animBoss->GetBool("IsSpeed"));
    StepSeconds(0.95f);
    EXPECT_FLOAT_EQ(body->transform()->localScale().x, 0.8f);
    StepSeconds(0.4f);
    EXPECT_NEAR(body->transform()->localScale().x, 0.9f, 1e-4f);
}

TEST_F(BossHelpers, DisablingABossEndsOnlyTheBossRounds) {
    for (bool bossRound : {false, true}) {
        round->bossCampaign = bossRound;
        // The state is reset in each pass, so the result comes from this boss being disabled and
        // not from the pass before.
        GameManager::state = GameManager::State::Playing;
        GameObject* boss = Part("Boss");
        boss->AddComponent<BossCampain>();
        StepFrames(1);
        boss->SetActive(false);
        EXPECT_EQ(GameManager::state, bossRound ? GameManager::State::WaitWin : GameManager::State::Playing);
    }
}

// Two helpers share one boss: the gun swap is settled by health, then the companions are tested by
// time alone.
TEST_F(BossHelpers, GunSwapAtHalfAndCompanionsDiveAndClimb) {
    GameObject* boss = Part("Boss");
    auto* e = boss->AddComponent<Enemy>();
    e->boss = true;
    e->hp = e->maxHp = 100.0f;
    auto* swap = boss->AddComponent<ctrl_gun>();
    swap->currentBoss = e;
    swap->Gun100 = {Part("Gun100")};
    swap->Gun50 = {Part("Gun50", false)};
    StepFrames(1);
    EXPECT_TRUE(swap->Gun100[0]->activeSelf());
    e->hp = 50.0f;  // exactly half already counts as the second half
    StepFrames(1);
    EXPECT_FALSE(swap->Gun100[0]->activeSelf());
    EXPECT_TRUE(swap->Gun50[0]->activeSelf());

    auto* cup = boss->AddComponent<BossWorldCup>();
    for (int i = 0; i < 3; ++i) {
        GameObject* part = Part("Companion");
        part->transform()->SetPosition({static_cast<float>(i) - 1.0f, 9.8f, 0.0f});
        cup->miniBoss[static_cast<size_t>(i)] = part->transform();
    }
    cup->timeDelayAtt = 1.0f;
    cup->timeDurationAtt = 2.0f;
    cup->timeNextAtt = 2.0f;
    // After the 1 s delay the first dive is about 1.5 s old, so one companion must be below zero
    // while the other two are still up.
    StepSeconds(2.5f);
    int low = 0;
    for (const auto& p : cup->miniBoss) low += p->position().y < 0.0f ? 1 : 0;
    EXPECT_EQ(low, 1) << "one companion at a time dives";
    // By 4.5 s the diver must be back at its starting height, before another companion sets off.
    StepSeconds(2.0f);
    for (const auto& p : cup->miniBoss) EXPECT_NEAR(p->position().y, 9.8f, 1e-3f);
}

// A target beyond the screen is pulled back along the line of travel, not clamped on each axis.
// From (2, 0) towards (6, 2) the slope is 0.5, so stopping at x 3.6 gives y = 1.6 * 0.5 = 0.8.
// Towards the bottom, y -6.4 is 2.4 of the 4 units down, so x is 0.6. A vertical path has no slope
// to divide by, and its target inside the screen comes back unchanged.
TEST_F(BossHelpers, TeleportSlidesStayOnTheirLineInsideTheScreen) {
    GameObject* g = Part("Tele");
    auto* tele = g->AddComponent<TeleShootingEnemy>();
    struct Case {
        engine::Vector3 from, target, expected;
    } cases[] = {
        {{0, 0, 0}, {0, -4, 0}, {0, -4, 0}},           // heading straight down, k = 3
        {{2, 0, 0}, {6, 2, 0}, {3.6f, 0.8f, 0}},       // off the right edge: x 3.6 on the line
        {{0, -4, 0}, {1, -8, 0}, {0.6f, -6.4f, 0}},    // off the bottom: y -6.4 on the line
    };
    for (const Case& c : cases) {
        const engine::Vector3 got = tele->CheckInsideCamera(c.from, c.target);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f);
    }
}

}  // namespace
