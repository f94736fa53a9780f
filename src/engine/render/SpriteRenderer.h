#pragma once
// Shows a sprite on its object: sprite, tint, flips and draw order.
#include "engine/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // The sprite's rectangle placed by the transform (position, rotation, scale) and its pivot.
    Bounds bounds() const override;
};

}  // namespace engine
