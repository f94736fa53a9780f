/*
 * Combines the groups on an object and its ancestors into one answer, either a permission or a
 * product of alphas. The three queries share one upward walk and differ only in the callback,
 * which ends the walk by returning false.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Walks the groups that reach `object`, nearest first, without allocating.
template <class F>
void ForEachGroup(const GameObject* object, F&& f) {
    // A null object has no groups, so the queries fall back to allowed and alpha 1.
    for (const Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject()->components()) {
            auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->enabled() || !group->IsAlive()) continue;
            if (!f(*group)) return;
            // Only noted here, so that other groups on this same object are still visited before
            // the walk ends.
            if (group->ignoreParentGroups()) stop = true;
        }
        if (stop) return;
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) { alpha_ = std::isnan(value) ? alpha_ : Mathf::Clamp01(value); }

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    bool allowed = true;
    // The assignment is intended: it stores the answer and returns it, so the first refusal stops
    // the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.interactable(); });
    return allowed;
}

bool CanvasGroup::GroupsAllowRaycasts(const GameObject* object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts(); });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= g.alpha();
        return true;
    });
    return a;
}

}  // namespace engine
