#pragma once
// Clips what lies below it to its own rectangle: an element outside it is neither drawn nor
// touched, one across its edge is drawn and touched only inside. A scrolled list uses it to show
// the part of its content that is in view.
#include "engine/Component.h"

namespace engine {

class RectMask2D : public Component {};

}  // namespace engine
