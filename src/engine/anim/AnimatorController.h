#pragma once
// An animator's state machine as template data: clips with their events, parameters, and layers
// of states joined by transitions. One controller is shared by every copy of a template; the
// per-object play state lives in the Animator.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Messages.h"

namespace engine {

// At `time` seconds into its clip, the handler `functionName` is called on every component of
// the animated object, with `arg`.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    MessageArg arg{};
};

// One property of the animated object moved through keyed values (see ClipFile.h).
struct ClipCurve {
    enum class Property { Scale, Alpha, X, Y, Progress };
    enum class Ease { Linear, In, Out, InOut };
    struct Key {
        float time;
        float value;
    };
    Property property = Property::Scale;
    Ease ease = Ease::Linear;
    std::vector<Key> keys;  // in time order
    // The value at `time` seconds: the first key's before it, the last's after it.
    float Sample(float time) const;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds, > 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // kept sorted by time
    std::vector<ClipCurve> curves{};     // what the clip moves while it plays
};

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool (If also a trigger); the others compare an int or float with
// `threshold`.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
    int parameterIndex = -1;  // resolved when the transition is added
};

struct AnimatorTransition {
    int fromState = -1;  // -1: from any state
    int toState = -1;
    std::vector<AnimatorCondition> conditions;
    // Normalized time of the source state at which the transition may fire. Below 1 on a looping
    // clip it is checked on every loop; otherwise it holds from that time on.
    std::optional<float> exitTime;
    float duration = 0.0f;  // blends are not simulated: every transition is instant
    bool canTransitionToSelf = true;  // any-state transitions only
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // index into the controller's clips; -1: an empty state of 1 s
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    int defaultState = -1;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;

    int FindState(std::string_view stateName) const;
};

class AnimatorController {
public:
    // Names the any-state as the source of a transition.
    static constexpr std::string_view kAnyState = "Any State";

    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    // Events are sorted by time. A clip needs a unique name and a positive length; events
    // outside [0, length] are dropped. Rejected input is logged and leaves the controller as it
    // was. Returns whether the clip was added.
    bool AddClip(AnimationClip clip);
    const std::vector<AnimationClip>& animationClips() const { return clips_; }
    const std::vector<AnimationClip>& GetClips() const { return clips_; }
    const AnimationClip* FindClip(std::string_view clipName) const;
    int FindClipIndex(std::string_view clipName) const;
    // 0 when there is no such clip.
    float GetClipLength(std::string_view clipName) const;

    bool AddParameter(std::string paramName, AnimatorControllerParameterType type);
    bool AddFloat(std::string paramName, float defaultValue = 0.0f);
    bool AddInt(std::string paramName, int defaultValue = 0);
    bool AddBool(std::string paramName, bool defaultValue = false);
    bool AddTrigger(std::string paramName);
    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    int FindParameter(std::string_view paramName) const;

    // Layer 0 is the base layer; it is created by the first AddState when none was added.
    int AddLayer(std::string layerName);
    int layerCount() const { return static_cast<int>(layers_.size()); }
    const std::vector<AnimatorLayer>& layers() const { return layers_; }
    int FindLayer(std::string_view layerName) const;

    // A state playing `clipName` (empty: no clip). The first state of a layer is its default.
    // Returns the state's index, or -1 (logged) for a duplicate name, unknown clip or layer.
    int AddState(int layer, std::string stateName, std::string_view clipName = {}, float speed = 1.0f);
    // A state named after its clip, the usual case.
    int AddState(std::string_view clipName) { return AddState(0, std::string(clipName), clipName); }
    bool SetDefaultState(int layer, std::string_view stateName);

    // `from` is a state name or kAnyState. Conditions name parameters added before.
    bool AddTransition(int layer, std::string_view from, std::string_view to,
                       std::vector<AnimatorCondition> conditions, std::optional<float> exitTime = {},
                       float duration = 0.0f, bool canTransitionToSelf = true);

private:
    bool AddParameterRecord(AnimatorControllerParameter p);
    bool ValidLayer(int layer, std::string_view what) const;

    std::string name_;
    std::vector<AnimationClip> clips_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorLayer> layers_;
};

}  // namespace engine
