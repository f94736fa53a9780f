/*
 * Behaviour of small interface components: one rect fitted to another, content that scrolls by
 * itself, a button that grows under the pointer and text that fades. ContentScaler sizes its rect
 * late in the frame and then hands over to PositionAlign, which does nothing until it is called.
 * The scroller's Update and pointer handlers share one timer and two flags, so a touch stops the
 * movement and the release decides when it resumes.
 */
#include "framework/layout/LayoutComponents.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

// With a parent 200 wide and 50 high and paddings of 10, x is 210 when fromLeft is set and 190
// otherwise; y is -60.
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
    // Runs after both sizes are set, so an align whose parent is this rect measures the new size,
    // not the last frame's.
    if (PositionAlign* align = positionAlign.get()) align->AlignPosition();
}

void ScrollRectMovement::Awake() {
    mTransform = transform();
    isAutoMove = false;
    isInTouch = false;
    autoMoveDelay = startMoveDelay;
    initContentPos = transform()->position();
}

void ScrollRectMovement::Update() {
    if (isInTouch) return;
    const float now = engine::Time::realtimeSinceStartup();
    // Once scrolling, a later expiry only restarts the timer; isAutoMove stays true until a
    // release clears it.
    if (now - startTranslateTimeControl >= autoMoveDelay) {
        startTranslateTimeControl = now;
        isAutoMove = true;
    } else if (!isAutoMove) {
        return;
    }
    engine::Transform* t = transform();
    t->Translate(t->TransformDirection(engine::Vector3{0.0f, autoMoveSpeed * engine::Time::deltaTime(), 0.0f}));
    engine::RectTransform* content = rectTransform.get();
    // Jumping back to the position saved in Awake makes the scroll loop without a new delay. With
    // no content reference the limit is not checked.
    if (content && content->anchoredPosition().y >= topContentMovementHigh) {
        engine::Log::Info("mTransform.position.y" + std::to_string(t->position().y) + "topContentMovementHigh" +
                          std::to_string(topContentMovementHigh));
        t->SetPosition(initContentPos);
    }
}

void ScrollRectMovement::OnPointerDown(engine::PointerEventData&) { isInTouch = true; }

// Clearing isAutoMove matters: left true, Update would move on the next frame instead of waiting
// out touchReturnMoveDelay, which replaces the start delay from here on.
void ScrollRectMovement::OnPointerUp(engine::PointerEventData&) {
    isAutoMove = false;
    isInTouch = false;
    startTranslateTimeControl = engine::Time::realtimeSinceStartup();
    autoMoveDelay = touchReturnMoveDelay;
}

void UIButtonLayout::Start() {
    mTrans = transform();
    scale = {1.08f, 1.08f, 1.0f};
}

void UIButtonLayout::OnPointerEnter(engine::PointerEventData&) { transform()->SetLocalScale(scale); }

void UIButtonLayout::OnPointerExit(engine::PointerEventData&) { transform()->SetLocalScale({1.0f, 1.0f, 1.0f}); }

void FadeText::Start() { textRef = GetComponent<engine::Text>(); }

void FadeText::Update() {
    engine::Text* t = textRef.get();
    // The step is per frame, not per second, so the fade runs faster at a higher frame rate.
    if (!t || t->color().a <= 0.0f) return;
    alpha = t->color().a - 0.01f;
    t->SetColor({1.0f, 1.0f, 1.0f, alpha});
}
