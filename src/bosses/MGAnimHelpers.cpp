/*
 * Plays the small timed effects of a boss. A firing step moves its gun with a tween, and the end
 * of that tween starts the next shot, so a repeating step drives itself. A group is a coroutine
 * that starts steps one after another and spaces them by delays alone. Firing steps and groups do
 * nothing unless the game is in its Playing state and the boss is not jumping. The random player
 * advances one clip for each PlayNext call and counts those calls down.
 */
#include "bosses/MGAnimHelpers.h"

#include <algorithm>

#include "bosses/MGAnimEvent.h"
#include "bosses/MGBossController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/anim/Animator.h"
#include "engine/bullets/BaseShot.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweening.h"
#include "round/GameManager.h"

namespace tw = engine::tween;

namespace {

bool BossJumping(const engine::Ref<MGAnimEvent>& owner) {
    return owner && owner->owner && owner->owner->isJumping;
}

}  // namespace

// ---------------------------------------------------------------- MGAnimBase

void MGAnimBase::Awake() {
    if (!target) target = transform();
}

// Refills the loop budget, then takes the first turn. Repeats must call _Play instead, because
// going through Play would reset the count each time.
void MGAnimBase::Play() {
    _loops = loops;
    _Play();
}

void MGAnimBase::_Play() {
    if (_loops > 0) _loops -= 1;
}

void MGAnimBase::Stop(bool) {}

// ---------------------------------------------------------------- MGAnimFire

void MGAnimFire::_Play() {
    if (!target || !target->gameObject()->activeInHierarchy() || !enabled()) return;
    // A refused turn returns before the loop count is spent. No new tween starts either, so a
    // repeating step ends here until someone calls Play again.
    if (GameManager::state != GameManager::State::Playing || BossJumping(owner)) return;
    if (shot) {
        if (!shot->gameObject()->activeInHierarchy()) return;
    } else if (!shotPath.empty()) {
        // The path is looked up on each turn, and an inactive emitter cancels the recoil as well
        // as the shot. A directly assigned shot takes precedence over the path.
        engine::bullets::BaseShot* s = owner ? owner->GetShot(shotPath) : nullptr;
        if (!s || !s->gameObject()->activeInHierarchy()) return;
    }
    // With loops = 3 the count goes 2, 1, 0 over three shots, and OnKickDone then stops. Both 0
    // and 1 give a single shot, and a negative count is never spent, so it repeats until stopped.
    if (_loops > 0) _loops -= 1;
    // Stop clears isPlaying, so the flag has to be set after it.
    Stop(true);
    isPlaying = true;
    Recoil();
    if (owner) {
        if (shot) owner->OnFireShot(shot.get());
        else if (!shotPath.empty()) owner->OnFirePath(shotPath);
    }
}

void MGAnimFire::Recoil() {
    if (anim && !animId.empty()) anim->Play(animId + animFirePostfix, 0, 0.0f);
    if (animGroup) animGroup->Play(animId + animFirePostfix);
    // Equal end points mean no tween and therefore no OnKickDone, so such a step fires once per
    // Play whatever its loop settings.
    if (to != from && target) {
        target->SetLocalPosition(from);
        if (twn.IsActive()) twn.Kill(false);
        // A duration of 1 with a multiplier of 0.5 gives a kick of half a second, which also
        // shortens the gap between repeated shots.
        twn = tw::DOLocalMove(target.get(), to, duration * shotDelayMult).OnComplete([this] { OnKickDone(); });
        if (targetSub) {
            targetSub->SetLocalPosition(fromSub);
            if (twnSub.IsActive()) twnSub.Kill(false);
            twnSub = tw::DOLocalMove(targetSub.get(), toSub, duration * shotDelayMult);
        }
    }
}

void MGAnimFire::OnKickDone() {
    if ((loop || _loops != 0) && isPlaying) _Play();
}

// Without kill the current kick runs on to its end position, but the cleared flag keeps OnKickDone
// from firing again.
void MGAnimFire::Stop(bool kill) {
    if (kill && twn.IsPlaying()) {
        twn.Kill(false);
        if (twnSub.IsPlaying()) twnSub.Kill(false);
    }
    isPlaying = false;
}

// ---------------------------------------------------------------- MGAnimGroup

void MGAnimGroup::Awake() {}

void MGAnimGroup::Play() {
    if (GameManager::state != GameManager::State::Playing || BossJumping(owner)) return;
    // Either way the old sequence ends, so two never overlap. Without stopOnPlay, steps that
    // repeat by themselves carry on.
    if (stopOnPlay) Stop();
    else StopAllCoroutines();
    StartCoroutine(Sequence());
}

engine::Routine MGAnimGroup::Sequence() {
    do {
        for (size_t i = 0; i < anims.size(); ++i) {
            if (MGAnimBase* a = anims[i].anim.get()) a->Play();
            // The multiplier is read at each wait, so a change applies from the next delay on. An
            // empty slot still waits its delay.
            co_await engine::WaitForSeconds{anims[i].afterDelay * shotDelayMult};
        }
        // An empty looping group would otherwise spin here forever without yielding.
        if (anims.empty()) co_await engine::NextFrame{};
    } while (loop);
}

void MGAnimGroup::Stop() {
    StopAllCoroutines();
    for (auto& info : anims) {
        if (info.anim) info.anim->Stop(false);
    }
}

// ---------------------------------------------------------------- MGSimpleAnimGroup

void MGSimpleAnimGroup::Play(const std::string& clipName) {
    for (auto& a : anims) {
        if (a) a->Play(clipName, -1, 0.0f);
    }
}

// ---------------------------------------------------------------- MGAnimShake

void MGAnimShake::OnEnable() {
    if (!target) return;
    // A transform already in the shared list is not given a second jitter.
    if (std::find(targets.begin(), targets.end(), target) != targets.end()) return;
    targets.push_back(target);
    StartCoroutine(Jitter());
}

engine::Routine MGAnimShake::Jitter() {
    while (target) {
        // With the defaults the target flips between 0.05 above and 0.05 below oriPos every 0.02
        // seconds.
        target->SetLocalPosition(isUp ? oriPos + direction * distance : oriPos - direction * distance);
        isUp = !isUp;
        co_await engine::WaitForSeconds{gap};
    }
}

void MGAnimShake::OnDisable() {
    auto it = std::find(targets.begin(), targets.end(), target);
    if (it == targets.end() || !target) return;
    targets.erase(it);
    StopAllCoroutines();
    // Jitter leaves the target off to one side, so the rest position is written back after the
    // coroutine has stopped.
    target->SetLocalPosition(oriPos);
}

// ---------------------------------------------------------------- MGRandomAnim

void MGRandomAnim::Awake() {
    RegisterHandler("StartPlaying", [this] { StartPlaying(); });
    RegisterHandler("PlayNext", [this] { PlayNext(); });
    RegisterHandler("StopPlaying", [this] { StopPlaying(); });
}

void MGRandomAnim::Refill() {
    availVars.clear();
    // Weights count only if there is one for each variant; otherwise each variant gets one entry.
    // Weights 3 and 1 give the list 0, 0, 0, 1.
    const bool weighted = static_cast<int>(varMults.size()) == variants;
    for (int i = 0; i < variants; ++i) {
        const int n = weighted ? varMults[static_cast<size_t>(i)] : 1;
        for (int k = 0; k < n; ++k) availVars.push_back(i);
    }
}

void MGRandomAnim::StartPlaying() {
    curLoops = loops;
    Refill();
    PlayNext();
}

void MGRandomAnim::PlayNext() {
    // With loops = 2 the first two calls play clips and the third plays the finish state.
    if (curLoops < 1) {
        StopAllCoroutines();
        curLoops = 0;
        Finish();
        return;
    }
    curLoops -= 1;
    if (availVars.empty()) Refill();
    // Still empty after a refill means no variants or no positive weights, so there is nothing to
    // draw.
    if (availVars.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(availVars.size()));
    curVar = availVars[static_cast<size_t>(i)];
    // Drawing without putting back makes each variant appear as often as its weight before the
    // list is refilled.
    if (pseudo) availVars.erase(availVars.begin() + i);
    if (anim) anim->Play(prefix + std::to_string(curVar));
    for (auto& ps : pss) {
        if (!ps) continue;
        ps->Stop(true);
        ps->Play(true);
    }
}

// Does not play the finish state itself, but a PlayNext arriving later finds a zero count and
// does.
void MGRandomAnim::StopPlaying() {
    StopAllCoroutines();
    curLoops = 0;
}

void MGRandomAnim::Finish() {
    if (!finishState.empty() && anim) anim->Play(finishState);
}

// ---------------------------------------------------------------- MGAnimEventDialog

void MGAnimEventDialog::Awake() { RegisterHandler("OnFinish", [this] { OnFinish(); }); }

void MGAnimEventDialog::OnEnable() {
    // Once detached, the container no longer moves or disappears with its former parent.
    if (separateFromBoss && container) container->transform()->SetParent(nullptr, true);
    StartCoroutine(Show());
}

engine::Routine MGAnimEventDialog::Show() {
    co_await engine::WaitForSeconds{showDelay};
    if (anim) anim->Play(startAnim);
}

void MGAnimEventDialog::OnFinish() {
    if (!container) return;
    if (disableOnly) container->SetActive(false);
    else engine::Destroy(container.get());
}
