// The special enemies and the bosses' timed scripts, each played in the real round that carries
// it: the boss levels 120, 128 and 136 of boss mode, the two world bosses' turns, the mini-bosses'
// waves and the special enemies spawned into a campaign round.
#include <gtest/gtest.h>

#include <string>

#include "bosses/MGBossController.h"
#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/boss/BossScripts.h"
#include "enemies/boss/ScriptedBossHelpers.h"
#include "enemies/hazards/HazardRound.h"
#include "enemies/templates/EnemyTemplates.h"
#include "enemies/variants/EnemyHelperParts.h"
#include "enemies/variants/EnemyPupple.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/Bullet.h"
#include "engine/bullets/ShotCtrl.h"
#include "framework/SceneNames.h"
#include "framework/utils/PoolUtils.h"
#include "profile/ItemManager.h"
#include "round/TimeController.h"
#include "round/LevelManager.h"

namespace {

using engine::GameObject;
using hazards::HazardRound;

// Counts bullets whose whole parent chain is active, so one that is switched off, itself or
// through a parent, is left out. The tests compare two readings: a rise means that more bullets
// appeared than vanished in between, not how many were fired.
int LiveBullets() {
    int n = 0;
    for (engine::bullets::Bullet* b : engine::FindObjectsOfType<engine::bullets::Bullet>())
        if (b->gameObject()->activeInHierarchy()) ++n;
    return n;
}

class BossScripts : public HazardRound {
protected:
    // Boss mode's round of `bossLevel`, played until the boss has come in.
    MGBossController* PlayBossLevel(int bossLevel) {
        // These statics are written before the load, so whatever reads them while the scene starts
        // already finds this boss level.
        DecodeData::Set(GAMESTATE::LEVEL, 6);
        GameManager::levelScene = bossLevel;
        GameManager::difficultLevelBoss = 1;
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
        ItemManager::isInvi = true;
        // Waits at most 1800 frames, which is 30 s at 60 frames a second. The controller may not
        // exist in the first frames, so the condition tests it for null before asking whether it
        // has started. Logged() is evaluated only when the expectation fails, and so describes the
        // state after the wait.
        EXPECT_TRUE(StepUntil(
            [] {
                MGBossController* c = MGBossController::instance.get();
                return c && c->started() && GameManager::state == GameManager::State::Playing;
            },
            60 * 30)) << Logged();
        if (Player* ship = Player::Instance.get()) ship->canDie = false;
        testsupport::HoldFire();
        return MGBossController::instance.get();
    }
    // A world-boss turn against boss `type`, played until the boss has come in.
    GameManager* PlayWorldBoss(int type) {
        GAMESTATE::bossWorld.bossType = type;
        // Both health values get the same number, so the turn begins with no damage taken. As in
        // the boss levels, the statics come before the scene load.
        GAMESTATE::bossWorld.startHp = GAMESTATE::bossWorld.currHp = 50000000;
        EXPECT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kBossWorldPlay));
        ItemManager::isInvi = true;
        EXPECT_TRUE(StepUntil(
            [] {
                MGBossController* c = MGBossController::instance.get();
                return c && c->started() && GameManager::state == GameManager::State::Playing;
            },
            60 * 30));
        if (Player* ship = Player::Instance.get()) ship->canDie = false;
        testsupport::HoldFire();
        return GameManager::Instance.get();
    }
    // Writes the health directly, without a hit or a death check. The scripts notice it when they
    // next run, so callers step one frame before they look for the change.
    static void HalfHealth(MGBossController& boss) { boss.hp = boss.maxHp * 0.5f; }
    std::string Logged() const {
        // The state is given as the enum's number, followed by each log line on its own row.
        std::string all = "state " + std::to_string(static_cast<int>(GameManager::state)) + "\n";
        for (const auto& l : log.lines()) all += l.text + "\n";
        return all;
    }
};

TEST_F(BossScripts, BossLevelOneTwentyGrowsAndSpeedsUpAtHalfHealth) {
    MGBossController* boss = PlayBossLevel(boss_scripts::kGrowingBossLevel);
    ASSERT_NE(boss, nullptr);
    auto* grow = boss->GetComponentInChildren<Boss120Controller>();
    ASSERT_NE(grow, nullptr) << "the boss of level 120 carries its growth";
    EXPECT_FLOAT_EQ(grow->bossTrans->localScale().x, 0.8f);
    EXPECT_FALSE(grow->isChangeState);
    // The flag and the animator's "IsSpeed" are expected one frame after the health drops, while
    // the growth takes time: the scale goes from 0.8 to 0.9 and is read 1.4 s later.
    HalfHealth(*boss);
    StepFrames(1);
    EXPECT_TRUE(grow->isChangeState);
    EXPECT_TRUE(grow->animBoss->GetBool("IsSpeed"));
    StepSeconds(1.4f);
    EXPECT_NEAR(grow->bossTrans->localScale().x, 0.9f, 1e-3f);
    // Another level's boss has none.
    MGBossController* other = PlayBossLevel(104);
    // From here only the second round's boss is read; boss and grow belong to the round before
    // this load.
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetComponentInChildren<Boss120Controller>(), nullptr);
}

TEST_F(BossScripts, BossLevelOneTwentyEightCyclesItsGunsAndFiresAWarnedLaser) {
    MGBossController* boss = PlayBossLevel(boss_scripts::kCyclingBossLevel);
    ASSERT_NE(boss, nullptr);
    auto* cycle = boss->GetComponentInChildren<Boss128controller>();
    auto* laser = boss->GetComponentInChildren<BossLaserControl>();
    ASSERT_NE(cycle, nullptr);
    ASSERT_NE(laser, nullptr);
    // Reads 0.2 s after the start delay, when only the warning may show. The laser itself is
    // looked for 2 s later, so it has to light between 0.2 s and 2.2 s after the delay.
    StepSeconds(laser->timeDelayStart + 0.2f);
    EXPECT_TRUE(laser->obNotiLaser->activeSelf()) << "the laser is announced";
    EXPECT_FALSE(laser->obLaser->activeSelf());
    StepSeconds(2.0f);
    EXPECT_TRUE(laser->obLaser->activeSelf());
    EXPECT_EQ(laser->obLaser->tag(), "Ebull");
    // The state cycle's clips switch the guns: none before 35 s, then the first, then the second.
    EXPECT_FALSE(cycle->Gun1->activeSelf() || cycle->Gun2->activeSelf() || cycle->Gun3->activeSelf());
    // Brings the test to a fixed moment whatever the laser's delay is: delay + 0.2 + 2.0 + (35.5 -
    // delay - 2.4) = 35.3 s since the boss came in, just after the first switch at 35 s. The delay
    // must stay below 33.1 s, or this step would no longer be positive.
    StepSeconds(35.5f - laser->timeDelayStart - 2.4f);
    EXPECT_EQ(cycle->animBoss->GetInteger("State"), 1);
    EXPECT_TRUE(cycle->Gun1->activeSelf());
    EXPECT_TRUE(cycle->ubhGUn1->shooting()) << "a shown gun fires";
    // Each gun has about ten seconds: these steps land at 45.3 s and 55.3 s, again 0.3 s after a
    // switch, and the gun before must be off by then.
    StepSeconds(10.0f);
    EXPECT_EQ(cycle->animBoss->GetInteger("State"), 2);
    EXPECT_FALSE(cycle->Gun1->activeSelf());
    EXPECT_TRUE(cycle->Gun2->activeSelf());
    StepSeconds(10.0f);
    EXPECT_FALSE(cycle->Gun2->activeSelf());
    EXPECT_TRUE(cycle->Gun3->activeSelf());
}

TEST_F(BossScripts, BossLevelOneThirtySixSwapsItsGunsAtHalfHealth) {
    MGBossController* boss = PlayBossLevel(boss_scripts::kGunSwapBossLevel);
    ASSERT_NE(boss, nullptr);
    auto* swap = boss->GetComponentInChildren<ctrl_gun>();
    ASSERT_NE(swap, nullptr);
    // Gives the script time to show the gun of the first half before the bullets are counted.
    StepFrames(2);
    EXPECT_TRUE(swap->Gun100[0]->activeSelf());
    EXPECT_FALSE(swap->Gun50[0]->activeSelf());
    const int before = LiveBullets();
    StepSeconds(2.5f);
    EXPECT_GT(LiveBullets(), before) << "the first half's gun fires";
    HalfHealth(*boss);
    StepFrames(1);
    EXPECT_FALSE(swap->Gun100[0]->activeSelf());
    for (const auto& g : swap->Gun50) EXPECT_TRUE(g->activeSelf());
}

TEST_F(BossScripts, TheFirstWorldBossChangesItsGunsByThePlayClock) {
    GameManager* gm = PlayWorldBoss(0);
    ASSERT_NE(gm, nullptr);
    auto* stages = gm->boss1->GetComponentInChildren<BossWorldGunController>();
    ASSERT_NE(stages, nullptr);
    // The argument true widens the search to inactive children, so null means the second boss has
    // no such component at all, not just one that is switched off.
    EXPECT_EQ(gm->boss2->GetComponentInChildren<BossWorldGunController>(true), nullptr);
    // The stages are driven below by writing to the round's clock. With a clock of its own, the
    // controller would never see those values.
    ASSERT_EQ(stages->timeController.get(), gm->timeController.get()) << "it follows the round's own clock";
    StepFrames(1);
    using G = BossWorldGunController::GunBossWorld;
    EXPECT_EQ(stages->GunState, G::State1);
    EXPECT_TRUE(stages->Gun1->activeSelf());
    // The clock counts the seconds of play.
    const int before = gm->timeController->timebonus;
    // The clock holds whole seconds, so 2.1 s adds at least two of them wherever within a second
    // the wait begins.
    StepSeconds(2.1f);
    EXPECT_GE(gm->timeController->timebonus, before + 2);
    // Setting the clock to 61, and later to 151, skips the real wait. One frame is then enough for
    // the controller to read it and change stage.
    gm->timeController->timebonus = 61;
    StepFrames(1);
    EXPECT_EQ(stages->GunState, G::State2);
    EXPECT_FALSE(stages->Gun1->activeSelf());
    for (const auto& g : stages->Gun2) EXPECT_TRUE(g->activeSelf());
    gm->timeController->timebonus = 151;
    StepFrames(1);
    EXPECT_EQ(stages->GunState, G::State3);
    for (const auto& g : stages->Gun3) EXPECT_TRUE(g->activeSelf());
}

TEST_F(BossScripts, TheSecondWorldBossSendsItsSpinningCompanionsDownAndLasersAfterAMinute) {
    GameManager* gm = PlayWorldBoss(1);
    ASSERT_NE(gm, nullptr);
    auto* guns = gm->boss2->GetComponentInChildren<BossWorldGunController1>();
    auto* cup = gm->boss2->GetComponentInChildren<BossWorldCup>();
    ASSERT_NE(guns, nullptr);
    ASSERT_NE(cup, nullptr);
    const float spinBefore = cup->miniBoss[0]->eulerAngles().z;
    bool dived = false;
    // Watches for up to 720 frames, or 12 s, and stops as soon as one companion is below y = 0.
    // The result is kept in dived, so the return value isn't needed.
    StepUntil(
        [&] {
            for (const auto& c : cup->miniBoss)
                if (c->position().y < 0.0f) dived = true;
            return dived;
        },
        60 * 12);
    EXPECT_TRUE(dived) << "a companion dives into the lower screen";
    EXPECT_NE(cup->miniBoss[0]->eulerAngles().z, spinBefore) << "the companions spin";
    EXPECT_TRUE(guns->Gun1->activeSelf());
    // Counted from the end of the dive watch, so the guns are checked somewhere between 60 s and
    // 72 s after the boss came in, depending on how soon a companion dived.
    StepSeconds(60.0f);
    EXPECT_FALSE(guns->Gun1->activeSelf());
    for (const auto& g : guns->Gun2) EXPECT_TRUE(g->activeSelf());
    StepSeconds(6.2f);
    EXPECT_TRUE(guns->Lazer->activeSelf());
}

// The mini-bosses start their state machine as they come in; the mother's feathers drift down
// beside its route, swaying and rocking.
TEST_F(BossScripts, MiniBossesStartTheirAnimationAndTheMothersFeathersDrift) {
    LoadLevel(5);
    // The wave runs one frame before it is switched on, because its first run switches the object
    // off; activating it earlier would be undone. StartSpawn follows on the active object.
    const auto start = [&](const char* path) {
        GameObject* wave = engine::Instantiate(*engine::Resources::Load(path), nullptr);
        StepFrames(1);
        wave->SetActive(true);
        wave->GetComponent<SpawnEnemy>()->StartSpawn();
        StepSeconds(3.0f);
        return wave;
    };
    for (const char* path : {"Level7-1", "Level7-2", "Level6-2"}) {
        SCOPED_TRACE(path);
        GameObject* wave = start(path);
        auto* anim = wave->GetComponentInChildren<StartAnimBoss>();
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(anim->mAnimatior.get(), nullptr);
        EXPECT_EQ(anim->mAnimatior->GetInteger("state"), 1);
        // Setting a parameter the animator lacks shows up as a log line, so the log is checked
        // besides the value.
        EXPECT_FALSE(log.Contains("parameter 'state' does not exist"));
        engine::DestroyImmediate(wave);
    }
    GameObject* wave = start("Level7-4");
    std::vector<ChickenHair*> feathers = wave->GetComponentsInChildren<ChickenHair>();
    ASSERT_EQ(feathers.size(), 2u);
    const engine::Vector3 from = feathers[0]->transform()->position();
    StepSeconds(4.6f);
    const engine::Vector3 to = feathers[0]->transform()->position();
    // The tolerance accepts a sideways shift between 0.99 and 3.01 units, in either direction.
    EXPECT_NEAR(std::abs(to.x - from.x), 2.0f, 1.01f) << "two steps of one unit each";
    EXPECT_LT(to.y, from.y + 0.25f) << "it sinks";
    EXPECT_NE(feathers[0]->transform()->eulerAngles().z, 0.0f) << "it rocks";
}

// The special enemies in a campaign round: the teleporting shooter fades in, fires its volley
// and slides on unseen; the pupple locks on, and its clips' events end the attack and send it on.
TEST_F(BossScripts, TheSpecialEnemiesPlayTheirCyclesInARound) {
    LoadLevel(1);
    auto* tele = PoolUtils::Spawn<TeleShootingEnemy>(kTeleShootingEnemy, {0.0f, 3.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_NE(tele, nullptr);
    EXPECT_EQ(tele->GetComponent<Enemy>()->tag(), "Enemy");
    // Taken before any frame runs after the spawn, so the volley at 0.5 s can't already be in the
    // count.
    const int bullets = LiveBullets();
    StepSeconds(0.9f);
    EXPECT_NEAR(tele->alpha(), 1.0f, 1e-3f) << "faded in";
    EXPECT_GT(LiveBullets(), bullets) << "one volley at 0.5 s";
    const engine::Vector3 before = tele->transform()->position();
    StepSeconds(4.0f);
    EXPECT_GT((tele->transform()->position() - before).magnitude(), 0.5f) << "it slid to a new place";
    const engine::Vector3 p = tele->transform()->position();
    EXPECT_LE(std::abs(p.x), TeleShootingEnemy::kHalfWidth + 1e-3f);
    EXPECT_LE(std::abs(p.y), TeleShootingEnemy::kHalfHeight + 1e-3f);

    auto* pupple = PoolUtils::Spawn<EnemyPupple>(kPuppleEnemy, {0.0f, 2.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_NE(pupple, nullptr);
    ASSERT_NE(pupple->GetComponent<PupbleEneAnimCtr>(), nullptr);
    // A rate of 100 makes the next choice the lock-on, which shows in isLookAtCharacter as soon as
    // RotateRandomMove returns. The rate then drops to 0, so that the choice made after the attack
    // is a move and doesn't set the flag again before it is checked.
    pupple->rateLaser = 100;
    pupple->isBulletFire = true;
    pupple->RotateRandomMove();
    EXPECT_TRUE(pupple->isLookAtCharacter);
    pupple->rateLaser = 0;  // the next leg is a move
    const int shotsBefore = LiveBullets();
    StepSeconds(1.4f);
    EXPECT_GT(LiveBullets(), shotsBefore) << "the clip's event fired the volley";
    EXPECT_FALSE(pupple->isLookAtCharacter) << "and its end event sent it on";
}

}  // namespace
