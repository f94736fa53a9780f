/*
 * Turns a test's click, typing or drag into calls on the real controls and reports whether the
 * control took them. The functions first turn away a null or destroyed control, then act, and
 * where the outcome can differ they read the control's state back instead of trusting the tap.
 * Where handlers could destroy the control, a Ref taken beforehand is tested before the control is
 * used again.
 */
#include "support/UiDriver.h"

#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/PointerTap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace testsupport {

namespace {

using engine::ExecuteEvents;
using engine::ScreenCentre;
using engine::GameObject;
using engine::PointerEventData;

// The order matters: null and destroyed controls are ruled out before their state is asked for.
bool HasUsableControl(engine::Selectable* s) { return s && s->IsAlive() && s->IsActive() && s->IsInteractable(); }

}  // namespace

// The press count decides, not the tap's own result: 3 before and 3 after means the press never
// reached this button. A button destroyed by its own click also gives false, since its count can
// no longer be read.
bool Click(engine::Button* button) {
    if (!button || !button->IsAlive()) return false;
    engine::Ref<engine::Button> ref(button);
    const int before = button->pressCount();
    Tap(button->gameObject());
    return ref && ref->pressCount() != before;
}

bool Type(engine::InputField* field, const std::string& text) {
    if (!HasUsableControl(field)) return false;
    // A field that already has focus is not tapped again. The second check catches a tap that
    // landed without giving focus.
    if (!field->isFocused() && !Tap(field->gameObject())) return false;
    if (!field->isFocused()) return false;
    field->ProcessTyping(text);
    return true;
}

bool EndEdit(engine::InputField* field) {
    if (!field || !field->IsAlive()) return false;
    return field->DeactivateInputField();
}

bool SetToggle(engine::Toggle* toggle, bool value) {
    if (!toggle || !toggle->IsAlive()) return false;
    engine::Ref<engine::Toggle> ref(toggle);
    // A tab (a toggle of a group) is tapped even when it is marked on already: a player taps the
    // tab they want, so a tab marked on that cannot be touched, or whose view never came up,
    // fails here or at what the test reads next rather than passing untapped.
    const bool tab = toggle->group() != nullptr && value;
    if (tab) {
        if (!HasUsableControl(toggle) || !Tap(toggle->gameObject())) return false;
    } else if (toggle->isOn() != value && HasUsableControl(toggle)) {
        Tap(toggle->gameObject());
    }
    // A plain toggle already at `value` passes untapped, even when it is disabled. One that is at
    // the other value and unusable is left alone and fails here.
    return ref && ref->isOn() == value;
}

// Sets the value directly, with no pointer events. True means the slider could be touched, not
// that it now holds exactly `value`.
bool Drag(engine::Slider* slider, float value) {
    if (!HasUsableControl(slider) || !CanTouch(slider->gameObject())) return false;
    slider->SetValue(value);
    return true;
}

bool DragScroll(engine::ScrollRect* scroll, engine::Vector2 pixels, int steps, bool stepFrames) {
    if (!scroll || !scroll->IsAlive() || !scroll->isActiveAndEnabled() || !CanTouch(scroll->gameObject())) {
        return false;
    }
    // Keeps the division below from dividing by zero.
    if (steps < 1) steps = 1;
    engine::Ref<engine::ScrollRect> ref(scroll);
    GameObject* target = scroll->gameObject();
    PointerEventData data;
    data.position = data.pressPosition = ScreenCentre(target);
    data.dragging = true;
    ExecuteEvents::ExecuteHierarchy<engine::IBeginDragHandler>(target, data, &engine::IBeginDragHandler::OnBeginDrag);
    for (int i = 0; i < steps; ++i) {
        // A drag of 300 pixels in 3 steps moves 100 each time, starting from the centre of the
        // view.
        data.delta = pixels / static_cast<float>(steps);
        data.position += data.delta;
        ExecuteEvents::ExecuteHierarchy<engine::IDragHandler>(target, data, &engine::IDragHandler::OnDrag);
        if (stepFrames) engine::World::Step();
        // A handler or the frame may have destroyed the view, so the drag is given up without an
        // end event to a target that may be gone.
        if (!ref) return false;
    }
    data.dragging = false;
    ExecuteEvents::ExecuteHierarchy<engine::IEndDragHandler>(target, data, &engine::IEndDragHandler::OnEndDrag);
    return true;
}

engine::Button* FindButton(GameObject* root, std::string_view path) { return FindUi<engine::Button>(root, path); }

engine::Button* FindButton(engine::Transform* root, std::string_view path) {
    return FindUi<engine::Button>(root, path);
}

}  // namespace testsupport
