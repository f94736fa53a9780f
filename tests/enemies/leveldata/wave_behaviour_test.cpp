// Waves in play: an enemy wave released on time and ended by its own enemies only, a rock wave
// that waits while the player is down, a formation that moves as one, a boss on patrol.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "enemies/BossMove.h"
#include "enemies/Enemy.h"
#include "enemies/MoveWave.h"
#include "enemies/SpawnEnemy.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "enemies/leveldata/LevelDataReader.h"
#include "enemies/rocks/SpawnRock.h"
#include "enemies/rocks/Stone.h"
#include "enemies/templates/EnemyTemplates.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/pool/Pool.h"
#include "engine/pool/PoolManager.h"
#include "framework/GameContext.h"
#include "round/GameManager.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

using State = GameManager::State;

// Builds a playing round with a pool and lets the tests step waves through it frame by frame.
// Enemy and rock waves follow one order here: instantiate, run a frame so the spawner reads its
// records, switch the object on, then call StartSpawn(). Tests hold a wave in an engine::Ref,
// which turns false once the wave is destroyed, so its end can be checked without touching a dead
// object.
class WaveTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterEnemyTemplates();
        RegisterLevelTemplates();
        // Registered before the pool and the round are made, so that these names resolve from the
        // first frame on.
        testsupport::RegisterStandIns({"Explosion", "ExplosionSpecial", "EffHitBull8", "EffBossHit", "Bonus",
                                       "BonusMini", "BonusQuest", "EnemyBomb"});
        pool = testsupport::MakePool();
        round = testsupport::PlayingRound("Round");
        // Unlike a fresh start: a campaign round of level 1.
        GameManager::levelScene = 1;
        GameContext::Instance()->isTutorial = false;
    }
    // The path must name a registered template, because the loaded object is dereferenced at once.
    // The wave comes back switched off, and the caller activates it before StartSpawn().
    engine::GameObject* Wave(const std::string& path) {
        engine::GameObject* w = engine::Instantiate(*engine::Resources::Load(path), nullptr);
        StepFrames(1);  // first run: data read, object switched off
        return w;
    }
    // Finds its targets among the wave's own children, so enemies spawned outside the wave are
    // left alone.
    static void KillAll(engine::GameObject* wave) {
        for (Enemy* e : wave->GetComponentsInChildren<Enemy>()) e->Des();
    }
    engine::Pool* pool = nullptr;
    GameManager* round = nullptr;
};

// Release is measured by counting Enemy children under the wave. Two false endings follow, an
// outsider's death and a shared counter at zero, before the wave's own enemies are killed.
TEST_F(WaveTest, EnemyWaveReleasesOnTimeAndEndsOnlyWithItsOwnEnemies) {
    engine::Ref<engine::GameObject> wave = Wave("Level1-1");
    ASSERT_TRUE(wave);
    EXPECT_FALSE(wave->activeSelf());
    auto* spawner = wave->GetComponent<SpawnEnemy>();
    const int records = static_cast<int>(spawner->playableRecords());
    // The strict comparison below needs several records: some are out after one frame while others
    // still wait.
    ASSERT_GT(records, 4);
    wave->SetActive(true);
    spawner->StartSpawn();
    StepFrames(1);
    const int first = static_cast<int>(wave->GetComponentsInChildren<Enemy>().size());
    EXPECT_GT(first, 0);
    EXPECT_LT(first, records) << "later records wait for their delay";
    StepSeconds(4.0f);
    EXPECT_EQ(static_cast<int>(wave->GetComponentsInChildren<Enemy>().size()), records);

    // An outsider's death lowers the shared counter but not this wave's.
    Enemy* outsider = pool->Spawn<Enemy>("EnemyNew", {0.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
    ASSERT_TRUE(outsider);
    outsider->Des();
    // The counter is static, so one value serves all spawners; liveCount() belongs to this spawner
    // and must stay at the full record count.
    SpawnEnemy::count = 0;  // even a shared counter at zero does not end the wave
    StepFrames(2);
    ASSERT_TRUE(wave) << "enemies of another wave never end this one";
    EXPECT_EQ(spawner->liveCount(), records);

    // The state changes before the kills, so the wave is empty while the player is down. An end
    // needs both an empty wave and a playing round, and it comes within two frames of the switch
    // back to Playing.
    GameManager::state = State::GameOver;
    KillAll(wave.get());
    StepFrames(2);
    EXPECT_TRUE(wave) << "no end while the player is down";
    GameManager::state = State::Playing;
    StepFrames(2);
    EXPECT_FALSE(wave);
    // At least, not exactly: the outsider was an EnemyNew as well and may be counted in the same
    // pool.
    EXPECT_GE(pool->DespawnedCount("EnemyNew"), records) << "the wave's enemies went back to the pool";
}

// The hit points the mode adds to every enemy and rock of a wave, by wave w and combat-power
// band R (the spawners pass R - 1 as the league index).
TEST_F(WaveTest, ModeHitPointBonusByWaveAndBand) {
    // One spawner serves the whole table, so each call has to replace the previous bonus; adding
    // to it would fail from the second nonzero row on.
    auto* spawner = engine::GameObject::Create("Wave")->AddComponent<SpawnEnemy>();
    struct Row {
        int r;
        int w[7];
        int pvp[7];
        int endless[7];
    };
    // The PvP column is R times the R 1 row: wave 7 gives 4, 12 and 24 for R 1, 3 and 6. Endless
    // scales the same way up to wave 9, then adds R - 1 at wave 10 and twice that at wave 25, so R
    // 6 gives 18 + 5 = 23 and 18 + 10 = 28.
    const Row rows[] = {
        {1, {2, 3, 6, 7, 9, 10, 25}, {0, 1, 2, 4, 6, 6, 16}, {0, 1, 2, 2, 3, 3, 3}},
        {3, {2, 3, 6, 7, 9, 10, 25}, {0, 3, 6, 12, 18, 18, 48}, {0, 3, 6, 6, 9, 11, 13}},
        {6, {2, 3, 6, 7, 9, 10, 25}, {0, 6, 12, 24, 36, 36, 96}, {0, 6, 12, 12, 18, 23, 28}},
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE("R " + std::to_string(row.r) + " wave " + std::to_string(row.w[i]));
            spawner->ChangePVPConfigHPAndSpeed(row.w[i], row.r - 1);
            EXPECT_EQ(spawner->hpBonus, row.pvp[i]);
            EXPECT_EQ(spawner->levelEndless, row.w[i]);
            spawner->ChangeEndlessConfigHPAndSpeed(row.w[i], row.r - 1);
            EXPECT_EQ(spawner->hpBonus, row.endless[i]);
        }
    }
    struct RockRow {
        int r;
        int bonus[8];
    };
    const int waves[8] = {1, 2, 5, 9, 10, 19, 20, 35};
    auto* rocks = engine::GameObject::Create("RockWave")->AddComponent<SpawnRock>();
    // Up to wave 9 the rock bonus is R times 0, 1, 2 or 4. From there it steps at waves 10, 20 and
    // 35 as 5R + 2, 6R + 4 and 7R + 6; R 3 gives 17, 22 and 27. Waves 10 and 19 share a value,
    // which pins the width of that step.
    for (const RockRow& row : {RockRow{1, {0, 1, 2, 4, 7, 7, 10, 13}}, RockRow{3, {0, 3, 6, 12, 17, 17, 22, 27}},
                               RockRow{5, {0, 5, 10, 20, 27, 27, 34, 41}}}) {
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE("rocks R " + std::to_string(row.r) + " wave " + std::to_string(waves[i]));
            // HpBonusFor() takes the band itself, while ChangeConfigHPAndSpeed() takes the league
            // index, one lower. Both must reach the same bonus.
            EXPECT_EQ(SpawnRock::HpBonusFor(waves[i], row.r), row.bonus[i]);
            rocks->ChangeConfigHPAndSpeed(waves[i], row.r - 1);
            EXPECT_EQ(rocks->hpBonus, row.bonus[i]);
        }
    }
}

// The data name is set before the first frame, when the spawner reads it. With no records to play,
// the wave must still remove itself and log the name it could not find.
TEST_F(WaveTest, FaultyDataEndsTheWaveInsteadOfHoldingTheRound) {
    engine::GameObject* root = engine::GameObject::Create("BrokenWave");
    root->AddComponent<SpawnEnemy>()->nameData = "NoSuchWave";
    engine::Ref<engine::GameObject> wave = root;
    StepFrames(1);
    wave->SetActive(true);
    wave->GetComponent<SpawnEnemy>()->StartSpawn();
    StepFrames(2);
    EXPECT_FALSE(wave);
    EXPECT_TRUE(log.Contains("NoSuchWave"));
}

// Compares pool counts at three moments: just after the start, after five seconds of game over,
// and shortly after play resumes.
TEST_F(WaveTest, RockDelaysCountOnlyTimeAlive) {
    engine::Ref<engine::GameObject> wave = Wave("Level1-3");
    auto* spawner = wave->GetComponent<SpawnRock>();
    const int rocks = static_cast<int>(spawner->playableRecords());
    ASSERT_GT(rocks, 3);
    wave->SetActive(true);
    spawner->StartSpawn();
    StepFrames(1);
    const int early = pool->SpawnedCount("Rock");
    GameManager::state = State::GameOver;
    StepSeconds(5.0f);
    EXPECT_LE(pool->SpawnedCount("Rock") - early, 1) << "at most a rock already due goes on waiting";
    // The rock spawner's count is what is still to be released, so it must match the records minus
    // the rocks already out.
    EXPECT_EQ(spawner->count, rocks - pool->SpawnedCount("Rock"));
    const int atResume = pool->SpawnedCount("Rock");
    GameManager::state = State::Playing;
    // Rocks still waiting when play resumes keep their times; those that fell due while the
    // player was down wait for two seconds of grace beyond the rest of their delay.
    auto file = leveldata::ReadRockFile(*leveldata::LoadDocument("DataRockWave/L1W3"));
    // Delays of up to one frame are left out because those rocks fall at the start. The second
    // range ends at 5.0 + 1.9 = 6.9 s: a rock due at 6 s falls about one second after play
    // resumes, while one due at 3 s is held by the grace time.
    int dueWhileDown = 0, dueSoonAfter = 0;
    for (const auto& r : file.records) {
        if (r.delayTime > 1.0f / 60.0f && r.delayTime <= 5.0f) ++dueWhileDown;
        if (r.delayTime > 5.0f && r.delayTime <= 6.9f) ++dueSoonAfter;
    }
    ASSERT_GT(dueWhileDown, 0);
    // Just under the two seconds of grace, so none of the rocks that fell due during the game over
    // may appear yet.
    StepSeconds(1.9f);
    EXPECT_EQ(pool->SpawnedCount("Rock") - atResume, dueSoonAfter);
    StepSeconds(40.0f);
    EXPECT_FALSE(wave) << "every rock fell and the wave ended";
}

TEST_F(WaveTest, FormationSwingsAsOne) {
    engine::Ref<engine::GameObject> wave = Wave("Level1-2");
    auto* move = wave->GetComponent<MoveWave>();
    ASSERT_TRUE(move);
    wave->SetActive(true);
    wave->GetComponent<SpawnEnemy>()->StartSpawn();
    // Stops 0.05 s before the swing starts, so the wave object must still be at x = 0.
    StepSeconds(move->delayTime - 0.05f);  // the first enemies have reached their places
    auto enemies = wave->GetComponentsInChildren<Enemy>();
    ASSERT_GE(enemies.size(), 2u);
    EXPECT_NEAR(wave->transform()->localPosition().x, 0.0f, 1e-4f);
    const engine::Vector3 a0 = enemies[0]->transform()->localPosition();
    const engine::Vector3 b0 = enemies[1]->transform()->localPosition();
    // The field speed works as a duration in seconds. The first 0.05 s use up the rest of the
    // delay, the leg to min takes speed seconds, and 0.05 s are left over.
    StepSeconds(move->speed + 0.1f);
    EXPECT_NEAR(wave->transform()->localPosition().x, move->min, 0.05f);
    // The children keep their places in the formation while the formation moves.
    EXPECT_NEAR(enemies[0]->transform()->localPosition().x - a0.x, 0.0f, 0.05f);
    EXPECT_NEAR(enemies[1]->transform()->localPosition().x - b0.x, 0.0f, 0.05f);
    move->SetMoveSpeedMult(0.01f);
    const float x = wave->transform()->localPosition().x;
    StepSeconds(1.0f);
    EXPECT_NEAR(wave->transform()->localPosition().x, x, 0.02f) << "a frozen formation barely moves";
}

// The patrol runs at 2 / 3 units per second: 3 s from the centre to x = 2, 6 s across to x = -2,
// and 3 s back to the centre.
TEST_F(WaveTest, BossFliesInAndPatrols) {
    engine::GameObject* root = engine::GameObject::Create("BossWave");
    // The start point is a sibling of the boss, not its child, so it stays put while the boss
    // flies towards it.
    engine::GameObject* start = engine::GameObject::Create("Start", root->transform());
    start->transform()->SetPosition({0.0f, 3.0f, 0.0f});
    engine::GameObject* boss = engine::GameObject::Create("Boss", root->transform());
    boss->transform()->SetPosition({0.0f, 9.0f, 0.0f});
    auto* move = boss->AddComponent<BossMove>();
    move->startPoint = start->transform();
    move->coutMove = 2.0f;
    StepSeconds(3.0f + 0.05f);  // speed 0 means a 3 s fly-in
    EXPECT_NEAR(boss->transform()->position().y, 3.0f, 0.01f);
    StepSeconds(3.0f);
    EXPECT_NEAR(boss->transform()->position().x, 2.0f, 0.05f);
    StepSeconds(6.0f);
    EXPECT_NEAR(boss->transform()->position().x, -2.0f, 0.05f);
    StepSeconds(3.0f);
    EXPECT_NEAR(boss->transform()->position().x, 0.0f, 0.05f) << "half way back at the same speed";
}

// After each hop the new index is compared with the one before. An unrestricted even pick among
// three points would avoid the last one 50 times running with a chance of (2/3)^50, about 2 in a
// billion.
TEST_F(WaveTest, WaypointHopsNeverRepeatAndNeverSpinWithOnePoint) {
    engine::GameObject* boss = engine::GameObject::Create("Boss");
    auto* move = boss->AddComponent<BossMove>();
    for (float x : {-2.0f, 0.0f, 2.0f}) {
        engine::GameObject* wp = engine::GameObject::Create("Wp");
        wp->transform()->SetPosition({x, 3.0f, 0.0f});
        move->listtranform.emplace_back(wp->transform());
    }
    move->InitWaypoints();
    int last = move->BeforePoint;
    for (int i = 0; i < 50; ++i) {
        move->NewMove();
        EXPECT_NE(move->CurrrentPoint, last);
        last = move->CurrrentPoint;
    }
    move->listtranform.resize(1);
    // Run again after the list shrinks, so that the indices left by the 50 hops cannot point past
    // its single entry.
    move->InitWaypoints();
    move->NewMove();  // returns: one waypoint has no other to hop to
    EXPECT_EQ(move->CurrrentPoint, 0);
}

TEST_F(WaveTest, AuthoredBossWaveEndsWhenTheBossDies) {
    // Capturing starts before the wave is instantiated, so messages from the boss's first frame
    // are caught too.
    engine::LogCapture captured;
    // This wave skips the Wave() helper and StartSpawn(): it plays from its instantiation, and
    // four seconds are enough for the boss to reach its place.
    engine::Ref<engine::GameObject> wave = engine::Instantiate(*engine::Resources::Load("Level1-5"), nullptr);
    ASSERT_TRUE(wave);
    StepSeconds(4.0f);
    Enemy* boss = wave->GetComponentInChildren<Enemy>();
    ASSERT_TRUE(boss && boss->boss);
    // Full health from its first frame: the boss's health check reports nothing.
    EXPECT_GT(boss->maxHp, 0.0f);
    EXPECT_FLOAT_EQ(boss->hp, boss->maxHp);
    EXPECT_FALSE(captured.Contains("Can kiem tra lai health bi sai"));
    EXPECT_NEAR(boss->transform()->position().y, 3.4f, 0.1f);
    boss->BossDes();
    StepFrames(2);
    EXPECT_FALSE(wave);
}

}  // namespace
