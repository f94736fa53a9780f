// The game's synthesised sound set, heard through the sound manager with the audio output open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "framework/sound/SoundManager.h"
#include "framework/sound/SoundSet.h"
#include "profile/GAMESTATE.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioOutput;

// Largest distance from zero, worked out in int: a sample of -32768 gives 32768, which int16_t
// cannot hold. No samples give 0.
int PeakOf(const std::vector<int16_t>& samples) {
    int peak = 0;
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Takes the next stretch of sound from the output, so each call also moves the playing voices on.
// Some cases call it just for that and ignore the peak.
int MixedPeak(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames));
    AudioOutput::Mix(out.data(), frames);
    return PeakOf(out);
}

TEST(SoundSetTest, EveryNamedSoundHasARecipeOfItsOwnThatSoundsTheSameEachTime) {
    constexpr int kRate = 11025;  // enough to tell the sounds apart, quick to make
    // Keyed by the samples themselves, so two names with identical sound collide in emplace and
    // the failure can name both.
    std::map<std::vector<int16_t>, std::string> seen;
    for (const std::string& name : sound_set::NamedSounds()) {
        const auto recipe = sound_set::RecipeFor(name);
        ASSERT_TRUE(recipe) << name;
        const engine::Pcm pcm = sound_set::Make(name, kRate);
        EXPECT_NEAR(pcm.seconds(), recipe->seconds(), 0.02f) << name;
        EXPECT_GT(PeakOf(pcm.samples), 3000) << name << " is (nearly) silent";
        // Made a second time and compared sample by sample: a recipe with unseeded noise would
        // fail here.
        EXPECT_EQ(sound_set::Make(name, kRate).samples, pcm.samples) << name;
        auto [it, fresh] = seen.emplace(pcm.samples, name);
        EXPECT_TRUE(fresh) << name << " sounds just like " << it->second;
    }
    // Music loops last a while; effects are short.
    for (const std::string& name : SoundManager::DefaultMusicClipNames()) EXPECT_GT(sound_set::RecipeFor(name)->seconds(), 3.0f) << name;
    for (const std::string& name : SoundManager::DefaultFxClipNames()) EXPECT_LT(sound_set::RecipeFor(name)->seconds(), 2.0f) << name;
}

TEST(SoundSetTest, ClipsThatObjectsNameThemselvesFindTheirFamily) {
    for (const char* name : {"BossExplosion", "LaserCharge", "ShieldBounce", "MineSpawn", "ChainHit", "EvolveActivate"})
        EXPECT_TRUE(sound_set::RecipeFor(name)) << name;
    // A name that fits no family gives no recipe, not some default sound.
    EXPECT_FALSE(sound_set::RecipeFor("Xyzzy"));
}

class SoundSetHeardTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::AudioClips::Clear();  // clips outlive the world; each case starts without any
    }
    // The output and its sample source are reached through static calls and would carry over into
    // the next case, so both are let go before the world is torn down.
    void TearDown() override {
        AudioOutput::Close();
        AudioOutput::SetSampleSource(nullptr);
        EngineTest::TearDown();
    }
};

TEST_F(SoundSetHeardTest, TheSoundManagersSoundsAreHeardAndItsSwitchesSilenceThem) {
    // The output is opened and the set installed before the first Instance() call, because the
    // manager takes its clips then. With the output closed the clips stay without samples, as the
    // last case shows.
    AudioOutput::Open(sound_set::kSampleRate);
    sound_set::Install();
    SoundManager* s = SoundManager::Instance();
    EXPECT_TRUE(s->listSoundUI.front()->pcm) << "the manager took the synthesised clips";

    s->PlaySoundUI(GAMESTATE::SOUND_CLICK);
    EXPECT_GT(MixedPeak(512), 3000);
    s->PlaySoundFx(GAMESTATE::SOUND_ENEMY_DIE);
    EXPECT_GT(MixedPeak(1024), 3000);
    // One second of sound, enough for the click and the enemy effect to end, so the music checks
    // below hear nothing but music.
    MixedPeak(sound_set::kSampleRate);  // both over
    EXPECT_EQ(AudioOutput::voiceCount(), 0);

    s->PlayMusic(GAMESTATE::MUSIC_GAMEPLAY1, true);
    StepFrames(1);
    EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000);
    s->SetMusicPref(0);
    StepFrames(1);
    // The first 256 frames after the switch are thrown away; the check for exact silence covers
    // what follows them.
    MixedPeak(256);
    EXPECT_EQ(MixedPeak(sound_set::kSampleRate / 2), 0) << "music off";
    s->SetMusicPref(1);
    StepFrames(1);
    EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000) << "music on again";

    s->SetSoundPref(0);
    s->PlaySoundFx(GAMESTATE::SOUND_BOMB);
    // The effects switch leaves the music on, so the music is stopped by hand or it would fill the
    // mix that has to be silent.
    s->StopMusic();
    StepFrames(1);
    MixedPeak(256);
    EXPECT_EQ(MixedPeak(4096), 0) << "effects off";
}

// Each list is played through the call the game uses for it: a clip the game plays through the
// effects but lists only among the interface sounds is silent (the coin was).
TEST_F(SoundSetHeardTest, EveryClipOnTheManagersListsIsHeardThroughItsOwnCall) {
    AudioOutput::Open(sound_set::kSampleRate);
    sound_set::Install();
    SoundManager* s = SoundManager::Instance();
    // Pairs each name list with the call that plays it. The lists are held by address, so the name
    // functions must return references to vectors that outlive this array.
    const std::pair<const std::vector<std::string>*, std::function<void(const std::string&)>> lists[] = {
        {&SoundManager::DefaultUiClipNames(), [s](const std::string& name) { s->PlaySoundUI(name); }},
        {&SoundManager::DefaultFxClipNames(), [s](const std::string& name) { s->PlaySoundFx(name); }},
        {&SoundManager::DefaultMusicClipNames(), [s](const std::string& name) { s->PlayMusic(name, false); }},
    };
    for (const auto& [names, play] : lists) {
        for (const std::string& name : *names) {
            play(name);
            StepFrames(1);
            EXPECT_GT(MixedPeak(sound_set::kSampleRate / 2), 3000) << name;
            s->StopSoundUI();
            s->StopSoundFx();
            s->StopMusic();
            StepFrames(1);
            // Two seconds are enough because the effects are all shorter than that, as the recipe
            // case above checks.
            MixedPeak(2 * sound_set::kSampleRate);  // what was still sounding runs out
            // Stops the case at once: a voice left over would be heard in the next clip's mix and
            // could hide that the clip itself is silent.
            ASSERT_EQ(AudioOutput::voiceCount(), 0) << name;
        }
    }
}

TEST_F(SoundSetHeardTest, WithTheOutputClosedNothingIsMadeOrMixed) {
    sound_set::Install();
    SoundManager* s = SoundManager::Instance();
    // The clip is still on the list, only without samples, so the play calls below have something
    // to find and must cope with it.
    EXPECT_FALSE(s->listSoundFx.front()->pcm);
    s->PlaySoundFx(GAMESTATE::SOUND_ENEMY_DIE);
    s->PlayMusic(GAMESTATE::MUSIC_MENU1, true);
    StepFrames(1);
    EXPECT_EQ(AudioOutput::voiceCount(), 0);
    // The buffer starts out zeroed, so this holds whether a closed output writes silence or writes
    // nothing.
    EXPECT_EQ(MixedPeak(512), 0);
}

}  // namespace
