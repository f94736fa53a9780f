#pragma once
// A handle to a running tween. Handles are small values: copy them, keep them in fields, test
// them; once the tween has died (completed, killed, or its target destroyed) every handle to it
// reads as inactive and every call on it does nothing, so a stale handle is never a crash.
//
// Timing, as written down for the whole library:
//   - Tweens advance once per frame in the frame's tween phase (after component Update) by
//     Time::deltaTime() (Time::unscaledDeltaTime() with SetUpdate(true)) times their timeScale.
//   - A tween made before the tween phase (in Update, a routine, a delayed call) gets that
//     frame's whole time: a 1 s tween made on frame 1 ends on frame 60 at 60 fps. A tween made
//     during the tween phase (in a tween callback) starts on the next frame.
//   - Start values are read from the target when the tween starts (after its delay), not when
//     it is made, so SetRelative and the speed of SetSpeedBased are measured from there.
//   - Overshoot carries: time left over when a loop ends goes to the next loop, and inside a
//     sequence the time left over by one tween goes to the next.
//   - A zero-duration tween completes on its first update and still fires its callbacks.
//   - Callbacks: OnStart once, when the tween first plays after its delay; OnUpdate once per
//     update; OnStepComplete at the end of every loop; OnComplete once at the end; OnKill once
//     when the tween dies by completing, Kill or Complete. Kill(false) skips OnComplete;
//     Complete() and Kill(true) jump to the end and fire OnComplete. A tween whose target was
//     destroyed dies silently: no callback at all.
//   - Tweens made or killed inside callbacks are applied safely: the list being walked never
//     changes under the walk.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

namespace detail {
struct Record;
struct Access;
}  // namespace detail

enum class LoopType {
    Restart,      // each loop starts again from the start values
    Yoyo,         // every other loop runs backwards
    Incremental,  // each loop continues from where the last ended by the same change
};

enum class RotateMode {
    Fast,           // the shortest way to the target rotation
    FastBeyond360,  // through the full difference of the Euler angles (10 to -440 turns 450 degrees)
};

// Which axis of the object a path tween turns to face its direction of travel (2D, about z).
enum class LookAxis { None, Up, Right };

using Callback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    // Alive: not yet completed-and-removed, killed, or dropped with its target.
    bool IsActive() const;
    // Alive, not paused, not complete and not waiting inside a sequence.
    bool IsPlaying() const;
    // Reached its end. Only observable while alive: in OnComplete, or with SetAutoKill(false).
    bool IsComplete() const;
    // Seconds played (delay excluded); with includeLoops, over all loops so far.
    float Elapsed(bool includeLoops = true) const;
    // Seconds of one loop, or of all loops (infinity with infinite loops). Speed-based tweens
    // know their duration once started.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    float timeScale() const;

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    Tween& SetEase(EaseFunction curve);
    // Seconds before the tween starts. Only before it has started.
    Tween& SetDelay(float seconds);
    // Total number of plays: 1 (or 0) plays once, -1 loops for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The duration given at creation is a speed in units (or degrees) per second instead.
    Tween& SetSpeedBased(bool speedBased = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // True: advance by unscaled time, ignoring Time::timeScale().
    Tween& SetUpdate(bool ignoreTimeScale);
    // This tween's own speed factor; may change at any time and applies from the next frame.
    Tween& SetTimeScale(float scale);
    // False keeps a completed tween alive (for Restart) until it is killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& SetId(int id);
    Tween& SetId(std::string id);
    // What Kill/Pause/Play by target match. An engine object also becomes a life line: the tween
    // dies silently once it is destroyed. Shortcut tweens already target their transform.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);
    // Path tweens: join the last point back to the first.
    Tween& SetClosed(bool closed = true);
    // Path tweens: turn the object about z so that `axis` faces the point `lookAhead` (a share
    // of the path's length) further on.
    Tween& SetLookAhead(float lookAhead, LookAxis axis = LookAxis::Up);

    Tween& OnStart(Callback fn);
    Tween& OnUpdate(Callback fn);
    Tween& OnStepComplete(Callback fn);
    Tween& OnComplete(Callback fn);
    Tween& OnKill(Callback fn);

    // Ends the tween where it is (complete = false) or at its end with OnComplete (true).
    void Kill(bool complete = false);
    // Jumps to the end (the end of the current loop for infinite loops) and completes.
    void Complete();
    void Pause();
    void Play();
    void TogglePause();
    // Back to the start values and playing again; OnStart fires again when it starts.
    void Restart(bool includeDelay = true);

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    Tween(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    detail::Record* record() const;
    // The record if alive and not inside a sequence; logs what `op` could not do otherwise.
    detail::Record* rootRecord(const char* op) const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;

    friend struct detail::Access;
};

}  // namespace engine::tween
