#pragma once
// An element a mouse wheel turns (a list, a carousel). A phone has no wheel: only the window
// front end sends it, to the nearest element under the pointer, or above it, that takes it.
#include "engine/Math.h"

namespace engine {

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    // `notches` of the wheel's turn: y up, x right.
    virtual void OnScroll(Vector2 notches) = 0;
};

}  // namespace engine
