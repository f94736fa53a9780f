#pragma once
// Frame time as the game reads it. The world advances it once per frame by a fixed step.
// deltaTime and time follow timeScale; the unscaled and realtime values do not. Headless, the
// "real" clock advances by the same fixed step, so runs are repeatable.
namespace engine {

class Time {
public:
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float timeScale() { return static_cast<float>(timeScale_); }
    // A scale that is not a finite number of 0 or more is refused with a warning: the clock
    // keeps its scale (a NaN would stop every timed wait for good, an infinity end them all).
    static void SetTimeScale(float scale);
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
    static double realtimeAsDouble() { return realtime_; }
    static int frameCount() { return frameCount_; }
    // The length of one simulated frame (default 1/60 s).
    static float fixedDeltaTime() { return static_cast<float>(step_); }
    // Only a finite step above 0 is taken.
    static void SetFixedDeltaTime(float step);

    // Timed waits compare with this slack so that a wait of a whole number of frames ends on
    // the frame it names, not one later because of rounding in the running sum.
    static constexpr double kWaitSlack = 1e-6;

    // Called by the world at the start of each frame.
    static void BeginFrame();
    static void Reset();

private:
    static inline double deltaTime_ = 0.0;
    static inline double unscaledDeltaTime_ = 0.0;
    static inline double timeScale_ = 1.0;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double realtime_ = 0.0;
    static inline double step_ = 1.0 / 60.0;
    static inline int frameCount_ = 0;
};

// Application-wide settings and the quit request.
class Application {
public:
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }
    static void Reset() {
        targetFrameRate_ = -1;
        quitRequested_ = false;
    }

private:
    static inline int targetFrameRate_ = -1;
    static inline bool quitRequested_ = false;
};

}  // namespace engine
