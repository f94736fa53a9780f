/*
 * Animates the scale of pressed controls from a shared list holding one motion per control. Press
 * starts or restarts a motion, Release turns it to the spring-back clip, and a hook on each Update
 * poses every entry. An entry leaves the list when its release clip has run out or its control is
 * gone, so a held control stays listed at the end of its press clip.
 */
#include "engine/ui/PressFeedback.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/anim/ClipFile.h"

namespace engine::press_feedback {

namespace {

struct Motion {
    Ref<GameObject> control;
    Vector3 base;  // the control's own scale
    bool pressed = true;
    double start = 0.0;
    float shareAtRelease = 1.0f;  // how far it had sunk when let go
};

std::vector<Motion>& Motions() {
    static std::vector<Motion> list;
    return list;
}

const AnimationClip& Clip(bool press) {
    static const AnimationClip down = LoadClip("ButtonPress", 0.08f);
    static const AnimationClip up = LoadClip("ButtonRelease", 0.12f);
    return press ? down : up;
}

void Pose(Motion& m) {
    const AnimationClip& clip = Clip(m.pressed);
    const float t = static_cast<float>(Time::unscaledTimeAsDouble() - m.start);
    float k = SampleClip(clip, ClipCurve::Property::Scale, t, 1.0f);
    if (!m.pressed) {
        // Let go before it had sunk all the way, it springs back from where it was.
        const float from = SampleClip(clip, ClipCurve::Property::Scale, 0.0f, 1.0f);
        // The gap between the actual scale and the clip's start fades out linearly. Released at
        // 0.95 with a clip that starts at 0.9, the correction is 0.05 at first, 0.025 halfway and
        // 0 at the end. A clip of zero length skips the division.
        const float left = clip.length > 0.0f ? std::clamp(1.0f - t / clip.length, 0.0f, 1.0f) : 0.0f;
        k += (m.shareAtRelease - from) * left;
    }
    m.control->transform()->SetLocalScale({m.base.x * k, m.base.y * k, m.base.z});
}

void Step() {
    auto& list = Motions();
    for (size_t i = 0; i < list.size();) {
        Motion& m = list[i];
        // Must come before Pose, which uses the control without checking it.
        if (!m.control) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        Pose(m);
        const bool done = !m.pressed && Time::unscaledTimeAsDouble() - m.start >= Clip(false).length;
        if (done) {
            // Puts back the exact scale, whatever the clip's last sample was. This has to precede
            // the erase, since m refers into the list.
            m.control->transform()->SetLocalScale(m.base);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Advances only past entries that stay, because erasing moves the next one into this
        // index.
        ++i;
    }
}

void EnsureHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddFrameHook(FramePhase::Update, &Step);
    World::AddResetHook([] { Motions().clear(); });
}

// The pointer is good only until the list next grows or shrinks.
Motion* Find(GameObject* control) {
    for (Motion& m : Motions()) {
        if (m.control.get() == control) return &m;
    }
    return nullptr;
}

}  // namespace

void Press(GameObject* control) {
    if (!control) return;
    EnsureHook();
    Motion* m = Find(control);
    if (!m) {
        // The base scale is read only when no motion exists. A press during the spring-back reuses
        // the entry, so quick taps do not take a shrunken scale as the base.
        Motions().push_back({control, control->transform()->localScale(), true, 0.0});
        m = &Motions().back();
    }
    m->pressed = true;
    m->start = Time::unscaledTimeAsDouble();
    Pose(*m);
}

void Release(GameObject* control) {
    Motion* m = control ? Find(control) : nullptr;
    if (!m || !m->pressed) return;
    const float held = static_cast<float>(Time::unscaledTimeAsDouble() - m->start);
    // Needs the press's start time, so it is sampled before start is overwritten below.
    m->shareAtRelease = SampleClip(Clip(true), ClipCurve::Property::Scale, held, 1.0f);
    m->pressed = false;
    m->start = Time::unscaledTimeAsDouble();
    Pose(*m);
}

// Counts held controls too, even once their press clip has finished.
int Moving() { return static_cast<int>(Motions().size()); }

}  // namespace engine::press_feedback
