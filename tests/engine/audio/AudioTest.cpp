/*
 * Checks the bookkeeping of audio sources, volume conversion and mixer groups without listening to
 * any sound. MakeSource gives a source whose clip has a length but no samples, the tests start it
 * and step frames, and time() and isPlaying() show where playback stands. Volume is followed from
 * the mixer's decibel parameters through parent groups, the source and the listener to
 * effectiveVolume().
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioClips;
using engine::AudioSource;
using engine::GameObject;

class AudioTest : public testsupport::EngineTest {
protected:
    AudioSource* MakeSource(float clipLength, bool loop) {
        GameObject* g = GameObject::Create("Music");
        auto* src = g->AddComponent<AudioSource>();
        // Off, so that a test decides itself when the sound starts.
        src->playOnAwake = false;
        src->clip = AudioClips::Register("Sounds/Tune", {"", clipLength});
        src->loop = loop;
        return src;
    }
};

TEST_F(AudioTest, NonLoopingSourceStopsAtTheClipsEndAndLoopingOneWraps) {
    AudioSource* once = MakeSource(1.0f, false);
    AudioSource* looped = MakeSource(1.0f, true);
    once->Play();
    looped->Play();
    StepFrames(59);
    EXPECT_TRUE(once->isPlaying());
    // 59 frames are 0.983 s, the last moment before the end. The 60th frame stops the source and
    // puts its time back to 0.
    EXPECT_NEAR(once->time(), 59.0f / 60.0f, 1e-4f);
    StepFrames(1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_EQ(once->time(), 0.0f);
    StepFrames(30);
    EXPECT_TRUE(looped->isPlaying());
    // 90 frames are 1.5 s, which wraps to 0.5 in a clip of 1 s.
    EXPECT_NEAR(looped->time(), 0.5f, 1e-4f);
}

TEST_F(AudioTest, TimeRunsInRealSecondsTimesPitchAndHoldsWhilePaused) {
    AudioSource* src = MakeSource(10.0f, false);
    engine::Time::SetTimeScale(0.0f);  // a paused round: music goes on
    src->SetPitch(2.0f);
    src->Play();
    StepFrames(30);
    // 30 frames are 0.5 s of real time, doubled by the pitch.
    EXPECT_NEAR(src->time(), 1.0f, 1e-4f);
    src->Pause();
    StepFrames(30);
    EXPECT_FALSE(src->isPlaying());
    src->UnPause();
    engine::AudioListener::SetPause(true);
    StepFrames(30);
    EXPECT_NEAR(src->time(), 1.0f, 1e-4f);
    // Pausing the listener holds the time but the source still counts as playing, unlike Pause on
    // the source itself.
    EXPECT_TRUE(src->isPlaying());

    engine::AudioListener::SetPause(false);
    src->Stop();
    src->SetPitch(1.0f);
    src->PlayDelayed(0.5f);
    StepFrames(30);
    // A source waiting out its delay already reports that it is playing, while its time stays at
    // 0. The delay takes these 30 frames, and the next 30 move the time to 0.5.
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(src->time(), 0.0f, 1e-4f);
    StepFrames(30);
    EXPECT_NEAR(src->time(), 0.5f, 1e-4f);
}

TEST_F(AudioTest, OneShotsAreRecordedAndDoNotTouchTheMainClip) {
    AudioSource* src = MakeSource(2.0f, false);
    auto click = AudioClips::Register("Sounds/Click", {"click", 0.25f});
    src->PlayOneShot(click, 0.5f);
    src->PlayOneShot(click);
    // A null clip is logged and left out of the record, so the counts below stay at two.
    src->PlayOneShot(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "null AudioClip"));
    ASSERT_EQ(src->oneShots().size(), 2u);
    EXPECT_EQ(src->oneShots()[0].clip, click);
    EXPECT_EQ(src->oneShots()[0].volumeScale, 0.5f);
    EXPECT_EQ(src->oneShotCount(), 2);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(src->activeOneShotCount(), 2);
    // 15 frames are exactly the 0.25 s the click lasts.
    StepFrames(15);
    EXPECT_EQ(src->activeOneShotCount(), 0);

    EXPECT_FALSE(AudioClips::Load("Sounds/Missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sounds/Missing"));
    src->clip = nullptr;
    src->Play();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeAndDisableStop) {
    // Between the two construction calls the source does not wake yet, so the clip is in place
    // when playOnAwake takes effect.
    engine::World::BeginConstruction();
    GameObject* g = GameObject::Create("Intro");
    auto* src = g->AddComponent<AudioSource>();
    src->clip = AudioClips::Register("Sounds/Intro", {"", 3.0f});
    engine::World::EndConstruction();
    EXPECT_TRUE(src->isPlaying());
    g->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, DecibelsAndLinearVolume) {
    struct Case {
        float db, linear;
    };
    // Linear volume is 10 to the power of dB / 20: -20 dB gives 0.1 and -6.0206 dB gives 0.5. From
    // -80 dB down the result counts as silence.
    const Case cases[] = {{0.0f, 1.0f}, {-6.0206f, 0.5f}, {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-200.0f, 0.0f}};
    for (const Case& k : cases) {
        EXPECT_NEAR(engine::DecibelToLinear(k.db), k.linear, 1e-4f) << k.db;
        // Silence has no single decibel value to come back to, as -80 and -200 both give 0, so
        // only audible volumes are converted back.
        if (k.linear > 0.0f) {
            EXPECT_NEAR(engine::LinearToDecibel(k.linear), k.db, 1e-3f) << k.db;
        }
    }
    EXPECT_EQ(engine::LinearToDecibel(0.0f), engine::kSilenceDb);
    EXPECT_EQ(engine::LinearToDecibel(-1.0f), engine::kSilenceDb);
}

TEST_F(AudioTest, MixerParametersSetGroupVolumes) {
    auto mixer = engine::AudioMixer::Create("Main");
    mixer->AddGroup("SFX");
    mixer->AddGroup("BGM");
    mixer->AddGroup("UI", "SFX");
    ASSERT_TRUE(mixer->ExposeParameter("SFX_Volume", 0.0f, "SFX"));
    ASSERT_TRUE(mixer->ExposeParameter("BGM_Volume", 0.0f, "BGM"));
    // The name is matched against the whole path, so the child group under SFX is found too.
    auto sfx = mixer->FindMatchingGroups("SFX");
    ASSERT_EQ(sfx.size(), 2u);  // "Master/SFX" and "Master/SFX/UI"
    EXPECT_EQ(sfx[0]->name(), "SFX");

    AudioSource* ui = MakeSource(1.0f, false);
    ui->outputAudioMixerGroup = mixer->FindGroup("UI");
    ui->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(ui->effectiveVolume(), 0.5f);
    EXPECT_TRUE(mixer->SetFloat("SFX_Volume", -80.0f));  // the parent group mutes its children
    EXPECT_EQ(ui->effectiveVolume(), 0.0f);
    float v = 1.0f;
    EXPECT_TRUE(mixer->GetFloat("SFX_Volume", v));
    EXPECT_EQ(v, -80.0f);
    EXPECT_FALSE(mixer->SetFloat("Unknown", 0.0f));
    EXPECT_FALSE(mixer->GetFloat("Unknown", v));
    // A failed read leaves the caller's variable as it was.
    EXPECT_EQ(v, -80.0f);

    mixer->SetFloat("SFX_Volume", 0.0f);
    engine::AudioListener::SetVolume(0.4f);
    // The factors multiply: source 0.5, group 1 at 0 dB, listener 0.4.
    EXPECT_FLOAT_EQ(ui->effectiveVolume(), 0.2f);
    ui->mute = true;
    EXPECT_EQ(ui->effectiveVolume(), 0.0f);
    // The source holds on to its group, which then has no mixer and passes sound through at full
    // volume.
    mixer.reset();  // the source's group outlives its mixer safely
    EXPECT_EQ(ui->outputAudioMixerGroup->audioMixer(), nullptr);
    EXPECT_FLOAT_EQ(ui->outputAudioMixerGroup->linearVolume(), 1.0f);
}

}  // namespace
