// The synthesiser's samples and the audio output that mixes what sources play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "support/EngineTest.h"

namespace {

using engine::AudioOutput;
namespace synth = engine::synth;

// Used for rendering as well as for the output, so one sample of a clip at normal pitch is one
// frame mixed. At 8000 a second, 400 frames are 0.05 s.
constexpr int kRate = 8000;

// The loudest sample of the next `frames` mixed.
int Peak(int frames) {
    // Mixing moves the output forward, so tests also call this just to let time pass and ignore
    // the result. Samples are widened to int before abs, since the lowest 16-bit value has no
    // positive counterpart in 16 bits.
    std::vector<int16_t> out(static_cast<size_t>(frames));
    AudioOutput::Mix(out.data(), frames);
    int peak = 0;
    for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Without attack and decay the tone is at full level from the first sample to the last, so its
// loudness can be measured at any point.
engine::AudioClipRef ToneClip(const char* path, float seconds) {
    synth::Effect e;
    e.hz = 220.0f;
    e.attack = 0.0f;
    e.sustain = seconds;
    e.decay = 0.0f;
    auto pcm = std::make_shared<const engine::Pcm>(synth::Render(e, kRate));
    // The length is taken from the rendered samples, not from the argument, so the two cannot
    // disagree.
    return engine::AudioClips::Register(path, engine::AudioClip{"", pcm->seconds(), pcm});
}

TEST(SynthTest, TheSameRecipeGivesTheSameSamplesAndTheSeedChangesNoise) {
    synth::Effect boom;
    boom.wave = synth::Wave::Noise;
    boom.hz = 800.0f;
    boom.slide = -1.0f;
    boom.decay = 0.3f;
    boom.lowPass = 0.4f;
    const engine::Pcm a = synth::Render(boom, kRate), b = synth::Render(boom, kRate);
    EXPECT_EQ(a.samples, b.samples);
    // The noise comes from the seed, so the same recipe can be varied yet stays repeatable.
    boom.seed = 99;
    EXPECT_NE(synth::Render(boom, kRate).samples, a.samples);

    synth::Song song;
    song.bpm = 120.0f;
    song.beats = 4.0f;
    synth::Part drums;
    drums.drums = true;
    drums.notes = {{0.0f, 0.1f, 0}, {1.0f, 0.1f, 1}, {1.5f, 0.1f, 2}};
    // Drum parts are rendered twice too, because a song must also come out the same each time.
    song.parts = {drums};
    EXPECT_EQ(synth::Render(song, kRate).samples, synth::Render(song, kRate).samples);
}

TEST(SynthTest, LengthsFollowTheEnvelopeAndTheLoop) {
    struct Case {
        float attack, sustain, decay;
    };
    for (const Case c : {Case{0.0f, 0.1f, 0.0f}, Case{0.01f, 0.2f, 0.3f}, Case{0.5f, 0.0f, 0.25f}}) {
        synth::Effect e;
        e.attack = c.attack, e.sustain = c.sustain, e.decay = c.decay;
        // Each phase may be rounded to whole samples, hence the tolerance of two samples.
        EXPECT_NEAR(synth::Render(e, kRate).seconds(), c.attack + c.sustain + c.decay, 2.0f / kRate);
    }
    // A fall below the floor ends the sound early.
    synth::Effect fall;
    // From 400 to 100 Hz is two octaves. At a slide of 8 octaves a second the floor is reached
    // after 0.25 s, long before the sustain of 1 s is over.
    fall.hz = 400.0f, fall.slide = -8.0f, fall.minHz = 100.0f, fall.sustain = 1.0f;
    EXPECT_NEAR(synth::Render(fall, kRate).seconds(), 0.25f, 0.01f);

    synth::Song song;
    song.bpm = 90.0f;
    song.beats = 6.0f;
    // 6 beats at 90 a minute are 4 s. The song has no parts, so the length comes from the beats
    // alone.
    EXPECT_NEAR(synth::Render(song, kRate).seconds(), 4.0f, 1.0f / kRate);
}

TEST(SynthTest, ANoteRingingPastTheLoopsEndIsHeardAtItsStart) {
    synth::Song song;
    song.bpm = 60.0f;
    song.beats = 4.0f;
    synth::Part lead;
    lead.wave = synth::Wave::Square;
    lead.volume = 0.5f;
    // At 60 beats a minute a beat is a second, so the note sounds from 3.5 to 4.5 s in a loop of 4
    // s. The last half second has to be mixed into the first, or the loop would cut the note off
    // audibly at its seam.
    lead.notes = {{3.5f, 1.0f, 69}};  // half a beat before the end, held a beat
    song.parts = {lead};
    const engine::Pcm pcm = synth::Render(song, kRate);
    // Takes seconds and turns them into sample positions; the range must lie within the rendered
    // song.
    auto loudIn = [&](float from, float to) {
        int peak = 0;
        for (size_t i = static_cast<size_t>(from * kRate); i < static_cast<size_t>(to * kRate); ++i) peak = std::max(peak, std::abs(static_cast<int>(pcm.samples[i])));
        return peak;
    };
    // The ranges stop a little short of the note's edges, so its rise and fall do not disturb the
    // checks.
    EXPECT_GT(loudIn(0.0f, 0.4f), 3000);   // the wrapped half
    EXPECT_EQ(loudIn(1.0f, 3.4f), 0);      // silence between
    EXPECT_GT(loudIn(3.6f, 4.0f), 3000);
}

class AudioOutputTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The engine's own setup comes first, and teardown runs in the opposite order, closing the
        // output before the engine goes away. The output is reached through static calls, so
        // closing it keeps voices from living on into the next test.
        EngineTest::SetUp();
        AudioOutput::Open(kRate);
    }
    void TearDown() override {
        AudioOutput::Close();
        EngineTest::TearDown();
    }
    // A null clip is fine for a source that only plays one-shots.
    engine::AudioSource* Source(engine::AudioClipRef clip, bool loop) {
        auto* s = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
        s->playOnAwake = false;
        s->clip = std::move(clip);
        s->loop = loop;
        return s;
    }
};

TEST_F(AudioOutputTest, APlayingSourceIsHeardAndFollowsItsVolumePauseAndTheListener) {
    engine::AudioSource* s = Source(ToneClip("Sounds/Tone", 2.0f), true);
    EXPECT_EQ(Peak(400), 0);
    s->Play();
    // No frame is stepped before this, so Play itself must start the voice.
    EXPECT_GT(Peak(400), 8000);

    struct Step {
        const char* what;
        std::function<void()> apply;
        bool heard;
    };
    // The steps build on each other: each one switches off what the last switched on, or back, so
    // their order cannot be changed.
    const Step steps[] = {
        {"volume 0", [&] { s->SetVolume(0.0f); }, false},
        {"volume back", [&] { s->SetVolume(1.0f); }, true},
        {"paused", [&] { s->Pause(); }, false},
        {"unpaused", [&] { s->UnPause(); }, true},
        {"listener paused", [] { engine::AudioListener::SetPause(true); }, false},
        {"listener on", [] { engine::AudioListener::SetPause(false); }, true},
        {"muted", [&] { s->mute = true; }, false},
        {"unmuted", [&] { s->mute = false; }, true},
        {"stopped", [&] { s->Stop(); }, false},
    };
    for (const Step& step : steps) {
        step.apply();
        // Without a frame in between, the output would still mix with the old volume or pause.
        StepFrames(1);  // the source hands its state to its voice each frame
        Peak(200);      // past the short ramp
        // The tone peaks above 8000, so half of that separates heard from silent clearly.
        EXPECT_EQ(Peak(400) > 4000, step.heard) << step.what;
    }
    EXPECT_EQ(AudioOutput::voiceCount(), 0);
}

TEST_F(AudioOutputTest, OneShotsOverlapEndWithTheirSamplesAndTheOldestGivesWayWhenFull) {
    // 0.05 s are 400 samples: the first Peak(200) reads half of them, and the 800 frames after it
    // run past the end.
    engine::AudioClipRef blip = ToneClip("Sounds/Blip", 0.05f);
    engine::AudioSource* s = Source(nullptr, false);
    s->PlayOneShot(blip);
    s->PlayOneShot(blip);
    EXPECT_EQ(AudioOutput::voiceCount(), 2);
    EXPECT_GT(Peak(200), 8000);
    Peak(kRate / 10);  // past the clip's end
    // Mixing alone retires finished voices; no engine frame is needed.
    EXPECT_EQ(AudioOutput::voiceCount(), 0);
    EXPECT_EQ(Peak(200), 0);

    engine::AudioSource* music = Source(ToneClip("Sounds/Loop", 1.0f), true);
    music->Play();
    // Five more than there are voices, with the music already holding one. The voice taken away is
    // the oldest one-shot, not the music, although the music has been playing longest.
    for (int i = 0; i < AudioOutput::kMaxVoices + 5; ++i) s->PlayOneShot(blip);
    EXPECT_EQ(AudioOutput::voiceCount(), AudioOutput::kMaxVoices);
    Peak(kRate / 5);
    EXPECT_EQ(AudioOutput::voiceCount(), 1) << "the music kept its voice";
}

TEST_F(AudioOutputTest, ManyLoudSoundsAtOnceAreTurnedDownNeverClippedAndComeBackAfter) {
    engine::AudioClipRef boom = ToneClip("Sounds/Boom", 0.5f);
    engine::AudioSource* music = Source(ToneClip("Sounds/Music", 2.0f), true);
    music->Play();
    Peak(200);
    // The music's own level, measured before the crowd starts and compared again at the end.
    const int alone = Peak(800);
    engine::AudioSource* s = Source(nullptr, false);
    // Thirteen tones of more than 8000 each could add up to over 100000, far beyond the 32767 a
    // sample can hold, so something has to turn the mix down.
    for (int i = 0; i < 12; ++i) s->PlayOneShot(boom);
    std::vector<int16_t> out(static_cast<size_t>(kRate / 4));
    AudioOutput::Mix(out.data(), static_cast<int>(out.size()));
    int atFull = 0, peak = 0;
    for (int16_t v : out) {
        peak = std::max(peak, std::abs(static_cast<int>(v)));
        if (std::abs(static_cast<int>(v)) >= 32767) ++atFull;
    }
    EXPECT_EQ(atFull, 0) << "no sample at full scale";
    EXPECT_GT(peak, 20000) << "still loud";
    // One second of mixing, twice the length of the booms, which also gives the level time to
    // recover.
    Peak(kRate);  // the explosions are over and the limiter lets go
    EXPECT_NEAR(Peak(800), alone, alone / 20) << "the music alone comes back to its own level";
}

TEST_F(AudioOutputTest, ClipsWithoutSamplesAskTheSampleSourceOnceAndAClosedOutputPlaysNothing) {
    int asked = 0;
    // Called for a clip that has no samples of its own. It picks the pitch by the clip's name and
    // renders at the output's rate.
    AudioOutput::SetSampleSource([&](const engine::AudioClip& clip) {
        ++asked;
        synth::Effect e;
        e.hz = clip.name == "Low" ? 110.0f : 880.0f;
        return std::make_shared<const engine::Pcm>(synth::Render(e, kRate));
    });
    engine::AudioClipRef named = engine::AudioClips::Register("Sounds/Low", engine::AudioClip{"Low", 0.3f});
    engine::AudioSource* s = Source(nullptr, false);
    s->PlayOneShot(named);
    s->PlayOneShot(named);
    // The samples of the first call are kept, so the second one-shot does not ask again.
    EXPECT_EQ(asked, 1);
    EXPECT_GT(Peak(400), 4000);

    AudioOutput::Close();
    // With the output closed a one-shot gets no voice, and mixing yields silence.
    s->PlayOneShot(named);
    EXPECT_EQ(AudioOutput::voiceCount(), 0);
    EXPECT_EQ(Peak(200), 0);
}

}  // namespace
