/*
 * Resizes the rect along each fitted axis to the size LayoutUtility reports, and hashes the values
 * that this result depends on.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode mode = fit_[axis];
    if (mode == FitMode::Unconstrained) return;
    RectTransform* rt = rectTransform();
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    const auto a = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    // Writing only on a difference leaves an already fitted rect untouched.
    if ((axis == 0 ? rt->rect().width : rt->rect().height) != size) rt->SetSizeWithCurrentAnchors(a, size);
}

uint64_t ContentSizeFitter::InputSignature() const {
    uint64_t h = MixSignature(kSignatureSeed, fit_);
    const RectTransform* rt = rectTransform();
    // Including the current size makes a resize from elsewhere change the signature too.
    h = MixSignature(h, rt->sizeDelta());
    for (int axis = 0; axis < 2; ++axis) {
        // Only the size the mode uses is mixed in, so content changes along an unconstrained axis
        // do not alter the signature through these lines.
        if (fit_[axis] == FitMode::MinSize) h = MixSignature(h, LayoutUtility::GetMinSize(rt, axis));
        if (fit_[axis] == FitMode::PreferredSize) h = MixSignature(h, LayoutUtility::GetPreferredSize(rt, axis));
    }
    return h;
}

}  // namespace engine
