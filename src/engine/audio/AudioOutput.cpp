/*
 * Mixes a bounded set of voices into 16-bit mono. Game code starts, adjusts and stops voices by
 * id, while the device's thread calls Mix; both sides meet in one State whose mutex guards the
 * voice list. Stop and Set only leave wishes on a voice (stopping, target, paused), and Mix
 * carries them out sample by sample, then removes the voices that have faded to nothing. Samples
 * come from the clip, from those kept by clip name, or from the sample source, in that order.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Voice {
    AudioOutput::VoiceId id = 0;
    PcmRef pcm;
    double position = 0.0;  // in the clip's samples
    double step = 1.0;      // clip samples per output sample
    bool loop = false;
    bool paused = false;
    bool stopping = false;  // fading out, then gone
    float gain = 0.0f;      // what is heard now; moves towards target a little every sample
    float target = 0.0f;
};

struct State {
    std::mutex mutex;
    bool open = false;
    int rate = 22050;
    AudioOutput::VoiceId next = 1;
    std::vector<Voice> voices;
    AudioOutput::SampleSource source;
    std::unordered_map<std::string, PcmRef> kept;  // by clip name
    float limiter = 1.0f;  // the gain the mix is turned down by while it is too loud
};

// The mix never reaches full scale: above this it is turned down at once, and brought back up
// over about a fifth of a second once it is quiet again.
constexpr float kCeiling = 0.9f;
// Gain regained per output sample: at 22050 Hz this is 1/4410, so going from 0 to 1 takes 0.2 s.
float Release(int rate) { return 1.0f / (0.2f * static_cast<float>(std::max(rate, 1))); }

State& S() {
    static State s;
    return s;
}

// A gain change or a stop takes about 3 ms, so nothing clicks.
float Ramp(int rate) { return 1.0f / (0.003f * static_cast<float>(std::max(rate, 1))); }

// A 44100 Hz clip on a 22050 Hz output steps 2 samples at pitch 1 and 1 at pitch 0.5. The sign of
// the pitch is dropped, so -1 plays forwards like 1, and pitch 0 stays on one sample.
double StepFor(const Pcm& pcm, int rate, float pitch) {
    return static_cast<double>(pcm.sampleRate) / static_cast<double>(std::max(rate, 1)) * std::fabs(static_cast<double>(pitch));
}

}  // namespace

void AudioOutput::Open(int sampleRate) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.open = true;
    s.rate = std::max(sampleRate, 1000);
    // Room for the full set up front, so adding a voice does not reallocate while the device
    // thread waits for the lock.
    s.voices.reserve(kMaxVoices);
}

void AudioOutput::Close() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.open = false;
    s.voices.clear();
}

bool AudioOutput::isOpen() { return S().open; }

int AudioOutput::sampleRate() { return S().rate; }

void AudioOutput::SetSampleSource(SampleSource source) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.source = std::move(source);
    // What the former source made must not outlive it; samples given through Keep go too.
    s.kept.clear();
}

void AudioOutput::Keep(const std::string& clipName, PcmRef pcm) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    s.kept[clipName] = std::move(pcm);
}

PcmRef AudioOutput::SamplesOf(const AudioClip& clip) {
    if (clip.pcm) return clip.pcm;
    State& s = S();
    SampleSource source;
    {
        std::lock_guard lock(s.mutex);
        if (auto it = s.kept.find(clip.name); it != s.kept.end()) return it->second;
        source = s.source;
    }
    // Made outside the lock: the device thread keeps mixing meanwhile.
    PcmRef pcm = source ? source(clip) : nullptr;
    std::lock_guard lock(s.mutex);
    // An empty result is stored as well, so a clip the source can't make is not asked for again.
    // emplace leaves an entry that arrived while the lock was free.
    s.kept.emplace(clip.name, pcm);
    return pcm;
}

AudioOutput::VoiceId AudioOutput::Start(const AudioClip& clip, bool loop, float gain, float pitch, float offsetSeconds) {
    if (!isOpen()) return 0;
    PcmRef pcm = SamplesOf(clip);
    // Mix and the offset clamp below rely on a voice having at least one sample.
    if (!pcm || pcm->samples.empty()) return 0;
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Asked again under the lock, as Close may have run while the samples were being made.
    if (!s.open) return 0;
    // Voices already faded out go first, so they don't cost a sounding one its place.
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.stopping && v.gain <= 0.0f; }),
                   s.voices.end());
    if (static_cast<int>(s.voices.size()) >= kMaxVoices) {
        // The oldest one-shot gives way; music and loops keep going.
        auto it = std::find_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return !v.loop; });
        if (it == s.voices.end()) return 0;
        s.voices.erase(it);
    }
    Voice v;
    v.id = s.next++;
    v.step = StepFor(*pcm, s.rate, pitch);
    // An offset past the end starts on the last sample, a negative one on the first.
    v.position = std::clamp(static_cast<double>(offsetSeconds) * pcm->sampleRate, 0.0, static_cast<double>(pcm->samples.size() - 1));
    v.pcm = std::move(pcm);
    v.loop = loop;
    // Both are set, so a new voice starts at full level instead of ramping up.
    v.target = v.gain = std::clamp(gain, 0.0f, 1.0f);
    s.voices.push_back(std::move(v));
    return s.voices.back().id;
}

void AudioOutput::Stop(VoiceId voice) {
    if (voice == 0) return;
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Only marked here: Mix fades the voice out and then erases it, so it still takes a place
    // until then.
    for (Voice& v : s.voices)
        if (v.id == voice) v.stopping = true;
}

void AudioOutput::Set(VoiceId voice, float gain, bool paused, float pitch) {
    if (voice == 0) return;
    State& s = S();
    std::lock_guard lock(s.mutex);
    for (Voice& v : s.voices) {
        if (v.id != voice) continue;
        v.target = std::clamp(gain, 0.0f, 1.0f);
        v.paused = paused;
        v.step = StepFor(*v.pcm, s.rate, pitch);
    }
}

bool AudioOutput::IsSounding(VoiceId voice) {
    if (voice == 0) return false;
    State& s = S();
    std::lock_guard lock(s.mutex);
    return std::any_of(s.voices.begin(), s.voices.end(), [voice](const Voice& v) { return v.id == voice && !v.stopping; });
}

int AudioOutput::voiceCount() {
    State& s = S();
    std::lock_guard lock(s.mutex);
    return static_cast<int>(std::count_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return !v.stopping; }));
}

void AudioOutput::Mix(int16_t* out, int frames) {
    State& s = S();
    std::lock_guard lock(s.mutex);
    // Kept between calls, so the buffer is allocated again only when a larger block is asked for.
    static thread_local std::vector<float> acc;
    acc.assign(static_cast<size_t>(std::max(frames, 0)), 0.0f);
    const float ramp = Ramp(s.rate);
    for (Voice& v : s.voices) {
        // A paused voice holds its position and gain. One that is also stopping is still mixed, or
        // it would never fade out and be erased.
        if (v.paused && !v.stopping) continue;
        const std::vector<int16_t>& pcm = v.pcm->samples;
        const double n = static_cast<double>(pcm.size());
        for (int i = 0; i < frames; ++i) {
            const float want = v.stopping ? 0.0f : v.target;
            // min and max make the gain land exactly on its goal, which the test for 0 below
            // depends on.
            if (v.gain < want) v.gain = std::min(want, v.gain + ramp);
            else if (v.gain > want) v.gain = std::max(want, v.gain - ramp);
            if (v.stopping && v.gain <= 0.0f) break;
            if (v.position >= n) {
                if (!v.loop) {
                    // Stopping with zero gain is what the erase after the loop looks for, so a
                    // finished one-shot goes in this same call.
                    v.stopping = true;
                    v.gain = 0.0f;
                    break;
                }
                // Keeps the fraction for a seamless loop: position 100.5 in 100 samples becomes
                // 0.5.
                v.position = std::fmod(v.position, n);
            }
            // Linear interpolation between neighbouring samples (wrapping for loops).
            const size_t a = static_cast<size_t>(v.position);
            // The last sample's neighbour is the first one in a loop, and itself in a one-shot.
            const size_t b = a + 1 < pcm.size() ? a + 1 : (v.loop ? 0 : a);
            const float t = static_cast<float>(v.position - static_cast<double>(a));
            // Position 2.25 takes 0.75 of sample 2 and 0.25 of sample 3, scaled to -1..1.
            const float sample = (static_cast<float>(pcm[a]) * (1.0f - t) + static_cast<float>(pcm[b]) * t) / 32768.0f;
            acc[static_cast<size_t>(i)] += sample * v.gain;
            v.position += v.step;
        }
    }
    s.voices.erase(std::remove_if(s.voices.begin(), s.voices.end(), [](const Voice& v) { return v.stopping && v.gain <= 0.0f; }),
                   s.voices.end());
    const float release = Release(s.rate);
    for (int i = 0; i < frames; ++i) {
        // A pile of explosions over the music is turned down rather than clipped.
        const float x = acc[static_cast<size_t>(i)];
        // A sum of 1.8 with the limiter at 1 exceeds the ceiling, so the limiter drops to 0.5 and
        // 0.9 comes out. The limiter lives in State, so recovery carries on across blocks.
        const float level = std::fabs(x) * s.limiter;
        if (level > kCeiling) s.limiter = kCeiling / std::fabs(x);
        else s.limiter = std::min(1.0f, s.limiter + release);
        // The release step above can lift a sample just past the ceiling; the clamp holds it
        // there.
        const float y = std::clamp(x * s.limiter, -kCeiling, kCeiling);
        out[i] = static_cast<int16_t>(std::lround(y * 32767.0f));
    }
}

}  // namespace engine
