#pragma once
// The clock shared by every emitter and bullet. It follows the game's scaled time but can be
// paused on its own: while paused, bullets stand still in the air and emitters' waits do not
// run down (the round pauses it on its result screens and resumes it when the player revives).
#include "engine/Routine.h"

namespace engine::bullets {

class BulletTimer {
public:
    static void Pause();
    static void Resume();
    static bool paused() { return paused_; }

    // This frame's scaled time, or 0 while paused.
    static float deltaTime();
    // Running time summed frame by frame since the world started.
    static double totalTime() { return total_; }

    // A routine wait of `seconds` of running time: `co_await BulletTimer::Wait(0.2f);`.
    static WaitUntil Wait(float seconds);

    // Hooks the timer into the frame; called by the package's components when they wake.
    static void EnsureHooked();

private:
    static inline bool paused_ = false;
    static inline double total_ = 0.0;
};

}  // namespace engine::bullets
