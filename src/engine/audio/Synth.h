#pragma once
// A small synthesiser in the manner of the old arcade sound chips: one oscillator (square with a
// duty cycle, saw, triangle, sine or noise) under an attack/sustain/decay envelope, with pitch
// slides, vibrato, an arpeggio jump, a repeat, and one-pole low- and high-pass filters. Songs
// are short loops of note parts rendered with the same oscillators. Everything is computed from
// the parameters alone (noise from a seeded generator), so the same recipe gives the same
// samples on every machine.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct Effect {
    Wave wave = Wave::Square;
    float hz = 440.0f;          // starting pitch
    float slide = 0.0f;         // octaves a second (negative falls)
    float slideAccel = 0.0f;    // octaves a second, a second
    float minHz = 30.0f;        // the sound ends when a fall goes below this
    float attack = 0.005f;      // seconds
    float sustain = 0.08f;      // seconds at full level
    float punch = 0.0f;         // extra level at the start of the sustain, fading over it
    float decay = 0.2f;         // seconds
    float duty = 0.5f;          // square waves: the share of the period that is high
    float dutySweep = 0.0f;     // a second
    float vibratoDepth = 0.0f;  // share of the pitch
    float vibratoHz = 0.0f;
    float arpAfter = 0.0f;      // seconds; 0: no jump
    float arpRatio = 1.0f;      // the pitch is multiplied by this after arpAfter
    float repeatEvery = 0.0f;   // seconds; the pitch starts again (0: never)
    float lowPass = 1.0f;       // 0..1: the filter's share of the signal let through a sample (1: open)
    float highPass = 0.0f;      // 0..1: how much of the slow part is taken away (0: none)
    float volume = 0.5f;
    uint32_t seed = 1;
};

// Samples of one effect at `sampleRate`.
Pcm Render(const Effect& effect, int sampleRate);

struct Note {
    float beat = 0.0f;   // where it starts, in beats from the loop's start
    float beats = 1.0f;  // how long it is held
    int midi = 60;       // pitch (69 is A 440); for drums, which drum: 0 kick, 1 snare, 2 hat
    float velocity = 1.0f;
};

struct Part {
    Wave wave = Wave::Square;
    float volume = 0.2f;
    float duty = 0.5f;
    float attack = 0.005f;   // seconds
    float release = 0.08f;   // seconds after the note's end
    float decayPerBeat = 0.0f;  // level lost per beat while held (0: organ-like)
    float vibratoDepth = 0.0f;
    float vibratoHz = 5.0f;
    bool drums = false;  // notes name drums, not pitches
    std::vector<Note> notes = {};
};

struct Song {
    float bpm = 120.0f;
    float beats = 16.0f;  // the loop's length
    std::vector<Part> parts = {};
    uint32_t seed = 1;
};

// One pass of the loop; notes that ring past its end wrap to its start, so it repeats without a seam.
Pcm Render(const Song& song, int sampleRate);

float MidiToHz(int midi);

}  // namespace engine::synth
