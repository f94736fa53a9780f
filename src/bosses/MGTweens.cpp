/*
 * Starts timed changes of position, rotation, line width and scale, and keeps each tween's handle
 * so that a new start can first kill the one still running. Starts come from OnEnable, from
 * handlers registered by name, or from another component: the fly-by writes its end points into a
 * position tween and then starts it. Random end points are drawn from a working copy of the
 * configured list, refilled when it runs empty, so with removal on a pair does not return until
 * the others in that copy are used.
 */
#include "bosses/MGTweens.h"

#include <cmath>

#include "bosses/MGAttach.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweening.h"

namespace tw = engine::tween;

// ---------------------------------------------------------------- MGTweenPosition

void MGTweenPosition::OnEnable() {
    if (playOnAwake) PlayForward(true);
}

void MGTweenPosition::PlayForward(bool reset) {
    // The position at the first play becomes the start of later plays too. A caller that writes
    // from must also set isFromSet, or the first play overwrites its value.
    if (!isFromSet) {
        from = transform()->localPosition();
        isFromSet = true;
    }
    if (twn.IsActive()) twn.Kill(false);
    if (reset) transform()->SetLocalPosition(from);
    StartCoroutine(DelayedTween());
}

engine::Routine MGTweenPosition::DelayedTween() {
    // Even without a delay the tween is created a frame after PlayForward, not inside it.
    if (delay > 0.0f) co_await engine::WaitForSeconds{delay};
    else co_await engine::NextFrame{};
    // Two PlayForward calls during one delay leave two waits pending. The one that ends later
    // kills the tween made by the other, so both never move the object at once.
    if (twn.IsActive()) twn.Kill(false);
    twn = tw::DOLocalMove(transform(), to, duration).SetEase(ease);
    // Each leg counts as a loop: 3 repeats with ping-pong run out, back and out, ending at to.
    // Ping-pong with 0 repeats gets two loops, one trip out and back.
    if (repeats != 0) twn.SetLoops(repeats, isPingPong ? tw::LoopType::Yoyo : tw::LoopType::Restart);
    else if (isPingPong) twn.SetLoops(2, tw::LoopType::Yoyo);
}

void MGTweenPosition::Stop() {
    if (twn.IsActive()) twn.Kill(false);
}

// ---------------------------------------------------------------- MGTweenRotation

void MGTweenRotation::Awake() {
    RegisterHandler("Play", [this] { Play(); });
    RegisterHandler("Randomize", [this] { Randomize(); });
}

void MGTweenRotation::OnEnable() {
    if (playOnEnable) Play();
}

void MGTweenRotation::Play() {
    if (relativeAnimSpeed) {
        // Returning before anything is changed leaves a running rotation and the current end
        // points as they were.
        if (relativeAnimSpeed->speed() == 0.0f) {
            engine::Log::Error("ERROR: Relative anim speed is zero, cannot divide.");
            return;
        }
        // A duration of 1 at animator speed 2 gives 0.5 seconds.
        curDuration = duration / relativeAnimSpeed->speed();
    } else {
        curDuration = duration;
    }
    // Must come before from and to are read below, since it replaces both.
    if (autoRandomize) Randomize();
    if (twn.IsActive()) twn.Kill(false);
    if (fromStart) transform()->SetLocalEulerAngles(from);
    twn = tw::DOLocalRotate(transform(), to, curDuration, rotateMode);
}

void MGTweenRotation::Randomize() {
    if (!randomPairs.empty()) {
        // The bag is refilled on the first draw and whenever removal has emptied it; randomPairs
        // itself is never altered.
        if (!hasCurrentPairs || currentPairs.empty()) {
            currentPairs = randomPairs;
            hasCurrentPairs = true;
        }
        if (!currentPairs.empty()) {
            const int i = engine::Random::Range(0, static_cast<int>(currentPairs.size()));
            from = currentPairs[static_cast<size_t>(i)].from;
            to = currentPairs[static_cast<size_t>(i)].to;
            if (procRandom) currentPairs.erase(currentPairs.begin() + i);
        }
    }
    // Play calls this only with autoRandomize on, and then does the kill and the jump to from
    // itself. With it off the call came from elsewhere, so the new start angle is applied here.
    if (!autoRandomize) {
        if (twn.IsActive()) twn.Kill(false);
        if (fromStart) transform()->SetLocalEulerAngles(from);
    }
}

// ---------------------------------------------------------------- MGTweenLineWidth

void MGTweenLineWidth::Awake() { RegisterHandler("Play", [this] { Play(); }); }

void MGTweenLineWidth::Play() {
    if (!lr) return;
    if (twn.IsActive()) twn.Kill(false);
    // The callbacks hold their own reference and test it on each call, so a renderer that goes
    // away during the tween is read as 0 and not written.
    engine::Ref<engine::LineRenderer> line = lr;
    twn = tw::To([line] { return line ? line->widthMultiplier : 0.0f; },
                 [line](float v) {
                     if (line) line->widthMultiplier = v;
                 },
                 to, duration)
              .SetTarget(lr.get())
              .OnComplete([this] {
                  if (onComplete) onComplete();
              });
}

// ---------------------------------------------------------------- MGRandomFlyBy

namespace {

// The rotation whose forward axis is `f` and up axis about (0, 0, -1), kept to its turn about z.
engine::Quaternion FlyRotation(engine::Vector3 f) {
    if (f.magnitude() < 1e-6f) return engine::Quaternion::identity();
    f = f.normalized();
    const engine::Vector3 upHint{0.0f, 0.0f, -1.0f};
    engine::Vector3 r = engine::Vector3::Cross(upHint, f);
    // An f along z is parallel to the up hint, which leaves no right axis to normalize.
    if (r.magnitude() < 1e-6f) return engine::Quaternion::identity();
    r = r.normalized();
    const engine::Vector3 u = engine::Vector3::Cross(f, r);
    // Rotation matrix columns r, u, f to a quaternion.
    const float m00 = r.x, m11 = u.y, m22 = f.z;
    engine::Quaternion q;
    const float trace = m00 + m11 + m22;
    // The branch follows the trace or the largest diagonal term, which keeps the divisor s away
    // from zero.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    // Dropping x and y keeps the turn in the screen plane. For f = (1, 0, 0) the last branch gives
    // z = 0.5 and w = -0.5, a turn of -90 degrees that points local up along f.
    q.x = 0.0f;
    q.y = 0.0f;
    const float n = std::sqrt(q.z * q.z + q.w * q.w);
    return n < 1e-6f ? engine::Quaternion::identity() : engine::Quaternion{0.0f, 0.0f, q.z / n, q.w / n};
}

}  // namespace

// With a position tween set, that tween's object is what flies, is turned and is reset; otherwise
// it is this object.
engine::Transform* MGRandomFlyBy::Flyer() const { return twn ? twn->transform() : transform(); }

void MGRandomFlyBy::Awake() {
    oriPos = Flyer()->localPosition();
    oriRot = Flyer()->localRotation();
    twnScale.assign(cols.size(), {});
    RegisterHandler("StartFlyBy", [this] { StartFlyBy(); });
    RegisterHandler("StopFlyBy", [this] { StopFlyBy(); });
}

void MGRandomFlyBy::OnEnable() {
    if (runOnEnabled) StartFlyBy();
}

void MGRandomFlyBy::OnDisable() {
    // Stopped before the reset, because a running tween would carry the flyer off the restored
    // position.
    StopFlyBy();
    if (!resetOnDisabled) return;
    Flyer()->SetLocalPosition(oriPos);
    Flyer()->SetLocalRotation(oriRot);
}

void MGRandomFlyBy::StartFlyBy() {
    curPairs = pairs;
    // Ends an earlier flight loop, so that repeated starts do not leave two loops steering one
    // flyer.
    StopAllCoroutines();
    StartCoroutine(FirstFlight());
}

void MGRandomFlyBy::StopFlyBy() {
    StopAllCoroutines();
    if (twn) twn->Stop();
}

void MGRandomFlyBy::RollNewPair() {
    if (curPairs.empty()) curPairs = pairs;
    // With no pairs configured, curPair keeps the value it had.
    if (curPairs.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(curPairs.size()));
    curPair = curPairs[static_cast<size_t>(i)];
    if (pseudoRandom) curPairs.erase(curPairs.begin() + i);
}

engine::Routine MGRandomFlyBy::FirstFlight() {
    RollNewPair();
    // The flyer waits out the delay at the start of its first segment.
    Flyer()->SetLocalPosition(curPair.from);
    co_await engine::WaitForSeconds{delay};
    StartCoroutine(Flight());
}

engine::Routine MGRandomFlyBy::Flight() {
    while (true) {
        engine::Transform* flyer = Flyer();
        engine::Transform* parent = flyer->parent();
        // Pairs are in the parent's space, while SetRotation below takes a world rotation, so the
        // ends are converted first.
        const engine::Vector3 a = parent ? parent->TransformPoint(curPair.from) : curPair.from;
        const engine::Vector3 b = parent ? parent->TransformPoint(curPair.to) : curPair.to;
        // The difference points back toward the start, so local up trails the motion: a flight
        // straight down needs no turn.
        rotTarg = FlyRotation(a - b);
        flyer->SetRotation(rotTarg);
        if (twn) {
            twn->from = curPair.from;
            // Keeps PlayForward from replacing from with the current position.
            twn->isFromSet = true;
            twn->to = curPair.to;
            twn->duration = flyDur;
            twn->PlayForward(true);
        }
        for (size_t i = 0; i < cols.size() && i < twnScale.size(); ++i) {
            if (!cols[i]) continue;
            if (twnScale[i].IsActive()) twnScale[i].Kill(false);
            twnScale[i] = engine::tween::DOScaleY(cols[i].get(), colScaleTo, flyDur);
        }
        for (auto& e : effectClears) {
            if (e) e->Clear();
        }
        // Counted from the start of a flight, not its end: a gap of 2 with flyDur 1 leaves about a
        // second of rest when the tween has no delay of its own.
        co_await engine::WaitForSeconds{gap};
        RollNewPair();
    }
}
