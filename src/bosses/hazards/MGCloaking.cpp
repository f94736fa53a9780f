/*
 * Switches between cloaked and visible, with isCloaked turning repeated calls into no-ops. Engage
 * and Disengage are reached from the registered handlers or from the timers AutoCloak and
 * DelayDisengage, and both fade through a single tween that writes the material's progress value.
 * Engage records in mods the modules it shut off, and Disengage restores from that list.
 */
#include "bosses/hazards/MGCloaking.h"

#include "bosses/MGBaseModule.h"
#include "bosses/MGBossController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweening.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kProgress = "_Progress";
}

float MGCloaking::alpha() {
    // The material can be shared, so its present value wins over the cached one.
    if (mat) _alpha = mat->GetFloat(kProgress);
    return _alpha;
}

void MGCloaking::SetAlpha(float value) {
    _alpha = value;
    if (mat) mat->SetFloat(kProgress, value);
}

void MGCloaking::Create() {
    RegisterHandler("Engage", [this] { Engage(); });
    RegisterHandler("Disengage", [this] { Disengage(); });
    SetAlpha(_alpha);
}

void MGCloakingInstance::Create() {
    MGCloaking::Create();
    if (!targetRenderer) targetRenderer = GetComponent<engine::Renderer>();
    // Its own copy, carrying the value just written, so its fades reach only this renderer.
    if (targetRenderer && mat) mat = std::make_shared<MGMaterial>(*mat);
}

void MGCloaking::OnEnable() {
    if (disengageOnEnable) {
        SetAlpha(0.0f);
        // Disengage returns at once unless the state says cloaked, so this is set first to let the
        // fade from 0 run.
        isCloaked = true;
        Disengage();
    } else if (visibleOnEnable) {
        SetAlpha(1.0f);
    }
    StartRandomAutoCloak();
}

void MGCloaking::OnDisable() {
    // A fade still running would overwrite the value written next.
    if (twn.IsActive()) twn.Kill();
    if (visibleOnDisable) SetAlpha(1.0f);
}

void MGCloaking::StartRandomAutoCloak() {
    // The list must hold exactly two entries, the bounds of the random delay; with any other size
    // there is no self-cloaking.
    if (randomAutoCloak.size() == 2)
        StartCoroutine(AutoCloak(engine::Random::Range(randomAutoCloak[0], randomAutoCloak[1])));
}

void MGCloaking::Engage() {
    if (isCloaked) return;
    isCloaked = true;
    // A start below -1 stands for the current alpha, so engaging in the middle of a fade goes on
    // from, say, 0.4 without a jump.
    Fade(minAlpha, duration, -2.0f);
    if (autoDisengage > 0.0f) StartCoroutine(DelayDisengage());
    if (!getHitCloaked && boss) {
        mods.clear();
        for (auto& m : boss->childModules) {
            // Modules whose hit box is already off are not recorded, or Disengage would switch on
            // boxes that were disabled for another reason.
            if (!m || !m->hitBox || !m->hitBox->enabled()) continue;
            mods.emplace_back(m);
            m->hitBox->SetEnabled(false);
            m->HideHealthBar();
        }
    }
    for (auto& g : enableOnCloak) {
        if (g) g->SetActive(true);
    }
    if (aSrc) {
        aSrc->SetPitch(1.0f);
        aSrc->Play();
        aSrc->SetTime(0.0f);
    }
}

void MGCloaking::Disengage() {
    if (!isCloaked) return;
    // Cancels pending timers, so a DelayDisengage from this cloak cannot cut the next one short.
    // The random timer therefore has to be started after this call.
    StopAllCoroutines();
    isCloaked = false;
    Fade(1.0f, duration, -2.0f);
    if (!getHitCloaked && !mods.empty()) {
        for (auto& m : mods) {
            if (!m || !m->hitBox) continue;
            m->hitBox->SetEnabled(true);
            if (!boss || !boss->hideHealthBars) m->ShowHealthBar(true);
        }
        mods.clear();
    }
    for (auto& g : enableOnCloak) {
        if (g) g->SetActive(false);
    }
    if (aSrc) {
        // The cloak sound backwards, from its last sample.
        aSrc->SetPitch(-1.0f);
        aSrc->Play();
        aSrc->SetTime(1e9f);
    }
    StartRandomAutoCloak();
}

void MGCloaking::Fade(float to, float dur, float from) {
    if (from < -1.0f) from = alpha();
    if (twn.IsActive()) twn.Kill();
    SetAlpha(from);
    engine::Ref<MGCloaking> self = this;
    twn = tw::Float(from, to, dur, [self](float a) {
        if (self) self->SetAlpha(a);
    });
}

engine::Routine MGCloaking::AutoCloak(float dur) {
    co_await engine::WaitForSeconds{dur};
    Engage();
}

engine::Routine MGCloaking::DelayDisengage() {
    co_await engine::WaitForSeconds{autoDisengage};
    Disengage();
}
