/*
 * Adapts a particle system's load to the measured frame rate. Awake fills in the shared meter, the
 * step sizes and the base rate; enabling starts a loop that calls Optimize, waits loopInterval
 * seconds and repeats. Each Optimize call moves at most one step and writes either the emission
 * rate or the particle cap.
 */
#include "bosses/utility/MGOptimize_Particle.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "framework/debug/FPS_Counter.h"

void MGOptimize_Particle::Awake() {
    if (!FPS_Counter::instance) {
        // The meter lives with the main camera; a scene without one still gets a meter.
        engine::Camera* cam = engine::Camera::main();
        engine::GameObject* host = cam ? cam->gameObject() : engine::GameObject::Create("FpsMeter");
        FPS_Counter::instance = host->AddComponent<FPS_Counter>();
    }
    // When capping the count, the float range is read as whole particles, replacing whatever
    // rangeI held.
    if (!useEmission) rangeI = {static_cast<int>(std::lround(range[0])), static_cast<int>(std::lround(range[1]))};
    if (step == 0.0f) step = (range[1] - range[0]) * 0.1f;
    // A range of 10 to 55 gives ceil(4.5) = 5 particles per step.
    if (stepI == 0) stepI = static_cast<int>(std::ceil((range[1] - range[0]) * 0.1f));
    if (!ps) ps = GetComponent<engine::ParticleSystem>();
    if (engine::ParticleSystem* sys = ps.get()) {
        loopInterval = sys->main.startLifetime;
        // Optimize scales from this stored rate; scaling the already thinned rate would compound
        // the reductions.
        baseRate_ = sys->emission.rateOverTime;
    }
}

void MGOptimize_Particle::OnEnable() { StartCoroutine(LoopOptimize()); }

engine::Routine MGOptimize_Particle::LoopOptimize() {
    for (;;) {
        Optimize();
        co_await engine::WaitForSeconds{loopInterval};
    }
}

void MGOptimize_Particle::Optimize() {
    const FPS_Counter* meter = FPS_Counter::instance.get();
    engine::ParticleSystem* sys = ps.get();
    if (!meter || !sys) return;
    const float f = meter->frameRate;
    const float minRate = static_cast<float>(minFrameRate);
    if (useEmission) {
        // A reversed range from a template must not break the clamp.
        const float lo = std::min(range[0], range[1]);
        const float hi = std::max(range[0], range[1]);
        float m = multiplier_;
        // With range 0.1 to 1 and step 0.09, a slow meter takes 1.0 to 0.91, and the clamp stops
        // the last step at the bound. A rate exactly on the threshold changes nothing.
        if (f < minRate && m > range[0]) m = std::clamp(m - step, lo, hi);
        else if (f > minRate && m < range[1]) m = std::clamp(m + step, lo, hi);
        else return;
        multiplier_ = m;
        // The headless system emits over time only, so the multiplier thins that rate.
        sys->emission.rateOverTime = baseRate_ * m;
        return;
    }
    const int lo = std::min(rangeI[0], rangeI[1]);
    const int hi = std::max(rangeI[0], rangeI[1]);
    int count = sys->main.maxParticles;
    if (f < minRate && count > rangeI[0]) count = std::clamp(count - stepI, lo, hi);
    else if (f > minRate && count < rangeI[1]) count = std::clamp(count + stepI, lo, hi);
    else return;
    sys->main.maxParticles = count;
}
