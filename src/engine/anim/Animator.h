#pragma once
// Plays an AnimatorController on its object: one current state per layer, parameters that drive
// transitions, and clip events delivered by name to the object's components.
//
// Timing: every animator advances once per frame in the world's Update phase (after component
// Update and routines) by Time::deltaTime() x speed x the state's speed. Play and transitions
// take effect at once; normalized time grows past 1 (its whole part counts finished passes) for
// looping and non-looping clips alike.
//
// Events: each event fires exactly once per pass of its clip, in time order, however far a
// frame jumps; an event at the clip's end fires with the pass it ends; a non-looping clip has
// one pass. An event whose name nobody answers is logged as an error. A handler may Play,
// disable or destroy: the rest of that layer's frame is then dropped.
//
// A state entered by a transition starts at its beginning with the frame's remaining time.
// Curves: a clip with curves (ClipFile.h) moves its object's scale, canvas-group alpha or
// position offset to the pose at the layer's time whenever the state is entered and after each
// advance; a clip without curves moves nothing.
//
// An object deactivated and reactivated starts over from the default states with default
// parameters, unless keepAnimatorStateOnDisable is set; disabling only the component pauses it.
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

// A snapshot of a layer's current state; valid while the controller lives.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of one pass
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 1.0f;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    // Play with this normalized time keeps the current time when the state already plays.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    ~Animator() override;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // The controller's clips (empty without one).
    const std::vector<AnimationClip>& GetClips() const;
    // 0 when there is no such clip.
    float GetClipLength(std::string_view clipName) const;

    float speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    bool keepAnimatorStateOnDisable = false;

    // layer -1: the first layer that has the state. An unknown state or layer is logged and
    // changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);
    // Blends are not simulated: the same as Play.
    void CrossFade(std::string_view stateName, float /*duration*/, int layer = -1, float normalizedTime = 0.0f) {
        Play(stateName, layer, normalizedTime);
    }
    bool HasState(int layer, std::string_view stateName) const;

    // Parameters: unknown names or the wrong type log a warning; getters then give 0 / false.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Whether a trigger is set and not yet used by a transition.
    bool IsTriggerSet(std::string_view name) const;
    int parameterCount() const;

    int layerCount() const { return static_cast<int>(layers_.size()); }
    int GetLayerIndex(std::string_view layerName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The clip of the layer's current state, or nullptr (no state, no clip, bad layer).
    const AnimationClip* GetCurrentClip(int layer = 0) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;

    // Back to the default states and parameter values.
    void Rebind();
    // Advances by `deltaTime` x speed now, as the frame does.
    void Advance(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct ParamValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct LayerRun {
        int state = -1;
        double time = 0.0;    // seconds since the state's start, in clip time
        double cursor = 0.0;  // events and exit times up to here are done
        // Changes whenever the state is (re)entered, also across a controller swap, so a walk
        // interrupted by an event handler notices.
        unsigned serial = 0;
    };

    static void EnsureHook();
    static void StepAll();

    int ParamIndex(std::string_view name, AnimatorControllerParameterType type, bool isTriggerOp) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    void Enter(int layer, int state, double normalizedTime);
    double PassLength(const AnimatorState& s, const AnimationClip** clipOut) const;
    // Earliest exit boundary of `t` after the cursor (seconds), or -1 when it has none.
    double ExitBoundary(const LayerRun& run, const AnimatorTransition& t, double length, bool loop) const;
    const AnimatorTransition* ReadyTransition(int layer) const;
    void AdvanceLayer(int layer, double deltaTime);
    // Moves the layer's time to `target`, firing events; false when a handler interrupted.
    bool MoveTo(int layer, double target, bool toExit);
    bool Dispatch(const AnimationEvent& e, const AnimationClip& clip, int layer, unsigned serial);
    // Puts the object in the pose the layer's clip has at the layer's time.
    void ApplyCurves(int layer);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<ParamValue> params_;
    std::vector<LayerRun> layers_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    unsigned serialCounter_ = 0;
    bool rebindOnEnable_ = false;
    bool activeAtStart_ = false;
    bool registered_ = false;
    // Where the object stood before a clip first moved it (the origin of "x" / "y" curves).
    bool restKnown_ = false;
    Vector2 rest_{};
};

}  // namespace engine
