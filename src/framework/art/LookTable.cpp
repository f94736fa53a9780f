#include "framework/art/LookTable.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Looks.h"

namespace art {
namespace {

using engine::Color;
using engine::DrawPath;
using engine::Drawing;
using engine::Vector2;
namespace draw = engine::draw;

// ---------------------------------------------------------------- palette

constexpr Color kCyan{0.24f, 0.94f, 1.0f};
constexpr Color kLime{0.61f, 1.0f, 0.35f};
constexpr Color kViolet{0.71f, 0.55f, 1.0f};
constexpr Color kGold{1.0f, 0.82f, 0.29f};
constexpr Color kMagenta{1.0f, 0.24f, 0.71f};
constexpr Color kOrange{1.0f, 0.54f, 0.24f};
constexpr Color kRed{1.0f, 0.30f, 0.35f};
constexpr Color kPurple{0.78f, 0.35f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f};
constexpr Color kSteel{0.62f, 0.58f, 0.52f};
constexpr Color kWarn{1.0f, 0.83f, 0.0f};
constexpr Color kTeal{0.30f, 1.0f, 0.78f};

constexpr float kLine = 3.0f;  // outline weight, 64ths of the drawing
constexpr float kThin = 1.6f;

Color Alpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// The body colour under a neon outline: the hue, deep and nearly opaque.
Color Body(Color c) { return {c.r * 0.22f + 0.02f, c.g * 0.22f + 0.02f, c.b * 0.22f + 0.05f, 0.92f}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

uint32_t Hash(std::string_view s) {
    uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

// A neon shape: a deep body, a bright rim and the rim's glow.
Drawing Neon(std::vector<Vector2> outline, Color c, float scale = 1.0f) {
    Drawing d;
    d.paths.push_back(draw::Fill(std::move(outline), Body(c), c, kLine));
    d.glow = Alpha(c, 0.55f);
    d.scale = scale;
    return d;
}

void Add(Drawing& d, DrawPath p) { d.paths.push_back(std::move(p)); }

// ---------------------------------------------------------------- ships

// Ten hull families: a left half from the nose down to the tail's middle.
std::vector<Vector2> ShipHalf(int ship, int skin) {
    const float sk = static_cast<float>(skin);
    std::vector<Vector2> h;
    switch (ship) {
        case 1:  // dart
            h = {{0.5f, 0.98f}, {0.40f, 0.62f}, {0.10f, 0.30f - 0.04f * sk}, {0.14f, 0.16f}, {0.38f, 0.26f}, {0.42f, 0.06f}, {0.5f, 0.14f}};
            break;
        case 2:  // wide delta
            h = {{0.5f, 0.96f}, {0.30f, 0.48f}, {0.02f, 0.14f}, {0.30f, 0.18f + 0.03f * sk}, {0.40f, 0.06f}, {0.5f, 0.10f}};
            break;
        case 3:  // forward-swept
            h = {{0.5f, 0.98f}, {0.42f, 0.70f}, {0.36f, 0.46f}, {0.04f, 0.62f - 0.05f * sk}, {0.08f, 0.48f}, {0.34f, 0.22f}, {0.40f, 0.04f}, {0.5f, 0.12f}};
            break;
        case 4:  // twin boom
            h = {{0.5f, 0.90f}, {0.42f, 0.66f}, {0.24f, 0.70f}, {0.20f, 0.96f - 0.04f * sk}, {0.12f, 0.70f}, {0.10f, 0.08f}, {0.24f, 0.20f}, {0.40f, 0.22f}, {0.5f, 0.16f}};
            break;
        case 5:  // crescent
            h = {{0.5f, 0.82f}, {0.34f, 0.70f}, {0.12f, 0.86f + 0.03f * sk}, {0.04f, 0.56f}, {0.16f, 0.24f}, {0.36f, 0.12f}, {0.5f, 0.20f}};
            break;
        case 6:  // arrow with canards
            h = {{0.5f, 0.99f}, {0.44f, 0.80f}, {0.30f, 0.74f}, {0.40f, 0.62f}, {0.38f, 0.40f}, {0.06f, 0.14f + 0.04f * sk}, {0.36f, 0.16f}, {0.44f, 0.02f}, {0.5f, 0.08f}};
            break;
        case 7:  // blade
            h = {{0.5f, 1.0f}, {0.46f, 0.50f}, {0.16f, 0.34f}, {0.02f, 0.40f + 0.04f * sk}, {0.10f, 0.22f}, {0.44f, 0.12f}, {0.5f, 0.02f}};
            break;
        case 8:  // heavy block
            h = {{0.5f, 0.92f}, {0.34f, 0.86f}, {0.30f, 0.64f}, {0.06f, 0.56f}, {0.06f, 0.26f - 0.03f * sk}, {0.22f, 0.10f}, {0.38f, 0.16f}, {0.5f, 0.06f}};
            break;
        case 9:  // ring wing
            h = {{0.5f, 0.96f}, {0.40f, 0.76f}, {0.16f, 0.72f}, {0.06f, 0.50f}, {0.16f, 0.28f + 0.03f * sk}, {0.30f, 0.40f}, {0.40f, 0.30f}, {0.36f, 0.06f}, {0.5f, 0.14f}};
            break;
        default:  // 10: star striker
            h = {{0.5f, 1.0f}, {0.42f, 0.70f}, {0.0f, 0.66f + 0.04f * sk}, {0.36f, 0.50f}, {0.10f, 0.08f}, {0.42f, 0.30f}, {0.5f, 0.18f}};
            break;
    }
    // Skins reshape the tips: a longer spike, a notched trailing edge, a wing fence.
    if (skin == 1) h.insert(h.begin() + 1, {0.47f, 0.86f});
    if (skin == 2 && h.size() > 3) {
        const Vector2 a = h[h.size() - 3], b = h[h.size() - 2];
        h.insert(h.end() - 2, Vector2{(a.x + b.x) * 0.5f + 0.05f, (a.y + b.y) * 0.5f + 0.08f});
    }
    if (skin == 3 && h.size() > 4) h.insert(h.begin() + 3, Vector2{h[2].x - 0.05f, h[2].y + 0.10f});
    return h;
}

const std::array<Color, 4> kSkinColors = {kCyan, kLime, kViolet, kGold};

Drawing Ship(int ship, int skin) {
    const Color c = kSkinColors[static_cast<size_t>(skin) % kSkinColors.size()];
    Drawing d = Neon(draw::Mirrored(ShipHalf(ship, skin)), c, 2.6f);
    // Cockpit and engines.
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.62f}, 0.07f, 6), Alpha(kWhite, 0.85f), c, kThin));
    const int engines = 1 + ship % 3;
    for (int e = 0; e < engines; ++e) {
        const float x = engines == 1 ? 0.5f : 0.40f + 0.2f * static_cast<float>(e) / static_cast<float>(engines - 1);
        Add(d, draw::Fill(draw::Polygon({x, 0.12f}, 0.045f, 8), Alpha(Mix(c, kWhite, 0.6f), 0.95f)));
    }
    // A spine line sets the ship's class apart at a glance.
    Add(d, draw::Stroke({{0.5f, 0.88f}, {0.5f, 0.30f}}, Alpha(Mix(c, kWhite, 0.5f), 0.9f), kThin));
    return d;
}

Drawing Drone(int n) {
    const Color c = Mix(kTeal, kSkinColors[static_cast<size_t>(n) % 4], 0.35f);
    Drawing d = Neon(draw::Polygon({0.5f, 0.5f}, 0.36f, 3 + n % 4, 90.0f, n % 2 ? 0.6f : 1.0f), c, 1.0f);
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.10f, 8), Alpha(kWhite, 0.9f)));
    return d;
}

// ---------------------------------------------------------------- enemies, rocks, bosses

Drawing Enemy(int n) {
    static const std::array<Color, 4> tones = {kMagenta, kOrange, kRed, kPurple};
    const Color c = tones[static_cast<size_t>(n) % tones.size()];
    std::vector<Vector2> o;
    switch (n % 7) {
        case 0: o = draw::Polygon({0.5f, 0.5f}, 0.44f, 6, 0.0f); break;                  // hex
        case 1: o = draw::Mirrored({{0.5f, 0.08f}, {0.30f, 0.30f}, {0.04f, 0.86f}, {0.26f, 0.70f}, {0.40f, 0.92f}, {0.5f, 0.80f}}); break;  // insect
        case 2: o = draw::Mirrored({{0.5f, 0.80f}, {0.26f, 0.66f}, {0.02f, 0.50f}, {0.20f, 0.34f}, {0.36f, 0.22f}, {0.5f, 0.26f}}); break;  // saucer
        case 3: o = draw::Polygon({0.5f, 0.5f}, 0.46f, 4, 45.0f, 0.55f); break;          // star
        case 4: o = draw::Mirrored({{0.5f, 0.02f}, {0.12f, 0.70f}, {0.22f, 0.96f}, {0.5f, 0.74f}}); break;  // fang
        case 5: o = draw::Polygon({0.5f, 0.5f}, 0.44f, 8, 22.5f); break;                 // octagon
        default: o = draw::Mirrored({{0.5f, 0.14f}, {0.06f, 0.40f}, {0.16f, 0.90f}, {0.5f, 0.64f}}); break;  // manta
    }
    Drawing d = Neon(std::move(o), c);
    // An eye that tells enemies from rocks and debris.
    const float eye = n == 12 ? 0.12f : 0.08f;
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.46f}, eye, 8), Alpha(Mix(c, kWhite, 0.7f), 1.0f)));
    if (n == 11) Add(d, draw::Stroke(draw::Polygon({0.5f, 0.5f}, 0.24f, 12), kWarn, kThin, true));  // the bomber
    if (n >= 7) Add(d, draw::Stroke({{0.22f, 0.28f}, {0.78f, 0.28f}}, c, kThin));
    return d;
}

Drawing Rock(int n) {
    std::vector<Vector2> o;
    const int corners = 8 + n % 3;
    for (int i = 0; i < corners; ++i) {
        const float a = static_cast<float>(i) * 2.0f * engine::Mathf::PI / static_cast<float>(corners);
        const float r = 0.34f + 0.1f * static_cast<float>(Hash(std::to_string(n * 31 + i)) % 100u) / 100.0f;
        o.emplace_back(0.5f + std::cos(a) * r, 0.5f + std::sin(a) * r);
    }
    const Color c = n == 5 ? kOrange : Mix(kSteel, kOrange, 0.12f * static_cast<float>(n % 3));
    Drawing d = Neon(std::move(o), c);
    d.glow = Alpha(c, 0.25f);
    Add(d, draw::Stroke({{0.32f, 0.60f}, {0.46f, 0.52f}, {0.52f, 0.36f}}, Alpha(c, 0.7f), kThin));
    return d;
}

Drawing Hazard(int n) {
    Drawing d = Neon(draw::Polygon({0.5f, 0.5f}, 0.46f, 4, 90.0f), kWarn);
    Add(d, draw::Stroke({{0.5f, 0.70f}, {0.5f, 0.42f}}, kWarn, kLine + 1.0f));
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.30f}, 0.04f, 8), kWarn));
    if (n % 2) Add(d, draw::Stroke(draw::Polygon({0.5f, 0.5f}, 0.36f, 4, 90.0f), Alpha(kRed, 0.8f), kThin, true));
    return d;
}

Drawing BossModule(std::string_view name) {
    const uint32_t h = Hash(name);
    const Color c = Mix(kRed, kPurple, static_cast<float>(h % 100u) / 100.0f);
    std::vector<Vector2> o;
    if (name.find("Core") != std::string_view::npos) o = draw::Polygon({0.5f, 0.5f}, 0.46f, 10, 90.0f, 0.78f);
    else if (name.find("Shield") != std::string_view::npos) o = draw::Polygon({0.5f, 0.5f}, 0.46f, 6, 90.0f);
    else if (name.find("Turret") != std::string_view::npos) o = {{0.3f, 0.05f}, {0.7f, 0.05f}, {0.7f, 0.55f}, {0.58f, 0.98f}, {0.42f, 0.98f}, {0.3f, 0.55f}};
    else if (name.find("Wing") != std::string_view::npos) o = {{0.02f, 0.2f}, {0.98f, 0.45f}, {0.98f, 0.8f}, {0.1f, 0.6f}};
    else if (name.find("Leg") != std::string_view::npos || name.find("Arm") != std::string_view::npos)
        o = {{0.35f, 0.02f}, {0.65f, 0.02f}, {0.75f, 0.98f}, {0.25f, 0.98f}};
    else if (name.find("Pod") != std::string_view::npos || name.find("Hatch") != std::string_view::npos)
        o = draw::Polygon({0.5f, 0.5f}, 0.46f, 8, 22.5f);
    else if (name.find("Spinner") != std::string_view::npos || name.find("Star") != std::string_view::npos)
        o = draw::Polygon({0.5f, 0.5f}, 0.48f, 5, 90.0f, 0.45f);
    else o = {{0.04f, 0.1f}, {0.96f, 0.1f}, {0.86f, 0.9f}, {0.14f, 0.9f}};  // plates, thorax, bodies
    Drawing d = Neon(std::move(o), c);
    Add(d, draw::Stroke(draw::Polygon({0.5f, 0.5f}, 0.18f, 6), Alpha(kOrange, 0.9f), kThin, true));
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.07f, 8), Alpha(Mix(kOrange, kWhite, 0.5f), 1.0f)));
    return d;
}

// ---------------------------------------------------------------- bullets

Drawing PlayerBullet(int n, bool mini) {
    static const std::array<Color, 4> tones = {kCyan, kLime, Color{0.45f, 0.65f, 1.0f}, Color{0.85f, 1.0f, 0.55f}};
    const Color c = tones[static_cast<size_t>(n) % tones.size()];
    Drawing d;
    const float w = mini ? 0.16f : 0.26f + 0.03f * static_cast<float>(n % 3);
    // A slim bolt with a white core, pointing up.
    std::vector<Vector2> bolt = draw::Mirrored({{0.5f, 0.98f}, {0.5f - w, 0.70f}, {0.5f - w * 0.7f, 0.04f}, {0.5f, 0.0f}});
    d.paths.push_back(draw::Fill(bolt, Alpha(c, 0.9f), Alpha(Mix(c, kWhite, 0.3f), 1.0f), kThin));
    d.paths.push_back(draw::Fill(draw::Mirrored({{0.5f, 0.86f}, {0.5f - w * 0.35f, 0.6f}, {0.5f, 0.14f}}), Alpha(kWhite, 0.95f)));
    d.glow = Alpha(c, 0.7f);
    d.scale = 1.1f;
    return d;
}

Drawing EnemyBullet(int n) {
    static const std::array<Color, 3> tones = {Color{1.0f, 0.22f, 0.42f}, kOrange, Color{1.0f, 0.35f, 0.95f}};
    const Color c = tones[static_cast<size_t>(n) % tones.size()];
    Drawing d;
    // Round and hot: a dark ring against the stars, a saturated rim and a white core.
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.44f, 16), Alpha(c, 1.0f), Color{0.12f, 0.0f, 0.04f, 1.0f}, 2.5f));
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.22f, 12), kWhite));
    if (n >= 3) d.paths.push_back(draw::Stroke(draw::Polygon({0.5f, 0.5f}, 0.44f, 4, 45.0f, 0.5f), kWarn, kThin, true));
    d.glow = Alpha(c, 0.85f);
    d.scale = 1.7f;
    return d;
}

// ---------------------------------------------------------------- pickups and icons

Drawing Coin(Color c) {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.42f, 20), Alpha(c, 1.0f), Mix(c, kWhite, 0.5f), kLine));
    d.paths.push_back(draw::Stroke(draw::Polygon({0.5f, 0.5f}, 0.27f, 20), Alpha(Mix(c, Color::black(), 0.35f), 1.0f), kThin, true));
    d.paths.push_back(draw::Fill({{0.44f, 0.30f}, {0.56f, 0.30f}, {0.56f, 0.70f}, {0.44f, 0.70f}}, Alpha(Mix(c, kWhite, 0.6f), 1.0f)));
    d.glow = Alpha(c, 0.5f);
    return d;
}

Drawing Crystal() {
    Drawing d;
    const std::vector<Vector2> gem = {{0.5f, 0.04f}, {0.94f, 0.62f}, {0.76f, 0.86f}, {0.24f, 0.86f}, {0.06f, 0.62f}};
    d.paths.push_back(draw::Fill(gem, Alpha(Color{0.35f, 0.75f, 1.0f}, 1.0f), Color{0.8f, 0.97f, 1.0f}, kLine));
    d.paths.push_back(draw::Stroke({{0.06f, 0.62f}, {0.94f, 0.62f}}, Color{0.8f, 0.97f, 1.0f}, kThin));
    d.paths.push_back(draw::Stroke({{0.36f, 0.86f}, {0.5f, 0.62f}, {0.64f, 0.86f}}, Color{0.8f, 0.97f, 1.0f}, kThin));
    d.paths.push_back(draw::Stroke({{0.5f, 0.62f}, {0.5f, 0.04f}}, Alpha(kWhite, 0.6f), kThin));
    d.glow = Alpha(kCyan, 0.5f);
    return d;
}

Drawing Ticket() {
    Drawing d;
    d.paths.push_back(draw::Fill({{0.06f, 0.22f}, {0.94f, 0.22f}, {0.94f, 0.40f}, {0.86f, 0.5f}, {0.94f, 0.60f}, {0.94f, 0.78f}, {0.06f, 0.78f},
                                  {0.06f, 0.60f}, {0.14f, 0.5f}, {0.06f, 0.40f}},
                                 Alpha(kMagenta, 1.0f), Mix(kMagenta, kWhite, 0.6f), kLine));
    d.paths.push_back(draw::Stroke({{0.62f, 0.28f}, {0.62f, 0.72f}}, Alpha(kWhite, 0.8f), kThin));
    d.glow = Alpha(kMagenta, 0.45f);
    return d;
}

Drawing Star(bool lit) {
    const Color c = lit ? kGold : Color{0.40f, 0.42f, 0.55f};
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.48f}, 0.48f, 5, 90.0f, 0.45f), Alpha(c, lit ? 1.0f : 0.7f), Mix(c, kWhite, 0.4f), kThin));
    if (lit) d.glow = Alpha(kGold, 0.6f);
    return d;
}

Drawing Lock() {
    Drawing d;
    d.paths.push_back(draw::Stroke({{0.30f, 0.50f}, {0.30f, 0.72f}, {0.40f, 0.86f}, {0.60f, 0.86f}, {0.70f, 0.72f}, {0.70f, 0.50f}}, Color{0.8f, 0.85f, 0.95f}, kLine + 1.0f));
    d.paths.push_back(draw::Fill({{0.18f, 0.08f}, {0.82f, 0.08f}, {0.82f, 0.52f}, {0.18f, 0.52f}}, Color{0.75f, 0.78f, 0.88f}, kWhite, kThin));
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.32f}, 0.07f, 8), Color{0.1f, 0.12f, 0.2f}));
    d.glow = Alpha(kWhite, 0.25f);
    return d;
}

Drawing ClanShield(int n) {
    const Color c = Mix(kViolet, kSkinColors[static_cast<size_t>(n) % 4], 0.4f);
    Drawing d = Neon({{0.5f, 0.02f}, {0.92f, 0.30f}, {0.92f, 0.92f}, {0.08f, 0.92f}, {0.08f, 0.30f}}, c);
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.56f}, 0.2f, 3 + n % 4, 90.0f, 0.5f), Alpha(Mix(c, kWhite, 0.6f), 1.0f)));
    return d;
}

Drawing Badge(int n) {
    // League badges climb from bronze through silver and gold to the neon leagues.
    static const std::array<Color, 7> tones = {Color{0.80f, 0.50f, 0.28f}, Color{0.75f, 0.80f, 0.88f}, kGold, kCyan, kViolet, kMagenta, kRed};
    const Color c = tones[static_cast<size_t>(n) % tones.size()];
    Drawing d = Neon(draw::Polygon({0.5f, 0.55f}, 0.42f, 6, 90.0f), c);
    Add(d, draw::Fill({{0.3f, 0.02f}, {0.42f, 0.2f}, {0.58f, 0.2f}, {0.7f, 0.02f}, {0.5f, 0.12f}}, Alpha(c, 1.0f)));
    const int pips = 1 + n % 4;
    for (int i = 0; i < pips; ++i)
        Add(d, draw::Fill(draw::Polygon({0.5f + 0.14f * (static_cast<float>(i) - 0.5f * static_cast<float>(pips - 1)), 0.55f}, 0.06f, 5, 90.0f, 0.45f),
                          Alpha(kWhite, 1.0f)));
    return d;
}

Drawing Heart() {
    Drawing d;
    std::vector<Vector2> half = {{0.5f, 0.08f}};
    for (int i = 0; i <= 8; ++i) {
        const float a = engine::Mathf::PI * (1.25f - 1.0f * static_cast<float>(i) / 8.0f);
        half.emplace_back(0.30f + 0.22f * std::cos(a), 0.66f + 0.22f * std::sin(a));
    }
    half.emplace_back(0.5f, 0.70f);
    d.paths.push_back(draw::Fill(draw::Mirrored(half), Alpha(kRed, 1.0f), Mix(kRed, kWhite, 0.5f), kThin));
    d.glow = Alpha(kRed, 0.5f);
    return d;
}


// ---------------------------------------------------------------- role glyphs

// What a button that shows no caption does, drawn on its face: pale strokes of the lock's
// weight with a cool glow, so the glyph reads on a face of any hue.
constexpr Color kGlyph{0.92f, 0.97f, 1.0f};
constexpr float kGlyphLine = kLine + 1.0f;

Drawing Glyph(std::vector<DrawPath> paths) {
    Drawing d;
    d.paths = std::move(paths);
    d.glow = Alpha(kCyan, 0.45f);
    return d;
}

DrawPath GlyphLine(std::vector<Vector2> points) { return draw::Stroke(std::move(points), kGlyph, kGlyphLine); }
// An outlined shape with a faint body, so the glyph keeps its silhouette on a bright face.
DrawPath GlyphShape(std::vector<Vector2> points) { return draw::Fill(std::move(points), Alpha(kGlyph, 0.18f), kGlyph, kLine); }
DrawPath GlyphDot(Vector2 at, float radius) { return draw::Fill(draw::Polygon(at, radius, 12), kGlyph); }

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

Drawing CloseGlyph() { return Glyph({GlyphLine({{0.24f, 0.24f}, {0.76f, 0.76f}}), GlyphLine({{0.24f, 0.76f}, {0.76f, 0.24f}})}); }

// The waiting spinner: an open ring, as a wheel turning.
Drawing WaitGlyph() {
    std::vector<Vector2> ring;
    for (int i = 0; i <= 12; ++i) {
        const float a = engine::Mathf::Deg2Rad * (90.0f - 300.0f * static_cast<float>(i) / 12.0f);
        ring.emplace_back(0.5f + 0.30f * std::cos(a), 0.5f + 0.30f * std::sin(a));
    }
    return Glyph({GlyphLine(std::move(ring)), GlyphDot({0.5f, 0.80f}, 0.07f)});
}

// A tick: the mark of the option chosen.
Drawing TickGlyph() { return Glyph({GlyphLine({{0.20f, 0.52f}, {0.42f, 0.30f}, {0.80f, 0.72f}})}); }

Drawing BackGlyph() {
    return Glyph({GlyphLine({{0.80f, 0.5f}, {0.24f, 0.5f}}), GlyphLine({{0.46f, 0.76f}, {0.20f, 0.5f}, {0.46f, 0.24f}})});
}

Drawing PauseGlyph() {
    return Glyph({draw::Fill(Box(0.26f, 0.20f, 0.42f, 0.80f), kGlyph), draw::Fill(Box(0.58f, 0.20f, 0.74f, 0.80f), kGlyph)});
}

Drawing HelpGlyph() {
    // A question mark: a hook over a short stem, and its dot.
    std::vector<Vector2> hook;
    for (int i = 0; i <= 8; ++i) {
        const float a = engine::Mathf::Deg2Rad * (165.0f - 215.0f * static_cast<float>(i) / 8.0f);
        hook.emplace_back(0.5f + 0.19f * std::cos(a), 0.64f + 0.18f * std::sin(a));
    }
    hook.emplace_back(0.5f, 0.40f);
    hook.emplace_back(0.5f, 0.33f);
    return Glyph({GlyphLine(std::move(hook)), GlyphDot({0.5f, 0.16f}, 0.06f)});
}

Drawing ChatGlyph() {
    // A speech bubble with its tail at the lower left and three dots of talk.
    const std::vector<Vector2> bubble = {{0.14f, 0.40f}, {0.20f, 0.34f}, {0.28f, 0.34f}, {0.22f, 0.14f}, {0.46f, 0.34f}, {0.80f, 0.34f},
                                         {0.86f, 0.40f}, {0.86f, 0.80f}, {0.80f, 0.86f}, {0.20f, 0.86f}, {0.14f, 0.80f}};
    return Glyph({GlyphShape(bubble), GlyphDot({0.34f, 0.60f}, 0.05f), GlyphDot({0.5f, 0.60f}, 0.05f), GlyphDot({0.66f, 0.60f}, 0.05f)});
}

Drawing SettingsGlyph() {
    // A gear of eight square teeth round a hole.
    std::vector<Vector2> gear;
    constexpr int kTeeth = 8;
    for (int t = 0; t < kTeeth; ++t) {
        const float mid = 2.0f * engine::Mathf::PI * static_cast<float>(t) / kTeeth;
        const float step = engine::Mathf::PI / kTeeth;
        for (const auto& [da, r] : {std::pair{-0.55f, 0.31f}, {-0.32f, 0.44f}, {0.32f, 0.44f}, {0.55f, 0.31f}})
            gear.emplace_back(0.5f + r * std::cos(mid + da * step), 0.5f + r * std::sin(mid + da * step));
    }
    return Glyph({GlyphShape(std::move(gear)), draw::Stroke(draw::Polygon({0.5f, 0.5f}, 0.13f, 16), kGlyph, kLine, true)});
}

Drawing ShareGlyph() {
    // Three nodes, one passing to the other two.
    return Glyph({GlyphLine({{0.70f, 0.76f}, {0.28f, 0.5f}, {0.70f, 0.24f}}), GlyphDot({0.70f, 0.76f}, 0.11f), GlyphDot({0.28f, 0.5f}, 0.11f),
                  GlyphDot({0.70f, 0.24f}, 0.11f)});
}

Drawing MailGlyph() {
    // An envelope and its flap.
    return Glyph({GlyphShape(Box(0.12f, 0.24f, 0.88f, 0.76f)), draw::Stroke({{0.14f, 0.74f}, {0.5f, 0.44f}, {0.86f, 0.74f}}, kGlyph, kLine)});
}

Drawing HomeGlyph() {
    // A house with a door.
    const std::vector<Vector2> house = {{0.5f, 0.86f}, {0.88f, 0.52f}, {0.76f, 0.52f}, {0.76f, 0.14f},
                                        {0.24f, 0.14f}, {0.24f, 0.52f}, {0.12f, 0.52f}};
    return Glyph({GlyphShape(house), draw::Fill(Box(0.42f, 0.14f, 0.58f, 0.40f), kGlyph)});
}

Drawing AvatarGlyph() {
    // A head over a pair of shoulders: a player's picture not yet loaded.
    std::vector<Vector2> shoulders;
    for (int i = 0; i <= 10; ++i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / 10.0f;
        shoulders.emplace_back(0.5f + 0.34f * std::cos(a), 0.14f + 0.30f * std::sin(a));
    }
    return Glyph({GlyphShape(std::move(shoulders)), draw::Fill(draw::Polygon({0.5f, 0.66f}, 0.17f, 16), Alpha(kGlyph, 0.18f), kGlyph, kLine)});
}

Drawing SoundGlyph() {
    // A loudspeaker and two waves of sound.
    const std::vector<Vector2> speaker = {{0.14f, 0.38f}, {0.30f, 0.38f}, {0.50f, 0.20f}, {0.50f, 0.80f}, {0.30f, 0.62f}, {0.14f, 0.62f}};
    return Glyph({GlyphShape(speaker), GlyphLine({{0.62f, 0.38f}, {0.68f, 0.5f}, {0.62f, 0.62f}}),
                  GlyphLine({{0.72f, 0.26f}, {0.84f, 0.5f}, {0.72f, 0.74f}})});
}

Drawing MusicGlyph() {
    // Two notes joined by their beam.
    return Glyph({GlyphLine({{0.38f, 0.26f}, {0.38f, 0.80f}, {0.76f, 0.88f}, {0.76f, 0.34f}}), GlyphDot({0.30f, 0.24f}, 0.10f),
                  GlyphDot({0.68f, 0.32f}, 0.10f)});
}

Drawing VibrateGlyph() {
    // A phone between the lines of its shaking.
    return Glyph({GlyphShape(Box(0.36f, 0.16f, 0.64f, 0.84f)), GlyphLine({{0.24f, 0.34f}, {0.18f, 0.42f}, {0.24f, 0.5f}, {0.18f, 0.58f}, {0.24f, 0.66f}}),
                  GlyphLine({{0.76f, 0.34f}, {0.82f, 0.42f}, {0.76f, 0.5f}, {0.82f, 0.58f}, {0.76f, 0.66f}})});
}

// ---------------------------------------------------------------- prize and menu pictures

// A chest: a box under a rounded lid, banded and locked; the epic one in violet with a gem.
Drawing Chest(bool epic) {
    const Color c = epic ? kViolet : kOrange;
    Drawing d = Neon(Box(0.10f, 0.10f, 0.90f, 0.56f), c);
    std::vector<Vector2> lid = {{0.10f, 0.56f}};
    for (int i = 0; i <= 10; ++i) {
        const float a = engine::Mathf::PI * (1.0f - static_cast<float>(i) / 10.0f);
        lid.emplace_back(0.5f + 0.40f * std::cos(a), 0.56f + 0.26f * std::sin(a));
    }
    Add(d, draw::Fill(std::move(lid), Body(Mix(c, kWhite, 0.15f)), c, kLine));
    Add(d, draw::Fill(Box(0.10f, 0.50f, 0.90f, 0.60f), Alpha(Mix(c, kGold, 0.5f), 1.0f)));
    Add(d, draw::Fill(Box(0.42f, 0.36f, 0.58f, 0.62f), Alpha(kGold, 1.0f), Mix(kGold, kWhite, 0.5f), kThin));
    if (epic) Add(d, draw::Fill(draw::Polygon({0.5f, 0.72f}, 0.08f, 4, 90.0f), Alpha(kCyan, 1.0f)));
    return d;
}

// A prize wheel: a rim, six spokes and the pointer over the top.
Drawing Wheel() {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.46f}, 0.40f, 24), Body(kMagenta), kMagenta, kLine));
    for (int i = 0; i < 6; ++i) {
        const float a = engine::Mathf::PI * static_cast<float>(i) / 3.0f;
        d.paths.push_back(draw::Stroke({{0.5f, 0.46f}, {0.5f + 0.38f * std::cos(a), 0.46f + 0.38f * std::sin(a)}}, Alpha(kGold, 1.0f), kThin));
    }
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.46f}, 0.08f, 12), Alpha(kGold, 1.0f)));
    d.paths.push_back(draw::Fill({{0.40f, 0.96f}, {0.60f, 0.96f}, {0.5f, 0.80f}}, Alpha(kWhite, 1.0f)));
    d.glow = Alpha(kMagenta, 0.5f);
    return d;
}

// A VIP level's crown: three points over a band, brighter at each level, with one pip a level
// up to five.
Drawing Crown(int level) {
    static const std::array<Color, 4> tones = {kSteel, kGold, kCyan, kMagenta};
    const Color c = tones[static_cast<size_t>(std::clamp((level + 4) / 5, 0, 3))];
    Drawing d = Neon({{0.10f, 0.18f}, {0.90f, 0.18f}, {0.90f, 0.50f}, {0.80f, 0.84f}, {0.66f, 0.56f}, {0.5f, 0.90f}, {0.34f, 0.56f},
                      {0.20f, 0.84f}, {0.10f, 0.50f}},
                     c);
    const int pips = std::clamp(level, 0, 5);
    for (int i = 0; i < pips; ++i)
        Add(d, draw::Fill(draw::Polygon({0.5f + 0.14f * (static_cast<float>(i) - 0.5f * static_cast<float>(pips - 1)), 0.32f}, 0.05f, 8),
                          Alpha(kWhite, 1.0f)));
    return d;
}

// One side of a super wing: a blade swept back from the hull, its tone by the wing.
Drawing WingSide(int n, bool left) {
    static const std::array<Color, 6> tones = {kCyan, kLime, kGold, kMagenta, kViolet, kTeal};
    const Color c = tones[static_cast<size_t>(std::max(n - 1, 0)) % tones.size()];
    std::vector<Vector2> blade = {{0.95f, 0.70f}, {0.95f, 0.40f}, {0.05f, 0.10f}, {0.30f, 0.45f}, {0.10f, 0.62f}};
    if (!left) {
        for (Vector2& v : blade) v.x = 1.0f - v.x;
    }
    Drawing d = Neon(std::move(blade), c);
    d.glow = Alpha(c, 0.45f);
    return d;
}

// A gift box with its ribbon: what an offer of packs holds.
Drawing GiftBox() {
    Drawing d = Neon(Box(0.12f, 0.10f, 0.88f, 0.64f), kMagenta);
    Add(d, draw::Fill(Box(0.06f, 0.60f, 0.94f, 0.76f), Body(kMagenta), kMagenta, kLine));
    Add(d, draw::Fill(Box(0.44f, 0.10f, 0.56f, 0.76f), Alpha(kGold, 1.0f)));
    Add(d, draw::Fill({{0.5f, 0.76f}, {0.30f, 0.94f}, {0.26f, 0.80f}}, Alpha(kGold, 1.0f)));
    Add(d, draw::Fill({{0.5f, 0.76f}, {0.70f, 0.94f}, {0.74f, 0.80f}}, Alpha(kGold, 1.0f)));
    return d;
}

// A bright arrow pointing down at what it marks (the next level, a hint's target).
Drawing MarkArrow() {
    Drawing d = Neon({{0.5f, 0.06f}, {0.92f, 0.50f}, {0.66f, 0.50f}, {0.66f, 0.94f}, {0.34f, 0.94f}, {0.34f, 0.50f}, {0.08f, 0.50f}}, kLime);
    d.glow = Alpha(kLime, 0.7f);
    return d;
}

// A soft light round something to be claimed.
Drawing Glow() {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.46f, 24), Alpha(kGold, 0.18f), Alpha(kGold, 0.9f), kThin));
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.40f, 16, 90.0f, 0.55f), Alpha(kGold, 0.35f)));
    d.glow = Alpha(kGold, 0.7f);
    d.additive = true;
    return d;
}

// A sale's tag: a label with its hole and a percent sign.
Drawing SaleTag() {
    Drawing d = Neon({{0.06f, 0.5f}, {0.34f, 0.86f}, {0.94f, 0.86f}, {0.94f, 0.14f}, {0.34f, 0.14f}}, kRed);
    Add(d, draw::Fill(draw::Polygon({0.30f, 0.5f}, 0.07f, 10), Alpha(kWhite, 1.0f)));
    Add(d, draw::Stroke({{0.52f, 0.30f}, {0.80f, 0.70f}}, Alpha(kWhite, 1.0f), kLine));
    Add(d, draw::Fill(draw::Polygon({0.55f, 0.64f}, 0.06f, 8), Alpha(kWhite, 1.0f)));
    Add(d, draw::Fill(draw::Polygon({0.77f, 0.36f}, 0.06f, 8), Alpha(kWhite, 1.0f)));
    return d;
}

// An event's coin: a violet coin stamped with a star, unlike the gold one.
Drawing EventCoin() {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.42f, 20), Alpha(kPurple, 1.0f), Mix(kPurple, kWhite, 0.5f), kLine));
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.24f, 5, 90.0f, 0.45f), Alpha(kWhite, 0.95f)));
    d.glow = Alpha(kPurple, 0.5f);
    return d;
}

// A tick: what is chosen.
Drawing Tick() {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.44f, 20), Alpha(kLime, 0.9f), Mix(kLime, kWhite, 0.5f), kThin));
    d.paths.push_back(draw::Stroke({{0.28f, 0.52f}, {0.44f, 0.34f}, {0.74f, 0.68f}}, Alpha(kWhite, 1.0f), kLine + 1.0f));
    d.glow = Alpha(kLime, 0.5f);
    return d;
}

// A country's flag: a cloth of two or three bands, across or down, in colours the country's code
// picks (every code its own cloth among the patterns); the unknown country's is a plain grey
// cloth with a question mark.
constexpr int kFlagPatterns = 24;
Drawing Flag(int n) {
    static const std::array<Color, 8> cloth = {kRed, kWhite, Color{0.15f, 0.35f, 0.9f}, kLime,
                                               kGold, Color{0.1f, 0.1f, 0.12f}, kOrange, kTeal};
    const Color a = cloth[static_cast<size_t>(n) % cloth.size()];
    const Color b = cloth[static_cast<size_t>(n / 8 + 1 + n % 3) % cloth.size()];
    const Color c = cloth[static_cast<size_t>(n + 3) % cloth.size()];
    const bool down = n % 2 == 1;
    const int bands = 2 + (n / 2) % 2;
    Drawing d;
    d.paths.push_back(draw::Fill(Box(0.04f, 0.18f, 0.96f, 0.82f), Alpha(a, 1.0f), Alpha(kWhite, 0.85f), kThin));
    // Bands after the first, each from its share of the cloth to the far edge, the later over it.
    for (int i = 1; i < bands; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(bands);
        const Color band = i == 1 ? b : c;
        if (down) d.paths.push_back(draw::Fill(Box(0.04f + 0.92f * t, 0.18f, 0.96f, 0.82f), Alpha(band, 1.0f)));
        else d.paths.push_back(draw::Fill(Box(0.04f, 0.18f, 0.96f, 0.82f - 0.64f * t), Alpha(band, 1.0f)));
    }
    d.glow = Alpha(kWhite, 0.15f);
    return d;
}
Drawing UnknownFlag() {
    Drawing d;
    d.paths.push_back(draw::Fill(Box(0.04f, 0.18f, 0.96f, 0.82f), Alpha(kSteel, 1.0f), Alpha(kWhite, 0.85f), kThin));
    d.paths.push_back(draw::Stroke({{0.40f, 0.62f}, {0.46f, 0.70f}, {0.56f, 0.70f}, {0.62f, 0.62f}, {0.60f, 0.54f}, {0.50f, 0.48f}, {0.50f, 0.40f}},
                                   Alpha(kWhite, 1.0f), kLine));
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.29f}, 0.04f, 8), Alpha(kWhite, 1.0f)));
    return d;
}

// A status light: a white disc that takes the colour its picture is tinted (green, red, grey).
Drawing StatusLight() {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.40f, 20), Alpha(kWhite, 1.0f), Alpha(kWhite, 0.6f), kThin));
    d.glow = Alpha(kWhite, 0.35f);
    return d;
}

// A reward cell's frame: a bright square rim, gold for a special reward.
Drawing CellFrame(bool special) {
    const Color c = special ? kGold : kCyan;
    Drawing d;
    d.paths.push_back(draw::Fill(Box(0.04f, 0.04f, 0.96f, 0.96f), Alpha(Body(c), 0.6f), c, kLine));
    d.glow = Alpha(c, special ? 0.6f : 0.3f);
    return d;
}

// A ship piece: a cut corner of a hull plate with its rivets.
Drawing ShipPiece() {
    Drawing d = Neon({{0.10f, 0.10f}, {0.90f, 0.10f}, {0.90f, 0.50f}, {0.50f, 0.90f}, {0.10f, 0.90f}}, kTeal);
    for (const Vector2 at : {Vector2{0.25f, 0.25f}, Vector2{0.75f, 0.25f}, Vector2{0.25f, 0.75f}})
        Add(d, draw::Fill(draw::Polygon(at, 0.05f, 8), Alpha(kWhite, 1.0f)));
    return d;
}

Drawing Pickup(int kind, int n) {
    // kind 0 lucky box, 1 quest token, 2 evolve core, 3 power-up.
    static const std::array<Color, 4> tones = {kGold, kLime, kViolet, kCyan};
    const Color c = Mix(tones[static_cast<size_t>(kind) % 4], kWhite, 0.08f * static_cast<float>(n % 4));
    Drawing d;
    if (kind == 0) d = Neon({{0.1f, 0.1f}, {0.9f, 0.1f}, {0.9f, 0.8f}, {0.1f, 0.8f}}, c);
    else if (kind == 1) d = Neon(draw::Polygon({0.5f, 0.5f}, 0.46f, 4, 90.0f), c);
    else if (kind == 2) d = Neon(draw::Polygon({0.5f, 0.5f}, 0.46f, 6, 90.0f, 0.7f), c);
    else d = Neon(draw::Polygon({0.5f, 0.5f}, 0.44f, 12), c);
    Add(d, draw::Fill(draw::Polygon({0.5f, 0.47f}, 0.16f, 3 + n % 5, 90.0f, n % 2 ? 0.5f : 1.0f), Alpha(Mix(c, kWhite, 0.7f), 1.0f)));
    d.scale = 1.2f;
    return d;
}

Drawing Part(int n) {
    static const std::array<Color, 5> tones = {kCyan, kMagenta, kGold, kLime, kOrange};
    const Color c = tones[static_cast<size_t>(n) % tones.size()];
    Drawing d;
    switch (n % 5) {
        case 0: d = Neon(draw::Polygon({0.5f, 0.5f}, 0.42f, 12), c); break;
        case 1: d = Neon(draw::Polygon({0.5f, 0.5f}, 0.46f, 4, 90.0f, 0.4f), c); break;
        case 2: d = Neon(draw::Polygon({0.5f, 0.5f}, 0.42f, 6, 0.0f), c); break;
        case 3: d = Neon({{0.2f, 0.1f}, {0.8f, 0.1f}, {0.8f, 0.9f}, {0.2f, 0.9f}}, c); break;
        default: d = Neon(draw::Polygon({0.5f, 0.5f}, 0.44f, 3), c); break;
    }
    return d;
}

Drawing Spark() {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.22f, 12), Alpha(kWhite, 0.95f)));
    d.glow = Alpha(kWhite, 0.9f);
    d.additive = true;
    return d;
}

// A flame or beam head: additive light.
Drawing Flame(Color c) {
    Drawing d;
    d.paths.push_back(draw::Fill(draw::Mirrored({{0.5f, 0.98f}, {0.30f, 0.55f}, {0.38f, 0.12f}, {0.5f, 0.02f}}), Alpha(c, 0.9f)));
    d.paths.push_back(draw::Fill(draw::Mirrored({{0.5f, 0.80f}, {0.42f, 0.45f}, {0.5f, 0.15f}}), Alpha(kWhite, 0.9f)));
    d.glow = Alpha(c, 0.8f);
    d.additive = true;
    return d;
}

// One frame of a lightning bolt: a jagged stroke across the cell from its left edge to its right,
// white-hot in the middle; the three frames differ in where the bolt kinks.
Drawing Lightning(int n) {
    static const float kinks[3][5] = {{0.30f, 0.72f, 0.38f, 0.66f, 0.44f},
                                      {0.68f, 0.34f, 0.70f, 0.28f, 0.58f},
                                      {0.42f, 0.76f, 0.26f, 0.62f, 0.36f}};
    std::vector<Vector2> zigzag{{0.0f, 0.5f}};
    for (int i = 0; i < 5; ++i) zigzag.push_back({(static_cast<float>(i) + 1.0f) / 6.0f, kinks[n % 3][i]});
    zigzag.push_back({1.0f, 0.5f});
    const Color c{0.55f, 0.75f, 1.0f, 1.0f};
    Drawing d;
    d.paths.push_back(draw::Stroke(zigzag, Alpha(c, 0.85f), kLine * 2.0f));
    d.paths.push_back(draw::Stroke(std::move(zigzag), Alpha(kWhite, 0.95f), kThin));
    d.glow = Alpha(c, 0.8f);
    d.additive = true;
    return d;
}

// ---------------------------------------------------------------- the table

constexpr int kShips = 10;
constexpr int kSkinsMax = 4;
constexpr int kEnemyLooks = 13;
constexpr int kRocks = 6;
constexpr int kPlayerBullets = 8;
constexpr int kMiniBullets = 6;
constexpr int kEnemyBullets = 6;
constexpr int kBadges = 7;
constexpr int kParts = 10;
constexpr int kVipLevels = 12;  // the VIP levels above none
constexpr int kWings = 6;
constexpr int kClans = 8;
const char* const kBossModules[] = {"Arm",  "Core",     "Hatch",    "LegL", "LegR",   "Plate",   "Pod",   "PodL",  "PodR", "ShieldGen",
                                    "SpinnerL", "SpinnerR", "Star", "Thorax", "TurretL", "TurretR", "WingL", "WingR", "Body"};

std::vector<std::pair<std::string, Drawing>> BuildAll() {
    std::vector<std::pair<std::string, Drawing>> all;
    auto put = [&](std::string key, Drawing d) { all.emplace_back(std::move(key), std::move(d)); };
    put("particle", Spark());
    for (int s = 1; s <= kShips; ++s)
        for (int k = 0; k < kSkinsMax; ++k) put("ship." + std::to_string(s) + "." + std::to_string(k), Ship(s, k));
    for (int n = 1; n <= 8; ++n) put("drone." + std::to_string(n), Drone(n));
    for (int n = 0; n < kEnemyLooks; ++n) put("enemy." + std::to_string(n), Enemy(n));
    put("miniboss", [] {
        Drawing d = Enemy(5);
        d.scale = 1.4f;
        return d;
    }());
    for (int n = 0; n < kRocks; ++n) put("rock." + std::to_string(n), Rock(n));
    for (int n = 0; n < 4; ++n) put("hazard." + std::to_string(n), Hazard(n));
    for (int n = 0; n < 3; ++n) put("lightning." + std::to_string(n), Lightning(n));
    for (const char* m : kBossModules) put(std::string("boss.") + m, BossModule(m));
    for (int n = 0; n < kPlayerBullets; ++n) put("pbullet." + std::to_string(n), PlayerBullet(n, false));
    for (int n = 0; n < kMiniBullets; ++n) put("pbullet.mini." + std::to_string(n), PlayerBullet(n, true));
    for (int n = 0; n < kEnemyBullets; ++n) put("ebullet." + std::to_string(n), EnemyBullet(n));
    for (int k = 0; k < 4; ++k)
        for (int n = 0; n < 8; ++n) put("pickup." + std::to_string(k) + "." + std::to_string(n), Pickup(k, n));
    put("icon.gold", Coin(kGold));
    put("icon.crystal", Crystal());
    put("icon.ticket", Ticket());
    put("icon.star", Star(true));
    put("icon.star.off", Star(false));
    put("icon.lock", Lock());
    put("icon.heart", Heart());
    put("icon.chest.normal", Chest(false));
    put("icon.chest.epic", Chest(true));
    put("icon.wheel", Wheel());
    for (int n = 0; n <= kVipLevels; ++n) put("icon.vip." + std::to_string(n), Crown(n));
    for (int n = 1; n <= kWings; ++n) {
        put("wing." + std::to_string(n) + ".left", WingSide(n, true));
        put("wing." + std::to_string(n) + ".right", WingSide(n, false));
    }
    put("icon.gift", GiftBox());
    put("icon.piece", ShipPiece());
    put("icon.eventcoin", EventCoin());
    put("icon.check", Tick());
    for (int n = 0; n < kFlagPatterns; ++n) put("flag." + std::to_string(n), Flag(n));
    put("flag.unknown", UnknownFlag());
    put("icon.status", StatusLight());
    put("mark.arrow", MarkArrow());
    put("fx.glow", Glow());
    put("icon.sale", SaleTag());
    put("frame.cell", CellFrame(false));
    put("frame.cell.special", CellFrame(true));
    for (int n = 0; n < kClans; ++n) put("icon.clan." + std::to_string(n), ClanShield(n));
    for (int n = 0; n < kBadges; ++n) put("icon.badge." + std::to_string(n), Badge(n));
    put("icon.close", CloseGlyph());
    put("icon.tick", TickGlyph());
    put("icon.wait", WaitGlyph());
    put("icon.back", BackGlyph());
    put("icon.pause", PauseGlyph());
    put("icon.help", HelpGlyph());
    put("icon.chat", ChatGlyph());
    put("icon.settings", SettingsGlyph());
    put("icon.share", ShareGlyph());
    put("icon.mail", MailGlyph());
    put("icon.home", HomeGlyph());
    put("icon.avatar", AvatarGlyph());
    put("icon.sound", SoundGlyph());
    put("icon.music", MusicGlyph());
    put("icon.vibrate", VibrateGlyph());
    put("flame.cyan", Flame(kCyan));
    put("flame.warm", Flame(kOrange));
    put("shield", [] {
        Drawing d;
        d.paths.push_back(draw::Fill(draw::Polygon({0.5f, 0.5f}, 0.46f, 24), Alpha(kCyan, 0.12f), Alpha(kCyan, 0.8f), kThin));
        d.glow = Alpha(kCyan, 0.4f);
        d.additive = true;
        return d;
    }());
    for (int n = 0; n < kParts; ++n) put("part." + std::to_string(n), Part(n));
    return all;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The number at the end of a name ("Bullet12" gives 12), or -1.
int TrailingNumber(std::string_view s) {
    size_t i = s.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(s[i - 1]))) --i;
    if (i == s.size() || s.size() - i > 6) return -1;
    int v = 0;
    for (size_t k = i; k < s.size(); ++k) v = v * 10 + (s[k] - '0');
    return v;
}

std::string_view LastSegment(std::string_view s) {
    const size_t slash = s.find_last_of('/');
    return slash == std::string_view::npos ? s : s.substr(slash + 1);
}

bool Has(const std::string& lower, const char* word) { return lower.find(word) != std::string::npos; }

std::string Num(const char* prefix, int n, int count) { return prefix + std::to_string(((n % count) + count) % count); }

// Escorts are numbered from 1.
std::string DroneKey(int n) { return "drone." + std::to_string((std::max(n, 1) - 1) % 8 + 1); }

// Icons by what their names say.
std::string IconKey(std::string_view name) {
    const std::string l = Lower(name);
    const int n = std::max(TrailingNumber(name), 0);
    if (Has(l, "gold") || Has(l, "coin")) return "icon.gold";
    if (Has(l, "crystal") || Has(l, "gem") || Has(l, "diamond")) return "icon.crystal";
    if (Has(l, "ticket")) return "icon.ticket";
    if (Has(l, "rank_") || Has(l, "badge") || Has(l, "league") || Has(l, "medal")) return Num("icon.badge.", n, kBadges);
    if (Has(l, "clan")) return Num("icon.clan.", n, kClans);
    if (Has(l, "lock") && !Has(l, "block") && !Has(l, "clock")) return "icon.lock";
    if (Has(l, "heart") || Has(l, "life")) return "icon.heart";
    if (l == "icontick") return "icon.tick";
    if (l == "iconwait") return "icon.wait";
    // A player's picture: the stand-in face until one is loaded.
    if (Has(l, "avatar")) return "icon.avatar";
    const size_t star = l.find("star");
    if (star != std::string::npos && l.compare(star, 5, "start") != 0) {
        if (Has(l, "dark") || Has(l, "unactive") || Has(l, "off") || Has(l, "disable")) return "icon.star.off";
        return "icon.star";
    }
    return {};
}

// The words of an object name, lower-case: "BtnCloseShop2" gives btn, close, shop;
// "BTN_BACK" gives btn, back.
std::vector<std::string> Words(std::string_view name) {
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) words.push_back(Lower(word));
        word.clear();
    };
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalpha(c)) {
            flush();  // digits and separators part words
            continue;
        }
        if (std::isupper(c) && !word.empty()) {
            const bool afterLower = std::islower(static_cast<unsigned char>(word.back()));
            const bool beforeLower = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            if (afterLower || (beforeLower && std::isupper(static_cast<unsigned char>(word.back())))) flush();  // "BTNClose"
        }
        word.push_back(static_cast<char>(c));
    }
    flush();
    return words;
}

// The glyph of a button by the role its name gives it, matched on whole words so that
// "Background" is no back button and "Closed" no close button. The first role listed wins.
std::string RoleKey(std::string_view name) {
    struct Role {
        const char* key;
        std::array<const char*, 4> words;
    };
    static const Role roles[] = {
        {"icon.close", {"close", "exit"}},
        {"icon.back", {"back"}},
        {"icon.home", {"home"}},
        {"icon.pause", {"pause"}},
        {"icon.settings", {"setting", "settings"}},
        {"icon.help", {"help", "info", "about", "detail"}},
        {"icon.share", {"share"}},
        {"icon.mail", {"mail", "mails", "inbox", "mailbox"}},
        {"icon.chat", {"chat"}},
        {"icon.avatar", {"avatar"}},
        {"icon.sound", {"sound"}},
        {"icon.music", {"music"}},
        {"icon.vibrate", {"vibrate", "vibration"}},
    };
    std::vector<std::string> words = Words(name);
    // Names run together after a button prefix ("btnclose") still say their role.
    for (const char* prefix : {"button", "btn"}) {
        for (size_t i = 0, n = words.size(); i < n; ++i) {
            if (words[i].size() > std::string_view(prefix).size() && words[i].starts_with(prefix))
                words.push_back(words[i].substr(std::string_view(prefix).size()));
        }
    }
    // Two words that make one ("FeedBack" is feedback, no way back).
    static const std::array<std::string_view, 5> compounds = {"feedback", "playback", "callback", "cashback", "comeback"};
    auto says = [&](std::string_view w) {
        for (size_t i = 0; i < words.size(); ++i) {
            if (words[i] != w) continue;
            const bool joined = i > 0 && std::find(compounds.begin(), compounds.end(), words[i - 1] + words[i]) != compounds.end();
            if (!joined) return true;
        }
        return false;
    };
    for (const Role& role : roles) {
        for (const char* w : role.words) {
            if (w && says(w)) return role.key;
        }
    }
    return {};
}

}  // namespace

std::string WorldSpriteKey(std::string_view spriteName) {
    const std::string_view name = LastSegment(spriteName);
    const int n = std::max(TrailingNumber(name), 0);
    if (name.starts_with("BulletMini")) return Num("pbullet.mini.", n, kMiniBullets);
    if (name.starts_with("Bullet")) return Num("pbullet.", n, kPlayerBullets);
    if (name.starts_with("Look")) return n < kEnemyLooks ? "enemy." + std::to_string(n) : Num("enemy.", n, kEnemyLooks);
    const std::string l = Lower(name);
    if (Has(l, "lightning")) return Num("lightning.", n, 3);
    if (Has(l, "ebull") || Has(l, "enemybullet") || Has(l, "bullenemy")) return Num("ebullet.", n, kEnemyBullets);
    if (Has(l, "stone") || Has(l, "rock") || Has(l, "iron")) return Num("rock.", n, kRocks);
    if (Has(l, "lucky")) return Num("pickup.0.", n, 8);
    if (Has(l, "quest") || Has(l, "halloween")) return Num("pickup.1.", n, 8);
    if (Has(l, "evolve")) return Num("pickup.2.", n, 8);
    if (Has(l, "bonus") || Has(l, "item")) return Num("pickup.3.", n, 8);
    if (Has(l, "fire") || Has(l, "jet") || Has(l, "flame")) return "flame.cyan";
    if (Has(l, "drone") || Has(l, "miniship")) return DroneKey(n);
    if (Has(l, "shield") || Has(l, "protect")) return "shield";
    if (std::string icon = IconKey(name); !icon.empty()) return icon;
    return Num("part.", static_cast<int>(Hash(name) % 1000u), kParts);
}

std::string InterfaceSpriteKey(std::string_view spriteName) {
    const std::string_view name = LastSegment(spriteName);
    // An event's coins are no gold: they get their own coin.
    if (name.starts_with("IconEventCoin")) return "icon.eventcoin";
    if (std::string icon = IconKey(name); !icon.empty()) return icon;
    const int n = TrailingNumber(name);
    // Pictures of ships and escorts in the hangar and on profile cards.
    if (spriteName.find("Ships/Ship") != std::string_view::npos || name.starts_with("Ship") || name.starts_with("IconShip")) {
        // "Ship3_2" is ship 3 wearing skin 2, as the skin views show it.
        if (const size_t under = name.find('_'); under != std::string_view::npos) {
            const int ship = TrailingNumber(name.substr(0, under));
            const int skin = TrailingNumber(name.substr(under + 1));
            if (ship >= 1 && skin >= 0)
                return "ship." + std::to_string(std::clamp(ship, 1, kShips)) + "." + std::to_string(std::min(skin, kSkinsMax - 1));
        }
        return "ship." + std::to_string(std::clamp(n, 1, kShips)) + ".0";
    }
    // A boss's picture in the boss tab: one of the bosses' own body drawings, by its number.
    if (spriteName.find("Bosses/Boss") != std::string_view::npos) {
        static constexpr const char* kBodies[] = {"boss.Body", "boss.Thorax", "boss.Core", "boss.Star"};
        return kBodies[static_cast<size_t>(std::max(n, 0)) % std::size(kBodies)];
    }
    if (name.starts_with("IconLucky")) return Num("pickup.0.", std::max(n, 0), 8);
    if (name.starts_with("IconQuest")) return Num("pickup.1.", std::max(n, 0), 8);  // a weekly quest's item
    if (name.starts_with("IconStone")) return "pickup.2.0";  // an evolve stone
    // A card's icon and its level's frame on the profile ("UI/Cards/Icon3", "UI/Cards/Frame2").
    if (spriteName.find("Cards/Icon") != std::string_view::npos) return Num("part.", std::max(n, 0), kParts);
    if (spriteName.find("Cards/Frame") != std::string_view::npos) return n >= 3 ? "frame.cell.special" : "frame.cell";
    // A power card's picture ("Card3_2": card 3 at level 2): one drawing per card.
    if (name.size() > 4 && name.starts_with("Card") && std::isdigit(static_cast<unsigned char>(name[4])))
        return Num("part.", std::atoi(std::string(name.substr(4)).c_str()), kParts);
    if (name.starts_with("Drone") || name.starts_with("IconDrone")) return DroneKey(n);
    // The default ship's picture where no ship is on sale; a ship sale's slot 0 to 5 is ship 4
    // to 9 (the sale packs of those ships, in their order).
    if (name.starts_with("sprShip")) return "ship.1.0";
    if ((name.starts_with("listSprShip") || name.starts_with("listShipSale")) && n >= 0)
        return "ship." + std::to_string(std::clamp(n + 4, 1, kShips)) + ".0";
    // The offer button's pack kinds and the sale icons beside them.
    if (name == "sprSaleGold") return "icon.gold";
    if (name == "sprSaleCrystal") return "icon.crystal";
    if (name == "sprSaleTicket") return "icon.ticket";
    if (name == "sprSaleShip") return "icon.gift";
    if (name.starts_with("sprCard")) return Num("part.", static_cast<int>(Hash(name) % 1000u), kParts);
    // The chest screen: the closed chests and what a chest's slot gave (by its reward index:
    // boosters, a life, crystals, gold, a start-ship use of ship 4 to 10, a ship piece).
    if (name == "ChestIdle" || name == "ChestNormal") return "icon.chest.normal";
    if (name == "ChestEpic") return "icon.chest.epic";
    if (name.starts_with("ChestReward") && n >= 0) {
        static constexpr const char* kRewards[] = {"pickup.0.0", "pickup.0.2", "pickup.0.5", "pickup.0.4", "icon.heart",
                                                   "icon.crystal", "icon.gold"};
        if (n < static_cast<int>(std::size(kRewards))) return kRewards[n];
        if (n <= 13) return "ship." + std::to_string(std::clamp(n - 3, 1, kShips)) + ".0";
        return "icon.piece";
    }
    if (name == "IconPiece" || name == "enough_piece") return "icon.piece";
    // The buy dialog's item pictures by item code (power, super, life, bomb, shield, then the
    // rest), and its bomb and shield kinds.
    if (name.starts_with("item_") && n >= 0) {
        static constexpr const char* kItems[] = {"pickup.0.0", "pickup.0.2", "icon.heart", "pickup.0.4", "pickup.0.5"};
        if (n < static_cast<int>(std::size(kItems))) return kItems[n];
        // Codes 5 to 13: one start use of ship 2 to 10.
        if (n <= 13) return "ship." + std::to_string(n - 3) + ".0";
        return Num("part.", n, kParts);
    }
    if (name.starts_with("bomb_")) return "pickup.0.4";
    if (name.starts_with("shield_")) return "pickup.0.5";
    // The same boosters by name (the gift scene's item tiles).
    if (name == "IconItemPower") return "pickup.0.0";
    if (name == "IconItemSuper") return "pickup.0.2";
    if (name == "IconItemBomb") return "pickup.0.4";
    if (name == "IconItemShield") return "pickup.0.5";
    if (name == "IconCheck") return "icon.check";
    // A country's flag, named by its two-letter code ("us"), and the unknown country's.
    if (name == "unknown") return "flag.unknown";
    if (name.size() == 2 && std::islower(static_cast<unsigned char>(name[0])) && std::islower(static_cast<unsigned char>(name[1])))
        return "flag." + std::to_string(Hash(name) % kFlagPatterns);
    // A member's state beside the name: one light, coloured by the state.
    if (name == "StatusLight") return "icon.status";
    // A clan aid's boosters, as the buy dialog draws them.
    if (name == "BoosterPower") return "pickup.0.0";
    if (name == "BoosterSuper") return "pickup.0.2";
    if (name == "BoosterBomb") return "pickup.0.4";
    if (name == "BoosterShield") return "pickup.0.5";
    // A VIP reward's claim: locked until the level is reached, a gift to claim, a tick once paid.
    if (name == "VipClaim0") return "icon.lock";
    if (name == "VipClaim1") return "icon.gift";
    if (name == "VipClaim2") return "icon.check";
    if (name == "ChestFrame") return "frame.cell";
    if (name == "ChestFrameSpecial") return "frame.cell.special";
    // The lucky spin's wheel and its spins.
    if (name == "sprSpin" || name == "IconSpin" || name == "IconWheel") return "icon.wheel";
    // A VIP level's badge ("Vip3").
    if (name.size() > 3 && name.starts_with("Vip") && n >= 0 && std::to_string(n) == name.substr(3))
        return "icon.vip." + std::to_string(std::min(n, kVipLevels));
    // One side of a super wing on the ship on show ("SuperWing2WingLeft").
    if (name.starts_with("SuperWing")) {
        const size_t side = name.find("Wing", 9);
        const int wing = side == std::string_view::npos ? 1 : TrailingNumber(name.substr(0, side));
        const bool left = name.ends_with("Left");
        return "wing." + std::to_string(std::clamp(wing, 1, kWings)) + (left ? ".left" : ".right");
    }
    // Marks: the next level's, a hint's arrow, the glow of a claim, a sale's tag.
    if (name == "FxSelectLV" || name.ends_with("Arrow")) return "mark.arrow";
    if (name.ends_with("Glow")) return "fx.glow";
    if (name == "sprButtonSale" || name == "SaleMark") return "icon.sale";
    // What an offer of packs holds.
    if (name == "sprSalePack" || name.starts_with("IconPack")) return "icon.gift";
    return {};
}

std::string ObjectKey(const engine::GameObject& object) {
    const std::string& tag = object.tag();
    const std::string_view name = object.name();
    const int n = std::max(TrailingNumber(name), 0);
    if (tag == "Player") {
        // The ship model shown now, and its skin.
        for (const engine::Transform* child : object.transform()->children()) {
            const engine::GameObject* model = child->gameObject();
            if (!model->activeSelf() || !model->name().starts_with("Ship")) continue;
            const int ship = std::clamp(TrailingNumber(model->name()), 1, kShips);
            int skin = 0;
            for (const engine::Transform* s : model->transform()->children()) {
                const engine::GameObject* g = s->gameObject();
                if (g->activeSelf() && g->name().starts_with("Skin")) {
                    skin = std::clamp(TrailingNumber(g->name()), 0, kSkinsMax - 1);
                    break;
                }
            }
            return "ship." + std::to_string(ship) + "." + std::to_string(skin);
        }
        return "ship.1.0";
    }
    if (name.starts_with("Drone") && n >= 1) return DroneKey(n);
    if (tag == "Ebull") {
        const std::string l = Lower(name);
        if (Has(l, "bomb")) return "ebullet.3";
        if (Has(l, "laser") || Has(l, "ray") || Has(l, "beam") || Has(l, "hazard") || Has(l, "trap")) return Num("hazard.", n, 4);
        return Num("ebullet.", static_cast<int>(Hash(name) % 3u), kEnemyBullets);
    }
    if (tag == "Enemy" || tag == "ShieldEnemy") {
        // Numbered modules of one kind (Pod0..Pod3) share their kind's drawing.
        std::string_view kind = name;
        while (!kind.empty() && std::isdigit(static_cast<unsigned char>(kind.back()))) kind.remove_suffix(1);
        for (std::string_view module : {name, kind}) {
            const std::string key = "boss." + std::string(module);
            if (engine::Looks::Find(key) >= 0) return key;
        }
        if (Lower(name).find("mini") != std::string::npos) return "miniboss";
        return Num("enemy.", static_cast<int>(Hash(name) % 13u), kEnemyLooks);
    }
    if (tag == "Rock") return Num("rock.", n, kRocks);
    if (tag == "bull" || tag == "bullDrone8") return Num("pbullet.", n, kPlayerBullets);
    if (tag == "shield" || tag == "protect10") return "shield";
    return {};
}

std::string ControlIconKey(std::string_view objectName) { return RoleKey(objectName); }

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (auto& [key, drawing] : BuildAll()) keys.push_back(key);
    return keys;
}

namespace {

struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Things of one family and name look alike, so the answer is kept by family and name; only the
// ship is asked each frame (its model and skin change).
int ObjectLook(const engine::GameObject& object) {
    if (object.tag() == "Player") {
        const std::string key = ObjectKey(object);
        return engine::Looks::Find(key);
    }
    static std::unordered_map<std::string, std::unordered_map<std::string, int, NameHash, std::equal_to<>>, NameHash, std::equal_to<>> cache;
    static int defined = -1;
    if (defined != engine::Looks::count()) {
        cache.clear();
        defined = engine::Looks::count();
    }
    auto& byName = cache[object.tag()];
    if (auto it = byName.find(object.name()); it != byName.end()) return it->second;
    const std::string key = ObjectKey(object);
    const int id = key.empty() ? -1 : engine::Looks::Find(key);
    byName.emplace(object.name(), id);
    return id;
}

}  // namespace

void InstallLooks() {
    for (auto& [key, drawing] : BuildAll()) engine::Looks::Define(key, std::move(drawing));
    engine::Looks::SetRules([](std::string_view name) { return engine::Looks::Find(WorldSpriteKey(name)); },
                            [](std::string_view name) {
                                const std::string key = InterfaceSpriteKey(name);
                                return key.empty() ? -1 : engine::Looks::Find(key);
                            },
                            ObjectLook);
    // Faces that stand for a currency (the balances' shop buttons, price tags) wear its icon;
    // a player's picture not loaded yet shows a stand-in face.
    engine::Looks::SetPanelIconRule([](std::string_view objectName) {
        const std::string key = IconKey(objectName);
        const bool shown = key == "icon.gold" || key == "icon.crystal" || key == "icon.ticket" || key == "icon.avatar";
        return shown ? engine::Looks::Find(key) : -1;
    });
    // Buttons without a caption say what they do with a glyph (close, back, pause, ...).
    engine::Looks::SetControlIconRule([](std::string_view objectName) {
        const std::string key = RoleKey(objectName);
        return key.empty() ? -1 : engine::Looks::Find(key);
    });
    engine::FrameDrawer::SetStarfield(true);
    engine::FrameDrawer::SetPanelStyle(true);
    engine::FrameDrawer::SetSceneFade(true);
}

}  // namespace art
