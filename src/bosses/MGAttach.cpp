/*
 * Copies state from one object to another, either every frame or at the moments an object is
 * switched on, switched off or destroyed. The pose follower compares before it writes and moves at
 * once or gradually, depending on a rate for each channel. The remaining components hook the
 * enable, disable and destroy callbacks, and their flags choose which of those are passed on.
 * Unset references are skipped throughout.
 */
#include "bosses/MGAttach.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace {

// Rate 0 snaps; otherwise a step of frame time x rate toward the goal.
engine::Vector3 Follow(const engine::Vector3& cur, const engine::Vector3& goal, float rate) {
    // A rate of 5 in a frame of 0.02 seconds covers a tenth of the remaining gap, so the motion
    // slows as it gets closer.
    return rate == 0.0f ? goal : engine::Vector3::Lerp(cur, goal, engine::Time::deltaTime() * rate);
}

}  // namespace

void MGAttachTransform::LateUpdate() {
    if (!target) return;
    if (!attacher) attacher = transform();
    engine::Transform* a = attacher.get();
    engine::Transform* t = target.get();
    if (useLocal) {
        const engine::Vector3 ap = a->localPosition(), tp = t->localPosition();
        // Local mode does not read the position flag. If both axis flags are set, x moves only in
        // frames where y already matches.
        if (posYonly && ap.y != tp.y + offsetPos.y) {
            a->SetLocalPosition(Follow(ap, {ap.x, tp.y + offsetPos.y, ap.z}, lerpSpeedPos));
        } else if (posXonly && tp.x + offsetPos.x != ap.x) {
            a->SetLocalPosition(Follow(ap, {tp.x + offsetPos.x, ap.y, ap.z}, lerpSpeedPos));
        }
    } else {
        const engine::Vector3 ap = a->position(), tp = t->position();
        // The offset is added along world axes and does not turn with the target.
        if (position && tp + offsetPos != ap) {
            a->SetPosition(Follow(ap, tp + offsetPos, lerpSpeedPos));
        } else if (posYonly && tp.y + offsetPos.y != ap.y) {
            a->SetPosition(Follow(ap, {ap.x, tp.y + offsetPos.y, ap.z}, lerpSpeedPos));
        } else if (posXonly && tp.x + offsetPos.x != ap.x) {
            a->SetPosition(Follow(ap, {tp.x + offsetPos.x, ap.y, ap.z}, lerpSpeedPos));
        }
    }
    // Rotation is taken in world space and scale in local space, whatever useLocal says.
    if (rotation && !(a->rotation() == t->rotation())) {
        a->SetRotation(lerpSpeedRot == 0.0f
                           ? t->rotation()
                           : engine::Quaternion::Lerp(a->rotation(), t->rotation(), engine::Time::deltaTime() * lerpSpeedRot));
    }
    if (scale && a->localScale() != t->localScale()) {
        a->SetLocalScale(Follow(a->localScale(), t->localScale(), lerpSpeedScale));
    }
}

void MGAttachExistance::OnEnable() {
    if (enable && target) target->SetActive(true);
}
void MGAttachExistance::OnDisable() {
    // The target may already have been switched off by something else, in which case it is left
    // alone.
    if (disable && target && target->activeSelf()) target->SetActive(false);
}
void MGAttachExistance::OnDestroy() {
    if (destroy && target) engine::Destroy(target.get());
}

void MGAttachExistanceGrp::OnEnable() {
    if (!enable) return;
    for (auto& t : targets) {
        if (t) t->SetActive(true);
    }
}
void MGAttachExistanceGrp::OnDisable() {
    if (!disable) return;
    for (auto& t : targets) {
        if (t) t->SetActive(false);
    }
}
void MGAttachExistanceGrp::OnDestroy() {
    if (!destroy) return;
    for (auto& t : targets) {
        if (t) engine::Destroy(t.get());
    }
}

// Replaces whatever was assigned to mine with the sprite on this object.
void MGAttachColor::Awake() { mine = GetComponent<engine::SpriteRenderer>(); }
void MGAttachColor::Update() {
    // The whole colour is copied, alpha included, so a fade of the target shows here too.
    if (target && mine && !(target->color == mine->color)) mine->color = target->color;
}

void MGAutoClearEffect::Clear() {
    if (ps) ps->Clear(true);
    for (auto& t : trs) {
        if (t) t->Clear();
    }
}
void MGAutoClearEffect::OnEnable() {
    if (!resetOnEnable) return;
    // Clearing comes before playing so that leftovers of the last use are not mixed with the new
    // run.
    Clear();
    if (ps) ps->Play(true);
}
// Runs regardless of resetOnEnable, which governs only the restart.
void MGAutoClearEffect::OnDisable() { Clear(); }

void MGAutoClearTrail::OnEnable() {
    if (tr) tr->Clear();
}

void MGAutoPlayParticle::OnEnable() {
    if (ps) ps->Play(true);
}
void MGAutoPlayParticle::OnDisable() {
    // Particles are stopped but, unlike in MGAutoClearEffect, not explicitly cleared.
    if (ps) ps->Stop(true);
}
