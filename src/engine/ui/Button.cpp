/*
 * Turns a left click into a press that is counted and then runs onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    Press();
}

bool Button::Press() {
    if (!IsActive() || !IsInteractable()) return false;
    ++pressCount_;
    // The destructor lowers the depth even if a listener throws, and a counter keeps HandlingTap
    // true when one press triggers another.
    struct InTap {
        InTap() { ++tapDepth_; }
        ~InTap() { --tapDepth_; }
    } inTap;
    onClick.Invoke();
    return true;
}

}  // namespace engine
