/*
 * Gives concrete layout groups what they share: the choice of children that take part, a hash of
 * the inputs, and the sums that turn an inset from the top-left corner into an anchored position.
 * LayoutRebuilder compares the hash with the one it stored last to decide whether a group needs
 * arranging again. Placing handles one axis per call, so a child is fully placed only after a call
 * for each axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

bool LayoutGroup::TakesPart(const RectTransform* child) {
    if (!child->gameObject()->activeInHierarchy()) return false;
    for (const auto& c : child->gameObject()->components()) {
        auto* e = dynamic_cast<const LayoutElement*>(c.get());
        if (e && e->enabled() && e->IsAlive() && e->ignoreLayout()) return false;
    }
    return true;
}

int LayoutGroup::layoutChildCount() const {
    int n = 0;
    ForEachLayoutChild([&](RectTransform*) { ++n; });
    return n;
}

uint64_t LayoutGroup::InputSignature() const {
    uint64_t h = SettingsSignature(kSignatureSeed);
    h = MixSignature(h, padding_);
    h = MixSignature(h, childAlignment_);
    if (auto* self = GetComponent<RectTransform>()) h = MixSignature(h, self->rect().size());
    ForEachLayoutChild([&](RectTransform* child) {
        // The id makes replacing one child with another of the same sizes count as a change.
        h = MixSignature(h, child->GetInstanceID());
        h = MixSignature(h, child->sizeDelta());
        for (int axis = 0; axis < 2; ++axis) {
            h = MixSignature(h, LayoutUtility::GetMinSize(child, axis));
            h = MixSignature(h, LayoutUtility::GetPreferredSize(child, axis));
            h = MixSignature(h, LayoutUtility::GetFlexibleSize(child, axis));
        }
    });
    return h;
}

// Reads the enum as a 3 by 3 grid stored row by row: value 5 is column 2, row 1, giving 1.0 across
// and 0.5 down. Reordering TextAnchor would break this.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float required) const {
    const float requiredWithPadding =
        required + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const Rect r = GetComponent<RectTransform>()->rect();
    const float available = axis == 0 ? r.width : r.height;
    // Negative when the content is too large, so a centred group then overflows both edges
    // equally. With width 100, left and right padding 10 and required 60, the surplus is 20 and a
    // centred start is 20.
    const float surplus = available - requiredWithPadding;
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->sizeDelta().x : child->sizeDelta().y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Laid-out children hang from the group's top-left corner on both axes.
    if (child->anchorMin() != Vector2::up() || child->anchorMax() != Vector2::up()) {
        child->SetAnchors(Vector2::up(), Vector2::up());
    }
    Vector2 sizeDelta = child->sizeDelta();
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size;
    // Setting the size places the whole subtree again, so an unchanged size is skipped.
    if (sizeDelta != child->sizeDelta()) child->SetSizeDelta(sizeDelta);
    Vector2 p = child->anchoredPosition();
    const Vector2 pivot = child->pivot();
    if (axis == 0) {
        p.x = pos + size * pivot.x;
    } else {
        // Local y grows upward, so an inset from the top is negative: pos 10, size 40 and pivot
        // 0.5 give -30.
        p.y = -pos - size * (1.0f - pivot.y);
    }
    child->SetAnchoredPosition(p);
}

}  // namespace engine
