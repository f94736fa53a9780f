/*
 * Steps particle systems through time and tracks when each one starts, stops emitting and ends.
 * Play, Stop, Pause and Clear reach the object's systems, and its descendants' if asked, through
 * ForSelfAndChildren. Update scales the frame time and hands it to Simulate, which ages particles,
 * emits new ones, tests triggers and then checks for the end. A system stays playing after
 * emission stops, until its last particle is gone and Finish runs the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {

constexpr int kParticleCap = 100000;

// The module's own limit holds up to the fixed ceiling, and a negative one counts as 0.
int MaxParticles(const ParticleSystemMainModule& m) { return std::clamp(m.maxParticles, 0, kParticleCap); }

}  // namespace

namespace {

// Every particle system of `g` and its descendants, inactive ones included, in the order
// GetComponentsInChildren gives them, appended to `out`.
void CollectSystems(const GameObject* g, std::vector<ParticleSystem*>& out) {
    for (const auto& c : g->components()) {
        if (!World::IsLive(c.get())) continue;
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) out.push_back(ps);
    }
    for (const Transform* child : g->transform()->children()) CollectSystems(child->gameObject(), out);
}

}  // namespace

// The calling system is served even when its object is inactive; the others found are served only
// while active.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(this);
        return;
    }
    // Gathered before any is called (a finished system may switch objects off or send messages),
    // into lists kept from call to call: a muzzle flash played with every volley allocates
    // nothing. One list per nesting level, since a message sent from `f` may play another system.
    static std::vector<std::unique_ptr<std::vector<ParticleSystem*>>> lists;
    static size_t depth = 0;
    // The lists sit behind pointers because a nested call may grow the outer vector, and the
    // caller's `found` reference must survive that.
    if (lists.size() <= depth) lists.push_back(std::make_unique<std::vector<ParticleSystem*>>());
    std::vector<ParticleSystem*>& found = *lists[depth];
    found.clear();
    CollectSystems(gameObject(), found);
    ++depth;
    for (size_t i = 0; i < found.size(); ++i) {
        ParticleSystem* ps = found[i];
        // Activity is read just before each call, since an earlier `f` may have switched this
        // object off.
        if (ps == this || ps->gameObject()->activeInHierarchy()) f(ps);
    }
    --depth;
}

void ParticleSystem::Awake() {
    // Reserves for at most 1024 particles up front; a system with a higher limit grows when it
    // needs to.
    particles_.reserve(static_cast<size_t>(std::min(MaxParticles(main), 1024)));
    entered_.reserve(particles_.capacity());
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlaySelf();
}

Collider2D* ParticleSystemTriggerModule::GetCollider(int index) const {
    if (index < 0 || index >= colliderCount()) return nullptr;
    return colliders[static_cast<size_t>(index)].get();
}

void ParticleSystemTriggerModule::SetCollider(int index, Collider2D* collider) {
    if (index < 0) return;
    // Setting index 3 on an empty list makes four entries, the first three left at their default.
    if (index >= colliderCount()) colliders.resize(static_cast<size_t>(index) + 1);
    colliders[static_cast<size_t>(index)] = collider;
}

void ParticleSystem::OnDisable() {
    particles_.clear();
    entered_.clear();
    playing_ = emitting_ = paused_ = false;
    time_ = emitCarry_ = 0.0;
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->PlaySelf(); });
}

// A paused system resumes with its clock and play count unchanged, and one already emitting is
// left alone. Any other restarts its clock, while particles still alive from the last run stay.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = emitCarry_ = 0.0;
    ++playCount_;
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem* ps) { ps->StopSelf(behavior); });
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // Read before the flags drop, so stopping a system that has already ended does not run its
    // stop action again.
    bool wasRunning = playing_ || paused_;
    emitting_ = false;
    paused_ = false;
    // If particles remain, playing_ stays set and Simulate calls Finish after the last one dies.
    if (wasRunning && particles_.empty()) Finish();
}

void ParticleSystem::Pause(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) {
        if (ps->playing_) ps->paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    // Only the particles go. A playing system that is still emitting carries on, and one that has
    // stopped emitting finishes at its next step.
    ForSelfAndChildren(withChildren, [](ParticleSystem* ps) { ps->particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    int room = MaxParticles(main) - particleCount();
    // With a limit of 1000 and 990 alive, a request for 50 adds 10. Room is negative if the limit
    // was lowered below the live count, hence the floor of 0.
    int n = std::clamp(count, 0, std::max(room, 0));
    float life = std::max(main.startLifetime, 0.0f);
    const Vector3 from = transform()->position();
    constexpr float kGoldenAngle = 2.39996323f;
    for (int i = 0; i < n; ++i) {
        // The remainder keeps the angle small enough for float precision. Successive particles
        // leave about 137.5 degrees apart in the XY plane.
        const float a = static_cast<float>(emitted_++ % 4096u) * kGoldenAngle;
        particles_.push_back({from, Vector3(std::cos(a), std::sin(a), 0.0f) * main.startSpeed, life});
    }
}

void ParticleSystem::Update() {
    float dt = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Simulate(dt * main.simulationSpeed);
}

void ParticleSystem::Simulate(float deltaTime) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (paused_ || !(deltaTime > 0.0f)) return;
    const double dt = deltaTime;
    // Age first, so a particle lives exactly its lifetime.
    size_t kept = 0;
    // Survivors are packed towards the front in place; `kept` never overtakes the particle being
    // read, and their order is preserved.
    for (const Particle& p : particles_) {
        float left = p.life - deltaTime;
        if (left > static_cast<float>(Time::kWaitSlack)) {
            particles_[kept] = p;
            particles_[kept].life = left;
            particles_[kept].position += p.velocity * deltaTime;
            ++kept;
        }
    }
    particles_.resize(kept);
    entered_.clear();

    if (playing_ && emitting_) {
        const double from = time_, to = time_ + dt;
        const double start = main.startDelay, end = main.loop ? INFINITY : start + main.duration;
        // The part of this step that lies inside the emission window. With a delay of 0.5, a step
        // from 0.4 to 0.6 counts for 0.1 seconds.
        double active = std::max(0.0, std::min(to, end) - std::max(from, start));
        if (emission.enabled && emission.rateOverTime > 0.0f && active > 0.0) {
            // At 25 per second, 0.1 active seconds owe 2.5 particles: 2 are emitted now and 0.5 is
            // carried to the next step.
            emitCarry_ += active * emission.rateOverTime;
            int whole = static_cast<int>(std::floor(emitCarry_ + Time::kWaitSlack));
            // The slack can round the count up, which would leave the carry slightly below zero.
            emitCarry_ = std::max(0.0, emitCarry_ - whole);
            Emit(whole);
        }
        time_ = to;
        if (!main.loop && time_ + Time::kWaitSlack >= end) emitting_ = false;
        // Folds the clock back without serving the delay again: with delay 1 and duration 5, 6.2
        // becomes 1.2.
        if (main.loop && main.duration > 0.0f && time_ > start + main.duration)
            time_ = start + std::fmod(time_ - start, static_cast<double>(main.duration));
    }
    // Runs after emission, so particles born in this step are tested where they start.
    if (trigger.enabled) TestTrigger();
    // Kept last because the stop action may deactivate or destroy the object.
    if (playing_ && !emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::TestTrigger() {
    for (Particle& p : particles_) {
        bool in = false;
        for (const Ref<Collider2D>& ref : trigger.colliders) {
            const Collider2D* c = ref.get();
            if (c && c->OverlapPoint(Vector2(p.position.x, p.position.y))) {
                in = true;
                break;
            }
        }
        // Only the change from outside to inside counts. A particle that stays inside, or passes
        // straight into an overlapping collider, is not listed again; one that leaves and returns
        // is.
        if (in && !p.inside) entered_.push_back(p);
        p.inside = in;
    }
    if (entered_.empty()) return;
    // A receiver may deactivate or destroy the object; the list is walked by index for that.
    GameObject* go = gameObject();
    const auto& comps = go->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c && c->isActiveAndEnabled()) c->OnParticleTrigger();
    }
}

int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType /*type*/, std::vector<Particle>& out) const {
    out.assign(entered_.begin(), entered_.end());
    return static_cast<int>(out.size());
}

void ParticleSystem::Finish() {
    // The flags drop before the stop action, so a receiver that calls Play starts a run that is
    // not wiped afterwards.
    playing_ = emitting_ = paused_ = false;
    switch (main.stopAction) {
        case ParticleSystemStopAction::None: break;
        case ParticleSystemStopAction::Disable: gameObject()->SetActive(false); break;
        case ParticleSystemStopAction::Destroy: Destroy(gameObject()); break;
        case ParticleSystemStopAction::Callback:
            gameObject()->SendMessage("OnParticleSystemStopped", {}, SendMessageOptions::DontRequireReceiver);
            break;
    }
}

}  // namespace engine
