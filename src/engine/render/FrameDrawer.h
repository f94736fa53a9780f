#pragma once
// Draws what a frame shows onto a Painter: the world through the main camera (sprites,
// particles, lines and trails, back to front by sorting layer and order in layer), then every
// canvas by its sort order, each element after its parent and in sibling order. Nothing that is
// inactive or disabled draws.
//
// A sprite or stand-in the game's look table (Looks) has a drawing for shows that drawing from
// the look atlas. Otherwise a sprite is a flat shape of its rectangle, in a colour that follows from the
// sprite's name (the same on every run) tinted by the renderer's colour, and outlined. The
// shape tells families apart and is chosen by the tag (SetTagShape) or name (SetNameShape) of
// the object or of the nearest object above it that has one listed; other sprites are boxes. A renderer without a sprite
// draws nothing. An object that carries a family tag itself and shows no sprite anywhere in
// it (its template names no picture) stands in as its family's shape the size of its first
// enabled 2D collider, so a ship without art can still be seen and flown.
//
// Interface elements that sit under no canvas are drawn as if a screen-space canvas of scale 1
// were centred on the world's origin, after the world and with sort order 0.
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/render/Painter.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class GameObject;
class Graphic;
class Image;
class Text;
class Transform;

enum class SpriteShape { Box, Ship, Enemy, Bullet, Pickup };

class FrameDrawer {
public:
    // Sprites on objects tagged `tag`, or below one, take `shape`.
    static void SetTagShape(std::string tag, SpriteShape shape);
    // The same for objects whose name starts with `prefix` (a template's copies), for families
    // the game gives no tag.
    static void SetNameShape(std::string prefix, SpriteShape shape);
    static void ClearShapes();
    // Sorting layers from back to front; a name not listed sorts with "Default". Without a list
    // "Default" is the only layer.
    static void SetSortingLayers(std::vector<std::string> backToFront);
    static int SortingLayerIndex(std::string_view name);
    // The fill colour of a sprite named `name`: a hue picked from the name's hash.
    static Color NameColor(std::string_view name);

    // Paints the current state of the world.
    void Draw(Painter& painter);
    // The share of the painter's area the last Draw covered with particles. Effects keep to
    // kParticleShare of the frame, so they never hide the ship and the bullets.
    float particleCoverage() const { return particleArea_ / std::max(paintArea_, 1.0f); }
    static constexpr float kParticleShare = 0.04f;
    // Stars behind the world, scrolling down slowly; off unless the game turns them on.
    static void SetStarfield(bool on);
    // The game's interface style: rounded panels with a bright rim in place of flat boxes,
    // buttons with a raised edge that sinks while held, icons from the look table, and text
    // kept light on the dark panels. Off, elements are flat boxes of their colour.
    static void SetPanelStyle(bool on);
    // A fade in from black each time a new scene comes up, as the alpha curve of the clip
    // "SceneFadeIn" (resources/clips/) runs on the unscaled clock. Off unless the game turns it on.
    static void SetSceneFade(bool on);
    // The icon drawn on `g`'s face, or -1: a face without a picture or a label of its own wears
    // the glyph of its control's role, or the icon of the currency it stands for.
    static int FaceIcon(const Graphic& g);
    // The interface element a touch at `screen` (pixels from the bottom-left) lands on: the last
    // drawn touchable graphic under it. Lays the interface out again, painting nothing.
    GameObject* ElementAt(Vector2 screen);
    // Every touchable interface element as a touch would find it, back to front, with the
    // bounds of its drawn rectangle in screen pixels (bottom-left origin). Lays the interface
    // out again, painting nothing.
    struct Touchable {
        GameObject* object;
        Rect bounds;
    };
    std::vector<Touchable> Touchables();
    // The scroll view a drag that begins at `screen` moves when the element under it has no
    // drag of its own: the last drawn scroll view whose viewport holds the point and lies over
    // that element (a list's rows are mostly words and gaps, which catch no touch, yet a finger
    // on them means the list). Null when none. Lays the interface out again, painting nothing.
    GameObject* ScrollViewAt(Vector2 screen);

private:
    // How a canvas's elements reach the screen.
    struct Mapping {
        enum class Kind { Screen, World, Loose } kind = Kind::Loose;
        const Transform* canvas = nullptr;
        Vector2 rectMin;
        float scale = 1.0f;  // canvas units to screen pixels
    };
    struct WorldItem {
        int layer;
        int order;
        uint32_t seq;
        Component* component;
    };
    struct CanvasItem {
        int order;
        uint32_t seq;
        GameObject* root;
        Canvas* canvas;  // null for loose elements under a root object
    };
    struct Hit {
        GameObject* object;
        Vector2 corners[4];  // screen pixels, bottom-left origin
        bool clipped;
        Rect clip;  // where it can be touched when clipped
    };
    // A scroll view's viewport as laid out, and how many hits were drawn before it.
    struct ScrollArea {
        GameObject* object;
        Vector2 corners[4];
        bool clipped;
        Rect clip;
        size_t hitsBefore;
    };

    void Paint(Painter* painter);
    void DrawWorld(const Camera& camera);
    void DrawSprite(const Camera& camera, Component* c);
    void DrawParticles(const Camera& camera, Component* c);
    void DrawLine(const Camera& camera, Component* c);
    void DrawTrail(const Camera& camera, Component* c);
    void DrawStandIn(const Camera& camera, Component* c);
    void CollectCanvases(GameObject* object, GameObject* root, bool underCanvas, bool& rootListed);
    void DrawCanvasTree(GameObject* object, const Mapping& mapping, const Canvas* own);
    void DrawGraphic(Graphic* g, const Mapping& mapping);
    Mapping MappingFor(const Canvas* canvas) const;
    Vector2 MapUi(const Mapping& m, const Vector3& world) const;

    // Screen pixels (bottom-left origin) to the painter's pixels (top-left origin).
    Vector2 ToPainter(Vector2 screen) const;
    Vector2 WorldToPainter(const Camera& camera, const Vector3& world) const;
    void Fill(std::span<const Vector2> points, Color color);
    void Segment(Vector2 a, Vector2 b, float width, Color color);
    void Outline(std::span<const Vector2> points, float width, Color color);
    // Fills the shape in points_ with `fill`, outlined.
    void OutlinedShape(Color fill);
    void Disc(Vector2 centre, float radius, Color color);
    // Shows look `id` over the quad (painter pixels; bottom-left, top-left, top-right,
    // bottom-right of the picture), grown by the drawing's scale and its glow room.
    void DrawLook(int id, const Vector2 (&quad)[4], Color tint);
    void DrawStars();
    // The rounded rectangle over a quad (painter pixels, corners as DrawLook's) into points_.
    void RoundedQuad(const Vector2 (&quad)[4], float radius);
    // An element drawn in the panel style; false when it is not one (kept flat).
    bool DrawPanel(Graphic* g, const Vector2 (&pc)[4], Color color, bool named, std::string_view name);

    Painter* painter_ = nullptr;
    float kx_ = 1.0f, ky_ = 1.0f;  // painter pixels per screen pixel
    float screenH_ = 1.0f;
    float unitPixels_ = 1.0f;  // painter pixels per world unit through the main camera
    std::vector<WorldItem> world_;
    std::vector<CanvasItem> canvases_;
    std::vector<Hit> hits_;
    std::vector<ScrollArea> scrollAreas_;
    std::vector<Vector2> points_;
    std::vector<Vector2> facePoints_;  // a panel's face while its rim is built in points_
    std::vector<Vector2> lipPoints_;   // and a button's lip
    uint32_t seq_ = 0;
    float particleArea_ = 0.0f;
    float paintArea_ = 1.0f;
    // The masks above the element being drawn: it shows only inside clip_.
    bool clipped_ = false;
    Rect clip_;
};

}  // namespace engine
