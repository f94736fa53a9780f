/*
 * Finds an element's size by letting the enabled components on its object bid for it. Layout
 * groups and graphics bid at priority 0, while a LayoutElement bids at its own priority and so can
 * override them or give way. The three public queries share one search and differ in the property
 * asked for, with preferred also raised to min.
 */
#include "engine/ui/LayoutUtility.h"

#include <cstdint>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

enum class Property { Min, Preferred, Flexible };

float Query(const RectTransform* rect, int axis, Property prop) {
    if (!rect) return 0.0f;
    float best = 0.0f;
    int bestPriority = INT32_MIN;
    auto offer = [&](float value, int priority) {
        // A negative value means no bid. A LayoutElement offering 80 at priority 1 beats a
        // graphic's 120 at priority 0, whichever comes first; at equal priority 120 wins.
        if (value < 0.0f || priority < bestPriority) return;
        if (priority > bestPriority || value > best) best = value;
        bestPriority = priority;
    };
    for (const auto& c : rect->gameObject()->components()) {
        Component* comp = c.get();
        if (!comp->enabled() || !comp->IsAlive()) continue;
        if (auto* e = dynamic_cast<const LayoutElement*>(comp)) {
            float v = -1.0f;
            switch (prop) {
                case Property::Min: v = axis == 0 ? e->minWidth() : e->minHeight(); break;
                case Property::Preferred: v = axis == 0 ? e->preferredWidth() : e->preferredHeight(); break;
                case Property::Flexible: v = axis == 0 ? e->flexibleWidth() : e->flexibleHeight(); break;
            }
            offer(v, e->layoutPriority());
        } else if (auto* g = dynamic_cast<const LayoutGroup*>(comp)) {
            switch (prop) {
                case Property::Min: offer(g->minSize(axis), 0); break;
                case Property::Preferred: offer(g->preferredSize(axis), 0); break;
                case Property::Flexible: offer(g->flexibleSize(axis), 0); break;
            }
        } else if (auto* gr = dynamic_cast<const Graphic*>(comp)) {
            switch (prop) {
                // Zero is still a bid: it beats a LayoutElement of negative priority, however
                // large its value.
                case Property::Min: offer(0.0f, 0); break;
                case Property::Preferred: offer(axis == 0 ? gr->preferredWidth() : gr->preferredHeight(), 0); break;
                // With no bid made, a graphic alone ends up with 0.
                case Property::Flexible: break;
            }
        }
    }
    return bestPriority == INT32_MIN ? 0.0f : best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) { return Query(rect, axis, Property::Min); }

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    // An element with min 50 and preferred 30 therefore reports 50.
    return Mathf::Max(GetMinSize(rect, axis), Query(rect, axis, Property::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return Query(rect, axis, Property::Flexible);
}

}  // namespace engine
