#pragma once
// A picture described as vector paths, and the rasteriser that turns it into pixels once, at
// start-up, into the look atlas (Looks). Paths live in the unit square with (0, 0) at the
// bottom-left, stretched to whatever rectangle shows the picture.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct DrawPath {
    std::vector<Vector2> points;  // unit square, y up
    Color fill = Color::clear();  // nonzero winding; clear: not filled
    Color line = Color::clear();  // clear: no outline
    float lineWidth = 0.0f;       // in 64ths of the square's side, whatever size it is painted at
    bool closed = true;           // an open path is only stroked
    friend bool operator==(const DrawPath&, const DrawPath&) = default;
};

struct Drawing {
    std::vector<DrawPath> paths;  // painted in order, each over the ones before
    Color glow = Color::clear();  // a soft halo of this colour around everything drawn
    // The drawing's square over the rectangle it shows in, as a multiple of that rectangle
    // (a stand-in's rectangle is its hit area, smaller than the picture of the thing).
    float scale = 1.0f;
    // Whether its light adds to what is under it (sparks, glows) instead of covering it.
    bool additive = false;
    friend bool operator==(const Drawing&, const Drawing&) = default;
};

// Paints `drawing` into a `size` x `size` square (plus `pad` pixels of room for the glow on
// every side) of the RGBA image `rgba` (bytes R, G, B, A; `stride` bytes a row), with its
// top-left corner at (x, y). Straight (not premultiplied) alpha. Deterministic.
void RasterizeDrawing(const Drawing& drawing, int size, int pad, uint8_t* rgba, int stride);

// Helpers for building drawings.
namespace draw {
// A regular polygon (or star with `inner` < 1: alternate points at that fraction of the radius).
std::vector<Vector2> Polygon(Vector2 centre, float radius, int corners, float rotationDeg = 90.0f, float inner = 1.0f);
// The points mirrored about x = 0.5 and appended in reverse: a left half becomes a whole outline.
std::vector<Vector2> Mirrored(std::vector<Vector2> leftHalf);
DrawPath Fill(std::vector<Vector2> points, Color fill, Color line = Color::clear(), float lineWidth = 0.0f);
DrawPath Stroke(std::vector<Vector2> points, Color line, float lineWidth, bool closed = false);
}  // namespace draw

}  // namespace engine
