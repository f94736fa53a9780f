// The home screen's tune, as a player meets it: the game is launched from its first scene, and
// the menu music is heard as soon as Home shows (no sound manager is placed in any scene: the one
// Home asks for is made when it asks), and Home opened again later does not start it over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/Prefs.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "framework/SceneNames.h"
#include "framework/sound/SoundSet.h"
#include "scenes/GameRegistry.h"
#include "services/FBRemoteConfigManager.h"
#include "support/EngineTest.h"

namespace {

// The loudest sample of the next `frames` the output mixes.
int MixedPeak(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    engine::AudioOutput::Mix(out.data(), frames);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

class HomeMusic : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        FBRemoteConfigManager::ResetService();
        engine::AudioClips::Clear();
        engine::AudioOutput::Open(sound_set::kSampleRate);
        scenes::RegisterGame();
        sound_set::Install();
        engine::Prefs::SetInt("firstTutorialPass", 1);  // a returning player: the launch ends on Home
    }
    void TearDown() override {
        engine::AudioOutput::Close();
        engine::AudioOutput::SetSampleSource(nullptr);
        FBRemoteConfigManager::ResetService();
        EngineTest::TearDown();
    }
    static bool OnHome() { return engine::SceneManager::GetActiveScene().name == scene_names::kHome; }
};

TEST_F(HomeMusic, IsHeardWithinTheFirstSecondOfHomeAfterALaunch) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scenes::FirstSceneName()));
    ASSERT_TRUE(StepUntil(OnHome, 60 * 20)) << "the launch reaches Home";
    MixedPeak(256);  // what the launch had sounding before Home
    StepSeconds(1.0f);
    EXPECT_GE(engine::AudioOutput::voiceCount(), 1) << "something plays on Home";
    EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000) << "the menu tune is heard";
}

TEST_F(HomeMusic, IsHeardWhenHomeIsTheFirstSceneLoaded) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
    StepSeconds(1.0f);
    EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000) << "the menu tune is heard";
    // Home again: the tune goes on, it is not started a second time over itself.
    const int voices = engine::AudioOutput::voiceCount();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate(scene_names::kHome));
    StepSeconds(1.0f);
    EXPECT_EQ(engine::AudioOutput::voiceCount(), voices);
    EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000);
}

}  // namespace
