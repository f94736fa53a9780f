/*
 * Holds one volume and pause state for the whole program and hooks its own reset into World on
 * first use.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {

namespace {

struct ListenerState {
    float volume = 1.0f;
    bool paused = false;
};

ListenerState& S() {
    static ListenerState s;
    static bool hooked = false;
    // Once only, or each call would add another hook.
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] { AudioListener::Reset(); });
    }
    return s;
}

}  // namespace

float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float volume) {
    // NaN fails the self-comparison and leaves the volume unchanged.
    if (volume == volume) S().volume = std::clamp(volume, 0.0f, 1.0f);
}
bool AudioListener::pause() { return S().paused; }
void AudioListener::SetPause(bool paused) { S().paused = paused; }
void AudioListener::Reset() { S() = ListenerState{}; }

}  // namespace engine
