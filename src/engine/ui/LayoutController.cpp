#include "engine/ui/LayoutController.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutController::rectTransform() const { return RectTransform::Of(gameObject()); }

void LayoutController::OnEnable() {
    LayoutRebuilder::Register(this);
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void LayoutController::OnDisable() {
    LayoutRebuilder::Unregister(this);
    // The parent's arrangement may depend on what this one asked for.
    if (RectTransform* parent = rectTransform()->parentRectTransform()) LayoutRebuilder::MarkLayoutForRebuild(parent);
}

}  // namespace engine
