/*
 * Creates tweens by filling in records: a public shortcut picks the channel, shape, space and log
 * name, and a private builder checks the input and stores the parameters. Transform tweens pass
 * through OnTransform, getter and setter tweens go straight to Make, and both end by wrapping the
 * record in a Tween handle. Nothing here reads a start value or moves a target. Missing targets or
 * functions are logged as errors and give an empty Tween, while out-of-range numbers are
 * corrected, some of them with a warning.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <string>

#include "engine/tween/TweenCore.h"

namespace engine::tween {

using detail::Channel;
using detail::Record;
using detail::Shape;

namespace {

double Seconds(float duration, const char* op) {
    // NaN fails the comparison too, so it is reported and becomes 0 like a negative duration.
    if (duration >= 0.0f) return duration;
    Log::Warning(std::string("tween: ") + op + ": a negative or undefined duration counts as 0");
    return 0.0;
}

// Sets only what every shortcut shares; the caller fills in the rest before wrapping the record.
// `op` is used for the log alone.
Record* Make(Channel channel, Shape shape, float duration, const char* op) {
    Record* r = detail::Allocate();
    r->channel = channel;
    r->shape = shape;
    r->duration = Seconds(duration, op);
    return r;
}

Record* OnTransform(Transform* target, Channel channel, Shape shape, bool local, float duration, const char* op) {
    // Checked before Make, so a missing target never takes a record. Every builder must test for
    // the null returned here and hand back an empty Tween.
    if (!target) {
        Log::Error(std::string("tween: ") + op + " needs a target transform");
        return nullptr;
    }
    Record* r = Make(channel, shape, duration, op);
    r->transform.Reset(target);
    r->target = target;
    r->local = local;
    return r;
}

// `mask` tells which components of `to` are meant: 0x1 for x, 0x2 for y, 0x4 for z. DOMoveY to 5
// stores {0, 5, 0} with mask 0x2, so the two zeros are fillers and not targets.
Tween Vector(Transform* target, Channel channel, bool local, const Vector3& to, uint8_t mask, float duration,
             const char* op) {
    Record* r = OnTransform(target, channel, Shape::Lerp, local, duration, op);
    if (!r) return {};
    r->input = {to.x, to.y, to.z, 0.0f};
    r->mask = mask;
    return detail::Access::Make(r);
}

// Stores the goal both as angles and as a quaternion. The quaternion alone cannot tell a full turn
// from none, since 360 and 0 degrees are the same orientation; the angles in `input` keep that
// difference.
Tween Rotate(Transform* target, bool local, const Vector3& euler, float duration, RotateMode mode, const char* op) {
    const Shape shape = mode == RotateMode::Fast ? Shape::RotateAxis : Shape::RotateEuler;
    Record* r = OnTransform(target, Channel::Rotation, shape, local, duration, op);
    if (!r) return {};
    r->input = {euler.x, euler.y, euler.z, 0.0f};
    r->qEnd = Quaternion::Euler(euler);
    r->eulerInput = true;
    return detail::Access::Make(r);
}

Tween RotateTo(Transform* target, bool local, const Quaternion& to, float duration, const char* op) {
    Record* r = OnTransform(target, Channel::Rotation, Shape::RotateAxis, local, duration, op);
    if (!r) return {};
    // Normalized because a rotation must have unit length, which a caller's quaternion may lack.
    // There are no angles to keep, so `eulerInput` is not set here.
    r->qEnd = to.normalized();
    return detail::Access::Make(r);
}

Tween Jump(Transform* target, bool local, const Vector3& to, float power, int jumps, float duration, const char* op) {
    Record* r = OnTransform(target, Channel::Position, Shape::Jump, local, duration, op);
    if (!r) return {};
    // Zero or negative counts are raised to 1, so the stored count is always usable as a number of
    // hops.
    if (jumps < 1) {
        Log::Warning(std::string("tween: ") + op + ": fewer than one jump counts as one");
        jumps = 1;
    }
    r->input = {to.x, to.y, to.z, 0.0f};
    r->power = power;
    r->count = jumps;
    return detail::Access::Make(r);
}

Tween Punch(Transform* target, Channel channel, const Vector3& punch, float duration, int vibrato, float elasticity,
            const char* op) {
    // Punches have no world-space variant: the local flag is fixed to true for all three channels.
    Record* r = OnTransform(target, channel, Shape::Punch, true, duration, op);
    if (!r) return {};
    r->amount = punch;
    // Unlike the jump count, a vibrato below 1 is raised without a warning, and the elasticity is
    // held to 0..1 just as quietly. For example, vibrato 0 with elasticity 1.5 is stored as 1 and
    // 1.
    r->count = std::max(vibrato, 1);
    r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    return detail::Access::Make(r);
}

// Local like Punch. `strength` holds one amount per axis, so a zero component stands for an axis
// without shake. Randomness is stored as given, with no range check.
Tween Shake(Transform* target, Channel channel, float duration, const Vector3& strength, int vibrato,
            float randomness, bool fadeOut, const char* op) {
    Record* r = OnTransform(target, channel, Shape::Shake, true, duration, op);
    if (!r) return {};
    r->amount = strength;
    r->count = std::max(vibrato, 1);
    r->randomness = randomness;
    r->fadeOut = fadeOut;
    return detail::Access::Make(r);
}

Tween PathTween(Transform* target, bool local, std::span<const Vector3> waypoints, float duration, PathType type,
                int resolution, const char* op) {
    Record* r = OnTransform(target, Channel::Position, Shape::Path, local, duration, op);
    if (!r) return {};
    // Only a warning: the tween is still made, so it keeps its duration and its callbacks can be
    // set as usual.
    if (waypoints.empty()) Log::Warning(std::string("tween: ") + op + " without waypoints stays where it is");
    // The span does not own its points, so they are copied; the caller's array may go away once
    // the call returns.
    r->points.assign(waypoints.begin(), waypoints.end());
    r->pathType = type;
    r->resolution = std::max(resolution, 1);
    return detail::Access::Make(r);
}

}  // namespace

// The world-space moves pass false for `local`, the DOLocal ones true. The single-axis forms
// differ from the full ones only in their mask and in the zeros they fill in.
Tween DOMove(Transform* t, const Vector3& to, float d) { return Vector(t, Channel::Position, false, to, 0x7, d, "DOMove"); }
Tween DOMoveX(Transform* t, float to, float d) { return Vector(t, Channel::Position, false, {to, 0, 0}, 0x1, d, "DOMoveX"); }
Tween DOMoveY(Transform* t, float to, float d) { return Vector(t, Channel::Position, false, {0, to, 0}, 0x2, d, "DOMoveY"); }
Tween DOMoveZ(Transform* t, float to, float d) { return Vector(t, Channel::Position, false, {0, 0, to}, 0x4, d, "DOMoveZ"); }
Tween DOLocalMove(Transform* t, const Vector3& to, float d) {
    return Vector(t, Channel::Position, true, to, 0x7, d, "DOLocalMove");
}
Tween DOLocalMoveX(Transform* t, float to, float d) {
    return Vector(t, Channel::Position, true, {to, 0, 0}, 0x1, d, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform* t, float to, float d) {
    return Vector(t, Channel::Position, true, {0, to, 0}, 0x2, d, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform* t, float to, float d) {
    return Vector(t, Channel::Position, true, {0, 0, to}, 0x4, d, "DOLocalMoveZ");
}

// Scale is set up as local in all four forms. The one-number form writes the same value to each
// axis under the full mask, so it ends uniform whatever the scale was before.
Tween DOScale(Transform* t, const Vector3& to, float d) { return Vector(t, Channel::Scale, true, to, 0x7, d, "DOScale"); }
Tween DOScale(Transform* t, float u, float d) { return Vector(t, Channel::Scale, true, {u, u, u}, 0x7, d, "DOScale"); }
Tween DOScaleX(Transform* t, float to, float d) { return Vector(t, Channel::Scale, true, {to, 0, 0}, 0x1, d, "DOScaleX"); }
Tween DOScaleY(Transform* t, float to, float d) { return Vector(t, Channel::Scale, true, {0, to, 0}, 0x2, d, "DOScaleY"); }

// The world and local rotations share one builder, and the mode alone chooses between its two
// shapes.
Tween DORotate(Transform* t, const Vector3& e, float d, RotateMode m) { return Rotate(t, false, e, d, m, "DORotate"); }
Tween DOLocalRotate(Transform* t, const Vector3& e, float d, RotateMode m) {
    return Rotate(t, true, e, d, m, "DOLocalRotate");
}
Tween DORotateQuaternion(Transform* t, const Quaternion& q, float d) { return RotateTo(t, false, q, d, "DORotateQuaternion"); }
Tween DOLocalRotateQuaternion(Transform* t, const Quaternion& q, float d) {
    return RotateTo(t, true, q, d, "DOLocalRotateQuaternion");
}

Tween DOJump(Transform* t, const Vector3& to, float p, int n, float d) { return Jump(t, false, to, p, n, d, "DOJump"); }
Tween DOLocalJump(Transform* t, const Vector3& to, float p, int n, float d) {
    return Jump(t, true, to, p, n, d, "DOLocalJump");
}

Tween DOPunchPosition(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Position, punch, d, vibrato, elasticity, "DOPunchPosition");
}
Tween DOPunchScale(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Scale, punch, d, vibrato, elasticity, "DOPunchScale");
}
// The punch vector goes through unchanged in each punch shortcut, so here its components belong to
// the rotation channel and not to a position.
Tween DOPunchRotation(Transform* t, const Vector3& punch, float d, int vibrato, float elasticity) {
    return Punch(t, Channel::Rotation, punch, d, vibrato, elasticity, "DOPunchRotation");
}

Tween DOShakePosition(Transform* t, float d, const Vector3& s, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::Position, d, s, vibrato, randomness, fadeOut, "DOShakePosition");
}
// A single strength shakes x and y only; z gets 0, which keeps the target at its depth. A strength
// of 3 becomes {3, 3, 0}.
Tween DOShakePosition(Transform* t, float d, float s, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::Position, d, {s, s, 0.0f}, vibrato, randomness, fadeOut, "DOShakePosition");
}
Tween DOShakeRotation(Transform* t, float d, const Vector3& s, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::Rotation, d, s, vibrato, randomness, fadeOut, "DOShakeRotation");
}
// A single strength shakes about z only, the turn that stays within the screen plane of a 2D view.
// Use the vector form to tilt the other axes.
Tween DOShakeRotation(Transform* t, float d, float s, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, Channel::Rotation, d, {0.0f, 0.0f, s}, vibrato, randomness, fadeOut, "DOShakeRotation");
}

Tween DOPath(Transform* t, std::span<const Vector3> w, float d, PathType type, int resolution) {
    return PathTween(t, false, w, d, type, resolution, "DOPath");
}
Tween DOLocalPath(Transform* t, std::span<const Vector3> w, float d, PathType type, int resolution) {
    return PathTween(t, true, w, d, type, resolution, "DOLocalPath");
}

// Both functions are tested before Make, so a refused call takes no record. The single value
// travels in `input.x` under mask 0x1, the same slot a move along x uses. The functions live as
// long as the record holds them, so whatever they capture by reference must last as long.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    if (!getter || !setter) {
        Log::Error("tween: To needs a getter and a setter");
        return {};
    }
    Record* r = Make(Channel::Float, Shape::Lerp, duration, "To");
    r->getFloat = std::move(getter);
    r->setFloat = std::move(setter);
    r->input.x = to;
    r->mask = 0x1;
    return detail::Access::Make(r);
}

// The three-component twin of To, with the full mask 0x7; no form here drives a single component.
Tween ToVector(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
               float duration) {
    if (!getter || !setter) {
        Log::Error("tween: ToVector needs a getter and a setter");
        return {};
    }
    Record* r = Make(Channel::Vector, Shape::Lerp, duration, "ToVector");
    r->getVector = std::move(getter);
    r->setVector = std::move(setter);
    r->input = {to.x, to.y, to.z, 0.0f};
    r->mask = 0x7;
    return detail::Access::Make(r);
}

namespace {
// Adds a fourth component to the scheme of Vector: red, green, blue and alpha are mask bits 0x1,
// 0x2, 0x4 and 0x8.
Tween ColorTween(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                 uint8_t mask, float duration, const char* op) {
    if (!getter || !setter) {
        Log::Error(std::string("tween: ") + op + " needs a getter and a setter");
        return {};
    }
    Record* r = Make(Channel::Color, Shape::Lerp, duration, op);
    r->getColor = std::move(getter);
    r->setColor = std::move(setter);
    r->input = {to.r, to.g, to.b, to.a};
    r->mask = mask;
    return detail::Access::Make(r);
}
}  // namespace

Tween ToColor(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to, float duration) {
    return ColorTween(std::move(getter), std::move(setter), to, 0xF, duration, "ToColor");
}

Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float to, float duration) {
    // The zeros for red, green and blue are fillers that mask 0x8 leaves out. The getter and
    // setter still handle a whole Color, not just its alpha.
    return ColorTween(std::move(getter), std::move(setter), Color{0, 0, 0, to}, 0x8, duration, "ToAlpha");
}

Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) {
        Log::Error("tween: Float needs a function to report to");
        return {};
    }
    // Runs through To with a getter that returns its own copy of `from`, so the start is fixed at
    // the call and no outside variable is read. A negative duration is therefore logged under the
    // name To.
    return To([from] { return from; }, std::move(onValue), to, duration);
}

// The wait is stored as the duration of a tween that changes nothing, and the function becomes its
// completion callback. It does not use the record's `delay`, the field that shifts a child's start
// in a sequence. A negative wait is logged and counts as 0. `fn` is not tested for being empty.
Tween DelayedCall(float delay, Callback fn, bool ignoreTimeScale) {
    Record* r = Make(Channel::None, Shape::None, delay, "DelayedCall");
    r->ease = Ease::Linear;
    r->ignoreTimeScale = ignoreTimeScale;
    r->onComplete = std::move(fn);
    return detail::Access::Make(r);
}

}  // namespace engine::tween
