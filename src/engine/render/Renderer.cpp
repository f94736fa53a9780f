/*
 * Gives a plain renderer a zero-size box at its object's position.
 */
#include "engine/render/Renderer.h"

#include "engine/Transform.h"

namespace engine {

Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero()); }

}  // namespace engine
