/*
 * Enlarges the object on pointer enter, and puts back the scale saved in Start on exit or click.
 */
#include "framework/backkey/EventClickButton.h"

#include "engine/Time.h"
#include "engine/Transform.h"

void EventClickButton::Awake() { mTransform = transform(); }

void EventClickButton::Start() { saveScale = transform()->localScale(); }

void EventClickButton::OnPointerEnter(engine::PointerEventData&) {
    if (!dontScale) transform()->SetLocalScale(transform()->localScale() * 1.1f);
}

void EventClickButton::OnPointerExit(engine::PointerEventData&) { transform()->SetLocalScale(saveScale); }

void EventClickButton::OnPointerClick(engine::PointerEventData&) {
    // Restored before the listeners run, so they start from the saved scale.
    transform()->SetLocalScale(saveScale);
    if (OnClickButton.listenerCount() > 0) OnClickButton.Invoke();
}
