/*
 * Boss lasers driven by timers or by named handlers. A matrix coroutine walks its sequences and
 * starts the beams of a group without waiting for them, so groups overlap when the delay is
 * shorter than a beam's run. Each beam then runs its own coroutine from aiming to ray to dark, and
 * reads the time multiplier through the owner that the matrix sets in Awake. The wheel and the
 * fading laser keep no timers of their own sequence and only react to their handlers, while the
 * point line copies its points into a renderer every frame.
 */
#include "bosses/hazards/MGLaserMatrix.h"

#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweening.h"

namespace tw = engine::tween;

namespace {
// An unset part is skipped, so a beam or wheel can lack any of its visuals.
void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- matrix

void MGLaserMatrix::Awake() {
    RegisterHandler("Play", [this] { Play(); });
    RegisterHandler("Stop", [this] { Stop(); });
    // The matrix's times overwrite each child beam's own values, while its sounds replace the
    // beam's only when set. A beam listed in a sequence but placed outside this hierarchy gets no
    // owner here.
    for (MGLaserMatrixBeam* b : gameObject()->GetComponentsInChildren<MGLaserMatrixBeam>(true)) {
        b->owner = this;
        b->chargeTime = chargeTime;
        b->lifeTime = lifeTime;
        if (asCharge) b->asCharge = asCharge;
        if (asBeam) b->asBeam = asBeam;
    }
}

void MGLaserMatrix::OnEnable() {
    if (playOnAwake) Play();
}

void MGLaserMatrix::Play() { StartCoroutine(_Play()); }

engine::Routine MGLaserMatrix::_Play() {
    for (size_t i = 0; i < sequences.size(); ++i) {
        for (auto& b : sequences[i].beams) {
            if (b) b->Play();
        }
        // The multiplier is read again for each group, so a change takes effect from the next
        // wait. With delayAfter 1 and timeMult 1, beams that charge for 0.5 s and live for 1 s are
        // still firing for another 0.5 s when the next group starts aiming.
        co_await engine::WaitForSeconds{sequences[i].delayAfter * timeMult};
    }
}

// Stopping the matrix's coroutine only keeps later groups from starting. Beams already started run
// on their own components, so each has to be stopped as well, which also drops a request still
// waiting for activation.
void MGLaserMatrix::Stop() {
    StopAllCoroutines();
    for (auto& s : sequences) {
        for (auto& b : s.beams) {
            if (b) b->Stop();
        }
    }
}

void MGLaserMatrixBeam::Play() {
    // Restarts the beam from its aim instead of letting two cycles run at once. Stop clears the
    // pending flag, so it has to come before the flag is set below.
    Stop();
    if (!gameObject()->activeInHierarchy()) {
        pendingPlay_ = true;
        return;
    }
    StartCoroutine(_Play());
}

void MGLaserMatrixBeam::OnEnable() {
    if (!pendingPlay_) return;
    // Cleared before firing, so a later disable and enable does not fire the beam again unasked.
    pendingPlay_ = false;
    StartCoroutine(_Play());
}

// Also the last step of _Play, so a finished beam and an interrupted one end in the same state:
// all three parts hidden and no request pending.
void MGLaserMatrixBeam::Stop() {
    pendingPlay_ = false;
    StopAllCoroutines();
    Show(muzzle, false);
    Show(ray, false);
    Show(laser, false);
}

bool MGLaserMatrixBeam::IsFiring() const { return ray && ray->activeInHierarchy(); }

engine::Routine MGLaserMatrixBeam::_Play() {
    const float mult = owner ? owner->timeMult : 1.0f;
    if (asCharge) asCharge->Play();
    Show(laser, true);
    co_await engine::WaitForSeconds{chargeTime * mult};
    if (asBeam) asBeam->Play();
    Show(laser, false);
    Show(ray, true);
    Show(muzzle, true);
    // The multiplier is read afresh after the charge, so a change made while aiming already
    // applies to the ray. With lifeTime 1 and timeMult 2 the ray stays for 2 s.
    co_await engine::WaitForSeconds{lifeTime * (owner ? owner->timeMult : 1.0f)};
    Stop();
}

// ---------------------------------------------------------------- wheel

void MGLaserWheel::Awake() {
    RegisterHandler("HideAll", [this] { HideAll(); });
    RegisterHandler("StartAnim", [this] { StartAnim(); });
    RegisterHandler("ShowCharges", [this] { ShowCharges(); });
    RegisterHandler("ShowPointers", [this] { ShowPointers(); });
    RegisterHandler("ShowLasers", [this] { ShowLasers(); });
    RegisterHandler("HidePointers", [this] { HidePointers(); });
    RegisterHandler("HideLasers", [this] { HideLasers(); });
    RegisterHandler("HideCharges", [this] { HideCharges(); });
    if (!root) root = transform();
    // Each box collider under the root counts as one laser, and its aiming line is looked up
    // beside it under the same parent. One entry goes into each list per box, null included, so
    // the entries added here stay paired by index.
    for (engine::BoxCollider2D* box : root->gameObject()->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
        lasers.emplace_back(box->gameObject());
        engine::Transform* parent = box->transform()->parent();
        engine::Transform* painter = parent ? parent->Find("LaserPainter") : nullptr;
        // A laser without an aiming line has none to show.
        pointers.emplace_back(painter ? painter->gameObject() : nullptr);
    }
    // Has to follow the search, since it switches only what the lists hold.
    HideAll();
}

void MGLaserWheel::SwitchCharges(bool on) { Show(charge, on); }
void MGLaserWheel::SwitchLasers(bool on) {
    for (auto& l : lasers) Show(l, on);
}
void MGLaserWheel::SwitchPointers(bool on) {
    for (auto& p : pointers) Show(p, on);
}
void MGLaserWheel::HideAll() {
    SwitchLasers(false);
    SwitchPointers(false);
    SwitchCharges(false);
}
// Leaves the charge as it is, unlike HideAll.
void MGLaserWheel::StartAnim() {
    SwitchPointers(false);
    SwitchLasers(false);
}
void MGLaserWheel::ShowCharges() {
    SwitchCharges(true);
    SwitchLasers(false);
    SwitchPointers(true);
}
void MGLaserWheel::ShowPointers() {
    SwitchPointers(true);
    SwitchLasers(false);
    SwitchCharges(false);
}
void MGLaserWheel::ShowLasers() {
    SwitchLasers(true);
    SwitchPointers(false);
    SwitchCharges(false);
}

// ---------------------------------------------------------------- fading lasers

void MGFadeOutLaser::Awake() {
    RegisterHandler("FadeOut", [this] { FadeOut(); });
    RegisterHandler("Restore", [this] { Restore(); });
}

void MGFadeOutLaser::FadeOut() {
    const float dur = duration * durationMult;
    for (auto& l : beams) {
        if (!l) continue;
        auto it = twnBeams.find(l.get());
        // A fade still running would write the same width as the new one. The new fade starts from
        // the current width, so a repeated call does not jump back to full.
        if (it != twnBeams.end() && it->second.IsActive()) it->second.Kill();
        engine::Ref<engine::LineRenderer> line = l;
        twnBeams[l.get()] = tw::To([line] { return line ? line->widthMultiplier : 0.0f; },
                                   [line](float v) {
                                       if (line) line->widthMultiplier = v;
                                   },
                                   0.0f, dur);
    }
    for (auto& m : muzzles) {
        if (!m) continue;
        auto it = twnMuzzles.find(m.get());
        if (it != twnMuzzles.end() && it->second.IsActive()) it->second.Kill();
        twnMuzzles[m.get()] = tw::DOScale(m.get(), engine::Vector3{}, dur);
    }
    // The laser stops hurting as the fade begins.
    for (auto& c : cols) {
        if (c) c->SetEnabled(false);
    }
}

// The fades are killed first, or their next step would overwrite the restored values. Width and
// size return to the configured ones, not to those found when the fade began.
void MGFadeOutLaser::Restore() {
    for (auto& [line, t] : twnBeams) {
        if (t.IsActive()) t.Kill();
    }
    for (auto& [muzzle, t] : twnMuzzles) {
        if (t.IsActive()) t.Kill();
    }
    for (auto& l : beams) {
        if (l) l->widthMultiplier = oriLaserWidth;
    }
    for (auto& m : muzzles) {
        if (m) m->SetLocalScale(oriMuzzleSize);
    }
    for (auto& c : cols) {
        if (c) c->SetEnabled(true);
    }
}

// ---------------------------------------------------------------- line on points

void MGLineRendererPoints::Awake() {
    if (!lr) lr = GetComponent<engine::LineRenderer>();
    poses.assign(points.size(), engine::Vector3{});
}

void MGLineRendererPoints::Update() {
    if (!lr) return;
    // Follows points added or removed at run time. An unset point keeps the pose last stored in
    // its slot, or zero if it never had one.
    poses.resize(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        if (points[i]) poses[i] = points[i]->localPosition();
    }
    lr->SetPositions(poses);
}
