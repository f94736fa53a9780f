/*
 * Builds the state machine that animators play, checking each addition before storing it, so a
 * rejected clip, parameter or transition is logged and not kept. Names become vector indices on
 * the way in: a state holds its clip's index, a transition holds the indices of its states and of
 * the parameters it tests. This sets the order of calls: clips before the states that play them,
 * states and parameters before the transitions that use them. Nothing here removes or reorders
 * stored clips, parameters, layers or states, which keeps those indices valid as the controller
 * grows.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {

std::string Quote(std::string_view s) { return "'" + std::string(s) + "'"; }

// Splits the types in two: Float and Int are compared with a threshold, Bool and Trigger are
// tested as set or not. AddTransition matches condition modes to parameter types with it.
bool IsNumeric(AnimatorControllerParameterType t) {
    return t == AnimatorControllerParameterType::Float || t == AnimatorControllerParameterType::Int;
}

}  // namespace

int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::AddClip(AnimationClip clip) {
    if (clip.name.empty()) {
        Log::Error("AnimatorController " + Quote(name_) + ": a clip needs a name");
        return false;
    }
    if (FindClipIndex(clip.name) >= 0) {
        Log::Error("AnimatorController " + Quote(name_) + ": clip " + Quote(clip.name) + " added twice");
        return false;
    }
    // Written as a negated comparison so that NaN fails too; infinity passes the first test and is
    // caught by the second.
    if (!(clip.length > 0.0f) || !std::isfinite(clip.length)) {
        Log::Error("AnimatorController " + Quote(name_) + ": clip " + Quote(clip.name) +
                   " needs a positive length");
        return false;
    }
    // Logs each event it rejects, so the reason is reported while the rest of the clip is still
    // added. Both ends are inclusive: with a length of 2, events at 0 and 2 stay and one at 2.1
    // goes. A NaN time is dropped as well.
    auto outside = [&](const AnimationEvent& e) {
        bool bad = !(e.time >= 0.0f && e.time <= clip.length) || e.functionName.empty();
        if (bad)
            Log::Error("AnimatorController " + Quote(name_) + ": event " + Quote(e.functionName) +
                       " of clip " + Quote(clip.name) + " dropped (time outside the clip or no name)");
        return bad;
    };
    clip.events.erase(std::remove_if(clip.events.begin(), clip.events.end(), outside), clip.events.end());
    // The stable sort keeps events that share a time in the order they were given.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    clips_.push_back(std::move(clip));
    return true;
}

int AnimatorController::FindClipIndex(std::string_view clipName) const {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == clipName) return static_cast<int>(i);
    return -1;
}

// The pointer aims into clips_, so a later AddClip may reallocate the vector and leave it
// dangling; the index from FindClipIndex stays good.
const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    int i = FindClipIndex(clipName);
    return i >= 0 ? &clips_[static_cast<size_t>(i)] : nullptr;
}

float AnimatorController::GetClipLength(std::string_view clipName) const {
    const AnimationClip* c = FindClip(clipName);
    return c ? c->length : 0.0f;
}

// Shared end of all the Add functions for parameters. Names are unique across types, so a Bool and
// a Float cannot share one; conditions look parameters up by name alone.
bool AnimatorController::AddParameterRecord(AnimatorControllerParameter p) {
    if (p.name.empty() || FindParameter(p.name) >= 0) {
        Log::Error("AnimatorController " + Quote(name_) + ": parameter " + Quote(p.name) +
                   (p.name.empty() ? " needs a name" : " added twice"));
        return false;
    }
    parameters_.push_back(std::move(p));
    return true;
}

// Leaves every default at zero or false; the typed variants below also set the default that
// belongs to their type.
bool AnimatorController::AddParameter(std::string paramName, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = std::move(paramName);
    p.type = type;
    return AddParameterRecord(std::move(p));
}

bool AnimatorController::AddFloat(std::string paramName, float defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorControllerParameterType::Float;
    p.defaultFloat = defaultValue;
    return AddParameterRecord(std::move(p));
}

bool AnimatorController::AddInt(std::string paramName, int defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorControllerParameterType::Int;
    p.defaultInt = defaultValue;
    return AddParameterRecord(std::move(p));
}

bool AnimatorController::AddBool(std::string paramName, bool defaultValue) {
    AnimatorControllerParameter p;
    p.name = std::move(paramName);
    p.type = AnimatorControllerParameterType::Bool;
    p.defaultBool = defaultValue;
    return AddParameterRecord(std::move(p));
}

bool AnimatorController::AddTrigger(std::string paramName) {
    return AddParameter(std::move(paramName), AnimatorControllerParameterType::Trigger);
}

int AnimatorController::FindParameter(std::string_view paramName) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == paramName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::AddLayer(std::string layerName) {
    AnimatorLayer layer;
    layer.name = std::move(layerName);
    layers_.push_back(std::move(layer));
    return static_cast<int>(layers_.size()) - 1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::ValidLayer(int layer, std::string_view what) const {
    if (layer >= 0 && layer < layerCount()) return true;
    Log::Error("AnimatorController " + Quote(name_) + ": " + std::string(what) + " names layer " +
               std::to_string(layer) + ", which does not exist");
    return false;
}

int AnimatorController::AddState(int layer, std::string stateName, std::string_view clipName, float speed) {
    // Only layer 0 is created on demand, and only while there are no layers; any other missing
    // index is refused by ValidLayer.
    if (layers_.empty() && layer == 0) AddLayer("Base Layer");
    if (!ValidLayer(layer, "state " + Quote(stateName))) return -1;
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    if (stateName.empty() || l.FindState(stateName) >= 0) {
        Log::Error("AnimatorController " + Quote(name_) + ": state " + Quote(stateName) +
                   (stateName.empty() ? " needs a name" : " added twice"));
        return -1;
    }
    // An empty clip name keeps -1, a state without a clip, while a name that is given but not
    // found is an error.
    int clip = -1;
    if (!clipName.empty()) {
        clip = FindClipIndex(clipName);
        if (clip < 0) {
            Log::Error("AnimatorController " + Quote(name_) + ": state " + Quote(stateName) +
                       " plays clip " + Quote(clipName) + ", which was not added");
            return -1;
        }
    }
    AnimatorState s;
    s.name = std::move(stateName);
    s.clip = clip;
    // Zero and negative speeds are kept; only NaN and infinity fall back to 1.
    s.speed = std::isfinite(speed) ? speed : 1.0f;
    l.states.push_back(std::move(s));
    int index = static_cast<int>(l.states.size()) - 1;
    // Only the first state finds this still negative, so later states do not displace the default;
    // SetDefaultState can.
    if (l.defaultState < 0) l.defaultState = index;
    return index;
}

bool AnimatorController::SetDefaultState(int layer, std::string_view stateName) {
    if (!ValidLayer(layer, "default state " + Quote(stateName))) return false;
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    int s = l.FindState(stateName);
    if (s < 0) {
        Log::Error("AnimatorController " + Quote(name_) + ": no state " + Quote(stateName) + " to be default");
        return false;
    }
    l.defaultState = s;
    return true;
}

bool AnimatorController::AddTransition(int layer, std::string_view from, std::string_view to,
                                       std::vector<AnimatorCondition> conditions,
                                       std::optional<float> exitTime, float duration,
                                       bool canTransitionToSelf) {
    std::string what = "transition " + Quote(from) + " -> " + Quote(to);
    if (!ValidLayer(layer, what)) return false;
    AnimatorLayer& l = layers_[static_cast<size_t>(layer)];
    AnimatorTransition t;
    // -1 stands both for the any-state and for a name FindState did not find, so the check below
    // compares `from` with kAnyState again to tell them apart.
    t.fromState = from == kAnyState ? -1 : l.FindState(from);
    t.toState = l.FindState(to);
    if ((t.fromState < 0 && from != kAnyState) || t.toState < 0) {
        Log::Error("AnimatorController " + Quote(name_) + ": " + what + " names an unknown state");
        return false;
    }
    // An exit time above 1 is allowed, since normalized time keeps growing over passes: 2.5 means
    // halfway through the third pass. NaN fails the comparison and is refused.
    if (exitTime && !(*exitTime >= 0.0f && std::isfinite(*exitTime))) {
        Log::Error("AnimatorController " + Quote(name_) + ": " + what + " has a bad exit time");
        return false;
    }
    // Resolves each parameter name to its index once, here. The loop writes to this function's own
    // copy of the conditions, so returning halfway leaves the controller untouched.
    for (AnimatorCondition& c : conditions) {
        c.parameterIndex = FindParameter(c.parameter);
        if (c.parameterIndex < 0) {
            Log::Error("AnimatorController " + Quote(name_) + ": " + what + " tests unknown parameter " +
                       Quote(c.parameter));
            return false;
        }
        auto type = parameters_[static_cast<size_t>(c.parameterIndex)].type;
        bool fits = false;
        // If accepts a Bool or a Trigger, IfNot a Bool only, and the comparing modes a Float or an
        // Int. For example, Greater on a Trigger is refused.
        switch (c.mode) {
            case AnimatorConditionMode::If: fits = !IsNumeric(type); break;
            case AnimatorConditionMode::IfNot: fits = type == AnimatorControllerParameterType::Bool; break;
            default: fits = IsNumeric(type); break;
        }
        if (!fits) {
            Log::Error("AnimatorController " + Quote(name_) + ": " + what + " tests parameter " +
                       Quote(c.parameter) + " in a way its type does not allow");
            return false;
        }
    }
    // With neither a condition nor an exit time, nothing would hold the transition back.
    if (conditions.empty() && !exitTime) {
        Log::Error("AnimatorController " + Quote(name_) + ": " + what + " needs a condition or an exit time");
        return false;
    }
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    t.duration = duration;
    t.canTransitionToSelf = canTransitionToSelf;
    // Any-state transitions go in a list of the layer, the others in the list of their source
    // state. Within each list they keep the order in which they were added.
    if (t.fromState < 0)
        l.anyStateTransitions.push_back(std::move(t));
    else
        l.states[static_cast<size_t>(t.fromState)].transitions.push_back(std::move(t));
    return true;
}

}  // namespace engine
