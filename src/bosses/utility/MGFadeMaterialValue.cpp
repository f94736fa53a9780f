/*
 * Each frame writes a blend between a remembered start value and the target, re-reading the start
 * from the material whenever the target changes.
 */
#include "bosses/utility/MGFadeMaterialValue.h"

#include <algorithm>

void MGFadeMaterialValue::Update() {
    MGMaterial* m = mat.get();
    if (!m) return;
    if (targetValue != lastTarget) {
        curValue = m->GetFloat(propName);
        lastTarget = targetValue;
    }
    if (dur <= 0.0f) {
        m->SetFloat(propName, targetValue);
        return;
    }
    const float t = std::min(dur, 1.0f);
    m->SetFloat(propName, curValue + (targetValue - curValue) * t);
}
