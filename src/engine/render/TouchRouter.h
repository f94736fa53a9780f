#pragma once
// Delivers the first finger to the interface, as a phone's event system would: a touch that
// begins over an element enters and presses it, moving past a small distance starts a drag of
// the nearest draggable element (a scroll view) and rules out a click, and lifting the finger
// releases the pressed element and clicks it when the finger is still over it. Which element a
// point is over comes from the frame drawer's layout: the last drawn touchable graphic there.
//
// Off by default: headless runs and tests press elements directly (engine::Tap). The window
// front end turns it on. It runs each frame right after the input is read.
#include "engine/Math.h"

namespace engine {

class GameObject;

class TouchRouter {
public:
    static void Enable();
    static void Disable();
    static bool enabled();
    // The element under a screen point (pixels from the bottom-left), or null.
    static GameObject* ElementAt(Vector2 screen);
    // How far a finger moves before a press becomes a drag, in screen pixels.
    static constexpr float kDragThreshold = 10.0f;
};

}  // namespace engine
