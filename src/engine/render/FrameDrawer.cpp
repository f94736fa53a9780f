/*
 * Turns the live scene into painter calls each frame, and answers which interface element lies
 * under a point. Draw and the queries share Paint: with a painter it draws background, world,
 * interface and cover in that order, and with null it skips the painting and only rebuilds the hit
 * and scroll lists. World components and canvases are first collected into lists, sorted back to
 * front, then drawn one by one, with looks from the atlas where one is found and plain shapes
 * coloured by name elsewhere. Hit testing works in screen pixels with y up, painting in painter
 * pixels with y down, and ToPainter is the step between them. The point buffers and the clip state
 * are members reused from call to call, so a helper that fills points_ overwrites what the last
 * one left there. The style switches and shape tables are process-wide statics, shared by all
 * drawers.
 */
#include "engine/render/FrameDrawer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/anim/ClipFile.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Looks.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A list and not a map, because order matters: the first entry that fits wins. As a local static
// it is built on first use, so a setter may run before other globals are ready.
std::vector<std::pair<std::string, SpriteShape>>& TagShapes() {
    static std::vector<std::pair<std::string, SpriteShape>> shapes;
    return shapes;
}

// Keys here are prefixes, tried in the order they were first added. With "Boss" ahead of
// "BossShot", an object named "BossShot1" gets the shape of "Boss", so longer prefixes must go in
// first.
std::vector<std::pair<std::string, SpriteShape>>& NameShapes() {
    static std::vector<std::pair<std::string, SpriteShape>> shapes;
    return shapes;
}

bool& PanelsOn() {
    static bool on = false;
    return on;
}

bool& StarfieldOn() {
    static bool on = false;
    return on;
}

// A layer's position in this list is its sort key, lower being further back. "Default" has to stay
// in it, since SortingLayerIndex sends unknown names there.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

// Each family's outline inside the unit square (0, 0 bottom-left), as a fan around its first
// point.
std::span<const Vector2> ShapePoints(SpriteShape shape) {
    static constexpr Vector2 kBox[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // An arrow head pointing up the sprite: the apex sees every other corner.
    static constexpr Vector2 kShip[] = {{0.5f, 1.0f}, {1.0f, 0.1f}, {0.5f, 0.32f}, {0.0f, 0.1f}};
    static constexpr Vector2 kEnemy[] = {{0.25f, 1}, {0.75f, 1}, {1, 0.5f}, {0.75f, 0}, {0.25f, 0}, {0, 0.5f}};
    static constexpr Vector2 kPickup[] = {{0.5f, 1}, {1, 0.5f}, {0.5f, 0}, {0, 0.5f}};
    // The cosines can't be computed in a constexpr array, so a lambda fills this one on the first
    // call. It must stay static: the function returns a span, which would dangle over a local
    // array.
    static const std::array<Vector2, 10> kBullet = [] {
        std::array<Vector2, 10> p{};
        for (size_t i = 0; i < p.size(); ++i) {
            const float a = static_cast<float>(i) * 2.0f * Mathf::PI / static_cast<float>(p.size());
            p[i] = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
        }
        return p;
    }();
    switch (shape) {
        case SpriteShape::Ship: return kShip;
        case SpriteShape::Enemy: return kEnemy;
        case SpriteShape::Bullet: return kBullet;
        case SpriteShape::Pickup: return kPickup;
        case SpriteShape::Box: break;
    }
    // Box lands here, and so would a value outside the enum, so the caller gets a drawable outline
    // of at least four points.
    return kBox;
}

// Climbs from the object to its root, and the nearest match wins. On each level tags are tried
// before name prefixes, so a child with a matching name beats a parent with a matching tag. When
// both tables are empty the climb is skipped, as nothing could match.
SpriteShape ShapeOf(const GameObject* object) {
    const auto& tags = TagShapes();
    const auto& names = NameShapes();
    if (tags.empty() && names.empty()) return SpriteShape::Box;
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        const GameObject* g = t->gameObject();
        for (const auto& [tag, shape] : tags)
            if (tag == g->tag()) return shape;
        // The test is on the start of the name, so "Enemy" also fits "Enemy (3)". An empty prefix
        // would fit whatever name it met and end the search there.
        for (const auto& [prefix, shape] : names)
            if (std::string_view(g->name()).starts_with(prefix)) return shape;
    }
    return SpriteShape::Box;
}

// The shape of an object that carries a family tag itself; false when it carries none.
bool OwnShape(const GameObject* object, SpriteShape& shape) {
    for (const auto& [name, s] : TagShapes()) {
        if (name == object->tag()) {
            shape = s;
            return true;
        }
    }
    return false;
}

bool FirstEnabledCollider(const Collider2D* c) {
    for (const auto& comp : c->gameObject()->components()) {
        if (auto* other = dynamic_cast<const Collider2D*>(comp.get()); other && other->enabled()) return other == c;
    }
    return false;
}

// Whether the object or something below it shows a sprite.
bool ShowsSprite(const GameObject* object) {
    if (!object->activeInHierarchy()) return false;
    for (const auto& comp : object->components()) {
        auto* r = dynamic_cast<const SpriteRenderer*>(comp.get());
        if (r && r->enabled() && r->sprite) return true;
    }
    for (const Transform* child : object->transform()->children())
        if (ShowsSprite(child->gameObject())) return true;
    return false;
}

Color Darker(Color c) { return {c.r * 0.35f, c.g * 0.35f, c.b * 0.35f, c.a}; }

// The look of a control's graphic while it is held down or cannot be used.
Color ControlTint(const Graphic* g, Color c) {
    // The first active Selectable on the same object that targets this graphic, or targets none,
    // decides. Unusable is tested before held, so a disabled control never looks pressed: white at
    // alpha 1 becomes 0.78 grey at alpha 0.5 when unusable, and 0.78 grey at alpha 1 when held.
    for (const auto& comp : g->gameObject()->components()) {
        auto* s = dynamic_cast<const Selectable*>(comp.get());
        if (!s || !s->isActiveAndEnabled()) continue;
        if (s->targetGraphic() && s->targetGraphic() != g) continue;
        if (!s->IsInteractable()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
        if (s->isPointerDown()) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
        return c;
    }
    return c;
}

// Uses the same matching rule as ControlTint. Keep the two in step, or a face could get a
// control's lip without its tint, or the tint without the lip.
const Selectable* ControlOf(const Graphic* g) {
    for (const auto& comp : g->gameObject()->components()) {
        auto* s = dynamic_cast<const Selectable*>(comp.get());
        if (!s || !s->isActiveAndEnabled()) continue;
        if (s->targetGraphic() && s->targetGraphic() != g) continue;
        return s;
    }
    return nullptr;
}

// Whether a label is shown on the element (a text of its own or of a child).
bool HasLabel(const GameObject* object) {
    // Looks at direct children only: a text two levels down is not counted. A child that is
    // switched off, or whose text is empty, leaves the face free to wear an icon.
    for (const Transform* child : object->transform()->children()) {
        const GameObject* c = child->gameObject();
        if (!c->activeSelf()) continue;
        if (const Text* t = c->GetComponent<Text>(); t && !t->text().empty()) return true;
    }
    const Text* own = object->GetComponent<Text>();
    return own && !own->text().empty();
}

// The weights add up to 1, so white gives 1 and black 0. Against the 0.45 limit used for text,
// pure red (0.21) counts as dark and pure green (0.72) as light.
float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// In painter pixels and not scaled with the painter's size, so outlines keep this weight at any
// resolution.
constexpr float kOutlinePixels = 1.5f;

// Accepts corners in either winding, which matters because a mirrored element runs the other way
// round.
bool InsideQuad(const Vector2 (&q)[4], Vector2 p) {
    // Inside a convex quad when p is on the same side of every edge.
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // A zero cross product means the point is on the line through this edge, which decides
        // nothing, so points on the border count as inside. A quad collapsed to a single point
        // gives zero four times, leaves sign at 0 and contains nothing.
        if (cross == 0.0f) continue;
        const int s = cross > 0.0f ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

}  // namespace

namespace {

// A known key is changed in place and keeps its position, and with it its priority in the lookups,
// while a new key goes to the end. Setting the same key twice therefore never leaves two entries.
void Put(std::vector<std::pair<std::string, SpriteShape>>& table, std::string key, SpriteShape shape) {
    for (auto& [name, s] : table) {
        if (name == key) {
            s = shape;
            return;
        }
    }
    table.emplace_back(std::move(key), shape);
}

}  // namespace

void FrameDrawer::SetTagShape(std::string tag, SpriteShape shape) { Put(TagShapes(), std::move(tag), shape); }

void FrameDrawer::SetNameShape(std::string prefix, SpriteShape shape) { Put(NameShapes(), std::move(prefix), shape); }

void FrameDrawer::SetStarfield(bool on) { StarfieldOn() = on; }

void FrameDrawer::SetPanelStyle(bool on) { PanelsOn() = on; }

namespace {

// One record for the process. Until a loaded scene has been heard of, since stays 0, so the fade
// is measured from the zero of the unscaled clock.
struct SceneFade {
    bool on = false;
    bool listening = false;
    double since = 0.0;  // unscaled seconds at which the active scene came up
};

SceneFade& Fade() {
    static SceneFade fade;
    return fade;
}

// How dark the fade in of the active scene is now (0: none), timed from when the scene came up,
// however seldom frames are drawn.
float FadeAlpha() {
    if (!Fade().on) return 0.0f;
    // Loaded once, on the first call made while the fade is on, and kept from then on. Calls made
    // while it is off return earlier and load nothing.
    static const AnimationClip clip = LoadClip("SceneFadeIn", 0.3f);
    const float t = static_cast<float>(Time::unscaledTimeAsDouble() - Fade().since);
    // Past the end the answer is 0 whatever the curve's last key holds, so a clip that ends above
    // zero can't leave the screen dark. The test for negative times covers a start mark that lies
    // ahead of the clock.
    if (t >= clip.length || t < 0.0f) return 0.0f;
    return std::clamp(SampleClip(clip, ClipCurve::Property::Alpha, t, 0.0f), 0.0f, 1.0f);
}

}  // namespace

void FrameDrawer::SetSceneFade(bool on) {
    SceneFade& f = Fade();
    f.on = on;
    // The listener is added once and never taken off, so the flag stops a second one when the fade
    // is switched off and on again. It goes on noting scene starts while the fade is off, so
    // turning it on later measures from the right moment.
    if (on && !f.listening) {
        f.listening = true;
        SceneManager::AddSceneLoadedListener([](const Scene&) { Fade().since = Time::unscaledTimeAsDouble(); });
    }
}

// Returns a look id, or -1 for no icon. Only an Image without a sprite or a RawImage without a
// texture qualifies, and only with the panel style on. The control table is asked first for
// controls, and the panel table answers when that has no entry.
int FrameDrawer::FaceIcon(const Graphic& g) {
    if (!PanelsOn()) return -1;
    if (const auto* image = dynamic_cast<const Image*>(&g)) {
        if (image->hasSprite()) return -1;
    } else if (const auto* raw = dynamic_cast<const RawImage*>(&g)) {
        if (!raw->textureName().empty()) return -1;
    } else {
        return -1;
    }
    const GameObject* object = g.gameObject();
    if (HasLabel(object)) return -1;
    // A button without a caption wears its role's glyph; a face that stands for a currency or a
    // badge wears its icon, so counts and prices beside it read at a glance.
    if (ControlOf(&g)) {
        if (const int glyph = Looks::ForControlIcon(object->name()); glyph >= 0) return glyph;
    }
    return Looks::ForPanelIcon(object->name());
}

// After this ShapeOf answers Box for everything, and colliders without a sprite disappear from the
// picture unless a look is found for their object.
void FrameDrawer::ClearShapes() {
    TagShapes().clear();
    NameShapes().clear();
}

void FrameDrawer::SetSortingLayers(std::vector<std::string> backToFront) {
    // A list without "Default" gets it at the very back: {"Rocks", "Ships"} becomes {"Default",
    // "Rocks", "Ships"}. Repeated names are kept, and the lookup then takes the first of them.
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end())
        backToFront.insert(backToFront.begin(), "Default");
    Layers() = std::move(backToFront);
}

// An unknown name is treated as "Default" wherever that stands. With {"Back", "Default", "Front"},
// "Front" gives 2 and "Fog" gives 1. It is a linear search made per renderer per frame, so the
// list is best kept short.
int FrameDrawer::SortingLayerIndex(std::string_view name) {
    const auto& layers = Layers();
    int fallback = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == name) return static_cast<int>(i);
        if (layers[i] == "Default") fallback = static_cast<int>(i);
    }
    return fallback;
}

// The colour depends on nothing but the name, so the same thing keeps its colour between frames
// and runs.
Color FrameDrawer::NameColor(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, so a name
        // with accents hashes alike on every platform. The multiplication may overflow: for
        // uint32_t that wraps by definition.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // Hue runs from 0 to just under 6, saturation from 0.45 to 0.84 and value from 0.80 to 0.99,
    // so no name comes out grey or dark. The shifts take different bits of the hash for each. For
    // hue 1.5, s 0.5 and v 0.8: c is 0.4, x is 0.2 and m is 0.4, case 1 applies, and the colour is
    // (0.6, 0.8, 0.4).
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    const float s = 0.45f + static_cast<float>((h >> 9) % 40u) / 100.0f;
    const float v = 0.8f + static_cast<float>((h >> 17) % 20u) / 100.0f;
    const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f)), m = v - c;
    float r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
        case 0: r = c, g = x; break;
        case 1: r = x, g = c; break;
        case 2: g = c, b = x; break;
        case 3: g = x, b = c; break;
        case 4: r = x, b = c; break;
        default: r = c, b = x; break;
    }
    return {r + m, g + m, b + m, 1.0f};
}

void FrameDrawer::Draw(Painter& painter) { Paint(&painter); }

// Takes a point in screen pixels, y up. The list is rebuilt first, so the answer fits the scene as
// it is now and not the last drawn frame. Later hits are painted on top, hence the walk from the
// back. Null when no touchable element is there.
GameObject* FrameDrawer::ElementAt(Vector2 screen) {
    Paint(nullptr);
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
        if (InsideQuad(it->corners, screen) && (!it->clipped || it->clip.Contains(screen))) return it->object;
    }
    return nullptr;
}

// Finds the scroll view that should react at a point, which may lie behind the topmost element if
// that element is part of its content. Like ElementAt, it rebuilds the lists first.
GameObject* FrameDrawer::ScrollViewAt(Vector2 screen) {
    Paint(nullptr);
    size_t over = 0;  // hits drawn up to and including the element under the point
    for (size_t i = hits_.size(); i-- > 0;) {
        const Hit& h = hits_[i];
        if (InsideQuad(h.corners, screen) && (!h.clipped || h.clip.Contains(screen))) {
            // Stored as index plus one so that 0 can mean nothing is under the point. In that case
            // the test further down accepts any area that contains the point.
            over = i + 1;
            break;
        }
    }
    GameObject* under = over > 0 ? hits_[over - 1].object : nullptr;
    // hitsBefore is how many hits existed when the area was noted. If the topmost element is hit
    // 2, over is 3: an area noted at 3 or later lies on top of it and is taken, while one noted at
    // 1 is taken only if the element sits below its object in the tree.
    for (auto it = scrollAreas_.rbegin(); it != scrollAreas_.rend(); ++it) {
        if (!InsideQuad(it->corners, screen) || (it->clipped && !it->clip.Contains(screen))) continue;
        // Over the element, or holding it among its rows.
        if (it->hitsBefore >= over || (under && under->transform()->IsChildOf(it->object->transform()))) return it->object;
    }
    return nullptr;
}

// One entry per hit, back to front, in screen pixels. The rectangle is the upright box around the
// corners, so for a rotated element it is larger than the element, and its corners may miss it.
std::vector<FrameDrawer::Touchable> FrameDrawer::Touchables() {
    Paint(nullptr);
    std::vector<Touchable> out;
    out.reserve(hits_.size());
    for (const Hit& h : hits_) {
        Vector2 lo = h.corners[0], hi = h.corners[0];
        for (const Vector2& c : h.corners) {
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
        }
        // Cuts the box down to the part the mask shows: x from 0 to 100 under a mask from 50 to
        // 200 is reported as 50 to 100. A point picked inside is then not behind the mask's edge.
        if (h.clipped) {
            lo = {std::max(lo.x, h.clip.xMin()), std::max(lo.y, h.clip.yMin())};
            hi = {std::min(hi.x, h.clip.xMax()), std::min(hi.y, h.clip.yMax())};
        }
        out.push_back({h.object, Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y)});
    }
    return out;
}

// The one walk behind both drawing and hit testing, so what is touched can't drift from what is
// shown. A null painter means query only.
void FrameDrawer::Paint(Painter* painter) {
    painter_ = painter;
    const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    screenH_ = sh;
    // Painter pixels per screen pixel: a painter 1920 wide for a screen 960 wide gives 2. Without
    // a painter the factors are 1, since nothing is converted for painting.
    kx_ = painter ? static_cast<float>(painter->width()) / sw : 1.0f;
    ky_ = painter ? static_cast<float>(painter->height()) / sh : 1.0f;
    hits_.clear();
    scrollAreas_.clear();
    seq_ = 0;
    clipped_ = false;

    Camera* camera = Camera::main();
    // Spent by DrawParticles across all systems of the frame, so it has to be reset here and not
    // per system.
    particleArea_ = 0.0f;
    paintArea_ = painter ? static_cast<float>(painter->width()) * static_cast<float>(painter->height()) : 1.0f;
    if (painter) painter->Clear(camera ? camera->backgroundColor : Color::black());
    if (painter) painter->BeginLayer(DrawLayer::Background);
    if (painter && StarfieldOn()) DrawStars();
    if (painter) painter->BeginLayer(DrawLayer::World);
    if (camera && painter) DrawWorld(*camera);
    if (painter) painter->BeginLayer(DrawLayer::Interface);

    canvases_.clear();
    // The flag starts afresh for each root, so a root holding graphics outside any canvas is
    // listed once for them, however many there are.
    for (GameObject* root : World::roots()) {
        bool listed = false;
        if (World::IsLive(root)) CollectCanvases(root, root, false, listed);
    }
    // Canvases of equal order keep the order they were collected in, so the later one in the
    // hierarchy lands on top and takes the touches. An unstable sort could swap them from frame to
    // frame.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const CanvasItem& a, const CanvasItem& b) { return a.order < b.order; });
    for (const CanvasItem& item : canvases_) {
        const Mapping m = MappingFor(item.canvas);
        DrawCanvasTree(item.root, m, item.canvas);
    }
    // The cover comes after the interface, so the fade darkens that too. The quad is given
    // directly in painter pixels, with no mapping.
    if (painter) {
        painter->BeginLayer(DrawLayer::Cover);
        if (const float a = FadeAlpha(); a > 0.0f) {
            const float w = static_cast<float>(painter->width()), h = static_cast<float>(painter->height());
            const Vector2 whole[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
            painter->FillFan(whole, {0.0f, 0.0f, 0.0f, a});
        }
    }
    // The painter belongs to the caller and is valid only for this call. Clearing the pointer also
    // makes Fill and DrawLook do nothing outside a frame.
    painter_ = nullptr;
}

// ---------------------------------------------------------------- world

void FrameDrawer::DrawWorld(const Camera& camera) {
    // Painter pixels per world unit, used for widths and sizes that don't go through a transform.
    // With a screen 960 high, orthographicSize 5 and ky_ 1 it is 960 / 10 = 96. The lower bound
    // avoids dividing by zero. It must be set before any item is drawn.
    unitPixels_ = static_cast<float>(Screen::height()) / (2.0f * std::max(camera.orthographicSize, 1e-4f)) * ky_;
    world_.clear();
    World::ForEachComponent([&](Component* c) {
        if (!c->isActiveAndEnabled()) return;
        if (auto* r = dynamic_cast<Renderer*>(c)) {
            if (dynamic_cast<ParticleSystemRenderer*>(r)) return;  // drawn with its system
            world_.push_back({SortingLayerIndex(r->sortingLayerName), r->sortingOrder, seq_++, c});
        } else if (dynamic_cast<ParticleSystem*>(c)) {
            int layer = 0, order = 0;
            if (auto* pr = c->GetComponent<ParticleSystemRenderer>()) {
                // Switching off the system's renderer hides its particles. A system with no
                // renderer component is still drawn, in layer 0 with order 0.
                if (!pr->enabled()) return;
                layer = SortingLayerIndex(pr->sortingLayerName);
                order = pr->sortingOrder;
            }
            world_.push_back({layer, order, seq_++, c});
        } else if (auto* col = dynamic_cast<Collider2D*>(c)) {
            SpriteShape shape;
            // Things without a sprite show their family's shape, or the drawing the look
            // table gives them.
            if ((OwnShape(col->gameObject(), shape) || Looks::ForObject(*col->gameObject()) >= 0) && FirstEnabledCollider(col))
                world_.push_back({SortingLayerIndex("Default"), 0, seq_++, c});
        }
    });
    // Layer first, then order within the layer. Equal items stay as they were visited, so
    // overlapping sprites don't flicker.
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    for (const WorldItem& item : world_) {
        Component* c = item.component;
        if (dynamic_cast<SpriteRenderer*>(c)) DrawSprite(camera, c);
        else if (dynamic_cast<ParticleSystem*>(c)) DrawParticles(camera, c);
        else if (dynamic_cast<LineRenderer*>(c)) DrawLine(camera, c);
        else if (dynamic_cast<TrailRenderer*>(c)) DrawTrail(camera, c);
        else if (dynamic_cast<Collider2D*>(c)) DrawStandIn(camera, c);
    }
}

void FrameDrawer::DrawStandIn(const Camera& camera, Component* c) {
    auto* col = static_cast<Collider2D*>(c);
    GameObject* object = col->gameObject();
    if (ShowsSprite(object)) return;
    SpriteShape shape = SpriteShape::Box;
    OwnShape(object, shape);
    // The half-unit square is for collider kinds other than circle and box. A circle's square is
    // its diameter wide: radius 0.4 gives 0.8 by 0.8.
    Vector2 size{0.5f, 0.5f};
    if (auto* circle = dynamic_cast<CircleCollider2D*>(col)) size = Vector2(2.0f, 2.0f) * circle->radius();
    else if (auto* box = dynamic_cast<BoxCollider2D*>(col)) size = box->size();
    // The lower-left corner in the object's own space. A box of size (2, 1) at offset (0.5, 0)
    // starts at (-0.5, -0.5). Rotation and scale come in later through TransformPoint.
    const Vector2 lo = col->offset() - size * 0.5f;
    const Transform* t = object->transform();
    if (const int look = Looks::ForObject(*object); look >= 0) {
        // The order lower-left, upper-left, upper-right, lower-right is what DrawLook relies on:
        // it takes the picture's up from corner 0 to 1 and its right from corner 0 to 3.
        const Vector3 corner[4] = {{lo.x, lo.y, 0}, {lo.x, lo.y + size.y, 0}, {lo.x + size.x, lo.y + size.y, 0}, {lo.x + size.x, lo.y, 0}};
        const Vector2 quad[4] = {WorldToPainter(camera, t->TransformPoint(corner[0])), WorldToPainter(camera, t->TransformPoint(corner[1])),
                                 WorldToPainter(camera, t->TransformPoint(corner[2])), WorldToPainter(camera, t->TransformPoint(corner[3]))};
        DrawLook(look, quad, Color::white());
        // Parts that travel with it and show nothing of their own (escorts beside a ship)
        // take the looks the table gives them, half a unit across.
        for (const Transform* child : t->children()) {
            const GameObject* part = child->gameObject();
            if (!part->activeSelf() || part->GetComponent<Collider2D>() || ShowsSprite(part)) continue;
            const int partLook = Looks::ForObject(*part);
            if (partLook < 0) continue;
            const Vector3 p = child->position();
            const Vector2 at = WorldToPainter(camera, p);
            const float half = 0.25f * unitPixels_;
            // Painter y grows down, so plus half is the lower side and the quad still starts at
            // the lower left. The square stays upright on screen: it follows the part's position
            // but not its rotation.
            const Vector2 q[4] = {at + Vector2(-half, half), at + Vector2(-half, -half), at + Vector2(half, -half), at + Vector2(half, half)};
            DrawLook(partLook, q, Color::white());
        }
        return;
    }
    points_.clear();
    for (Vector2 u : ShapePoints(shape)) {
        const Vector3 local{lo.x + size.x * u.x, lo.y + size.y * u.y, 0.0f};
        points_.push_back(WorldToPainter(camera, t->TransformPoint(local)));
    }
    OutlinedShape(NameColor(object->name()));
}

void FrameDrawer::DrawSprite(const Camera& camera, Component* c) {
    auto* r = static_cast<SpriteRenderer*>(c);
    if (!r->sprite) return;
    const Sprite& s = *r->sprite;
    // The pivot is a fraction of the size and sits at the local origin. Pivot (0.5, 0) with size
    // (2, 3) spans (-1, 0) to (1, 3). Off-centre it shows why a flip negates both ends: x from -1
    // to 3 becomes 1 to -3, mirrored about the pivot and not about the middle.
    Vector2 lo = Vector2::Scale(-s.pivot, s.size), hi = lo + s.size;
    // A flip mirrors the picture about the pivot: the picture's left edge goes to the right of
    // it (lo past hi), so the quad below shows the picture the other way round.
    if (r->flipX) lo.x = -lo.x, hi.x = -hi.x;
    if (r->flipY) lo.y = -lo.y, hi.y = -hi.y;
    const Transform* t = r->transform();
    // The sprite's own name has the first say, and the object is asked only if that finds nothing.
    // With neither, the family outline further down is used.
    int look = Looks::ForSprite(s.name);
    if (look < 0) look = Looks::ForObject(*r->gameObject());
    if (look >= 0) {
        const Vector2 quad[4] = {WorldToPainter(camera, t->TransformPoint({lo.x, lo.y, 0})),
                                 WorldToPainter(camera, t->TransformPoint({lo.x, hi.y, 0})),
                                 WorldToPainter(camera, t->TransformPoint({hi.x, hi.y, 0})),
                                 WorldToPainter(camera, t->TransformPoint({hi.x, lo.y, 0}))};
        DrawLook(look, quad, r->color);
        return;
    }
    points_.clear();
    for (Vector2 u : ShapePoints(ShapeOf(r->gameObject()))) {
        const Vector3 local{lo.x + (hi.x - lo.x) * u.x, lo.y + (hi.y - lo.y) * u.y, 0.0f};
        points_.push_back(WorldToPainter(camera, t->TransformPoint(local)));
    }
    // The name supplies the hue and the renderer's colour multiplies it, so tints and fades set on
    // the renderer still show, alpha included.
    OutlinedShape(NameColor(s.name) * r->color);
}

void FrameDrawer::DrawParticles(const Camera& camera, Component* c) {
    auto* ps = static_cast<ParticleSystem*>(c);
    if (ps->particles().empty()) return;
    // Sparks stay small: a few pixels whatever size the effect asks for, so a burst reads as
    // light around the hit and not as a blot over the play field.
    const float radius = std::clamp(ps->main.startSize * 0.12f * unitPixels_, 1.5f, 6.0f);
    // Every spark of a system shares one radius, taken from startSize. Only the position and the
    // fading differ between particles.
    const float lifetime = ps->main.startLifetime;
    Color tint = ps->main.startColor;
    // An effect left white takes a colour of its own, from its name.
    if (tint.r > 0.95f && tint.g > 0.95f && tint.b > 0.95f) {
        // Blending towards white keeps the sparks bright: a channel of 0 becomes 0.55 and a
        // channel of 1 stays 1.
        const Color hue = NameColor(ps->gameObject()->name());
        tint = {0.55f + 0.45f * hue.r, 0.55f + 0.45f * hue.g, 0.55f + 0.45f * hue.b, tint.a};
    }
    const int dot = Looks::Find("particle");
    // The limit is an area of the painter, shared by all systems of the frame. Systems are drawn
    // back to front, so those at the back spend first, and when a spark no longer fits the rest of
    // its system is dropped.
    const float budget = kParticleShare * paintArea_;
    const float area = 4.0f * radius * radius;  // the square the spark's light fills
    for (const Particle& p : ps->particles()) {
        if (particleArea_ + area > budget) return;  // the frame's share of effects is spent
        Color col = tint;
        // Fading out over the particle's life.
        if (lifetime > 0.0f) col.a *= 0.85f * Mathf::Clamp01(p.life / lifetime);
        // Sparks too faint to see are skipped before the area is counted, so they cost nothing of
        // the budget. At half its life a spark of full alpha is at 0.85 * 0.5 = 0.425.
        if (col.a <= 0.02f) continue;
        particleArea_ += area;
        const Vector2 at = WorldToPainter(camera, p.position);
        if (dot >= 0) {
            // Additive light: the tint's strength goes in its colour.
            const Color light{col.r * col.a, col.g * col.a, col.b * col.a, 1.0f};
            const Vector2 quad[4] = {at + Vector2(-radius, radius), at + Vector2(-radius, -radius), at + Vector2(radius, -radius),
                                     at + Vector2(radius, radius)};
            DrawLook(dot, quad, light);
        } else {
            Disc(at, radius, col);
        }
    }
}

void FrameDrawer::DrawLine(const Camera& camera, Component* c) {
    auto* line = static_cast<LineRenderer*>(c);
    const auto& pos = line->positions();
    const size_t n = pos.size();
    if (n < 2) return;
    const Transform* t = line->transform();
    auto at = [&](size_t i) {
        return WorldToPainter(camera, line->useWorldSpace ? pos[i] : t->TransformPoint(pos[i]));
    };
    // A loop has one segment more, back to the start: 4 points give 4 segments, the last from
    // point 3 to point 0 through the modulo. Two points are the least that make a line.
    const size_t segments = line->loop ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        // Each segment has one width and colour, sampled at its middle: 4 segments use 0.125,
        // 0.375, 0.625 and 0.875. The steps are thus even from either end.
        const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
        const float w = Mathf::Lerp(line->startWidth, line->endWidth, f) * line->widthMultiplier * unitPixels_;
        Segment(at(i), at((i + 1) % n), std::max(w, 1.0f), Color::Lerp(line->startColor, line->endColor, f));
    }
}

void FrameDrawer::DrawTrail(const Camera& camera, Component* c) {
    auto* trail = static_cast<TrailRenderer*>(c);
    const int n = trail->positionCount();
    // The oldest point first; the head (start width and colour) is where the object is now.
    Vector2 prev = WorldToPainter(camera, n > 0 ? trail->GetPosition(0) : trail->transform()->position());
    // There are n segments for n stored points, because the last one runs on to the object's
    // present position. That keeps the trail attached between recorded points. With none stored
    // the loop does not run.
    for (int i = 1; i <= n; ++i) {
        const Vector2 next = WorldToPainter(camera, i < n ? trail->GetPosition(i) : trail->transform()->position());
        // Turned round, since points come oldest first while the start values belong to the head.
        // For n = 4 the first segment gets 0.875 and the last 0.125.
        const float f = 1.0f - (static_cast<float>(i) - 0.5f) / static_cast<float>(n);  // 0 at the head
        const float w = Mathf::Lerp(trail->startWidth, trail->endWidth, f) * trail->widthMultiplier * unitPixels_;
        Segment(prev, next, std::max(w, 1.0f), Color::Lerp(trail->startColor, trail->endColor, f));
        prev = next;
    }
}

// ---------------------------------------------------------------- interface

void FrameDrawer::CollectCanvases(GameObject* object, GameObject* root, bool underCanvas, bool& rootListed) {
    if (!object->activeInHierarchy()) return;
    if (auto* canvas = object->GetComponent<Canvas>()) {
        // Returning here also leaves out the children, so a disabled canvas hides all that is
        // below it.
        if (!canvas->enabled()) return;
        // A nested canvas without its own sorting is not listed: DrawCanvasTree draws it along
        // with the canvas around it. DrawCanvasTree makes the same test, and the two must agree,
        // or a canvas would be drawn twice or not at all.
        if (canvas->isRootCanvas() || canvas->overrideSorting()) {
            canvases_.push_back({canvas->renderOrder(), seq_++, object, canvas});
        }
        underCanvas = true;
    } else if (!underCanvas && !rootListed && object->GetComponent<Graphic>()) {
        // A graphic outside any canvas puts its root in the list, with order 0 and no canvas. The
        // whole tree is drawn from that root, so one entry is enough.
        canvases_.push_back({0, seq_++, root, nullptr});
        rootListed = true;
    }
    for (Transform* child : object->transform()->children()) CollectCanvases(child->gameObject(), root, underCanvas, rootListed);
}

// Chooses how world positions of a canvas's elements become screen pixels. It is worked out once
// per canvas and handed down the tree. A nested canvas takes the mapping of its root canvas.
FrameDrawer::Mapping FrameDrawer::MappingFor(const Canvas* canvas) const {
    Mapping m;
    if (!canvas) return m;
    const Canvas* root = canvas->rootCanvas();
    if (root->renderMode() == RenderMode::WorldSpace) {
        m.kind = Mapping::Kind::World;
        return m;
    }
    m.kind = Mapping::Kind::Screen;
    m.canvas = root->transform();
    m.scale = root->scaleFactor();
    // The canvas's lower-left corner in its own space. Without a RectTransform the canvas is taken
    // as centred on its origin. For a rect of 800 by 600 that is (-400, -300), so with scale 2 the
    // local point (0, 0) maps to (800, 600).
    if (auto* rt = root->GetComponent<RectTransform>()) m.rectMin = rt->rect().min();
    else m.rectMin = root->screenRectSize() * -0.5f;
    return m;
}

Vector2 FrameDrawer::MapUi(const Mapping& m, const Vector3& world) const {
    switch (m.kind) {
        case Mapping::Kind::Screen: {
            const Vector3 local = m.canvas->InverseTransformPoint(world);
            return (Vector2(local.x, local.y) - m.rectMin) * m.scale;
        }
        case Mapping::Kind::World:
            if (const Camera* cam = Camera::main()) return cam->WorldToScreenPoint(world);
            return {world.x, world.y};
        case Mapping::Kind::Loose: break;
    }
    // With no canvas, one world unit counts as one pixel and the origin sits in the middle of the
    // screen.
    return Vector2(world.x, world.y) + Vector2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height())) * 0.5f;
}

void FrameDrawer::DrawCanvasTree(GameObject* object, const Mapping& mapping, const Canvas* own) {
    if (!object->activeInHierarchy()) return;
    // The canvas this walk started from must pass, or nothing would be drawn. Others that sort on
    // their own are left out here because they have their own entry in canvases_.
    if (auto* canvas = object->GetComponent<Canvas>(); canvas && canvas != own) {
        if (!canvas->enabled()) return;
        if (canvas->isRootCanvas() || canvas->overrideSorting()) return;  // drawn in its own turn
    }
    // An object's graphics go before its children, so children are painted over it and win the
    // touch.
    for (const auto& comp : object->components()) {
        auto* g = dynamic_cast<Graphic*>(comp.get());
        if (g && g->enabled()) DrawGraphic(g, mapping);
    }
    if (auto* scroll = object->GetComponent<ScrollRect>();
        scroll && scroll->enabled() && CanvasGroup::GroupsAllowRaycasts(object)) {
        if (RectTransform* view = scroll->viewport()) {
            Vector3 wc[4];
            view->GetWorldCorners(wc);
            // Noted after the object's own graphics and before its children. The count therefore
            // includes the view's background, so a touch on that finds this view, while its rows
            // come later and are matched by parentage.
            ScrollArea area{object, {}, clipped_, clip_, hits_.size()};
            for (int i = 0; i < 4; ++i) area.corners[i] = MapUi(mapping, wc[i]);
            scrollAreas_.push_back(area);
        }
    }
    // The mask found below holds for this object's children only. The object's own graphics are
    // already done, and the old values are put back at the end so that siblings are not clipped by
    // it.
    const bool wasClipped = clipped_;
    const Rect wasClip = clip_;
    if (auto* mask = object->GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = object->GetComponent<RectTransform>()) {
            Vector3 wc[4];
            rt->GetWorldCorners(wc);
            const Vector2 a = MapUi(mapping, wc[0]), b = MapUi(mapping, wc[2]);
            Rect r = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            if (clipped_) {
                // Nested masks narrow each other: a child shows only where all masks above it
                // overlap.
                r = Rect::MinMaxRect(std::max(r.xMin(), clip_.xMin()), std::max(r.yMin(), clip_.yMin()),
                                     std::min(r.xMax(), clip_.xMax()), std::min(r.yMax(), clip_.yMax()));
            }
            clipped_ = true;
            clip_ = r;
        }
    }
    for (Transform* child : object->transform()->children()) DrawCanvasTree(child->gameObject(), mapping, own);
    clipped_ = wasClipped;
    clip_ = wasClip;
}

void FrameDrawer::DrawGraphic(Graphic* g, const Mapping& mapping) {
    auto* rt = g->gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    Vector3 wc[4];
    rt->GetWorldCorners(wc);  // lower-left, upper-left, upper-right, lower-right
    Vector2 sc[4];
    for (int i = 0; i < 4; ++i) sc[i] = MapUi(mapping, wc[i]);
    if (clipped_) {
        float x0 = sc[0].x, x1 = sc[0].x, y0 = sc[0].y, y1 = sc[0].y;
        for (const Vector2& c : sc) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        // Wholly outside its mask: neither drawn nor touched.
        if (x1 <= clip_.xMin() || x0 >= clip_.xMax() || y1 <= clip_.yMin() || y0 >= clip_.yMax()) return;
    }
    // Recorded before the painter and alpha checks, so a fully transparent graphic can still be
    // touched, and a query builds the same list as a drawn frame.
    if (g->IsRaycastable() && CanvasGroup::GroupsAllowRaycasts(g->gameObject())) {
        hits_.push_back({g->gameObject(), {sc[0], sc[1], sc[2], sc[3]}, clipped_, clip_});
    }
    if (!painter_) return;
    // What is painted from here to the end of this call belongs to `g`.
    struct ElementScope {
        Painter& p;
        // Tied to the scope because the code below returns in many places, and each must end the
        // element. The clip scope is declared after this one, so it is undone first, while the
        // element is still open.
        ElementScope(Painter& painter, const Graphic* g) : p(painter) { p.BeginElement(g); }
        ~ElementScope() { p.BeginElement(nullptr); }
    } element(*painter_, g);
    // Inside a mask the painter clips to it for this element only.
    struct ClipScope {
        FrameDrawer& d;
        explicit ClipScope(FrameDrawer& drawer) : d(drawer) {
            if (!d.clipped_) return;
            // Turning y over swaps top and bottom, so the corners are sorted again before they
            // make a rectangle.
            const Vector2 a = d.ToPainter({d.clip_.xMin(), d.clip_.yMax()}), b = d.ToPainter({d.clip_.xMax(), d.clip_.yMin()});
            const Rect r = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
            d.painter_->SetClip(&r);
        }
        ~ClipScope() {
            if (d.clipped_) d.painter_->SetClip(nullptr);
        }
    } scope(*this);

    Color color = g->color();
    color.a *= CanvasGroup::CombinedAlpha(g->gameObject());
    color = ControlTint(g, color);
    if (color.a <= 0.0f) return;
    Vector2 pc[4];
    for (int i = 0; i < 4; ++i) pc[i] = ToPainter(sc[i]);

    if (auto* text = dynamic_cast<Text*>(g)) {
        const Rect r = rt->rect();
        const float width = Vector2::Distance(pc[0], pc[3]);
        // Painter pixels per local unit, read off the drawn width so that any scaling along the
        // way is included. A rect 200 wide drawn over 300 pixels gives 1.5, and font size 20 is
        // painted at 30. A rect without width falls back on the canvas scale.
        const float scale = r.width > 0.0f ? width / r.width : mapping.scale * kx_;
        TextDraw d;
        d.text = text->text();
        d.richText = text->supportRichText();
        d.pixelSize = static_cast<float>(text->fontSize()) * scale;
        d.style = text->fontStyle();
        d.alignment = text->alignment();
        d.wrap = text->horizontalOverflow() == HorizontalWrapMode::Wrap;
        d.color = color;
        // Dark text was meant for light boxes; on the dark panels it is drawn light.
        if (PanelsOn() && Luminance(color) < 0.45f) d.color = Color(0.93f, 0.96f, 1.0f, color.a);
        d.min = {std::min(pc[0].x, pc[2].x), std::min(pc[1].y, pc[0].y)};
        d.size = {std::fabs(pc[2].x - pc[0].x), std::fabs(pc[0].y - pc[1].y)};
        // Text under one pixel high can't be read, so it is not sent to the painter.
        if (!d.text.empty() && d.pixelSize >= 1.0f) painter_->DrawText(d);
        return;
    }

    bool named = false;
    std::string_view pictureName;
    if (auto* image = dynamic_cast<Image*>(g)) {
        if (image->hasSprite()) {
            pictureName = image->spriteName();
            // An icon, badge or picture the look table draws: fitted square in the middle.
            if (const int look = PanelsOn() ? Looks::ForInterface(pictureName) : -1; look >= 0) {
                const Vector2 centre = (pc[0] + pc[2]) * 0.5f;
                const float w = Vector2::Distance(pc[0], pc[3]), h = Vector2::Distance(pc[0], pc[1]);
                const float side = std::min(w, h);
                // Steps half the square's side along the element's own edges, so the picture turns
                // with it. A 100 by 40 element gets a 40 by 40 picture in its middle. The tests on
                // w and h avoid dividing by zero.
                const Vector2 right = w > 0.0f ? (pc[3] - pc[0]) * (0.5f * side / w) : Vector2();
                const Vector2 up = h > 0.0f ? (pc[1] - pc[0]) * (0.5f * side / h) : Vector2();
                const Vector2 square[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
                DrawLook(look, square, color);
                return;
            }
            color = NameColor(image->spriteName()) * color;
            named = true;
        }
        if (image->type() == Image::Type::Filled && image->fillAmount() < 1.0f) {
            const float f = image->fillAmount();
            // An empty bar paints nothing, not even an outline. It can still be touched, as its
            // hit is already recorded.
            if (f <= 0.0f) return;
            const int origin = image->fillOrigin();
            points_.clear();
            if (image->fillMethod() == Image::FillMethod::Horizontal) {
                // From the left edge (origin 0) or the right one.
                const float a = origin == 1 ? 1.0f - f : 0.0f, b = origin == 1 ? 1.0f : f;
                // The two fractions mark the filled part of the width. A fill of 0.25 gives 0 to
                // 0.25 from the left and 0.75 to 1 from the right.
                points_ = {Vector2::Lerp(pc[0], pc[3], a), Vector2::Lerp(pc[1], pc[2], a), Vector2::Lerp(pc[1], pc[2], b),
                           Vector2::Lerp(pc[0], pc[3], b)};
            } else if (image->fillMethod() == Image::FillMethod::Vertical) {
                // From the bottom edge (origin 0) or the top one.
                const float a = origin == 1 ? 1.0f - f : 0.0f, b = origin == 1 ? 1.0f : f;
                points_ = {Vector2::Lerp(pc[0], pc[1], a), Vector2::Lerp(pc[0], pc[1], b), Vector2::Lerp(pc[3], pc[2], b),
                           Vector2::Lerp(pc[3], pc[2], a)};
            } else {
                // Radial fills as a pie from the centre, starting at the origin's side (bottom,
                // left, top, right), in the fill's direction.
                const Vector2 centre = (pc[0] + pc[2]) * 0.5f;
                const Vector2 ax = (pc[3] - pc[0]) * 0.5f, ay = (pc[0] - pc[1]) * 0.5f;  // right, down
                static constexpr float kStart[] = {0.5f, 1.0f, 1.5f, 0.0f};  // in half turns from the right
                // The double modulo keeps the index between 0 and 3 for negative origins too: -1
                // gives 3.
                const float start = kStart[((origin % 4) + 4) % 4] * Mathf::PI;
                const float dir = image->fillClockwise() ? 1.0f : -1.0f;  // painter y runs down
                // More steps for a larger slice: 0.5 gives 16, and a sliver still gets 2, which
                // with the centre is enough points for a fan.
                const int steps = std::max(2, static_cast<int>(32.0f * f));
                points_.push_back(centre);
                for (int i = 0; i <= steps; ++i) {
                    // Origin 0 clockwise with a fill of 0.5 runs from half a turn-half (bottom)
                    // through 1.0 (left) to 1.5 (top), in multiples of pi. The centre being the
                    // fan's first point keeps the pie right even past half a turn.
                    const float a = start + dir * 2.0f * Mathf::PI * f * static_cast<float>(i) / static_cast<float>(steps);
                    points_.push_back(centre + ax * std::cos(a) + ay * std::sin(a));
                }
            }
            Fill(points_, color);
            return;
        }
    } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
        if (!raw->textureName().empty()) {
            pictureName = raw->textureName();
            color = NameColor(raw->textureName()) * color;
            named = true;
        }
    } else {
        return;  // a graphic kind with nothing of its own to show
    }
    if (PanelsOn() && DrawPanel(g, pc, color, named, pictureName)) {
        // A face without a picture of its own says what it does with an icon.
        if (!named) {
            if (const int icon = FaceIcon(*g); icon >= 0) {
                const Vector2 centre = (pc[0] + pc[2]) * 0.5f;
                const float w = Vector2::Distance(pc[0], pc[3]), h = Vector2::Distance(pc[0], pc[1]);
                const float side = 0.72f * std::min(w, h);
                // Dividing by w and h needs no test here: DrawPanel returned true, which it does
                // only when both are at least 4.
                const Vector2 right = (pc[3] - pc[0]) * (0.5f * side / w), up = (pc[1] - pc[0]) * (0.5f * side / h);
                const Vector2 square[4] = {centre - right - up, centre - right + up, centre + right + up, centre + right - up};
                DrawLook(icon, square, Color(1.0f, 1.0f, 1.0f, color.a));
            }
        }
        return;
    }
    // Reached with the panel style off, or when the element was too small for a panel.
    Fill(pc, color);
    if (named) Outline(pc, kOutlinePixels, Darker(color));
}

// ---------------------------------------------------------------- primitives

Vector2 FrameDrawer::ToPainter(Vector2 s) const { return {s.x * kx_, (screenH_ - s.y) * ky_}; }

Vector2 FrameDrawer::WorldToPainter(const Camera& camera, const Vector3& world) const {
    return ToPainter(camera.WorldToScreenPoint(world));
}

// Drops what can't be seen or drawn: fewer than three points, no alpha, or no painter. Callers can
// pass an emptied points_ without checking.
void FrameDrawer::Fill(std::span<const Vector2> points, Color color) {
    if (painter_ && points.size() >= 3 && color.a > 0.0f) painter_->FillFan(points, color);
}

void FrameDrawer::Segment(Vector2 a, Vector2 b, float width, Color color) {
    Vector2 d = b - a;
    const float len = d.magnitude();
    if (len <= 1e-4f) return;
    // The normal is as long as the segment, so dividing by len and taking half the width puts each
    // side half a width out. From (0, 0) to (10, 0) with width 4, n is (0, 2). The length test
    // above keeps the division sound.
    const Vector2 n = Vector2(-d.y, d.x) * (0.5f * width / len);
    const Vector2 quad[4] = {a + n, b + n, b - n, a - n};
    Fill(quad, color);
}

// Works on points_, which the caller must have filled, and leaves it with twice as many points.
// Whoever uses the buffer next has to clear it.
void FrameDrawer::OutlinedShape(Color fill) {
    // The outline is the shape grown by its width and drawn darker underneath: two fans, where an
    // edge-by-edge outline would draw a quad per side (thousands of bullets make that count).
    const size_t n = points_.size();
    if (n < 3) return;
    Vector2 centre;
    for (size_t i = 0; i < n; ++i) centre += points_[i];
    centre = centre * (1.0f / static_cast<float>(n));
    for (size_t i = 0; i < n; ++i) {
        const Vector2 d = points_[i] - centre;
        const float len = d.magnitude();
        points_.push_back(len > 1e-4f ? points_[i] + d * (kOutlinePixels / len) : points_[i]);
    }
    // Taken only after the last push_back, since growing the vector may move its storage and leave
    // an earlier span dangling. The first n points are the shape and the rest the grown copy,
    // which goes first so that the shape covers it.
    const std::span<const Vector2> all(points_);
    Fill(all.subspan(n), Darker(fill));
    Fill(all.first(n), fill);
}

void FrameDrawer::Outline(std::span<const Vector2> points, float width, Color color) {
    for (size_t i = 0; i < points.size(); ++i) Segment(points[i], points[(i + 1) % points.size()], width, color);
}

void FrameDrawer::DrawLook(int id, const Vector2 (&quad)[4], Color tint) {
    const Drawing* d = Looks::Get(id);
    if (!painter_ || !d || tint.a <= 0.0f) return;
    // Grown about the centre by the drawing's scale, then by the cell's glow room.
    const Vector2 centre = (quad[0] + quad[2]) * 0.5f;
    const Vector2 right = (quad[3] - quad[0]) * 0.5f, up = (quad[1] - quad[0]) * 0.5f;
    // The cell has glow room on both sides, hence twice the share. With scale 1 and a share of 0.1
    // the quad grows by 1.2, so the drawing itself still fills the rectangle asked for.
    const float k = d->scale * (1.0f + 2.0f * Looks::PadShare());
    const Vector2 r = right * k, u = up * k;
    const Vector2 grown[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
    painter_->DrawImage(Looks::Atlas(), Looks::CellRect(id), grown, tint, d->additive);
}

// Leaves the outline in points_, replacing what was there, so a caller that needs an earlier shape
// must copy it first. A quad with no width or height leaves the buffer empty.
void FrameDrawer::RoundedQuad(const Vector2 (&q)[4], float radius) {
    points_.clear();
    const float w = Vector2::Distance(q[0], q[3]), h = Vector2::Distance(q[0], q[1]);
    if (w <= 0.0f || h <= 0.0f) return;
    const Vector2 ux = (q[3] - q[0]) * (1.0f / w), uy = (q[1] - q[0]) * (1.0f / h);  // along the width and the height
    // Limited to half the shorter side, so the arcs of neighbouring corners meet at most and never
    // cross.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    // Corner centres, going round: bottom-left, bottom-right, top-right, top-left.
    const Vector2 centres[4] = {q[0] + ux * r + uy * r, q[3] - ux * r + uy * r, q[2] - ux * r - uy * r, q[1] + ux * r - uy * r};
    constexpr int kSteps = 4;
    for (int c = 0; c < 4; ++c) {
        // Each corner covers a quarter turn, starting where the last ended: bottom-left goes from
        // pi to 1.5 pi, bottom-right on to 2 pi. Five points a corner make 20, in the same order
        // for any size, so two such outlines match point by point.
        const float start = Mathf::PI + static_cast<float>(c) * 0.5f * Mathf::PI;
        for (int i = 0; i <= kSteps; ++i) {
            const float a = start + 0.5f * Mathf::PI * static_cast<float>(i) / kSteps;
            points_.push_back(centres[c] + ux * (std::cos(a) * r) + uy * (std::sin(a) * r));
        }
    }
}

bool FrameDrawer::DrawPanel(Graphic* g, const Vector2 (&pc)[4], Color color, bool named, std::string_view name) {
    const float w = Vector2::Distance(pc[0], pc[3]), h = Vector2::Distance(pc[0], pc[1]);
    // Too small for corners and a rim. The caller then fills the plain quad.
    if (w < 4.0f || h < 4.0f) return false;
    // An unnamed face counts as having no colour chosen when all three channels are above 0.9. One
    // channel at or below that is enough for its colour to be kept.
    const bool plain = !named && !(color.r > 0.9f && color.g > 0.9f && color.b > 0.9f);
    // A 100 by 40 face gets 40 * 0.22 = 8.8. The floor of 0.5 on ky_ keeps the upper limit at 7 or
    // more: std::clamp needs it not to fall below the lower limit of 3, whose result would be
    // undefined.
    const float radius = std::clamp(std::min(w, h) * 0.22f, 3.0f, 14.0f * std::max(ky_, 0.5f));
    if (plain) {
        // A colour the game chose (a dimmer, a bar, a swatch): kept, with rounded corners.
        RoundedQuad(pc, radius);
        Fill(points_, color);
        return true;
    }
    // A panel or button face: a deep tone of its hue, a bright rim.
    const Color hue = named ? color : NameColor(g->gameObject()->name()) * color;
    (void)name;
    // Small shares of the hue keep the face dark whatever the colour, while the rim starts at
    // 0.35. A red of 0.5 gives 0.14 in the face and 0.675 in the rim.
    const Color face{0.06f + hue.r * 0.16f, 0.07f + hue.g * 0.16f, 0.13f + hue.b * 0.18f, std::min(color.a, 1.0f) * 0.94f};
    const Color rim{0.35f + 0.65f * hue.r, 0.35f + 0.65f * hue.g, 0.35f + 0.65f * hue.b, color.a};
    const Selectable* control = ControlOf(g);
    const float lip = control ? std::clamp(h * 0.08f, 2.0f, 5.0f * std::max(ky_, 0.5f)) : 0.0f;
    const bool held = control && control->isPointerDown() && control->IsInteractable();
    // Painter y grows down: the lip shows under the face, and a held button sinks onto it.
    const Vector2 down = h > 0.0f ? (pc[0] - pc[1]) * (1.0f / h) : Vector2(0.0f, 1.0f);
    const bool lipShown = control && !held;
    lipPoints_.clear();
    if (lipShown) {
        const Vector2 base[4] = {pc[0] + down * lip, pc[1] + down * lip, pc[2] + down * lip, pc[3] + down * lip};
        RoundedQuad(base, radius);
        // Copied because the next RoundedQuad call overwrites points_. The same goes for
        // facePoints_ further down, after which points_ holds the rim.
        lipPoints_.assign(points_.begin(), points_.end());
    }
    const Vector2 shift = held ? down * lip : Vector2();
    const Vector2 q[4] = {pc[0] + shift, pc[1] + shift, pc[2] + shift, pc[3] + shift};
    RoundedQuad(q, radius);
    // The rim: the shape grown by its weight underneath the face.
    const float weight = std::max(1.5f, 2.0f * std::max(ky_, 0.5f));
    const Vector2 ux = (q[3] - q[0]) * (1.0f / w), uy = (q[1] - q[0]) * (1.0f / h);
    const Vector2 grown[4] = {q[0] - ux * weight - uy * weight, q[1] - ux * weight + uy * weight, q[2] + ux * weight + uy * weight,
                              q[3] + ux * weight - uy * weight};
    facePoints_.assign(points_.begin(), points_.end());
    RoundedQuad(grown, radius + weight);
    const Color rimShown = held ? Color(rim.r * 0.8f, rim.g * 0.8f, rim.b * 0.8f, rim.a) : rim;
    Color faceShown = held ? Color(face.r * 0.7f, face.g * 0.7f, face.b * 0.7f, face.a) : face;
    if (rimShown.a >= 1.0f) {
        // The face lies wholly on the opaque rim, so its blend over the rim is one colour: drawn
        // opaque, the same pixels for a fraction of the work where shapes are blended on the
        // processor.
        const float a = faceShown.a;
        // The usual blend worked out ahead: a face channel of 0.14 at alpha 0.94 over a rim of
        // 0.675 gives 0.1316 + 0.0405, about 0.172. It holds only over an opaque rim, since
        // otherwise what is behind would show through.
        faceShown = Color(faceShown.r * a + rimShown.r * (1.0f - a), faceShown.g * a + rimShown.g * (1.0f - a),
                          faceShown.b * a + rimShown.b * (1.0f - a), 1.0f);
    }
    // Opaque, each layer hides the middle of the one under it: the lip the rim's, the rim the
    // face's. Leaving out what is hidden draws the same pixels (where the painter gains by it).
    const bool covered = rimShown.a >= 1.0f;
    const auto layer = [&](std::span<const Vector2> outer, std::span<const Vector2> inner, Color c) {
        if (covered && painter_ && outer.size() >= 3 && inner.size() >= 3) painter_->FillAround(outer, inner, c);
        else Fill(outer, c);
    };
    // Painted from the bottom up: lip, rim, face. Each layer is given the outline of the one above
    // as its hidden part, so changing the order means changing these pairs too.
    if (lipShown) layer(lipPoints_, points_, Color(rim.r * 0.45f, rim.g * 0.45f, rim.b * 0.45f, color.a));
    layer(points_, facePoints_, rimShown);
    Fill(facePoints_, faceShown);
    // A sheen along the top edge reads as a lit, raised surface.
    if (h > 12.0f) {
        // A strip over the top 12 percent of the height, 6 pixels on a face 50 high. It is drawn
        // in by the radius at both ends so that its square corners don't stick out past the
        // rounded ones.
        const Vector2 top[4] = {q[1] + ux * radius - uy * (h * 0.12f), q[1] + ux * radius, q[2] - ux * radius, q[2] - ux * radius - uy * (h * 0.12f)};
        Fill(top, Color(1.0f, 1.0f, 1.0f, 0.06f * color.a));
    }
    return true;
}

void FrameDrawer::DrawStars() {
    // Three depths of stars, the nearer ones brighter and faster; positions follow from a
    // fixed sequence, so every run shows the same sky.
    const float w = static_cast<float>(painter_->width()), h = static_cast<float>(painter_->height());
    const float t = static_cast<float>(Time::unscaledTimeAsDouble());
    constexpr int kStars = 90;
    for (int i = 0; i < kStars; ++i) {
        const int depth = i % 3;
        // Keeps the fraction of a growing multiple, which spreads the stars without a random
        // generator: star 2 gives 1.236 and so 0.236 of the width.
        const float fx = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f);
        const float fy = std::fmod(static_cast<float>(i) * 0.7548776f + 0.13f, 1.0f);
        const float speed = (6.0f + 10.0f * static_cast<float>(depth)) / 960.0f;
        // Position comes from the clock alone, so nothing is stored and the frame rate does not
        // matter. Speed is in heights a second: 6 / 960 for the far stars, about 160 seconds from
        // top to bottom. Painter y grows down, so stars sink and wrap to the top.
        const float y = std::fmod(fy + t * speed, 1.0f) * h;
        // Half the side of the square: the nearest stars get 2.0, a square 4 pixels across when
        // ky_ is 1. The floor on ky_ keeps them visible on a small painter.
        const float size = (0.8f + 0.6f * static_cast<float>(depth)) * std::max(ky_, 0.5f);
        const float b = 0.30f + 0.22f * static_cast<float>(depth);
        const Vector2 p{fx * w, y};
        const Vector2 quad[4] = {p + Vector2(-size, -size), p + Vector2(size, -size), p + Vector2(size, size), p + Vector2(-size, size)};
        Fill(quad, Color(b * 0.8f, b * 0.9f, b, 1.0f));
    }
}

// Stands in for the spark picture when the atlas has no "particle" look. Ten sides are enough at
// the radius of at most 6 pixels that DrawParticles passes.
void FrameDrawer::Disc(Vector2 centre, float radius, Color color) {
    constexpr int kSides = 10;
    Vector2 p[kSides];
    for (int i = 0; i < kSides; ++i) {
        const float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSides;
        p[i] = centre + Vector2(std::cos(a), std::sin(a)) * radius;
    }
    Fill(p, color);
}

}  // namespace engine
