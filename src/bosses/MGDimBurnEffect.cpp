/*
 * Answers the "Dim" message by writing one alpha into the burning effects of the boss's modules,
 * leaving their red, green and blue alone.
 */
#include "bosses/MGDimBurnEffect.h"

#include "bosses/MGBossController.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/ParticleSystem.h"

void MGDimBurnEffect::Awake() {
    RegisterHandler("Dim", [this] { Dim(); });
}

void MGDimBurnEffect::Dim() {
    // An unset boss is looked up from this object upwards, nearest first, and kept for later
    // calls.
    if (!boss) {
        for (engine::Transform* t = transform(); t && !boss; t = t->parent()) {
            boss = t->gameObject()->GetComponent<MGBossController>();
        }
    }
    if (!boss) return;
    for (auto& m : boss->childModules) {
        if (!m || !m->effectBurning) continue;
        engine::Color c = m->effectBurning->main.startColor;
        c.a = alpha;
        m->effectBurning->main.startColor = c;
    }
}
