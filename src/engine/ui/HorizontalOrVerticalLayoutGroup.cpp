/*
 * Measures and places children for both rows and columns, with vertical_ telling which axis runs
 * along the line. Totals sums the children along the line and takes the largest across it.
 * SetLayout measures children through the same ChildSizes, so the sizes reported and the sizes
 * handed out follow the same rules, one axis per call.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

namespace engine {

// A new setting that affects Totals or SetLayout has to be mixed in here too, or changing it would
// leave the signature the same.
uint64_t HorizontalOrVerticalLayoutGroup::SettingsSignature(uint64_t h) const {
    h = MixSignature(h, vertical_);
    h = MixSignature(h, spacing_);
    h = MixSignature(h, forceExpand_);
    h = MixSignature(h, control_);
    return MixSignature(h, reverse_);
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child,
                                                                                  int axis) const {
    Sizes s;
    if (control_[axis]) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        s.min = s.preferred = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    }
    // Applies even to a child that keeps its own size: its slot grows while the child does not.
    if (forceExpand_[axis]) s.flexible = Mathf::Max(s.flexible, 1.0f);
    return s;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    // True on the cross axis, which is axis 0 for a vertical group and axis 1 for a horizontal
    // one.
    const bool alongOtherAxis = vertical_ ^ (axis == 1);
    Sizes total{pad, pad, 0.0f};
    int count = 0;
    ForEachLayoutChild([&](RectTransform* child) {
        const Sizes s = ChildSizes(child, axis);
        if (alongOtherAxis) {
            total.min = Mathf::Max(s.min + pad, total.min);
            total.preferred = Mathf::Max(s.preferred + pad, total.preferred);
            total.flexible = Mathf::Max(s.flexible, total.flexible);
        } else {
            total.min += s.min + spacing_;
            total.preferred += s.preferred + spacing_;
            total.flexible += s.flexible;
        }
        ++count;
    });
    // The loop added one spacing too many: three children of 50 with spacing 10 and no padding
    // reach 180, corrected to 170.
    if (!alongOtherAxis && count > 0) {
        total.min -= spacing_;
        total.preferred -= spacing_;
    }
    // A child's min can exceed its preferred size; this keeps the divisor in SetLayout's shrink
    // fraction from going negative.
    total.preferred = Mathf::Max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const Rect r = rectTransform()->rect();
    const float size = axis == 0 ? r.width : r.height;
    const bool alongOtherAxis = vertical_ ^ (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());

    if (alongOtherAxis) {
        const float inner = size - pad;
        ForEachLayoutChild([&](RectTransform* child) {
            const Sizes s = ChildSizes(child, axis);
            // With inner 200, min 50 and preferred 120, a flexible child gets 200 and an
            // inflexible one 120.
            const float required = Mathf::Clamp(inner, s.min, s.flexible > 0.0f ? size : s.preferred);
            const float start = GetStartOffset(axis, required);
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, start + (required - own) * alignment);
            }
        });
        return;
    }

    const Sizes totals = Totals(axis);
    float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
    float flexibleMultiplier = 0.0f;
    const float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        if (totals.flexible == 0.0f) {
            pos = GetStartOffset(axis, totals.preferred - pad);
        } else if (totals.flexible > 0.0f) {
            // A surplus of 80 over flexible shares 1 and 3 gives 20 per unit, so the children grow
            // by 20 and 60.
            flexibleMultiplier = surplus / totals.flexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Two children with min 50, preferred 100 and spacing 10 total 110 and 210; at size 160 the
    // fraction is 0.5 and each gets 75.
    if (totals.min != totals.preferred) minMaxLerp = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));

    ForEachLayoutChild(
        [&](RectTransform* child) {
            const Sizes s = ChildSizes(child, axis);
            float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp);
            childSize += s.flexible * flexibleMultiplier;
            if (control_[axis]) {
                SetChildAlongAxis(child, axis, pos, childSize);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
            }
            pos += childSize + spacing_;
        },
        reverse_);
}

}  // namespace engine
