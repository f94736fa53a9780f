/*
 * Turns named animation events into boss actions. Awake settles the root, takes over a parent
 * receiver's lists and registers the command tables; Start then indexes emitters by object name,
 * and Update moves the horizontal tracking target. An incoming argument is converted to the
 * command's parameter type, and the command acts on the owner, on an indexed emitter or on a
 * component found by path and cached. The fire commands do nothing outside the Playing state and,
 * apart from listed shots, during a jump, while the matching stop commands have no such gate.
 */
#include "bosses/MGAnimEvent.h"

#include <algorithm>
#include <cstdlib>

#include "bosses/MGAnimHelpers.h"
#include "bosses/MGAttach.h"
#include "bosses/MGBossController.h"
#include "bosses/MGBossMove.h"
#include "bosses/MGShots.h"
#include "enemies/BossMove.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/bullets/BaseShot.h"
#include "engine/bullets/ShotCtrl.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/pool/PooledObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweening.h"
#include "framework/utils/MGUtils.h"
#include "player/PlayerController.h"
#include "round/GameManager.h"
#include "round/RoundCamera.h"
#include "round/RoundScreens.h"

namespace tw = engine::tween;

// ---------------------------------------------------------------- resolution

void MGBaseAnimEvent::Awake() {
    // A root that is already set is kept; without one, paths start at this object itself.
    if (!root) root = transform();
}

// Paths are resolved through the cache first and below root second. Only hits are stored, so a
// child that did not exist at the first call can still be found by a later one.
engine::GameObject* MGBaseAnimEvent::GetObject(const std::string& path) {
    engine::GameObject* found = nullptr;
    if (auto it = objectCache.find(path); it != objectCache.end()) {
        found = it->second.get();
    } else if (root) {
        if (engine::Transform* t = root->Find(path)) {
            found = t->gameObject();
            objectCache[path] = found;
        }
    }
    if (!found) {
        engine::Log::Error("Object not found: " + path);
        return nullptr;
    }
    // These hold the last object resolved here, not the last one a command touched: a Lookup
    // answered from its own cache returns without updating them.
    gotObj = found;
    gotTrans = found->transform();
    return found;
}

// The template body lives in this source file, so a typed look-up for another component type has
// to be instantiated here as well.
template <class T>
T* MGBaseAnimEvent::Lookup(std::map<std::string, engine::Ref<T>>& cache, const std::string& path) {
    // A cached answer holds while its object lives; a destroyed one is searched again.
    if (auto it = cache.find(path); it != cache.end()) {
        // The test is on the object's entry, not the component's. A cached null, meaning the
        // object lacks that component, is therefore also returned at once, and a component added
        // later is not noticed while the object lives.
        if (auto oc = objectCache.find(path); oc != objectCache.end() && oc->second) return it->second.get();
    }
    engine::GameObject* g = GetObject(path);
    if (!g) return nullptr;
    T* c = g->GetComponent<T>();
    cache[path] = c;
    return c;
}

void MGBaseAnimEvent::OnInvoke(const std::string& pathMethod) {
    const size_t bar = pathMethod.find('|');
    // Without a bar, find gives npos and substr(0, npos) is the whole text, so the path is
    // complete and the method stays empty.
    const std::string path = pathMethod.substr(0, bar);
    const std::string method = bar == std::string::npos ? std::string{} : pathMethod.substr(bar + 1);
    engine::GameObject* g = GetObject(path);
    if (!g || method.empty()) return;
    // Only operations a component registered by name can be reached this way.
    for (engine::Component* c : g->GetComponents<engine::Component>()) {
        // The first component with a matching handler takes the call and ends the search; a second
        // one on the same object that knows the same name is not reached.
        if (c->HasHandler(method)) {
            c->CallHandler(method);
            return;
        }
    }
    engine::Log::Warning("OnInvoke: " + path + " has no operation " + method);
}

// Each getter ties one component type to its own cache, so the same path can sit in several caches
// with a different component in each.
MGAutoClearEffect* MGAnimEvent::GetEffectClear(const std::string& p) { return Lookup(clearEffectCache, p); }
engine::Animator* MGAnimEvent::GetAnimator(const std::string& p) { return Lookup(animatorCache, p); }
MGSimpleAnimGroup* MGAnimEvent::GetSimpleAnimGroup(const std::string& p) { return Lookup(simpleAnimGroupCache, p); }
engine::bullets::BaseShot* MGAnimEvent::GetShot(const std::string& p) { return Lookup(shotCache, p); }
engine::SpriteRenderer* MGAnimEvent::GetSR(const std::string& p) { return Lookup(srCache, p); }
MGAnimGroup* MGAnimEvent::GetAnimGroup(const std::string& p) { return Lookup(animGroupCache, p); }
MGAnimBase* MGAnimEvent::GetAnim(const std::string& p) { return Lookup(animCache, p); }
engine::ParticleSystem* MGAnimEvent::GetParticleSystem(const std::string& p) { return Lookup(psCache, p); }
engine::AudioSource* MGAnimEvent::GetAudio(const std::string& p) { return Lookup(audioCache, p); }
MGModuleAim* MGAnimEvent::GetModuleAim(const std::string& p) { return Lookup(moduleAimCache, p); }
MGBaseModule* MGAnimEvent::GetBaseModule(const std::string& p) { return Lookup(baseModuleCache, p); }

namespace {

// The dynamic_cast tests also match derived classes, so a sprite renderer is excluded through
// Renderer as long as it derives from it. A null pointer is not a script.
bool IsScript(const engine::Component* c) {
    return c && !dynamic_cast<const engine::Transform*>(c) && !dynamic_cast<const engine::Collider2D*>(c) &&
           !dynamic_cast<const engine::Rigidbody2D*>(c) && !dynamic_cast<const engine::Renderer*>(c) &&
           !dynamic_cast<const engine::Animator*>(c) && !dynamic_cast<const engine::AudioSource*>(c) &&
           !dynamic_cast<const engine::ParticleSystem*>(c) && !dynamic_cast<const engine::Camera*>(c) &&
           !dynamic_cast<const engine::PooledObject*>(c);
}

}  // namespace

// Finds the component that OnEnableScript and OnDisableScript switch. Lookup cannot serve here
// because a script is defined by what it is not, rather than by one type.
engine::Component* MGAnimEvent::GetScript(const std::string& path) {
    // Unlike in Lookup, a cached null does not count as an answer, so an object without a script
    // is searched again on each call.
    if (auto it = scriptCache.find(path); it != scriptCache.end() && it->second) return it->second.get();
    engine::GameObject* g = GetObject(path);
    if (!g) return nullptr;
    // The first script: the engine's own parts (its transform, colliders, body, renderers,
    // animator, sound, particles, camera, pool tag) are not scripts and are never switched here.
    engine::Component* c = nullptr;
    // With several scripts on one object, the component order decides which one is switched; the
    // others cannot be reached by path.
    for (engine::Component* each : g->GetComponents<engine::Component>()) {
        if (IsScript(each)) {
            c = each;
            break;
        }
    }
    scriptCache[path] = c;
    return c;
}

// ---------------------------------------------------------------- life cycle

void MGAnimEvent::Awake() {
    // The base version must run first: it fills in the default root, which the parent's root may
    // replace below.
    MGBaseAnimEvent::Awake();
    // A list that was filled beforehand is used as it is; the search through the children runs
    // only when there is none.
    if (anims.empty()) {
        for (auto* a : gameObject()->GetComponentsInChildren<MGAnimBase>(false)) anims.emplace_back(a);
    }
    for (auto& a : anims) {
        // The helpers' owner is this receiver, whereas this class's own owner is the boss
        // controller.
        if (a) a->owner = this;
    }
    for (auto* g : gameObject()->GetComponentsInChildren<MGAnimGroup>(false)) g->owner = this;
    // A child receiver takes the parent's values as they stand now, so the parent's root and lists
    // have to be in place before this runs. With the parent's root, paths in the child's events
    // mean the same as in the parent's.
    if (MGAnimEvent* p = parentEvent.get()) {
        root = p->root;
        // The emitter lists are copied, so later additions to the parent's vectors do not show up
        // here. Start builds this receiver's own dictionaries from the copies.
        baseShots = p->baseShots;
        shotCtrls = p->shotCtrls;
        // Only the pointer is copied: parent and child then use one list, and a change made
        // through either is seen by both. The same holds for disabledPathStates below.
        shakingShots = p->shakingShots;
        bossTrackXTarget = p->bossTrackXTarget;
        disabledPathStates = p->disabledPathStates;
    }
    RegisterCommands();
}

void MGAnimEvent::OnEnable() {
    if (isPreview) {
        if (auto* a = GetComponent<engine::Animator>()) a->Play(previewAnim);
    }
}

void MGAnimEvent::Start() {
    // Indexes a list by the name of each entry's object; these names are the ids that OnFire,
    // OnFireGroup and their stop commands receive. Null entries are skipped.
    auto build = [](auto& list, auto& dic, const char* what) {
        for (auto& ref : list) {
            if (!ref) continue;
            const std::string& n = ref->gameObject()->name();
            // The first entry keeps the name. A later one with the same name is logged and left
            // out, so no id can start it.
            if (dic.count(n)) {
                engine::Log::Error(std::string("Duplicated ") + what + " name: " + n);
                continue;
            }
            dic[n] = ref;
        }
    };
    build(baseShots, dicBaseShots, "emitter");
    build(shotCtrls, dicShotCtrls, "emitter controller");
}

bool MGAnimEvent::Playing() const { return GameManager::state == GameManager::State::Playing; }
// A receiver without an owner counts as not jumping, so its shots are not held back.
bool MGAnimEvent::Jumping() const { return owner && owner->isJumping; }

// Only the first bar splits: "a|b|c" gives "a" and "b|c". The splits member keeps the parts of the
// latest call and is overwritten by the next one.
std::pair<std::string, std::string> MGAnimEvent::Split(const std::string& arg) {
    const size_t bar = arg.find('|');
    splits = {arg.substr(0, bar)};
    if (bar != std::string::npos) splits.push_back(arg.substr(bar + 1));
    return {splits[0], splits.size() > 1 ? splits[1] : std::string{}};
}

// Adds a state that OnPlayChildrenAnim will skip for this one animator. The pointer serves only as
// a key, and adding the same state twice leaves one entry.
void MGAnimEvent::ExcludeChildAnimState(const engine::Animator* a, const std::string& id) {
    auto& list = childAnimDisabledStates[a];
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// ---------------------------------------------------------------- family 1

void MGAnimEvent::OnFire(const std::string& id) {
    if (!Playing()) return;
    auto it = dicBaseShots.find(id);
    if (it == dicBaseShots.end() || !it->second) return;
    // During a jump only ids listed in jumpingShotIds may fire. The other fire commands have no
    // such list and are blocked for the whole jump.
    if (Jumping() && std::find(jumpingShotIds.begin(), jumpingShotIds.end(), id) == jumpingShotIds.end()) return;
    engine::bullets::BaseShot* shot = it->second.get();
    if (!shot->gameObject()->activeInHierarchy()) return;
    shot->Shot();
    // The shake comes after all the checks, so a shot that was held back does not shake the boss.
    // Membership is decided by the emitter itself, not by its name.
    if (owner && std::find(shakingShots->begin(), shakingShots->end(), it->second) != shakingShots->end()) {
        owner->ShakeOnce(0.2f, 0.0f, 0.15f);
    }
}

// Reaches an emitter by path instead of by id, so it needs no entry in dicBaseShots. It neither
// consults jumpingShotIds nor shakes the boss.
void MGAnimEvent::OnFirePath(const std::string& path) {
    if (!Playing() || Jumping()) return;
    if (engine::bullets::BaseShot* s = GetShot(path); s && s->gameObject()->activeInHierarchy()) s->Shot();
}

void MGAnimEvent::OnFireShot(engine::bullets::BaseShot* shot) {
    if (!Playing() || Jumping() || !shot) return;
    if (shot->gameObject()->activeInHierarchy()) shot->Shot();
}

void MGAnimEvent::OnFireGroup(const std::string& id) {
    if (!Playing() || Jumping()) return;
    auto it = dicShotCtrls.find(id);
    if (it != dicShotCtrls.end() && it->second && it->second->gameObject()->activeInHierarchy()) {
        it->second->StartShotRoutine();
    }
}

// Stopping is not tied to the game state, to jumping or to the object being active, so a running
// group can be ended at any time.
void MGAnimEvent::OnStopFireGroup(const std::string& id) {
    if (auto it = dicShotCtrls.find(id); it != dicShotCtrls.end() && it->second) it->second->StopShotRoutine();
}

void MGAnimEvent::OnStopShot(const std::string& id) {
    if (auto it = dicBaseShots.find(id); it != dicBaseShots.end() && it->second) it->second->StopShot();
}

// ---------------------------------------------------------------- family 2

void MGAnimEvent::OnShotTypeEnd(const std::string&) {
    MGBossController* o = owner.get();
    if (!o || !o->actionsEnabled) return;
    const std::string clip = o->currentClipName();
    // The second character of the clip name is read as the phase: "P0_S0" gives 0. Names without a
    // digit there are ignored, and only that one digit counts.
    if (clip.size() < 2 || clip[1] < '0' || clip[1] > '9') return;
    // Drops a late event from a clip of an earlier phase: a clip named "P1_S0" that ends when the
    // boss is already in phase 2 must not advance the new phase's count.
    if (clip[1] - '0' < o->currentPhase) return;
    // The count goes up even during a jump; only the switching is skipped then.
    o->mainShotCount += 1;
    if (o->isJumping) return;
    // A negative phase turns into a very large index here, so the size checks below reject it
    // along with phases past the end.
    const size_t p = static_cast<size_t>(o->currentPhase);
    if (Playing() && p < o->listPhaseShots.size() && o->listPhaseShots[p].size() > 1) {
        const bool noMain = p >= o->phaseMainShots.size() || o->phaseMainShots[p].empty();
        // With the default idleRange of 1 and 2, the first finished shot switches only if
        // switchShotChance beats the random value, and the second one always switches. The random
        // value is drawn only between the two limits.
        bool sw = o->mainShotCount >= idleRange[1];
        if (!sw && o->mainShotCount >= idleRange[0]) sw = o->switchShotChance > engine::Random::value();
        // A phase without a main shot has nothing to repeat, so it switches whatever the count
        // says. Resetting the count starts a new idle stretch.
        if (sw || noMain) {
            o->mainShotCount = 0;
            o->SwitchShotType(-1, "");
            return;
        }
    }
    // Reached when no switch took place, which includes a phase with fewer than two shots and a
    // game that is not in the Playing state.
    if (o->manualMainShot) o->SwitchShotType(0, "_Pre");
}

void MGAnimEvent::OnMainShotStart() {
    if (!owner) return;
    owner->isUsingBeam = false;
    const size_t p = static_cast<size_t>(owner->currentPhase);
    // With no main shot in this phase, the start is treated as the end at once. OnShotTypeEnd
    // still applies its own checks, including the one on the clip name.
    if (p >= owner->phaseMainShots.size() || owner->phaseMainShots[p].empty()) OnShotTypeEnd();
}

void MGAnimEvent::OnUseBeam(int on) {
    if (owner) owner->isUsingBeam = on > 0;
}
void MGAnimEvent::OnJump(int on) {
    if (owner) owner->isJumping = on > 0;
}
void MGAnimEvent::OnEngageShield(int on) {
    if (owner) owner->EngageShield(on > 0);
}

void MGAnimEvent::OnForceKill() {
    if (!owner) return;
    // Both death-animation flags go off before CheckDie is called, so it sees them cleared
    // together with hp at 0.
    owner->hasDieAnim = false;
    owner->isPlayingDieAnim = false;
    owner->hp = 0.0f;
    owner->CheckDie();
}

void MGAnimEvent::OnRandomizeVar(int max) {
    if (owner && owner->anim) owner->anim->SetInteger("rndVar", engine::Random::Range(0, max + 1));
}
void MGAnimEvent::OnSetBoolTrue(const std::string& n) {
    if (owner && owner->anim) owner->anim->SetBool(n, true);
}
void MGAnimEvent::OnSetBoolFalse(const std::string& n) {
    if (owner && owner->anim) owner->anim->SetBool(n, false);
}
void MGAnimEvent::OnShotSwitchTo() {
    if (owner && owner->asShotSwitch) owner->asShotSwitch->Play();
}
void MGAnimEvent::OnShotSwitchBack() {
    if (owner && owner->asShotSwitchBack) owner->asShotSwitchBack->Play();
}

// ---------------------------------------------------------------- family 3

void MGAnimEvent::OnPlayAnimator(const std::string& pathState) {
    if (!Playing() || Jumping()) return;
    // The comparison uses the whole "path|state" text as it arrived, so it must come before the
    // split and matches only the exact spelling given to OnDisableAnimator.
    if (std::find(disabledPathStates->begin(), disabledPathStates->end(), pathState) != disabledPathStates->end()) return;
    const auto [path, state] = Split(pathState);
    if (engine::Animator* a = GetAnimator(path); a && a->enabled()) a->Play(state, -1, 0.0f);
}

void MGAnimEvent::OnPlayAnimatorAttack(const std::string& path) {
    if (!Playing() || Jumping()) return;
    if (engine::Animator* a = GetAnimator(path)) a->Play("Attack");
}

void MGAnimEvent::OnSetEnableAnimator(const std::string& pathX) {
    const auto [path, x] = Split(pathX);
    // Only the exact text "true" enables; "True", "1" or a missing second part disables.
    if (engine::Animator* a = GetAnimator(path)) a->SetEnabled(x == "true");
}

// Does not touch the animator itself; it only blocks this path and state for OnPlayAnimator. The
// list is shared, so a block set by a child receiver also holds for its parent, and no command
// here lifts it.
void MGAnimEvent::OnDisableAnimator(const std::string& pathState) {
    auto& list = *disabledPathStates;
    if (std::find(list.begin(), list.end(), pathState) == list.end()) list.push_back(pathState);
}

// Plays one state on the listed child animators, leaving out inactive objects and the states
// excluded for a given animator. It is not gated by the game state or by jumping.
void MGAnimEvent::OnPlayChildrenAnim(const std::string& state) {
    for (auto& a : childAnims) {
        if (!a || !a->gameObject()->activeInHierarchy()) continue;
        if (auto it = childAnimDisabledStates.find(a.get()); it != childAnimDisabledStates.end() &&
                                                             std::find(it->second.begin(), it->second.end(), state) !=
                                                                 it->second.end()) {
            continue;
        }
        a->Play(state, 0, 0.0f);
    }
}

void MGAnimEvent::OnAnimPlay(const std::string& path) {
    if (MGAnimBase* a = GetAnim(path)) a->Play();
}
void MGAnimEvent::OnAnimStop(const std::string& path) {
    if (MGAnimBase* a = GetAnim(path)) a->Stop(false);
}
void MGAnimEvent::OnAnimGroupPlay(const std::string& path) {
    if (!Playing() || Jumping()) return;
    if (MGAnimGroup* g = GetAnimGroup(path)) g->Play();
}
void MGAnimEvent::OnAnimGroupStop(const std::string& path) {
    if (MGAnimGroup* g = GetAnimGroup(path)) g->Stop();
}
void MGAnimEvent::OnSimpleAnimGroupPlay(const std::string& pathClip) {
    if (!Playing() || Jumping()) return;
    const auto [path, clip] = Split(pathClip);
    if (MGSimpleAnimGroup* g = GetSimpleAnimGroup(path)) g->Play(clip);
}
void MGAnimEvent::OnSetLayer(const std::string& pathOrder) {
    const auto [path, order] = Split(pathOrder);
    // atoi yields 0 for a missing or non-numeric order, so such an argument moves the sprite to
    // order 0.
    if (engine::SpriteRenderer* sr = GetSR(path)) sr->sortingOrder = std::atoi(order.c_str());
}

// ---------------------------------------------------------------- family 4

void MGAnimEvent::OnEnableObject(const std::string& path) {
    if (engine::GameObject* g = GetObject(path)) g->SetActive(true);
}
void MGAnimEvent::OnDisableObject(const std::string& path) {
    if (engine::GameObject* g = GetObject(path)) g->SetActive(false);
}
void MGAnimEvent::OnEnableScript(const std::string& path) {
    if (engine::Component* c = GetScript(path)) c->SetEnabled(true);
}
void MGAnimEvent::OnDisableScript(const std::string& path) {
    if (engine::Component* c = GetScript(path)) c->SetEnabled(false);
}
void MGAnimEvent::OnUnhideModule(const std::string& path) {
    if (MGBaseModule* m = GetBaseModule(path)) m->Unhide();
}
void MGAnimEvent::OnHideModule(const std::string& path) {
    if (MGBaseModule* m = GetBaseModule(path)) m->Hide();
}
void MGAnimEvent::OnShowModuleHitBox(const std::string& path) {
    if (MGBaseModule* m = GetBaseModule(path)) m->ShowHitBox(true);
}
void MGAnimEvent::OnHideModuleHitBox(const std::string& path) {
    if (MGBaseModule* m = GetBaseModule(path)) m->ShowHitBox(false);
}

// ---------------------------------------------------------------- family 5

void MGAnimEvent::OnPlayParticle(const std::string& path) {
    if (engine::ParticleSystem* ps = GetParticleSystem(path)) ps->Play(true);
}
void MGAnimEvent::OnStopParticle(const std::string& path) {
    if (engine::ParticleSystem* ps = GetParticleSystem(path)) ps->Stop(true);
}
void MGAnimEvent::OnClearEffect(const std::string& path) {
    if (MGAutoClearEffect* c = GetEffectClear(path)) c->Clear();
}
void MGAnimEvent::OnPlayAudio(const std::string& path) {
    // The assignment inside the condition is intended: gotASrc remembers the latest source, and
    // becomes null when the path gives none.
    if ((gotASrc = GetAudio(path))) gotASrc->Play();
}
void MGAnimEvent::OnStopAudio(const std::string& path) {
    if ((gotASrc = GetAudio(path))) gotASrc->Stop();
}
void MGAnimEvent::OnPlayAudioMaxVol(const std::string& path) {
    if ((gotASrc = GetAudio(path))) {
        // Brings back a source that OnFadeOutAudio has left at volume 0; OnPlayAudio does not
        // change the volume.
        gotASrc->SetVolume(1.0f);
        gotASrc->Play();
    }
}
// Fades from the current volume to 0 and leaves the source at 0 without stopping it.
void MGAnimEvent::OnFadeOutAudio(const std::string& path) {
    engine::AudioSource* src = GetAudio(path);
    if (!src) return;
    // The tween outlives this call and the source may be destroyed meanwhile, so the callback
    // holds a Ref and tests it at each step instead of using the raw pointer.
    engine::Ref<engine::AudioSource> ref(src);
    tw::Float(src->volume(), 0.0f, audioFadeOutTime, [ref](float v) {
        if (ref) ref->SetVolume(v);
    }).SetEase(tw::Ease::Linear).SetTarget(src);
}

// ---------------------------------------------------------------- family 6

void MGAnimEvent::OnBossTrackX(float duration) { trackXDur = duration; }

// A positive duration lets Update glide the target back to world x 0 over time. Zero or less snaps
// its local x to 0 at once and ends tracking.
void MGAnimEvent::OnBossTrackXReturn(float duration) {
    if (duration > 0.0f) {
        trackXDur = duration;
        isTrackXReturning = true;
        return;
    }
    if (bossTrackXTarget) {
        engine::Vector3 p = bossTrackXTarget->localPosition();
        p.x = 0.0f;
        bossTrackXTarget->SetLocalPosition(p);
    }
    // The tracking state must be cleared along with the snap, since a trackXPos left over would be
    // written back by the next Update.
    currentTime = 0.0f;
    trackXDur = 0.0f;
    trackXPos = engine::Vector3::zero();
    isTrackXReturning = false;
}

// Moves the target's x toward the player, or toward 0 while returning, for trackXDur seconds.
// Afterwards a normal run holds its last position, while a return lets the target go.
void MGAnimEvent::Update() {
    if (!bossTrackXTarget) return;
    const float dt = engine::Time::deltaTime();
    if (trackXDur > 0.0f) {
        const engine::Vector3 cur = bossTrackXTarget->position();
        // The goal stays at 0 during a return and also when there is no player.
        float gx = 0.0f;
        if (!isTrackXReturning && PlayerController::Instance) gx = PlayerController::Instance->transform()->position().x;
        const engine::Vector3 goal{gx, cur.y, cur.z};
        // The time is tested before it is advanced. With a duration of 1 and frames of 0.25, five
        // frames move the target and the sixth ends the run; at speed 2 each step covers at most
        // 0.5.
        if (currentTime <= trackXDur) {
            currentTime += dt;
            // A zero vector means that no position is held yet, so the first frame starts from
            // where the target is instead of jumping from the origin.
            if (trackXPos == engine::Vector3::zero()) trackXPos = cur;
            trackXPos = engine::Vector3::MoveTowards(trackXPos, goal, dt * trackXSpeed);
        } else {
            currentTime = 0.0f;
            trackXDur = 0.0f;
            // Only a return clears the held position. After normal tracking it stays, so the
            // target waits where it stopped until a return is ordered.
            if (isTrackXReturning) {
                trackXPos = engine::Vector3::zero();
                isTrackXReturning = false;
            }
        }
    }
    // Runs outside the duration check, so the held world position, y and z included, is written
    // each frame even after tracking has ended.
    if (trackXPos != engine::Vector3::zero()) bossTrackXTarget->SetPosition(trackXPos);
}

void MGAnimEvent::OnSetMoveOffsetY(float value) {
    // Replaces the whole offset, so any x or z offset set before is lost.
    if (owner && owner->bossMove) owner->bossMove->moveOffset = {0.0f, value, 0.0f};
}
void MGAnimEvent::OnReturnToStart() {
    if (owner && owner->mgBossMove) owner->mgBossMove->ReturnToStart();
}
void MGAnimEvent::OnKeepStraight(int on) {
    if (owner && owner->mgBossMove) owner->mgBossMove->KeepStraight(on > 0);
}
void MGAnimEvent::OnFinishJumpPre() {
    if (owner && owner->mgBossMove) owner->mgBossMove->ActualJump();
}
void MGAnimEvent::OnSwitchWaypointList(int index) {
    if (owner && owner->mgBossMove) owner->mgBossMove->SwitchWaypointList(index);
}
void MGAnimEvent::OnStopMoving() {
    if (owner && owner->mgBossMove) owner->mgBossMove->StopMoving(true);
}
void MGAnimEvent::OnChasePlayer(int on) {
    if (!owner || !owner->mgBossMove) return;
    if (on < 1) owner->mgBossMove->StopChasing();
    else owner->mgBossMove->StartChasing();
}
void MGAnimEvent::OnDisableMiniMove() {
    if (owner && owner->mgBossMove && owner->mgBossMove->miniMove) owner->mgBossMove->miniMove->SetEnabled(false);
}
void MGAnimEvent::OnSetRotSpeedMult(float value) {
    if (owner && owner->mgBossMove && owner->mgBossMove->miniMove) owner->mgBossMove->miniMove->speedMult = value;
}
void MGAnimEvent::OnModuleStartAim(const std::string& path) {
    if (MGModuleAim* a = GetModuleAim(path)) a->StartAim();
}
void MGAnimEvent::OnModuleStopAim(const std::string& path) {
    if (MGModuleAim* a = GetModuleAim(path)) a->StopAim();
}
void MGAnimEvent::OnStartAllAim() {
    for (auto& a : allModuleAims) {
        if (a) a->StartAim();
    }
}
void MGAnimEvent::OnStopAllAim() {
    for (auto& a : allModuleAims) {
        if (a) a->StopAim();
    }
}
// Reaches only the aims in allModuleAims; an aim found by path through OnModuleStartAim is not
// affected unless it is listed there too.
void MGAnimEvent::OnSetAllTrackMult(float value) {
    for (auto& a : allModuleAims) {
        if (a) a->trackSpeedMult = value;
    }
}

// ---------------------------------------------------------------- family 7

void MGAnimEvent::OnShakeScreen() {
    if (UIGameplay::instance && UIGameplay::instance->mCamera) {
        UIGameplay::instance->mCamera->ShakeCamera(true, 1.0f, 0.5f, 10, 90.0f, false);
    }
}

void MGAnimEvent::OnMiniShakeScreen(float duration) {
    if (UIGameplay::instance && UIGameplay::instance->mCamera) {
        // The second value follows the duration within limits: 0.3 passes 0.3, while 2 passes 0.5
        // and 0.05 passes 0.1.
        UIGameplay::instance->mCamera->ShakeContainer(duration, std::clamp(duration, 0.1f, 0.5f), 10, 90.0f, false);
    }
}

void MGAnimEvent::OnActivatePlayerWeapon(int value) {
    // The flag is the inverse of the argument: 0 bans shooting and any other value, even a
    // negative one, allows it. The boss switches above turn on only for values over 0.
    if (PlayerController::Instance) PlayerController::Instance->shootBanned = value == 0;
}

// ---------------------------------------------------------------- family 8

void MGAnimEvent::OnBlowAway(const std::string& path) {
    engine::GameObject* piece = GetObject(path);
    if (!piece) return;
    // Once detached, the piece no longer follows the boss, and the scale read further down is the
    // one it has without a parent.
    piece->transform()->SetParent(nullptr, true);
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    // A piece that already has a body keeps it, with its gravity scale replaced; otherwise one is
    // added.
    if (!body) body = piece->AddComponent<engine::Rigidbody2D>();
    body->SetGravityScale(expGrav);
    const float x = MGUtils::GetRandomPosOrNeg(0.5f, 1.0f);
    // The vertical part is always upward: with expForce at 4, the impulse lies between 4 * 0.7 *
    // 0.5 = 1.4 and 4.
    const float y = engine::Random::Range(0.5f, 1.0f);
    const float k = engine::Random::Range(0.7f, 1.0f);
    body->AddForce(engine::Vector2{x, y} * (expForce * k), engine::ForceMode2D::Impulse);
    const bool positive = engine::Random::value() < 0.5f;
    // The direction is a coin toss and the strength comes from expTorque, so with 2 and 3 the spin
    // lies in 2 to 3 or -3 to -2 and never near zero. The negative bounds are swapped to keep the
    // lower one first.
    const float torque = positive ? engine::Random::Range(expTorque[0], expTorque[1])
                                  : engine::Random::Range(-expTorque[1], -expTorque[0]);
    body->AddTorque(torque, engine::ForceMode2D::Impulse);
    // The end size is a thousandth of the current x scale, used on all three axes: a piece at
    // scale 2 ends at 0.002, just above zero.
    const float s = piece->transform()->localScale().x * 0.001f;
    tw::DOScale(piece->transform(), engine::Vector3{s, s, s}, expShrinkDur).SetEase(tw::Ease::InQuad);
}

// ---------------------------------------------------------------- registration

namespace {

// Lets an event with a numeric argument reach a string command: 3 becomes "3", but 0.5 becomes
// "0.500000", because to_string writes six decimals.
std::string AsString(const engine::MessageArg& a) {
    if (const auto* s = std::get_if<std::string>(&a)) return *s;
    if (const auto* i = std::get_if<int>(&a)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&a)) return std::to_string(*f);
    return {};
}
// Floats are cut toward zero, so 2.9 gives 2. Text without a leading number gives 0, which the
// on/off commands read as off.
int AsInt(const engine::MessageArg& a) {
    if (const auto* i = std::get_if<int>(&a)) return *i;
    if (const auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (const auto* s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
    return 0;
}
float AsFloat(const engine::MessageArg& a) {
    if (const auto* f = std::get_if<float>(&a)) return *f;
    if (const auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (const auto* s = std::get_if<std::string>(&a)) return std::strtof(s->c_str(), nullptr);
    return 0.0f;
}

using E = MGAnimEvent;
// Pairs an event name with a member function. There is one such struct per parameter type, because
// the type of the member pointer fixes the signature.
struct StrCmd {
    const char* name;
    void (E::*fn)(const std::string&);
};
struct IntCmd {
    const char* name;
    void (E::*fn)(int);
};
struct FloatCmd {
    const char* name;
    void (E::*fn)(float);
};
struct NoArgCmd {
    const char* name;
    void (E::*fn)();
};

// A command can be called by name only if it is in one of these tables. OnFireShot is absent
// because it takes an emitter pointer, which none of the argument conversions produces. OnInvoke
// comes from the base class, and its member pointer converts to the derived type implicitly.
constexpr StrCmd kStrCmds[] = {
    {"OnFire", &E::OnFire},
    {"OnFirePath", &E::OnFirePath},
    {"OnFireGroup", &E::OnFireGroup},
    {"OnStopFireGroup", &E::OnStopFireGroup},
    {"OnStopShot", &E::OnStopShot},
    {"OnShotTypeEnd", &E::OnShotTypeEnd},
    {"OnSetBoolTrue", &E::OnSetBoolTrue},
    {"OnSetBoolFalse", &E::OnSetBoolFalse},
    {"OnPlayAnimator", &E::OnPlayAnimator},
    {"OnPlayAnimatorAttack", &E::OnPlayAnimatorAttack},
    {"OnSetEnableAnimator", &E::OnSetEnableAnimator},
    {"OnDisableAnimator", &E::OnDisableAnimator},
    {"OnPlayChildrenAnim", &E::OnPlayChildrenAnim},
    {"OnAnimPlay", &E::OnAnimPlay},
    {"OnAnimStop", &E::OnAnimStop},
    {"OnAnimGroupPlay", &E::OnAnimGroupPlay},
    {"OnAnimGroupStop", &E::OnAnimGroupStop},
    {"OnSimpleAnimGroupPlay", &E::OnSimpleAnimGroupPlay},
    {"OnSetLayer", &E::OnSetLayer},
    {"OnEnableObject", &E::OnEnableObject},
    {"OnDisableObject", &E::OnDisableObject},
    {"OnEnableScript", &E::OnEnableScript},
    {"OnDisableScript", &E::OnDisableScript},
    {"OnUnhideModule", &E::OnUnhideModule},
    {"OnHideModule", &E::OnHideModule},
    {"OnShowModuleHitBox", &E::OnShowModuleHitBox},
    {"OnHideModuleHitBox", &E::OnHideModuleHitBox},
    {"OnInvoke", &E::OnInvoke},
    {"OnPlayParticle", &E::OnPlayParticle},
    {"OnStopParticle", &E::OnStopParticle},
    {"OnClearEffect", &E::OnClearEffect},
    {"OnPlayAudio", &E::OnPlayAudio},
    {"OnStopAudio", &E::OnStopAudio},
    {"OnPlayAudioMaxVol", &E::OnPlayAudioMaxVol},
    {"OnFadeOutAudio", &E::OnFadeOutAudio},
    {"OnModuleStartAim", &E::OnModuleStartAim},
    {"OnModuleStopAim", &E::OnModuleStopAim},
    {"OnBlowAway", &E::OnBlowAway},
};
constexpr IntCmd kIntCmds[] = {
    {"OnUseBeam", &E::OnUseBeam},         {"OnJump", &E::OnJump},
    {"OnEngageShield", &E::OnEngageShield}, {"OnRandomizeVar", &E::OnRandomizeVar},
    {"OnKeepStraight", &E::OnKeepStraight}, {"OnSwitchWaypointList", &E::OnSwitchWaypointList},
    {"OnChasePlayer", &E::OnChasePlayer},   {"OnActivatePlayerWeapon", &E::OnActivatePlayerWeapon},
};
constexpr FloatCmd kFloatCmds[] = {
    {"OnBossTrackX", &E::OnBossTrackX},         {"OnBossTrackXReturn", &E::OnBossTrackXReturn},
    {"OnSetMoveOffsetY", &E::OnSetMoveOffsetY}, {"OnSetRotSpeedMult", &E::OnSetRotSpeedMult},
    {"OnSetAllTrackMult", &E::OnSetAllTrackMult}, {"OnMiniShakeScreen", &E::OnMiniShakeScreen},
};
constexpr NoArgCmd kNoArgCmds[] = {
    {"OnMainShotStart", &E::OnMainShotStart}, {"OnForceKill", &E::OnForceKill},
    {"OnShotSwitchTo", &E::OnShotSwitchTo},   {"OnShotSwitchBack", &E::OnShotSwitchBack},
    {"OnReturnToStart", &E::OnReturnToStart}, {"OnFinishJumpPre", &E::OnFinishJumpPre},
    {"OnStopMoving", &E::OnStopMoving},       {"OnDisableMiniMove", &E::OnDisableMiniMove},
    {"OnStartAllAim", &E::OnStartAllAim},     {"OnStopAllAim", &E::OnStopAllAim},
    {"OnShakeScreen", &E::OnShakeScreen},
};

}  // namespace

// Gives each table entry a handler that converts the argument to the table's type and then calls
// the method on this receiver. The handlers keep a plain this pointer, so they must not be called
// after the receiver is gone.
void MGAnimEvent::RegisterCommands() {
    for (const StrCmd& c : kStrCmds) {
        RegisterHandler(c.name, [this, fn = c.fn](const engine::MessageArg& a) { (this->*fn)(AsString(a)); });
    }
    for (const IntCmd& c : kIntCmds) {
        RegisterHandler(c.name, [this, fn = c.fn](const engine::MessageArg& a) { (this->*fn)(AsInt(a)); });
    }
    for (const FloatCmd& c : kFloatCmds) {
        RegisterHandler(c.name, [this, fn = c.fn](const engine::MessageArg& a) { (this->*fn)(AsFloat(a)); });
    }
    for (const NoArgCmd& c : kNoArgCmds) {
        // Any argument sent with these events is ignored.
        RegisterHandler(c.name, [this, fn = c.fn](const engine::MessageArg&) { (this->*fn)(); });
    }
}

const std::vector<std::string>& MGAnimEvent::CommandNames() {
    // Built on the first call from the same tables that RegisterCommands uses, so the two cannot
    // drift apart. The returned reference stays valid for later calls, and the order is string,
    // int, float, then commands without an argument.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const StrCmd& c : kStrCmds) out.push_back(c.name);
        for (const IntCmd& c : kIntCmds) out.push_back(c.name);
        for (const FloatCmd& c : kFloatCmds) out.push_back(c.name);
        for (const NoArgCmd& c : kNoArgCmds) out.push_back(c.name);
        return out;
    }();
    return names;
}
