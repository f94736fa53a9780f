#pragma once
// Drives interface controls the way a player's touch would (taps through engine::Tap).
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/PointerTap.h"

namespace engine {
class Button;
class InputField;
class ScrollRect;
class Slider;
class Toggle;
}  // namespace engine

namespace testsupport {

// A touch on an element, with the same checks and events as a real one.
using engine::CanTouch;
using engine::Tap;

// Taps the button; returns whether its onClick ran.
bool Click(engine::Button* button);
// Taps the field to focus it and types the text; returns whether the field took the input.
bool Type(engine::InputField* field, const std::string& text);
// Closes the keyboard; returns whether the field was being edited (onEndEdit ran).
bool EndEdit(engine::InputField* field);
// Taps the toggle if it is not already `value`; returns whether it ends up as `value`.
bool SetToggle(engine::Toggle* toggle, bool value);
// Drags the slider's handle to `value`; returns whether the slider could be dragged.
bool Drag(engine::Slider* slider, float value);
// Drags across the scroll view by `pixels` (screen) in `steps` equal moves, then lets go. With
// stepFrames the world steps a frame after each move, so the view picks up the drag's speed
// and coasts after release.
bool DragScroll(engine::ScrollRect* scroll, engine::Vector2 pixels, int steps = 1, bool stepFrames = false);

// The component T on the object at `path` below `root` (inactive objects included).
template <class T>
T* FindUi(engine::Transform* root, std::string_view path) {
    if (!root) return nullptr;
    engine::Transform* t = path.empty() ? root : root->Find(path);
    return t ? t->GetComponent<T>() : nullptr;
}
template <class T>
T* FindUi(engine::GameObject* root, std::string_view path) {
    return root ? FindUi<T>(root->transform(), path) : nullptr;
}

engine::Button* FindButton(engine::GameObject* root, std::string_view path);
engine::Button* FindButton(engine::Transform* root, std::string_view path);

}  // namespace testsupport
