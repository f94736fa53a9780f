#pragma once
// A particle effect's play state, without drawing: particles are counted and age out after
// their lifetime, emission follows the rate while the system emits, and a non-looping system
// stops emitting after its duration and stops once its last particle has died (running the stop
// action then). Simulation runs in the component's Update, by scaled time unless the main
// module says otherwise.
//
// Activating the object plays a system with playOnAwake; deactivating it clears and stops it
// without a stop action.
//
// Each particle starts where the object is and flies off at startSpeed; directions follow a
// fixed golden-angle sequence rather than the game's random stream, so drawing an effect never
// changes a gameplay draw.
//
// With its trigger module on, each simulated step tests every particle against the module's 2D
// colliders; when particles went inside one since the last step, the object's components get
// OnParticleTrigger and GetTriggerParticles(Enter) lists those particles until the next step.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/render/Renderer.h"

namespace engine {

class Collider2D;

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };

struct ParticleSystemMainModule {
    float duration = 5.0f;
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    bool playOnAwake = true;
    int maxParticles = 1000;
    // Callback sends "OnParticleSystemStopped" to the object's components.
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
};

struct ParticleSystemEmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
};

struct Particle {
    Vector3 position;  // world
    Vector3 velocity;  // world units per second
    float life = 0.0f; // seconds left
    bool inside = false;  // within one of the trigger's colliders at the last step
};

enum class ParticleSystemTriggerEventType { Enter };

struct ParticleSystemTriggerModule {
    bool enabled = false;
    // The colliders particles are tested against; a destroyed one is skipped.
    std::vector<Ref<Collider2D>> colliders;

    int colliderCount() const { return static_cast<int>(colliders.size()); }
    Collider2D* GetCollider(int index) const;
    // Sets the collider at `index`, growing the list when it is past the end.
    void SetCollider(int index, Collider2D* collider);
};

class ParticleSystem : public Component {
public:
    ParticleSystemMainModule main;
    ParticleSystemEmissionModule emission;
    ParticleSystemTriggerModule trigger;

    // withChildren: also the systems on active descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds up to n particles now (capped at maxParticles), playing or not.
    void Emit(int count);

    // Playing also while stopped emitting but particles still live; false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }
    float duration() const { return main.duration; }
    // Copies the particles of the last step's trigger event into `out` (cleared first) and
    // returns how many there are.
    int GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const;
    // Systems started since creation (tests check that an effect was fired).
    int playCount() const { return playCount_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Advances by `deltaTime` seconds of the system's own clock, as a frame does.
    void Simulate(float deltaTime);

private:
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Finish();
    void TestTrigger();

    std::vector<Particle> particles_;
    std::vector<Particle> entered_;  // since the last step, kept for GetTriggerParticles
    unsigned emitted_ = 0;          // since creation: the next direction in the sequence
    double time_ = 0.0;             // since Play, before the delay is taken off
    double emitCarry_ = 0.0;        // fraction of a particle owed by the rate
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    int playCount_ = 0;
};

// Draw order of a particle system's object.
class ParticleSystemRenderer : public Renderer {};

}  // namespace engine
