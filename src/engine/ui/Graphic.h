#pragma once
// The base of everything drawn in the interface: a colour and whether touches stop on it.
// Nothing is drawn here; a renderer reads these values.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // Replaces the alpha only.
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

    // The element's rectangle, added to the object if it had none.
    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) the object.
    Canvas* canvas() const;
    // Whether a touch can stop on it: a raycast target, active and enabled.
    bool IsRaycastable() const { return raycastTarget_ && isActiveAndEnabled(); }

    // The size the element would like for layout; 0 when it has no opinion.
    virtual float preferredWidth() const { return 0.0f; }
    virtual float preferredHeight() const { return 0.0f; }

    // Kept for code that asks for a redraw; the renderer reads the current values anyway.
    void SetAllDirty() {}
    void SetVerticesDirty() {}

protected:
    Color color_ = Color::white();

private:
    bool raycastTarget_ = true;
};

}  // namespace engine
