#include "framework/layout/LayoutComponents.h"

#include "engine/ui/RectTransform.h"

void PositionAlign::AlignPosition() {
    engine::RectTransform* p = parent.get();
    engine::RectTransform* me = myTransform.get();
    if (!p || !me) return;
    const engine::Rect r = p->rect();
    const float x = fromLeft ? r.width + rightPadding : r.width - leftPadding;
    me->SetAnchoredPosition({x, -r.height - topPadding});
}

void ContentScaler::LateUpdate() {
    engine::RectTransform* ref = refRectTransform.get();
    engine::RectTransform* me = myTransform.get();
    if (!ref || !me) return;
    const engine::Rect r = ref->rect();
    me->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, r.width + paddindWidth);
    me->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, r.height + paddingHeight);
    if (PositionAlign* align = positionAlign.get()) align->AlignPosition();
}
