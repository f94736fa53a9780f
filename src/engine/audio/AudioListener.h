#pragma once
// The listener's master volume and pause, shared by every source. World::Reset restores them.
namespace engine {

class AudioListener {
public:
    static float volume();
    // Clamped to [0, 1].
    static void SetVolume(float volume);
    // While paused, sources keep their place and their time stands still.
    static bool pause();
    static void SetPause(bool paused);
    static void Reset();
};

}  // namespace engine
