/*
 * Maps resource paths to shared, read-only clips in one table for the whole program, which
 * Register fills and the lookups read.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <map>

#include "engine/Log.h"

namespace engine {

namespace {

// Built on the first call, so use during static initialisation finds it ready; std::less<> lets a
// string_view be looked up without building a string.
std::map<std::string, AudioClipRef, std::less<>>& Registry() {
    static std::map<std::string, AudioClipRef, std::less<>> clips;
    return clips;
}

}  // namespace

AudioClipRef AudioClips::Register(const std::string& path, AudioClip clip) {
    if (path.empty()) {
        Log::Error("AudioClips::Register: empty path");
        return nullptr;
    }
    if (clip.name.empty()) {
        // "sfx/hit" gives the name "hit".
        auto slash = path.find_last_of('/');
        clip.name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    // The negated comparison catches NaN as well as negatives; infinity needs the second test.
    if (!(clip.length >= 0.0f) || !std::isfinite(clip.length)) {
        Log::Error("AudioClips::Register: clip " + clip.name + " has a bad length; taken as 0");
        clip.length = 0.0f;
    }
    auto ref = std::make_shared<const AudioClip>(std::move(clip));
    Registry()[path] = ref;
    return ref;
}

bool AudioClips::Has(std::string_view path) { return Registry().find(path) != Registry().end(); }

AudioClipRef AudioClips::TryLoad(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : it->second;
}

AudioClipRef AudioClips::Load(std::string_view path) {
    AudioClipRef c = TryLoad(path);
    if (!c) Log::Error("AudioClip not found: " + std::string(path));
    return c;
}

void AudioClips::Clear() { Registry().clear(); }

}  // namespace engine
