#pragma once
// Ways to make tweens. Each returns a playing tween (configure it further through the handle
// in the same frame); a bad argument (a null target, an empty getter) is logged and gives an
// inactive handle. Negative or NaN durations count as 0. Transform shortcuts target their
// transform: Kill/Pause/Play by that transform reach them, and they die silently with it.
//
// Shortcut tweens work in 2D terms where it matters: jumps arc along +y, position shakes kick in
// the xy plane (a z strength adds depth noise), a float rotation shake turns about z.
#include <concepts>
#include <functional>
#include <span>

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Position (world) and local position, whole or per axis. Per-axis tweens write only their own
// axis, so an x tween and a y tween can run on one transform together.
Tween DOMove(Transform* target, const Vector3& to, float duration);
Tween DOMoveX(Transform* target, float to, float duration);
Tween DOMoveY(Transform* target, float to, float duration);
Tween DOMoveZ(Transform* target, float to, float duration);
Tween DOLocalMove(Transform* target, const Vector3& to, float duration);
Tween DOLocalMoveX(Transform* target, float to, float duration);
Tween DOLocalMoveY(Transform* target, float to, float duration);
Tween DOLocalMoveZ(Transform* target, float to, float duration);

// Local scale.
Tween DOScale(Transform* target, const Vector3& to, float duration);
Tween DOScale(Transform* target, float uniform, float duration);
Tween DOScaleX(Transform* target, float to, float duration);
Tween DOScaleY(Transform* target, float to, float duration);

// Rotation to Euler angles (degrees) or to a quaternion, world or local.
Tween DORotate(Transform* target, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* target, const Vector3& euler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* target, const Quaternion& to, float duration);
Tween DOLocalRotateQuaternion(Transform* target, const Quaternion& to, float duration);

// Jumps to `to` in `numJumps` arcs rising `jumpPower` above the straight line.
Tween DOJump(Transform* target, const Vector3& to, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* target, const Vector3& to, float jumpPower, int numJumps, float duration);

// Kicks by `punch` and swings back to the start, `vibrato` half-swings that die away;
// `elasticity` (0..1) is how far the swings go past the start. Local position, scale, rotation.
Tween DOPunchPosition(Transform* target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchScale(Transform* target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DOPunchRotation(Transform* target, const Vector3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);

// Shakes about the start and returns to it: `vibrato` kicks per second, each turned up to
// `randomness` degrees (0..180) from the opposite of the last, dying away with fadeOut.
// The kicks come from the library's effect stream (EffectRandom), never the gameplay stream.
Tween DOShakePosition(Transform* target, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakePosition(Transform* target, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* target, float duration, const Vector3& strength, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DOShakeRotation(Transform* target, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);

// Along a path that starts at the object's position and runs through `waypoints`, at constant
// speed. `resolution` sets how finely curved segments are measured (4 x resolution samples per
// segment; straight segments are exact). SetClosed and
// SetLookAhead configure the path further; SetRelative makes the waypoints offsets from the start.
Tween DOPath(Transform* target, std::span<const Vector3> waypoints, float duration, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform* target, std::span<const Vector3> waypoints, float duration,
                  PathType type = PathType::Linear, int resolution = 10);

// Any value through a getter and a setter. The tween has no target until SetTarget.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
Tween ToVector(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
               float duration);
Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to, float duration);
// Only the alpha of a colour.
Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float to, float duration);
// A value that exists only in the tween, reported to `onValue` every update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

// Anything with a colour: `color()` and `SetColor(const Color&)` (UI images and texts, sprite
// renderers). An engine object becomes the tween's target and life line.
template <class T>
concept ColorTarget = requires(T& t, const Color& c) {
    { t.color() } -> std::convertible_to<Color>;
    t.SetColor(c);
};

template <ColorTarget T>
Tween DOColor(T* target, const Color& to, float duration) {
    if (!target) {
        Log::Error("tween: DOColor needs a target");
        return {};
    }
    Tween t = ToColor([target] { return Color(target->color()); }, [target](const Color& c) { target->SetColor(c); },
                      to, duration);
    t.SetTarget(target);
    return t;
}

template <ColorTarget T>
Tween DOFade(T* target, float alpha, float duration) {
    if (!target) {
        Log::Error("tween: DOFade needs a target");
        return {};
    }
    Tween t = ToAlpha([target] { return Color(target->color()); }, [target](const Color& c) { target->SetColor(c); },
                      alpha, duration);
    t.SetTarget(target);
    return t;
}

// Anything with its own alpha: `alpha()` and `SetAlpha(float)` (canvas groups).
template <class T>
concept AlphaTarget = requires(T& t, float a) {
    { t.alpha() } -> std::convertible_to<float>;
    t.SetAlpha(a);
};

template <AlphaTarget T>
    requires(!ColorTarget<T>)
Tween DOFade(T* target, float alpha, float duration) {
    if (!target) {
        Log::Error("tween: DOFade needs a target");
        return {};
    }
    Tween t = To([target] { return static_cast<float>(target->alpha()); }, [target](float a) { target->SetAlpha(a); },
                 alpha, duration);
    t.SetTarget(target);
    return t;
}

// Calls `fn` after `delay` seconds (on the first update for 0). Kill it to cancel.
Tween DelayedCall(float delay, Callback fn, bool ignoreTimeScale = false);

}  // namespace engine::tween
