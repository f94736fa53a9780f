#pragma once
// A touch landing on an interface element, for the parts of the game that are driven without a
// screen (the headless pilot, tests): the same checks a real touch passes (active, touchable
// through canvas groups and canvases, a raycast-target graphic to land on) and the same events
// in the same order (enter, down, up, click, exit). Occlusion by other elements is not modelled.
#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

// Whether a touch could land on the object: it is active; every canvas group above lets
// touches through; no canvas above is disabled; and it or something below it has an active
// raycast-target graphic (an element without any graphic counts as touchable).
bool CanTouch(GameObject* target);

// A full tap on the object. Returns whether the touch reached it.
bool Tap(GameObject* target);

// Where on the screen the element's centre is.
Vector2 ScreenCentre(GameObject* target);

}  // namespace engine
