#pragma once
// The engine's Painter over SDL2: filled shapes through SDL's geometry calls, text through
// SDL_ttf with the DejaVu fonts (and, for the letters they lack, Chinese, Japanese, Korean and
// Thai fonts found on the system), and an off-screen image drawn by SDL's software renderer
// (no display needed) that can be read back and written as PNG. SDL's own headers stay in the
// source files: nothing that includes this sees the library.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Color;
struct SDL_FRect;
struct _TTF_Font;

namespace engine::sdl {

// One thing a painter drew, as its record keeps it (painter pixels, top-left origin).
struct DrawnItem {
    enum class Kind { Shape, Picture, Text } kind = Kind::Shape;
    DrawLayer layer = DrawLayer::Background;
    const Graphic* element = nullptr;  // the interface element it belongs to, or none
    Rect rect;                         // a shape's or picture's bounds; a text's letters as drawn
    Color color;
    bool clipped = false;              // drawn inside `clip` only
    Rect clip;
    // Texts only: the letters shown (tags taken out), the box asked for and the size drawn at
    // (smaller than asked when the line had to shrink to its box).
    std::string text;
    Rect box;
    int pixels = 0;
    // Where each line after the first begins in `text` (byte offsets), as the letters were laid
    // out: a check of the frame reads where a caption was broken.
    std::vector<size_t> lineStarts;
};

class SdlPainter : public Painter {
public:
    // Draws through `renderer`, which the caller keeps alive for the painter's lifetime.
    explicit SdlPainter(SDL_Renderer* renderer);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    int width() const override;
    int height() const override;
    void Clear(Color color) override;
    void FillFan(std::span<const Vector2> points, Color color) override;
    void FillAround(std::span<const Vector2> outer, std::span<const Vector2> inner, Color color) override;
    void DrawText(const TextDraw& text) override;
    void SetClip(const Rect* pixels) override;
    void BeginLayer(DrawLayer layer) override { layer_ = layer; }
    void BeginElement(const Graphic* element) override { element_ = element; }
    void DrawImage(const AtlasImage& atlas, const Rect& source, const Vector2 (&corners)[4], Color tint,
                   bool additive) override;

    // Sends what is batched to the renderer and lets go of texts not drawn for a while.
    void EndFrame();
    // Whether texts can be drawn (a font was found).
    bool hasFont() const;
    // With a record kept, each frame (from its Clear) lists every shape, picture and text drawn,
    // in drawing order, where it landed and what it belongs to: what checks of a drawn frame read.
    void KeepRecord(bool on) { recording_ = on; }
    const std::vector<DrawnItem>& record() const { return record_; }
    // On SDL's software renderer an upright picture (mirrored or not) is copied as a block of
    // pixels, a small part of the cost of its two textured triangles there; off (or on any other
    // renderer) every picture goes as triangles.
    void BlitUprightPictures(bool on) { blits_ = on; }
    // On SDL's software renderer, a painter that keeps its target's pixels from frame to frame
    // (a window's surface) may paint again only where this frame differs from the last: what
    // each frame asks is kept, set against the last one at EndFrame, and painted clipped to the
    // rectangles where it changed, in its order (the same pixels as painting it all). Off, every
    // frame is painted whole. With a record kept, frames are painted whole.
    void RedrawChangesOnly(bool on);
    // The next frame is painted whole (the target's pixels were lost or exposed).
    void RedrawWhole() { whole_ = true; }
    // Whether the last EndFrame changed a pixel (always, unless only changes are redrawn).
    bool changed() const { return changed_ || !retain_; }
    // How many rectangles the last frame was painted again in; 0 when it was painted whole.
    int paintedRegions() const { return retain_ ? paintedRegions_ : 0; }

private:
    // One thing a frame asked for, kept to be set against the next frame's.
    struct Command {
        enum class Op : uint8_t { Clear, Fan, Around, Image, Text, Clip } op = Op::Clear;
        Color color;
        Rect bounds;             // the pixels it may touch (none for a clip)
        uint32_t first = 0, count = 0;    // points (Fan, Around's outer, Image's corners) or Text's string
        uint32_t second = 0, count2 = 0;  // Around's inner points
        const AtlasImage* atlas = nullptr;
        uint64_t atlasVersion = 0;
        Rect source;             // Image: the atlas cell; Clip: the clip
        bool additive = false;
        bool clipOn = false;
        TextDraw text;           // its `text` is kept in strings_
    };
    bool Deferring() const;
    Command& Add(Command::Op op, Rect bounds, Color color);
    uint32_t Keep(std::span<const Vector2> points);
    bool Same(const Command& now, const Command& before) const;
    void Execute(const Command& c);
    // Paints the frame asked for: whole, or where it differs from the last.
    void Paint();
    struct TextEntry;
    // The text's entry, its letters drawn on first sight; null or without texture when nothing shows.
    TextEntry* TextSlot(const TextDraw& d);
    static SDL_FRect TextPlace(const TextDraw& d, const TextEntry& slot);
    void Record(DrawnItem::Kind kind, Rect rect, Color color);
    void Flush();
    // Switches the batch to `texture` (null: plain shapes) and `blend` (an SDL_BlendMode).
    void UseBatch(SDL_Texture* texture, int blend);
    SDL_Texture* AtlasTexture(const AtlasImage& atlas);
    // The main font, then the fallbacks for letters it lacks; empty when the main font is absent.
    const std::vector<_TTF_Font*>& FontsFor(int pixels, FontStyle style);

    // Draws an upright picture (mirrored or not) as one blit; false when it is turned.
    bool BlitUpright(const AtlasImage& atlas, SDL_Texture* texture, const Rect& source, const Vector2 (&corners)[4],
                     SDL_Color tint, bool additive);
    // A picture as the software renderer shows it: a cell of the atlas scaled to the pixels it
    // covers, mirrored and tinted as drawn, in the target's own layout, so that drawing it again
    // is one plain copy.
    struct PictureKey {
        int x = 0, y = 0, w = 0, h = 0;  // the cell
        int width = 0, height = 0;       // as shown
        int flip = 0;                    // an SDL_RendererFlip
        uint32_t tint = 0;               // 0xRRGGBBAA
        bool operator==(const PictureKey&) const = default;
    };
    struct PictureKeyHash {
        size_t operator()(const PictureKey& key) const;
    };
    struct Block {
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct Shown {
        bool made = false;               // not yet: seen once
        SDL_Texture* texture = nullptr;  // none when every pixel is clear
        Block kept;                      // the part of the picture kept in `texture`
        uint64_t lastUsed = 0;
        uint64_t firstSeen = 0;          // the frame of its first sight
    };
    // The picture of `key`, made on its second sight in a later frame; null in the frame of its
    // first (or when it cannot be made). A frame painted in several rectangles asks for a picture
    // once a rectangle, and must show it as one painted whole does.
    const Shown* ShownPicture(const AtlasImage& atlas, const PictureKey& key);
    void DropPictures();
    // A texture of `rgba` (w x h, `pitch` bytes a row) tinted by 0xRRGGBBAA `tint` and mirrored by
    // `flip` (an SDL_RendererFlip), in pictureFormat_; null when SDL cannot make it. With `kept`,
    // only the part holding pixels that are not clear, there (empty, and null, when all are).
    SDL_Texture* TintedCopy(const uint8_t* rgba, int w, int h, int pitch, uint32_t tint, int flip, Block* kept = nullptr);
    // Blends `band` (whole pixels) in `color` by copying from a shade of that colour; false when
    // there is no shade to copy from.
    bool Shade(const SDL_FRect& band, SDL_Color color);
    void FillShape(std::span<const Vector2> points, Color color);
    // A convex outline's pixels, row by row: row y (first <= y < last) from left[y - first] up to
    // right[y - first], as the triangles would cover them.
    struct Spans {
        int first = 0, last = 0;
        std::vector<float> left, right;
    };
    // False when the outline is not convex. Only rows [rowsFrom, rowsTo) are worked out.
    static bool ConvexSpans(std::span<const Vector2> points, Spans& spans, int rowsFrom, int rowsTo);
    // The rows a shape may fill: those of the rectangle painted again, or all.
    int RowsFrom() const { return region_ ? regionRect_.y : std::numeric_limits<int>::min(); }
    int RowsTo() const { return region_ ? regionRect_.y + regionRect_.h : std::numeric_limits<int>::max(); }
    // Adds pixels [x0, x1) of row y to rows_, growing the band above it when they line up.
    void AddSpan(float x0, float x1, int y);
    // Fills a convex shape as rectangles of whole rows of pixels; false when it is not convex.
    bool FillConvexRows(std::span<const Vector2> points, Color color);
    // Fills the convex `outer` less the rows the convex `inner` covers; false when either is not convex.
    bool FillRing(std::span<const Vector2> outer, std::span<const Vector2> inner, Color color);
    // Fills the bands in rows_ in `color`.
    void FillBands(Color color);

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's own renderer: blended triangles are slow, blended rows fast
    bool blits_ = true;
    // Software renderer only: the SDL_PixelFormatEnum of the pictures kept scaled, and of the
    // shade (the target's layout without alpha) that large translucent rectangles are copied from.
    uint32_t pictureFormat_ = 0;
    uint32_t shadeFormat_ = 0;
    std::unordered_map<PictureKey, Shown, PictureKeyHash> pictures_;
    std::vector<uint8_t> scratch_, converted_;
    struct ShadeEntry {
        int rgb = 0;                     // 0xRRGGBB
        SDL_Texture* texture = nullptr;  // none yet: seen once
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
        uint64_t firstSeen = 0;          // made from a later frame on, as a picture is
    };
    std::vector<ShadeEntry> shades_;
    Spans spans_, hole_;
    std::vector<float> rows_;  // x, y, width, height of each band of rows, as SDL_FRect lays them out
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::unordered_map<uint64_t, std::unique_ptr<TextEntry>> texts_;
    std::unordered_map<int, std::vector<_TTF_Font*>> fonts_;  // by pixel size * 2 + bold
    uint64_t frame_ = 0;
    SDL_Texture* batchTexture_ = nullptr;  // the picture the batched triangles sample, or none
    int batchBlend_ = 1;                   // SDL_BLENDMODE_BLEND
    SDL_Texture* atlas_ = nullptr;
    uint64_t atlasVersion_ = 0;
    bool recording_ = false;
    std::vector<DrawnItem> record_;
    DrawLayer layer_ = DrawLayer::Background;
    const Graphic* element_ = nullptr;
    bool clipped_ = false;
    Rect clip_;
    // Redrawing changes only: this frame's commands and the last one's, with their points and
    // texts; the rectangle being painted again.
    bool retain_ = false, whole_ = true, changed_ = true, executing_ = false, unsettled_ = false;
    std::vector<Command> commands_, lastCommands_;
    std::vector<Vector2> points_, lastPoints_;
    std::vector<std::string> strings_, lastStrings_;
    size_t stringsUsed_ = 0;  // of strings_, this frame
    std::vector<Rect> regions_, unsettledRegions_;  // unsettled: drawn from a cache not yet warm
    std::vector<Block> reach_;  // each command's pixels, x0, y0, x1, y1 (a clip and the clear: w < 0)
    int lastWidth_ = 0, lastHeight_ = 0, paintedRegions_ = 0, wholeRun_ = 0;
    uint64_t restUntil_ = 0;  // frames before this one are painted as asked, none kept
    bool region_ = false, regionEmpty_ = false;
    Block regionRect_;
};

// How a text comes out when drawn as `text` asks (wrapped at its box's width when it wraps):
// the size of what is drawn, in pixels, and the width of its widest word on one line (a word
// wider than the box is broken in the middle). Nothing is measured without a font.
struct TextExtent {
    bool measured = false;
    float width = 0.0f, height = 0.0f;
    float widestWord = 0.0f;
};
TextExtent MeasureText(const TextDraw& text);

// The font files tried, in order, for letters the main font lacks: $VOIDRUSH_FALLBACK_FONTS (files
// split by ':') or those of the known font packages that are installed.
std::vector<std::string> FindFallbacks(bool bold);

// A frame drawn in memory.
class OffscreenImage {
public:
    // Null with `error` set when SDL cannot make the surface or its renderer.
    static std::unique_ptr<OffscreenImage> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenImage();

    int width() const;
    int height() const;
    // Draws the world's current state.
    void Draw(FrameDrawer& drawer);
    // The colour of one pixel, top-left origin, as 0xRRGGBBAA.
    uint32_t PixelAt(int x, int y) const;
    // What the last Draw drew, once KeepRecord(true) is asked (SdlPainter::record).
    void KeepRecord(bool on);
    const std::vector<DrawnItem>& record() const;
    // SdlPainter::RedrawChangesOnly: each Draw paints only where the frame differs from the last.
    void RedrawChangesOnly(bool on);
    // SdlPainter::paintedRegions and changed, of the last Draw.
    int paintedRegions() const;
    bool changed() const;
    // SdlPainter::BlitUprightPictures.
    void BlitUprightPictures(bool on);
    // Writes the image as an 8-bit RGBA PNG; false with `error` set when it cannot.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;

private:
    OffscreenImage() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine::sdl
