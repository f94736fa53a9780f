#pragma once
// What a frame shows a person, read from the frame drawer's own output: each text as it is
// drawn and each picture (by the sprite or texture its element draws), kept only where it shows,
// that is inside the scroll view that clips it, on the screen, and not under something drawn
// later over the whole screen (a popup's dimmed backdrop).
// The clan and chat tests read frames through it; its names are its own (the hangar tests have
// a reader of their own), so one test program may hold both.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace clanframe {

struct Item {
    std::string text;     // a text's letters as they read (no colour tags); empty for a picture
    std::string picture;  // a picture's sprite or texture name; empty for a text
    const engine::Graphic* element = nullptr;
    engine::Rect box;  // painter pixels, top-left origin
};

class Recorder : public engine::Painter {
public:
    std::vector<Item> items;

    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override {
        items.clear();
        from_ = 0;
    }
    void FillFan(std::span<const engine::Vector2> points, engine::Color color) override { Shape(points, color); }
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const engine::Vector2 (&corners)[4], engine::Color tint,
                   bool) override {
        Shape(corners, tint);
    }
    void DrawText(const engine::TextDraw& d) override {
        Keep({engine::Text::Visible(d.text, d.richText), "", element_, engine::Rect(d.min, d.size)});
    }
    void SetClip(const engine::Rect* pixels) override {
        clip_ = pixels ? std::optional<engine::Rect>(*pixels) : std::nullopt;
    }
    void BeginLayer(engine::DrawLayer layer) override { interface_ = layer == engine::DrawLayer::Interface; }
    void BeginElement(const engine::Graphic* element) override { element_ = element; }

    // What shows: the items drawn after the last cover of the whole screen.
    std::vector<Item> Shown() const { return {items.begin() + static_cast<std::ptrdiff_t>(from_), items.end()}; }

private:
    static engine::Rect Bounds(std::span<const engine::Vector2> points) {
        float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (const auto& p : points) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        return engine::Rect::MinMaxRect(x0, y0, x1, y1);
    }
    void Shape(std::span<const engine::Vector2> points, engine::Color color) {
        if (!interface_ || points.empty()) return;
        const engine::Rect box = Bounds(points);
        if (!clip_ && color.a >= 0.3f && box.x <= 0.5f && box.y <= 0.5f && box.xMax() >= width() - 0.5f &&
            box.yMax() >= height() - 0.5f) {
            from_ = items.size();
            return;
        }
        // One entry per element that draws a picture.
        std::string name;
        if (const auto* image = dynamic_cast<const engine::Image*>(element_); image && image->hasSprite()) name = image->spriteName();
        if (const auto* raw = dynamic_cast<const engine::RawImage*>(element_)) name = raw->textureName();
        if (name.empty()) return;
        if (!items.empty() && items.back().element == element_ && items.back().picture == name) return;
        Keep({"", name, element_, box});
    }
    void Keep(Item item) {
        if (!interface_) return;
        const engine::Rect& b = item.box;
        const engine::Rect screen(0, 0, static_cast<float>(width()), static_cast<float>(height()));
        const auto overlaps = [&](const engine::Rect& r) {
            return b.xMax() > r.x + 1 && b.x < r.xMax() - 1 && b.yMax() > r.y + 1 && b.y < r.yMax() - 1;
        };
        if (!overlaps(screen) || (clip_ && !overlaps(*clip_))) return;
        items.push_back(std::move(item));
    }
    std::optional<engine::Rect> clip_;
    const engine::Graphic* element_ = nullptr;
    bool interface_ = false;
    size_t from_ = 0;
};

// The frame as it would be drawn now.
inline std::vector<Item> Frame() {
    Recorder painter;
    engine::FrameDrawer drawer;
    drawer.Draw(painter);
    return painter.Shown();
}

// Every text the frame shows, in drawing order.
inline std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const Item& item : Frame())
        if (!item.text.empty()) out.push_back(item.text);
    return out;
}

// Whether a shown text holds `part`.
inline bool ShowsText(const std::string& part) {
    for (const std::string& t : Texts())
        if (t.find(part) != std::string::npos) return true;
    return false;
}

// Whether `object` or something under it shows a text holding `part`.
inline bool ShowsTextIn(engine::GameObject* object, const std::string& part) {
    if (!object) return false;
    for (const Item& item : Frame()) {
        if (item.text.find(part) == std::string::npos || !item.element) continue;
        engine::Transform* t = item.element->gameObject()->transform();
        if (t == object->transform() || t->IsChildOf(object->transform())) return true;
    }
    return false;
}

// The pictures shown under `object` (sprite or texture names), in drawing order.
inline std::vector<std::string> PicturesIn(engine::GameObject* object) {
    std::vector<std::string> out;
    if (!object) return out;
    for (const Item& item : Frame()) {
        if (item.picture.empty() || !item.element) continue;
        engine::Transform* t = item.element->gameObject()->transform();
        if (t == object->transform() || t->IsChildOf(object->transform())) out.push_back(item.picture);
    }
    return out;
}

}  // namespace clanframe
