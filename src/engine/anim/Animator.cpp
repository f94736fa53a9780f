/*
 * Runs layered animation state machines, one per Animator, driven by a single frame hook that
 * walks the list of live animators. For each layer, Advance takes a transition that is already
 * due, moves the state's time forward, fires the clip events passed on the way, follows exit-time
 * transitions, then writes the clip's curves to the object. Event handlers run in the middle of
 * this and may call back into the animator, so each entry into a state gets a new serial, and the
 * walk stops when the serial no longer matches. Parameters are shared by all layers, so a trigger
 * consumed by one layer is gone for the next.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/render/LiveList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Frame times are summed in floats; boundaries within this much of a frame's end count as
// reached in that frame, so an event at 1 s fires on frame 60 and not on frame 61.
constexpr double kSlack = Time::kWaitSlack;
// Beyond this many passes in one frame the rest are skipped (a clip far shorter than a frame).
constexpr double kMaxPassesPerFrame = 100000.0;
// Exit-time transitions one layer may chain within one frame.
constexpr int kMaxTransitionsPerFrame = 16;

const char* TypeName(AnimatorControllerParameterType t) {
    switch (t) {
        case AnimatorControllerParameterType::Float: return "float";
        case AnimatorControllerParameterType::Int: return "int";
        case AnimatorControllerParameterType::Bool: return "bool";
        case AnimatorControllerParameterType::Trigger: return "trigger";
    }
    // Reached only by a value outside the enum; the cases above return for the named ones.
    return "?";
}

}  // namespace

// World::Reset drops objects without running callbacks, so OnDestroy cannot be relied on to take
// this pointer off the list. After a normal destroy the removal runs a second time.
Animator::~Animator() { LiveList<Animator>::Instance().Remove(this); }

// Frame hooks survive World::Reset, so one registration serves the whole program; a second one
// would advance each animator twice per frame. The reset hook empties the list, which would
// otherwise keep pointers to dropped objects.
void Animator::EnsureHook() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    World::AddFrameHook(FramePhase::Update, &Animator::StepAll);
    World::AddResetHook([] { LiveList<Animator>::Instance().Clear(); });
}

// Runs in the Update hook phase, after component Update calls, delayed calls and routines, so a
// parameter set in any of those acts in the same frame. A disabled or inactive animator is skipped
// and keeps its time.
void Animator::StepAll() {
    const float scaled = Time::deltaTime();
    const float unscaled = Time::unscaledDeltaTime();
    LiveList<Animator>::Instance().ForEach([&](Animator* a) {
        if (!World::IsLive(a) || !a->isActiveAndEnabled()) return;
        a->Advance(a->updateMode_ == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    });
}

void Animator::Awake() {
    EnsureHook();
    if (!registered_) {
        registered_ = true;
        LiveList<Animator>::Instance().Add(this);
    }
}

// Carries out the rebind that OnDisable asked for, so parameters and states return to their
// defaults when the object comes back, not when it goes away.
void Animator::OnEnable() {
    if (rebindOnEnable_) {
        rebindOnEnable_ = false;
        Rebind();
    }
}

// Only deactivation of the object or a parent asks for a rebind. Disabling just the component
// leaves states, times and parameters as they were.
void Animator::OnDisable() {
    if (!keepAnimatorStateOnDisable && !gameObject()->activeInHierarchy()) rebindOnEnable_ = true;
}

void Animator::OnDestroy() { LiveList<Animator>::Instance().Remove(this); }

// The layer runs must be sized before Rebind, which indexes them by the new controller's layers.
// The serial counter is not restarted, so an event walk begun under the old controller cannot
// mistake a new run for its own.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.assign(controller_ ? static_cast<size_t>(controller_->layerCount()) : 0u, LayerRun{});
    Rebind();
}

const std::vector<AnimationClip>& Animator::GetClips() const {
    // Static, so the returned reference stays valid when there is no controller.
    static const std::vector<AnimationClip> none;
    return controller_ ? controller_->animationClips() : none;
}

float Animator::GetClipLength(std::string_view clipName) const {
    return controller_ ? controller_->GetClipLength(clipName) : 0.0f;
}

// Puts parameters back to their defaults and each layer into its default state at time 0.
// Parameters come first and follow the controller's order, since other methods use the
// controller's parameter index directly on params_.
void Animator::Rebind() {
    if (!controller_) {
        params_.clear();
        return;
    }
    const auto& defs = controller_->parameters();
    params_.assign(defs.size(), ParamValue{});
    for (size_t i = 0; i < defs.size(); ++i) {
        params_[i].f = defs[i].defaultFloat;
        params_[i].i = defs[i].defaultInt;
        // A trigger starts unset whatever default the controller holds, so that no transition
        // fires from merely binding.
        params_[i].b = defs[i].type == AnimatorControllerParameterType::Trigger ? false : defs[i].defaultBool;
    }
    for (int l = 0; l < layerCount(); ++l) {
        int def = controller_->layers()[static_cast<size_t>(l)].defaultState;
        if (def >= 0) {
            Enter(l, def, 0.0);
        } else {
            // A layer without a default state idles at -1 until Play. It still gets a new serial,
            // so an event walk in progress on that layer ends.
            layers_[static_cast<size_t>(l)].state = -1;
            layers_[static_cast<size_t>(l)].serial = ++serialCounter_;
        }
    }
}

// Length in seconds of one pass through the state. A state without a clip counts as 1 second long,
// so its normalized time equals its seconds and exit times still work.
double Animator::PassLength(const AnimatorState& s, const AnimationClip** clipOut) const {
    const AnimationClip* clip = s.clip >= 0 ? &controller_->animationClips()[static_cast<size_t>(s.clip)] : nullptr;
    if (clipOut) *clipOut = clip;
    return clip ? static_cast<double>(clip->length) : 1.0;
}

// Starts a state, or restarts the current one. Time is kept in seconds: normalized 0.5 in a 2 s
// clip gives 1.0. The curves are applied at once, so the new pose shows without waiting for the
// next advance.
void Animator::Enter(int layer, int state, double normalizedTime) {
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    double len = PassLength(s, nullptr);
    run.state = state;
    run.time = normalizedTime * len;
    run.cursor = run.time - kSlack;  // an event exactly at the start time still fires
    run.serial = ++serialCounter_;
    ApplyCurves(layer);
}

void Animator::ApplyCurves(int layer) {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    GameObject* object = gameObject();
    if (!controller_ || run.state < 0 || !object) return;
    const AnimatorState& s = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
    const AnimationClip* clip = nullptr;
    const double len = PassLength(s, &clip);
    if (!clip || clip->curves.empty()) return;
    // A loop wraps and other clips hold their last value: at 2.5 s a 1 s clip is sampled at 0.5 if
    // it loops, at 1.0 if not.
    double t = clip->loop ? std::fmod(run.time, len) : std::min(run.time, len);
    // Play accepts a negative start time and fmod keeps its sign. The negated test also turns NaN
    // into 0.
    if (!(t >= 0.0)) t = 0.0;
    Transform* transform = object->transform();
    auto* rect = dynamic_cast<RectTransform*>(transform);
    for (const ClipCurve& c : clip->curves) {
        const float v = c.Sample(static_cast<float>(t));
        switch (c.property) {
            case ClipCurve::Property::Scale:
                // One curve drives both x and y; z is kept.
                transform->SetLocalScale({v, v, transform->localScale().z});
                break;
            case ClipCurve::Property::Alpha: {
                auto* group = object->GetComponent<CanvasGroup>();
                if (!group) group = object->AddComponent<CanvasGroup>();
                group->SetAlpha(v);
                break;
            }
            case ClipCurve::Property::X:
            case ClipCurve::Property::Y: {
                const Vector3 local = transform->localPosition();
                // X and Y curves are offsets from a rest position, which has to be read before the
                // first write. With rest x 100 and a value of 5 the object sits at 105; adding to
                // the current position instead would drift further each frame.
                if (!restKnown_) {
                    rest_ = rect ? rect->anchoredPosition() : Vector2{local.x, local.y};
                    restKnown_ = true;
                }
                // The position is read afresh for each curve, so an X curve leaves y alone and an
                // X and a Y curve in one clip combine.
                Vector2 at = rect ? rect->anchoredPosition() : Vector2{local.x, local.y};
                if (c.property == ClipCurve::Property::X) at.x = rest_.x + v;
                else at.y = rest_.y + v;
                if (rect) rect->SetAnchoredPosition(at);
                else transform->SetLocalPosition({at.x, at.y, local.z});
                break;
            }
            case ClipCurve::Property::Progress:
                break;  // read by whoever plays the clip
        }
    }
}

// A negative layer gives false here, whereas Play takes it as a search through all layers.
bool Animator::HasState(int layer, std::string_view stateName) const {
    if (!controller_ || layer < 0 || layer >= controller_->layerCount()) return false;
    return controller_->layers()[static_cast<size_t>(layer)].FindState(stateName) >= 0;
}

// With a negative layer the first layer that has the state wins. With kKeepTime a state already
// playing is left undisturbed, while an explicit time restarts it. Parameters and pending triggers
// are not touched.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    auto objName = [&] { return gameObject() ? gameObject()->name() : std::string("?"); };
    if (!controller_) {
        Log::Error("Animator on '" + objName() + "' has no controller to play '" + std::string(stateName) + "'");
        return;
    }
    int state = -1;
    if (layer < 0) {
        for (int l = 0; l < controller_->layerCount() && state < 0; ++l) {
            state = controller_->layers()[static_cast<size_t>(l)].FindState(stateName);
            if (state >= 0) layer = l;
        }
    } else if (layer < controller_->layerCount()) {
        state = controller_->layers()[static_cast<size_t>(layer)].FindState(stateName);
    }
    if (state < 0) {
        Log::Error("Animator.Play: state '" + std::string(stateName) + "' could not be found on '" + objName() +
                   "' (layer " + std::to_string(layer) + ")");
        return;
    }
    LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (normalizedTime == kKeepTime) {
        if (run.state == state) return;
        normalizedTime = 0.0f;
    }
    if (!std::isfinite(normalizedTime)) normalizedTime = 0.0f;
    Enter(layer, state, normalizedTime);
}

// Common check of the parameter setters and getters. An unknown name or a wrong type logs a
// warning and gives -1, upon which setters do nothing and getters return false or 0.
int Animator::ParamIndex(std::string_view name, AnimatorControllerParameterType type, bool isTriggerOp) const {
    int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i >= 0 && controller_->parameters()[static_cast<size_t>(i)].type == type) return i;
    std::string objName = gameObject() ? gameObject()->name() : std::string("?");
    if (i < 0)
        Log::Warning("Animator on '" + objName + "': parameter '" + std::string(name) + "' does not exist");
    else
        Log::Warning("Animator on '" + objName + "': parameter '" + std::string(name) + "' is not a " +
                     (isTriggerOp ? "trigger" : TypeName(type)));
    return -1;
}

// The trigger stays set, over many frames if need be, until a transition that names it is taken,
// ResetTrigger clears it or the animator is rebound.
void Animator::SetTrigger(std::string_view name) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, true);
    if (i >= 0) params_[static_cast<size_t>(i)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, true);
    if (i >= 0) params_[static_cast<size_t>(i)].b = false;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Trigger, true);
    return i >= 0 && params_[static_cast<size_t>(i)].b;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Bool, false);
    if (i >= 0) params_[static_cast<size_t>(i)].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Bool, false);
    return i >= 0 && params_[static_cast<size_t>(i)].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Int, false);
    if (i >= 0) params_[static_cast<size_t>(i)].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Int, false);
    return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = ParamIndex(name, AnimatorControllerParameterType::Float, false);
    if (i >= 0) params_[static_cast<size_t>(i)].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParamIndex(name, AnimatorControllerParameterType::Float, false);
    return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}

// Lets a caller probe for a parameter without the warning ParamIndex would log.
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

int Animator::parameterCount() const {
    return controller_ ? static_cast<int>(controller_->parameters().size()) : 0;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return controller_ ? controller_->FindLayer(layerName) : -1;
}

// A bad layer or an idle one gives a default-constructed info.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount()) return info;
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.state < 0) return info;
    const AnimatorState& s = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
    const AnimationClip* clip = nullptr;
    double len = PassLength(s, &clip);
    info.name = s.name;
    info.length = static_cast<float>(len);
    // Not wrapped or clamped: 2.5 s into a 1 s clip reads 2.5, so the whole part counts finished
    // passes.
    info.normalizedTime = static_cast<float>(run.time / len);
    info.speed = s.speed * speed_;
    info.loop = clip && clip->loop;
    return info;
}

// Null also when the state has no clip. The pointer refers into the controller's own clip list, so
// it must not outlive the controller.
const AnimationClip* Animator::GetCurrentClip(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return nullptr;
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.state < 0) return nullptr;
    const AnimationClip* clip = nullptr;
    PassLength(controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)], &clip);
    return clip;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (const AnimationClip* clip = GetCurrentClip(layer)) out.push_back({clip, 1.0f});
    return out;
}

// All conditions must hold, so an empty list does. If and IfNot read the flag that bools and
// triggers share; the other modes compare as double, which represents both int and float values
// exactly.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const ParamValue& v = params_[static_cast<size_t>(c.parameterIndex)];
        bool isInt = controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type ==
                     AnimatorControllerParameterType::Int;
        double value = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        double threshold = static_cast<double>(c.threshold);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = v.b; break;
            case AnimatorConditionMode::IfNot: ok = !v.b; break;
            case AnimatorConditionMode::Greater: ok = value > threshold; break;
            case AnimatorConditionMode::Less: ok = value < threshold; break;
            case AnimatorConditionMode::Equals: ok = value == threshold; break;
            case AnimatorConditionMode::NotEqual: ok = value != threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers this transition names; others stay pending. Layers are advanced in
// index order, so a later layer no longer sees a trigger cleared here.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].type ==
            AnimatorControllerParameterType::Trigger)
            params_[static_cast<size_t>(c.parameterIndex)].b = false;
    }
}

// Gives the state time in seconds, counted on across loops, at which the exit time is next
// reached. Looping clip of 2 s, exit time 0.75, cursor at 3.6: k is floor(1.8 - 0.75) + 1 = 2, so
// the boundary is 2.75 * 2 = 5.5, after those at 1.5 and 3.5.
double Animator::ExitBoundary(const LayerRun& run, const AnimatorTransition& t, double length, bool loop) const {
    double e = static_cast<double>(*t.exitTime);
    if (loop && e < 1.0) {
        // The next loop's crossing of e after the cursor.
        double k = std::max(0.0, std::floor(run.cursor / length - e) + 1.0);
        // Rounding in the division may still land on a crossing at or before the cursor; the loop
        // below then moves on by whole passes, so the same crossing is not used twice.
        double b = (k + e) * length;
        while (b <= run.cursor) b += length;
        return b;
    }
    // An exit time of 1 or more, or any on a clip that does not loop, has a single boundary: 1.5
    // on a 2 s clip means 3 s.
    double b = e * length;
    return b > run.cursor ? b : run.time;  // already passed: it may fire now
}

// Finds a transition due before any time passes this frame. The layer must be in a state.
// Any-state transitions come before the state's own, and within each list the first match wins.
const AnimatorTransition* Animator::ReadyTransition(int layer) const {
    const AnimatorLayer& def = controller_->layers()[static_cast<size_t>(layer)];
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = def.states[static_cast<size_t>(run.state)];
    const AnimationClip* clip = nullptr;
    double len = PassLength(s, &clip);
    bool loop = clip && clip->loop;
    auto ready = [&](const AnimatorTransition& t) {
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target state each frame.
        if (t.fromState < 0 && !t.canTransitionToSelf && t.toState == run.state) return false;
        if (t.exitTime) {
            // Only an exit time already passed counts at the start of a frame; crossings during
            // the frame are found while advancing.
            if (loop && *t.exitTime < 1.0f) return false;
            // Lets conditions come true late: with exit time 0.75 on a 2 s clip, a trigger set at
            // 1.8 s still fires, as 1.5 s has been passed.
            if (static_cast<double>(*t.exitTime) * len > run.cursor) return false;
        }
        return ConditionsHold(t);
    };
    for (const auto& t : def.anyStateTransitions)
        if (ready(t)) return &t;
    for (const auto& t : s.transitions)
        if (ready(t)) return &t;
    return nullptr;
}

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // Keeps the controller alive should a handler replace it during the walk.
    std::shared_ptr<const AnimatorController> keep = controller_;
    double d = static_cast<double>(deltaTime) * static_cast<double>(speed_);
    // Negative or NaN steps count as 0. The layers are still walked then, so transitions can be
    // taken at speed 0.
    if (!(d > 0.0)) d = 0.0;
    // A disabled animator may still be advanced by hand; only a handler disabling it stops the walk.
    activeAtStart_ = isActiveAndEnabled();
    for (int l = 0; l < layerCount(); ++l) {
        AdvanceLayer(l, d);
        // A handler may have destroyed or disabled the animator or swapped its controller; the
        // layer index and time then no longer belong to this walk.
        if (!IsAlive() || (activeAtStart_ && !isActiveAndEnabled()) || controller_ != keep) return;
        // Layers are not blended: where two write the same property, the higher index wins.
        ApplyCurves(l);
    }
}

// Spends the frame's time in pieces, each ending at an exit-time transition. At 0.98 s of a 1 s
// clip with exit time 1 and 0.05 s to spend, 0.02 goes to this state and 0.03 to the next.
void Animator::AdvanceLayer(int layer, double deltaTime) {
    if (layers_[static_cast<size_t>(layer)].state < 0) return;
    if (const AnimatorTransition* t = ReadyTransition(layer)) {
        ConsumeTriggers(*t);
        Enter(layer, t->toState, 0.0);
    }
    const AnimatorLayer& def = controller_->layers()[static_cast<size_t>(layer)];
    double remaining = deltaTime;
    for (int guard = 0; guard < kMaxTransitionsPerFrame; ++guard) {
        const LayerRun& run = layers_[static_cast<size_t>(layer)];
        const AnimatorState& s = def.states[static_cast<size_t>(run.state)];
        const AnimationClip* clip = nullptr;
        const double len = PassLength(s, &clip);
        const bool loop = clip && clip->loop;
        // A state speed of zero or below holds the state still.
        const double rate = s.speed > 0.0f ? static_cast<double>(s.speed) : 0.0;
        const double target = run.time + remaining * rate;

        const AnimatorTransition* exit = nullptr;
        double exitAt = 0.0;
        auto consider = [&](const AnimatorTransition& t) {
            if (!t.exitTime) return;
            if (t.fromState < 0 && !t.canTransitionToSelf && t.toState == run.state) return;
            if (!ConditionsHold(t)) return;
            double b = ExitBoundary(run, t, len, loop);
            // The earliest boundary within reach wins. On a tie the first one considered stays, so
            // any-state transitions go ahead of the state's own.
            if (b <= target + kSlack && (!exit || b < exitAt)) {
                exit = &t;
                exitAt = b;
            }
        };
        for (const auto& t : def.anyStateTransitions) consider(t);
        for (const auto& t : s.transitions) consider(t);

        const double before = run.time;
        // Right after entry the cursor lies slightly before the time, so a boundary can too; the
        // maximum keeps time from running backwards.
        const double stop = exit ? std::max(exitAt, before) : target;
        // On false a handler has changed the state or replaced the layers, so the references above
        // may be stale and the rest of the frame's time is dropped.
        if (!MoveTo(layer, stop, exit != nullptr)) return;
        if (!exit) return;
        // Converts clip time back to frame time: at state speed 2, 0.02 s of clip costs 0.01 s of
        // the frame.
        if (rate > 0.0) remaining = std::max(0.0, remaining - (stop - before) / rate);
        ConsumeTriggers(*exit);
        Enter(layer, exit->toState, 0.0);
    }
}

// Fires the events after the cursor up to and including the target plus slack, then stores that
// end as the new cursor, so an event on a frame edge fires once. Handlers run before the new time
// is stored and still read the old one.
bool Animator::MoveTo(int layer, double target, bool toExit) {
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    const AnimatorState& s = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(run.state)];
    const AnimationClip* clip = nullptr;
    const double len = PassLength(s, &clip);
    const unsigned serial = run.serial;
    const double lo = run.cursor;
    const double hi = std::max(lo, target + kSlack);

    if (clip && !clip->events.empty() && hi > lo) {
        const auto& events = clip->events;
        if (!clip->loop) {
            for (const AnimationEvent& e : events) {
                double a = static_cast<double>(e.time);
                if (a > lo && a <= hi && !Dispatch(e, *clip, layer, serial)) return false;
            }
        } else {
            // Starts one pass early so that rounding, or an event at the very end of a pass, is
            // not missed; the test against lo drops what has already fired. Length 1, lo 2.3, hi
            // 3.2, event at 0.1: of 1.1, 2.1 and 3.1 only 3.1 fires.
            double kFirst = std::max(0.0, std::floor(lo / len) - 1.0);
            double kLast = std::floor(hi / len);
            if (kLast - kFirst > kMaxPassesPerFrame) {
                Log::Warning("Animator on '" + gameObject()->name() + "': clip '" + clip->name +
                             "' passed too many times in one frame; skipping events");
                // The earliest passes are dropped and the latest kept.
                kFirst = kLast - kMaxPassesPerFrame;
            }
            for (double k = kFirst; k <= kLast; k += 1.0) {
                // Leaving a 1 s loop at exactly 1 s fires an event at 1 s but not the one at 0 s
                // of the next pass.
                double base = k * len;
                // The pass that would begin exactly where the state is left never starts.
                if (toExit && k > 0.0 && base >= hi - 2.0 * kSlack) break;
                for (const AnimationEvent& e : events) {
                    double a = base + static_cast<double>(e.time);
                    if (a > lo && a <= hi && !Dispatch(e, *clip, layer, serial)) return false;
                }
            }
        }
    }
    LayerRun& after = layers_[static_cast<size_t>(layer)];
    // The slack goes into the cursor only; added to the time it would build up frame after frame.
    after.time = target;
    after.cursor = hi;
    return true;
}

// Offers the event to each live component of the object, even after one has handled it, and tells
// whether the caller's walk may go on.
bool Animator::Dispatch(const AnimationEvent& e, const AnimationClip& clip, int layer, unsigned serial) {
    GameObject* go = gameObject();
    bool received = false;
    const auto& comps = go->components();
    // Indexed: a handler may add components.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (World::IsLive(c) && c->CallHandler(e.functionName, e.arg)) received = true;
    }
    if (!received)
        Log::Error("AnimationEvent '" + e.functionName + "' on animation '" + clip.name + "' of '" + go->name() +
                   "' has no receiver!");
    if (!IsAlive() || (activeAtStart_ && !isActiveAndEnabled())) return false;
    // Must come before the indexing below, since a handler may have set a controller with fewer
    // layers.
    if (layer >= layerCount()) return false;
    // Comparing serials rather than states also catches a handler that restarts the same state.
    return layers_[static_cast<size_t>(layer)].serial == serial;
}

}  // namespace engine
