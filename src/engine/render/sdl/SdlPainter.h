#pragma once
// The engine's Painter over SDL2: filled shapes through SDL's geometry calls, text through
// SDL_ttf with the DejaVu fonts (and, for the letters they lack, Chinese, Japanese, Korean and
// Thai fonts found on the system), and an off-screen image drawn by SDL's software renderer
// (no display needed) that can be read back and written as PNG. SDL's own headers stay in the
// source files: nothing that includes this sees the library.
#include <cstdint>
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

private:
    void Record(DrawnItem::Kind kind, Rect rect, Color color);
    struct TextEntry;
    void Flush();
    // Switches the batch to `texture` (null: plain shapes) and `blend` (an SDL_BlendMode).
    void UseBatch(SDL_Texture* texture, int blend);
    SDL_Texture* AtlasTexture(const AtlasImage& atlas);
    // The main font, then the fallbacks for letters it lacks; empty when the main font is absent.
    const std::vector<_TTF_Font*>& FontsFor(int pixels, FontStyle style);

    // Fills a convex shape as one rectangle per row of pixels; false when it is not convex.
    bool FillConvexRows(std::span<const Vector2> points, Color color);

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's own renderer: blended triangles are slow, blended rows fast
    std::vector<float> rows_;  // x, y, width, height of each row, as SDL_FRect lays them out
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
    // Writes the image as an 8-bit RGBA PNG; false with `error` set when it cannot.
    bool WritePng(const std::string& path, std::string* error = nullptr) const;

private:
    OffscreenImage() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
};

}  // namespace engine::sdl
