// The generated levels played in the running game: sampled campaign levels in the "Level" scene
// won by a pilot that kills everything and lost by an idle one, the first endless stage in the
// "EndLess" scene, and every boss-campaign slot in "BossCampaign".
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "enemies/endless/EndlessLevelGenerator.h"
#include "enemies/leveldata/LevelPlan.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "enemies/Enemy.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "framework/GameContext.h"
#include "player/Player.h"
#include "profile/DecodeData.h"
#include "profile/GAMESTATE.h"
#include "profile/ItemManager.h"
#include "round/GameManager.h"
#include "round/LevelManager.h"
#include "scenes/GameRegistry.h"
#include "support/CaseName.h"
#include "support/EngineTest.h"
#include "support/Round.h"

namespace {

namespace ld = leveldata;

class GeneratedRound : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scenes::RegisterGame();
        GameContext::Instance()->isTutorial = false;
        GameManager::state = GameManager::State::StartGame;
        engine::Random::InitState(2025);
    }

    static std::function<void()> Killer() { return testsupport::WinningPilot(); }

    static bool Won() { return GameManager::state == GameManager::State::Win; }
    static bool Lost() {
        return GameManager::state == GameManager::State::GameOver || GameManager::state == GameManager::State::Die;
    }
    std::string Why() const {
        GameManager* gm = GameManager::Instance.get();
        std::string s = "state " + std::to_string(static_cast<int>(GameManager::state));
        if (LevelManager* lm = LevelManager::Existing()) {
            s += " wave " + std::to_string(lm->GetWave()) + "/" + std::to_string(lm->waveLength);
        }
        if (gm) s += " " + gm->levelError;
        for (const auto& l : log.lines()) {
            if (l.level >= engine::LogLevel::Error) s += "\n  " + l.text;
        }
        return s;
    }

    void LoadCampaign(int level) {
        GameManager::levelScene = level;
        DecodeData::Set(GAMESTATE::LEVEL, level);
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Level"));
        StepFrames(1);
    }
};

class SampledLevels : public GeneratedRound, public ::testing::WithParamInterface<int> {};

TEST_P(SampledLevels, PilotThatKillsEverythingWinsEveryWave) {
    const int n = GetParam();
    LoadCampaign(n);
    const bool won = StepUntil(Won, 60 * 600, Killer());
    ASSERT_TRUE(won) << "level " << n << " " << Why();
    LevelManager* lm = LevelManager::Instance();
    EXPECT_EQ(lm->GetWave(), lm->waveLength);
    // Each wave flew in and was fought: no wave ended on arrival for want of its data.
    EXPECT_GT(engine::Time::time(), 4.0f * static_cast<float>(lm->waveLength)) << "level " << n;
    EXPECT_EQ(Why().find("level data"), std::string::npos) << Why();
    if (!ld::IsAuthoredLevel(n)) {
        EXPECT_EQ(lm->waveLength, ld::EndlessWaveCount(n) + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Campaign, SampledLevels, ::testing::Values(1, 40, 80, 120, 149, 160), testsupport::CaseName{});

// Level 1's opening formations do not shoot, so an idle ship outlasts them: the idle pilot
// plays the sampled levels from 40 on.
class SampledIdleLevels : public GeneratedRound, public ::testing::WithParamInterface<int> {};

TEST_P(SampledIdleLevels, IdlePilotLoses) {
    const int n = GetParam();
    LoadCampaign(n);
    const bool lost = StepUntil(Lost, 60 * 600);
    EXPECT_TRUE(lost) << "level " << n << " " << Why();
    EXPECT_GT(engine::Time::time(), 5.0f) << "the ship lasts a while";
}

INSTANTIATE_TEST_SUITE_P(Campaign, SampledIdleLevels, ::testing::Values(40, 80, 120, 149, 160),
                         testsupport::CaseName{});

TEST_F(GeneratedRound, EndlessRunPlaysItsFirstStageToTheStageBoss) {
    DecodeData::Set(GAMESTATE::LEVEL, 10);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("EndLess"));
    auto pilot = Killer();
    EndlessLevelGenerator* gen = EndlessLevelGenerator::Instance();
    const int stageWaves = EndlessLevelGenerator::stageMileStones[0];
    // Played through to the stage's last wave, its boss.
    const bool reached =
        StepUntil([&] { return gen->isGenerated && gen->WaveIndex() + 1 >= stageWaves; }, 60 * 600, pilot);
    ASSERT_TRUE(reached) << "endless wave " << gen->WaveIndex() << " " << Why();
    ASSERT_EQ(static_cast<int>(gen->levels.size()), stageWaves);
    EXPECT_TRUE(gen->levels.back().isBossWave);
    // Its boss beaten, the stage is won.
    const bool cleared = StepUntil([&] { return gen->IsReachMileStone(0) && Won(); }, 60 * 300, pilot);
    EXPECT_TRUE(cleared) << Why();
    EXPECT_FALSE(Lost());
}

class BossSlots : public GeneratedRound, public ::testing::WithParamInterface<int> {};

TEST_P(BossSlots, BossLoadsAndIsBeaten) {
    const int level = GetParam();
    DecodeData::Set(GAMESTATE::LEVEL, 160);
    GameManager::levelScene = level;
    GameManager::difficultLevelBoss = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("BossCampaign"));
    // Which kind of boss showed up: a modular one where the roster names one, else the classic.
    bool modular = false, classic = false;
    auto pilot = Killer();
    const bool won = StepUntil(
        [] {
            return GameManager::state == GameManager::State::WaitWin || GameManager::state == GameManager::State::Win;
        },
        60 * 300,
        [&] {
            modular = modular || MGBossController::instance;
            for (const auto& e : GameManager::aliveEnemies)
                classic = classic || (e && e->boss && !MGBossController::instance);
            pilot();
        });
    ASSERT_TRUE(won) << "boss level " << level << " (" << ld::BossAt(level) << ") " << Why();
    EXPECT_GT(engine::Time::time(), 3.0f) << "a boss was fought";
    if (ld::BossAt(level).empty()) {
        EXPECT_TRUE(classic && !modular) << level;
    } else {
        EXPECT_TRUE(modular) << level << " " << ld::BossAt(level);
    }
}

std::vector<int> SlotLevels() {
    std::vector<int> out;
    for (const ld::BossSlot& s : ld::BossRoster()) out.push_back(s.level);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Roster, BossSlots, ::testing::ValuesIn(SlotLevels()), testsupport::CaseName{});

}  // namespace
