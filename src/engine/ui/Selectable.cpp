/*
 * Tracks whether the pointer is down on or inside a control and drives the press feedback from the
 * left button.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PressFeedback.h"

namespace engine {

void Selectable::SetTargetGraphic(Graphic* g) { targetGraphic_.Reset(g); }

bool Selectable::IsInteractable() const {
    return interactable_ && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pointerDown_ = true;
    // The pressed state is recorded even when the control can't be used; only the feedback depends
    // on that.
    if (IsInteractable()) press_feedback::Press(gameObject());
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    pointerDown_ = false;
    // Released without asking IsInteractable, so a control switched off mid-press does not stay in
    // its pressed look.
    press_feedback::Release(gameObject());
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }

void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }

void Selectable::OnDisable() {
    // Ends a press that is still held when the control is disabled.
    if (pointerDown_) press_feedback::Release(gameObject());
    pointerDown_ = false;
    pointerInside_ = false;
}

}  // namespace engine
