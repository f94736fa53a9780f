#pragma once
// What is heard: the voices that playing sources start, mixed into one stream of samples that
// a device (the window's SDL audio) pulls from its own thread. Closed (headless, tests, no
// device) every call is a cheap no-op and nothing is synthesised or mixed.
//
// A clip registered by name only gets its samples from the sample source the game sets (its
// synthesiser), asked once per clip name and kept.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioOutput {
public:
    using VoiceId = uint64_t;  // 0 is no voice
    using SampleSource = std::function<PcmRef(const AudioClip& clip)>;

    // Starts mixing at `sampleRate` samples a second (mono).
    static void Open(int sampleRate);
    static void Close();
    static bool isOpen();
    static int sampleRate();

    static void SetSampleSource(SampleSource source);
    // The samples a clip is heard with (its own, else the sample source's), or empty.
    static PcmRef SamplesOf(const AudioClip& clip);
    // Keeps samples for a clip name ahead of its first play (so nothing is made mid-round).
    static void Keep(const std::string& clipName, PcmRef pcm);

    // A voice playing `clip` from `offsetSeconds` at `gain` (linear, 0..1) and `pitch` (a rate
    // factor). 0 when closed, or when the clip has nothing to hear. When every voice is busy the
    // oldest one-shot gives way.
    static VoiceId Start(const AudioClip& clip, bool loop, float gain, float pitch = 1.0f, float offsetSeconds = 0.0f);
    static void Stop(VoiceId voice);
    static void Set(VoiceId voice, float gain, bool paused, float pitch = 1.0f);
    // Whether the voice is still heard (a one-shot ends with its samples).
    static bool IsSounding(VoiceId voice);
    static int voiceCount();

    // Mixes the next `frames` samples into `out` (the device's thread calls this).
    static void Mix(int16_t* out, int frames);

    static constexpr int kMaxVoices = 32;
};

}  // namespace engine
