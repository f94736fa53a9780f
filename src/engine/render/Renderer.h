#pragma once
// What every renderer shares: draw order and its world extent. Headless, nothing is drawn;
// the fields are kept so that game code and tests can read them.
#include <string>

#include "engine/Component.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Renderer : public Component {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";

    // World-space box around what this renderer would draw (centred on the object when empty).
    virtual Bounds bounds() const;
};

}  // namespace engine
