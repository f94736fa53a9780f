// The mini-bosses and the mother ship in their waves, the rock shards they throw, the electric
// rocks and the lightning bolt, in the real level scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/Enemy.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/effects/ThunderEffect.h"
#include "enemies/EnemyAttackDesign.h"
#include "enemies/miniboss/FlyMother.h"
#include "enemies/miniboss/MiniBosses.h"
#include "enemies/rocks/SpawnRock.h"
#include "enemies/rocks/StoneBullet.h"
#include "enemies/rocks/StoneElectric.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/bullets/BaseShot.h"
#include "player/BulletController.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "framework/utils/PoolUtils.h"
#include "enemies/hazards/HazardRound.h"
#include "support/CaseName.h"
#include "round/LevelManager.h"
#include "support/Round.h"

namespace {

using hazards::HazardRound;

// Puts a single wave into a loaded level, so a test can watch one mini-boss without playing the
// waves before it. Escorts and mini-bosses are removed in different ways: escorts through Des(),
// mini-bosses by running out of health.
class MiniBossWave : public HazardRound {
protected:
    // The wave template `path` in play the way the level sequencer starts it.
    engine::GameObject* StartWave(const std::string& path) {
        engine::GameObject* w = engine::Instantiate(*engine::Resources::Load(path), nullptr);
        StepFrames(1);  // first run: data read, object switched off
        w->SetActive(true);
        w->GetComponent<SpawnEnemy>()->StartSpawn();
        StepFrames(1);
        return w;
    }
    // Every enemy the wave released (not the mini-boss) leaves play.
    static void KillEscorts(engine::GameObject* wave) {
        // The list is built once before the loop, so enemies that leave the wave while it runs
        // don't disturb the iteration. Enemies without an owning wave, bosses and those marked
        // enemyOld are passed over.
        for (Enemy* e : wave->GetComponentsInChildren<Enemy>()) {
            if (e->ownerWave && !e->boss && !e->enemyOld) e->Des();
        }
    }
    static void Kill(Enemy* e) {
        // The health has to be zero before CheckDie runs, since that call decides on the death.
        // Callers step frames afterwards to let the wave react.
        e->hp = 0.0f;
        e->CheckDie();
    }
};

// Each mini-boss keeps its wave open by exactly one count and closes it by dying.
struct CountCase {
    const char* name;
    const char* wave;
    int bosses;  // enemies the mini-boss brings (the twins are two)
};

class MiniBossCounts : public MiniBossWave, public ::testing::WithParamInterface<CountCase> {};

TEST_P(MiniBossCounts, CountsOnceInItsWaveAndEndsItByDying) {
    const CountCase& c = GetParam();
    LoadLevel(5);
    // Held as a Ref because the wave is destroyed during the test: the Ref then reads as false,
    // where a raw pointer couldn't be tested.
    engine::Ref<engine::GameObject> wave = StartWave(c.wave);
    auto* spawner = wave->GetComponent<SpawnEnemy>();
    const int records = static_cast<int>(spawner->playableRecords());
    // The mother's own brood counts too (its own test); here it releases none.
    if (auto* mother = wave->GetComponentInChildren<FlyMother>()) mother->timeSpawnMini = 0;
    StepSeconds(8.0f);  // every escort released
    // The live count is the number of playable records plus the mini-boss's own enemies, for
    // example records + 2 for the twins and records + 1 for the others.
    EXPECT_EQ(spawner->liveCount(), records + c.bosses);
    KillEscorts(wave.get());
    StepFrames(2);
    ASSERT_TRUE(wave) << "the mini-boss holds the wave";
    EXPECT_EQ(spawner->liveCount(), c.bosses);
    std::vector<Enemy*> bosses;
    // With the escorts gone, whatever still names this spawner as its owner must belong to the
    // mini-boss.
    for (Enemy* e : wave->GetComponentsInChildren<Enemy>()) {
        if (e->ownerWave.get() == spawner) bosses.push_back(e);
    }
    ASSERT_EQ(static_cast<int>(bosses.size()), c.bosses);
    for (size_t i = 0; i < bosses.size(); ++i) {
        Kill(bosses[i]);
        StepFrames(2);
        // For the twins, the first death leaves 2 - 0 - 1 = 1 in the count and the wave standing.
        // After the last death the spawner may be gone with its wave, so it isn't read again. A
        // single mini-boss skips this branch.
        if (i + 1 < bosses.size()) {
            ASSERT_TRUE(wave);
            EXPECT_EQ(spawner->liveCount(), c.bosses - static_cast<int>(i) - 1);
        }
    }
    EXPECT_FALSE(wave) << "the wave ends with its last mini-boss";
}

INSTANTIATE_TEST_SUITE_P(Waves, MiniBossCounts,
                         ::testing::Values(CountCase{"Mama", "Level7-1", 1}, CountCase{"Shit", "Level7-2", 1},
                                           CountCase{"Meteorite", "Level7-3", 1},
                                           CountCase{"Mother", "Level7-4", 1}, CountCase{"Stone", "Level6-2", 1},
                                           CountCase{"Twin", "Level6-4", 2}),
                         testsupport::CaseName{});

TEST_F(MiniBossWave, MamaPlacesOneHoleInEachLowerHalfEveryCooldownAndAHalf) {
    // The difficulty is set before the level and the wave start, because the health is raised as
    // the mini-boss comes in: 300 * 1.5 = 450. Raising it twice would give 675 and fail.
    GameManager::difficultLevelCampaign = 2;
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level7-1");
    auto* mama = wave->GetComponentInChildren<MiniBossMama>();
    ASSERT_NE(mama, nullptr);
    EXPECT_FLOAT_EQ(mama->enemy->hp, 300.0f * 1.5f) << "crazy difficulty raises it by half, once";
    // With a cooldown of c, the holes are due at c + 1.0, c + 1.5, 2c + 2.5 and 2c + 3.0. The
    // window closes at 2c + 3.1, just after the fourth, so it covers exactly two rounds of two.
    const std::vector<float> times = SpawnTimes("BlackHole", 2.0f * (mama->cooldownAtt + 1.5f) + 0.1f);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], mama->cooldownAtt + 1.0f, 0.05f);
    EXPECT_NEAR(times[1] - times[0], 0.5f, 0.05f);
    EXPECT_NEAR(times[2] - times[0], mama->cooldownAtt + 1.5f, 0.05f);
}

TEST_F(MiniBossWave, StoneThrowsOneShardToEachQuarter) {
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level6-2");
    auto* stone = wave->GetComponentInChildren<MiniBossStone>();
    const std::vector<float> times = SpawnTimes("StoneBullet", stone->cooldownAtt + 1.3f);
    ASSERT_EQ(times.size(), 4u);
    // Four shards have three gaps between them, so 0.9 s from first to last means 0.3 s a throw on
    // average.
    EXPECT_NEAR(times[3] - times[0], 0.9f, 0.05f);
    // The landing table, near the right edge too (bx = 3: throws 3 and 4 land just right of it).
    for (float bx : {0.0f, 3.0f}) {
        for (int k = 0; k < 4; ++k) {
            const engine::Vector3 p = MiniBossStone::LandingPoint(k, bx, 2.0f);
            // Throws 0 and 1 go left, 2 and 3 right. For bx = 0 the limits are x <= -1 and x >= 1.
            // For bx = 3 they are x <= 2 and x >= 3.5, because the right-hand limit is capped at
            // 3.5 instead of reaching 4.
            if (k < 2) EXPECT_LE(p.x, std::max(bx - 1.0f, -3.5f));
            else EXPECT_GE(p.x, std::min(bx + 1.0f, 3.5f));
            // Even throws land above and odd ones below: from a height of 2, at 2.5 or higher and
            // at 1.5 or lower.
            if (k % 2 == 0) EXPECT_GE(p.y, 2.5f);
            else EXPECT_LE(p.y, 1.5f);
        }
    }
}

TEST_F(MiniBossWave, ShitFiresGunTwoFirstThenAlternates) {
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level7-2");
    auto* shit = wave->GetComponentInChildren<MiniBossShit>();
    // The step is 1 while gun2 is due and 2 while gun1 is due, so its change stands for a finished
    // shot. The second wait below continues from the first, and therefore leaves out delaySpawn.
    EXPECT_EQ(shit->stepAttack, 1);
    StepSeconds(shit->delaySpawn + shit->delayAttack + 1.3f);
    EXPECT_EQ(shit->stepAttack, 2) << "gun2 fired first";
    StepSeconds(shit->delayAttack + 1.7f);
    EXPECT_EQ(shit->stepAttack, 1) << "then gun1";
}

TEST_F(MiniBossWave, MeteoriteShedsOnePiecePerBandAndSkippedBandsDropNothing) {
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level7-3");
    auto* m = wave->GetComponentInChildren<MiniBossMeteorite>();
    // hpCheck is the width of one health band. The test places the health at a half multiple of
    // it, in the middle of a band and well away from both edges.
    const float h = m->hpCheck;
    ASSERT_GT(h, 0.0f);
    m->enemy->hp = 4.5f * h;
    // 4.5 bands of health must cost a piece within 1.05 s: the count falls to 5, the first piece
    // is hidden and circle1 is set to 6 bullets.
    StepSeconds(1.05f);
    EXPECT_EQ(m->totalPiece, 5);
    EXPECT_FALSE(m->pieceMeteorite[0]->activeSelf());
    EXPECT_EQ(m->circle1->bulletNum, 6);
    m->enemy->hp = 2.5f * h;  // the band of five pieces was skipped
    // The health went from 4.5 to 2.5 bands without ever standing between 3 and 4. The wait is
    // almost three times as long as the one in which the first piece fell, so a late drop would be
    // noticed.
    StepSeconds(3.0f);
    EXPECT_EQ(m->totalPiece, 5) << "a skipped band never drops a piece";
    EXPECT_FALSE(m->gun2->activeSelf());
}

TEST_F(MiniBossWave, TwinsMeetAtARandomXBurnBoltsUnlessUnderEmpAndBreakUpWhenOneDies) {
    GameManager::difficultLevelCampaign = 2;
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level6-4");
    auto* twin = wave->GetComponentInChildren<MiniBossTwin>();
    // Both twins get the raised health, 140 * 1.5 = 210 each.
    EXPECT_FLOAT_EQ(twin->enemyObj1->hp, 140.0f * 1.5f);
    EXPECT_FLOAT_EQ(twin->enemyObj2->hp, twin->enemyObj1->hp);
    // The second twin stands 0.65 from the given x, on a side that depends on it: 0 gives -0.65,
    // to the left, while -1 gives -0.35, to the right.
    EXPECT_FLOAT_EQ(MiniBossTwin::SecondTwinX(0.0f), -0.65f);
    EXPECT_FLOAT_EQ(MiniBossTwin::SecondTwinX(-1.0f), -0.35f);
    // First attack: moves start at delaySpawn + timeDelayAttack, bolts light 1 s later.
    StepSeconds(twin->delaySpawn + twin->timeDelayAttack + 1.1f);
    // Read 0.1 s after the bolts are due. The first twin must already be at the drawn x, since its
    // move ends before the bolt lights.
    EXPECT_TRUE(twin->thunderAttack1->gameObject()->activeSelf());
    EXPECT_NEAR(twin->enemy1->position().x, twin->randomX, 1e-3f);
    StepSeconds(1.0f);
    EXPECT_FALSE(twin->thunderAttack1->gameObject()->activeSelf()) << "a bolt burns about 1 s";
    // Under EMP when the moves end: no bolt in that attack.
    twin->enemyObj1->curEmpDur = 10.0f;
    // Waits for the next attack, which has to reach the end of its moves while the EMP set above
    // is still running. Only the first twin is under it, yet neither bolt may light.
    StepSeconds(twin->timeDelayAttack + 1.0f);
    EXPECT_FALSE(twin->thunderAttack1->gameObject()->activeSelf());
    EXPECT_FALSE(twin->thunderAttack2->gameObject()->activeSelf());
    // Ends the EMP, so that the missing bolts after the break-up can't be put down to it.
    twin->enemyObj1->curEmpDur = -1.0f;
    // Losing a twin hides the link and stops the attacks; the group goes with the second.
    Kill(twin->enemyObj2.get());
    StepFrames(2);
    EXPECT_TRUE(twin->isCheck);
    EXPECT_FALSE(twin->lineThunder->activeSelf());
    StepSeconds(6.0f);
    EXPECT_FALSE(twin->thunderAttack1->gameObject()->activeSelf()) << "no bolt lights after the break-up";
    // Taken while the group still exists. After the second death only the Ref can tell that the
    // component is gone; twin itself must not be used any more.
    engine::Ref<MiniBossTwin> ref(twin);
    Kill(twin->enemyObj1.get());
    StepFrames(2);
    EXPECT_FALSE(ref);
}

TEST_F(MiniBossWave, MotherReleasesItsGroupsThenOnlyFlies) {
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level7-4");
    auto* mother = wave->GetComponentInChildren<FlyMother>();
    auto* spawner = wave->GetComponent<SpawnEnemy>();
    // One cycle is a move and the wait after it. The first small enemy is due one full cycle after
    // timeStartMove.
    const float cycle = mother->timeMove + mother->timeWaitMove;
    // The window runs two cycles longer than there are groups. With one group a cycle and three
    // groups, the last would come in cycle 3 and the recording would go on through cycle 5, so an
    // extra group would spoil the total.
    const std::vector<float> times =
        SpawnTimes("MiniEnemy", mother->timeStartMove + cycle * static_cast<float>(mother->timeSpawnMini + 2));
    EXPECT_EQ(static_cast<int>(times.size()), mother->miniEnemy * mother->timeSpawnMini);
    EXPECT_EQ(mother->countTimeSpawn, mother->timeSpawnMini);
    ASSERT_FALSE(times.empty());
    EXPECT_NEAR(times[0], mother->timeStartMove + cycle, 0.05f);
    // Each small enemy counts in the wave while it lives.
    int minis = 0;
    // Looks through the whole scene and matches by owner, so a small enemy is found wherever it
    // hangs in the hierarchy. They must all still be alive here for the total to fit.
    for (Enemy* e : engine::FindObjectsOfType<Enemy>()) {
        if (e->isMiniEnemy && e->ownerWave.get() == spawner) {
            minis += 1;
            EXPECT_FLOAT_EQ(e->hp > 0.0f ? 1.0f : 0.0f, 1.0f);
        }
    }
    EXPECT_EQ(minis, mother->miniEnemy * mother->timeSpawnMini);
}

TEST_F(MiniBossWave, MotherDiversFlyHerDrawnRoutesSideBySide) {
    LoadLevel(5);
    engine::GameObject* wave = StartWave("Level7-4");
    // The planner may sit on an inactive child, so the search includes those.
    auto* planner = wave->GetComponentInChildren<EnemyAttackDesign>(true);
    ASSERT_NE(planner, nullptr);
    ASSERT_EQ(planner->path.size(), 2u);
    for (int route = 0; route < 2; ++route) {
        const EnemyFlyPath* drawn = planner->path[static_cast<size_t>(route)].get();
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(drawn->listTrans.size(), 5u);
        // As the mother sets it when she releases a group that flies together.
        planner->goGroup = 1;
        planner->typeFlyPath = route;
        // SetPosGroup turns the chosen route into positions, so goGroup and typeFlyPath have to be
        // set before the call. It fills listPosPath with the drawn points and listPosPath3 with
        // the same points one unit to the right: a point at x = 2 becomes 3 there.
        planner->SetPosGroup(false);
        for (size_t i = 0; i < 5; ++i) {
            const engine::Vector3 p = drawn->listTrans[i]->position();
            EXPECT_NEAR((planner->listPosPath[i] - p).magnitude(), 0.0f, 1e-4f) << route << " " << i;
            EXPECT_NEAR(planner->listPosPath3[i].x, p.x + 1.0f, 1e-4f) << "the next diver flies one unit over";
        }
    }
    // The routes are laid out in the world, not on the moving mother.
    auto* mother = wave->GetComponentInChildren<FlyMother>();
    EXPECT_FALSE(planner->path[0]->transform()->IsChildOf(mother->transform()));
}

// ---------------------------------------------------------------- rock shards and electric rocks

TEST_F(HazardRound, ShardGlidesWaitsTwoSecondsThenClosesOnItsTargetEveryFrame) {
    LoadLevel(5);
    auto* shard = PoolUtils::Spawn<StoneBullet>("StoneBullet", {0.0f, 3.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_NE(shard, nullptr);
    shard->StartMove({-2.0f, 4.0f, 0.0f});
    StepSeconds(0.55f);
    EXPECT_NEAR((shard->transform()->position() - engine::Vector3{-2.0f, 4.0f, 0.0f}).magnitude(), 0.0f, 1e-3f);
    // Now 1.85 s after the start, the shard still hangs where its glide ended. The next 0.2 s
    // bring it to 2.05 s, just past the wait.
    StepSeconds(1.3f);
    EXPECT_FALSE(shard->isFire) << "no fall before 2 s";
    EXPECT_NEAR(shard->transform()->position().y, 4.0f, 1e-4f);
    StepSeconds(0.2f);
    ASSERT_TRUE(shard->isFire);
    EXPECT_FLOAT_EQ(shard->target.y, -9.0f);
    EXPECT_LE(std::abs(shard->target.x), 5.0f);
    // Each frame closes the same share of what is left: fast at first, slower near the end.
    const float d0 = (shard->target - shard->transform()->position()).magnitude();
    // Equal ratios are what moving by a fixed share means: if one frame takes the distance from 10
    // to 9, the next must take it to 8.1. A constant speed would give 8 instead.
    StepFrames(1);
    const float d1 = (shard->target - shard->transform()->position()).magnitude();
    StepFrames(1);
    const float d2 = (shard->target - shard->transform()->position()).magnitude();
    EXPECT_LT(d1, d0);
    EXPECT_NEAR(d2 / d1, d1 / d0, 1e-3f);

    // Bullets end on it; it flies on.
    for (int i = 0; i < 10; ++i) {
        auto* b = PoolUtils::Spawn<BulletController>("BullPlayer", shard->transform()->position(),
                                                     engine::Quaternion::identity());
        ASSERT_NE(b, nullptr);
        // The trigger handler is called directly, so all ten hits fall between two frames and
        // don't depend on the physics step. Each bullet goes inactive at once, while the shard
        // stays in play.
        shard->OnTriggerEnter2D(b->GetComponent<engine::Collider2D>());
        EXPECT_FALSE(b->gameObject()->activeSelf());
    }
    EXPECT_TRUE(shard->gameObject()->activeSelf());

    // Reused: a fresh wait and a fresh target.
    const engine::Vector3 oldTarget = shard->target;
    PoolUtils::Despawn(shard->transform(), false);
    auto* again = PoolUtils::Spawn<StoneBullet>("StoneBullet", {0.0f, 3.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_EQ(again, shard);
    EXPECT_FALSE(again->isFire);
    // StartMove isn't called this time, so the new wait has to run from the spawn itself.
    StepSeconds(2.05f);
    EXPECT_TRUE(again->isFire);
    EXPECT_NE(again->target.x, oldTarget.x);
}

TEST_F(MiniBossWave, ElectricRocksFallAsRocks) {
    LoadLevel(5);
    engine::GameObject* w = engine::Instantiate(*engine::Resources::Load("Level6-3"), nullptr);
    StepFrames(1);
    w->SetActive(true);
    w->GetComponent<SpawnRock>()->StartSpawn();
    StepSeconds(3.0f);
    const auto rocks = engine::FindObjectsOfType<StoneElectric>();
    // Without this check the loop would pass on an empty list.
    ASSERT_FALSE(rocks.empty());
    for (StoneElectric* r : rocks) {
        EXPECT_TRUE(r->electronic);
        EXPECT_GT(r->hp, 0.0f);
    }
}

// ---------------------------------------------------------------- lightning

TEST(ThunderAngles, TheSpriteTurnsAlongTheBolt) {
    // Pairs a direction with its angle in degrees. A bolt pointing straight left is expected at
    // -180, not 180, so the sign matters even though both look the same on screen.
    struct Case {
        engine::Vector3 d;
        float z;
    } cases[] = {{{1, 0, 0}, 0.0f}, {{0, 1, 0}, 90.0f}, {{-1, 0, 0}, -180.0f}, {{0, -1, 0}, -90.0f}};
    for (const Case& c : cases) EXPECT_NEAR(ThunderEffect::LineAngle(c.d), c.z, 1e-3f);
}

// Counts the frames in which something tagged "ShieldEnemy" touches it.
class BoltProbe : public engine::Component {
public:
    int touches = 0;
    void OnTriggerStay2D(engine::Collider2D* other) override {
        if (other && other->CompareTag("ShieldEnemy")) touches += 1;
    }
    // First contact counts as a touch too. The test asks only whether there were touches and
    // whether the number stops growing, so the exact total doesn't matter.
    void OnTriggerEnter2D(engine::Collider2D* other) override { OnTriggerStay2D(other); }
};

TEST_F(HazardRound, BoltTriggerBoxHitsOnlyWhileShown) {
    LoadLevel(5);
    engine::GameObject* boltObj = engine::GameObject::Create("Bolt");
    auto* bolt = boltObj->AddComponent<ThunderEffect>();
    // The fields are filled before the first frame is stepped, so the bolt has its parts when it
    // starts. Setup comes after that frame.
    bolt->isCreateBox = true;
    bolt->m_StartObject = engine::GameObject::Create("Start", boltObj->transform());
    bolt->m_EndObject = engine::GameObject::Create("End", boltObj->transform());
    bolt->m_LineObject = engine::GameObject::Create("Line", boltObj->transform());
    auto* line = boltObj->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    bolt->m_LineRenderer = line;
    StepFrames(1);
    bolt->Setup({-2.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f});
    // The bolt spans x = -2 to 2, a length of 4, and the line object is stretched by 4 / 3.5,
    // about 1.14.
    EXPECT_NEAR(bolt->m_LineObject->transform()->localScale().x, 4.0f / 3.5f, 1e-4f);

    engine::GameObject* probe = engine::GameObject::Create("Probe");
    probe->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    // Trigger messages need a rigidbody on at least one side, and the probe brings it. Being
    // kinematic, it doesn't fall away from its place at x = 1, which is on the bolt but not at its
    // centre.
    probe->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = probe->AddComponent<engine::CircleCollider2D>();
    c->SetIsTrigger(true);
    c->SetRadius(0.1f);
    auto* seen = probe->AddComponent<BoltProbe>();
    StepFrames(10);
    EXPECT_GT(seen->touches, 0) << "the box lies along the bolt while it is shown";
    ASSERT_TRUE(bolt->lineCollider);
    EXPECT_NEAR(bolt->lineCollider->size().x, 4.0f, 1e-4f);
    EXPECT_TRUE(bolt->lineCollider->CompareTag("ShieldEnemy"));
    EXPECT_EQ(bolt->lineCollider->gameObject()->layer(), 10);
    // The frame always changes, every 0.05 s.
    int last = bolt->currentIndex, changes = 0;
    // Thirty frames are half a second, so changes every 0.05 s, or three frames, make 10. If
    // rounding stretches a change to four frames, 7 remain, which explains the limits below.
    for (int f = 0; f < 30; ++f) {
        StepFrames(1);
        if (bolt->currentIndex != last) changes += 1;
        last = bolt->currentIndex;
    }
    EXPECT_GE(changes, 7) << "a change every 0.05 s or so";
    EXPECT_LE(changes, 10);

    boltObj->SetActive(false);
    // Lets contacts still under way settle before the reading that the next ten frames are
    // compared with.
    StepFrames(2);
    const int touchesHidden = seen->touches;
    StepFrames(10);
    EXPECT_EQ(seen->touches, touchesHidden) << "a hidden bolt hits nothing";
}

}  // namespace

namespace {

// The authored hazard levels play through to the win in the running game, the pilot shooting
// everything that shows up (the mini-bosses, the mother's brood and, on level 149, under traps).
class HazardLevels : public hazards::HazardRound, public ::testing::WithParamInterface<int> {};

TEST_P(HazardLevels, PilotThatKillsEverythingWins) {
    const int n = GetParam();
    LoadLevel(n);
    // Allows 14400 frames, four minutes of play, and runs the kill callback along the way so that
    // newly released enemies are dealt with too.
    const bool won = StepUntil([] { return GameManager::state == GameManager::State::Win; }, 60 * 240,
                               [] { testsupport::KillEverything(); });
    GameManager* gm = GameManager::Instance.get();
    // The message names the level and the state it stopped in. The manager may be null if the
    // round never came up, so its error text is read only when it exists.
    ASSERT_TRUE(won) << "level " << n << " state " << static_cast<int>(GameManager::state) << " "
                     << (gm ? gm->levelError : std::string());
    // Every wave was played, the mini-boss waves included.
    EXPECT_EQ(LevelManager::Instance()->GetWave(), LevelManager::Instance()->waveLength);
    EXPECT_GT(engine::Time::time(), 20.0f);
    if (n == 149) {
        EXPECT_EQ(Traps()->mode(), TrapManager::TrapMode::Campaign);
    }
}

INSTANTIATE_TEST_SUITE_P(Authored, HazardLevels, ::testing::Values(6, 7, 149), testsupport::CaseName{});

}  // namespace
