#pragma once
// What the frame drawn now shows, as the engine's frame drawer paints it: every text as its
// letters come out (rich-text tags taken out the way the labels read them) and every picture
// that painted something, each with the element it belongs to. Tests of what a player sees read
// this, never a field a component keeps.
#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/Screen.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/Painter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/art/LookTable.h"

namespace drawn {

// The game's look table switched on for one test, as the game's window draws: pictures come out
// as their drawings and a picture without one as a plain panel, so a test can tell the two
// apart. The sky and the scene fades stay off, as the tests' frames have them.
struct GameLooks {
    GameLooks() {
        art::InstallLooks();
        engine::FrameDrawer::SetStarfield(false);
        engine::FrameDrawer::SetSceneFade(false);
    }
    ~GameLooks() { engine::FrameDrawer::SetPanelStyle(false); }
    GameLooks(const GameLooks&) = delete;
    GameLooks& operator=(const GameLooks&) = delete;
};

struct Item {
    const engine::Graphic* element = nullptr;
    bool text = false;
    std::string words;    // texts: the letters shown
    std::string picture;  // pictures: the sprite drawn ("" for a plain panel)
    float minX = 0, maxX = 0;  // painter pixels the item covered across
    float minY = 0, maxY = 0;  // and down (top-left origin)
    engine::Color color;       // the paint (a picture's tint over its shape)
    bool drawing = false;      // painted from the look table's drawing of its picture
};

class Frame : public engine::Painter {
public:
    std::vector<Item> items;

    // Paints the world as it stands into a fresh record.
    static Frame Now() {
        Frame f;
        engine::FrameDrawer drawer;
        drawer.Draw(f);
        return f;
    }

    // Whether `element`'s object is `root` or lies below it.
    static bool Under(const engine::Graphic* element, const engine::GameObject* root) {
        if (!element || !root) return !root;
        for (engine::Transform* t = element->gameObject()->transform(); t; t = t->parent()) {
            if (t->gameObject() == root) return true;
        }
        return false;
    }
    // The pictures drawn below `root` (everything when null), in drawing order, once each.
    std::vector<std::string> Pictures(const engine::GameObject* root = nullptr) const {
        std::vector<std::string> out;
        const engine::Graphic* last = nullptr;
        for (const Item& i : items) {
            if (i.text || i.picture.empty() || !Under(i.element, root) || i.element == last) continue;
            last = i.element;
            out.push_back(i.picture);
        }
        return out;
    }
    bool ShowsPicture(std::string_view picture, const engine::GameObject* root = nullptr) const {
        const auto p = Pictures(root);
        return std::find(p.begin(), p.end(), picture) != p.end();
    }
    // The texts drawn below `root` (everything when null), in drawing order.
    std::vector<std::string> Texts(const engine::GameObject* root = nullptr) const {
        std::vector<std::string> out;
        for (const Item& i : items) {
            if (i.text && Under(i.element, root)) out.push_back(i.words);
        }
        return out;
    }
    // Whether a drawn text below `root` holds `part`.
    bool ShowsText(std::string_view part, const engine::GameObject* root = nullptr) const {
        for (const std::string& t : Texts(root)) {
            if (t.find(part) != std::string::npos) return true;
        }
        return false;
    }
    // Whether everything the element on `object` painted was black (an element drawn as a
    // silhouette); false when it painted nothing.
    bool DrawnBlack(const engine::GameObject* object) const {
        bool any = false;
        for (const Item& i : items) {
            if (!i.element || i.element->gameObject() != object || i.text) continue;
            if (i.color.r > 0.01f || i.color.g > 0.01f || i.color.b > 0.01f) return false;
            any = true;
        }
        return any;
    }
    // Whether the element on `object` showed the drawing of its picture, rather than a plain
    // panel where a picture was meant to be (a picture slot drawn blank). Needs GameLooks.
    bool DrawsItsPicture(const engine::GameObject* object) const {
        for (const Item& i : items) {
            if (i.element && i.element->gameObject() == object && !i.text && i.drawing) return true;
        }
        return false;
    }
    // The pictures below `root` drawn as plain panels though they name a picture: slots a
    // player sees blank. Button faces and bars are left out (a panel by nature).
    std::vector<std::string> BlankPictures(const engine::GameObject* root = nullptr) const {
        std::vector<std::string> out;
        for (const Item& i : items) {
            if (i.text || i.picture.empty() || !Under(i.element, root)) continue;
            const engine::GameObject* object = i.element->gameObject();
            if (object->GetComponent<engine::Button>() || DrawsItsPicture(object)) continue;
            // A bar's track and fill are shapes by nature, not pictures.
            const std::string_view last = std::string_view(i.picture).substr(i.picture.rfind('/') + 1);
            if (last.starts_with("Bar")) continue;
            const std::string what = object->name() + " (" + i.picture + ")";
            if (std::find(out.begin(), out.end(), what) == out.end()) out.push_back(what);
        }
        return out;
    }

    // How wide the paint of the element on `object` ran, in painter pixels (0: nothing drawn).
    float WidthDrawn(const engine::GameObject* object) const {
        float lo = 1e9f, hi = -1e9f;
        for (const Item& i : items) {
            if (!i.element || i.element->gameObject() != object || i.text) continue;
            lo = std::min(lo, i.minX), hi = std::max(hi, i.maxX);
        }
        return hi > lo ? hi - lo : 0.0f;
    }

    // How far down the paint of everything below `root` reaches, top and bottom, in painter
    // pixels (top-left origin); {0, 0} when nothing below it was drawn.
    std::pair<float, float> Span(const engine::GameObject* root) const {
        float top = 1e9f, bottom = -1e9f;
        for (const Item& i : items) {
            if (!Under(i.element, root) || i.minY > i.maxY) continue;
            top = std::min(top, i.minY), bottom = std::max(bottom, i.maxY);
        }
        return top <= bottom ? std::pair{top, bottom} : std::pair{0.0f, 0.0f};
    }

    int width() const override { return engine::Screen::width(); }
    int height() const override { return engine::Screen::height(); }
    void Clear(engine::Color) override { items.clear(); }
    void BeginElement(const engine::Graphic* element) override { element_ = element; }
    void FillFan(std::span<const engine::Vector2> points, engine::Color color) override {
        if (color.a <= 0.0f) return;
        Item i = Picture();
        i.color = color;
        for (const engine::Vector2& p : points) {
            i.minX = std::min(i.minX, p.x), i.maxX = std::max(i.maxX, p.x);
            i.minY = std::min(i.minY, p.y), i.maxY = std::max(i.maxY, p.y);
        }
        items.push_back(std::move(i));
    }
    void DrawImage(const engine::AtlasImage&, const engine::Rect&, const engine::Vector2 (&corners)[4], engine::Color tint,
                   bool) override {
        const size_t before = items.size();
        FillFan(corners, tint);
        if (items.size() > before) items.back().drawing = true;
    }
    void DrawText(const engine::TextDraw& d) override {
        Item i;
        i.element = element_;
        i.text = true;
        i.words = engine::Text::Visible(d.text, d.richText);
        i.minX = d.min.x, i.maxX = d.min.x + d.size.x;
        i.minY = d.min.y, i.maxY = d.min.y + d.size.y;
        items.push_back(std::move(i));
    }

private:
    Item Picture() const {
        Item i;
        i.element = element_;
        i.minX = 1e9f, i.maxX = -1e9f;
        i.minY = 1e9f, i.maxY = -1e9f;
        if (auto* image = dynamic_cast<const engine::Image*>(element_)) i.picture = image->spriteName();
        return i;
    }
    const engine::Graphic* element_ = nullptr;
};

}  // namespace drawn
