/*
 * Carries out the calls on a tween handle, which holds just an index and a generation. Each call
 * first looks up the live record for that pair; when there is none, setters still return the
 * handle so chains keep working, and queries give false, 0 or null. Setters check their input and
 * write straight into the record, while completing, killing and restarting are handed to the
 * detail functions. Control calls such as Pause and Kill go through a stricter lookup that refuses
 * a tween owned by a sequence.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/Log.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {

using detail::kNone;
using detail::Record;

namespace {

void Warn(const char* what) { Log::Warning(std::string("tween: ") + what); }

// Timing of a tween inside a sequence is fixed by its place there.
bool TimingLocked(const Record* r, const char* op) {
    // `r` must not be null: callers test it first and rely on || to skip this call.
    if (r->parent != kNone) {
        Warn((std::string(op) + " ignored: configure a tween before adding it to a sequence").c_str());
        return true;
    }
    return false;
}

}  // namespace

Record* Tween::record() const { return detail::Resolve(index_, generation_); }

// Null means either a dead handle (silent) or a tween inside a sequence (logged), so callers need
// one test for both.
Record* Tween::rootRecord(const char* op) const {
    Record* r = record();
    if (r && r->parent != kNone) {
        Warn((std::string(op) + " ignored: a tween inside a sequence is controlled through the sequence").c_str());
        return nullptr;
    }
    return r;
}

bool Tween::IsActive() const { return record() != nullptr; }

bool Tween::IsPlaying() const {
    const Record* r = record();
    if (!r || r->paused || r->complete) return false;
    // A tween outside any sequence counts as playing even while its delay is still running.
    if (r->parent == kNone) return true;
    if (!r->started) return false;
    // Pause and Play refuse nested tweens, so the outermost sequence is the one whose flags decide
    // here.
    const Record* root = r;
    while (root->parent != kNone) root = detail::At(root->parent);
    return !root->paused && !root->complete;
}

bool Tween::IsComplete() const {
    const Record* r = record();
    return r && r->complete;
}

float Tween::Elapsed(bool includeLoops) const {
    const Record* r = record();
    if (!r) return 0.0f;
    if (includeLoops) return static_cast<float>(r->elapsed);
    // A finished tween reports a full loop; subtracting all its loops would give 0 instead.
    if (r->complete) return static_cast<float>(r->duration);
    // With 2 s loops, 5 s played and 2 loops done, this gives 5 - 2 * 2 = 1 s into the third.
    return static_cast<float>(r->elapsed - r->completedLoops * r->duration);
}

float Tween::Duration(bool includeLoops) const {
    const Record* r = record();
    if (!r) return 0.0f;
    if (!includeLoops) return static_cast<float>(r->duration);
    // Must come before the product, where a loop count of -1 would give a negative length.
    if (r->loops < 0) return std::numeric_limits<float>::infinity();
    return static_cast<float>(r->duration * r->loops);
}

int Tween::CompletedLoops() const {
    const Record* r = record();
    return r ? r->completedLoops : 0;
}

float Tween::timeScale() const {
    const Record* r = record();
    return r ? r->timeScale : 0.0f;
}

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = record()) {
        if (r->isSequence()) {
            Warn("SetEase ignored: a sequence plays its timeline linearly");
            return *this;
        }
        // Clears what the other two overloads may have left, so the plain ease stands alone.
        r->ease = ease;
        r->easeParams = false;
        r->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
    if (Record* r = record()) {
        // Has to run first, since it resets easeParams. For a sequence it has already logged the
        // warning, so the next line just leaves.
        SetEase(ease);
        if (r->isSequence()) return *this;
        r->easeParams = true;
        r->easeA = overshootOrAmplitude;
        r->easeB = period;
    }
    return *this;
}

Tween& Tween::SetEase(EaseFunction curve) {
    if (Record* r = record()) {
        if (r->isSequence()) {
            Warn("SetEase ignored: a sequence plays its timeline linearly");
            return *this;
        }
        // An empty curve equals having none, which leaves the ease and parameters set earlier in
        // place.
        r->customEase = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    Record* r = record();
    if (!r || TimingLocked(r, "SetDelay")) return *this;
    if (r->started) {
        Warn("SetDelay ignored: the tween has already started");
        return *this;
    }
    // Written as a negated test so that NaN, which fails every comparison, also becomes 0.
    if (!(seconds >= 0.0f)) {
        Warn("SetDelay: a negative delay counts as none");
        seconds = 0.0f;
    }
    // Both are overwritten, so a second call replaces the first: 2 and then 0.5 waits 0.5 s, not
    // 2.5.
    r->delay = seconds;
    r->delayLeft = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    Record* r = record();
    if (!r || TimingLocked(r, "SetLoops")) return *this;
    if (r->isSequence() && type == LoopType::Incremental) {
        Warn("SetLoops: a sequence cannot loop incrementally; it loops as Restart");
        type = LoopType::Restart;
    }
    // Stored counts are -1 or at least 1: -5 becomes -1, 0 becomes 1, 3 stays 3. Duration() relies
    // on this.
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    Record* r = record();
    if (!r || TimingLocked(r, "SetSpeedBased")) return *this;
    if (r->initialized || r->isSequence() || r->shape == detail::Shape::None) {
        Warn("SetSpeedBased ignored: only shortcut and value tweens that have not started can be speed-based");
        return *this;
    }
    r->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Record* r = record()) {
        // Unlike the timing setters, this is still allowed inside a sequence until the tween has
        // been initialized.
        if (r->initialized) Warn("SetRelative ignored: the tween has already started");
        else r->relative = relative;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (Record* r = record()) r->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetTimeScale(float scale) {
    if (Record* r = record()) {
        if (!(scale >= 0.0f) || std::isinf(scale)) {
            Warn("SetTimeScale: the scale must be a finite value of 0 or more; 0 is used");
            scale = 0.0f;
        }
        r->timeScale = scale;
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (Record* r = record()) r->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetId(int id) {
    if (Record* r = record()) {
        // The flag marks the id as set, so 0 is a usable id. The string id is kept separately, and
        // a tween can carry both.
        r->hasIntId = true;
        r->intId = id;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (Record* r = record()) {
        r->hasStringId = true;
        r->stringId = std::move(id);
    }
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (Record* r = record()) {
        r->target = target;
        r->life.Reset(const_cast<Object*>(target));
        // Kept apart from the life line itself, so a tween that never had an object differs from
        // one whose object is gone. A null target removes the tie.
        r->hasLife = target != nullptr;
    }
    return *this;
}

// Drops any earlier life line, so the tween no longer ends with an object. A pointer to a class
// that is only forward-declared lands here even if it derives from Object, because the compiler
// cannot see the base.
Tween& Tween::SetTarget(const void* target) {
    if (Record* r = record()) {
        r->target = target;
        r->life.Reset();
        r->hasLife = false;
    }
    return *this;
}

Tween& Tween::SetClosed(bool closed) {
    if (Record* r = record()) {
        if (r->shape != detail::Shape::Path) Warn("SetClosed ignored: not a path tween");
        else if (r->initialized) Warn("SetClosed ignored: the path tween has already started");
        else r->closed = closed;
    }
    return *this;
}

Tween& Tween::SetLookAhead(float lookAhead, LookAxis axis) {
    if (Record* r = record()) {
        if (r->shape != detail::Shape::Path) {
            Warn("SetLookAhead ignored: not a path tween");
            return *this;
        }
        // Zero, negative and NaN all become 0.01, one hundredth of the path, so that the point
        // faced lies ahead of the object.
        if (!(lookAhead > 0.0f)) lookAhead = 0.01f;
        r->lookAhead = lookAhead;
        r->lookAxis = axis;
    }
    return *this;
}

// Each event has one slot: setting a callback again replaces the earlier one, and an empty
// function clears it.
Tween& Tween::OnStart(Callback fn) {
    if (Record* r = record()) r->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(Callback fn) {
    if (Record* r = record()) r->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(Callback fn) {
    if (Record* r = record()) r->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(Callback fn) {
    if (Record* r = record()) r->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(Callback fn) {
    if (Record* r = record()) r->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    Record* r = rootRecord("Kill");
    if (!r) return;
    if (complete) detail::CompleteRecord(r);
    // Completing runs callbacks and may already have removed the record, so `r` is not used again
    // and the handle is looked up afresh. A tween kept by SetAutoKill(false) is still found and
    // dies here.
    if (Record* still = record()) detail::KillRecord(still, true);
}

void Tween::Complete() {
    if (Record* r = rootRecord("Complete")) detail::CompleteRecord(r);
}

void Tween::Pause() {
    if (Record* r = rootRecord("Pause")) r->paused = true;
}

void Tween::Play() {
    // Only lifts the pause. A completed tween that was kept alive stays complete and needs Restart
    // to run again.
    if (Record* r = rootRecord("Play")) r->paused = false;
}

void Tween::TogglePause() {
    if (Record* r = rootRecord("TogglePause")) r->paused = !r->paused;
}

void Tween::Restart(bool includeDelay) {
    if (Record* r = rootRecord("Restart")) detail::RestartRecord(r, includeDelay);
}

}  // namespace engine::tween
