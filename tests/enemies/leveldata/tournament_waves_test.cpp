// A tournament round: the wave sequencer plays the generator's waves in order and hands each
// wave's record to its spawner, which imposes the record's hit points on every enemy.
#include <gtest/gtest.h>

#include <vector>

#include "enemies/ExtraRound.h"
#include "TourRecords.h"
#include "enemies/leveldata/CampaignLevels.h"
#include "round/LevelManager.h"

namespace levels_extra {
namespace {

class TournamentWaveTest : public ExtraRound {
protected:
    void SetUp() override {
        ExtraRound::SetUp();
        RegisterLevelTemplates();
        ItemManager::PlayMode = GamePlayMode::Tournament;
        MakeRound()->isTournament = true;
    }
    void TearDown() override {
        ClearTourWaves();
        ExtraRound::TearDown();
    }
    // The hit points of the enemies of the wave on screen (none while it has not spawned).
    static std::vector<float> EnemyHitPoints() {
        std::vector<float> out;
        for (const auto& e : GameManager::aliveEnemies) {
            if (e && e->gameObject()->activeInHierarchy()) out.push_back(e->hp);
        }
        return out;
    }
    // Steps until the wave on screen has enemies, at most `seconds`.
    std::vector<float> WaitForEnemies(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            StepFrames(1);
            if (!EnemyHitPoints().empty()) return EnemyHitPoints();
        }
        return {};
    }
};

TEST_F(TournamentWaveTest, EachWaveTakesTheHitPointsOfItsOwnRecord) {
    SetTourWaves({{"Level1-1", 1234.9f, 0.0f}, {"Level1-2", 0.0f, 77.5f}});
    auto* lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    StepFrames(1);
    ASSERT_EQ(lm->waveLength, 2) << "one wave per generated record";

    const std::vector<float> first = WaitForEnemies(8.0f);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(lm->GetWave(), 1);
    EXPECT_EQ(TourLevelName(lm->GetTourLevelInfo()), "Level1-1");
    for (float hp : first) EXPECT_FLOAT_EQ(hp, 1234.0f) << "cut toward zero, no mode bonus";

    // Clear the wave; the next one plays its own record, here a boss value.
    for (int frame = 0; frame < 60 * 20 && lm->GetWave() == 1; ++frame) {
        for (const auto& e : std::vector(GameManager::aliveEnemies)) {
            if (e && e->gameObject()->activeInHierarchy()) e->Des();
        }
        StepFrames(1);
    }
    const std::vector<float> second = WaitForEnemies(8.0f);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(lm->GetWave(), 2);
    EXPECT_EQ(TourLevelName(lm->GetTourLevelInfo()), "Level1-2");
    for (float hp : second) EXPECT_FLOAT_EQ(hp, 77.0f);
}

TEST_F(TournamentWaveTest, NoRecordOutsideTournamentsOrPastTheList) {
    SetTourWaves({{"Level1-1", 50.0f, 0.0f}});
    auto* lm = engine::GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    ASSERT_NE(lm->GetTourLevelInfo(), nullptr);
    lm->waveIndex = 1;
    EXPECT_EQ(lm->GetTourLevelInfo(), nullptr) << "past the generated list";
    lm->waveIndex = 0;
    lm->mPlayMode = GamePlayMode::Campaign;
    EXPECT_EQ(lm->GetTourLevelInfo(), nullptr);
}

}  // namespace
}  // namespace levels_extra
