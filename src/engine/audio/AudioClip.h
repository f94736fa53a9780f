#pragma once
// A sound: a name and a length. Headless nothing is heard; sources keep time against the length.
// Clips are registered by resource path and survive World::Reset.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Mono 16-bit samples at a rate of their own.
struct Pcm {
    std::vector<int16_t> samples;
    int sampleRate = 22050;
    float seconds() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f; }
};

using PcmRef = std::shared_ptr<const Pcm>;

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    // What is heard; empty for a clip registered by name only, which the audio output asks its
    // sample source for when the clip is first played.
    PcmRef pcm = nullptr;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClips {
public:
    // Replaces an earlier clip at the same path; holders of the old one keep it. The clip's name
    // defaults to the last path segment. A negative or non-finite length is logged and taken as 0.
    static AudioClipRef Register(const std::string& path, AudioClip clip);
    static bool Has(std::string_view path);
    // The clip at `path`, or empty with a logged error.
    static AudioClipRef Load(std::string_view path);
    static AudioClipRef TryLoad(std::string_view path);
    static void Clear();
};

}  // namespace engine
