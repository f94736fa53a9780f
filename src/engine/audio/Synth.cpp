/*
 * Turns sound recipes into 16-bit samples, one value per time step. An effect runs one oscillator
 * through pitch changes, an envelope and two filters, and writes each sample as it goes. A song
 * first adds its notes into a float buffer as long as the loop, then squeezes the sum into range.
 * Both paths share the oscillator, the noise generator and the final conversion, and keep no state
 * between calls.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {
namespace {

constexpr double kTau = 6.283185307179586;

// A small generator of our own, so that noise is the same on every standard library.
struct Noise {
    uint32_t state;
    // Shifts and xors can't leave a state of zero, so a zero seed would give the same value for
    // ever; it is swapped for a fixed one.
    explicit Noise(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // The low 24 bits fit a float exactly; dividing by half their range and taking 1 away
        // gives about -1 to 1.
        return static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
    }
};

// One oscillator's sample at `phase` (0..1); noise changes value once a period, which is what
// gives the old chips' noise its pitch.
struct Oscillator {
    Wave wave;
    Noise noise;
    // Zero until the phase first wraps, so a noise oscillator begins with one silent period.
    float held = 0.0f;
    double phase = 0.0;

    float Step(double hz, float duty, int rate) {
        phase += hz / rate;
        if (phase >= 1.0) {
            // Taking away the floor, not 1, copes with a step of several periods: 2.3 becomes 0.3.
            // Noise still draws just one new value then.
            phase -= std::floor(phase);
            if (wave == Wave::Noise) held = noise.Next();
        }
        const float p = static_cast<float>(phase);
        switch (wave) {
            case Wave::Square: return p < duty ? 0.5f : -0.5f;
            case Wave::Saw: return 1.0f - 2.0f * p;
            // Rises from -1 at 0 to 1 at half the period, then falls back: 0.25 and 0.75 both give
            // 0.
            case Wave::Triangle: return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            case Wave::Sine: return static_cast<float>(std::sin(kTau * phase));
            case Wave::Noise: return held;
        }
        return 0.0f;
    }
};

// Clamping comes first because a larger value would not fit in 16 bits. The result runs from
// -32767 to 32767.
int16_t ToSample(float x) { return static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

}  // namespace

// Twelve steps double the pitch: 69 gives 440, 81 gives 880 and 57 gives 220.
float MidiToHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

Pcm Render(const Effect& e, int rate) {
    Pcm out;
    out.sampleRate = rate;
    const float total = std::max(e.attack, 0.0f) + std::max(e.sustain, 0.0f) + std::max(e.decay, 0.0f);
    const int n = static_cast<int>(total * static_cast<float>(rate));
    out.samples.reserve(static_cast<size_t>(std::max(n, 0)));
    Oscillator osc{e.wave, Noise(e.seed)};
    float low = 0.0f, lowIn = 0.0f;
    float dutyNow = e.duty;
    // Slide and jump run on this clock, while vibrato, duty sweep and envelope run on t, so a
    // repeat restarts the pitch without restarting the loudness.
    double since = 0.0;  // seconds since the pitch last started
    bool arped = false;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rate);
        if (e.repeatEvery > 0.0f && since >= e.repeatEvery) since = 0.0, arped = false;
        const float st = static_cast<float>(since);
        // The exponent is in octaves: a slide of -2 after half a second gives 2^-1, half the
        // starting pitch.
        double hz = e.hz * std::pow(2.0, e.slide * st + 0.5 * e.slideAccel * st * st);
        if (e.arpAfter > 0.0f && st >= e.arpAfter) arped = true;
        if (arped) hz *= e.arpRatio;
        if (e.vibratoDepth > 0.0f) hz *= 1.0 + e.vibratoDepth * std::sin(kTau * e.vibratoHz * t);
        // Tested after the jump and vibrato, so a vibrato dip can end the sound too. The clip is
        // then shorter than n samples.
        if (hz < e.minHz) break;
        dutyNow = std::clamp(e.duty + e.dutySweep * t, 0.05f, 0.95f);
        // Envelope: up, held (with the punch fading), down.
        float level;
        // With a punch of 0.5 the level jumps to 1.5 when the sustain starts and fades to 1 at its
        // end, where the decay takes over without a step.
        if (t < e.attack) level = t / std::max(e.attack, 1e-6f);
        else if (t < e.attack + e.sustain) level = 1.0f + e.punch * (1.0f - (t - e.attack) / std::max(e.sustain, 1e-6f));
        else level = 1.0f - (t - e.attack - e.sustain) / std::max(e.decay, 1e-6f);
        level = std::max(level, 0.0f);
        float x = osc.Step(hz, dutyNow, rate);
        // One-pole filters: the low-pass follows the signal by a share each sample, the
        // high-pass takes away what the slow follower holds.
        low += (x - low) * std::clamp(e.lowPass, 0.01f, 1.0f);
        x = low;
        lowIn += (x - lowIn) * std::clamp(e.highPass, 0.0f, 1.0f) * 0.1f;
        x -= lowIn;
        out.samples.push_back(ToSample(x * level * e.volume));
        since += 1.0 / rate;
    }
    return out;
}

Pcm Render(const Song& song, int rate) {
    Pcm out;
    out.sampleRate = rate;
    // The floor of 1 bpm avoids a division by zero. At 120 bpm a beat lasts 0.5 s, so 16 beats at
    // 44100 Hz make 352800 samples.
    const double secondsPerBeat = 60.0 / std::max(song.bpm, 1.0f);
    const size_t n = static_cast<size_t>(song.beats * secondsPerBeat * rate);
    std::vector<float> mix(n, 0.0f);
    // An empty loop must leave here, as the mixing below takes positions modulo n.
    if (n == 0) return out;
    uint32_t partSeed = song.seed;
    for (const Part& part : song.parts) {
        // Each part's seed follows from the song's seed and the part's place in the list, so
        // adding notes to one part leaves the noise of the others alone, but reordering parts
        // changes it.
        partSeed = partSeed * 1664525u + 1013904223u;
        // Shared by the part's drum hits, so successive snares and hats differ and their noise
        // depends on the order of the notes.
        Noise noise(partSeed);
        for (const Note& note : part.notes) {
            const size_t start = static_cast<size_t>(note.beat * secondsPerBeat * rate);
            const double held = note.beats * secondsPerBeat;
            if (part.drums) {
                // Kick: a sine falling fast; snare: noise over a short tone; hat: a tick of bright noise.
                const double len = note.midi == 0 ? 0.22 : note.midi == 1 ? 0.16 : 0.045;
                const size_t count = static_cast<size_t>(len * rate);
                double phase = 0.0;
                float bright = 0.0f;
                for (size_t i = 0; i < count; ++i) {
                    const double t = static_cast<double>(i) / rate;
                    const float env = static_cast<float>(std::pow(1.0 - t / len, 2.0));
                    float x = 0.0f;
                    if (note.midi == 0) {
                        // The phase is summed step by step because the pitch changes: it falls
                        // from 155 Hz towards 45 and is near 50 after 0.1 s.
                        phase += (45.0 + 110.0 * std::exp(-t * 30.0)) / rate;
                        x = static_cast<float>(std::sin(kTau * phase));
                    } else if (note.midi == 1) {
                        phase += 190.0 / rate;
                        x = 0.55f * noise.Next() + 0.35f * static_cast<float>(std::sin(kTau * phase));
                    } else {
                        const float w = noise.Next();
                        x = w - bright;  // only the brightest part of the noise
                        bright = w;
                        x *= 0.5f;
                    }
                    // Adds to what other notes left there. With n at 1000 and a start of 950,
                    // sample 60 lands at position 10.
                    mix[(start + i) % n] += x * env * part.volume * note.velocity;
                }
                continue;
            }
            const double hz = MidiToHz(note.midi);
            const size_t count = static_cast<size_t>((held + part.release) * rate);
            Oscillator osc{part.wave, Noise(partSeed ^ static_cast<uint32_t>(note.midi))};
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(i) / rate;
                float env = t < part.attack ? static_cast<float>(t / std::max(part.attack, 1e-6f)) : 1.0f;
                // A loss of 0.25 per beat leaves 0.75 after one beat and silence after four;
                // without the floor the level would go negative and grow again.
                if (part.decayPerBeat > 0.0f) env *= static_cast<float>(std::max(0.0, 1.0 - part.decayPerBeat * t / secondsPerBeat));
                // Multiplies the level already reached, so a note let go during its attack fades
                // from there without a jump.
                if (t > held) env *= static_cast<float>(std::max(0.0, 1.0 - (t - held) / std::max(part.release, 1e-6f)));
                double f = hz;
                // Vibrato waits 0.15 s, so shorter notes keep a steady pitch.
                if (part.vibratoDepth > 0.0f && t > 0.15) f *= 1.0 + part.vibratoDepth * std::sin(kTau * part.vibratoHz * t);
                mix[(start + i) % n] += osc.Step(f, part.duty, rate) * env * part.volume * note.velocity;
            }
        }
    }
    out.samples.reserve(n);
    // Soft limit: 0.2 is lifted to about 0.245, 1 stays 1, and louder sums are bent down before
    // the final clamp cuts them at full scale.
    for (float x : mix) out.samples.push_back(ToSample(x / (1.0f + std::fabs(x) * 0.3f) * 1.3f));
    return out;
}

}  // namespace engine::synth
