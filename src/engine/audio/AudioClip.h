#pragma once
// A sound: a name and a length. Headless nothing is heard; sources keep time against the length.
// Clips are registered by resource path and survive World::Reset.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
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
