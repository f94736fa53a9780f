#pragma once
// The small drawing surface the engine's frame drawer paints on. It knows nothing of objects:
// only filled shapes and texts in pixels, with the origin at the top-left and y growing down.
// A library-backed implementation (a window, an off-screen image) lives apart from the engine,
// so nothing above the engine ever sees the drawing library.
#include <span>
#include <string_view>

#include "engine/Math.h"
#include "engine/render/Looks.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

// The parts of a frame, in the order a frame draws them: the sky behind everything, the world
// through the camera, the interface, and a fade laid over the whole.
enum class DrawLayer { Background, World, Interface, Cover };

struct TextDraw {
    std::string_view text;   // as the element holds it
    bool richText = false;   // tags in `text` are not shown
    float pixelSize = 14.0f; // font size in pixels
    FontStyle style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;        // break lines at the box's width
    Color color = Color::white();
    Vector2 min;             // the box's top-left corner, pixels
    Vector2 size;            // the box's width and height, pixels
};

class Painter {
public:
    virtual ~Painter() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void Clear(Color color) = 0;
    // A filled fan of triangles around points[0]: any convex polygon, or a shape every point of
    // which the first point can see (a pie slice drawn from its centre).
    virtual void FillFan(std::span<const Vector2> points, Color color) = 0;
    // The convex `outer` filled, where the convex `inner` may be left out: an opaque shape the
    // frame draws next covers it (a button's rim around its face). A painter that gains nothing
    // by leaving it out fills the whole of `outer`.
    virtual void FillAround(std::span<const Vector2> outer, std::span<const Vector2> inner, Color color) {
        (void)inner;
        FillFan(outer, color);
    }
    virtual void DrawText(const TextDraw& text) = 0;
    // Part of an atlas image stretched over a quad: corners[i] (painter pixels) shows the
    // source's bottom-left, top-left, top-right and bottom-right corner for i = 0..3, tinted
    // (multiplied) by `tint`. Additive pictures add their light to what is under them. A
    // painter that shows no pictures fills the quad in the tint instead.
    virtual void DrawImage(const AtlasImage& atlas, const Rect& source, const Vector2 (&corners)[4], Color tint,
                           bool additive) {
        (void)atlas, (void)source, (void)additive;
        FillFan(corners, tint);
    }
    // Limits what is painted from here on to `pixels` (top-left origin); null paints everywhere.
    virtual void SetClip(const Rect* pixels) { (void)pixels; }
    // Told as each part of the frame begins, and before each interface element draws (null once
    // it is drawn), so a painter that keeps a record of what it drew can say what each shape or
    // text belongs to. Painting itself does not depend on them.
    virtual void BeginLayer(DrawLayer layer) { (void)layer; }
    virtual void BeginElement(const Graphic* element) { (void)element; }
};

}  // namespace engine
