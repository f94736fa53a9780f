/*
 * Vector paths become straight-alpha RGBA pixels here, on the CPU. RasterizeDrawing takes the
 * paths in order, gathers the fill and then the outline of each into a coverage mask, and blends
 * the colour through that mask onto a private image. A glow, when asked for, is made from the
 * blurred alpha of the finished image and laid beneath it before the rows are copied out. The
 * functions in draw only build point lists and paths, in unit coordinates with y up.
 */
#include "engine/render/Drawing.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kSubRows = 4;  // sub-scanlines per pixel row

// Where a polygon edge meets a sub-scanline; dir is 1 when the edge runs towards larger y and -1
// when it runs back, for the winding sum.
struct Crossing {
    float x;
    int dir;
};

// Adds the coverage (0..1) of the polygon `poly` (pixel coordinates, y down) to `mask` as the
// larger of what is there and the polygon's own, so overlapping pieces of one stroke join.
void CoverPolygon(std::span<const Vector2> poly, int w, int h, std::vector<float>& mask, std::vector<float>& row,
                  std::vector<Crossing>& xs) {
    if (poly.size() < 3) return;
    float y0 = poly[0].y, y1 = poly[0].y;
    for (const Vector2& p : poly) y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    // Clamped to the image, so a polygon wholly above or below it leaves r0 > r1 and no row is
    // visited.
    const int r0 = std::max(0, static_cast<int>(std::floor(y0))), r1 = std::min(h - 1, static_cast<int>(std::ceil(y1)));
    row.assign(static_cast<size_t>(w), 0.0f);
    for (int r = r0; r <= r1; ++r) {
        std::fill(row.begin(), row.end(), 0.0f);
        bool any = false;
        for (int k = 0; k < kSubRows; ++k) {
            // Samples sit in the middle of each quarter: row 3 is sampled at 3.125, 3.375, 3.625
            // and 3.875.
            const float sy = static_cast<float>(r) + (static_cast<float>(k) + 0.5f) / kSubRows;
            xs.clear();
            for (size_t i = 0; i < poly.size(); ++i) {
                const Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
                // The half-open test counts a corner lying exactly on the sample line for one side
                // only, so crossings stay paired. It also drops horizontal edges, which keeps the
                // division below from meeting zero.
                if ((a.y <= sy) == (b.y <= sy)) continue;
                const float t = (sy - a.y) / (b.y - a.y);
                xs.push_back({a.x + (b.x - a.x) * t, b.y > a.y ? 1 : -1});
            }
            if (xs.size() < 2) continue;
            std::sort(xs.begin(), xs.end(), [](const Crossing& p, const Crossing& q) { return p.x < q.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < xs.size(); ++i) {
                winding += xs[i].dir;
                // Non-zero winding: a span is outside only where the directions cancel, so parts
                // overlapping in the same direction stay filled.
                if (winding == 0) continue;
                const float xa = std::max(xs[i].x, 0.0f), xb = std::min(xs[i + 1].x, static_cast<float>(w));
                if (xb <= xa) continue;
                any = true;
                for (int px = static_cast<int>(xa); px < w && static_cast<float>(px) < xb; ++px) {
                    // Horizontal coverage is exact: a span from 2.25 to 4.5 covers pixels 2, 3 and
                    // 4 by 0.75, 1 and 0.5, and each sub-row adds a quarter of that.
                    const float cover = std::min(xb, static_cast<float>(px + 1)) - std::max(xa, static_cast<float>(px));
                    if (cover > 0.0f) row[static_cast<size_t>(px)] += cover / kSubRows;
                }
            }
        }
        if (!any) continue;
        float* m = mask.data() + static_cast<size_t>(r) * static_cast<size_t>(w);
        for (int x = 0; x < w; ++x) m[x] = std::max(m[x], std::min(row[static_cast<size_t>(x)], 1.0f));
    }
}

// Source-over of one straight-alpha colour at coverage `cover` onto a pixel.
void Over(uint8_t* p, Color c, float cover) {
    const float a = std::clamp(c.a * cover, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    const float da = p[3] / 255.0f;
    const float oa = a + da * (1.0f - a);
    auto ch = [&](int i, float s) {
        const float d = p[i] / 255.0f;
        // Colours are stored unmultiplied, so both sides are weighted by alpha and divided by the
        // result's alpha, which is above zero because a is. White at coverage 0.5 over opaque
        // black gives 0.5, stored as 128.
        const float v = (s * a + d * da * (1.0f - a)) / oa;
        p[i] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    ch(0, c.r), ch(1, c.g), ch(2, c.b);
    p[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
}

// Three box blurs in a row approach a Gaussian.
void Blur(std::vector<float>& v, int w, int h, int radius) {
    // Each pass blurs along rows into tmp, then along columns back into v. Reads past an edge
    // repeat the border value, so the divisor stays 2 * radius + 1.
    std::vector<float> tmp(v.size());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float s = 0.0f;
                for (int k = -radius; k <= radius; ++k) s += v[static_cast<size_t>(y * w + std::clamp(x + k, 0, w - 1))];
                tmp[static_cast<size_t>(y * w + x)] = s / static_cast<float>(2 * radius + 1);
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                float s = 0.0f;
                for (int k = -radius; k <= radius; ++k) s += tmp[static_cast<size_t>(std::clamp(y + k, 0, h - 1) * w + x)];
                v[static_cast<size_t>(y * w + x)] = s / static_cast<float>(2 * radius + 1);
            }
        }
    }
}

}  // namespace

// Writes a square of size + 2 * pad pixels a side, so rgba must hold that many rows, stride bytes
// apart.
void RasterizeDrawing(const Drawing& drawing, int size, int pad, uint8_t* rgba, int stride) {
    const int w = size + 2 * pad, h = w;
    const float s = static_cast<float>(size), o = static_cast<float>(pad);
    // Unit points have y up and pixels y down: with size 64 and pad 8, (0, 0) lands at (8, 72).
    auto px = [&](Vector2 u) { return Vector2(o + u.x * s, o + (1.0f - u.y) * s); };
    std::vector<uint8_t> img(static_cast<size_t>(w * h * 4), 0);
    std::vector<float> mask(static_cast<size_t>(w * h)), row;
    std::vector<Crossing> xs;
    std::vector<Vector2> poly;
    for (const DrawPath& path : drawing.paths) {
        if (path.points.empty()) continue;
        auto paint = [&](Color c) {
            for (size_t i = 0; i < mask.size(); ++i)
                if (mask[i] > 0.0f) Over(&img[i * 4], c, mask[i]);
        };
        if (path.closed && path.fill.a > 0.0f && path.points.size() >= 3) {
            std::fill(mask.begin(), mask.end(), 0.0f);
            poly.clear();
            for (Vector2 u : path.points) poly.push_back(px(u));
            CoverPolygon(poly, w, h, mask, row, xs);
            paint(path.fill);
        }
        if (path.line.a > 0.0f && path.lineWidth > 0.0f) {
            // All pieces of the stroke gather in one mask and are painted once, so a translucent
            // line does not darken where segments and joins overlap.
            std::fill(mask.begin(), mask.end(), 0.0f);
            // Line widths are in 64ths of the picture's size: width 2 at size 128 gives a half
            // width of 2 pixels.
            const float hw = path.lineWidth * 0.5f * s / 64.0f;
            const size_t n = path.points.size();
            // Empty paths were skipped above, so n - 1 cannot wrap; a single point has no drawable
            // segment and shows only its round dot.
            const size_t segments = path.closed ? n : n - 1;
            for (size_t i = 0; i < segments; ++i) {
                const Vector2 a = px(path.points[i]), b = px(path.points[(i + 1) % n]);
                const Vector2 d = b - a;
                const float len = d.magnitude();
                // Too short to have a usable direction; the discs below still cover the spot.
                if (len < 1e-4f) continue;
                const Vector2 nrm = Vector2(-d.y, d.x) * (hw / len);
                const Vector2 quad[4] = {a + nrm, b + nrm, b - nrm, a - nrm};
                CoverPolygon(quad, w, h, mask, row, xs);
            }
            // Round joins and caps.
            for (size_t i = 0; i < n; ++i) {
                poly.clear();
                const Vector2 c = px(path.points[i]);
                for (int k = 0; k < 10; ++k) {
                    const float a = static_cast<float>(k) * 2.0f * Mathf::PI / 10.0f;
                    poly.push_back(c + Vector2(std::cos(a), std::sin(a)) * hw);
                }
                CoverPolygon(poly, w, h, mask, row, xs);
            }
            paint(path.line);
        }
    }
    if (drawing.glow.a > 0.0f && pad > 0) {
        std::vector<float> halo(static_cast<size_t>(w * h));
        for (size_t i = 0; i < halo.size(); ++i) halo[i] = img[i * 4 + 3] / 255.0f;
        // Three passes spread alpha by three radii, so pad 12 gives radius 4 and a halo reaching
        // 12 pixels, just the margin.
        Blur(halo, w, h, std::max(1, pad / 3));
        // The halo goes under the picture: picture over halo.
        std::vector<uint8_t> out(img.size(), 0);
        for (size_t i = 0; i < halo.size(); ++i) {
            // The gain strengthens the faded halo; blurred values from 0.625 up are already full.
            Over(&out[i * 4], drawing.glow, std::min(1.0f, halo[i] * 1.6f));
            const uint8_t* p = &img[i * 4];
            if (p[3] > 0) Over(&out[i * 4], Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f), p[3] / 255.0f);
        }
        img.swap(out);
    }
    for (int y = 0; y < h; ++y)
        std::copy_n(img.data() + static_cast<size_t>(y * w * 4), static_cast<size_t>(w * 4), rgba + static_cast<ptrdiff_t>(y) * stride);
}

namespace draw {

// An inner below 1 doubles the points and pulls in every odd one: 5 corners, radius 0.5 and inner
// 0.4 give ten points alternating between 0.5 and 0.2.
std::vector<Vector2> Polygon(Vector2 centre, float radius, int corners, float rotationDeg, float inner) {
    std::vector<Vector2> out;
    const int n = inner < 1.0f ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const float a = rotationDeg * Mathf::Deg2Rad + static_cast<float>(i) * 2.0f * Mathf::PI / static_cast<float>(n);
        const float r = (inner < 1.0f && (i % 2) == 1) ? radius * inner : radius;
        out.emplace_back(centre.x + std::cos(a) * r, centre.y + std::sin(a) * r);
    }
    return out;
}

std::vector<Vector2> Mirrored(std::vector<Vector2> half) {
    const size_t n = half.size();
    // Walking backwards continues the outline from the last point towards the first: (0.5, 1),
    // (0.2, 0.5), (0.5, 0) gains only (0.8, 0.5).
    for (size_t i = n; i-- > 0;) {
        if (std::fabs(half[i].x - 0.5f) < 1e-5f) continue;  // a point on the axis appears once
        half.emplace_back(1.0f - half[i].x, half[i].y);
    }
    return half;
}

DrawPath Fill(std::vector<Vector2> points, Color fill, Color line, float lineWidth) {
    return DrawPath{std::move(points), fill, line, lineWidth, true};
}

// The clear fill keeps even a closed stroke out of the fill step.
DrawPath Stroke(std::vector<Vector2> points, Color line, float lineWidth, bool closed) {
    return DrawPath{std::move(points), Color::clear(), line, lineWidth, closed};
}

}  // namespace draw

}  // namespace engine
