#include "framework/layout/LayoutComponents.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "profile/ItemManager.h"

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

void CheckingTouch::Start() { check = !ItemManager::isDrag; }

void CheckingTouch::Update() {
    if (ItemManager::isDrag && !check) {
        check = true;
        Apply(1.0f);
    } else if (!ItemManager::isDrag && check) {
        check = false;
        Apply(0.3f);
    }
}

void CheckingTouch::Apply(float alpha) {
    const engine::Color c{1.0f, 1.0f, 1.0f, alpha};
    if (engine::Text* t = title.get()) t->SetColor(c);
    if (engine::Text* t = content.get()) t->SetColor(c);
    if (engine::SpriteRenderer* s = clButton.get()) s->color = c;
    if (engine::Collider2D* b = boxButton.get()) b->SetEnabled(check);
}

void UpdateTextValue::UpdateText() {
    engine::Text* t = mesh.get();
    if (!t) return;
    if (isDrag) {
        t->SetText(ItemManager::isDrag ? "Touch" : "Drag");
    } else {
        t->SetText(ItemManager::isBottom ? "Bottom" : "Center");
    }
}
