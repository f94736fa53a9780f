/*
 * Computes a sprite's world box by placing its rectangle around the pivot, mirroring it, and
 * enclosing the transformed corners.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    // Pivot (0.5, 0) and size (2, 1) give lo (-1, 0) and hi (1, 1).
    Vector2 lo = Vector2::Scale(-sprite->pivot, sprite->size);
    Vector2 hi = lo + sprite->size;
    // Flipping mirrors the picture about the pivot.
    if (flipX) {
        // The ends swap as they are negated, so lo stays the lower one: -0.5..1.5 becomes
        // -1.5..0.5.
        float l = -hi.x;
        hi.x = -lo.x;
        lo.x = l;
    }
    if (flipY) {
        float l = -hi.y;
        hi.y = -lo.y;
        lo.y = l;
    }
    const Transform* t = transform();
    // Under rotation any corner can be the extreme one, so all four are taken.
    Vector3 corners[4] = {t->TransformPoint({lo.x, lo.y, 0.0f}), t->TransformPoint({hi.x, lo.y, 0.0f}),
                          t->TransformPoint({lo.x, hi.y, 0.0f}), t->TransformPoint({hi.x, hi.y, 0.0f})};
    Vector3 mn = corners[0], mx = corners[0];
    for (const Vector3& c : corners) {
        mn = Vector3::Min(mn, c);
        mx = Vector3::Max(mx, c);
    }
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
}

}  // namespace engine
